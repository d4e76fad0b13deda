/*
 * Builds the level-up notice, surrounds it with animated stars and shares the level on request.
 * The constructor creates the parts, layout() places them, and startStars() then puts the stars on
 * Q::root, outside the popup, and chains their tweens. Because the stars are not the popup's
 * children, onDispose() has to remove them itself.
 */
#include "scenes/popups/LevelComplete.h"

#include <algorithm>

#include "Settings.h"
#include "display/DisplayEvents.h"
#include "display/Stage.h"
#include "q/Q.h"
#include "q/tween/QTweenManager.h"
#include "q/utils/QMath.h"
#include "scenes/gui/ExtrasKit.h"
#include "social/Fbsocial.h"
#include "social/Social.h"
#include "social/WebPageShares.h"

LevelComplete::LevelComplete(int32_t lvl, int32_t bonus) : QPopup(0, extras::u(620)), level(lvl) {
    Settings::setFkSound(Q::gameAssetsManager.get(), "level_up");

    icon = zem::Image::create(Q::getTexture("badge-level-up"));
    icon->setTouchable(false);
    addChild(icon);
    const std::string title =
        Q::text("POPUP_LEVEL_UP_TITLE") + " " + std::to_string(level) + " " + Q::text("POPUP_LEVEL_UP_TITLE_PRE");
    const std::string subtitle = Settings::CURRENCY + std::to_string(bonus) + " " + Q::text("POPUP_LEVEL_UP_SUBTITLE");
    txtTitle = extras::text(700, title, extras::format(Settings::FONT_BOLD, 56, 0xFFF3D6), true);
    txtSubtitle = extras::text(700, subtitle, extras::format(Settings::FONT_BOLD, 44, 0xF2B23A), true);
    txtContent = extras::text(700, Q::text("POPUP_LEVEL_UP_CONTENT"),
                              extras::format(Settings::FONT_LIGHT, 34, 0xE6D9C6, zem::TextAlign::Justify), true);
    addChild(txtTitle);
    addChild(txtSubtitle);
    addChild(txtContent);

    btnAction = extras::blueButton(Q::text("POPUP_LEVEL_UP_ACTION_BUTTON_TEXT"));
    addChild(btnAction);
    addButton(btnAction);
    extras::setActive(*btnAction, Fbsocial::loginWithFacebook);

    // layout() reads the heights of the texts and the button, so all of them have to exist before
    // this call.
    layout(extras::u(1200), extras::u(620));
    startStars();
}

void LevelComplete::layout(double width, double height) {
    QPopup::onResize(width, height);
    const float pad = float(extras::u(70));
    const float bottom = float(height) - pad - btnAction->height();
    // Centres the badge between the top margin and the button: with pad 70, bottom 470 and a badge
    // 200 high, y is 135 + 35 = 170. A badge too tall for that starts at the margin.
    icon->setPosition(pad, std::max(pad, (bottom - icon->height()) / 2 + pad / 2));
    const float textX = icon->x() + icon->width() + float(extras::u(50));
    const float textW = float(width) - textX - pad;
    float y = pad;
    for (const auto& t : {txtTitle, txtSubtitle, txtContent}) {
        // The width comes first because it can change the wrapping, and with it the height read
        // below.
        t->setWidth(textW);
        t->setPosition(textX, y);
        y += t->height() + float(extras::u(16));
    }
    btnAction->setPosition((float(width) - btnAction->width()) / 2, bottom);
}

void LevelComplete::startStars() {
    for (int i = 0; i < STARS; ++i) {
        auto star = zem::Image::create(Q::getTexture("victory_star"));
        // With the pivot in the middle, the star grows and turns about its own centre.
        star->alignPivot();
        star->setPosition(float(STAR_PLACES[size_t(i)][0] * Q::stageWidth),
                          float(STAR_PLACES[size_t(i)][1] * Q::stageHeight));
        star->setAlpha(0);
        star->setScale(0.1f);
        star->setTouchable(false);
        const float sign = Qrandom(0, 1) == 0 ? -1.f : 1.f;
        spins[size_t(i)] = sign * float(Qrandom(1, 2) / 10);
        stars[size_t(i)] = star;
        if (Q::root) Q::root->addChild(star);

        const double pulseAlpha = Qrandom(1, 2) / 10;
        QTweenOptions grow;
        grow.to("scaleX", 0.5).to("scaleY", 0.5).to("alpha", 1);
        // The stars start a quarter second apart, so star 7 begins after 1.75 seconds. With 0.3 to
        // grow, a pause of 0.7 and 0.8 to fade, its endless pulse begins at about 3.55 seconds.
        grow.delay = i * 0.25;
        // The callbacks hold the star weakly, so that a pending one neither keeps it alive nor
        // touches it after its disposal.
        std::weak_ptr<zem::Image> weak = star;
        grow.onComplete = [weak, i, pulseAlpha] {
            auto s = weak.lock();
            if (!s || s->disposed()) return;
            // Down to the small faint star after a pause, then back and forth for ever.
            QTweenOptions fade;
            fade.to("scaleX", 0.1).to("scaleY", 0.1).to("alpha", pulseAlpha);
            fade.delay = i * 0.1;
            fade.onComplete = [weak] {
                auto s2 = weak.lock();
                if (!s2 || s2->disposed()) return;
                QTweenOptions pulse;
                pulse.to("scaleX", 0.5).to("scaleY", 0.5).to("alpha", 1);
                pulse.loop = true;
                pulse.reverse = true;
                QTweenManager::addTween(s2, 0.8, std::move(pulse));
            };
            QTweenManager::addTween(s, 0.8, std::move(fade));
        };
        QTweenManager::addTween(star, 0.3, std::move(grow));
    }
    if (Q::stage)
        subscriptions += Q::stage->addEventListener(zem::DisplayEvents::ENTER_FRAME, [this](zem::Event&) {
            // The turn is added per frame, not per second, so its speed follows the frame rate.
            // The null check covers stars that onDispose() has already reset.
            for (int i = 0; i < STARS; ++i)
                if (stars[size_t(i)]) stars[size_t(i)]->setRotation(stars[size_t(i)]->rotation() + spins[size_t(i)]);
        });
}

void LevelComplete::onAction(const std::shared_ptr<zem::DisplayObject>& target) {
    if (target != btnAction) return;
    // Hiding the button limits each popup to one share by press.
    btnAction->setVisible(false);
    share();
}

void LevelComplete::share() {
    Social::doFacebookShare("", Settings::FB_APP_URL, Settings::FB_APP_URL, Settings::getShareTitle("LVL", level),
                            Q::text("STR_FBDESC_LVL"), Settings::CDN_URL + "/img/_chiev/kessmarlow/ALVL.png");
    // The hosting page's hook, on the web target only.
    WebPageShares::levelUp(Settings::me ? Settings::me->uid : std::string(), level);
}

void LevelComplete::onDispose() {
    QPopup::onDispose();
    for (auto& s : stars) {
        if (!s) continue;
        // The tweens go before the star does, so none of them works on a removed star; the reset
        // below makes a second pass skip it.
        QTweenManager::removeTweenOf(s.get());
        s->removeFromParent(true);
        s.reset();
    }
}
