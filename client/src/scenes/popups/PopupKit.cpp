/*
 * Converts lengths of the 2048 design into stage units and builds the labels, images and buttons
 * that popups place. Labels and text buttons take their text format from one function, so the
 * fallback size and the bold rule hold for both. The coloured buttons share one builder and differ
 * in skin, text colour and font size. The picture source is state shared by the whole program: it
 * starts as Settings' loaders and stays whatever was last installed.
 */
#include "scenes/popups/PopupKit.h"

#include "Core.h"
#include "Settings.h"
#include "q/Q.h"

// With a scale factor of 0.5, u(60) gives 30. A factor of zero or below counts as 0.5, so that
// lengths do not collapse to zero.
float PopupKit::u(double designUnits) {
    const double f = Q::assetsScaleFactor > 0 ? Q::assetsScaleFactor : 0.5;
    return static_cast<float>(designUnits * f);
}

zem::TextFormat PopupKit::format(const std::string& font, double size, uint32_t colour, zem::TextAlign align) {
    zem::TextFormat f;
    f.font = font;
    f.size = static_cast<float>(size > 0 ? size : 12);
    f.color = colour;
    // Every font except FONT_LIGHT is set bold, so a new light font would need its own case here.
    f.bold = font != Settings::FONT_LIGHT;
    f.align = align;
    return f;
}

QLabel::Ptr PopupKit::label(const std::string& text, const std::string& font, double size, uint32_t colour, float x,
                            float y) {
    // The constructor gets the size unchecked; the format set after it carries the fallback of 12
    // for a size of zero or below.
    auto l = std::make_shared<QLabel>(font, static_cast<float>(size), colour, text);
    auto f = format(font, size, colour);
    l->setTextFormat(f);
    l->setWordWrap(false);
    l->setPosition(x, y);
    return l;
}

QLabel::Ptr PopupKit::boxLabel(const std::string& text, const std::string& font, double size, uint32_t colour,
                               float width, zem::TextAlign align, float x, float y) {
    auto l = label(text, font, size, colour, x, y);
    // label() leaves left alignment and no wrapping, so both are replaced here before the fixed
    // width is set.
    l->setTextFormat(format(font, size, colour, align));
    l->setWordWrap(true);
    l->setSize(width, 0);
    return l;
}

zem::Image::Ptr PopupKit::image(const std::string& name) {
    auto img = zem::Image::create(Q::getTexture(name));
    img->setName(name);
    return img;
}

namespace {
QButton::Ptr styled(const std::string& skin, const std::string& text, double designWidth, uint32_t colour,
                    double size) {
    auto t = Q::getTexture(skin);
    auto b = std::make_shared<QButton>(PopupKit::u(designWidth), t, t, t);
    b->setTextFormat(PopupKit::format(Settings::FONT_BOLD, size, colour, zem::TextAlign::Center));
    b->setLabel(text);
    b->setUseHandCursor(true);
    return b;
}
}  // namespace

QButton::Ptr PopupKit::green(const std::string& text, double designWidth) {
    return styled("button-big-register", text, designWidth, 0xFFFFFF, Settings::FONT_SIZE3);
}

QButton::Ptr PopupKit::smallRed(const std::string& text, double designWidth) {
    auto b = styled("list-lobby-hover", text, designWidth, 0xFFFFFF, Settings::FONT_SIZE2);
    // Only the height is forced, to 60 design units; the width stays what the button already had.
    b->setSize(b->buttonWidth(), u(60));
    return b;
}

QButton::Ptr PopupKit::facebook(const std::string& text, double designWidth) {
    return styled("button-big-facebook", text, designWidth, 0xFFFFFF, Settings::FONT_SIZE3);
}

QButton::Ptr PopupKit::daily(const std::string& text, double designWidth) {
    return styled("button-daily-bonus-big", text, designWidth, 0x4A2800, Settings::FONT_SIZE4);
}

QButton::Ptr PopupKit::iconButton(const std::string& texture) {
    auto t = Q::getTexture(texture);
    auto b = std::make_shared<QButton>(0, t, t, t, 0.3f, false, false);
    b->setName(texture);
    b->setUseHandCursor(true);
    return b;
}

std::string PopupKit::text(const std::string& key) { return Q::text(key); }

bool PopupKit::hasText(const std::string& key) { return !Q::text(key).empty(); }

namespace {
SettingsPictures settingsPictures;
// Never null: it starts at the built-in source and usePictures turns nullptr back into it, so
// pictures() can dereference it unchecked. It does not own its target.
PopupPictures* pictures_ = &settingsPictures;
}  // namespace

PopupPictures& PopupKit::pictures() { return *pictures_; }

void PopupKit::usePictures(PopupPictures* source) { pictures_ = source ? source : &settingsPictures; }

std::string PopupKit::defaultAvatar() {
    // The resolution is cut to a whole number to name the folder, and Q::CACHE is the query, so a
    // new value gives a new address.
    return Core::assetsPath + "assets/others" + std::to_string(static_cast<int>(Q::assetResolution)) +
           "/profile-default.png?" + Q::CACHE;
}
