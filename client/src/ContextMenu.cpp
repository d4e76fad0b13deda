/*
 * Puts a one-entry popup on the stage and takes it away again. Two touch listeners live exactly as
 * long as the popup: one opens the address and closes, the other closes on a press elsewhere.
 */
#include "ContextMenu.h"

#include "device/Device.h"
#include "display/DisplayEvents.h"
#include "display/Quad.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "display/TouchEvent.h"

ContextMenu::ContextMenu(std::shared_ptr<zem::Stage> stage, zem::Device* device, std::string credit, std::string url)
    : stage_(std::move(stage)), device_(device), credit_(std::move(credit)), url_(std::move(url)) {}

// The listeners capture this object, so they must be gone before it is.
ContextMenu::~ContextMenu() { hide(); }

void ContextMenu::show(float x, float y) {
    // Showing twice moves the menu instead of stacking a second one.
    hide();
    if (!stage_) return;
    const float w = 240, h = 30;
    menu_ = zem::Container::create();
    menu_->setName("contextMenu");
    auto back = zem::Quad::create(w, h, 0xF4F4F4);
    menu_->addChild(back);
    zem::TextFormat f;
    f.size = 13;
    f.color = 0x202020;
    f.verticalAlign = zem::VerticalAlign::Center;
    entry_ = zem::TextField::create(w, h, credit_, f);
    entry_->setPadding(8);
    entry_->setName("contextMenuCredit");
    entry_->setUseHandCursor(true);
    menu_->addChild(entry_);
    // Kept inside the stage.
    menu_->setPosition(std::min(x, stage_->stageWidth() - w), std::min(y, stage_->stageHeight() - h));
    stage_->addChild(menu_);
    pick_ = entry_->addEventListener(zem::DisplayEvents::TOUCH, [this](zem::Event& e) {
        const auto* te = zem::TouchEvent::from(e);
        if (!te || !te->getTouch(entry_.get(), zem::TouchPhase::Ended)) return;
        if (device_) device_->openUrl(url_, "_blank");
        hide();
    });
    outside_ = stage_->addEventListener(zem::DisplayEvents::TOUCH, [this](zem::Event& e) {
        const auto* te = zem::TouchEvent::from(e);
        // Presses on the menu itself are left out, or the entry would vanish before the release
        // that picks it.
        if (te && menu_ && te->getTouch(stage_.get(), zem::TouchPhase::Began) && !te->getTouch(menu_.get())) hide();
    });
}

// May be called with nothing shown.
void ContextMenu::hide() {
    pick_.reset();
    outside_.reset();
    if (menu_) menu_->removeFromParent(true);
    menu_.reset();
    entry_.reset();
}
