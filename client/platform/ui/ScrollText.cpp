/*
 * Stacks one text field per block down the scrolled content, with nextY_ as the height used so
 * far. setText() replaces the stack, appendLine() adds to it, and a new format or padding places
 * the blocks again through relayout(). Each of them ends in changed(), which fits the scroll
 * position to the new height.
 */
#include "ui/ScrollText.h"

namespace zem {

ScrollText::ScrollText(float width, float height, TextFormat format)
    : ScrollContainer(width, height, Direction::Vertical), format_(std::move(format)) {}

void ScrollText::addBlock(const std::string& html) {
    auto f = TextField::create(viewWidth() - 2 * padding_, 0, html, format_);
    f->setIsHtml(true);
    f->setWordWrap(true);
    f->setAutoSize(AutoSize::Vertical);
    f->setTouchable(false);
    f->setPosition(padding_, padding_ + nextY_);
    // Read only after text, wrap and auto size are set, as they decide the height.
    nextY_ += f->height();
    blocks_.push_back(f);
    addItem(f);
}

void ScrollText::setText(std::string html) {
    for (auto& b : blocks_) b->removeFromParent(true);
    blocks_.clear();
    nextY_ = 0;
    text_ = std::move(html);
    if (!text_.empty()) addBlock(text_);
    changed();
}

void ScrollText::appendLine(const std::string& html) {
    if (!text_.empty()) text_ += "<br>";
    text_ += html;
    addBlock(html);
    changed();
}

void ScrollText::relayout() {
    nextY_ = 0;
    for (auto& b : blocks_) {
        b->setFormat(format_);
        b->setWidth(viewWidth() - 2 * padding_);
        b->setPosition(padding_, padding_ + nextY_);
        nextY_ += b->height();
    }
}

void ScrollText::setTextFormat(TextFormat f) {
    format_ = std::move(f);
    relayout();
    changed();
}

void ScrollText::setPadding(float p) {
    padding_ = p;
    relayout();
    changed();
}

void ScrollText::changed() {
    if (stickToEnd_) {
        // Needs the new blocks in place, since the end is measured from the content.
        scrollToPosition(0, maxVerticalScrollPosition());
    } else {
        // Keep where the reader is, within the new range.
        setVerticalScrollPosition(verticalScrollPosition());
    }
}

}  // namespace zem
