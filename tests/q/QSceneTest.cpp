/*
 * Drives scenes, layout records, touch dispatch, display tweens and per-frame updates through a
 * windowless stage and compares the results with numbers worked out by hand. Most tests call
 * start() first, because scenes can only be made by Q::changeScene() once the runtime has its
 * stage and the scene factories. Input goes in through the stage helpers of QFixture, and what a
 * scene heard comes back out of the call list of RecordingScene. Several tests change static
 * switches of Q or the ready flag of a scene, so the order of those assignments matters.
 */
#include "QTestFixture.h"
#include "display/Quad.h"
#include "q/QButton.h"
#include "q/QsetProperties.h"
#include "q/tween/QDisplayTarget.h"
#include "q/utils/QbringTo.h"

namespace {
// The centre of an element in its parent's space.
zem::Point centre(const zem::DisplayObject& e) { return {e.x() + e.width() / 2, e.y() + e.height() / 2}; }
}  // namespace

TEST_F(QFixture, ResponsiveCentreStaysAtTheStageFractionsWhateverTheSize) {
    start();
    Q::onStart();
    auto scene = Q::changeScene("Test");
    // Both quads get the same fractions but different sizes. On the 1024 x 768 stage their centres
    // must meet at 0.5 x 1024 = 512 and 0.72 x 768 = 552.96, which holds only if the alignment
    // takes off half of each quad's own scaled size.
    auto small = scene->addResponsiveChild(zem::Quad::create(100, 40), {{"x", 0.5}, {"y", 0.72}, {"align", "cc"}});
    auto wide = scene->addResponsiveChild(zem::Quad::create(300, 10), {{"x", 0.5}, {"y", 0.72}, {"align", "cc"}});
    // Registering an element for layout and putting it on the display list are separate steps:
    // addResponsiveChild() hands the element back and the caller adds it.
    scene->addChild(small);
    scene->addChild(wide);
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& e : {small, wide}) {
            EXPECT_NEAR(centre(*e).x, 512, 1e-3);
            EXPECT_NEAR(centre(*e).y, 552.96, 1e-3);
        }
        Q::onResize();  // a second pass at the same size lands in the same place
    }
    // The size change alone has to redo the layout, as no Q::onResize() follows it here. Both
    // stage sides double, so the expected centre doubles too: 0.5 x 2048 = 1024 and 0.72 x 1536 =
    // 1105.92.
    stage->setSize(2048, 1536);
    EXPECT_FLOAT_EQ(small->scaleX(), 2);  // scale 1 x scaleFactor 2
    EXPECT_NEAR(centre(*small).x, 1024, 1e-3);
    EXPECT_NEAR(centre(*small).y, 1105.92, 1e-3);
}

TEST_F(QFixture, ResponsiveScaleZeroKeepsTheScreensScaleAndCenterCentres) {
    start();
    auto scene = Q::changeScene("Test");
    auto kept = zem::Quad::create(50, 50);
    kept->setScale(0.3f);
    // The third argument is the layout scale. With 0 the quad's own 0.3 must survive the resize
    // below, where a non-zero scale is multiplied by the scale factor.
    scene->addChild(scene->addResponsiveChild(kept, {}, 0));
    auto centred = scene->addChild(scene->addResponsiveChild(zem::Quad::create(200, 100), {{"align", "center"}}));
    stage->setSize(1536, 768);
    Q::onResize();
    EXPECT_FLOAT_EQ(kept->scaleX(), 0.3f);
    // The stage is now 1.5 times as wide as 1024 but still 768 high. The expected 1.25 is the mean
    // of 1.5 and 1, so following the width alone or the height alone would not pass.
    EXPECT_FLOAT_EQ(centred->scaleX(), 1.25f);
    EXPECT_NEAR(centre(*centred).x, 768, 1e-3);
    EXPECT_NEAR(centre(*centred).y, 384, 1e-3);
}

TEST_F(QFixture, AlignmentCodesShiftByTheScaledSize) {
    start();
    const struct {
        const char* code;
        float dx, dy;
    } cases[] = {{"tl", 0, 0},   {"tc", -20, 0},   {"tr", -40, 0},   {"cl", 0, -10}, {"cc", -20, -10}, {"cr", -40, -10},
                 {"bl", 0, -20}, {"bc", -20, -20}, {"br", -40, -20}, {"zz", 0, 0},   {"c", 0, 0}};
    for (const auto& c : cases) {
        // A new quad for each code, since setAlign() moves the element relative to where it stands
        // and shifts would add up.
        auto q = zem::Quad::create(20, 10);
        q->setScale(2);
        q->setPosition(100, 100);
        QsetProperties::setAlign(q.get(), c.code);
        EXPECT_FLOAT_EQ(q->x(), 100 + c.dx) << c.code;
        EXPECT_FLOAT_EQ(q->y(), 100 + c.dy) << c.code;
    }
}

TEST_F(QFixture, LayoutRecordsApplyInOrder) {
    start(1000, 500);
    auto q = zem::Quad::create(100, 50);
    QsetProperties::setProperties(q.get(), {{"scaleByWidth", 0.5}});
    // Half of the 1000-pixel stage is 500, five times the quad's 100. The scale goes to both axes,
    // hence scaleY 5 as well.
    EXPECT_FLOAT_EQ(q->width(), 500);
    EXPECT_FLOAT_EQ(q->scaleY(), 5);
    // Order decides the outcome: scaleByHeight asks for 0.2 x 500 = 100 pixels, which is scale 2
    // on both axes, and the later scaleX then overrides the horizontal one only. The unknown name
    // at the end is skipped without disturbing the rest.
    QsetProperties::setProperties(q.get(), {{"scaleByHeight", 0.2}, {"scaleX", 0.5}, {"alpha", 0.25}, {"nothing", 3}});
    EXPECT_FLOAT_EQ(q->height(), 100);
    EXPECT_FLOAT_EQ(q->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(q->alpha(), 0.25f);
    QsetProperties::setProperties(q.get(), {{"fullScreen", 1}});
    EXPECT_FLOAT_EQ(q->width(), 1000);
    EXPECT_FLOAT_EQ(q->height(), 500);
    auto ref = zem::Quad::create(300, 10);
    // With a reference element the fraction is taken of its width instead of the stage's: 0.5 x
    // 300 = 150.
    QsetProperties::setScaleByWidth(q.get(), 0.5, ref.get());
    EXPECT_FLOAT_EQ(q->width(), 150);

    // The hostess: bottom-left at the stage's bottom, then scaled from her top: the bottom
    // edge moves on the first pass and settles on the next.
    auto h = zem::Quad::create(100, 200);
    const QProperties hostess{{"y", 1}, {"align", "bl"}, {"scaleByHeight", 0.9}};
    QsetProperties::setProperties(h.get(), hostess);
    // First pass: y becomes 1 x 500, "bl" takes off the still unscaled height of 200, giving 300,
    // and only then does the scale make her 450 high. Her bottom edge is at 750 for now.
    EXPECT_FLOAT_EQ(h->y(), 300);
    EXPECT_FLOAT_EQ(h->height(), 450);
    QsetProperties::setProperties(h.get(), hostess);
    // Second pass: the height is already 450 when "bl" is applied, so y is 500 - 450 = 50 and the
    // bottom edge lands on 500. Moving the scale ahead of the alignment in the record would change
    // the first pass.
    EXPECT_FLOAT_EQ(h->y() + h->height(), 500);
}

namespace {
struct ClickCase {
    const char* name;
    std::vector<zem::Point> path;  // began, moves..., ended
    bool clicks;
};
}  // namespace

// Plays each path on a button covering x 100 to 200 and y 100 to 140 and compares the whole call
// list, so a missing, extra or misplaced hook shows up. The click depends on where the touch ends,
// not on whether it stayed inside: leaving and coming back still counts.
TEST_F(QFixture, ClickRuleNeedsTheTouchToEndOverItsElement) {
    start();
    auto scene = std::static_pointer_cast<RecordingScene>(Q::changeScene("Test"));
    auto button = std::make_shared<QButton>(100, zem::Texture::solid(100, 40, 0xFF0000FF));
    button->setPosition(100, 100);
    scene->addChild(button);
    const ClickCase cases[] = {
        {"tap", {{150, 120}, {150, 120}}, true},
        {"leave and end elsewhere", {{150, 120}, {400, 400}, {400, 400}}, false},
        {"leave and return", {{150, 120}, {400, 400}, {160, 125}, {160, 125}}, true},
    };
    for (const auto& c : cases) {
        scene->calls.clear();
        scene->clicked.clear();
        down(c.path.front().x, c.path.front().y);
        // The first and last points belong to down() and up(), so only the ones between become
        // moves. A two-point tap has none.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) move(c.path[i].x, c.path[i].y);
        up(c.path.back().x, c.path.back().y);
        std::vector<std::string> want{"onDown"};
        for (size_t i = 1; i + 1 < c.path.size(); ++i) want.push_back("onMove");
        // onClick has to arrive before onUp, so the order of these two pushes is part of the
        // expectation.
        if (c.clicks) want.push_back("onClick");
        want.push_back("onUp");
        EXPECT_EQ(scene->calls, want) << c.name;
        if (c.clicks) {
            ASSERT_EQ(scene->clicked.size(), 1u) << c.name;
            // The reported target must be the button itself and not some child of it, such as its
            // skin.
            EXPECT_EQ(scene->clicked[0], button) << c.name;
        }
    }
    // The touch record keeps the coordinates of the latest event, here the end of the last path at
    // x 160.
    EXPECT_FLOAT_EQ(scene->touch->globalX, 160);

    // Touches are dropped while the runtime or the scene is not taking them.
    scene->calls.clear();
    Q::enableTap = false;
    tap(150, 120);
    // Switched back on before the scene's own flag is tested, so that each of the two gates is
    // seen blocking the tap by itself.
    Q::enableTap = true;
    scene->ready = false;
    tap(150, 120);
    EXPECT_TRUE(scene->calls.empty());
    scene->ready = true;

    // A touch a scroll container took as a drag is no click.
    down(150, 120);
    // Claiming between down and up takes away the click only. The scene still gets its onUp, so
    // code that pairs onDown with onUp stays balanced.
    zem::TouchClaim::claim(*scene->touch);
    up(150, 120);
    EXPECT_EQ(scene->calls, (std::vector<std::string>{"onDown", "onUp"}));
}

TEST_F(QFixture, HoverAndLeavingTheScene) {
    start();
    auto scene = std::static_pointer_cast<RecordingScene>(Q::changeScene("Test"));
    auto a = scene->addChild(zem::Quad::create(100, 100));
    auto b = zem::Quad::create(100, 100);
    b->setX(200);
    scene->addChild(b);
    auto outside = zem::Quad::create(100, 100);
    outside->setX(500);
    // Placed under the root beside the scene, so hovering it counts as having left the scene.
    Q::root->addChild(outside);
    // Drops the hooks recorded while the scene was being created, leaving only the hover calls to
    // compare.
    scene->calls.clear();
    stage->hover(50, 50, 1);
    stage->hover(250, 50, 2);  // from a to b: one onOver, no duplicate for the element left
    stage->hover(550, 50, 3);  // onto something outside the scene
    EXPECT_EQ(scene->calls, (std::vector<std::string>{"onOver", "onOver", "onOut"}));
}

TEST_F(QFixture, DisplayObjectsTweenByName) {
    start();
    auto q = zem::Quad::create(10, 10);
    QTweenOptions o;
    o.to("x", 100).to("alpha", 0).to("width", 110).to("noSuchThing", 5);
    auto tw = QTweenManager::addTween(q, 0.25, o);
    // "noSuchThing" yields no channel, while the three known names do. An unknown name does not
    // reject the whole tween.
    EXPECT_EQ(tw->channels.size(), 3u);
    ticks(1);
    // The tween runs at 100 ticks a second, so 0.25 s is 25 ticks and one tick covers 1/25 of the
    // way: x 0 to 4, alpha 1 to 0.96, width 10 to 14.
    EXPECT_FLOAT_EQ(q->x(), 4);
    EXPECT_FLOAT_EQ(q->alpha(), 0.96f);
    EXPECT_FLOAT_EQ(q->width(), 14);
    ticks(24);
    EXPECT_FLOAT_EQ(q->x(), 100);
    EXPECT_EQ(QTweenManager::count(), 0u);

    // A disposed target is no longer written to and its tween goes at the end of the tick.
    auto r = zem::Quad::create(10, 10);
    QTweenOptions o2;
    o2.to("y", 50);
    QTweenManager::addTween(r, 1, o2);
    ticks(1);
    r->dispose();
    ticks(1);
    // One tick of a 100-tick tween to 50 gives 0.5, and the tick after dispose() adds nothing.
    EXPECT_FLOAT_EQ(r->y(), 0.5f);
    EXPECT_EQ(QTweenManager::count(), 0u);

    // Removal by target finds the tweens of a derived object.
    auto b = std::make_shared<QButton>();
    QTweenManager::addTween(b, 1, o2);
    QTweenManager::addTween(b, 1, o2);
    QTweenManager::removeTweenOf(b.get());
    EXPECT_EQ(QTweenManager::count(), 0u);
    EXPECT_FALSE(QDisplayTarget::property(nullptr, "x"));
}

TEST_F(QFixture, BringToFrontAndBack) {
    auto parent = zem::Container::create();
    auto a = parent->addChild(zem::Quad::create(1, 1));
    auto b = parent->addChild(zem::Quad::create(1, 1));
    auto c = parent->addChild(zem::Quad::create(1, 1));
    QbringTo(a.get());
    // The highest child index is drawn on top, so the front of three children is index 2 and the
    // back is 0. A word other than the known ones leaves the order as it is.
    EXPECT_EQ(parent->getChildIndex(a.get()), 2);
    QbringTo(a.get(), "back");
    EXPECT_EQ(parent->getChildIndex(a.get()), 0);
    QbringTo(a.get(), "middle");
    EXPECT_EQ(parent->getChildIndex(a.get()), 0);
    auto lone = zem::Quad::create(1, 1);
    QbringTo(lone.get());  // no parent: nothing happens
    // Moving a to the front and then to the back restores the order a, b, c, so c is last again.
    EXPECT_EQ(parent->getChildIndex(c.get()), 2);
}

namespace {
// A display object that also takes per-frame updates. It counts them, which lets the test tell no
// update, one per frame and too many apart.
struct Ticker : zem::Quad, QUpdatable {
    Ticker() : zem::Quad(1, 1) {}
    void onUpdate() override { ++updates; }
    int updates = 0;
};
}  // namespace

TEST_F(QFixture, AutoUpdateReachesReadyScenesAndTheirRegisteredElements) {
    start();
    Q::onStart();
    auto scene = Q::changeScene("Test");
    // updateElement() registers the ticker for updates and returns it; it still has to be added to
    // the scene to be displayed.
    auto ticker = scene->updateElement(std::make_shared<Ticker>());
    scene->addChild(ticker);
    frame(2);
    EXPECT_EQ(ticker->updates, 0);  // only with AUTO_UPDATE
    Q::AUTO_UPDATE = true;
    frame(2);
    EXPECT_EQ(ticker->updates, 2);
    // A scene that is not ready passes no updates on, so the count stays at 2 through two more
    // frames.
    scene->ready = false;
    frame(2);
    EXPECT_EQ(ticker->updates, 2);
}

namespace {
// A scene whose click leaves for another scene, as the lobby's play button does.
class LeavingScene : public RecordingScene {
public:
    using RecordingScene::RecordingScene;
    void onClick(const Target& t) override {
        // The call is recorded before the scene changes, because this object may already be
        // disposed or released when changeScene() returns.
        RecordingScene::onClick(t);
        Q::changeScene("Test");
    }
};
}  // namespace

TEST_F(QFixture, AClickThatChangesTheSceneEndsTheTouchQuietly) {
    // Registered ahead of start(), so the entry has to survive Q::start().
    Q::registerScene("Leaving", [](const std::any&) { return std::make_shared<LeavingScene>("Leaving"); });
    start();
    // Held weakly, as a strong reference from the test would keep the old scene alive and hide
    // whether the runtime lets go of it.
    std::weak_ptr<LeavingScene> leaving = std::static_pointer_cast<LeavingScene>(Q::changeScene("Leaving"));
    auto button = std::make_shared<QButton>(100, zem::Texture::solid(100, 40, 0xFF0000FF));
    button->setPosition(100, 100);
    leaving.lock()->addChild(button);
    // Gives up the test's own reference, leaving the button to the scene that is about to go away
    // during the button's click.
    button.reset();
    tap(150, 120);
    // The old scene is gone (or at least disposed) and heard no touch after its click.
    auto old = leaving.lock();
    if (old) {
        EXPECT_TRUE(old->disposed());
        // No onUp after onClick: the scene is replaced in the middle of the touch, and the rest of
        // it must not reach the disposed one.
        EXPECT_EQ(old->calls, (std::vector<std::string>{"onDown", "onClick"}));
    }
    ASSERT_TRUE(Q::scene("Test"));
    EXPECT_FALSE(Q::scene("Leaving"));
}
