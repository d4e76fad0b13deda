// Screenshots of every popup and tab over a plain background, with fixture data:
//   popup_shots OUT_DIR [WIDTHxHEIGHT]
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "Core.h"
#include "PopupGallery.h"
#include "SessionSocial.h"
#include "ClientScenes.h"
#include "Settings.h"
#include "assets/AssetManager.h"
#include "display/Application.h"
#include "display/Stage.h"
#include "q/Q.h"
#include "q/QPopup.h"
#include "q/QPopupManager.h"
#include "q/QScene.h"
#include "q/QServices.h"
#include "q/tween/QTweenManager.h"
#include "scenes/popups/Bank.h"
#include "scenes/popups/FirstTime.h"
#include "scenes/popups/FreeBonus.h"
#include "scenes/popups/Guest.h"
#include "scenes/popups/NormalError.h"
#include "scenes/popups/PopupKit.h"
#include "scenes/popups/Report.h"
#include "scenes/popups/SettingsInfo.h"
#include "scenes/popups/Shop.h"
#include "scenes/popups/Top.h"
#include "scenes/popups/popuptype1/PopupType1.h"
#include "sfs/CDef.h"
#include "storage/Preferences.h"
#include "time/Clock.h"
#include "time/TimerService.h"
#include "support/RecordingScreens.h"

// Sets up the client without a window, then lets the gallery drive the shot callback, which writes
// one PNG per popup. The exit code is 2 for a missing argument, 1 when the application can't start
// or nothing was written, and 0 as soon as at least one file was saved.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: popup_shots OUT_DIR [WIDTHxHEIGHT]\n");
        return 2;
    }
    const std::string out = argv[1];
    int w = 1024, h = 768;
    // Parts that don't parse keep their defaults: 800x600 sets both, 800 alone gives 800x768, and
    // a word leaves 1024x768.
    if (argc > 2) std::sscanf(argv[2], "%dx%d", &w, &h);
    std::filesystem::create_directories(out);

    zem::AppOptions o;
    o.headless = true;
    o.width = w;
    o.height = h;
    zem::Application app(o);
    if (!app.init()) return 1;
    app.stage().setColor(0x14532D);

    zem::ManualClock clock;
    zem::TimerService timers{clock};
    zem::MemoryPreferences prefs;
    CoreServices s;
    s.timers = &timers;
    s.preferences = &prefs;
    // The popups are opened directly; what the session asks of the screens is only recorded.
    RecordingScreens screens;
    Screens::install(&screens);
    // The account services ask the session; its own answers stand behind them.
    SessionSocial session;
    SocialSession::install(&session);
    ClientScenes::registerAll();
    Core::start(s);
    Q::BIG_RESOLUTION = 9999;
    Q::DESIGN_RESOLUTION = {2048, 1536};
    QPlatform p;
    p.stage = app.stagePtr();
    p.juggler = &app.juggler();
    p.timers = &timers;
    p.application = &app;
    p.assetsDir = ZEM_ART_DIR;
    Q::start(p, Core::host());
    QServices::timers = &timers;
    const std::string art = std::string(ZEM_ART_DIR) + "/textures1024/";
    Q::geeralAssetsManager->enqueue({art + "popups.xml", art + "popups.png", art + "game.xml", art + "game.png",
                                     art + "cards.xml", art + "cards.png", art + "login.xml", art + "login.png",
                                     std::string(ZEM_ART_DIR) + "/others1024/profile-default.png",
                                     // The felt of the hand replayer, as at the table.
                                     art + "big/room-table.png"});
    Q::geeralAssetsManager->loadAllNow();
    auto doc = std::make_shared<pugi::xml_document>();
    doc->load_file(ZEM_LANG_FILE);
    Q::XML_Lang = doc;
    Q::LANG = Settings::LANG = "En";
    Settings::onInit();
    // Has to follow onInit() and the language, so that the fixture values are the last ones
    // written.
    gallery::fixtures();

    auto settle = [&](int64_t ms) {
        // Time is moved on first, in steps of 10 ms, and the frames are run only afterwards, so
        // what gets saved is the state at the end of the wait.
        for (int64_t t = 0; t < ms; t += 10) {
            clock.advance(10);
            timers.update();
            QTweenManager::onUpdate();
        }
        app.runFrames(2);
    };
    // With the default size, bank-chips is saved as bank-chips-1024x768.png, so runs at several
    // sizes can share one directory.
    const std::string suffix = "-" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    int written = 0;
    auto shot = [&](const std::string& name, std::shared_ptr<QPopup> popup, std::function<void()> then = nullptr) {
        QPopupManager::showPopup(popup);
        settle(2500);
        if (then) {
            then();
            // Long enough for a full achievements category to fade in tile by tile.
            settle(3000);
        }
        if (app.saveFrame(out + "/" + name + suffix)) ++written;
        if (!popup->disposed()) popup->dispose();
        // Cleared by hand so that a popup closed while still waiting for an answer can't affect
        // the next shot.
        Settings::IS_PROCESSING = false;
        // Walks a copy, because disposing a popup can change the list of open ones. This also
        // closes popups that were opened from another, such as the hand replayer.
        for (auto* open : std::vector<QPopup*>(QPopup::opens)) open->dispose();
        settle(50);
    };
    gallery::everyPopup(screens, shot);
    std::printf("popup_shots: wrote %d screenshots to %s\n", written, out.c_str());
    // Q was given pointers to the timers, the juggler and the application, all locals of main, so
    // it is stopped while they still exist.
    Q::stop();
    return written > 0 ? 0 : 1;
}
