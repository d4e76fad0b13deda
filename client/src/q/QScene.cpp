/*
 * Keeps a screen's layout list and turns raw touch events into the onDown, onMove, onUp, onClick,
 * onOver and onOut hooks. Elements registered for layout are placed at once if the scale is known
 * and again on every onResize. Disposal runs the onDispose chain while the children are still
 * attached, then sweeps out whatever is left.
 */
#include "q/QScene.h"

#include "display/DisplayEvents.h"
#include "display/Stage.h"
#include "display/TouchEvent.h"
#include "q/Q.h"
#include "q/QsetProperties.h"
#include "q/tween/QTweenManager.h"
#include "ui/TouchClaim.h"

QScene::QScene(std::string sceneId, bool isDisposable) : id(std::move(sceneId)), disposable(isDisposable) {
    setVisible(false);
    Q::log("[Q] Adding scene '" + id + "'");
    on(zem::DisplayEvents::TOUCH, [this](zem::Event& e) { onTouch(e); });
}

QScene::~QScene() = default;

void QScene::addResponsive(std::shared_ptr<zem::DisplayObject> element, QProperties properties, double scale) {
    if (!element) return;
    responsive.push_back({std::move(element), std::move(properties), scale});
    // Until the runtime has a scale the entry is only stored; a later onResize places it.
    if (Q::scaleFactor > 0) applyEntry(responsive.back());
}

void QScene::applyEntry(const ResponsiveEntry& entry) {
    // Scale goes first because alignment records shift by the scaled size. A scale of 0 leaves the
    // element's own scale alone.
    if (entry.scale != 0) entry.element->setScale(float(Q::scaleFactor * entry.scale));
    if (!entry.properties.empty()) QsetProperties::setProperties(entry.element.get(), entry.properties);
}

void QScene::onResize() {
    if (Q::scaleFactor <= 0) return;
    for (const auto& entry : responsive) applyEntry(entry);
}

void QScene::onUpdate() {
    // Iterates over a copy, since an element's onUpdate may register others or dispose the scene,
    // which changes updates_. Elements already freed fail to lock and are skipped.
    auto list = updates_;
    for (auto& w : list)
        if (auto u = w.lock()) u->onUpdate();
}

void QScene::dispose() {
    if (disposed()) return;
    // The hook first, with the children still there; then whatever it left.
    zem::DisplayObject::dispose();
    removeChildren(0, -1, true);
}

void QScene::onDispose() {
    if (!disposeLogged_) {
        disposeLogged_ = true;
        Q::log("[Q] Disposing scene '" + id + "'");
    }
    while (numChildren() > 0) {
        auto child = getChildAt(0);
        // Tweens go before the element is removed, so none keeps driving a child that has left the
        // scene.
        QTweenManager::removeTweenOf(child.get());
        Q::removeElement(child);
    }
    responsive.clear();
    updates_.clear();
    downTarget.reset();
}

void QScene::onTouch(zem::Event& e) {
    if (!Q::enableTap || !ready) return;
    // A click may change the scene, which disposes and frees this one: keep it alive until
    // the touch is handled, and stop once it is disposed.
    const std::shared_ptr<zem::DisplayObject> self = weak_from_this().lock();
    const zem::TouchEvent* te = zem::TouchEvent::from(e);
    if (!te) return;
    const zem::Touch* t = te->getTouch(this);
    // No touch on this scene means the pointer has left it: the cursor and the stored touch are
    // reset before onOut.
    if (!t) {
        if (Q::stage) Q::stage->setCursor(zem::Cursor::Arrow);
        touch.reset();
        onOut();
        return;
    }
    Target target = t->targetObject();
    // The hover the stage sends to the element the pointer just left: the new one hears its own.
    if (t->phase == zem::TouchPhase::Hover && target && static_cast<zem::EventDispatcher*>(target.get()) != e.target())
        return;
    touch = *t;
    if (target && target->touchable() && target->useHandCursor() && Q::stage) Q::stage->setCursor(zem::Cursor::Hand);
    switch (t->phase) {
        case zem::TouchPhase::Began:
            downTarget = target;
            onDown(target);
            break;
        case zem::TouchPhase::Ended:
            if (downTarget) {
                zem::Point local = t->getLocation(downTarget.get());
                // A touch claimed elsewhere gives no click, but onUp below still runs.
                if (target && !zem::TouchClaim::isClaimed(*t) && target->hitTest(local)) onClick(target);
                // The click may have disposed this scene; self keeps the memory valid for this
                // check, and onDispose has already cleared downTarget.
                if (disposed()) return;
                onUp(target);
                downTarget.reset();
            }
            break;
        case zem::TouchPhase::Moved: onMove(target); break;
        case zem::TouchPhase::Hover: onOver(target); break;
        case zem::TouchPhase::Stationary: break;
    }
}
