/*
 * Shows the local player's time bank as an icon and a line of text on a dark strip. showTimeBank()
 * stores the state and onSetText() draws from it, so a language change can redraw without new
 * data.
 */
#include "scenes/game/ControlsBar.h"

#include <string>

#include "scenes/game/TableKit.h"

using namespace table;

namespace {
constexpr double kBankWidth = 330, kBankHeight = 60, kTextSize = 26;
}

ControlsBar::ControlsBar() {
    bankBk = zem::Quad::create(u(kBankWidth), u(kBankHeight), 0x1A0F08);
    bankBk->setAlpha(0.8f);
    addChild(bankBk);
    bankIcon = image("icon-timer-bg");
    const float side = u(kBankHeight) * 0.8f;
    // The icon is scaled to 80% of the strip's height and set 10% down, which centres it: 48 of 60
    // with 6 above and below. An icon without width is left unscaled to avoid dividing by zero.
    if (bankIcon->width() > 0) bankIcon->setScale(side / bankIcon->width());
    bankIcon->setPosition(u(10), u(kBankHeight) * 0.1f);
    addChild(bankIcon);
    txBank =
        label(u(kBankWidth) - side - u(24), u(kBankHeight), "OpenSansBold", kTextSize, kPaleGold, zem::TextAlign::Left);
    txBank->setPosition(side + u(18), 0);
    addChild(txBank);
    setTouchable(false);
    setVisible(false);
}

void ControlsBar::showTimeBank(int32_t seconds, bool running) {
    bankSeconds = seconds;
    bankRunning = running;
    onSetText();
}

void ControlsBar::onSetText() {
    setVisible(bankSeconds >= 0);
    if (bankSeconds < 0) return;
    auto f = txBank->format();
    f.color = bankRunning ? kGold : kPaleGold;
    txBank->setFormat(f);
    fitOneLine(*txBank, Q::text("TIME_BANK") + " " + std::to_string(bankSeconds) + "s", u(kTextSize), 0.6f);
    bankBk->setColor(bankRunning ? 0x5A1A0E : 0x1A0F08);
}

// The current scale is included because children keep their unscaled sizes.
float ControlsBar::rowWidth() const { return u(kBankWidth) * scaleX(); }
float ControlsBar::rowHeight() const { return u(kBankHeight) * scaleY(); }
