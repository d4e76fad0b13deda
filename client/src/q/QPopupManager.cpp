/*
 * Fits a built popup to the stage, starts it centred on the top edge, announces it, then tweens
 * its y to the wanted height, where endAnim runs.
 */
#include "q/QPopupManager.h"

#include <algorithm>

#include "display/Stage.h"
#include "q/Q.h"
#include "q/QEvents.h"
#include "q/QHost.h"
#include "q/QPopup.h"
#include "q/tween/QTweenManager.h"

bool QPopupManager::onPhone() { return Q::host() && Q::host()->isMobile(); }

void QPopupManager::showPopup(const std::shared_ptr<QPopup>& popup, double h) {
    if (!popup || !Q::root) return;
    const double bw = popup->bk->width(), bh = popup->bk->height();
    double sc = Q::scaleFactor;
    if (onPhone() && bw > 0 && bh > 0) {
        // The tighter side decides: with aspectRatio 1.67, stage height 600 and a 400 x 300
        // background, 1.67 exceeds 1.33, so the scale is 0.9 * 600 / 300 = 1.8.
        sc = Q::aspectRatio > bw / bh ? 0.9 * Q::stageHeight / bh : 0.9 * Q::stageWidth / bw;
    }
    popup->setScale(float(sc));
    popup->setPosition(float(Q::stageWidth / 2 - bw * sc / 2), float(-bh * sc / 2));
    Q::root->addChild(popup);
    if (Q::stage) {
        QEvents e(QEvents::ON_POPUP_SHOW, popup);
        Q::stage->dispatchEvent(e);
    }
    // Centred on that height, but never past the stage's top or bottom edge while it fits.
    const double ph = bh * sc;
    double y = Q::stageHeight * h - ph / 2;
    if (ph <= Q::stageHeight) y = std::clamp(y, 0.0, Q::stageHeight - ph);
    QTweenOptions o;
    o.to("y", y);
    // Held weakly, so the tween's callback neither keeps a closed popup alive nor calls into a
    // freed one.
    std::weak_ptr<QPopup> weak = popup;
    o.onComplete = [weak] {
        if (auto p = weak.lock()) p->endAnim();
    };
    QTweenManager::addTween(popup, 0.1, std::move(o));
}
