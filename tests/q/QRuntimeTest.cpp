/*
 * Exercises the runtime behind Q from start to stop: scale and resolution, scenes and their hooks,
 * texts, asset groups, and the updates that move tweens. Q keeps its state in statics, so a test
 * starts it through the fixture or with its own QPlatform and then reads the results back from Q.
 * Stage size changes and activation events go in through the stage, while frames, timers and the
 * juggler are advanced by hand. Journals, logs and recorded audio calls show which reactions ran
 * and in what order.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <pugixml.hpp>

#include "QTestFixture.h"
#include "assets/AssetManager.h"
#include "display/DisplayEvents.h"
#include "display/Quad.h"
#include "q/QEvents.h"
#include "q/tween/QTweenManager.h"

namespace {
struct Box {
    float w, h;
    double scale;
};
}  // namespace

TEST_F(QFixture, ScaleFactorIsTheMeanOfTheTwoSideQuotients) {
    // Design 1024 x 768 (the 1024 set): longer side over 1024, shorter over 768.
    const Box cases[] = {
        {1024, 768, 1.0},
        {1536, 768, 1.25},                               // 1.5 and 1
        {1024, 1024, 1.0},                               // square: the width alone, not 1.1666
        {768, 1024, 1.0},                                // portrait: larger side against the width
        {1600, 800, (1600.0 / 1024 + 800.0 / 768) / 2},  // a 2:1 phone
        {512, 384, 0.5},
    };
    start();
    Q::onStart();
    // The runtime is started once, so each setSize has to refresh the values by itself. For 1600 x
    // 800 the quotients are 1.5625 and about 1.0417, which gives a scale of about 1.302.
    for (const Box& c : cases) {
        stage->setSize(c.w, c.h);
        EXPECT_DOUBLE_EQ(Q::scaleFactor, c.scale) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(Q::aspectRatio, double(c.w) / c.h);
        EXPECT_DOUBLE_EQ(Q::stageWidth, c.w);
    }
}

TEST_F(QFixture, ResolutionFollowsTheBigResolutionThreshold) {
    const struct {
        float width;
        double resolution, assetScale, designX;
    } cases[] = {{2047, 1024, 0.5, 1024}, {2048, 2048, 1, 2048}, {4000, 2048, 1, 2048}};
    // The widths sit on both sides of the threshold: 2047 is one short and gets the 1024 set,
    // while 2048 itself already gets the large one.
    for (const auto& c : cases) {
        // The asset set is chosen during start, so each case resets Q, sizes the stage and sets
        // the threshold before starting again.
        Q::reset();
        stage->setSize(c.width, 1000);
        QPlatform p;
        p.stage = stage;
        Q::BIG_RESOLUTION = 2048;
        Q::start(p, host);
        EXPECT_EQ(Q::assetResolution, c.resolution) << c.width;
        EXPECT_EQ(Q::assetsScaleFactor, c.assetScale);
        EXPECT_EQ(Q::DESIGN_RESOLUTION.x, c.designX);
        EXPECT_EQ(Q::DESIGN_RESOLUTION.y, c.designX * 0.75);
    }
    // Checks the state left by the last case, measured against the 2048 x 1536 design: 1.953 and
    // 0.651 average to about 1.302.
    EXPECT_EQ(Q::scaleFactor, (4000.0 / 2048 + 1000.0 / 1536) / 2);
}

TEST_F(QFixture, ResizeResetsBeforeLayoutButALanguageChangeDoesNot) {
    start();
    Q::onStart();
    auto scene = Q::changeScene("Test");
    int resets = 0;
    auto sub = stage->addEventListener(QEvents::RESET, [&](zem::Event&) { ++resets; });
    auto box = zem::Quad::create(10, 10);
    scene->addChild(box);
    QTweenOptions o;
    o.to("x", 100);
    QTweenManager::addTween(box, 1, o);
    audio.calls.clear();

    // Changing the language refreshes texts but leaves the running tween alone and sends no RESET.
    Q::changeLanguage("Fr");
    EXPECT_EQ(Q::LANG, "Fr");
    EXPECT_EQ(QTweenManager::count(), 1u);
    EXPECT_EQ(resets, 0);
    EXPECT_FALSE(logged("[Q] reseting"));

    // Cleared so that the journal shows the hooks of the resize alone; onSetText must not be among
    // them.
    journal.clear();
    stage->setSize(1600, 800);
    EXPECT_TRUE(logged("[Q] reseting"));
    EXPECT_EQ(resets, 1);
    // The tween landed where it was going rather than stopping half way.
    EXPECT_EQ(QTweenManager::count(), 0u);
    // The reset finishes tweens by jumping to their target, so the layout that follows works with
    // final positions.
    EXPECT_FLOAT_EQ(box->x(), 100);
    ASSERT_FALSE(audio.calls.empty());
    // Sounds are stopped by the reset as well.
    EXPECT_EQ(audio.calls.back().what, "stopAll");
    EXPECT_EQ(journal, (std::vector<std::string>{"Test.onResize"}));
}

TEST_F(QFixture, AddSceneRunsTheHooksInOrderAndLogsIt) {
    start();
    auto s = Q::addScene("Test");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->visible());
    EXPECT_EQ(journal, (std::vector<std::string>{"Test.onCreate", "Test.onSetText", "Test.onResize"}));
    EXPECT_EQ(Q::scene("Test"), s);
    EXPECT_EQ(Q::scene("Nope"), nullptr);
    // An unregistered name yields null and adds nothing, which the count of one scene below
    // confirms.
    EXPECT_EQ(Q::addScene("Unknown"), nullptr);
    Q::removeScene("Nope");  // nothing to remove
    EXPECT_EQ(Q::scenes().size(), 1u);
    // A scene can be removed by pointer as well as by name; either way it is disposed and taken
    // off its parent.
    Q::removeScene(s);
    EXPECT_TRUE(s->disposed());
    EXPECT_EQ(s->parent(), nullptr);
    EXPECT_TRUE(Q::scenes().empty());
    // The base hook runs once even though the scene's own dispose and the removal both reach it.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Test.onDispose"), 1);
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "[Q] Disposing scene 'Test'"), 1);
    EXPECT_TRUE(logged("[Q] Adding scene 'Test'"));
    EXPECT_EQ(logs[0], "[Q] Starting");
    EXPECT_EQ(logs[1], "[Q] Rendering sistem ready");
}

// An empty any, false, 0 and an empty string reach the factory as no parameter at all, while true,
// "x" and 3 are passed on. A factory therefore can't tell an explicit false or 0 from a missing
// value.
TEST_F(QFixture, ConstructionParameterOnlyWhenSet) {
    start();
    std::vector<bool> given;
    Q::registerScene("P", [&](const std::any& p) {
        given.push_back(p.has_value());
        return std::make_shared<RecordingScene>("P");
    });
    for (const std::any& p : {std::any{}, std::any{false}, std::any{0}, std::any{std::string()}, std::any{true},
                              std::any{std::string("x")}, std::any{3}})
        Q::addScene("P", nullptr, p);
    EXPECT_EQ(given, (std::vector<bool>{false, false, false, false, true, true, true}));
}

TEST_F(QFixture, ChangeSceneSweepsPopupsOverlaysDelayedCallsAndTweens) {
    start();
    auto first = Q::changeScene("Test");
    auto overlay = Q::addScene("Waitting");
    bool closed = false;
    auto popup = std::make_shared<QPopup>();
    popup->onClose = [&] { closed = true; };
    QPopupManager::showPopup(popup);
    int closeEvents = 0;
    auto sub = stage->addEventListener(QEvents::ON_POPUP_CLOSE, [&](zem::Event&) { ++closeEvents; });
    bool fired = false;
    // Due at 0.5, so advancing the juggler by a full second after the scene change would run it if
    // it had survived.
    auto call = juggler.delayedCall(0.5, [&] { fired = true; });
    auto box = zem::Quad::create(1, 1);
    first->addChild(box);
    QTweenOptions o;
    o.to("alpha", 0);
    QTweenManager::addTween(box, 1, o);
    EXPECT_EQ(Q::root->numChildren(), 4);  // scene, overlay, backdrop, popup

    // Changing to a scene of the same name still builds a fresh one and disposes the old.
    auto second = Q::changeScene("Test");
    juggler.advanceTime(1);
    EXPECT_FALSE(fired);
    EXPECT_EQ(QTweenManager::count(), 0u);
    EXPECT_TRUE(QPopup::opens.empty());
    EXPECT_FALSE(closed);  // swept, not closed: no close behaviour runs during a scene change
    EXPECT_EQ(closeEvents, 0);
    EXPECT_TRUE(first->disposed());
    EXPECT_TRUE(overlay->disposed());
    EXPECT_TRUE(popup->disposed());
    ASSERT_EQ(Q::root->numChildren(), 1);
    EXPECT_EQ(Q::root->getChildAt(0), second);
    EXPECT_EQ(Q::scenes().size(), 1u);
}

// A name may be registered more than once, and removal by name takes one instance per call.
// Overlays opened twice therefore need two removals.
TEST_F(QFixture, TwoWaittingOverlaysAreRemovedOneAtATime) {
    start();
    Q::changeScene("Test");
    auto a = Q::addScene("Waitting");
    auto b = Q::addScene("Waitting");
    ASSERT_NE(a, b);
    EXPECT_EQ(Q::root->numChildren(), 3);
    Q::removeScene("Waitting");
    EXPECT_EQ(Q::root->numChildren(), 2);
    ASSERT_NE(Q::scene("Waitting"), nullptr);
    // Exactly one of the two is gone; the test leaves open which.
    EXPECT_TRUE(a->disposed() != b->disposed());
    Q::removeScene("Waitting");
    EXPECT_EQ(Q::scene("Waitting"), nullptr);
    EXPECT_EQ(Q::root->numChildren(), 1);
}

TEST_F(QFixture, ScenesInsideARemovedElementLeaveTheRegistry) {
    start();
    auto outer = Q::addScene("Test");
    auto inner = Q::addScene("Waitting", outer.get());
    EXPECT_EQ(inner->parent(), outer.get());
    // Removing a display element also unregisters and disposes the scenes below it, so inner goes
    // although it was not named.
    Q::removeElement(outer);
    EXPECT_TRUE(Q::scenes().empty());
    EXPECT_TRUE(inner->disposed());
    Q::changeLanguage("En");  // no hook of a disposed scene runs
    // The single entry dates from addScene; the language change must not add another.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Waitting.onSetText"), 1);
}

TEST_F(QFixture, TextsBeforeLoadMissingAndWithLineBreaks) {
    start();
    // Before a language document is set, getText returns nullopt and text() turns that into an
    // empty string. Once a document is there, a missing key gives an empty string from getText
    // itself.
    EXPECT_EQ(Q::getText("PLAY_NOW"), std::nullopt);
    EXPECT_EQ(Q::text("PLAY_NOW"), "");
    std::vector<double> ratios;
    auto sub = stage->addEventListener(QEvents::ON_RESOURCES_LOADED2, [&](zem::Event& e) {
        ratios.push_back(QEvents::from(e)->resultAs<QLoadProgress>()->ratio);
    });
    bool done = false;
    // The language file's path carries a query of its own; the cache query is added after it.
    Q::createGeneralAssets({"assets/lang.xml?v=3"}, [&] { done = true; });
    frame(3);
    ASSERT_TRUE(done);
    ASSERT_FALSE(ratios.empty());
    EXPECT_EQ(ratios.back(), 1.0);
    // The asset name is the file name without folder, extension or query, so assets/lang.xml?v=3
    // is found as lang.
    Q::XML_Lang = Q::geeralAssetsManager->getXml("lang");
    ASSERT_TRUE(Q::XML_Lang);
    Q::LANG = "En";
    EXPECT_EQ(Q::getText("BUY_CHIPS"), "BUY CHIPS\n& ZEM");
    EXPECT_EQ(Q::getText("NO_SUCH_KEY"), "");
    // An unknown language gives an empty text and does not fall back to another one.
    Q::LANG = "Xx";
    EXPECT_EQ(Q::getText("BUY_CHIPS"), "");

    // A key that only another language has gives "" too.
    auto doc = std::make_shared<pugi::xml_document>();
    ASSERT_TRUE(doc->load_string("<Language><En><A value='a'/></En><Fr><B value='b'/></Fr></Language>"));
    Q::XML_Lang = doc;
    Q::LANG = "En";
    EXPECT_EQ(Q::getText("A"), "a");
    EXPECT_EQ(Q::getText("B"), "");
}

TEST_F(QFixture, TexturesResolveThroughTheGroupsInOrder) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("zem_q_groups_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Both files end up with the asset name same, since the folder is not part of it. Their
    // widths, 4 and 8, reveal which group answered.
    zem::Bitmap(4, 4, 0xFF0000FF).savePng((dir / "same.png").string());
    fs::create_directories(dir / "big");
    zem::Bitmap(8, 8, 0x0000FFFF).savePng((dir / "big" / "same.png").string());
    zem::Bitmap(16, 16, 0x00FF00FF).savePng((dir / "pre.png").string());
    // The temporary stream closes at the end of this statement, so the atlas file is complete on
    // disk before anything loads it.
    std::ofstream(dir / "pre.xml") << "<TextureAtlas imagePath=\"pre.png\"><SubTexture name=\"sub1\" x=\"0\" y=\"0\" "
                                      "width=\"5\" height=\"6\"/></TextureAtlas>";
    stage->setSize(1024, 768);
    QPlatform p;
    p.stage = stage;
    p.assetsDir = dir.string();
    Q::start(p, host);
    Q::createGeneralAssets({"same.png"});
    Q::createResources({"big/same.png"});
    Q::preloaderAssetsManager->enqueue(std::vector<std::string>{"pre.xml", "pre.png"});
    Q::preloaderAssetsManager->loadAllNow();
    frame(3);
    auto t = Q::getTexture("same");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 8);  // the lobby group comes before the general group
    // No atlas called ignored exists, yet the texture is found: the second argument does not
    // narrow this search, which also reaches the preloader group.
    auto sub = Q::getTexture("sub1", "ignored");
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->height(), 6);
    EXPECT_EQ(Q::getTextureAtlas("pre"), nullptr);  // the preloader group holds it, unsearched
    EXPECT_EQ(Q::getTexture("nothing"), nullptr);
    fs::remove_all(dir);
}

TEST_F(QFixture, PreloaderGroupOpensThePreloaderAndStartsUpdates) {
    start();
    std::vector<bool> params;
    Q::registerScene("Preloader", [&](const std::any& p) {
        // has_value() guards the cast, because any_cast throws on an empty any.
        params.push_back(p.has_value() && std::any_cast<bool>(p));
        return std::make_shared<RecordingScene>("Preloader");
    });
    // A reference, so that the check after the frame sees the count as it is then.
    const int& ready = host.preloaderReadies;
    int progress = 0;
    auto sub = stage->addEventListener(QEvents::ON_RESOURCES_LOADED, [&](zem::Event&) { ++progress; });
    // Even an empty group completes on a frame and not inside this call, which is why the tween
    // added below is there to be swept by the scene change.
    Q::createPreloaderResources({});
    auto box = zem::Quad::create(1, 1);
    QTweenOptions o;
    o.to("x", 10);
    QTweenManager::addTween(box, 0.1, o);
    frame();  // the group completes; frame updates begin from the next frame
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(params, std::vector<bool>{true});
    ASSERT_NE(Q::scene("Preloader"), nullptr);
    EXPECT_EQ(progress, 0);  // the preloader group reports nothing
    // The scene change removed the tween; a new one moves with the frames.
    QTweenManager::addTween(box, 0.1, o);
    frame(2);
    // The two frames move the box one unit each.
    EXPECT_FLOAT_EQ(box->x(), 2);
}

// While deactivated, frames pass without moving the tween. Activation resumes it from where it
// stood, so the first frame afterwards brings x to 1 and does not make up for the three that were
// skipped.
TEST_F(QFixture, DeactivationStopsUpdatesAndSoundsUntilActivation) {
    start();
    Q::onStart();
    auto box = zem::Quad::create(1, 1);
    QTweenOptions o;
    o.to("x", 10);
    QTweenManager::addTween(box, 0.1, o);
    audio.calls.clear();
    stage->dispatch(zem::DisplayEvents::DEACTIVATE);
    EXPECT_TRUE(logged("system deactivate"));
    ASSERT_EQ(audio.calls.size(), 1u);
    EXPECT_EQ(audio.calls[0].what, "stopAll");
    frame(3);
    EXPECT_EQ(box->x(), 0);
    stage->dispatch(zem::DisplayEvents::ACTIVATE);
    EXPECT_TRUE(logged("system activate"));
    frame(1);
    EXPECT_FLOAT_EQ(box->x(), 1);
    stage->dispatch(zem::DisplayEvents::ACTIVATE);  // no longer listened to
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "system activate"), 1);
}

TEST_F(QFixture, IntervalUpdatesWithATimerDelay) {
    start();
    // Both settings are in place before onStart, where the interval takes over from the frames.
    Q::TIMER_DELAY = 50;
    Q::AUTO_UPDATE = true;
    auto box = zem::Quad::create(1, 1);
    QTweenOptions o;
    o.to("x", 10);
    Q::onStart();
    QTweenManager::addTween(box, 0.1, o);
    frame(5);
    EXPECT_EQ(box->x(), 0);  // frames do not drive it
    clock.advance(150);
    // One timer update catches up on three 50 ms intervals, each moving the box one unit. The
    // steps are counted, not the elapsed time: 150 ms would already have finished this 0.1 s tween
    // at 10.
    timers.update();
    EXPECT_FLOAT_EQ(box->x(), 3);
}

// Stopping has to clear the scene registry, the stage's children and the asset manager, not just
// the started flag. The closing message must be the last log line, so nothing may log after it.
TEST_F(QFixture, StopTearsDown) {
    start();
    Q::changeScene("Test");
    Q::stop();
    EXPECT_FALSE(Q::started());
    EXPECT_TRUE(Q::scenes().empty());
    EXPECT_EQ(stage->numChildren(), 0);
    EXPECT_EQ(Q::assetsManager, nullptr);
    EXPECT_EQ(logs.back(), "[Q] Closing");
}
