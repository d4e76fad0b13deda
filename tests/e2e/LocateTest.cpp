// The script commands that let a test outside the client find elements: locate and wait-gone.
#include <gtest/gtest.h>

#include "display/Stage.h"
#include "display/TextField.h"
#include "harness/ScriptHarness.h"

namespace {

class LocateTest : public ::testing::Test {
protected:
    LocateTest() {
        stage = zem::Stage::create(400, 300);
        button = zem::TextField::create(100, 40, "PLAY NOW");
        button->setName("btnPlay");
        button->setPosition(150.4f, 200.6f);
        stage->addChild(button);
    }

    // Runs the script at 10 ms a frame; hook runs before each frame.
    int run(const std::string& text, const std::function<void(int64_t)>& hook = {}) {
        std::string error;
        auto cmds = Script::parse(text, error);
        EXPECT_TRUE(cmds) << error;
        if (!cmds) return -1;
        ScriptHarness::Host host;
        host.stage = stage;
        host.nowMs = [this] { return now; };
        host.log = [this](const std::string& line) { log.push_back(line); };
        ScriptHarness h(*cmds, host);
        for (int frame = 0; frame < 10000 && !h.finished(); ++frame, now += 10) {
            if (hook) hook(now);
            h.step();
        }
        EXPECT_TRUE(h.finished());
        return h.status();
    }

    std::shared_ptr<zem::Stage> stage;
    std::shared_ptr<zem::TextField> button;
    int64_t now = 0;
    std::vector<std::string> log;
};

TEST_F(LocateTest, ReportsTheRectangleByTextOrNameOrTheFirstShownAlternative) {
    EXPECT_EQ(run("locate PLAY NOW\nlocate btnPlay\nlocate btnMissing|btnPlay\n"), 0);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "rect PLAY NOW 150 201 100 40");
    EXPECT_EQ(log[1], "rect btnPlay 150 201 100 40");
    EXPECT_EQ(log[2], "rect btnPlay 150 201 100 40");
}

TEST_F(LocateTest, WaitsForTheElementAndTimesOut) {
    button->setVisible(false);
    EXPECT_EQ(run("locate btnPlay within 1\n", [&](int64_t t) { button->setVisible(t >= 500); }), 0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_GE(now, 500);
    log.clear();
    button->setVisible(false);
    EXPECT_EQ(run("locate btnPlay within 0.2\nquit 0\n"), 1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("line 1: timed out waiting for element \"btnPlay\""), std::string::npos) << log[0];
}

TEST_F(LocateTest, WaitGoneWaitsUntilTheElementIsHidden) {
    const int64_t start = now;
    EXPECT_EQ(run("wait-gone btnPlay within 2\n", [&](int64_t t) { button->setVisible(t - start < 300); }), 0);
    EXPECT_GE(now - start, 300);
    button->setVisible(true);
    EXPECT_EQ(run("wait-gone PLAY NOW within 0.3\nquit 0\n"), 1);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("timed out waiting for element \"PLAY NOW\" to go"), std::string::npos);
}

TEST_F(LocateTest, ParsesTheNewCommands) {
    std::string error;
    auto cmds = Script::parse("locate A|B within 3\nwait-gone X\n", error);
    ASSERT_TRUE(cmds) << error;
    ASSERT_EQ(cmds->size(), 2u);
    EXPECT_EQ((*cmds)[0].op, ScriptCommand::Op::Locate);
    EXPECT_EQ((*cmds)[0].arg, "A|B");
    EXPECT_EQ((*cmds)[0].ms, 3000);
    EXPECT_EQ((*cmds)[1].op, ScriptCommand::Op::WaitGone);
    EXPECT_EQ((*cmds)[1].ms, Script::kDefaultTimeoutMs);
    EXPECT_FALSE(Script::parse("locate\n", error));
    EXPECT_NE(error.find("line 1"), std::string::npos);
}

}  // namespace
