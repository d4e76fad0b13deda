/*
 * Builds a notice with a fixed layout: the icon is scaled into a box at the left, and the texts at
 * the right are stacked by the measured height of those above them. A press on the button goes
 * through onAction to onActionButton, which a derived class can override to do more than close.
 * noticeTexts stands apart and only prepares strings for a caller.
 */
#include "scenes/popups/PopupType2.h"

#include "Settings.h"
#include "q/Q.h"
#include "sfs/CUtils.h"

using K = PopupKit;

PopupType2::PopupType2(zem::Texture::Ptr iconTexture, const std::string& title, const std::string& subtitle,
                       const std::string& content, QButton::Ptr button, const std::string& actionLabel, double height)
    : QPopup(0, K::u(height == -1 ? 620 : height)) {
    const float h = K::u(height == -1 ? 620 : height);
    onResize(K::u(1200), h);
    icon = zem::Image::create(std::move(iconTexture));
    const float iconBox = K::u(360);
    if (icon->texture()) {
        // The icon is shrunk to fit, never enlarged. At the default height, a picture of 720 by
        // 500 design units gets min(1, 360/720, 500/500) = 0.5. An icon without a texture skips
        // this, which avoids dividing by its size.
        const float s = std::min(1.0f, std::min(iconBox / icon->width(), (h - K::u(120)) / icon->height()));
        icon->setScale(s);
    }
    icon->setPosition(K::u(60) + (iconBox - icon->width()) / 2, (h - icon->height()) / 2 - K::u(20));
    addChild(icon);

    const float x = K::u(460), w = bk->width() - x - K::u(90);
    float y = K::u(70);
    titleLabel =
        K::boxLabel(title, Settings::FONT_EXTRA_BOLD, Settings::FONT_SIZE2a, K::kGold, w, zem::TextAlign::Left, x, y);
    addChild(titleLabel);
    y += titleLabel->height() + K::u(10);
    subtitleLabel =
        K::boxLabel(subtitle, Settings::FONT_BOLD, Settings::FONT_SIZE3, K::kCream, w, zem::TextAlign::Left, x, y);
    addChild(subtitleLabel);
    // An empty subtitle takes no room, so the content moves up to its place.
    if (!subtitle.empty()) y += subtitleLabel->height() + K::u(10);
    contentLabel =
        K::boxLabel(content, Settings::FONT_LIGHT, Settings::FONT_SIZE4, K::kCream, w, zem::TextAlign::Justify, x, y);
    addChild(contentLabel);

    actionButton = button ? button : K::green(actionLabel);
    // A button passed in also gets actionLabel, whatever label it had before.
    actionButton->setLabel(actionLabel);
    actionButton->setPosition(x + (w - actionButton->buttonWidth()) / 2, h - actionButton->buttonHeight() - K::u(60));
    addChild(actionButton);
    addButton(actionButton);
}

std::pair<std::string, std::string> PopupType2::noticeTexts(const std::string& key, double amount) {
    std::string text = Q::text(key);
    const std::string mark = "[%d]";
    const std::string value = Settings::CURRENCY + CUtils::numberToText(amount);
    // The search resumes behind the inserted value, so the loop ends even if that value contained
    // the mark.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    const size_t br = text.find('\n');
    // "A\nB\nC" gives "A" and "B\nC": only the first break splits, and it is dropped.
    if (br == std::string::npos) return {text, ""};
    return {text.substr(0, br), text.substr(br + 1)};
}

void PopupType2::onActionButton() { dispose(); }

void PopupType2::onAction(const std::shared_ptr<zem::DisplayObject>& target) {
    if (target == actionButton) {
        // Keeps the popup alive until the handler returns, since disposing may release the last
        // other reference.
        auto self = shared_from_this();
        onActionButton();
    }
}
