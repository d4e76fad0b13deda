/*
 * Builds the images, labels, tweens and sounds the table's widgets share, and fits text into one
 * line. Images and labels start from the texture and unit helpers of the header, while tweens and
 * sounds pass straight to the app-wide managers. The line fitting keeps no state: it changes the
 * field, measures it and decides from the result.
 */
#include "scenes/game/TableKit.h"

#include "Settings.h"
#include "assets/AssetManager.h"

#include <algorithm>

namespace table {

std::shared_ptr<zem::Image> image(const std::string& textureName) {
    auto img = zem::Image::create(tex(textureName));
    img->setName(textureName);
    return img;
}

std::shared_ptr<zem::TextField> label(float width, float height, const std::string& font, double size, uint32_t colour,
                                      zem::TextAlign align) {
    zem::TextFormat f;
    f.font = font;
    f.size = u(size);
    f.color = colour;
    f.align = align;
    f.verticalAlign = zem::VerticalAlign::Center;
    auto t = zem::TextField::create(width, height, "", f);
    t->setTouchable(false);
    return t;
}

namespace {
// The text without its last character (UTF-8 aware), trailing spaces dropped.
std::string dropLastChar(std::string s) {
    if (s.empty()) return s;
    // Steps back over UTF-8 continuation bytes (binary 10xxxxxx), so a two-byte letter goes as a
    // whole and no broken half is left.
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}
}  // namespace

// Every decision comes from measuring the field itself, so wrapping is turned off first. baseSize
// goes into the format as given, unlike the design-unit size that label() converts.
void fitOneLine(zem::TextField& field, const std::string& text, float baseSize, float minScale,
                const std::string& keptTail) {
    field.setWordWrap(false);
    auto f = field.format();
    const float room = field.width() - 2;
    auto fits = [&] { return field.textBounds().width <= room; };
    f.size = baseSize;
    field.setFormat(f);
    field.setText(text);
    if (text.empty() || fits()) return;
    // The size at which the whole text would just fit, kept above the smallest readable one.
    const float wide = field.textBounds().width;
    // With base 40, scale 0.75 and room 200, a text 250 wide gets 32; one 400 wide would need 20,
    // is held at 30 and goes on to be cut.
    f.size = std::max(baseSize * minScale, baseSize * room / wide);
    field.setFormat(f);
    if (fits()) return;
    static const std::string kEllipsis = "\u2026";
    // A kept tail (a mark after the name) stays whole; only the text before it is shortened.
    const bool keepTail = !keptTail.empty() && keptTail.size() < text.size() &&
                          text.compare(text.size() - keptTail.size(), keptTail.size(), keptTail) == 0;
    const std::string tail = keepTail ? keptTail : std::string();
    std::string cut = text.substr(0, text.size() - tail.size());
    while (!cut.empty()) {
        // One character goes before the first measurement, since the whole text is known not to
        // fit. If nothing fits, the ellipsis and tail stay in the field.
        cut = dropLastChar(cut);
        field.setText(cut + kEllipsis + tail);
        if (fits()) return;
    }
}

std::shared_ptr<QTween> tween(const std::shared_ptr<zem::DisplayObject>& target, double seconds,
                              QTweenOptions options) {
    return QTweenManager::addTween(target, seconds, std::move(options));
}

std::shared_ptr<zem::SoundChannel> sound(const std::string& name) {
    // The game's own asset store comes first; the general one serves while that is not there.
    auto* store = Q::gameAssetsManager ? Q::gameAssetsManager.get() : Q::assetsManager.get();
    return Settings::setFkSound(store, name);
}

}  // namespace table
