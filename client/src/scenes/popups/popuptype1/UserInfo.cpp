/*
 * Builds the profile header in one pass and fills in its pictures as they arrive. The avatar
 * starts as a default image and is replaced in place, while each gift picture replaces the
 * previous one through showGift. Picture callbacks hold a weak reference to alive_, so a reply
 * that comes after the popup has been destroyed does nothing.
 */
#include "scenes/popups/popuptype1/UserInfo.h"

#include <cmath>

#include "Settings.h"
#include "q/Q.h"
#include "q/tween/QTweenManager.h"
#include "scenes/popups/PopupKit.h"
#include "sfs/CUtils.h"

using K = PopupKit;

// A null player is replaced by a default one, so the rest of the class can use player without
// testing it.
UserInfo::UserInfo(std::shared_ptr<Player> p) : player(p ? std::move(p) : std::make_shared<Player>()) {
    // Each ten levels form one levelID, counted from 1: level 9 gives 1, level 10 gives 2 and
    // level 25 gives 3.
    player->levelID = 1 + std::floor(player->level / 10.0);
    header = zem::Container::create();
    addChild(header);

    const float side = K::u(170);
    avatar = K::image("profile-default");
    // The scale goes back to 1 first because the measured size includes it. The smaller ratio then
    // keeps the whole picture inside the square: one twice as wide as the side gets 0.5.
    auto fit = [side](const zem::Image::Ptr& img) {
        img->setScale(1);
        if (img->width() > 0 && img->height() > 0) img->setScale(std::min(side / img->width(), side / img->height()));
    };
    fit(avatar);
    avatar->setPosition(K::u(440) - avatar->width() / 2, K::u(170) - avatar->height() / 2);
    header->addChild(avatar);
    avatarFrame = K::image("profile-avatar-mask");
    avatarFrame->setScale(2);
    avatarFrame->setPosition(K::u(440) - avatarFrame->width() / 2, K::u(170) - avatarFrame->height() / 2);
    header->addChild(avatarFrame);
    std::weak_ptr<zem::Image> weakAvatar = avatar;
    K::pictures().avatar(player->avatar,
                         [weakAvatar, fit, this, alive = std::weak_ptr<int>(alive_)](zem::Texture::Ptr t) {
                             auto a = weakAvatar.lock();
                             if (!a || !t || alive.expired()) return;
                             a->setTexture(t);
                             fit(a);
                             // Centred again because the new picture may have other proportions
                             // than the default one.
                             a->setPosition(K::u(440) - a->width() / 2, K::u(170) - a->height() / 2);
                         });

    const float x = K::u(640);
    nameLabel = K::label(player->name, Settings::FONT_EXTRA_BOLD, Settings::FONT_SIZE2a, K::kGold, x, K::u(60));
    header->addChild(nameLabel);
    fundsLabel = K::label(Settings::CURRENCY + CUtils::convertNumberToCommaNumber(player->my_total_funds),
                          Settings::FONT_BOLD, Settings::FONT_SIZE3, K::kCream, x + K::u(60), K::u(135));
    auto chips = K::image("icon-chips-small");
    // The icon is a child of the label, so the negative x places it left of the text, in the 60
    // units the label was shifted by.
    chips->setPosition(-K::u(60), (fundsLabel->height() - chips->height()) / 2);
    fundsLabel->addChild(chips);
    header->addChild(fundsLabel);
    // For another player zemLabel and levelBar stay null, so code using them must test first.
    if (isMe()) {
        zemLabel = K::label(std::to_string(player->my_zem), Settings::FONT_BOLD, Settings::FONT_SIZE3, K::kCream,
                            x + K::u(380) + K::u(60), K::u(135));
        auto z = K::image("icon-zem-tb");
        z->setScale(0.6f);
        z->setPosition(-K::u(60), (zemLabel->height() - z->height()) / 2);
        zemLabel->addChild(z);
        header->addChild(zemLabel);
        levelBar = std::make_shared<QProgressBar>(Q::getTexture("level-bar-bg-big"), Q::getTexture("levelbar-fill"));
        levelBar->setPosition(x, K::u(215));
        levelBar->setAutoValue(std::clamp(player->prog_level, 0.0, 1.0));
        header->addChild(levelBar);
    }
    const float lx = bk->width() - K::u(420);
    levelLabel = K::boxLabel(K::text("LEVEL") + "\n" + levelName(int32_t(player->levelID)), Settings::FONT_BOLD,
                             Settings::FONT_SIZE4, K::kMuted, K::u(240), zem::TextAlign::Right, lx, K::u(90));
    header->addChild(levelLabel);
    levelNumber = K::label(std::to_string(player->level), Settings::FONT_EXTRA_BOLD, Settings::FONT_SIZE01, K::kGold,
                           lx + K::u(260), K::u(70));
    header->addChild(levelNumber);

    tabTitleY = K::u(320);
    tabsY = K::u(420);
    setLine(K::u(300));
    loadGift();
}

// With no local player set, every profile counts as another player's.
bool UserInfo::isMe() const { return Settings::me && player->uid == Settings::me->uid; }

std::string UserInfo::levelName(int32_t levelID) {
    // If texts exist only up to 5, a levelID of 7 tries 7 and 6 and returns the fifth. Zero or a
    // negative levelID gives an empty string.
    for (int32_t a = levelID; a >= 1; --a) {
        const std::string t = Q::text("LEVELNAME" + std::to_string(a));
        if (!t.empty()) return t;
    }
    return "";
}

void UserInfo::loadGift() {
    auto done = [this, alive = std::weak_ptr<int>(alive_)](zem::Texture::Ptr t) {
        if (!alive.expired()) showGift(std::move(t));
    };
    if (player->gift.empty()) {
        showGift(Q::getTexture("icon-gift"));
        return;
    }
    // Copied so that the delayed request uses the gift as it was when the timer was set.
    const std::string picture = player->gift;
    if (auto* timers = Q::timers())
        giftTimer_ = timers->callLater(500, [picture, done] { K::pictures().item(picture, done); });
}

void UserInfo::loadGift2(const std::string& picture) {
    K::pictures().item(picture, [this, alive = std::weak_ptr<int>(alive_)](zem::Texture::Ptr t) {
        if (!alive.expired()) showGift(std::move(t));
    });
}

void UserInfo::showGift(zem::Texture::Ptr texture) {
    // A failed load leaves the current gift in place.
    if (!texture) return;
    if (gift) gift->removeFromParent(true);
    gift = zem::Image::create(std::move(texture));
    const float side = K::u(125);
    // Treating sizes below 1 as 1 avoids a division by zero.
    gift->setScale(std::min(side / std::max(1.0f, gift->width()), side / std::max(1.0f, gift->height())));
    gift->setPosition(K::u(320) + K::u(240) - gift->width() * 0.6f, K::u(50) + K::u(240) - gift->height() * 0.6f);
    header->addChild(gift);
    gift->setAlpha(0);
    QTweenOptions o;
    o.to("alpha", 1);
    QTweenManager::addTween(gift, 0.5, o);
}
