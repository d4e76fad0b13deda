#include "ui/ScrollText.h"

namespace zem {

ScrollText::ScrollText(float width, float height, TextFormat format)
    : ScrollContainer(width, height, Direction::Vertical) {
    field_ = TextField::create(width, 0, "", std::move(format));
    field_->setIsHtml(true);
    field_->setWordWrap(true);
    field_->setAutoSize(AutoSize::Vertical);
    field_->setTouchable(false);
    addItem(field_);
}

void ScrollText::setText(std::string html) {
    field_->setText(std::move(html));
    changed();
}

void ScrollText::appendLine(const std::string& html) {
    std::string t = field_->text();
    if (!t.empty()) t += "<br>";
    t += html;
    field_->setText(std::move(t));
    changed();
}

void ScrollText::setTextFormat(TextFormat f) {
    field_->setFormat(std::move(f));
    changed();
}

void ScrollText::setPadding(float p) {
    padding_ = p;
    field_->setPosition(p, p);
    field_->setWidth(viewWidth() - 2 * p);
    changed();
}

void ScrollText::changed() {
    if (stickToEnd_) {
        scrollToPosition(0, maxVerticalScrollPosition());
    } else {
        // Keep where the reader is, within the new range.
        setVerticalScrollPosition(verticalScrollPosition());
    }
}

}  // namespace zem
