/*
 * Builds the label on the kit's default text format, then lets it take a background and a callback
 * that fires once on reaching the stage.
 */
#include "q/QLabel.h"

#include "display/DisplayEvents.h"

QLabel::QLabel(const std::string& font, float size, uint32_t colour, const std::string& text,
               zem::Texture::Ptr iconTexture) {
    zem::TextFormat f = textFormat();
    // An empty font or a size of 0 keeps the default, but the colour is applied even when it is 0.
    if (!font.empty()) f.font = font;
    if (size > 0) f.size = size;
    f.color = colour;
    setTextFormat(f);
    setIsHtml(true);
    setText(text);
    setTouchable(false);
    if (iconTexture) {
        icon = zem::Image::create(std::move(iconTexture));
        icon->setTouchable(false);
        addChild(icon);
    }
}

void QLabel::setOnRender(std::function<void(QLabel&)> callback) {
    renderSub_.reset();
    if (!callback) return;
    renderSub_ = addEventListener(zem::DisplayEvents::ADDED_TO_STAGE, [this, cb = std::move(callback)](zem::Event&) {
        // Resetting the subscription can destroy this lambda and its cb, so a local copy is
        // called. Resetting first also lets the callback set a new one.
        auto keep = cb;
        renderSub_.reset();  // once
        keep(*this);
    });
}

void QLabel::addBackground(zem::Texture::Ptr texture) {
    if (background) removeChild(background.get(), true);
    background = zem::ThreeSliceImage::create(std::move(texture), 0.3f);
    background->setTouchable(false);
    // Index 0 puts it beneath the other children.
    addChildAt(background, 0);
}

void QLabel::setAlign(const std::string& align) {
    zem::TextFormat f = textFormat();
    f.align = align == "center"  ? zem::TextAlign::Center
              : align == "right" ? zem::TextAlign::Right
                                 : zem::TextAlign::Left;
    setTextFormat(f);
}
