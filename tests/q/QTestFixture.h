/*
 * Gives tests a complete runtime that moves only when told to: time, frames, tween ticks and
 * touches each have their own helper, and none of them drives the others. QFixture owns the stage,
 * clock, timers, juggler and audio and lends them to Q in start(). The scenes it registers are
 * RecordingScenes, which keep their own call list and also write to the journal shared by the
 * fixture. A test normally calls start(), changes to a scene, feeds input and then reads those
 * lists.
 */
#pragma once
// A headless runtime for the framework's tests: a stage without a window, a manual clock,
// a recording audio backend and the runtime's log lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/RecordingAudio.h"
#include "display/EnterFrameEvent.h"
#include "display/Juggler.h"
#include "display/Stage.h"
#include "q/Q.h"
#include "q/QPopup.h"
#include "q/QPopupManager.h"
#include "support/TestHost.h"
#include "q/QScene.h"
#include "q/QServices.h"
#include "q/tween/QTweenManager.h"
#include "time/Clock.h"
#include "time/TimerService.h"
#include "ui/TouchClaim.h"
#include "support/ClientFixture.h"

// A scene that writes down its hooks and touches.
class RecordingScene : public QScene {
public:
    // The journal is borrowed, not owned, so it must outlive the scene. Null means that only the
    // scene's own list is kept.
    explicit RecordingScene(std::string id, std::vector<std::string>* journal = nullptr)
        : QScene(std::move(id)), journal_(journal) {}
    void onCreate() override { note("onCreate"); }
    void onSetText() override { note("onSetText"); }
    void onResize() override {
        // The base layout runs first, so the entry stands for a finished resize.
        QScene::onResize();
        note("onResize");
    }
    void onDispose() override {
        // Noted before the base class tears the scene down, while its members are still in use.
        note("onDispose");
        QScene::onDispose();
    }
    void onDown(const Target& t) override { note("onDown", t); }
    void onMove(const Target& t) override { note("onMove", t); }
    void onUp(const Target& t) override { note("onUp", t); }
    void onClick(const Target& t) override { note("onClick", t); }
    void onOver(const Target& t) override { note("onOver", t); }
    void onOut() override { note("onOut"); }

    std::vector<std::string> calls;
    std::vector<Target> clicked;

private:
    void note(const std::string& what, const Target& t = nullptr) {
        calls.push_back(what);
        // Targets are kept for clicks only, so clicked lines up with the onClick entries in calls
        // and not with the whole list.
        if (what == "onClick") clicked.push_back(t);
        // The id goes in front because several scenes share one journal, as in "Test.onClick".
        // That makes the order of hooks across scenes comparable.
        if (journal_) journal_->push_back(id + "." + what);
    }
    std::vector<std::string>* journal_;
};

struct QFixture : ClientFixture {
    zem::ManualClock clock;
    // Built on a reference to clock, which is why clock is declared above it. The same goes for
    // logs, which refers into host.
    zem::TimerService timers{clock};
    zem::Juggler juggler;
    zem::RecordingAudio audio;
    std::shared_ptr<zem::Stage> stage = zem::Stage::create(1024, 768);
    TestHost host;
    std::vector<std::string>& logs = host.logs;
    std::vector<std::string> journal;
    double now = 0;

    void SetUp() override {
        ClientFixture::SetUp();
        // Set after the base set-up so that this value is the one left in place: code that asks
        // QServices for timers then runs on the manual clock.
        QServices::timers = &timers;
    }
    void TearDown() override { ClientFixture::TearDown(); }

    // Starts the runtime as the application does, on a stage of that size.
    void start(float w = 1024, float h = 768) {
        // The stage gets its size before Q::start(), so the runtime starts with the size the test
        // asked for.
        stage->setSize(w, h);
        Q::BIG_RESOLUTION = 9999;
        Q::DESIGN_RESOLUTION = {2048, 1536};
        QPlatform p;
        p.stage = stage;
        p.juggler = &juggler;
        p.timers = &timers;
        p.audio = &audio;
        p.assetsDir = ZEM_SOURCE_DIR;
        Q::start(p, host);
        Q::registerScene("Test",
                         [this](const std::any&) { return std::make_shared<RecordingScene>("Test", &journal); });
        Q::registerScene("Waitting",
                         [this](const std::any&) { return std::make_shared<RecordingScene>("Waitting", &journal); });
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Announces a frame of 1/60 s to stage listeners but does not advance clock, so timers
            // need their own clock.advance() and timers.update().
            zem::EnterFrameEvent e(1.0 / 60);
            stage->dispatchEvent(e);
        }
    }
    void ticks(int n) {
        // Steps the tweens directly, without a frame event. 100 ticks make one second of tween
        // time.
        for (int i = 0; i < n; ++i) QTweenManager::onUpdate();
    }
    // Touch time runs on its own counter: a down comes 0.5 s after the previous touch event, moves
    // and ups 0.05 s. The first tap of a test is thus down at 0.5 and up at 0.55. All helpers use
    // touch id 0, so they describe a single finger.
    void down(float x, float y) { stage->touchBegan(0, x, y, now += 0.5); }
    void move(float x, float y) { stage->touchMoved(0, x, y, now += 0.05); }
    void up(float x, float y) { stage->touchEnded(0, x, y, now += 0.05); }
    void tap(float x, float y) {
        down(x, y);
        up(x, y);
    }
    bool logged(const std::string& line) const {
        for (const auto& l : logs)
            if (l == line) return true;
        return false;
    }
};
