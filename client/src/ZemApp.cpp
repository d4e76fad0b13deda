// The JavaScript in this file's EM_JS/EM_ASM blocks is not C++ (clang-format would split its
// !== and === operators), so the file keeps its hand layout.
// clang-format off
#include "ZemApp.h"

#include "AppWiring.h"
#include "AppScreens.h"

#include <sys/stat.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdio>
#include <memory>

#include "Screens.h"
#include "BuildSettings.h"
#include "ContextMenu.h"
#include "Core.h"
#include "Settings.h"
#include "assets/PictureLoader.h"
#include "audio/MixerAudio.h"
#include "device/SdlDevice.h"
#include "display/Application.h"
#include "display/DisplayEvents.h"
#include "display/Stage.h"
#include "harness/ScriptHarness.h"
#include "http/CurlTransport.h"
#include "http/HttpClient.h"
#include "net/WsZoneClient.h"
#include "page/HttpHostingPage.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include "page/WebHostingPage.h"
#endif
#include "q/Q.h"
#include "q/QScene.h"
#include "q/QServices.h"
#include "storage/AppPaths.h"
#include "storage/Preferences.h"

#ifndef ZEM_BUILD_APP_ROOT
#define ZEM_BUILD_APP_ROOT "."
#endif

namespace {
#ifdef __EMSCRIPTEN__
// The timer that runs a hidden page's frames (cleared with the frames when a script ends).
long gHiddenFrames = 0;
#endif

void logLine(const std::string& line) { std::fprintf(stderr, "[app] %s\n", line.c_str()); }

// Right clicks of the window open the web target's context menu.
struct RightClicks {
    ContextMenu* menu = nullptr;
    zem::Stage* stage = nullptr;
};

int onSdlEvent(void* user, SDL_Event* e) {
    auto* rc = static_cast<RightClicks*>(user);
    if (e->type != SDL_MOUSEBUTTONDOWN || e->button.button != SDL_BUTTON_RIGHT || Core::TARGET != "web") return 0;
    int w = 0, h = 0;
    if (SDL_Window* win = SDL_GetWindowFromID(e->button.windowID)) SDL_GetWindowSize(win, &w, &h);
    const float sx = w > 0 ? rc->stage->stageWidth() / static_cast<float>(w) : 1;
    const float sy = h > 0 ? rc->stage->stageHeight() / static_cast<float>(h) : 1;
    rc->menu->show(static_cast<float>(e->button.x) * sx, static_cast<float>(e->button.y) * sy);
    return 0;
}

bool isDir(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

#ifndef __EMSCRIPTEN__
// The page hooks' base beside the configuration: ".../cfg/" becomes ".../page/".
std::string pageBase(const std::string& configBase) {
    const std::string cfg = "/cfg/";
    if (configBase.size() >= cfg.size() && configBase.compare(configBase.size() - cfg.size(), cfg.size(), cfg) == 0)
        return configBase.substr(0, configBase.size() - cfg.size()) + "/page/";
    return {};
}
#endif

}  // namespace

// The running client's platform objects, built in this order by run().
struct ZemApp::Running {
    std::unique_ptr<zem::Application> app;
    std::unique_ptr<zem::CurlTransport> transport;
    std::unique_ptr<zem::HttpClient> http;
    std::unique_ptr<zem::PictureLoader> pictures;
    std::unique_ptr<zem::SdlDevice> device;
    std::unique_ptr<zem::MixerAudio> audio;
    std::unique_ptr<zem::FilePreferences> preferences;
    std::unique_ptr<zem::HostingPage> page;
    int status = 0;
    std::unique_ptr<ScriptHarness> harness;
    std::unique_ptr<ContextMenu> menu;
    std::unique_ptr<RightClicks> rightClicks;
    std::unique_ptr<AppWiring> wiring;
};

ZemApp::ZemApp(int argc, char** argv)
    : args_(argv, argv + argc), ownScreens_(std::make_unique<AppScreens>()), screens_(ownScreens_.get()) {}

ZemApp::ZemApp(int argc, char** argv, Screens& screens) : args_(argv, argv + argc), screens_(&screens) {}
ZemApp::~ZemApp() = default;

std::string ZemApp::defaultAssetsDir() {
#ifdef __EMSCRIPTEN__
    // The page's files: the art set is packed at /app (web/CMakeLists.txt).
    return "/app";
#endif
    // Beside the executable first (an installed client), then the build's art set.
    char self[4096];
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        std::string dir(self, static_cast<size_t>(n));
        dir = dir.substr(0, dir.rfind('/'));
        if (isDir(dir + "/assets/textures1024")) return dir;
    }
    return ZEM_BUILD_APP_ROOT;
}

int ZemApp::run() {
    std::vector<const char*> argv;
    for (const auto& a : args_) argv.push_back(a.c_str());
    std::string error;
    auto parsed = AppOptions::parse(static_cast<int>(argv.size()), argv.data(), error);
    if (!parsed) {
        std::fprintf(stderr, "zempoker: %s\n%s", error.c_str(), AppOptions::usage());
        return 2;
    }
    const AppOptions opts = *parsed;
    if (opts.help) {
        std::fputs(AppOptions::usage(), stdout);
        return 0;
    }
    std::vector<ScriptCommand> script;
    if (!opts.script.empty()) {
        auto loaded = Script::load(opts.script, error);
        if (!loaded) {
            std::fprintf(stderr, "zempoker: %s: %s\n", opts.script.c_str(), error.c_str());
            return 2;
        }
        script = std::move(*loaded);
    }

    zem::AppOptions display;
    display.headless = opts.headless;
    display.width = opts.width;
    display.height = opts.height;
    // Everything the running client is made of lives in running_, in the order it is built (and
    // so is torn down in reverse): in the browser it outlives this call, which returns as soon as
    // the page runs the frames.
    running_ = std::make_unique<Running>();
    Running& r = *running_;
    r.app = std::make_unique<zem::Application>(display);
    zem::Application& app = *r.app;
    if (!app.init(&error)) {
        std::fprintf(stderr, "zempoker: %s\n", error.c_str());
        return 1;
    }
    app.stage().setColor(0x0B2E17);

    r.transport = std::make_unique<zem::CurlTransport>();
    zem::CurlTransport& transport = *r.transport;
    r.http = std::make_unique<zem::HttpClient>(transport);
    zem::HttpClient& http = *r.http;
    QServices::http = &http;
    QServices::timers = &app.timers();
    const std::string assetsDir = opts.assets.empty() ? defaultAssetsDir() : opts.assets;
    r.pictures = std::make_unique<zem::PictureLoader>(http, assetsDir, logLine);
    zem::PictureLoader& pictures = *r.pictures;
    r.device = std::make_unique<zem::SdlDevice>(logLine);
    zem::SdlDevice& device = *r.device;
    r.audio = std::make_unique<zem::MixerAudio>(logLine);
    zem::MixerAudio& audio = *r.audio;
    r.preferences =
        std::make_unique<zem::FilePreferences>(zem::FilePreferences::defaultFolder(), "application-name", logLine);
    zem::FilePreferences& preferences = *r.preferences;
    std::string configBase = opts.configBase.empty() ? BuildSettings::CONFIG_BASE_URL : opts.configBase;
#ifdef __EMSCRIPTEN__
    // Without a built-in address the configuration server is the page's own server.
    if (configBase.empty()) {
        const int size = EM_ASM_INT({ return lengthBytesUTF8(location.origin) + 1; });
        std::string origin(static_cast<size_t>(size), '\0');
        EM_ASM({ stringToUTF8(location.origin, $0, $1); }, origin.data(), size);
        origin.resize(origin.find('\0'));
        configBase = origin + "/cfg/";
    }
#endif
#ifdef __EMSCRIPTEN__
    // In the browser the hosting page is the page itself.
    r.page = std::make_unique<zem::WebHostingPage>(opts.page, logLine);
#else
    auto httpPage = std::make_unique<zem::HttpHostingPage>(http, pageBase(configBase), opts.page, logLine);
    httpPage->setSessionToken([] { return Settings::ZEM_TOK; });
    r.page = std::move(httpPage);
#endif
    zem::HostingPage& page = *r.page;

    Settings::device = &device;
    Settings::pictures = &pictures;
    QServices::pictures = &pictures;
    if (!opts.target.empty()) Core::TARGET = opts.target;

    int& status = r.status;
    std::unique_ptr<ScriptHarness>& harness = r.harness;
    if (!opts.script.empty()) {
        ScriptHarness::Host host;
        host.stage = app.stagePtr();
        host.nowMs = [&app] { return app.clock().nowMs(); };
        host.sceneShown = [](const std::string& id) {
            auto s = Q::scene(id);
            return s && !s->disposed() && ScriptHarness::isShown(*s);
        };
        host.saveFrame = [&app](const std::string& file) { return app.saveFrame(file); };
        host.quit = [&app, &status](int s) {
            status = s;
            app.quit();
#ifdef __EMSCRIPTEN__
            // A page has no process to end: the frames stop, the page stays.
            std::fprintf(stderr, "zempoker: the script ended with status %d\n", s);
            emscripten_cancel_main_loop();
            emscripten_clear_interval(gHiddenFrames);
#endif
        };
        host.log = [](const std::string& line) { std::fprintf(stderr, "[script] %s\n", line.c_str()); };
        harness = std::make_unique<ScriptHarness>(std::move(script), host);
    }

    // The loop's network turn: the game server first, then HTTP and local pictures; the script
    // acts after them, before timers and the frame.
    app.addPoller([] {
        if (Settings::cClient) Settings::cClient->poll();
    });
    app.addPoller([&transport, &pictures] {
        transport.poll();
        pictures.poll();
    });
    if (harness) {
        app.addPoller([&harness] { harness->step(); });
        // A script acts once a frame: the loop rests only while the script itself waits.
        app.keepFullRateWhile([&harness] { return !harness->finished() && !harness->resting(); });
    }

    r.menu = std::make_unique<ContextMenu>(app.stagePtr(), &device, BuildSettings::MAKER_CREDIT, BuildSettings::MAKER_URL);
    r.rightClicks = std::make_unique<RightClicks>(RightClicks{r.menu.get(), &app.stage()});
    SDL_AddEventWatch(onSdlEvent, r.rightClicks.get());

    CoreServices services;
    services.stage = app.stagePtr();
    services.timers = &app.timers();
    services.juggler = &app.juggler();
    services.audio = &audio;
    services.application = &app;
    services.preferences = &preferences;
    services.device = &device;
    services.page = &page;
    services.zoneClients = [] { return std::make_unique<zem::net::WsZoneClient>(); };
    services.assetsDir = assetsDir;
    services.configBase = configBase;
    zem::AppPaths::ensureDir(zem::AppPaths::dataDir());
    services.crashFolder = zem::AppPaths::dataDir() + "/crash";
    services.historyFolder = zem::AppPaths::dataDir() + "/history";
    r.wiring = std::make_unique<AppWiring>(AppWiring::Services{&http, &page, configBase});
    r.wiring->wire();
    Screens* previousScreens = Screens::install(screens_);
    Core::start(services);

#ifdef __EMSCRIPTEN__
    // The page runs the frames, one per animation frame; the client lives until the page goes.
    emscripten_set_main_loop_arg([](void* a) { static_cast<zem::Application*>(a)->runFrame(); }, &app, 0, 0);
    // A hidden page gets no animation frames: a timer does the frame's work without drawing
    // (the connection read and answered, the hand's timers and sounds), as long as it stays hidden.
    gHiddenFrames = emscripten_set_interval([](void* a) {
        if (!EM_ASM_INT({ return document.hidden ? 1 : 0; })) return;
        auto& app = *static_cast<zem::Application*>(a);
        app.setRendering(false);
        app.runFrame();
        app.setRendering(true);
    }, 250, &app);
    return 0;
#endif
    // Ended by a signal as by closing the window: the session and the framework go down below.
    app.quitOnSignals();
    if (opts.headless && !harness && !opts.screenshot.empty()) {
        // A picture of the start without a script: a few seconds of frames.
        app.runFor(3000);
    } else {
        app.run();
    }
    if (!opts.screenshot.empty()) {
        if (app.saveFrame(opts.screenshot)) {
            std::printf("zempoker: wrote %s\n", opts.screenshot.c_str());
        } else {
            std::fprintf(stderr, "zempoker: cannot write %s\n", opts.screenshot.c_str());
            if (status == 0) status = 1;
        }
    }

    SDL_DelEventWatch(onSdlEvent, r.rightClicks.get());
    r.menu->hide();
    // Down in order: the session, the framework, then the platform objects on the stack.
    if (Settings::cClient) Settings::cClient->destroyClient();
    Settings::cClient.reset();
    Q::stop();
    Core::reset();
    QServices::reset();
    Settings::device = nullptr;
    Settings::pictures = nullptr;
    const int exitStatus = status;
    running_.reset();
    Screens::install(previousScreens);
    return exitStatus;
}
