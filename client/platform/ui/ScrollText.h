#pragma once
#include <string>
#include <vector>

#include "display/TextField.h"
#include "ui/ScrollContainer.h"

namespace zem {

// A scrolling view of rich text (the HTML subset of RichText), word-wrapped to the view's
// width: chat logs and long notices. Each appended line is laid out on its own, so a long log
// costs one line's layout per append. With stickToEnd, new text keeps the view at the end.
class ScrollText : public ScrollContainer {
public:
    using Ptr = std::shared_ptr<ScrollText>;
    static Ptr create(float w, float h, TextFormat f = {}) { return std::make_shared<ScrollText>(w, h, std::move(f)); }
    ScrollText(float width, float height, TextFormat format = {});

    // The whole text, lines joined by "<br>".
    const std::string& text() const { return text_; }
    void setText(std::string html);
    // Adds a line after the text there (a line break between; none before the first).
    void appendLine(const std::string& html);
    void setStickToEnd(bool on) { stickToEnd_ = on; }
    bool stickToEnd() const { return stickToEnd_; }
    void setTextFormat(TextFormat f);
    const TextFormat& textFormat() const { return format_; }
    void setPadding(float p);
    // The laid-out blocks: the text given to setText, then one per appended line.
    const std::vector<TextField::Ptr>& blocks() const { return blocks_; }

private:
    void addBlock(const std::string& html);
    void relayout();
    void changed();

    std::string text_;
    TextFormat format_;
    std::vector<TextField::Ptr> blocks_;
    float nextY_ = 0;
    bool stickToEnd_ = false;
    float padding_ = 0;
};

}  // namespace zem
