/*
 * Shows a loading screen whose bar follows load progress announced on the stage. The listener is
 * set up in the constructor and lasts until onDispose, while the bar it feeds comes with onCreate.
 * Scenes derived from this one share the same layout under their own scene name.
 */
#include "scenes/Preloader.h"

#include "Core.h"
#include "Settings.h"
#include "display/Stage.h"
#include "q/Q.h"
#include "q/QEvents.h"
#include "scenes/gui/StackFit.h"

Preloader::Preloader(const std::string& sceneId) : QScene(sceneId) {
    if (Q::stage) {
        loaded_ = Q::stage->addEventListener(QEvents::ON_RESOURCES_LOADED, [this](zem::Event& e) {
            const QEvents* q = QEvents::from(e);
            const QLoadProgress* p = q ? q->resultAs<QLoadProgress>() : nullptr;
            // Progress that arrives before onCreate has made the bar, or an event without a
            // progress record, is ignored.
            if (!p || !pg) return;
            pg->setAutoValue(p->ratio);
            pg->setVisible(true);
        });
    }
}

void Preloader::onCreate() {
    const double f = Q::assetsScaleFactor;
    const double s = Settings::isMobile() ? 1.4 : 1;
    background = zem::Image::create(Q::getTexture("background-floor-general"));
    background->setTouchable(false);
    addChild(background);
    veil = zem::Quad::create(1, 1, 0x000000);
    veil->setAlpha(0.55f);
    addChild(addResponsiveChild(veil, {{"fullScreen", 1}}, 0));
    hostess = zem::Image::create(Q::getTexture("kv-girl-loading"));
    addChild(addResponsiveChild(hostess, {{"x", 0.5}, {"y", 0.42}, {"align", "cc"}}, s));
    logo = zem::Image::create(Q::getTexture("logo-zem-general"));
    addChild(addResponsiveChild(logo, {{"x", 0.5}, {"y", 0.57}, {"align", "cc"}}, s));
    pg = std::make_shared<QProgressBar>(Q::getTexture("progressbar-bg"), Q::getTexture("progressbar-fill"), true);
    pg->setTouchable(false);
    pg->setBarWidth(static_cast<float>(500 * f));
    pg->setAutoValue(0);
    addChild(addResponsiveChild(pg, {{"x", 0.5}, {"y", 0.72}, {"align", "cc"}}, s));
    status =
        std::make_shared<QLabel>(Settings::FONT_BOLD, static_cast<float>(26 * f), 0xFFFFFF, "Connecting to server ...");
    status->setAlign("center");
    // The width is divided by the scale so that the scaled label spans half the stage. For a stage
    // 1280 wide, scaleFactor 0.5 and s 1.4 it is 640 / 0.7, about 914 units.
    status->setSize(static_cast<float>(Q::stageWidth / 2 / (Q::scaleFactor * s)), 0);
    addChild(addResponsiveChild(status, {{"x", 0.5}, {"y", 0.8}, {"align", "cc"}}, s));
    copyright = std::make_shared<Copyright>();
    addChild(addResponsiveChild(copyright, {{"x", 0.5}, {"y", 0.95}, {"align", "bc"}}, s));
    // The start-up logo stood on the window while the configuration loaded.
    if (Core::logo) {
        Core::logo->removeFromParent(true);
        Core::logo.reset();
    }
}

void Preloader::onResize() {
    QScene::onResize();
    if (background) {
        background->setPosition(0, 0);
        background->setWidth(static_cast<float>(Q::stageWidth));
        background->setHeight(static_cast<float>(Q::stageHeight));
    }
    if (!hostess) return;
    // On a low stage the enlarged phone parts move apart (the hostess stands behind them all).
    const float H = static_cast<float>(Q::stageHeight);
    // The groups are listed from top to bottom, each part on its own. For a stage 1000 high the
    // numbers passed are 20, 1000 and 10. This follows the base layout, whose positions it
    // adjusts.
    StackFit::fit({{logo.get()}, {pg.get()}, {status.get()}, {copyright.get()}}, this, 0.02f * H, H, 0.01f * H);
}

void Preloader::onDispose() {
    // Ends the progress events before the base class takes down the bar they would update.
    loaded_.reset();
    QScene::onDispose();
}
