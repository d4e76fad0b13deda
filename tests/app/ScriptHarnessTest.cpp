#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "display/DisplayEvents.h"
#include "display/Quad.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "display/TouchEvent.h"
#include "harness/ScriptHarness.h"

namespace {

class ScriptHarnessTest : public ::testing::Test {
protected:
    // The button covers 150 to 250 across and 200 to 240 down, so its middle is at (200, 220).
    // SECRET is itself visible and hidden just by its group, which makes the search consider
    // parents too.
    ScriptHarnessTest() {
        stage = zem::Stage::create(400, 300);
        button = zem::TextField::create(100, 40, "PLAY");
        button->setPosition(150, 200);
        stage->addChild(button);
        auto group = zem::Container::create();
        hidden = zem::TextField::create(100, 40, "SECRET");
        group->addChild(hidden);
        group->setVisible(false);
        stage->addChild(group);
    }

    // Runs the script frame by frame (10 ms each) for at most a bounded number of frames;
    // everyFrame runs before each step.
    int run(const std::string& text, const std::function<void(int)>& everyFrame = {}) {
        std::string error;
        auto cmds = Script::parse(text, error);
        EXPECT_TRUE(cmds) << error;
        ScriptHarness::Host host;
        host.stage = stage;
        host.nowMs = [this] { return now; };
        host.sceneShown = [this](const std::string& id) { return id == scene; };
        // Does nothing because the outcome is read from h.status(), so the loop ends through
        // finished().
        host.quit = [](int) {};
        ScriptHarness h(*cmds, host);
        // The bound is 10000 frames of 10 ms, or 100 seconds of script time, so a script that
        // hangs fails the check below instead of blocking the test.
        for (int frame = 0; frame < 10000 && !h.finished(); ++frame, now += 10) {
            if (everyFrame) everyFrame(frame);
            h.step();
            // Set after the step, so a script first sees the Lobby in frame 21, at 210 ms if the
            // clock began at 0.
            if (frame == 20) scene = "Lobby";
        }
        EXPECT_TRUE(h.finished());
        return h.status();
    }

    std::shared_ptr<zem::Stage> stage;
    std::shared_ptr<zem::TextField> button, hidden;
    int64_t now = 0;
    std::string scene;
};

TEST_F(ScriptHarnessTest, FindsOnlyShownTexts) {
    // "LA" is a part of "PLAY": it matches with the last argument false and fails when the whole
    // text is required.
    EXPECT_EQ(ScriptHarness::findText(*stage, "LA", false), button);
    EXPECT_EQ(ScriptHarness::findText(*stage, "LA", true), nullptr);
    EXPECT_EQ(ScriptHarness::findText(*stage, "SECRET", false), nullptr);
    button->setName("play-button");
    EXPECT_EQ(ScriptHarness::findTappable(*stage, "play-button"), button);
    EXPECT_EQ(ScriptHarness::findTappable(*stage, "PLAY"), button);
}

TEST_F(ScriptHarnessTest, TapPressesAndLiftsOverTheElement) {
    std::vector<zem::TouchPhase> phases;
    auto sub = button->addEventListener(zem::DisplayEvents::TOUCH, [&](zem::Event& e) {
        if (const auto* te = zem::TouchEvent::from(e))
            if (const auto* t = te->getTouch(button.get())) phases.push_back(t->phase);
    });
    EXPECT_EQ(run("tap PLAY\nquit\n"), 0);
    // Other phases may be reported around the press, so they are dropped and just the order of
    // Began and Ended is compared.
    std::vector<zem::TouchPhase> presses;
    for (auto p : phases)
        if (p == zem::TouchPhase::Began || p == zem::TouchPhase::Ended) presses.push_back(p);
    EXPECT_EQ(presses, (std::vector<zem::TouchPhase>{zem::TouchPhase::Began, zem::TouchPhase::Ended}));
}

// A press counts only on an element that holds still and that a touch at its middle reaches: a
// button sliding in with its popup, or lying under a veil, is waited for, not pressed.
TEST_F(ScriptHarnessTest, TapWaitsForAnElementThatHoldsStillAndIsUncovered) {
    // -1 means not pressed yet; the listener writes to it while it is negative, so the first press
    // is the one kept.
    int pressedAtFrame = -1, frameNow = 0;
    auto sub = button->addEventListener(zem::DisplayEvents::TOUCH, [&](zem::Event& e) {
        if (const auto* te = zem::TouchEvent::from(e))
            if (const auto* t = te->getTouch(button.get());
                t && t->phase == zem::TouchPhase::Began && pressedAtFrame < 0)
                pressedAtFrame = frameNow;
    });
    // Sliding down 5 px a frame until frame 30.
    EXPECT_EQ(run("tap PLAY\nquit\n",
                  [&](int frame) {
                      frameNow = frame;
                      // The y position goes from 50 at frame 0 to 200 at frame 30 and stays there.
                      button->setPosition(150, 50 + 5.0f * std::min(frame, 30));
                  }),
              0);
    // In frame 30 the button still moves, from 195 to 200. Frame 31 is the first in which it has
    // held still.
    EXPECT_GT(pressedAtFrame, 30);

    // A veil over the whole stage until frame 40.
    auto veil = zem::Quad::create(400, 300, 0x000000);
    // Added last, it lies above the button, so a touch at the button's middle lands on the veil.
    stage->addChild(veil);
    pressedAtFrame = -1;
    EXPECT_EQ(run("tap PLAY\nquit\n",
                  [&](int frame) {
                      frameNow = frame;
                      if (frame == 40) veil->removeFromParent();
                  }),
              0);
    // The callback runs before the step, so the button is already free in frame 40 itself, which
    // is why 40 counts.
    EXPECT_GE(pressedAtFrame, 40);

    // Covered for good: the tap times out.
    stage->addChild(veil);
    // Half a second is 50 frames, after which the tap gives up and quit is not reached.
    EXPECT_EQ(run("tap PLAY within 0.5\nquit\n"), 1);
}

TEST_F(ScriptHarnessTest, OnlyAPlainWaitLetsTheLoopRest) {
    std::string error;
    auto cmds = Script::parse("tap PLAY\nwait 50\ntap PLAY\nquit\n", error);
    ASSERT_TRUE(cmds) << error;
    ScriptHarness::Host host;
    host.stage = stage;
    host.nowMs = [this] { return now; };
    host.sceneShown = [](const std::string&) { return false; };
    host.quit = [](int) {};
    // Stepped by hand and not through run(), because resting() has to be sampled between the
    // steps.
    ScriptHarness h(*cmds, host);
    std::vector<bool> resting;  // one entry per change
    for (int frame = 0; frame < 1000 && !h.finished(); ++frame, now += 10) {
        // Stores a value when it differs from the last one, so the list does not depend on how
        // many frames a command takes.
        if (resting.empty() || resting.back() != h.resting()) resting.push_back(h.resting());
        h.step();
    }
    ASSERT_TRUE(h.finished());
    EXPECT_FALSE(h.resting()) << "a finished script holds nothing";
    EXPECT_EQ(resting, (std::vector<bool>{false, true, false})) << "busy for the tap, resting in the wait, then busy";
}

TEST_F(ScriptHarnessTest, StatusesOfWaitsAssertionsAndQuit) {
    const std::pair<const char*, int> cases[] = {
        {"wait-scene Lobby within 1\nquit 4\n", 4},  // the scene comes after 20 frames
        {"wait-scene Game within 1\nquit 4\n", 1},   // never comes: time-out
        {"assert-text PLAY\nassert-no-text SECRET\n", 0},
        {"assert-text SECRET\n", 1},
        {"assert-no-text PLAY\n", 1},
        {"tap Nothing within 0.2\n", 1},
        {"wait 300\nquit 7\n", 7},
    };
    for (auto [script, status] : cases) {
        SCOPED_TRACE(script);
        // An earlier run leaves the scene at "Lobby", which would then be shown from the first
        // frame of the rows after it.
        now = 0;
        scene.clear();
        EXPECT_EQ(run(script), status);
    }
}

TEST_F(ScriptHarnessTest, FitCheckFailsTheScriptOnATextThatDoesNotFit) {
    // The fixture's own texts fit, so the check passes and the script reaches its own status, 3.
    EXPECT_EQ(run("fit-check\nquit 3\n"), 3);
    auto label = zem::TextField::create(40, 20, "A LABEL FAR TOO LONG");
    // Without wrapping the text cannot break into lines and overflows the 40 wide field, so the
    // status becomes 1 and quit is not reached.
    label->setWordWrap(false);
    stage->addChild(label);
    EXPECT_EQ(run("fit-check\nquit 3\n"), 1);
}

}  // namespace
