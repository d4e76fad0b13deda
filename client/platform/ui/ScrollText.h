#pragma once
#include <string>

#include "display/TextField.h"
#include "ui/ScrollContainer.h"

namespace zem {

// A scrolling view of rich text (the HTML subset of RichText), word-wrapped to the view's
// width: chat logs and long notices. With stickToEnd, new text keeps the view at the end.
class ScrollText : public ScrollContainer {
public:
    using Ptr = std::shared_ptr<ScrollText>;
    static Ptr create(float w, float h, TextFormat f = {}) { return std::make_shared<ScrollText>(w, h, std::move(f)); }
    ScrollText(float width, float height, TextFormat format = {});

    const std::string& text() const { return field_->text(); }
    void setText(std::string html);
    // Adds a line after the text there (a line break between).
    void appendLine(const std::string& html);
    void setStickToEnd(bool on) { stickToEnd_ = on; }
    bool stickToEnd() const { return stickToEnd_; }
    void setTextFormat(TextFormat f);
    void setPadding(float p);
    const TextField::Ptr& textField() const { return field_; }

private:
    void changed();
    TextField::Ptr field_;
    bool stickToEnd_ = false;
    float padding_ = 0;
};

}  // namespace zem
