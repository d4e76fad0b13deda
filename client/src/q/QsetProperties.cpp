/*
 * Turns layout records into positions, sizes and scales computed from the stage's current size.
 * setProperties walks the list and hands each record to the matching setter, or to the tween
 * property lookup for other numeric names. Order matters: scale or size first, then x and y, then
 * align, because align shifts by the size and position it finds, and a later x or y overwrites
 * that shift.
 */
#include "q/QsetProperties.h"

#include <cmath>

#include "display/DisplayObject.h"
#include "q/Q.h"
#include "q/tween/QDisplayTarget.h"

namespace {
// The element's width and height without its own scale.
double unscaledWidth(const zem::DisplayObject* e) { return e->scaleX() != 0 ? e->width() / std::fabs(e->scaleX()) : 0; }
// Dividing by the scale's magnitude gives the same base for a mirrored element; a zero scale
// yields 0, which callers treat as nothing to scale.
double unscaledHeight(const zem::DisplayObject* e) {
    return e->scaleY() != 0 ? e->height() / std::fabs(e->scaleY()) : 0;
}
}  // namespace

void QsetProperties::setProperties(zem::DisplayObject* e, const QProperties& properties) {
    if (!e) return;
    for (const QProperty& p : properties) {
        const std::string& n = p.name;
        if (n == "x") {
            setX(e, p.value.number);
        } else if (n == "y") {
            setY(e, p.value.number);
        } else if (n == "align") {
            if (p.value.text == "center") {
                // The position must be set first: setAlign then pulls the element back by half its
                // size from the stage's middle.
                setPosition(e, 0.5, 0.5);
                setAlign(e, "cc");
            } else {
                setAlign(e, p.value.text);
            }
        } else if (n == "fullScreen") {
            setSize(e, 1, 1);
        } else if (n == "scaleFactor") {
            setScaleFactor(e, p.value.number);
        } else if (n == "scaleByWidth") {
            setScaleByWidth(e, p.value.number);
        } else if (n == "scaleByHeight") {
            setScaleByHeight(e, p.value.number);
        } else if (!p.value.isText) {
            if (auto prop = QDisplayTarget::property(e, n)) prop->set(p.value.number);
        }
    }
}

// The first letter is vertical, the second horizontal. A 200 x 100 element at (500, 300) with "br"
// moves to (300, 200). The shift is relative, so applying it twice without resetting the position
// moves the element twice.
void QsetProperties::setAlign(zem::DisplayObject* e, const std::string& code) {
    if (!e || code.size() != 2) return;
    const char v = code[0], h = code[1];
    if ((v != 't' && v != 'c' && v != 'b') || (h != 'l' && h != 'c' && h != 'r')) return;
    const float w = e->width(), ht = e->height();
    float x = e->x(), y = e->y();
    if (h == 'c') x -= w / 2;
    if (h == 'r') x -= w;
    if (v == 'c') y -= ht / 2;
    if (v == 'b') y -= ht;
    e->setPosition(x, y);
}

void QsetProperties::setX(zem::DisplayObject* e, double f) {
    if (e) e->setX(float(Q::stageWidth * f));
}

void QsetProperties::setY(zem::DisplayObject* e, double f) {
    if (e) e->setY(float(Q::stageHeight * f));
}

void QsetProperties::setPosition(zem::DisplayObject* e, double fx, double fy) {
    setX(e, fx);
    setY(e, fy);
}

void QsetProperties::setWidth(zem::DisplayObject* e, double f) {
    if (e) e->setWidth(float(Q::stageWidth * f));
}

void QsetProperties::setHeight(zem::DisplayObject* e, double f) {
    if (e) e->setHeight(float(Q::stageHeight * f));
}

void QsetProperties::setSize(zem::DisplayObject* e, double fw, double fh) {
    setWidth(e, fw);
    setHeight(e, fh);
}

void QsetProperties::setScaleFactor(zem::DisplayObject* e, double factor) {
    if (e) e->setScale(float(Q::scaleFactor * factor));
}

void QsetProperties::setScaleByWidth(zem::DisplayObject* e, double f, const zem::DisplayObject* reference) {
    if (!e) return;
    const double wanted = (reference ? reference->width() : Q::stageWidth) * f;
    // The present scale is divided out so that repeated calls agree: for a stage width of 1000,
    // fraction 0.5 and an element 400 wide at scale 2, the base is 200 and the new scale 2.5.
    const double base = unscaledWidth(e);
    if (base > 0) e->setScale(float(wanted / base));
}

void QsetProperties::setScaleByHeight(zem::DisplayObject* e, double f) {
    if (!e) return;
    const double wanted = Q::stageHeight * f;
    const double base = unscaledHeight(e);
    if (base > 0) e->setScale(float(wanted / base));
}
