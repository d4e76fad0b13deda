/*
 * Keeps the ordered child list of a display tree node and carries events, bounds, hit tests and
 * drawing through the tree. Adding or moving goes through `addChildAt`, which hands new children
 * to `attach`; removal ends in `removeChildAt`. Both dispatch events synchronously, so listeners
 * can change the lists while a change is under way. The list owns the children, while `parent_` is
 * a plain back pointer that has to be updated along with it.
 */
#include "display/Container.h"

#include <algorithm>

#include "display/DisplayEvents.h"
#include "display/Painter.h"
#include "display/Stage.h"

namespace zem {

namespace {
// Goes parent first, then down the subtree, with a separate dispatch per listening object. The
// copied list also holds references, so a child removed by a listener stays alive until its turn
// is over.
void broadcastTo(DisplayObject& obj, const char* type) {
    if (obj.hasEventListener(type)) obj.dispatch(type);
    if (auto* c = dynamic_cast<Container*>(&obj)) {
        // Copy: a listener may change the children.
        auto kids = c->children();
        for (auto& k : kids) broadcastTo(*k, type);
    }
}
}  // namespace

Container::~Container() {
    // Children can outlive the container through other shared pointers, so their back pointers
    // must not dangle.
    for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObject::Ptr Container::addChild(DisplayObject::Ptr child) {
    // A child of ours moves to the top: its index after taking it out is the last one.
    int top = numChildren() - (child && child->parent_ == this ? 1 : 0);
    return addChildAt(std::move(child), top);
}

DisplayObject::Ptr Container::addChildAt(DisplayObject::Ptr child, int index) {
    if (!child || child.get() == this) return child;
    if (child->parent_ == this) {
        setChildIndex(child.get(), index);
        return child;
    }
    // `contains` walks up from this container, so the check costs the depth of the tree, not the
    // size of the child's subtree.
    if (auto* c = dynamic_cast<Container*>(child.get()); c && c->contains(this)) return child;  // no cycles
    if (child->parent_) child->parent_->removeChild(child.get());
    // Clamped only after the old parent let go, as listeners of that removal may have changed the
    // number of children here.
    index = std::clamp(index, 0, numChildren());
    attach(child, index);
    return child;
}

// Expects an index already within 0..`numChildren()`. List and back pointer are set before the
// events, so ADDED can bubble through this container and listeners see the child in place.
void Container::attach(const DisplayObject::Ptr& child, int index) {
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    child->dispatch(DisplayEvents::ADDED, true);
    if (stage()) broadcastTo(*child, DisplayEvents::ADDED_TO_STAGE);
}

DisplayObject::Ptr Container::removeChild(const DisplayObject* child, bool dispose) {
    int i = getChildIndex(child);
    return i < 0 ? nullptr : removeChildAt(i, dispose);
}

// Events go out while the child is still attached, so REMOVED bubbles up through the old parents.
// The local pointer keeps the child alive past the erase.
DisplayObject::Ptr Container::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) return nullptr;
    DisplayObject::Ptr child = children_[index];
    child->dispatch(DisplayEvents::REMOVED, true);
    if (stage()) broadcastTo(*child, DisplayEvents::REMOVED_FROM_STAGE);
    // A listener may have moved it meanwhile; look it up again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
    }
    if (dispose) child->dispose();
    return child;
}

void Container::removeChildren(int begin, int end, bool dispose) {
    if (end < 0 || end >= numChildren()) end = numChildren() - 1;
    // Later children move down after each removal, so the same index is removed repeatedly: with
    // begin 1 and end 3, index 1 is removed three times.
    for (int i = begin; i <= end && begin < numChildren(); ++i) removeChildAt(begin, dispose);
}

DisplayObject::Ptr Container::getChildAt(int index) const {
    // Negative indices count from the end: with 4 children, -1 gives index 3.
    if (index < 0) index += numChildren();
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index];
}

DisplayObject::Ptr Container::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

int Container::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

// The index counts in the list without the child: moving A to 2 in A B C D gives B C A D. No
// events are sent, since the parent stays the same.
void Container::setChildIndex(const DisplayObject* child, int index) {
    int old = getChildIndex(child);
    if (old < 0) return;
    auto keep = children_[old];
    children_.erase(children_.begin() + old);
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, keep);
}

void Container::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    int i = getChildIndex(a), j = getChildIndex(b);
    if (i >= 0 && j >= 0) std::swap(children_[i], children_[j]);
}

void Container::swapChildrenAt(int a, int b) {
    if (a >= 0 && b >= 0 && a < numChildren() && b < numChildren()) std::swap(children_[a], children_[b]);
}

bool Container::contains(const DisplayObject* obj) const {
    for (; obj; obj = obj->parent())
        if (obj == this) return true;
    return false;
}

namespace {
// The children lists of the broadcasts in progress, one range per container down the tree, on
// one stack kept from frame to frame: a listener may change the children, so each container
// goes through the list it had when its turn came, and the frame's broadcast allocates nothing.
std::vector<DisplayObject::Ptr>& broadcastStack() {
    static thread_local std::vector<DisplayObject::Ptr> stack;
    return stack;
}
}  // namespace

// The same event object visits the whole subtree. With 3 children the root uses slots 0 to 2; a
// nested container appends from 3 and its `Unwind` cuts the stack back to 3, even when a listener
// throws.
void Container::broadcastEvent(Event& e) {
    if (hasEventListener(e.type())) dispatchEvent(e);
    auto& stack = broadcastStack();
    const size_t begin = stack.size();
    stack.insert(stack.end(), children_.begin(), children_.end());
    const size_t end = stack.size();
    struct Unwind {
        std::vector<DisplayObject::Ptr>& stack;
        size_t begin;
        ~Unwind() { stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(begin), stack.end()); }
    } unwind{stack, begin};
    for (size_t i = begin; i < end; ++i) {
        DisplayObject* k = stack[i].get();  // by index: deeper levels may grow the stack
        if (auto* c = dynamic_cast<Container*>(k)) {
            c->broadcastEvent(e);
        } else if (k->hasEventListener(e.type())) {
            k->dispatchEvent(e);
        }
    }
}

Rect Container::getBounds(const DisplayObject* targetSpace) const {
    Rect r;
    if (children_.empty()) {
        Point p = transformationMatrixTo(targetSpace).apply(0, 0);
        r = {p.x, p.y, 0, 0};
    } else {
        // Starts from the first child, not an empty `Rect`, because `united` would count that
        // one's point at 0,0.
        r = children_[0]->getBounds(targetSpace);
        for (size_t i = 1; i < children_.size(); ++i) r = r.united(children_[i]->getBounds(targetSpace));
    }
    if (clipRect_) {
        Rect clip = transformationMatrixTo(targetSpace).transformRect(*clipRect_);
        r = r.intersection(clip);
    }
    return r;
}

// Searches from the top child down, so what is drawn last is hit first. The container's own area
// never counts, only its children. With nested touch groups the outermost wins, as each level
// replaces the hit with itself.
DisplayObject* Container::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (clipRect_ && !clipRect_->contains(local)) return nullptr;
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* child = children_[i].get();
        if (!child->visible()) continue;
        Point p = child->transformationMatrix().inverted().apply(local);
        if (DisplayObject* hit = child->hitTest(p)) return touchGroup() ? this : hit;
    }
    return nullptr;
}

void Container::dispose() {
    if (disposed()) return;
    // The list is emptied before any child is disposed, so code run by a child's disposal finds no
    // half-disposed siblings here. No REMOVED events are sent.
    auto kids = std::move(children_);
    children_.clear();
    for (auto& k : kids) {
        k->parent_ = nullptr;
        k->dispose();
    }
    DisplayObject::dispose();
}

// Each `pushClip` needs its `popClip`, also on the early return that skips a subtree with nothing
// left to show.
void Container::render(Painter& painter) const {
    if (clipRect_) {
        painter.pushClip(*clipRect_);
        if (painter.clippedOut()) {
            painter.popClip();
            return;
        }
    }
    for (auto& c : children_) {
        if (c->visible() && c->alpha() > 0) painter.renderChild(*c);
    }
    if (clipRect_) painter.popClip();
}

}  // namespace zem
