#pragma once
#include <memory>
#include <string>

#include "display/Geometry.h"
#include "events/EventDispatcher.h"

namespace zem {

class Container;
class Stage;
class Painter;
class ColorMatrixFilter;

// A node of the display tree. Owned by its parent's child list through std::shared_ptr; it knows
// its parent only as a plain back pointer that the parent clears. Events with bubbles=true go on
// up through the parents to the stage.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    using Ptr = std::shared_ptr<DisplayObject>;

    DisplayObject();
    ~DisplayObject() override;

    float x() const { return x_; }
    float y() const { return y_; }
    void setX(float v) { x_ = v; }
    void setY(float v) { y_ = v; }
    void setPosition(float x, float y) {
        x_ = x;
        y_ = y;
    }
    float pivotX() const { return pivotX_; }
    float pivotY() const { return pivotY_; }
    void setPivotX(float v) { pivotX_ = v; }
    void setPivotY(float v) { pivotY_ = v; }
    void setPivot(float x, float y) {
        pivotX_ = x;
        pivotY_ = y;
    }
    // Moves the pivot to a point of the local bounds by codes "l"/"c"/"r" and "t"/"c"/"b".
    void alignPivot(char horizontal = 'c', char vertical = 'c');
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScaleX(float v) { scaleX_ = v; }
    void setScaleY(float v) { scaleY_ = v; }
    void setScale(float v) { scaleX_ = scaleY_ = v; }
    // Radians, clockwise on screen (y points down).
    float rotation() const { return rotation_; }
    void setRotation(float radians);
    float alpha() const { return alpha_; }
    void setAlpha(float v) { alpha_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    bool touchable() const { return touchable_; }
    void setTouchable(bool v) { touchable_ = v; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // Width and height of the bounds in the parent's space; setting them changes the scale
    // (slice images and text fields resize themselves instead).
    float width() const;
    float height() const;
    virtual void setWidth(float w);
    virtual void setHeight(float h);

    // Bounds of this object in the space of targetSpace (nullptr: the root of its tree).
    virtual Rect getBounds(const DisplayObject* targetSpace) const;
    // Bounds in this object's own space (before its transform).
    Rect localBounds() const { return getBounds(this); }

    // The transform from this object's space to its parent's.
    Matrix transformationMatrix() const;
    // The transform from this object's space to targetSpace's (nullptr: the root of its tree).
    Matrix transformationMatrixTo(const DisplayObject* targetSpace) const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    // The topmost object under a point in local space, or nullptr. Invisible and untouchable
    // parts never count, nor points outside a clip rectangle.
    virtual DisplayObject* hitTest(Point local);
    // Whether a point in local space hits this object (visible and touchable parts only); the
    // click rule asks it of the element a touch began on when the touch ends.
    bool hitTestPoint(Point local) { return hitTest(local) != nullptr; }

    Container* parent() const { return parent_; }
    // The stage this object is on, or nullptr.
    Stage* stage() const;
    // The topmost ancestor (itself when it has no parent).
    DisplayObject* base();
    void removeFromParent(bool dispose = false);

    // A colour matrix applied to this object and everything inside it.
    const std::shared_ptr<ColorMatrixFilter>& filter() const { return filter_; }
    void setFilter(std::shared_ptr<ColorMatrixFilter> f) { filter_ = std::move(f); }

    // A button-like element: touches on any of its descendants target it instead.
    bool touchGroup() const { return touchGroup_; }
    void setTouchGroup(bool v) { touchGroup_ = v; }
    // The hand cursor shows while the pointer hovers this element (or a descendant).
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }
    // The element takes text input (IME, typed characters) while it has the stage's focus.
    bool acceptsTextInput() const { return acceptsTextInput_; }
    void setAcceptsTextInput(bool v) { acceptsTextInput_ = v; }

    // Releases resources and listeners and removes the children; idempotent.
    virtual void dispose();
    bool disposed() const { return disposed_; }

    // Adds the object's geometry to the frame; transform, alpha, clip and filter are set.
    virtual void render(Painter& painter) const;

    template <class T>
    std::shared_ptr<T> as() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }

protected:
    EventDispatcher* bubbleParent() const override;
    std::shared_ptr<const void> keepAlive() const override { return weak_from_this().lock(); }
    // Called when disposed (once), before listeners are removed.
    virtual void onDispose() {}
    // The extent of the object's own content in its space, for leaf objects.
    virtual Rect contentBounds() const { return {}; }

private:
    friend class Container;

    float x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    float cos_ = 1, sin_ = 0;
    bool visible_ = true, touchable_ = true, touchGroup_ = false, useHandCursor_ = false;
    bool acceptsTextInput_ = false, disposed_ = false;
    std::string name_;
    Container* parent_ = nullptr;
    std::shared_ptr<ColorMatrixFilter> filter_;
};

}  // namespace zem
