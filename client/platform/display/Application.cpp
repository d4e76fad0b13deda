#include "display/Application.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <iostream>
#include <thread>

#include "display/DisplayEvents.h"
#include "display/Painter.h"
#include "display/SdlRenderBackend.h"

namespace zem {

// The SIGINT and SIGTERM handling before quitOnSignals().
struct Application::SignalActions {
    struct sigaction interrupt {
    }, terminate{};
};

// Owns the raw SDL handles, which ~Application() releases. The video flag is set once this object
// has started the video subsystem; while it is false, event polling and cursor handling return at
// once.
struct Application::Sdl {
    SDL_Window* window = nullptr;
    SDL_Cursor* arrow = nullptr;
    SDL_Cursor* hand = nullptr;
    SDL_Cursor* ibeam = nullptr;
    bool video = false;
};

namespace {
// Set by SIGINT/SIGTERM once quitOnSignals() is on; the loop quits at its next frame.
volatile std::sig_atomic_t gQuitSignal = 0;
// Sets a flag and nothing more, because very little may be done inside a signal handler;
// runFrame() turns the flag into quit().
extern "C" void onQuitSignal(int) { gQuitSignal = 1; }

// The frame budget of 60 frames a second, and the steady clock in microseconds.
constexpr int64_t kFrameUs = 16667;
// A steady clock is not moved by changes of the system time, so the frame deadlines computed from
// it hold.
int64_t steadyUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

Key mapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_TAB: return Key::Tab;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_a: return Key::A;
        case SDLK_c: return Key::C;
        case SDLK_v: return Key::V;
        case SDLK_x: return Key::X;
        case SDLK_F11: return Key::F11;
        case SDLK_F12: return Key::F12;
        default: return Key::Other;
    }
}
}  // namespace

// timers_ is built with clock_, which is declared before it in the class and so already exists;
// keep that order.
Application::Application(AppOptions options)
    : options_(std::move(options)), sdl_(std::make_unique<Sdl>()), timers_(clock_) {
    stage_ = Stage::create(float(options_.width), float(options_.height));
}

Application::~Application() {
    if (signalsBefore_) {
        sigaction(SIGINT, &signalsBefore_->interrupt, nullptr);
        sigaction(SIGTERM, &signalsBefore_->terminate, nullptr);
    }
    // Animations and timers are emptied before the stage is disposed, so none is left to act on
    // it. The backend goes while the window still exists, because its renderer was created for
    // that window.
    juggler_.purge();
    timers_.clear();
    if (stage_) stage_->dispose();
    backend_.reset();
    if (sdl_->arrow) SDL_FreeCursor(sdl_->arrow);
    if (sdl_->hand) SDL_FreeCursor(sdl_->hand);
    if (sdl_->ibeam) SDL_FreeCursor(sdl_->ibeam);
    if (sdl_->window) SDL_DestroyWindow(sdl_->window);
    if (sdl_->video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Application::init(std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return false;
    };
    if (options_.headless) {
        backend_ = RenderBackend::createHeadless(options_.width, options_.height);
        if (!backend_) return fail("offscreen surface");
        stage_->setSize(float(options_.width), float(options_.height));
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video");
    sdl_->video = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the click that focuses the window counts
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options_.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                   (options_.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    sdl_->window = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options_.width, options_.height, flags);
    if (!sdl_->window) return fail("window");
    fullScreen_ = options_.fullScreen;
    Uint32 rflags =
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = SDL_CreateRenderer(sdl_->window, -1, rflags);
    if (!r) {
        std::cerr << "display: no accelerated renderer (" << SDL_GetError() << "), using software\n";
        r = SDL_CreateRenderer(sdl_->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) return fail("renderer");
    backend_ = std::make_unique<SdlRenderBackend>(r);
    sdl_->arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    sdl_->hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    sdl_->ibeam = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
    SDL_StopTextInput();  // on only while an element that takes text has the focus
    handleResize();
    return true;
}

// The stage is measured in output pixels, while SDL reports the mouse in window units. A window
// 1024 wide with an output of 2048 gives a scale of 2, so a click at x 100 reaches the stage at
// 200. A zero window size falls back to 1 instead of dividing by zero.
void Application::handleResize() {
    if (!sdl_->window || !backend_) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(sdl_->window, &ww, &wh);
    int ow = backend_->outputWidth(), oh = backend_->outputHeight();
    pointerScaleX_ = ww > 0 ? float(ow) / ww : 1;
    pointerScaleY_ = wh > 0 ? float(oh) / wh : 1;
    stage_->setSize(float(ow), float(oh));
    redraw_ = true;
}

bool Application::fullScreen() const {
#ifdef __EMSCRIPTEN__
    // The browser leaves full screen by itself (Escape): the window's state is what counts.
    if (sdl_->window) return (SDL_GetWindowFlags(sdl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
#endif
    return fullScreen_;
}

void Application::setFullScreen(bool on) {
    if (!sdl_->window || on == fullScreen()) return;
    if (on) fullScreenAskedMs_ = clock_.nowMs();
    if (SDL_SetWindowFullscreen(sdl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullScreen_ = on;
    handleResize();
}

void Application::flashWindow() {
    if (!sdl_->window || active_) return;
    SDL_FlashWindow(sdl_->window, SDL_FLASH_UNTIL_FOCUSED);
}

float Application::dpi() const {
    float d = 0;
    if (sdl_->window && SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(sdl_->window), &d, nullptr, nullptr) == 0 && d > 0)
        return d;
    return 96;
}

void Application::pollEvents() {
    if (!sdl_->video) return;
    double now = clock_.nowMs() / 1000.0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quit(); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: handleResize(); break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN: redraw_ = true; break;
                    case SDL_WINDOWEVENT_LEAVE: stage_->pointerLeft(now); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (active_) {
                            active_ = false;
                            stage_->cancelTouches(now);
                            stage_->dispatch(DisplayEvents::DEACTIVATE);
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        redraw_ = true;
                        if (!active_) {
                            active_ = true;
                            stage_->dispatch(DisplayEvents::ACTIVATE);
                        }
                        break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    stage_->touchBegan(0, e.button.x * pointerScaleX_, e.button.y * pointerScaleY_, now);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    float x = e.button.x * pointerScaleX_, y = e.button.y * pointerScaleY_;
                    stage_->touchEnded(0, x, y, now);
                    stage_->hover(x, y, now);
                }
                break;
            case SDL_MOUSEMOTION: {
                float x = e.motion.x * pointerScaleX_, y = e.motion.y * pointerScaleY_;
                if (e.motion.state & SDL_BUTTON_LMASK) stage_->touchMoved(0, x, y, now);
                else stage_->hover(x, y, now);
                break;
            }
            case SDL_MOUSEWHEEL: {
                // Wheel steps go, bubbling, to what lies under the pointer (scroll containers listen).
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                const float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                if (DisplayObject* under = stage_->hitTest(Point{mx * pointerScaleX_, my * pointerScaleY_})) {
                    under->dispatch<Point>(
                        "mouseWheel",
                        std::make_shared<const Point>(Point{dir * e.wheel.preciseX, dir * e.wheel.preciseY}), true);
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                SDL_Keymod m = SDL_GetModState();
                bool shift = m & KMOD_SHIFT, ctrl = m & (KMOD_CTRL | KMOD_GUI), alt = m & KMOD_ALT;
                stage_->setModifiers(shift, ctrl);
                Key k = mapKey(e.key.keysym.sym);
                if (e.type == SDL_KEYDOWN) {
                    if (!e.key.repeat && (k == Key::F11 || (alt && k == Key::Enter))) toggleFullScreen();
                    stage_->keyDown(k, e.key.keysym.sym, shift, ctrl, alt, e.key.repeat != 0);
                } else {
                    stage_->keyUp(k, e.key.keysym.sym, shift, ctrl, alt);
                }
                break;
            }
            case SDL_RENDER_DEVICE_RESET:
                if (backend_) backend_->texturesLost();
                redraw_ = true;
                break;
            case SDL_RENDER_TARGETS_RESET: redraw_ = true; break;
            case SDL_TEXTINPUT: stage_->textInput(e.text.text); break;
            case SDL_TEXTEDITING: stage_->textEditing(e.edit.text, e.edit.start, e.edit.length); break;
            default: break;
        }
    }
}

void Application::applyCursor() {
    if (!sdl_->video) return;
    Cursor c = stage_->cursor();
    if (c != shownCursor_) {
        shownCursor_ = c;
        SDL_SetCursor(c == Cursor::Hand ? sdl_->hand : c == Cursor::IBeam ? sdl_->ibeam : sdl_->arrow);
    }
    bool want = stage_->textInputWanted();
    if (want != textInputOn_) {
        textInputOn_ = want;
        if (want) {
            // Tell the IME where the entry is so its candidate window opens next to it.
            if (auto f = stage_->focus()) {
                Rect b = f->getBounds(nullptr);
                SDL_Rect r{int(b.x / pointerScaleX_), int(b.y / pointerScaleY_), int(b.width / pointerScaleX_),
                           int(b.height / pointerScaleY_)};
                SDL_SetTextInputRect(&r);
            }
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
}

#ifdef __EMSCRIPTEN__
// SDL sizes the canvas from the page's resize events, and only while it takes the window to be
// out of full screen; after the browser itself left full screen its state can lag behind, and a
// resize that came meanwhile was dropped. Once a frame the window follows what the page shows.
void Application::followPage() {
    if (!sdl_->window) return;
    const bool pageFull = EM_ASM_INT({ return document.fullscreenElement ? 1 : 0; }) != 0;
    if (pageFull) return;
    // A request of our own waits for the browser to grant it (at the next input event).
    if (SDL_GetWindowFlags(sdl_->window) & SDL_WINDOW_FULLSCREEN) {
        if (clock_.nowMs() - fullScreenAskedMs_ < 3000) return;
        SDL_SetWindowFullscreen(sdl_->window, 0);
        fullScreen_ = false;
    }
    double cssW = 0, cssH = 0;
    if (emscripten_get_element_css_size("#canvas", &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS || cssW < 1 || cssH < 1)
        return;
    const double ratio = emscripten_get_device_pixel_ratio();
    int w = 0, h = 0;
    emscripten_get_canvas_element_size("#canvas", &w, &h);
    // Within a pixel or two of the page's size (SDL rounds the CSS size one way or another).
    if (std::abs(w - cssW * ratio) <= ratio + 1 && std::abs(h - cssH * ratio) <= ratio + 1) return;
    SDL_SetWindowSize(sdl_->window, static_cast<int>(cssW), static_cast<int>(cssH));
    handleResize();
}
#endif

void Application::runFrame() {
    lastFrameDrawn_ = false;
    if (gQuitSignal && !quit_) quit();
#ifdef __EMSCRIPTEN__
    followPage();
#endif
    pollEvents();
    for (auto& p : pollers_) p();
    timers_.update();
    int64_t now = clock_.nowMs();
    double dt = lastFrameMs_ < 0 ? 0 : std::min(0.25, (now - lastFrameMs_) / 1000.0);
    lastFrameMs_ = now;
    applyCursor();
    if (!rendering_ || !backend_) {
        redraw_ = true;  // whatever the window shows by then is stale
        return;
    }
    juggler_.advanceTime(dt);
    EnterFrameEvent ef(dt);
    stage_->broadcastEvent(ef);
    int w = backend_->outputWidth(), h = backend_->outputHeight();
    Painter::paint(*stage_, frame_, w, h, (stage_->color() << 8) | 0xFF);
    const bool same = !redraw_ && frame_.sameAs(shown_);
    stillFrames_ = same ? std::min(stillFrames_ + 1, kStillFrames) : 0;
    if (same) {
        // The screen shows this frame already; a window's swap chain gets it again a few times
        // after a change and now and then while idle (each present draws the whole frame).
        const bool keeps = backend_->keepsPresentedFrame();
        if (keeps || (represents_ == 0 && ++idleFrames_ < kRefreshFrames)) return;
        if (represents_ > 0) --represents_;
    } else {
        represents_ = backend_->keepsPresentedFrame() ? 0 : kRepresents;
    }
    idleFrames_ = 0;
    backend_->draw(frame_);
    backend_->present();
    std::swap(frame_, shown_);  // both keep their buffers: the next walk allocates nothing
    redraw_ = false;
    lastFrameDrawn_ = true;
    ++framesDrawn_;
}

void Application::runFrames(int count) {
    for (int i = 0; i < count && !quit_; ++i) runFrame();
}

void Application::run() { runPaced(-1); }

void Application::runFor(int64_t ms) { runPaced(clock_.nowMs() + ms); }

void Application::runPaced(int64_t untilMs) {
    int64_t next = steadyUs();
    bool wokeEarly = false;
    while (!quit_ && (untilMs < 0 || clock_.nowMs() < untilMs)) {
        runFrame();
        if (quit_) break;
        const int64_t now = steadyUs();
        if (still()) {
            // Nothing moves: sleep until input, a timer, or the still rate's next look (which
            // keeps the network and the enter-frame listeners served).
            int64_t until = now + kStillFrameMs * 1000;
            const int64_t dueMs = timers_.nextDueMs();
            if (dueMs != INT64_MAX) until = std::min(until, now + std::max<int64_t>(0, dueMs - clock_.nowMs()) * 1000);
            waitUntil(until, true);
            const int64_t woke = steadyUs();
            if (woke < until) stillFrames_ = 0;  // woken by input: full rate while the person acts
            next = woke;
            wokeEarly = false;
            continue;
        }
        // The next frame is due one budget after this one was; after a long frame (or a present
        // that waited for vsync past it) it starts at once and the count starts afresh.
        next += kFrameUs;
        if (next <= now) {
            next = now;
            continue;
        }
        // A frame that drew nothing may be followed early by input, which then runs at once;
        // after a drawn frame the budget is kept, so frames never come faster than 60 a second.
        // One early frame per budget: a stream of pointer motion over an idle screen does not
        // run the loop at the rate of the events.
        const bool wake = !lastFrameDrawn_ && !wokeEarly;
        waitUntil(next, wake);
        const int64_t woke = steadyUs();
        wokeEarly = wake && woke < next;
        if (wokeEarly) next = woke;
    }
}

void Application::waitUntil(int64_t deadlineUs, bool wakeOnEvent) {
    const int64_t left = deadlineUs - steadyUs();
    if (left <= 0) return;
    if (wakeOnEvent && sdl_->video) {
        // Leaves the event queued for the next frame's pollEvents().
        SDL_WaitEventTimeout(nullptr, static_cast<int>((left + 999) / 1000));
        return;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(left));
}

void Application::quitOnSignals() {
    // The flag is shared by the whole process, so a signal noted earlier must not end this loop.
    gQuitSignal = 0;
    struct sigaction sa {};
    sa.sa_handler = onQuitSignal;
    sigemptyset(&sa.sa_mask);
    auto before = std::make_unique<SignalActions>();
    sigaction(SIGINT, &sa, &before->interrupt);
    sigaction(SIGTERM, &sa, &before->terminate);
    if (!signalsBefore_) signalsBefore_ = std::move(before);  // called twice: the first ones stay
}

void Application::quit() {
    if (quit_) return;
    // Set before the dispatch, so a QUIT listener that calls quit() again returns at once and the
    // event goes out a single time.
    quit_ = true;
    stage_->dispatch(DisplayEvents::QUIT);
}

Bitmap Application::currentFrame() {
    if (!backend_) return {};
    if (options_.headless) return backend_->readFrame();
    return drawToBitmap(1, false);  // a window's back buffer is undefined after present
}

bool Application::saveFrame(const std::string& pngPath) { return currentFrame().savePng(pngPath); }

Bitmap Application::drawToBitmap(float scale, bool transparent) {
    if (!backend_ || scale <= 0) return {};
    // A list of its own leaves frame_ and shown_ alone, so taking a picture does not affect
    // whether the next frame is drawn.
    DrawList list;
    Matrix m{scale, 0, 0, scale, 0, 0};
    // Adding 0.5 before the cut rounds to the nearest pixel: 1025 at scale 0.5 gives 512.5 and so
    // 513.
    int w = int(stage_->stageWidth() * scale + 0.5f), h = int(stage_->stageHeight() * scale + 0.5f);
    Painter::paint(*stage_, list, w, h, transparent ? 0 : (stage_->color() << 8) | 0xFF, m);
    return backend_->renderToBitmap(list);
}

void Application::useBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = std::move(backend);
    represents_ = idleFrames_ = 0;
    // shown_ describes what the previous backend displayed, so an equal frame must not be skipped
    // on the new one.
    redraw_ = true;
}

int Application::drawCallsLastFrame() const { return backend_ ? backend_->drawCalls() : 0; }

}  // namespace zem
