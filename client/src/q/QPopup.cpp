/*
 * Runs a dialog from construction to disposal. The constructor lists it in opens and puts the
 * backdrop on the root; watch pairs the start and end of a touch on one element into a click,
 * which goes to dispose for the close button and to onAction for other elements. Disposal reaches
 * onDispose, which normally sends the event, removes backdrop and popup, leaves opens and calls
 * onClose, in that order.
 */
#include "q/QPopup.h"

#include <algorithm>

#include "display/DisplayEvents.h"
#include "display/Stage.h"
#include "display/TouchEvent.h"
#include "q/Q.h"
#include "q/QEvents.h"
#include "ui/TouchClaim.h"

double QPopup::DEFAULT_WIDTH = 0;
double QPopup::DEFAULT_HEIGHT = 0;
double QPopup::DEFAULT_BK_WIDTH_PROCENT = 0.3;
std::vector<zem::Texture::Ptr> QPopup::BACKGROUNDS;
zem::Texture::Ptr QPopup::BTN_CLOSE_DEFAULT_SKIN;
zem::Texture::Ptr QPopup::BTN_CLOSE_DOWN_SKIN;
zem::Texture::Ptr QPopup::BTN_CLOSE_HOVER_SKIN;
std::vector<QPopup*> QPopup::opens;

QPopup::QPopup(int32_t background, double height) {
    // A raw pointer without ownership: onDispose and the destructor both take it out, so that
    // opens keeps no destroyed popup.
    opens.push_back(this);
    backdrop_ = zem::Quad::create(float(Q::stageWidth), float(Q::stageHeight), 0x000000);
    backdrop_->setAlpha(0.95f);
    if (Q::root) Q::root->addChild(backdrop_);

    zem::Texture::Ptr tex;
    // An index outside BACKGROUNDS leaves the texture null and p at 0.
    if (background >= 0 && size_t(background) < BACKGROUNDS.size()) tex = BACKGROUNDS[size_t(background)];
    const float tw = tex ? tex->width() : 0;
    // Both axes use this share of the width: 0.3 of a texture 200 wide gives 60 for all four
    // values.
    const float p = float(DEFAULT_BK_WIDTH_PROCENT) * tw;
    bk = zem::NineSliceImage::create(tex, zem::Rect{p, p, p, p});
    bk->setTouchable(false);
    bk->setSize(float(DEFAULT_WIDTH), float(height != 0 ? height : DEFAULT_HEIGHT));

    btnClose = std::make_shared<QButton>(0, BTN_CLOSE_DEFAULT_SKIN, BTN_CLOSE_DOWN_SKIN, BTN_CLOSE_HOVER_SKIN);
    btnClose->setPosition(bk->width() - btnClose->width(), 0);
    // Scripts and tests find every popup's close button by this name.
    btnClose->setName(CLOSE_NAME);
    addChild(bk);
    addChild(btnClose);
    watch(btnClose, true);
}

QPopup::~QPopup() {
    leaveOpens();
    // A popup dropped without being disposed takes its backdrop along.
    if (backdrop_ && backdrop_->parent()) backdrop_->removeFromParent(true);
}

void QPopup::leaveOpens() { opens.erase(std::remove(opens.begin(), opens.end(), this), opens.end()); }

void QPopup::onResize(double width, double height) {
    bk->setSize(float(width), float(height));
    btnClose->setPosition(bk->width() - btnClose->width(), 0);
}

void QPopup::addButton(const std::shared_ptr<zem::DisplayObject>& element) { watch(element, false); }

void QPopup::watch(const std::shared_ptr<zem::DisplayObject>& element, bool isClose) {
    if (!element) return;
    zem::DisplayObject* el = element.get();
    subscriptions += element->addEventListener(zem::DisplayEvents::TOUCH, [this, el, isClose](zem::Event& e) {
        const zem::TouchEvent* te = zem::TouchEvent::from(e);
        const zem::Touch* t = te ? te->getTouch(el) : nullptr;
        if (!t) return;
        if (t->phase == zem::TouchPhase::Began) {
            downTarget_ = el->shared_from_this();
        } else if (t->phase == zem::TouchPhase::Ended) {
            auto down = downTarget_.lock();
            downTarget_.reset();
            if (down.get() != el || zem::TouchClaim::isClaimed(*t)) return;
            if (!el->hitTest(t->getLocation(el))) return;
            // Keeps the element alive while onAction runs, which may close the popup that holds
            // it.
            auto target = el->shared_from_this();
            if (isClose) dispose();
            else onAction(target);
        }
    });
}

void QPopup::onAction(const std::shared_ptr<zem::DisplayObject>&) { dispose(); }

void QPopup::dispose() {
    if (disposed()) return;
    // The hook first, with the popup's parts in place.
    auto self = shared_from_this();
    zem::DisplayObject::dispose();
    // self still holds the popup here, although onDispose has taken it off the root, which may
    // have been its last other owner.
    removeChildren(0, -1, true);
}

void QPopup::onDispose() {
    subscriptions.clear();
    // No event is sent and onClose is not called on this path.
    if (Q::removingElement()) {
        // Swept away with the rest of the root: the popup just leaves the list.
        if (backdrop_ && backdrop_->parent()) Q::removeElement(backdrop_);
        leaveOpens();
        return;
    }
    if (Q::stage) {
        // Listeners still find the popup in opens at this point.
        QEvents e(QEvents::ON_POPUP_CLOSE, std::static_pointer_cast<QPopup>(shared_from_this()));
        Q::stage->dispatchEvent(e);
    }
    if (backdrop_) Q::removeElement(backdrop_);
    Q::removeElement(shared_from_this());
    leaveOpens();
    // Called last, so a callback that opens or counts popups sees opens without this one; the copy
    // stays valid even if the callback replaces onClose.
    if (onClose) {
        auto cb = onClose;
        cb();
    }
}

void QPopup::reset() { opens.clear(); }
