/*
 * Composes an amount label with an optional pill background and coin icon, all settled once in the
 * constructor. Children are added from back to front, so the pill lies under the text and the icon
 * on top. Afterwards only the amount changes, through one of two setters that differ in how they
 * write it.
 */
#include "scenes/game/BetHolder.h"

#include "Settings.h"
#include "scenes/game/TableKit.h"

using namespace table;

BetHolder::BetHolder(int32_t kind, const std::string& align, float backgroundAlpha, int32_t iconKind,
                     uint32_t labelColour) {
    setTouchable(false);
    base = zem::Quad::create(u(240), u(50), 0);
    base->setAlpha(0);
    addChild(base);
    const zem::TextAlign a = align == "right"  ? zem::TextAlign::Right
                             : align == "left" ? zem::TextAlign::Left
                                               : zem::TextAlign::Center;
    label = table::label(u(240), u(50), "OpenSansBold", 35, 0xFFFFFF, a);
    label->setY(-u(4));
    if (kind == 2) {
        auto t = tex("bets-on-table");
        // The pill's left cap is 40 of its design units.
        const float ratio = t && t->width() > 0 ? u(40) / t->width() : 0.3f;
        background = zem::ThreeSliceImage::create(t, ratio < 0.45f ? ratio : 0.3f);
        background->setSize(u(240), u(50));
        background->setAlpha(backgroundAlpha);
        addChild(background);
        // The pill is dark in this art set: a light label reads on it.
        auto f = label->format();
        f.color = kCream;
        label->setFormat(f);
        label->setY(0);
    }
    // Applied after the pill's cream colour, so an explicit colour wins.
    if (labelColour != kKeepColour) {
        auto f = label->format();
        f.color = labelColour;
        label->setFormat(f);
    }
    addChild(label);
    const int32_t k = iconKind != -1 ? iconKind : kind;
    // A kind outside the coin list leaves icon null, so users of that field must check it.
    if (k >= 0 && k < static_cast<int32_t>(Settings::COINS.size())) {
        icon = image(Settings::COINS[k]);
        icon->setTouchable(false);
        icon->setPosition(u(10), iconKind != -1 ? 0 : (kind == 0 ? 0 : u(4)));
        // Centred on the line's height.
        if (icon->height() > 0) icon->setY(icon->y() + (u(50) - icon->height()) / 2);
        addChild(icon);
    }
}

void BetHolder::setBet(int32_t amount) {
    // The exact number is kept here, since the shortened text cannot be turned back into it.
    value = amount;
    label->setText(Settings::getSum(amount));
}

void BetHolder::setPlainAmount(int32_t amount) {
    value = amount;
    label->setText(std::to_string(amount));
}
