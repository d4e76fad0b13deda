/*
 * Covers the stage with a nearly opaque black quad and centres a loading badge on it, all in the
 * constructor.
 */
#include "scenes/Waitting.h"

#include "q/Q.h"

Waitting::Waitting() : QScene("Waitting") {
    dim = zem::Quad::create(1, 1, 0x000000);
    dim->setAlpha(0.95f);
    addChild(addResponsiveChild(dim, {{"fullScreen", 1}}, 0));
    badge = zem::Image::create(Q::getTexture("badge-loading"));
    badge->setTouchable(false);
    addChild(addResponsiveChild(badge, {{"align", "center"}}, 1));
}
