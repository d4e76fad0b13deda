/*
 * Assembles the profile block: a wide button as the base, with the level text, experience bar,
 * signal meter and avatar laid over it at fixed offsets scaled by the asset factor. The
 * constructor leaves the texts empty, and onSetText fills them and fits the button's label.
 * setLevel and setSignal can be called at any later time. An avatar given by address is fetched in
 * the background and added when it arrives.
 */
#include "scenes/gui/TopLeft.h"

#include <cmath>

#include "Settings.h"
#include "display/Quad.h"
#include "q/Q.h"
#include "q/file/QFile.h"
#include "scenes/gui/Preloader.h"
#include "scenes/gui/TextFormats.h"

// Static, so it refers to the button of the block built last. A new TopLeft replaces it.
QButton::Ptr TopLeft::middle;

TopLeft::TopLeft() {
    const float f = static_cast<float>(Q::assetsScaleFactor);
    middle = std::make_shared<QButton>(350 * f, Q::getTexture("profile-bg"), Q::getTexture("profile-bg-hover"),
                                       Q::getTexture("profile-bg-hover"), 0.1f, false);
    middle->setName("middle");  // named like the field, for scripts and tests
    middle->setTextFormat(makeFormat(Settings::FONT_LIGHT, Settings::FONT_SIZE2, 0xFFFFFF, true));
    middle->setAlign("left");
    middle->setVerticalAlign("top");
    // The left padding of 146 keeps the label clear of the avatar. The level text and the
    // experience bar start at the same x.
    middle->setPaddings(146 * f, 0, 6 * f, 0);
    addChild(middle);

    levelText = std::make_shared<QLabel>(Settings::FONT_BOLD, Settings::FONT_SIZE4a, 0xFFE9A8);
    levelText->setPosition(146 * f, 62 * f);
    addChild(levelText);

    expBar = std::make_shared<QProgressBar>(Q::getTexture("levelbar-bg"), Q::getTexture("levelbar-fill"));
    expBar->setBarWidth(120 * f);
    expBar->setTouchable(false);
    expBar->setPosition(146 * f, 96 * f);
    addChild(expBar);

    signalEmpty = zem::Image::create(Q::getTexture("signalbar-empty"));
    signalEmpty->setTouchable(false);
    // The fill sits in a container of its own so that setSignal can crop it with a clip rectangle
    // instead of squeezing the picture.
    signalClip = zem::Container::create();
    signalClip->setTouchable(false);
    signalFill = zem::Image::create(Q::getTexture("signal-fill"));
    signalClip->addChild(signalFill);
    const float sx = 350 * f - signalEmpty->width() - 18 * f;
    const float sy = 88 * f;
    signalEmpty->setPosition(sx, sy);
    signalClip->setPosition(sx, sy);
    addChild(signalEmpty);
    addChild(signalClip);

    buildAvatar(120 * f);
    setSignal(0);
}

void TopLeft::buildAvatar(float size) {
    avatar = zem::Container::create();
    avatar->setTouchable(false);
    // The same inset is used for x and y: a button height of 140 and an avatar of 120 give 10. An
    // avatar taller than the button starts at 0.
    const float inset = (middle->buttonHeight() - size) / 2;
    avatar->setPosition(inset > 0 ? inset : 0, inset > 0 ? inset : 0);
    addChild(avatar);
    // size is captured by value because a copy of this lambda outlives the method inside the
    // download callback.
    auto place = [size](const zem::Container::Ptr& into, zem::Texture::Ptr t) {
        if (!t) return;
        auto img = zem::Image::create(std::move(t));
        img->setTouchable(false);
        img->setWidth(size);
        img->setHeight(size);
        into->addChild(img);
    };
    const std::string address = Settings::me ? Settings::me->avatar : "";
    auto named = address.empty() ? nullptr : Q::getTexture(address);
    auto fallback = Q::getTexture("avatar");
    if (!fallback) fallback = Q::getTexture("profile-default");
    // A loaded texture of that name wins, and no avatar at all means the fallback. Only a
    // non-empty string that names no texture goes on to be loaded as an address.
    if (named || address.empty()) {
        place(avatar, named ? named : fallback);
        return;
    }
    // A picture by address: the spinner stands in until it arrives.
    place(avatar, fallback);
    auto spinner = std::make_shared<gui::Preloader>(size, size);
    avatar->addChild(spinner);
    std::weak_ptr<zem::Container> into = avatar;
    std::weak_ptr<gui::Preloader> spin = spinner;
    QFile({}, address, [into, spin, place](const std::any&, zem::Texture::Ptr picture) {
        auto c = into.lock();
        if (!c || c->disposed() || !picture) return;
        if (auto s = spin.lock()) s->removeFromParent(true);
        place(c, std::move(picture));
    });
}

void TopLeft::onSetText() {
    middle->setLabel(Q::text("ME"));
    // A long text gets smaller until it fits beside the avatar.
    auto f = middle->textFormat();
    // Starts from the full size again, so a shorter text after a language change isn't left small.
    // The loop ends at about half that size even if the text is still too wide.
    f.size = static_cast<float>(Settings::FONT_SIZE2);
    middle->setTextFormat(f);
    middle->validate();
    const float room = middle->buttonWidth() - middle->paddingLeft() - 6 * static_cast<float>(Q::assetsScaleFactor);
    while (f.size > Settings::FONT_SIZE2 * 0.5f && middle->labelField()->textBounds().width > room) {
        f.size -= 1;
        middle->setTextFormat(f);
        middle->validate();
    }
    levelText->setText(Q::text("LVL") + " " + std::to_string(Settings::me ? Settings::me->level : 0));
}

void TopLeft::setLevel(double fraction) {
    if (!std::isfinite(fraction)) fraction = 0;
    // 0.456 becomes 0.46. The fill's visibility goes by the unrounded fraction, so 0.004 sets the
    // bar to 0 but leaves the fill's alpha at 1.
    const double v = std::round(fraction * 100) / 100;
    expBar->setAutoValue(v);
    if (const auto& fill = expBar->fill()) fill->setAlpha(fraction == 0 ? 0 : 1);
}

void TopLeft::setSignal(double fraction) {
    if (!std::isfinite(fraction)) fraction = 0;
    // Values outside 0 to 1 are clamped, and those that aren't finite have become 0. A fill 80
    // wide at 0.25 shows its left 20.
    fraction = fraction < 0 ? 0 : (fraction > 1 ? 1 : fraction);
    signalClip->setClipRect(zem::Rect{0, 0, static_cast<float>(signalFill->width() * fraction), signalFill->height()});
}
