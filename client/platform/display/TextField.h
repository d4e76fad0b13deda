#pragma once
#include <string>

#include "display/DisplayObject.h"
#include "display/LabelAtlas.h"
#include "display/TextFormat.h"
#include "display/Texture.h"

namespace zem {

enum class AutoSize { None, Horizontal, Vertical, Both };

// A block of text rendered with Pango into a cached texture. The texture is rendered again
// only when the text, format, size or the on-screen scale changes; an unchanged field costs a
// quad per frame. With html set, the text is read as rich text (RichText).
class TextField : public DisplayObject {
public:
    using Ptr = std::shared_ptr<TextField>;
    static Ptr create(float w, float h, std::string text = "", TextFormat f = {}) {
        return std::make_shared<TextField>(w, h, std::move(text), std::move(f));
    }

    TextField(float width, float height, std::string text = "", TextFormat format = {});

    const std::string& text() const { return text_; }
    void setText(std::string t);
    const TextFormat& format() const { return format_; }
    void setFormat(TextFormat f);
    bool isHtml() const { return html_; }
    void setIsHtml(bool v);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    AutoSize autoSize() const { return autoSize_; }
    void setAutoSize(AutoSize a);
    // Pixels kept free around the text inside the field.
    void setPadding(float p);

    void setWidth(float w) override;
    void setHeight(float h) override;
    void setSize(float w, float h);
    // The area the laid-out text covers, in local space.
    Rect textBounds() const;
    // Byte offset in text() of the character nearest a local point (for text editors), and
    // the local caret rectangle before a byte offset.
    int indexAtPoint(Point local) const;
    Rect caretRect(int byteIndex) const;

    // Characters no installed font can show (drawn as boxes); 0 when fallback found them all.
    int unknownGlyphCount() const;
    // Lines that begin inside a word: a word too wide for the field broken between its letters.
    int brokenWordCount() const;

    Rect getBounds(const DisplayObject* targetSpace) const override;
    void render(Painter& painter) const override;
    // How many times the text was laid out and drawn (stays put for unchanged text).
    int renderCount() const { return renderCount_; }

protected:
    Rect contentBounds() const override { return {0, 0, w_, h_}; }
    void onDispose() override;

private:
    struct Layout;
    void invalidate();
    void ensureLayout() const;
    void ensureTexture(float scale) const;
    // Keeps the rasterised text: on a shared label page when it fits, else in a texture of its own.
    void storeTexture(Bitmap pixels) const;

    std::string text_;
    TextFormat format_;
    float w_, h_, padding_ = 0;
    bool html_ = false, wordWrap_ = true;
    AutoSize autoSize_ = AutoSize::None;

    mutable std::shared_ptr<Layout> layout_;
    mutable Texture::Ptr texture_;
    mutable std::shared_ptr<LabelAtlas::Slot> slot_;  // texture_'s place on a label page, if there
    mutable float textureScale_ = 0;
    mutable bool textureDirty_ = true;
    mutable int renderCount_ = 0;
};

}  // namespace zem
