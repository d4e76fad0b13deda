/*
 * Turns each chat message into one rich-text line at the end of the scrolling strip, then lights
 * and blinks the dot on the chat button. Two independent flags decide whether the strip is
 * visible. The dot follows the chat button, held weakly, so the strip does not keep it alive.
 */
#include "scenes/gui/ChatStrip.h"

#include "Settings.h"
#include "display/RichText.h"
#include "q/Q.h"
#include "q/QServices.h"
#include "scenes/gui/ExtrasKit.h"
#include "time/TimerService.h"

namespace {
std::string escape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}
}  // namespace

ChatStrip::ChatStrip() {
    txChat = zem::ScrollText::create(10, 10, extras::format(Settings::FONT_LIGHT, 38, 0xF3D3D3));
    addChild(txChat);
    imgBtnChat = zem::Image::create(Q::getTexture("icon-user-active-in-chat"));
    imgBtnChat->setTouchable(false);
    imgBtnChat->setVisible(false);
    addChild(imgBtnChat);
}

// Decoding comes before escaping: a typed "&lt;b&gt;" becomes "<b>" and is then escaped once, so
// the reader sees the tag as text. Escaping alone would show the reference itself.
std::string ChatStrip::line(const std::string& username, const std::string& message) {
    return "<font color=\"#917c7b\">" + escape(zem::RichText::decodeEntities(username)) +
           "</font>: " + escape(zem::RichText::decodeEntities(message));
}

void ChatStrip::layoutStrip(float left, float top, float width, float height) {
    txChat->setPosition(left, top);
    txChat->setViewSize(width > 0 ? width : 0, height > 0 ? height : 0);
}

void ChatStrip::placeDot(const std::shared_ptr<zem::DisplayObject>& btnChat) {
    button_ = btnChat;
    if (!btnChat) return;
    const auto b = btnChat->getBounds(btnChat->parent());
    // Centres the dot on the button's top right corner: a button at x 100, 60 wide, puts a 20-wide
    // dot at 150.
    imgBtnChat->setPosition(b.x + b.width - imgBtnChat->width() / 2, b.y - imgBtnChat->height() / 2);
    if (!btnChat->visible()) imgBtnChat->setVisible(false);
}

bool ChatStrip::buttonShown() const {
    auto b = button_.lock();
    // With no button placed, or one already destroyed, the dot may still show.
    return !b || b->visible();
}

void ChatStrip::setShown(bool shown) {
    shown_ = shown;
    txChat->setVisible(shown_ && !covered_);
}

void ChatStrip::setCovered(bool covered) {
    covered_ = covered;
    txChat->setVisible(shown_ && !covered_);
}

void ChatStrip::chatMessage(const std::string& username, const std::string& message) {
    txChat->appendLine(line(username, message));
    const float max = txChat->maxVerticalScrollPosition();
    if (max > 0) txChat->setVerticalScrollPosition(max + float(extras::u(50)));
    if (!buttonShown()) return;  // a watcher has no chat button to open
    imgBtnChat->setVisible(true);
    // An earlier blink may have left the dot transparent.
    imgBtnChat->setAlpha(1);
    auto* timers = QServices::timers;
    if (!timers) return;
    // Each line blinks the dot on its own: off, on, off, on at half-second steps.
    std::weak_ptr<zem::DisplayObject> weak = imgBtnChat;
    for (int step = 1; step <= 4; ++step) {
        const float alpha = step % 2 ? 0.f : 1.f;
        // Only the alpha changes, so a dot hidden by `hideDot` mid-blink stays hidden. The weak
        // pointer lets a late step find the dot gone.
        timers->callLater(weak, 500 * step, [weak, alpha] {
            if (auto dot = weak.lock()) dot->setAlpha(alpha);
        });
    }
}
