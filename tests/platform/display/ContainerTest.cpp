/*
 * Exercises the display tree: child order, moves between parents, disposal and the events sent
 * when a branch joins or leaves a stage. Children are held by shared pointers while the parent
 * link is a plain back pointer, so the tests also look at that link after a move and after the
 * parent is destroyed. One-letter names joined in child order let a single string show a whole
 * container's state.
 */
#include <gtest/gtest.h>

#include "display/Container.h"
#include "display/DisplayEvents.h"
#include "display/Quad.h"
#include "display/Stage.h"

using namespace zem;

namespace {
std::string names(const Container& c) {
    std::string s;
    for (auto& k : c.children()) s += k->name();
    return s;
}
DisplayObject::Ptr named(const char* n) {
    auto q = Quad::create(1, 1);
    q->setName(n);
    return q;
}
}  // namespace

TEST(Container, OrderIndexSwapAndMoveBetweenParents) {
    auto c = Container::create();
    auto a = c->addChild(named("a"));
    auto b = c->addChild(named("b"));
    auto d = c->addChildAt(named("d"), 0);
    EXPECT_EQ(names(*c), "dab");
    c->addChild(a);  // re-adding moves to the top
    EXPECT_EQ(names(*c), "dba");
    // Moving a to the front of "dba" shifts the others up by one: "adb".
    c->setChildIndex(a.get(), 0);
    EXPECT_EQ(names(*c), "adb");
    // Swapping by object turns "adb" into "bda", and swapping positions 0 and 2 below turns it
    // back.
    c->swapChildren(a.get(), b.get());
    EXPECT_EQ(names(*c), "bda");
    c->swapChildrenAt(0, 2);
    EXPECT_EQ(names(*c), "adb");
    EXPECT_EQ(c->getChildByName("d"), d);
    // Index -1 means the last child, while an index past the end gives null.
    EXPECT_EQ(c->getChildAt(-1), b);
    EXPECT_EQ(c->getChildAt(7), nullptr);

    auto other = Container::create();
    // Adding d to another container takes it out of c without an explicit removal.
    other->addChild(d);
    EXPECT_EQ(names(*c), "ab");
    EXPECT_EQ(d->parent(), other.get());
    // No cycles: a container cannot go inside its own descendant.
    other->addChild(c);
    c->addChild(other);
    EXPECT_EQ(other->parent(), nullptr);
}

TEST(Container, RemoveWithDisposeAndParentGoingAway) {
    auto c = Container::create();
    auto inner = Container::create();
    auto leaf = inner->addChild(named("x"));
    c->addChild(inner);
    int heard = 0;
    leaf->on("ping", [&](Event&) { ++heard; });
    // The true asks for disposal, which goes down to leaf as well. The local pointers keep both
    // objects alive for the checks.
    c->removeChild(inner.get(), true);
    EXPECT_TRUE(inner->disposed());
    EXPECT_TRUE(leaf->disposed());
    EXPECT_EQ(inner->numChildren(), 0);
    leaf->dispatch("ping");
    EXPECT_EQ(heard, 0) << "dispose removes listeners";
    inner->dispose();  // idempotent

    auto kept = named("k");
    {
        auto parent = Container::create();
        parent->addChild(kept);
    }
    EXPECT_EQ(kept->parent(), nullptr) << "a destroyed parent clears the back pointer";

    auto p = Container::create();
    for (const char* n : {"a", "b", "c", "d"}) p->addChild(named(n));
    // Both ends of the range are included: indices 1 and 2 of "abcd" are b and c, leaving "ad".
    p->removeChildren(1, 2);
    EXPECT_EQ(names(*p), "ad");
    p->removeChildren();
    EXPECT_EQ(p->numChildren(), 0);
}

TEST(Container, StageEventsAndBubbling) {
    auto stage = Stage::create(10, 10);
    auto box = Container::create();
    // The leaf joins box while box has no stage, so its stage event has to come from adding box
    // later.
    auto leaf = box->addChild(named("leaf"));
    int addedToStage = 0, removedFromStage = 0, bubbled = 0;
    leaf->on(DisplayEvents::ADDED_TO_STAGE, [&](Event&) { ++addedToStage; });
    leaf->on(DisplayEvents::REMOVED_FROM_STAGE, [&](Event&) { ++removedFromStage; });
    stage->on("custom", [&](Event& e) {
        ++bubbled;
        EXPECT_EQ(e.target(), leaf.get());
    });
    stage->addChild(box);
    EXPECT_EQ(addedToStage, 1);
    EXPECT_EQ(leaf->stage(), stage.get());
    // Only the first dispatch bubbles from leaf through box to the stage, so the listener there
    // counts one.
    leaf->dispatch("custom", true);
    leaf->dispatch("custom", false);
    EXPECT_EQ(bubbled, 1);
    box->removeFromParent();
    EXPECT_EQ(removedFromStage, 1);
    EXPECT_EQ(leaf->stage(), nullptr);
}
