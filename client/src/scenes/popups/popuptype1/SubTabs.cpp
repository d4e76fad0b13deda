/*
 * Builds a row of text buttons, keeps one of them selected and shows the content object with the
 * same index. Construction and relabelling both go through onSetText, which sizes the buttons to
 * their texts, and then layout, which places them and applies the selection again. A tap changes
 * the state first and is announced afterwards, so listeners find the row already updated.
 */
#include "scenes/popups/popuptype1/SubTabs.h"

#include "Settings.h"
#include "display/DisplayEvents.h"
#include "display/TouchEvent.h"
#include "q/QEvents.h"
#include "scenes/popups/PopupKit.h"

using K = PopupKit;

int32_t SubTabs::TYPE = 1;

SubTabs::SubTabs(int32_t count, const std::string& prefix) : prefix_(prefix), type_(TYPE) {
    for (int32_t i = 0; i < count; ++i) {
        auto b = std::make_shared<QButton>(0, nullptr, nullptr, nullptr, 0.3f, false, false);
        b->setTextFormat(K::format(Settings::FONT_BOLD, Settings::FONT_SIZE3, K::kCream));
        b->setTouchable(true);
        b->setUseHandCursor(true);
        addChild(b);
        buttons.push_back(b);
        // A shared pointer captured here would let the button's own listener keep the button
        // alive.
        zem::DisplayObject* raw = b.get();
        subs_ += b->addEventListener(zem::DisplayEvents::TOUCH, [this, raw, i](zem::Event& e) {
            const auto* te = zem::TouchEvent::from(e);
            const zem::Touch* t = te ? te->getTouch(raw, zem::TouchPhase::Ended) : nullptr;
            // A finger lifted outside the button cancels the tap.
            if (!t || !raw->hitTestPoint(t->getLocation(raw))) return;
            select(i);
            QEvents ev(ON_SELECTED, i);
            dispatchEvent(ev);
        });
    }
    // One unit wide, so the scale that select sets is the width itself.
    underline = zem::Quad::create(1, std::max(1.0f, K::u(5)), 0xD0302C);
    addChild(underline);
    onSetText();
}

void SubTabs::onSetText() {
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->setLabel(K::text(prefix_ + std::to_string(i + 1)));
        buttons[i]->setSize(buttons[i]->labelField()->textBounds().width + K::u(10), K::u(60));
    }
    layout();
}

void SubTabs::layout() {
    float total = 0;
    for (const auto& b : buttons) total += b->buttonWidth();
    // With widths 100, 120 and 80 the total is 300 + 60 = 360, so type 1 places them at -360, -230
    // and -80 and ends at 0. The empty test keeps the unsigned size from wrapping.
    total += K::u(30) * float(buttons.empty() ? 0 : buttons.size() - 1);
    float x = type_ == 1 ? -total : 0;
    for (const auto& b : buttons) {
        b->setPosition(x, 0);
        x += b->buttonWidth() + K::u(30);
    }
    // The underline copies the button's place and width, so it must follow every new layout.
    if (selected >= 0) select(selected);
    else underline->setVisible(false);
}

void SubTabs::select(int32_t i) {
    if (i < 0 || size_t(i) >= buttons.size()) return;
    selected = i;
    const auto& b = buttons[size_t(i)];
    underline->setVisible(true);
    underline->setScaleX(b->buttonWidth());
    underline->setPosition(b->x(), b->buttonHeight());
    // The list may be shorter than the row or hold nulls.
    for (size_t k = 0; k < ctg.size(); ++k)
        if (ctg[k]) ctg[k]->setVisible(int32_t(k) == i);
    for (size_t k = 0; k < buttons.size(); ++k) {
        auto f = buttons[k]->textFormat();
        f.color = int32_t(k) == i ? 0xFFFFFF : K::kMuted;
        buttons[k]->setTextFormat(f);
    }
}
