#include "q/QPopupManager.h"

#include "display/Stage.h"
#include "q/Q.h"
#include "q/QEvents.h"
#include "q/QPopup.h"
#include "q/tween/QTweenManager.h"

std::function<bool()> QPopupManager::isMobile;

void QPopupManager::showPopup(const std::shared_ptr<QPopup>& popup, double h) {
    if (!popup || !Q::root) return;
    const double bw = popup->bk->width(), bh = popup->bk->height();
    double sc = Q::scaleFactor;
    if (isMobile && isMobile() && bw > 0 && bh > 0) {
        sc = Q::aspectRatio > bw / bh ? 0.9 * Q::stageHeight / bh : 0.9 * Q::stageWidth / bw;
    }
    popup->setScale(float(sc));
    popup->setPosition(float(Q::stageWidth / 2 - bw * sc / 2), float(-bh * sc / 2));
    Q::root->addChild(popup);
    if (Q::stage) {
        QEvents e(QEvents::ON_POPUP_SHOW, popup);
        Q::stage->dispatchEvent(e);
    }
    QTweenOptions o;
    o.to("y", Q::stageHeight * h - bh * sc / 2);
    std::weak_ptr<QPopup> weak = popup;
    o.onComplete = [weak] {
        if (auto p = weak.lock()) p->endAnim();
    };
    QTweenManager::addTween(popup, 0.1, std::move(o));
}

void QPopupManager::reset() { isMobile = nullptr; }
