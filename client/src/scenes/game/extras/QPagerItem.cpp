/*
 * Lays out one achievement card and fills in its picture when that arrives. The constructor places
 * everything that is known at once, measuring from the card's background and then from each part
 * already placed. create() then starts the load, whose callback hands the texture to onPicture, so
 * a card is complete and usable before its picture is there.
 */
#include "scenes/game/extras/QPagerItem.h"

#include "Settings.h"
#include "q/Q.h"
#include "scenes/gui/ExtrasKit.h"
#include "sfs/CUtils.h"
#include "social/Fbsocial.h"

QPagerItem::QPagerItem(const std::string& code, int32_t bonus, int32_t numericId)
    : id(code), margin(extras::u(16)), numericId_(numericId) {
    bk = zem::Image::create(Q::getTexture("background-item-default"));
    addChild(bk);
    const float bw = bk->width(), bh = bk->height();
    const float m = float(margin);

    bar = zem::Quad::create(bw - 2 * m, float(extras::u(50)), 0xB4B4B4);
    // Measured up from the card's lower edge: a card 300 high with a margin of 16 and a bar of 50
    // puts the bar at 234.
    bar->setPosition(m, bh - m - bar->height());
    bar->setTouchable(false);
    addChild(bar);
    txtBonus = extras::text(0, Q::text("BONUS"), extras::format(Settings::FONT_LIGHT, 30, 0x000000));
    txtBonus->setPosition(bar->x() + float(extras::u(8)), bar->y() + (bar->height() - txtBonus->height()) / 2);
    addChild(txtBonus);
    txtBonusValue = extras::text(100, Settings::CURRENCY + std::to_string(bonus),
                                 extras::format(Settings::FONT_EXTRA_BOLD, 30, 0x000000, zem::TextAlign::Right));
    txtBonusValue->setPosition(bar->x() + bar->width() - txtBonusValue->width() - float(extras::u(8)),
                               bar->y() + (bar->height() - txtBonusValue->height()) / 2);
    addChild(txtBonusValue);

    const std::string titleCode = CUtils::cheevGetTitleCode(code);
    // The title code picks both texts, ACHV_<code>_TITLE and ACHV_<code>_DESC, while the
    // description is also given the full achievement code.
    const std::string key = "ACHV_" + titleCode;
    const std::string info =
        Q::text(key + "_TITLE") + "<br>" + CUtils::cheevGetDescription(code, Q::text(key + "_DESC"));
    txtInfo = extras::text(300, info, extras::format(Settings::FONT_LIGHT, 28, 0xFFFFFF), true);
    txtInfo->setPosition(bw + float(extras::u(20)), float(extras::u(20)));
    addChild(txtInfo);

    btnShare = extras::blueButton(Q::text("SHARE"));
    // Placed from the height of the finished text, so the button must come after txtInfo is built.
    btnShare->setPosition(txtInfo->x(), txtInfo->y() + txtInfo->height() + float(extras::u(20)));
    extras::setActive(*btnShare, Fbsocial::loginWithFacebook);
    addChild(btnShare);
}

QPagerItem::Ptr QPagerItem::create(const std::string& code, int32_t bonus, int32_t numericId) {
    auto p = std::make_shared<QPagerItem>(code, bonus, numericId);
    // Loading has to wait until the shared pointer exists, because loadPicture uses
    // shared_from_this, which does not work inside the constructor.
    p->loadPicture();
    return p;
}

void QPagerItem::loadPicture() {
    // The pending load does not keep the card alive; a card closed meanwhile ignores the result. A
    // default picture is ignored too, leaving the plain background.
    std::weak_ptr<zem::DisplayObject> weak = shared_from_this();
    Settings::loadAch(std::any{}, id, [weak](const std::any&, zem::Texture::Ptr tex, bool isDefault) {
        auto self = std::static_pointer_cast<QPagerItem>(weak.lock());
        if (!self || self->disposed() || !tex || isDefault) return;
        self->onPicture(tex);
    });
}

void QPagerItem::onPicture(const zem::Texture::Ptr& tex) {
    if (!tex || tex->width() <= 0) return;
    if (picture) picture->removeFromParent(true);
    picture = zem::Image::create(tex);
    picture->setTouchable(false);
    const float w = bk->width() - 2 * float(margin);
    // One factor for both directions keeps the proportions: a card 232 wide with a margin of 16
    // leaves 200, so a texture 400 wide is halved.
    picture->setScale(w / tex->width());
    picture->setPosition(float(margin), float(0.4 * margin));
    // Above the card, below the bar, texts and button.
    addChildAt(picture, getChildIndex(bk.get()) + 1);
}
