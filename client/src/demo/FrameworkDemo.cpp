/*
 * Runs a scene framework from start to stop and shows its parts in one scene. The host object
 * drives the loading in stages: the preloader's group, the general group, one last picture, then
 * the change to the demo scene, each stage starting when the one before has finished. Sizes are
 * written in design units and multiplied by the framework's scale factor, and texture folders
 * follow its chosen resolution. With a screenshot name the run is bounded and writes three
 * pictures; otherwise it lasts until the application quits.
 */
#include "demo/FrameworkDemo.h"

#include <cstdio>
#include <string>
#include <vector>

#include "display/Application.h"
#include "display/DisplayEvents.h"
#include "display/Image.h"
#include "display/KeyboardEvent.h"
#include "display/Quad.h"
#include "q/Q.h"
#include "q/QButton.h"
#include "q/QDropDown.h"
#include "q/QEvents.h"
#include "q/QHost.h"
#include "q/QLabel.h"
#include "q/QPager.h"
#include "q/QPopup.h"
#include "q/QPopupManager.h"
#include "q/QProgressBar.h"
#include "q/QScene.h"
#include "q/QServices.h"
#include "q/QToggle.h"
#include "q/utils/QbringTo.h"

namespace zem::demo {
namespace {

// Turns design units into pixels of the chosen art set. It is read at each call, so code using it
// must run after the framework has settled the factor, as the scenes and callbacks here do.
double k() { return Q::assetsScaleFactor; }
std::string set() { return std::to_string(int(Q::assetResolution)); }

// The loading screen: the logo over a bar that follows the lobby group's loading.
class DemoLoading : public QScene {
public:
    DemoLoading() : QScene("Preloader") {}
    void onCreate() override {
        // The quad's 100 x 100 is only a starting size, as fullScreen makes it cover the stage.
        addChild(addResponsiveChild(Quad::create(100, 100, 0x0B2E17), {{"fullScreen", 1}}, 0));
        // A missing logo is skipped, so the loading screen still appears without it.
        if (auto logo = Q::getTexture("logo-zem-general"))
            addChild(addResponsiveChild(Image::create(logo), {{"x", 0.5}, {"y", 0.4}, {"align", "cc"}}));
        auto bar =
            std::make_shared<QProgressBar>(Q::getTexture("progressbar-bg"), Q::getTexture("progressbar-fill"), true);
        bar->setAutoValue(0);
        addChild(addResponsiveChild(bar, {{"x", 0.5}, {"y", 0.75}, {"align", "cc"}}));
    }
};

// A card of the pager: a framed picture, a title and a share button.
class DemoCard : public Container, public QPagerCard {
public:
    DemoCard(int32_t id, int32_t bonus) : id_(id) {
        auto frame = Quad::create(float(600 * k()), float(290 * k()), 0x2A1A0E);
        addChild(frame);
        auto inner = Quad::create(float(580 * k()), float(270 * k()), 0x4A3018);
        // Offset 10 with a size 20 smaller than the frame leaves an even border of 10 units on all
        // sides.
        inner->setPosition(float(10 * k()), float(10 * k()));
        addChild(inner);
        auto title =
            std::make_shared<QLabel>("OpenSansBold", float(40 * k()), 0xF5D27A, "Achievement " + std::to_string(id));
        title->setPosition(float(30 * k()), float(30 * k()));
        addChild(title);
        auto bonusLabel = std::make_shared<QLabel>("OpenSans", float(34 * k()), 0xFFFFFF,
                                                   "Bonus <font color='#7CFC7C'>+" + std::to_string(bonus) + "</font>");
        bonusLabel->setPosition(float(30 * k()), float(100 * k()));
        addChild(bonusLabel);
        share_ = std::make_shared<QButton>(float(240 * k()), Q::getTexture("button-small-facebook"));
        share_->setLabel("SHARE");
        // The button spans 330 to 570 units across, within the inner area that ends at 590.
        share_->setPosition(float(330 * k()), float(190 * k()));
        addChild(share_);
    }
    int32_t achievementId() const override { return id_; }
    // Hands out the same button that is shown on the card, so the pager can recognise it; share_
    // is kept for that.
    std::shared_ptr<DisplayObject> shareButton() const override { return share_; }

private:
    int32_t id_;
    QButton::Ptr share_;
};

// A dialog with a title, a text and an OK button.
class DemoPopup : public QPopup {
public:
    // Positions assume the 1700-unit width that DemoHost sets as the popup default. Changing one
    // means changing the other.
    DemoPopup() {
        auto title = std::make_shared<QLabel>("OpenSansExtraBold", float(64 * k()), 0xF5D27A, "Table rules");
        title->setPosition(float(80 * k()), float(50 * k()));
        addChild(title);
        auto text = std::make_shared<QLabel>(
            "OpenSans", float(40 * k()), 0xFFFFFF,
            "Blinds rise every ten hands.<br/>Chat stays <b>friendly</b>; reports go to the table host.");
        text->setSize(float(1500 * k()), 0);
        text->setWordWrap(true);
        text->setPosition(float(80 * k()), float(200 * k()));
        addChild(text);
        ok = std::make_shared<QButton>(float(420 * k()), Q::getTexture("button-big-register"));
        ok->setLabel("<b>OK</b>");
        // Centres the button: (1700 - 420) / 2 = 640 units from the left.
        ok->setPosition(float((1700 - 420) / 2 * k()), float(800 * k()));
        addChild(ok);
        // Adding the button as a child shows it; this separate call makes it known to the popup as
        // one of its buttons.
        addButton(ok);
    }
    QButton::Ptr ok;
};

// The scene: responsive title, drop-down, toggle, pager and a button that opens the popup.
class DemoFramework : public QScene, public QPagerOwner {
public:
    DemoFramework() : QScene("FrameworkDemo") {}

    // Creates the parts and places them by fractions of the stage, with align naming the point of
    // the part that goes there. The title, the sound label and the popup button stay without text
    // here, because onSetText fills them in.
    void onCreate() override {
        // Falls back to a plain coloured quad when the floor picture isn't loaded, so the scene
        // has a background either way.
        if (auto floor = Q::getTexture("background-floor-general"))
            addChild(addResponsiveChild(Image::create(floor), {{"fullScreen", 1}}, 0));
        else addChild(addResponsiveChild(Quad::create(100, 100, 0x0B2E17), {{"fullScreen", 1}}, 0));

        title_ = std::make_shared<QLabel>("OpenSansExtraBold", float(72 * k()), 0xF5D27A);
        addChild(addResponsiveChild(title_, {{"x", 0.5}, {"y", 0.2}, {"align", "tc"}}));

        auto thumb = std::make_shared<QButton>(float(560 * k()), Q::getTexture("background-field-form"));
        thumb->setPaddings(float(30 * k()), 0, 0, 0);
        drop_ = std::make_shared<QDropDown>(thumb, Q::getTexture("background-item-default"),
                                            Q::getTexture("button-arrow-up"), 0, float(8 * k()));
        // Names are given as markup, so letters outside ASCII are written as character references.
        for (const char* lang : {"English", "Fran&#231;ais", "Espa&#241;ol"}) {
            auto item = std::make_shared<QButton>(float(560 * k()), Q::getTexture("background-item-default"));
            item->setSize(float(560 * k()), float(76 * k()));
            drop_->addItem(item, lang);
        }
        drop_->setProperties("OpenSansBold", float(36 * k()), 0xF3E3C3, "left");
        drop_->setPrompt("Language");
        addChild(addResponsiveChild(drop_, {{"x", 0.08}, {"y", 0.36}}));

        toggle_ =
            std::make_shared<QToggle>(Q::getTexture("radio-background-active"), Q::getTexture("radio-circle-active"),
                                      "OpenSansBold", float(30 * k()), 0xFFFFFF, "ON", "OFF");
        addChild(addResponsiveChild(toggle_, {{"x", 0.92}, {"y", 0.36}, {"align", "tr"}}));
        soundLabel_ = std::make_shared<QLabel>("OpenSansBold", float(40 * k()), 0xFFFFFF);
        addChild(addResponsiveChild(soundLabel_, {{"x", 0.92}, {"y", 0.30}, {"align", "tr"}}));

        open_ = std::make_shared<QButton>(float(460 * k()), Q::getTexture("button-big-register"));
        addChild(addResponsiveChild(open_, {{"x", 0.5}, {"y", 0.92}, {"align", "bc"}}));

        auto tab = std::make_shared<QButton>(float(360 * k()), Q::getTexture("button-standard-tb"),
                                             Q::getTexture("button-standard-hover-tb"));
        tab->setLabel("<b>ACHIEVEMENTS</b>");
        // The scene passes itself as the pager's owner, and the cards come from its pagerCard.
        pager_ = std::make_shared<QPager>(Q::getTexture("background-shelf"), tab, *this, false);
        // Adds ids 1 to 4 with bonuses 250, 500, 750 and 1000.
        for (int i = 1; i <= 4; ++i) pager_->addItem(i, 250 * i);
        addChild(addResponsiveChild(pager_, {{"x", 0.5}, {"y", 0.5}, {"align", "tc"}}));
        pager_->open();
        QbringTo(drop_.get());  // its list opens over the shelf

        // Listens on the stage, which outlives the scene, and captures a bare this. The
        // subscription must therefore be dropped in onDispose, or a later selection would reach a
        // destroyed scene. A choice in the list puts the drop-down's prompt into the title.
        selected_ = Q::stage->addEventListener(
            QEvents::ON_SELECTED, [this](Event&) { title_->setText("Framework demo: " + drop_->prompt()); });
    }

    // Needs the labels and the button that onCreate makes, so it must run after it. Running it
    // again also resets the title to its plain form, dropping a selected language.
    void onSetText() override {
        title_->setText("Framework demo");
        soundLabel_->setText("Sounds");
        open_->setLabel("<b>OPEN POPUP</b>");
    }

    void onClick(const Target& target) override {
        // Clicks on other parts also arrive here and are ignored.
        if (target == open_) showPopup();
    }

    void onDispose() override {
        // Ends the stage listener before the base class takes the scene apart, so no selection
        // event can touch members on their way out.
        selected_.reset();
        QScene::onDispose();
    }

    // Opens the list and switches the toggle on, for a picture of every part.
    void showParts() {
        drop_->open();
        toggle_->setIsSelected(true);
    }

    void showPopup() {
        // Zero or more means such a popup already exists, so repeated clicks don't stack copies.
        if (QPopup::checkPopup<DemoPopup>() >= 0) return;
        QPopupManager::showPopup(std::make_shared<DemoPopup>());
    }

    // The shelf's cards; the demo shares nothing.
    std::shared_ptr<DisplayObject> pagerCard(int32_t id, int32_t bonus) override {
        // Makes a new card for each request; id and bonus are those given to addItem.
        return std::make_shared<DemoCard>(id, bonus);
    }
    void pagerShare(int32_t) override {}

private:
    QLabel::Ptr title_, soundLabel_;
    QDropDown::Ptr drop_;
    QToggle::Ptr toggle_;
    QButton::Ptr open_;
    QPager::Ptr pager_;
    Subscription selected_;
};

// Prefixes each name with the folder of the current art set, so "popups.xml" becomes
// "assets/textures", the resolution number, then "/popups.xml". Call it only once the resolution
// is chosen, which is why the host calls it from its callbacks.
std::vector<std::string> group(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const auto& n : names) out.push_back("assets/textures" + set() + "/" + n);
    return out;
}

}  // namespace

// The demo's answers to the framework: the preloader's group, then the popups' and the demo's.
class DemoHost : public QHost {
public:
    void onReady() override {
        // Brings in what the loading screen needs, along with the floor picture used later by the
        // demo scene.
        Q::createPreloaderResources(group({"preloader.xml", "preloader.png", "big/background-floor-general.png"}));
    }
    void onPreloaderReady() override {
        Q::createGeneralAssets(
            group({"popups.xml", "popups.png", "game.xml", "game.png", "login.xml", "login.png"}), [] {
                // Set inside the callback because the skins can be looked up only after their
                // group has loaded, and before the demo scene can open a popup that relies on
                // them.
                QPopup::DEFAULT_WIDTH = 1700 * Q::assetsScaleFactor;
                QPopup::DEFAULT_HEIGHT = 1030 * Q::assetsScaleFactor;
                QPopup::BACKGROUNDS = {Q::getTexture("popup-general")};
                QPopup::BTN_CLOSE_DEFAULT_SKIN = Q::getTexture("button-close-popup");
                QPopup::BTN_CLOSE_DOWN_SKIN = QPopup::BTN_CLOSE_HOVER_SKIN =
                    Q::getTexture("button-close-popup-pressed");
                // The scene changes only after this last group is in, so onCreate finds its
                // textures.
                Q::createResources(group({"big/wrapper-list-lobby.png"}), [] { Q::changeScene("FrameworkDemo"); });
            });
    }
    bool isMobile() override { return false; }
    std::string deviceMaker() override { return {}; }
    void log(const std::string& line) override { std::fprintf(stderr, "%s\n", line.c_str()); }
};

int runFrameworkDemo(Application& app, const std::string& artRoot, const std::string& screenshot) {
    app.stage().setColor(0x0B2E17);
    Q::BIG_RESOLUTION = 9999;
    Q::DESIGN_RESOLUTION = {2048, 1536};
    Q::MIP_MAPS = true;
    Q::LANG = "En";
    QServices::timers = &app.timers();
    QPopup::DEFAULT_BK_WIDTH_PROCENT = 0.3;
    // The names are plain strings that must match exactly: "FrameworkDemo" is used again by
    // changeScene and by the lookups below. Registering comes before the start, so the framework
    // can create either scene as soon as it needs it.
    Q::registerScene("Preloader", [](const std::any&) { return std::make_shared<DemoLoading>(); });
    Q::registerScene("FrameworkDemo", [](const std::any&) { return std::make_shared<DemoFramework>(); });
    QPlatform p;
    p.stage = app.stagePtr();
    p.juggler = &app.juggler();
    p.timers = &app.timers();
    p.application = &app;
    p.assetsDir = artRoot;
    static DemoHost host;  // the runtime keeps asking it until the next start or reset
    Q::start(p, host);
    // Escape ends app.run in the interactive case, after which the framework is stopped.
    auto keys = app.stage().addEventListener(DisplayEvents::KEY_DOWN, [&](Event& e) {
        if (const auto* key = KeyboardEvent::from(e); key && key->key() == Key::Escape) app.quit();
    });

    if (screenshot.empty()) {
        app.run();
        Q::stop();
        return 0;
    }
    // Load, show the scene, then slide the popup in; bounded so that a missing art set ends too.
    for (int i = 0; i < 600 && !Q::scene("FrameworkDemo"); ++i) app.runFrame();
    // The cast gives null both when no scene was made and when it is of another type, so one check
    // covers both.
    auto scene = std::dynamic_pointer_cast<DemoFramework>(Q::scene("FrameworkDemo"));
    if (!scene) {
        std::fprintf(stderr, "zempoker: the framework demo did not load its art from %s\n", artRoot.c_str());
        Q::stop();
        return 1;
    }
    // Opens the list and flips the toggle first, then gives them 40 frames, so the first picture
    // shows them in their new state.
    scene->showParts();
    app.runFrames(40);
    bool ok = app.saveFrame(screenshot);
    scene->showPopup();
    app.runFrames(6);  // part way down its slide
    // Strips a final ".png" so the suffixes go before it: "shot.png" gives "shot-slide.png" and
    // "shot-popup.png". A name without that ending is used whole, as is the bare name ".png",
    // since the length must exceed 4.
    std::string base = screenshot.size() > 4 && screenshot.substr(screenshot.size() - 4) == ".png"
                           ? screenshot.substr(0, screenshot.size() - 4)
                           : screenshot;
    // saveFrame stands left of && so that it runs even when an earlier picture failed; ok still
    // remembers that failure for the exit code.
    ok = app.saveFrame(base + "-slide.png") && ok;
    // Lets the popup move on from the slide position before the last picture is taken.
    app.runFrames(20);
    ok = app.saveFrame(base + "-popup.png") && ok;
    std::printf("zempoker: wrote %s, %s-slide.png and %s-popup.png\n", screenshot.c_str(), base.c_str(), base.c_str());
    // Every way out after Q::start goes through Q::stop, and a new early return needs it too.
    Q::stop();
    return ok ? 0 : 1;
}

}  // namespace zem::demo
