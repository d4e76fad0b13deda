/*
 * Lays out the two balance buttons side by side, with their icons, the buy hint and a light that
 * flashes over the first icon. Positions are chained from left to right, so each button has to
 * exist before the parts measured from it. onSetText reads the local player's amounts and has to
 * be called again when they change. The flash is a pair of tweens, started by the constructor and
 * then by the shared star generator.
 */
#include "scenes/gui/TopMiddle.h"

#include "Settings.h"
#include "q/Q.h"
#include "q/tween/QTweenManager.h"
#include "q/tween/Regular.h"
#include "q/utils/QGenerator.h"
#include "scenes/gui/TextFormats.h"
#include "sfs/CUtils.h"

namespace {
zem::Image::Ptr centredIcon(const std::string& name) {
    auto img = zem::Image::create(Q::getTexture(name));
    img->setTouchable(false);
    // With the pivot in the centre, setPosition places the icon's middle, and scaling or spinning
    // it in the animations leaves that point where it is.
    img->alignPivot();
    return img;
}
}  // namespace

TopMiddle::TopMiddle() {
    const float f = static_cast<float>(Q::assetsScaleFactor);
    const auto amountFormat = makeFormat(Settings::FONT_BOLD, Settings::FONT_SIZE2a, 0xFFFFFF, true);

    goldCoins =
        std::make_shared<QButton>(0, Q::getTexture("button-rounded-tb"), Q::getTexture("button-rounded-hover-tb"),
                                  Q::getTexture("button-rounded-hover-tb"), 0.3f, false);
    goldCoins->setName("goldCoins");  // named like the field, for scripts and tests
    goldCoins->setTextFormat(amountFormat);
    goldCoins->setAlign("left");
    goldCoins->setVerticalAlign("middle");
    goldCoins->setPaddings(100 * f, 0, 0, 0);
    if (Q::assetResolution == 2048) goldCoins->setX(-3);
    addChild(goldCoins);

    coins = std::make_shared<QButton>(650 * f, Q::getTexture("button-standard-tb2"),
                                      Q::getTexture("button-standard-hover-tb2"),
                                      Q::getTexture("button-standard-hover-tb2"), 0.3f, false);
    coins->setName("coins");
    coins->setTextFormat(amountFormat);
    coins->setAlign("left");
    coins->setVerticalAlign("middle");
    coins->setPaddings(125 * f, 0, 0, 0);
    // Overlaps the first button by 6 scaled units: at a factor of 1, a button at 0 that is 300
    // wide puts this one at 294.
    coins->setX(goldCoins->x() + goldCoins->buttonWidth() - 6 * f);
    addChild(coins);

    // Touches on the hint go through to the chips button under it.
    buyHint = std::make_shared<QButton>(0, Q::getTexture("button-buy-tb"), nullptr, nullptr, 0.3f, true);
    buyHint->setTextFormat(makeFormat(Settings::FONT_EXTRA_BOLD, 25 * f, 0xFFFFFF, true));
    buyHint->setAlign("left");
    buyHint->setVerticalAlign("middle");
    buyHint->setPaddings(30 * f, 0, -6 * f, 0);
    buyHint->setTouchable(false);
    // Flush with the right end of the chips button and centred in its height. With that button at
    // 294 and 650 wide, a hint 150 wide starts at 794.
    buyHint->setPosition(coins->x() + coins->buttonWidth() - buyHint->buttonWidth(),
                         (coins->buttonHeight() - buyHint->buttonHeight()) / 2);
    addChild(buyHint);

    goldCoinsIcon = centredIcon("icon-zem-tb");
    // The centre of the icon lies on the button's left edge, so half of it hangs outside. The
    // button's left padding keeps the amount clear of the other half.
    goldCoinsIcon->setPosition(goldCoins->x(), goldCoins->buttonHeight() / 2);
    addChild(goldCoinsIcon);
    coinsIcon = centredIcon("icon-chips-tb");
    coinsIcon->setPosition(coins->x(), coins->buttonHeight() / 2);
    addChild(coinsIcon);

    light = centredIcon("sym-light");
    light->setPosition(goldCoinsIcon->x(), goldCoinsIcon->y());
    light->setAlpha(0);
    addChild(light);
    flashLight();
    // The light flashes again each time the shared star generator fires (the table advances it).
    if (Settings::star_animation_generator) {
        std::weak_ptr<zem::Image> l = light;
        // The generator is shared and has one callback, so the block built last takes it over. The
        // weak pointer keeps the generator from holding the light after its scene is gone.
        Settings::star_animation_generator->onDataGenerated = [l](QGenerator&) {
            if (auto img = l.lock(); img && !img->disposed()) flash(img);
        };
    }
}

void TopMiddle::onSetText() {
    const auto& me = Settings::me;
    // Without a local player both amounts show as 0.
    goldCoins->setLabel(std::to_string(me ? me->my_zem : 0));
    coins->setLabel(Settings::CURRENCY + CUtils::convertNumberToCommaNumber(me ? me->my_total_funds : 0));
    // The hint keeps the lines of its text; a longer line gets smaller until it fits the hint.
    const float base = 25 * static_cast<float>(Q::assetsScaleFactor);
    auto f = buyHint->textFormat();
    // Fitting starts from the full size at each call, since the format still carries the size of
    // the last text. At a factor of 1 it goes from 25 down in steps of 0.5 and stops at 17.5 at
    // the latest, fitting or not.
    f.size = base;
    buyHint->setWordWrap(false);
    buyHint->setTextFormat(f);
    buyHint->setLabel(Q::text("BUY_CHIPS"));
    const auto& field = *buyHint->labelField();
    while (f.size > base * 0.7f && field.textBounds().width > field.getBounds(&field).width) {
        f.size -= 0.5f;
        buyHint->setTextFormat(f);
    }
}

void TopMiddle::flashLight() {
    if (light) flash(light);
}

void TopMiddle::flash(const zem::Image::Ptr& light) {
    // A flash may start while the last one is still running. Its tweens are removed and the start
    // values set anew, so the two don't mix.
    QTweenManager::removeTweenOf(light.get());
    light->setAlpha(0);
    light->setScale(0.4f);
    light->setRotation(0);
    QTweenOptions grow;
    grow.to("alpha", 1).to("scaleX", 1.8).to("scaleY", 1.8).to("rotation", 1);
    std::weak_ptr<zem::Image> l = light;
    // The second half fades and shrinks the light back to its starting alpha and scale, 0.8
    // seconds after the start in all. The rotation stays at 1 until the next flash sets it to 0.
    grow.onComplete = [l] {
        auto img = l.lock();
        if (!img) return;
        QTweenOptions fade;
        fade.to("alpha", 0).to("scaleX", 0.4).to("scaleY", 0.4);
        QTweenManager::addTween(img, 0.4, fade);
    };
    QTweenManager::addTween(light, 0.4, grow);
}
