/*
 * Implements a tree node's placement, coordinate conversion, hit test and disposal. Position,
 * pivot, scale and the cached sine and cosine feed transformationMatrix, and
 * transformationMatrixTo chains those matrices along the parent pointers for bounds and points.
 */
#include "display/DisplayObject.h"

#include <cmath>
#include <vector>

#include "display/Container.h"
#include "display/Painter.h"
#include "display/Stage.h"

namespace zem {

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() = default;

void DisplayObject::setRotation(float radians) {
    // Keep the angle in (-pi, pi] so tweens and comparisons see one value per direction.
    constexpr float kPi = 3.14159265358979f;
    while (radians > kPi) radians -= 2 * kPi;
    while (radians <= -kPi) radians += 2 * kPi;
    // The sine and cosine are cached here for transformationMatrix, so rotation_ must not be
    // changed without them.
    rotation_ = radians;
    cos_ = std::cos(radians);
    sin_ = std::sin(radians);
}

void DisplayObject::alignPivot(char horizontal, char vertical) {
    Rect b = getBounds(this);
    // Any other code means the centre. The position is untouched, so the object shifts on screen
    // when its pivot moves.
    pivotX_ = horizontal == 'l' ? b.x : horizontal == 'r' ? b.right() : b.x + b.width / 2;
    pivotY_ = vertical == 't' ? b.y : vertical == 'b' ? b.bottom() : b.y + b.height / 2;
}

float DisplayObject::width() const { return getBounds(parent_).width; }
float DisplayObject::height() const { return getBounds(parent_).height; }

// Works out the width at scale 1 and derives the new scale from it: 50 wide at scale 0.5 means
// 100, so asking for 200 sets scale 2. The result is exact only without rotation, as width()
// measures the bounding box.
void DisplayObject::setWidth(float w) {
    float actual;
    if (std::fabs(scaleX_) < 1e-8f || std::isnan(scaleX_)) {
        // A scale near zero or NaN cannot be divided out, so the width is measured at scale 1
        // instead.
        scaleX_ = 1;
        actual = width();
    } else {
        actual = std::fabs(width() / scaleX_);
    }
    // Content without width keeps its scale, avoiding a division by zero.
    if (actual != 0) scaleX_ = w / actual;
}

void DisplayObject::setHeight(float h) {
    float actual;
    if (std::fabs(scaleY_) < 1e-8f || std::isnan(scaleY_)) {
        scaleY_ = 1;
        actual = height();
    } else {
        actual = std::fabs(height() / scaleY_);
    }
    if (actual != 0) scaleY_ = h / actual;
}

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    return transformationMatrixTo(targetSpace).transformRect(contentBounds());
}

Matrix DisplayObject::transformationMatrix() const {
    // translate(-pivot) -> scale -> rotate -> translate(x, y)
    Matrix m;
    m.a = scaleX_ * cos_;
    m.b = scaleX_ * sin_;
    m.c = -scaleY_ * sin_;
    m.d = scaleY_ * cos_;
    // Places the pivot at (x, y): with x 100, pivot 10, scale 2 and no rotation, tx is 80, and 10
    // * 2 + 80 = 100.
    m.tx = x_ - pivotX_ * m.a - pivotY_ * m.c;
    m.ty = y_ - pivotX_ * m.b - pivotY_ * m.d;
    return m;
}

Matrix DisplayObject::transformationMatrixTo(const DisplayObject* targetSpace) const {
    if (targetSpace == this) return {};
    // Up to the root (or to targetSpace when it is an ancestor).
    Matrix up;
    const DisplayObject* o = this;
    while (o && o != targetSpace) {
        // The parent's matrix goes on the left because it applies after the child's.
        up = o->transformationMatrix() * up;
        o = o->parent_;
    }
    if (o == targetSpace) return up;  // targetSpace is an ancestor, or nullptr (the root)
    // targetSpace elsewhere in the tree: go down from the root into its space.
    Matrix down;
    for (const DisplayObject* t = targetSpace; t; t = t->parent_) down = t->transformationMatrix() * down;
    // Up to the root, then back through the inverse of the target's own path to it.
    return down.inverted() * up;
}

Point DisplayObject::localToGlobal(Point local) const { return transformationMatrixTo(nullptr).apply(local); }

Point DisplayObject::globalToLocal(Point global) const {
    return transformationMatrixTo(nullptr).inverted().apply(global);
}

DisplayObject* DisplayObject::hitTest(Point local) {
    if (!visible_ || !touchable_) return nullptr;
    return contentBounds().contains(local) ? this : nullptr;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    // A detached tree's root is no Stage, so the cast gives nullptr.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

DisplayObject* DisplayObject::base() {
    DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void DisplayObject::removeFromParent(bool dispose) {
    if (parent_) {
        // The parent disposes the object itself, after the removal events.
        parent_->removeChild(this, dispose);
    } else if (dispose) {
        this->dispose();
    }
}

void DisplayObject::dispose() {
    if (disposed_) return;
    // Set before onDispose, so a nested call returns at once.
    disposed_ = true;
    onDispose();
    removeEventListeners();
    filter_.reset();
}

void DisplayObject::render(Painter&) const {}

EventDispatcher* DisplayObject::bubbleParent() const { return parent_; }

}  // namespace zem
