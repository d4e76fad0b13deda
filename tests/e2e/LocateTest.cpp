// The script commands that let a test outside the client find elements and drive the client
// step by step: locate, wait-gone, texts, wait-size and follow.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "display/Stage.h"
#include "display/TextField.h"
#include "harness/ScriptHarness.h"

namespace {

// Sets up a stage with one button and runs scripts against it on a made-up clock, so that timeouts
// take no real time. The clock and the log carry on from one run to the next within a test: a test
// with two runs must measure from the current time and clear the log, or look at its end.
class LocateTest : public ::testing::Test {
protected:
    LocateTest() {
        stage = zem::Stage::create(400, 300);
        button = zem::TextField::create(100, 40, "PLAY NOW");
        button->setName("btnPlay");
        // The fractions show that positions are rounded, not cut: the reported place is 150 201.
        button->setPosition(150.4f, 200.6f);
        stage->addChild(button);
    }

    // Runs the script at 10 ms a frame; hook runs before each frame.
    int run(const std::string& text, const std::function<void(int64_t)>& hook = {}) {
        std::string error;
        auto cmds = Script::parse(text, error);
        EXPECT_TRUE(cmds) << error;
        // ASSERT_TRUE cannot be used in a function that returns a value, so a script that does not
        // parse is noted as a failure and leaves here before it is dereferenced.
        if (!cmds) return -1;
        ScriptHarness::Host host;
        host.stage = stage;
        host.nowMs = [this] { return now; };
        host.log = [this](const std::string& line) { log.push_back(line); };
        ScriptHarness h(*cmds, host);
        // The limit of 10000 frames, 100 s on this clock, ends a script that would never finish;
        // the check after the loop then reports it.
        for (int frame = 0; frame < 10000 && !h.finished(); ++frame, now += 10) {
            // The hook sees the same time as the step after it, so an element it shows at 500 ms
            // can be found in that very frame.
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
    // The text may contain spaces, and "|" separates alternatives. The report names the
    // alternative that was found, not the whole list.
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
    // A timeout ends the script with status 1. Had it gone on, the quit 0 after it would have made
    // the status 0.
    EXPECT_EQ(run("locate btnPlay within 0.2\nquit 0\n"), 1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("line 1: timed out waiting for element \"btnPlay\""), std::string::npos) << log[0];
}

TEST_F(LocateTest, WaitGoneWaitsUntilTheElementIsHidden) {
    const int64_t start = now;
    // Counts from the start of the run and leaves the button hidden, which is why it is shown
    // again before the second run.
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
    // Times are given in seconds and kept in milliseconds. Without "within", the default timeout
    // applies, as the next command shows.
    EXPECT_EQ((*cmds)[0].ms, 3000);
    EXPECT_EQ((*cmds)[1].op, ScriptCommand::Op::WaitGone);
    EXPECT_EQ((*cmds)[1].ms, Script::kDefaultTimeoutMs);
    EXPECT_FALSE(Script::parse("locate\n", error));
    EXPECT_NE(error.find("line 1"), std::string::npos);
    // Both numbers must be there and above zero, with nothing after them.
    for (const char* bad : {"wait-size 800\n", "wait-size 800x\n", "wait-size 0x600\n", "wait-size 800x600px\n"})
        EXPECT_FALSE(Script::parse(bad, error)) << bad;
    EXPECT_TRUE(Script::parse("wait-size 800x600 within 2\ntexts seat1\nfollow /tmp/x\n", error)) << error;
}

}  // namespace

namespace {

// The commands a test in another process writes one at a time into a followed file.
class FollowTest : public LocateTest {
protected:
    FollowTest() {
        // The process id keeps test processes that run at the same time from writing into the same
        // file.
        file = ::testing::TempDir() + "/follow-" + std::to_string(::getpid()) + ".txt";
        // The file has to exist before the script starts, since following a missing file fails.
        // Opening it this way also empties a leftover one.
        std::ofstream(file).flush();
    }
    ~FollowTest() override { std::remove(file.c_str()); }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next frame runs.
    void append(const std::string& lines) { std::ofstream(file, std::ios::app) << lines; }
    std::string file;
};

TEST_F(FollowTest, AnswersEachLineAndGoesOnAfterAFailureUntilQuit) {
    int frames = 0;
    const int status = run("follow " + file + "\n", [&](int64_t) {
        // Lines arrive while the client runs, one of them in two writes.
        if (++frames == 5) append("locate btnPlay\nwait-gone btnPlay within 0.1\ntexts btn");
        if (frames == 8) append("Play\n# a note\nwait-size 400x300 within 1\nbogus line\n");
        if (frames == 60) append("wait-size 500x300 within 0.1\nquit 3\n");
    });
    EXPECT_EQ(status, 3);
    const std::vector<std::string> want = {"begin 1",
                                           "rect btnPlay 150 201 100 40",
                                           "done 1",
                                           "begin 2",
                                           "followed line 2: timed out waiting for element \"btnPlay\" to go",
                                           "failed 2",
                                           "begin 3",
                                           "texts btnPlay: PLAY NOW",
                                           "done 3",
                                           "begin 4",
                                           "done 4",
                                           "begin 5",
                                           "done 5",
                                           "begin 6",
                                           "followed line 6: unknown command 'bogus'",
                                           "failed 6",
                                           "begin 7",
                                           "followed line 7: timed out waiting for the stage to be 500x300",
                                           "failed 7",
                                           "begin 8"};
    EXPECT_EQ(log, want);
}

TEST_F(FollowTest, AMissingFileFailsTheScript) {
    // The follow command itself belongs to the plain script, so its failure ends the run with
    // status 1.
    EXPECT_EQ(run("follow /nonexistent/commands.txt\n"), 1);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("cannot read /nonexistent/commands.txt"), std::string::npos);
}

}  // namespace
