#pragma once
#include <string>

#include "display/Container.h"
#include "display/TextField.h"

namespace zem {

// Text with a format, word wrap and optional rich text (the HTML subset of RichText). A label
// takes no touches. With width 0 it sizes itself to its text.
class Label : public Container {
public:
    using Ptr = std::shared_ptr<Label>;
    static Ptr create(std::string text = "", TextFormat f = {}, float width = 0, float height = 0) {
        return std::make_shared<Label>(std::move(text), std::move(f), width, height);
    }
    Label(std::string text = "", TextFormat format = {}, float width = 0, float height = 0);

    const std::string& text() const { return field_->text(); }
    void setText(std::string t) { field_->setText(std::move(t)); }
    const TextFormat& textFormat() const { return field_->format(); }
    void setTextFormat(TextFormat f) { field_->setFormat(std::move(f)); }
    bool wordWrap() const { return field_->wordWrap(); }
    void setWordWrap(bool on) { field_->setWordWrap(on); }
    bool isHtml() const { return field_->isHtml(); }
    void setIsHtml(bool on) { field_->setIsHtml(on); }
    // 0 for either side: that side follows the text.
    void setSize(float w, float h);
    const TextField::Ptr& textField() const { return field_; }
    // The laid-out text's size.
    Rect textBounds() const { return field_->textBounds(); }

private:
    TextField::Ptr field_;
};

}  // namespace zem
