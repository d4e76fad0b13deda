/*
 * Keeps a thumb and its list items together in one QRadio, whose action brings every choice to
 * onSelected(). A choice of the thumb toggles the list; a choice of an item updates the thumb,
 * closes the list and tells the stage. The thumb must stay the first member, since clearAll() and
 * the callers' item positions count from it. Item heights add up in itemsHeight_, from which
 * resizeList() sizes the view and the background.
 */
#include "q/QDropDown.h"

#include <algorithm>

#include "display/Stage.h"
#include "q/Q.h"
#include "q/QEvents.h"

QDropDown::QDropDown(QButton::Ptr thumbButton, zem::Texture::Ptr background, zem::Texture::Ptr arrowTexture,
                     float height, float listGap, float region)
    : thumb(std::move(thumbButton)), gap(listGap), fixedHeight_(height) {
    if (!thumb) thumb = std::make_shared<QButton>();
    const float w = background ? background->width() : 0, h = background ? background->height() : 0;
    // The stretched middle starts at region and is region wide: at 0.3, a background 100 wide
    // splits into 30, 30 and 40.
    listBackground = zem::NineSliceImage::create(background, zem::Rect{region * w, region * h, region * w, region * h});
    listBackground->setTouchable(false);
    content = zem::ScrollContainer::create(thumb->width(), height);
    list = zem::Container::create();
    list->addChild(listBackground);
    list->addChild(content);
    list->setVisible(false);
    resizeList();

    arrow = zem::Image::create(std::move(arrowTexture));
    arrow->setFlipY(true);
    arrow->setTouchable(false);
    arrow->setPosition(thumb->width() - arrow->width(), (thumb->height() - arrow->height()) / 2);

    // The list is added first so that it lies under the thumb and the arrow.
    addChild(list);
    addChild(thumb);
    addChild(arrow);
    selected.action = [this](const QRadio::Item& item) { onSelected(item); };
    selected.addItem(thumb);
    setType("down");
}

// The action holds a plain this, and the shared buttons can outlive the drop-down, so the members
// are let go here.
QDropDown::~QDropDown() { selected.clear(); }

void QDropDown::resizeList() {
    const float w = thumb->width();
    // A fixed height wins over the sum of the items, and the limit caps either. Five items of 40
    // with a limit of 120 give 120; with a gap of 4, a list above the thumb then sits at -124.
    float h = fixedHeight_ > 0 ? fixedHeight_ : itemsHeight_;
    if (maxHeight_ > 0) h = std::min(h, maxHeight_);
    content->setViewSize(w, h);
    listBackground->setSize(w, h);
    if (type_ != "down") list->setY(-gap - h);
}

void QDropDown::setMaxHeight(float h) {
    maxHeight_ = h;
    resizeList();
}

void QDropDown::addItem(const QButton::Ptr& button, const std::string& text) {
    if (!button) return;
    button->setLabel(text);
    // Items stack at the running sum: three of height 40 land at 0, 40 and 80.
    button->setPosition(0, itemsHeight_);
    itemsHeight_ += button->height();
    content->addItem(button);
    resizeList();
    selected.addItem(button);
}

void QDropDown::setProperties(const std::string& font, float size, uint32_t colour, const std::string& align) {
    const float w = thumb->width();
    const float padLeft = thumb->paddingLeft();
    // Reaches only the members present at the time of the call, the thumb included, so items added
    // later keep their own format.
    for (auto& item : selected.items) {
        auto* b = dynamic_cast<QButton*>(item.get());
        if (!b) continue;
        b->setSize(w, b->buttonHeight());
        zem::TextFormat f = b->textFormat();
        f.font = font;
        f.size = size;
        f.color = colour;
        b->setTextFormat(f);
        b->setAlign(align);
        b->setPaddings(padLeft, b->paddingRight(), b->paddingTop(), b->paddingBottom());
    }
}

void QDropDown::setType(const std::string& type) {
    type_ = type;
    if (type == "down") list->setY(thumb->height() + gap);
    else list->setY(-gap - (fixedHeight_ > 0 ? fixedHeight_ : itemsHeight_));
}

void QDropDown::open() {
    isOpenned = true;
    list->setVisible(true);
    // The open list lies over the controls around it (a long list reaches over its neighbours).
    if (auto* p = parent()) p->setChildIndex(this, p->numChildren() - 1);
}

void QDropDown::close() {
    isOpenned = false;
    list->setVisible(false);
}

void QDropDown::openClose() {
    if (isOpenned) close();
    else open();
}

void QDropDown::clearAll() {
    // Starts at 1 to spare the thumb. clear() then drops the thumb from the group too, so it is
    // added again as member 0.
    for (size_t i = 1; i < selected.items.size(); ++i) selected.items[i]->removeFromParent(true);
    selected.clear();
    selected.addItem(thumb);
    itemsHeight_ = 0;
    resizeList();
}

void QDropDown::onSelected(const QRadio::Item& item) {
    // Ignores a button that has left the group, for instance through clearAll().
    if (selected.indexOf(item.get()) < 0) return;
    if (item == thumb) {
        openClose();
        // The thumb has to stay enabled for its next press to close the list.
        thumb->setIsEnabled(true);
        return;
    }
    auto* b = dynamic_cast<QButton*>(item.get());
    if (b) setPrompt(b->label());
    close();
    if (Q::stage) {
        // Sent last, so listeners already find the new prompt and a closed list.
        QEvents e(QEvents::ON_SELECTED, item);
        Q::stage->dispatchEvent(e);
    }
}
