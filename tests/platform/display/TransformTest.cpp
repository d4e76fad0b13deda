/*
 * Checks how positions, pivots, scale, rotation and clips of nested display objects combine, first
 * in measured geometry and then in hit testing. Small trees with hand-computed coordinates are
 * built, and points or bounds are asked for in the space of the object itself, its parent, a
 * sibling or the root. The hit tests send a point in the root's coordinates down the tree and
 * compare the object found by identity. Both halves rely on the same rule: a child's own transform
 * applies first, then that of its parents.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "display/Container.h"
#include "display/Quad.h"
#include "display/Stage.h"

using namespace zem;

namespace {
constexpr float kPi = 3.14159265358979f;

// The tolerance is needed because kPi / 2 is rounded: its cosine is a tiny number and not zero, so
// rotated coordinates miss whole values slightly.
void expectPoint(Point p, float x, float y) {
    EXPECT_NEAR(p.x, x, 1e-3f);
    EXPECT_NEAR(p.y, y, 1e-3f);
}
void expectRect(Rect r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}
}  // namespace

TEST(Transform, PivotScaleAndRotationOfParentsApplyToChildren) {
    auto root = Container::create();
    auto parent = Container::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    parent->setRotation(kPi / 2);  // x axis now points down
    root->addChild(parent);
    auto q = Quad::create(10, 20);
    q->setPivot(5, 10);
    q->setPosition(10, 0);
    parent->addChild(q);

    // The quad's pivot lands on its position in the parent: (10,0) -> scaled (20,0) -> rotated (0,20).
    expectPoint(q->localToGlobal({5, 10}), 100, 70);
    // Its corner (0,0) is (-5,-10) from the pivot: parent space (5,-10) -> (10,-20) -> rotated (20,10).
    expectPoint(q->localToGlobal({0, 0}), 120, 60);
    expectPoint(q->globalToLocal({120, 60}), 0, 0);
    // Rotated by 90 degrees and doubled: 40 wide (from the 20 px height) and 20 high.
    expectRect(q->getBounds(root.get()), 80, 60, 40, 20);
    // In the parent's space just the quad's own pivot and position count: 10 - 5 = 5 and 0 - 10 =
    // -10, with the size left at 10 by 20.
    expectRect(q->getBounds(parent.get()), 5, -10, 10, 20);
    // A container's width does include its own scale and rotation: the child's height of 20 lies
    // along x and is doubled to 40.
    EXPECT_NEAR(parent->width(), 40, 1e-3f);
}

TEST(Transform, BoundsInASiblingSpaceAndSettingWidth) {
    auto root = Container::create();
    auto a = Container::create();
    a->setPosition(10, 10);
    a->setScale(0.5f);
    auto b = Container::create();
    b->setPosition(-20, 30);
    root->addChild(a);
    root->addChild(b);
    auto q = Quad::create(40, 40);
    a->addChild(q);
    // In a's space the quad is (0,0,40,40); in root (10,10,20,20); in b (30,-20,20,20).
    expectRect(q->getBounds(b.get()), 30, -20, 20, 20);

    // width is measured in the parent's space, so the parent's own scale does not enter it.
    q->setWidth(100);
    // 100 wanted over 40 unscaled gives 2.5. In the root the 0.5 of a then halves the 100 to 50.
    EXPECT_NEAR(q->scaleX(), 2.5f, 1e-4f);
    EXPECT_NEAR(q->width(), 100, 1e-3f);
    EXPECT_NEAR(q->getBounds(root.get()).width, 50, 1e-3f);
}

TEST(Transform, ContainerBoundsAreTheUnionOfChildrenAndCutByTheClip) {
    auto c = Container::create();
    auto q1 = Quad::create(10, 10);
    q1->setPosition(-5, 0);
    auto q2 = Quad::create(10, 10);
    q2->setPosition(20, 30);
    c->addChild(q1);
    c->addChild(q2);
    // The union spans x from -5 to 30 and y from 0 to 40, hence 35 by 40, empty corners included.
    expectRect(c->getBounds(c.get()), -5, 0, 35, 40);
    c->setClipRect(Rect{0, 0, 25, 25});
    expectRect(c->getBounds(c.get()), 0, 0, 25, 25);
}

TEST(HitTest, HiddenUntouchableAndClippedPartsDoNotCount) {
    auto stage = Stage::create(200, 200);
    auto box = Container::create();
    box->setPosition(50, 50);
    stage->addChild(box);
    auto back = Quad::create(100, 100);
    auto front = Quad::create(50, 50);
    box->addChild(back);
    box->addChild(front);

    struct Case {
        const char* what;
        std::function<void()> setup;
        Point at;
        // Compared as a bare pointer; null means that nothing was hit.
        DisplayObject* expect;
    };
    // Points are in stage coordinates and the box sits at (50,50). So {60,60} is (10,10) in the
    // box, inside both quads; {120,120} is (70,70), past the 50 px front quad; {90,90} is (40,40),
    // inside both quads but beyond the 30 px clip.
    std::vector<Case> cases = {
        {"topmost child wins", [] {}, {60, 60}, front.get()},
        {"below the top child", [] {}, {120, 120}, back.get()},
        {"hidden top child lets the touch through", [&] { front->setVisible(false); }, {60, 60}, back.get()},
        {"untouchable top child lets it through", [&] { front->setTouchable(false); }, {60, 60}, back.get()},
        {"untouchable container hides the subtree", [&] { box->setTouchable(false); }, {60, 60}, stage.get()},
        {"outside the clip nothing of the box",
         [&] {
             box->setClipRect(Rect{0, 0, 30, 30});
         },
         {90, 90},
         stage.get()},
        {"inside the clip still hits",
         [&] {
             box->setClipRect(Rect{0, 0, 30, 30});
         },
         {60, 60},
         front.get()},
        {"a touch group is the target for its children", [&] { box->setTouchGroup(true); }, {60, 60}, box.get()},
        {"outside the stage nothing", [] {}, {-1, 10}, nullptr},
    };
    for (auto& c : cases) {
        // The cases share one tree, so each starts from a full reset; otherwise the front quad
        // hidden by one case would stay hidden in the next.
        front->setVisible(true);
        front->setTouchable(true);
        box->setTouchable(true);
        box->setClipRect(std::nullopt);
        box->setTouchGroup(false);
        c.setup();
        EXPECT_EQ(stage->hitTest(c.at), c.expect) << c.what;
    }
}

TEST(HitTest, RotatedChildIsHitInItsOwnSpace) {
    auto root = Container::create();
    auto q = Quad::create(100, 10);
    q->setRotation(kPi / 2);  // now covers x in [-10,0], y in [0,100]
    root->addChild(q);
    // Undoing the rotation turns (-5,50) into (50,5), inside 100 by 10. The next point, (50,5),
    // would hit the unrotated quad but becomes (5,-50), outside.
    EXPECT_EQ(root->hitTest({-5, 50}), q.get());
    EXPECT_EQ(root->hitTest({50, 5}), nullptr);
}
