#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/Bitmap.h"
#include "display/Clipboard.h"
#include "display/DrawList.h"
#include "display/Juggler.h"
#include "display/Stage.h"
#include "time/Clock.h"
#include "time/TimerService.h"

namespace zem {

class RenderBackend;

struct AppOptions {
    std::string title = "Zem Poker";
    int width = 1024, height = 768;
    bool headless = false;    // offscreen software rendering, no window
    bool fullScreen = false;  // desktop full screen at start
    bool vsync = true;
    bool resizable = true;
};

// The window (or offscreen surface) and its frame loop: poll input -> pollers (network, HTTP)
// -> due timers -> animation clock -> ENTER_FRAME to every listening object of the stage's
// tree (the stage first) -> draw -> present. Window
// focus changes dispatch DEACTIVATE/ACTIVATE on the stage, a close request QUIT.
//
// A frame is drawn and presented only when it would show something else than the frame on
// screen: the tree is walked into a draw list every frame and compared with the list drawn
// last (geometry, colours, clips, filters, textures and their pixel versions). An idle screen
// thus costs the walk, not the renderer. Window events that may have spoilt the shown picture
// (exposed, resized, device reset) draw the next frame regardless.
//
// run() keeps to one frame per display refresh: vsync where the renderer blocks on it, and in
// any case no more than 60 frames a second by the clock (software GL, headless). After a frame
// that drew nothing it waits for the next input event or the frame's time, whichever comes
// first. runFrame() alone never waits (the browser calls it once per animation frame).
class Application {
public:
    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Opens the window or the offscreen surface; false with a message on failure.
    bool init(std::string* error = nullptr);

    Stage& stage() { return *stage_; }
    const Stage::Ptr& stagePtr() const { return stage_; }
    Juggler& juggler() { return juggler_; }
    TimerService& timers() { return timers_; }
    const Clock& clock() const { return clock_; }
    const AppOptions& options() const { return options_; }

    // Runs frames, paced as above, until quit().
    void run();
    // The same for at most ms milliseconds of the clock.
    void runFor(int64_t ms);
    // One frame of the loop.
    void runFrame();
    void runFrames(int count);
    void quit();
    bool quitting() const { return quit_; }
    // SIGINT and SIGTERM from now on end the loop through quit() at the next frame, as a close
    // of the window does, instead of killing the process; the handlers before are back when the
    // application goes.
    void quitOnSignals();
    // Called at the start of every frame, after input (network and HTTP polling).
    void addPoller(std::function<void()> fn) { pollers_.push_back(std::move(fn)); }

    // While rendering is off (the window went to the background) frames still read input and
    // fire timers, but the animation clock, ENTER_FRAME and drawing stand still.
    void setRendering(bool on) { rendering_ = on; }
    bool rendering() const { return rendering_; }

    bool headless() const { return options_.headless; }
    void setFullScreen(bool on);
    bool fullScreen() const;
    void toggleFullScreen() { setFullScreen(!fullScreen()); }
    // Asks the desktop to draw attention to the window until it is focused again (a flashing
    // task-bar entry); nothing while it has the focus or without a window.
    void flashWindow();
    // Physical dots per inch of the display (96 when unknown or headless).
    float dpi() const;

    // Frames drawn and presented so far, whether the last frame was one of them, and a request
    // to draw the next frame even if it shows the same.
    uint64_t framesDrawn() const { return framesDrawn_; }
    bool lastFrameDrawn() const { return lastFrameDrawn_; }
    void requestRedraw() { redraw_ = true; }

    // The last presented frame.
    Bitmap currentFrame();
    bool saveFrame(const std::string& pngPath);
    // The stage drawn into a new bitmap of the stage's size times scale; transparent leaves
    // the background clear instead of the stage colour.
    Bitmap drawToBitmap(float scale = 1, bool transparent = false);
    // Draw calls of the last frame drawn.
    int drawCallsLastFrame() const;
    // Draws with the given backend from now on (a stand-in in tests); the next frame draws.
    void useBackend(std::unique_ptr<RenderBackend> backend);

    // For an output that does not keep its picture (a window): a changed frame is presented
    // again on the next kRepresents frames, so every buffer of the swap chain holds it, and an
    // unchanged screen is presented again every kRefreshFrames frames, so a present lost to
    // the window system without an expose event shows within about a second (about six at the
    // still rate below: each present of a software-drawn window costs far more than a look).
    static constexpr int kRepresents = 2, kRefreshFrames = 60;
    // A screen whose picture has not changed for kStillFrames frames, with nothing in the
    // juggler, is looked at every kStillFrameMs instead of every frame: input wakes the loop at
    // once (and brings the full rate back), a timer when it is due.
    static constexpr int kStillFrames = 30;
    static constexpr int kStillFrameMs = 100;
    // The loop is at the still rate.
    bool still() const { return stillFrames_ >= kStillFrames && juggler_.size() == 0 && !(busy_ && busy_()); }
    // Keeps the full rate while busy() is true, however still the picture (something that acts
    // once a frame, such as a script driving the client).
    void keepFullRateWhile(std::function<bool()> busy) { busy_ = std::move(busy); }

private:
    void pollEvents();
    void runPaced(int64_t untilMs);
    // Sleeps until the steady-clock deadline (microseconds); an input event ends the wait early
    // when wakeOnEvent is set and there is a window.
    void waitUntil(int64_t deadlineUs, bool wakeOnEvent);
    void handleResize();
#ifdef __EMSCRIPTEN__
    void followPage();
#endif
    void applyCursor();

    struct Sdl;
    AppOptions options_;
    std::unique_ptr<Sdl> sdl_;
    std::unique_ptr<RenderBackend> backend_;
    Stage::Ptr stage_;
    SteadyClock clock_;
    TimerService timers_;
    Juggler juggler_;
    std::vector<std::function<void()>> pollers_;
    int64_t lastFrameMs_ = -1;
    bool quit_ = false, fullScreen_ = false, textInputOn_ = false;
    int64_t fullScreenAskedMs_ = -1000000;  // when full screen was last asked for
    float pointerScaleX_ = 1, pointerScaleY_ = 1;
    Cursor shownCursor_ = Cursor::Arrow;
    bool active_ = true, rendering_ = true;
    bool redraw_ = true, lastFrameDrawn_ = false;
    uint64_t framesDrawn_ = 0;
    int stillFrames_ = 0;  // frames in a row whose picture was the one already shown
    std::function<bool()> busy_;
    int represents_ = 0, idleFrames_ = 0;  // presents of an unchanged frame still due, frames since a present
    DrawList frame_, shown_;               // this frame's list, the list on screen
    struct SignalActions;
    std::unique_ptr<SignalActions> signalsBefore_;
};

}  // namespace zem
