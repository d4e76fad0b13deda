/*
 * Slides a panel of cards open and shut by tweening the height of its clip rectangle. slide()
 * tweens "clipHeight", which tweenProperty() maps to setClipHeight(); each change runs step(),
 * which moves the tab and the strip along the lower edge. Touches on those two toggle the panel,
 * and a release on a card's share button goes to the owner, which also supplies the cards.
 */
#include "q/QPager.h"

#include <cstdio>

#include "display/DisplayEvents.h"
#include "display/TouchEvent.h"
#include "q/Q.h"
#include "q/tween/QTweenManager.h"
#include "q/tween/Regular.h"
#include "ui/TouchClaim.h"

// Shared by all pagers: one whose clip height is not above this is hidden by step().
double QPager::hideBelow = 0;

void QPager::reset() { hideBelow = 0; }

QPager::QPager(zem::Texture::Ptr background, QButton::Ptr tabButton, QPagerOwner& owner, bool open)
    : isOpenned(open), EASE(&Regular::easeOut), tab(std::move(tabButton)), owner_(&owner) {
    if (!tab) tab = std::make_shared<QButton>();
    char id[48];
    // The object's address makes an id no other live pager has, so removing tweens by it touches
    // only this pager's slide.
    std::snprintf(id, sizeof id, "QPager:%p", static_cast<void*>(this));
    slideId_ = id;
    const float tw = background ? background->width() : 0, th = background ? background->height() : 0;
    // The borders take 30% on each side and the middle 40%.
    bk = zem::NineSliceImage::create(background, zem::Rect{0.3f * tw, 0.3f * th, 0.4f * tw, 0.4f * th});
    bk->setTouchable(false);
    bk->setSize(float(2048 * Q::assetsScaleFactor), th);
    cards = zem::ScrollContainer::create(bk->width(), bk->height(), zem::ScrollContainer::Direction::Horizontal);
    clip = zem::Container::create();
    clip->addChild(bk);
    clip->addChild(cards);
    clip->setClipRect(zem::Rect{0, 0, bk->width(), tab->height()});
    // Fully transparent, but onTouch() treats a press on it like one on the tab, which makes the
    // whole width pressable.
    strip = zem::Quad::create(bk->width(), tab->height(), 0x000000);
    strip->setAlpha(0);
    addChild(clip);
    addChild(strip);
    addChild(tab);
    on(zem::DisplayEvents::TOUCH, [this](zem::Event& e) { onTouch(e); });
    step();
}

// addItem() and onTouch() check for null, so the owner is not called after disposal.
void QPager::onDispose() { owner_ = nullptr; }

double QPager::clipHeight() const { return clip->clipRect() ? clip->clipRect()->height : 0; }

void QPager::setClipHeight(double h) {
    clip->setClipRect(zem::Rect{0, 0, bk->width(), float(h)});
    step();
}

std::optional<QTweenProperty> QPager::tweenProperty(const std::string& name) {
    if (name != "clipHeight") return std::nullopt;
    return QTweenProperty{[this] { return clipHeight(); }, [this](double v) { setClipHeight(v); }};
}

void QPager::addItem(int32_t id, int32_t bonus) {
    const double k = Q::assetsScaleFactor;
    // The background takes its full height here, and open() slides to that height. At a scale of
    // 0.5 it is 175.
    bk->setSize(bk->width(), float(350 * k));
    cards->setViewSize(bk->width(), bk->height());
    auto card = owner_ ? owner_->pagerCard(id, bonus) : nullptr;
    if (card) {
        card->setPosition(float(length_ + 30 * k), float(30 * k));
        cards->addItem(card);
    }
    // The slot is used up even when the owner returns no card. At scale 1 the cards stand at 30,
    // 690 and 1350.
    length_ += 660 * k;
}

void QPager::step() {
    const double h = clipHeight();
    // Keeps the tab's bottom on the clip's edge: a clip of 350 and a tab of 40 give y 310, and a
    // clip as high as the tab gives 0.
    tab->setPosition((bk->width() - tab->width()) / 2, float(h) - tab->height());
    strip->setPosition(0, tab->y());
    const bool shown = h > hideBelow;
    setVisible(shown);
    tab->setVisible(shown);
    strip->setVisible(shown);
}

void QPager::slide(double to, bool hideAtEnd) {
    // Drops a running slide first, so that two tweens do not pull the height in different
    // directions.
    QTweenManager::removeTweensById(slideId_);
    QTweenOptions o;
    o.to("clipHeight", to);
    o.ease = EASE;
    o.id = slideId_;
    if (hideAtEnd) {
        // The pager must already be held by a shared_ptr. Hiding waits for the end because step()
        // would show the pager again during the slide; the weak pointer keeps this callback from
        // holding the pager alive.
        std::weak_ptr<zem::DisplayObject> weak = shared_from_this();
        o.onComplete = [weak] {
            if (auto p = weak.lock()) p->setVisible(false);
        };
    }
    QTweenManager::addTween(std::static_pointer_cast<zem::DisplayObject>(shared_from_this()), 0.25, std::move(o));
}

void QPager::open() {
    QTweenManager::removeTweensById(slideId_);
    tab->setTouchable(true);
    // Needed because a finished close() leaves the pager invisible.
    setVisible(true);
    isOpenned = true;
    slide(bk->height(), false);
}

void QPager::close() {
    QTweenManager::removeTweensById(slideId_);
    isOpenned = false;
    slide(tab->height(), true);
}

void QPager::openClose() {
    if (isOpenned) close();
    else open();
}

void QPager::onTouch(zem::Event& e) {
    const zem::TouchEvent* te = zem::TouchEvent::from(e);
    const zem::Touch* t = te ? te->getTouch(this) : nullptr;
    if (!t) return;
    auto target = t->targetObject();
    if (!target) return;
    // The tab and strip react when the touch begins, the share buttons only when it ends
    // unclaimed.
    if (t->phase == zem::TouchPhase::Began && (target == tab || target == strip)) {
        openClose();
        return;
    }
    if (t->phase != zem::TouchPhase::Ended || zem::TouchClaim::isClaimed(*t)) return;
    for (const auto& c : cards->content()->children()) {
        auto* card = dynamic_cast<QPagerCard*>(c.get());
        if (!card) continue;
        auto share = card->shareButton();
        if (!share || share != target || !share->visible()) continue;
        // A finger lifted outside the button cancels the share.
        if (!share->hitTest(t->getLocation(share.get()))) return;
        // Hidden before the owner is told, and the visible() check above then stops a second
        // share.
        share->setVisible(false);
        if (owner_) owner_->pagerShare(card->achievementId());
        return;
    }
}
