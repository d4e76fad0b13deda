/*
 * Keeps a bar's value and its fill's visibility in step through setAutoValue, which serves both
 * direct callers and the loading listener.
 */
#include "q/QProgressBar.h"

#include "display/Stage.h"
#include "display/ThreeSliceImage.h"
#include "q/Q.h"
#include "q/QEvents.h"

QProgressBar::QProgressBar(zem::Texture::Ptr background, zem::Texture::Ptr fill, bool isPreloader, float region)
    : zem::ProgressBar(zem::ThreeSliceImage::create(std::move(background), region),
                       zem::ThreeSliceImage::create(std::move(fill), region)) {
    setTouchable(false);
    setRange(0, 1);
    setAutoValue(0.5);
    if (isPreloader && Q::stage) {
        loading_ = Q::stage->addEventListener(QEvents::ON_RESOURCES_LOADED, [this](zem::Event& e) {
            const QEvents* q = QEvents::from(e);
            const QLoadProgress* p = q ? q->resultAs<QLoadProgress>() : nullptr;
            // Events with another kind of result leave the bar unchanged.
            if (!p) return;
            setAutoValue(p->ratio);
            // Ends the subscription, so later loading events no longer move the bar and listening
            // turns false.
            if (p->ratio >= 1) loading_.reset();
        });
    }
}

void QProgressBar::setAutoValue(double v) {
    setValue(v);
    if (fill()) fill()->setVisible(v > 0 && fillWidth() > 0);
}
