#pragma once
#include <optional>
#include <vector>

#include "display/DisplayObject.h"

namespace zem {

// Holds ordered children (first drawn first, last on top) and optionally clips them to a
// rectangle in its own space.
class Container : public DisplayObject {
public:
    using Ptr = std::shared_ptr<Container>;
    static Ptr create() { return std::make_shared<Container>(); }

    Container() = default;
    ~Container() override;

    // Adds (or moves) child to the top; a child of another container is moved here.
    DisplayObject::Ptr addChild(DisplayObject::Ptr child);
    DisplayObject::Ptr addChildAt(DisplayObject::Ptr child, int index);
    // Removes child if it is ours; disposes it when asked. Returns the removed child.
    DisplayObject::Ptr removeChild(const DisplayObject* child, bool dispose = false);
    DisplayObject::Ptr removeChildAt(int index, bool dispose = false);
    // Removes the children in [begin, end] (end -1: to the last).
    void removeChildren(int begin = 0, int end = -1, bool dispose = false);
    DisplayObject::Ptr getChildAt(int index) const;
    DisplayObject::Ptr getChildByName(const std::string& name) const;
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, int index);
    void swapChildren(const DisplayObject* a, const DisplayObject* b);
    void swapChildrenAt(int a, int b);
    bool contains(const DisplayObject* obj) const;  // itself or a descendant
    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<DisplayObject::Ptr>& children() const { return children_; }

    // Children are drawn and hit only inside this rectangle (local space). When the container
    // is rotated, drawing is cut to the rectangle's bounding box on screen.
    const std::optional<Rect>& clipRect() const { return clipRect_; }
    void setClipRect(std::optional<Rect> r) { clipRect_ = r; }

    // Dispatches e on every descendant (and itself) that listens to its type.
    void broadcastEvent(Event& e);

    Rect getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void dispose() override;
    void render(Painter& painter) const override;

private:
    void attach(const DisplayObject::Ptr& child, int index);
    std::vector<DisplayObject::Ptr> children_;
    std::optional<Rect> clipRect_;
};

}  // namespace zem
