#include "q/Q.h"

#include <malloc.h>

#include <cstdio>
#include <filesystem>

#include <pugixml.hpp>

#include "assets/AssetManager.h"
#include "audio/Audio.h"
#include "display/Application.h"
#include "display/DisplayEvents.h"
#include "display/Juggler.h"
#include "display/Stage.h"
#include "q/QHost.h"
#include "q/QEvents.h"
#include "q/QScene.h"
#include "q/QServices.h"
#include "q/tween/QTweenManager.h"

int32_t Q::BIG_RESOLUTION = 2048;
Q::Size Q::DESIGN_RESOLUTION{1136, 640};
bool Q::FULL_SCREEN = false;
bool Q::MIP_MAPS = false;
bool Q::SHOW_LOADING_ASSETS = false;
int32_t Q::TIMER_DELAY = 0;
bool Q::AUTO_UPDATE = false;
std::string Q::CACHE = "111";
std::string Q::LANG;

std::shared_ptr<zem::Stage> Q::stage;
std::shared_ptr<Q> Q::root;
double Q::assetResolution = 1024;
double Q::assetsScaleFactor = 0.5;
double Q::scaleFactor = -1;
double Q::aspectRatio = 0;
double Q::stageWidth = 0;
double Q::stageHeight = 0;
std::shared_ptr<pugi::xml_document> Q::XML_Lang;
bool Q::enableTap = true;
std::unique_ptr<zem::AssetManager> Q::preloaderAssetsManager;
std::unique_ptr<zem::AssetManager> Q::geeralAssetsManager;
std::unique_ptr<zem::AssetManager> Q::assetsManager;
std::unique_ptr<zem::AssetManager> Q::gameAssetsManager;
QHost* Q::host_ = nullptr;

QPlatform Q::platform_;
std::map<std::string, Q::SceneFactory> Q::factory_;
std::vector<std::shared_ptr<QScene>> Q::scenes_;
int Q::removing_ = 0;
bool Q::active_ = true;
zem::Subscription Q::groupsFrame_, Q::updateFrame_, Q::resizeSub_, Q::deactivateSub_, Q::activateSub_;
QFramePacer Q::framePacer_;
zem::TimerHandle Q::updateTimer_;

void Q::log(const std::string& line) {
    if (host_) host_->log(line);
    else std::fprintf(stderr, "%s\n", line.c_str());
}

void Q::start(const QPlatform& platform, QHost& host) {
    if (root) stop();
    host_ = &host;
    platform_ = platform;
    stage = platform.stage;
    if (!stage) return;
    if (platform_.timers && !QServices::timers) QServices::timers = platform_.timers;
    if (FULL_SCREEN && platform_.application) platform_.application->setFullScreen(true);
    log("[Q] Starting");
    // The display is ours at once: the root comes right away.
    createRoot();
}

namespace {
// Whether the large art set is there: always with an installed client; in a browser page only
// when the page loaded its package.
bool bigSetPresent([[maybe_unused]] const std::string& assetsDir) {
#ifdef __EMSCRIPTEN__
    std::error_code ec;
    return std::filesystem::is_directory(assetsDir + "/assets/textures2048", ec);
#else
    return true;
#endif
}
}  // namespace

void Q::createRoot() {
    deactivateSub_ = stage->addEventListener(zem::DisplayEvents::DEACTIVATE, [](zem::Event&) { onDeactivate(); });
    active_ = true;
    // A browser page downloads the large set only for a stage that uses it: without it, the small one.
    if (stage->stageWidth() >= BIG_RESOLUTION && bigSetPresent(platform_.assetsDir)) {
        assetResolution = 2048;
        DESIGN_RESOLUTION = {2048, 1536};
        assetsScaleFactor = 1;
    } else {
        assetsScaleFactor = 0.5;
        assetResolution = 1024;
        DESIGN_RESOLUTION = {1024, 768};
    }
    root = std::make_shared<Q>();
    stage->addChild(root);
    onResize(false);

    auto group = [](bool mipMaps) {
        zem::AssetManager::Options o;
        o.baseDir = platform_.assetsDir;
        o.audio = platform_.audio;
        o.mipMaps = mipMaps;
        o.verbose = SHOW_LOADING_ASSETS;
        o.log = [](const std::string& line) { log(line); };
        return std::make_unique<zem::AssetManager>(o);
    };
    preloaderAssetsManager = group(MIP_MAPS);
    geeralAssetsManager = group(false);
    assetsManager = group(MIP_MAPS);
    gameAssetsManager = group(MIP_MAPS);
    // The groups load a few files per frame from the start, before frame updates begin.
    groupsFrame_ = stage->addEventListener(zem::DisplayEvents::ENTER_FRAME, [](zem::Event&) { pumpGroups(); });
    log("[Q] Rendering sistem ready");
    host_->onReady();
}

void Q::pumpGroups() {
    for (auto* g :
         {preloaderAssetsManager.get(), geeralAssetsManager.get(), assetsManager.get(), gameAssetsManager.get()})
        if (g && g->loading()) g->update();
}

void Q::onResize(bool fromResizeEvent) {
    if (!stage) return;
    // Tweens and sounds of the old layout end before the new sizes are measured and the scenes
    // laid out.
    if (fromResizeEvent) onReset();
    stageWidth = stage->stageWidth();
    stageHeight = stage->stageHeight();
    aspectRatio = stageHeight > 0 ? stageWidth / stageHeight : 0;
    const double big = std::max(stageWidth, stageHeight), small = std::min(stageWidth, stageHeight);
    if (stageWidth == stageHeight) {
        scaleFactor = stageWidth / DESIGN_RESOLUTION.x;
    } else {
        // The longer side against the design width, the shorter against its height.
        scaleFactor = (big / DESIGN_RESOLUTION.x + small / DESIGN_RESOLUTION.y) / 2;
    }
    // Copy: a scene's layout may add or remove scenes.
    auto live = scenes_;
    // A scene removed by an earlier one in this loop is still held by the copy, hence the disposed
    // check.
    for (auto& s : live)
        if (!s->disposed()) s->onResize();
}

void Q::onReset() {
    log("[Q] reseting");
    stopAllSounds();
    // The layout is about to move everything: running tweens land where they were going and
    // call their completions (chains such as a spinner go on) instead of being dropped.
    QTweenManager::finishAll();
    if (!stage) return;
    QEvents e(QEvents::RESET);
    stage->dispatchEvent(e);
}

void Q::onStart() {
    if (!stage) return;
    updateFrame_.reset();
    updateTimer_.cancel();
    if (TIMER_DELAY == 0) {
        // One update per nominal frame that the drawn frame stood for: animations keep their
        // length however fast the frames come.
        framePacer_.reset();
        updateFrame_ = stage->addEventListener(zem::DisplayEvents::ENTER_FRAME, [](zem::Event& e) {
            for (int n = framePacer_.frames(e); n > 0; --n) onUpdate();
        });
    } else if (platform_.timers) {
        updateTimer_ = platform_.timers->every(TIMER_DELAY, [] { onUpdate(); });
    }
    resizeSub_ = stage->addEventListener(zem::DisplayEvents::RESIZE, [](zem::Event&) { onResize(true); });
    onResize(false);
}

// Tweens tick before the scenes update. Without AUTO_UPDATE the scenes get no onUpdate from here.
void Q::onUpdate() {
    if (!active_) return;  // no frames while the window is away
    QTweenManager::onUpdate();
    if (!AUTO_UPDATE) return;
    auto live = scenes_;
    for (auto& s : live)
        if (s->ready && !s->disposed()) s->onUpdate();
}

// A repeated DEACTIVATE while already away does nothing. The ACTIVATE listener is added only now
// and dropped again in onActivate.
void Q::onDeactivate() {
    if (!active_) return;
    log("system deactivate");
    active_ = false;
    stopAllSounds();
    activateSub_ = stage->addEventListener(zem::DisplayEvents::ACTIVATE, [](zem::Event&) { onActivate(); });
}

// Updates resume with the next tick, but the sounds stopped by onDeactivate are not restarted
// here.
void Q::onActivate() {
    log("system activate");
    active_ = true;
    activateSub_.reset();
}

void Q::stopAllSounds() {
    if (platform_.audio) platform_.audio->stopAll();
}

// The root marks a running runtime, so calling this when nothing runs is harmless. stage and
// platform_ keep their values; reset clears them.
void Q::stop() {
    if (!root) return;
    QTweenManager::removeAll();
    QTweenManager::stop();
    stopAllSounds();
    for (auto* g : {&preloaderAssetsManager, &geeralAssetsManager, &assetsManager, &gameAssetsManager}) {
        if (*g) (*g)->dispose();
        g->reset();
    }
    removeAllScenes();
    groupsFrame_.reset();
    updateFrame_.reset();
    resizeSub_.reset();
    deactivateSub_.reset();
    activateSub_.reset();
    updateTimer_.cancel();
    root->removeEventListeners();
    // The local copy keeps the container alive through its disposal, while Q::root stays set until
    // the end for code that disposal may run.
    auto r = root;
    r->removeFromParent();
    r->dispose();
    if (stage) {
        stage->removeEventListeners();
        stage->removeChildren(0, -1, true);
    }
    scenes_.clear();
    root = nullptr;
    log("[Q] Closing");
    // Asks the allocator to hand free heap memory back to the system, now that groups and scenes
    // have been let go.
    malloc_trim(0);
}

void Q::reset() {
    stop();
    BIG_RESOLUTION = 2048;
    DESIGN_RESOLUTION = {1136, 640};
    FULL_SCREEN = MIP_MAPS = SHOW_LOADING_ASSETS = AUTO_UPDATE = false;
    TIMER_DELAY = 0;
    CACHE = "111";
    LANG.clear();
    stage = nullptr;
    assetResolution = 1024;
    assetsScaleFactor = 0.5;
    scaleFactor = -1;
    aspectRatio = stageWidth = stageHeight = 0;
    XML_Lang = nullptr;
    enableTap = true;
    factory_.clear();
    scenes_.clear();
    removing_ = 0;
    active_ = true;
    platform_ = {};
    host_ = nullptr;
}
