/*
 * Wraps one text field that takes no touches and picks its auto-size mode from the sides that are
 * given.
 */
#include "ui/Label.h"

namespace zem {

Label::Label(std::string text, TextFormat format, float width, float height) {
    field_ = TextField::create(width, height, std::move(text), std::move(format));
    addChild(field_);
    setTouchable(false);
    setSize(width, height);
}

void Label::setSize(float w, float h) {
    AutoSize a = w <= 0 && h <= 0 ? AutoSize::Both
                 : w <= 0         ? AutoSize::Horizontal
                 : h <= 0         ? AutoSize::Vertical
                                  : AutoSize::None;
    // Without a width there is nothing to wrap at; a width of 200 with height 0 keeps the wrap
    // setting.
    if (a == AutoSize::Both || a == AutoSize::Horizontal) field_->setWordWrap(false);
    field_->setAutoSize(a);
    if (w > 0) field_->setWidth(w);
    if (h > 0) field_->setHeight(h);
}

}  // namespace zem
