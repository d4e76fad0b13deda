// The demos of the platform layers and the framework: zempoker --demo NAME, --form [URL].
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "demo/DemoForm.h"
#include "demo/DemoScene.h"
#include "demo/FrameworkDemo.h"
#include "display/Application.h"
#include "display/KeyboardEvent.h"
#include "demo/DemoMain.h"
#include "http/CurlTransport.h"

namespace {

// The caller picks the stream: --help prints to stdout and returns 0, an unknown option prints to
// stderr and returns 2.
void usage(std::FILE* out) {
    std::fprintf(out,
                 "Usage: zempoker --demo display|framework [options], or zempoker --form [URL] [options]\n"
                 "  --headless          draw offscreen with the software renderer, no window\n"
                 "  --size WxH          window or offscreen size in pixels (default 1024x768)\n"
                 "  --screenshot FILE   render a few frames, write the last one as PNG and exit\n"
                 "  --form [URL]        show the UI kit's form instead; SEND posts it to URL\n"
                 "  --demo framework    show the scene framework's demo (popup, drop-down, toggle, pager)\n"
                 "  --help              show this text\n");
}

// Counts what sscanf matched to check the whole string: exactly three fields means number, letter,
// number and nothing behind. "1024x768" gives 3, "1024x" gives 2 and "1024x768p" gives 4, so the
// last two fail. Both sides must lie in 16 to 8192. w and h are written only on success, so a
// failed parse leaves the caller's defaults as they were.
bool parseSize(const std::string& s, int& w, int& h) {
    int a = 0, b = 0;
    char x = 0, extra = 0;
    if (std::sscanf(s.c_str(), "%d%c%d%c", &a, &x, &b, &extra) != 3 || (x != 'x' && x != 'X')) return false;
    if (a < 16 || b < 16 || a > 8192 || b > 8192) return false;
    w = a;
    h = b;
    return true;
}

}  // namespace

// Reads all options before anything is created, so a bad command line ends with 2 before a window
// exists. Failing to start or to write the screenshot gives 1. When several demos are asked for,
// the framework one wins, then the form; any other --demo name ends up at the display scene.
int zem::demo::runDemo(int argc, char** argv) {
    zem::AppOptions opts;
    std::string screenshot;
    bool form = false;
    std::string demo;
    zem::demo::DemoForm::Options formOptions;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Captures i by reference and moves it on, so the loop doesn't read the value again as an
        // option. With no argument left it exits the process with 2.
        auto value = [&](const char* name) -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "zempoker: %s needs a value\n", name);
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        } else if (arg == "--headless") {
            opts.headless = true;
        } else if (arg == "--size") {
            if (!parseSize(value("--size"), opts.width, opts.height)) {
                std::fprintf(stderr, "zempoker: --size wants WxH, e.g. 1024x768\n");
                return 2;
            }
        } else if (arg == "--form") {
            form = true;
            // The URL is optional: "--form --headless" keeps the default address because the next
            // argument starts with a dash.
            if (i + 1 < argc && argv[i + 1][0] != '-') formOptions.postUrl = argv[++i];
        } else if (arg == "--demo") {
            demo = value("--demo");
        } else if (arg == "--screenshot") {
            screenshot = value("--screenshot");
        } else {
            std::fprintf(stderr, "zempoker: unknown option %s\n", arg.c_str());
            usage(stderr);
            return 2;
        }
    }

    zem::Application app(opts);
    std::string error;
    if (!app.init(&error)) {
        std::fprintf(stderr, "zempoker: %s\n", error.c_str());
        return 1;
    }
    app.stage().setColor(0x0B2E17);
    // The framework demo's asset names begin with "assets/", so its root is the folder above the
    // art folder. It returns here, before the HTTP objects are made.
    if (demo == "framework") return zem::demo::runFrameworkDemo(app, std::string(ZEM_ART_DIR) + "/..", screenshot);
    zem::CurlTransport transport;
    zem::HttpClient http(transport);
    // The poller holds transport by reference, so frames that poll it must run while this scope is
    // alive.
    app.addPoller([&] { transport.poll(); });
    if (form) {
        formOptions.assetDir = ZEM_ART_DIR;
        auto f = zem::demo::DemoForm::create(app.stage(), http, formOptions);
        app.stage().addChild(f);
        // The listener captures f by reference; step is declared after f and so is destroyed
        // before it.
        auto step = app.stage().addEventListener(zem::DisplayEvents::ENTER_FRAME, [&](zem::Event&) { f->update(); });
        if (!screenshot.empty()) {
            // Each frame's update lets the asset group load a file, so the picture shows the
            // progress after these frames.
            app.runFrames(45);
            bool ok = app.saveFrame(screenshot);
            std::printf("zempoker: %s %s\n", ok ? "wrote" : "cannot write", screenshot.c_str());
            return ok ? 0 : 1;
        }
        app.run();
        return 0;
    }
    auto scene = zem::demo::DemoScene::create(app.stage(), app.juggler());
    app.stage().addChild(scene);
    auto frame = app.stage().addEventListener(zem::DisplayEvents::ENTER_FRAME, [&](zem::Event& e) {
        // Screenshots use a fixed step of 1/60 second, so the five frames below advance the scene
        // by the same 5/60 second however slowly they are drawn.
        if (const auto* ef = zem::EnterFrameEvent::from(e))
            scene->update(screenshot.empty() ? ef->passedTime() : 1.0 / 60);
    });
    auto keys = app.stage().addEventListener(zem::DisplayEvents::KEY_DOWN, [&](zem::Event& e) {
        const auto* k = zem::KeyboardEvent::from(e);
        if (!k) return;
        if (k->key() == zem::Key::Escape) app.quit();
        // F12 keeps the current frame as a PNG in the working folder.
        if (k->key() == zem::Key::F12 && app.saveFrame("zempoker-frame.png"))
            std::printf("zempoker: wrote zempoker-frame.png\n");
    });

    if (!screenshot.empty()) {
        app.runFrames(5);
        if (!app.saveFrame(screenshot)) {
            std::fprintf(stderr, "zempoker: cannot write %s\n", screenshot.c_str());
            return 1;
        }
        std::printf("zempoker: wrote %s (%d draw calls)\n", screenshot.c_str(), app.drawCallsLastFrame());
        return 0;
    }
    app.run();
    return 0;
}

// Looks for the two words at any position and checks nothing else; runDemo does the real parsing
// and reports errors.
bool zem::demo::wantsDemo(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--demo" || arg == "--form") return true;
    }
    return false;
}
