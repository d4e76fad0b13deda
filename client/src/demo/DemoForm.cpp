/*
 * Shows the UI controls at work on one screen: a form that is posted over HTTP, a scrolling list
 * of tables, and a progress bar driven by an asset queue. build makes the atlas first, because the
 * skins are cut from it, and places the controls in a container of fixed design size that layout
 * fits to the stage. Loading advances through update, which the owner has to keep calling.
 * Callbacks hold the form weakly and do nothing once it is gone.
 */
#include "demo/DemoForm.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "demo/DemoAtlas.h"
#include "display/DisplayEvents.h"
#include "display/KeyboardEvent.h"
#include "display/NineSliceImage.h"
#include "display/Quad.h"
#include "display/ThreeSliceImage.h"
#include "ui/UiEvents.h"

namespace zem::demo {

namespace {
constexpr float kDesignW = 1024, kDesignH = 768;

TextFormat format(const char* font, float size, uint32_t color, TextAlign align = TextAlign::Left) {
    TextFormat f;
    f.font = font;
    f.size = size;
    f.color = color;
    f.align = align;
    f.verticalAlign = VerticalAlign::Center;
    return f;
}

// The panel picture is 96 wide, so the centre rectangle leaves 24 on each side, enough to keep the
// rounded corners from being stretched. Panels are only background and take no touches.
NineSliceImage::Ptr panel(const TextureAtlas& atlas, float x, float y, float w, float h) {
    auto p = NineSliceImage::create(atlas.texture("panel"), Rect{24, 24, 48, 48});
    p->setSize(w, h);
    p->setPosition(x, y);
    p->setTouchable(false);
    return p;
}

// The box is 1.6 times the font size high, 28.8 for the default 18, and format centres the text
// vertically in it.
Label::Ptr label(const std::string& text, float x, float y, float w, float size = 18, uint32_t color = 0xEDE3C8,
                 const char* font = "OpenSansBold") {
    auto l = Label::create(text, format(font, size, color), w, size * 1.6f);
    l->setPosition(x, y);
    return l;
}

TextInput::Ptr input(const TextureAtlas& a, float x, float y, float w) {
    auto in = TextInput::create(w, 44);
    // The corners of the field picture reach 11 pixels in, so a border of 12 keeps them whole.
    auto bk = NineSliceImage::create(a.texture("field"), Rect{12, 12, 24, 24});
    in->setBackgroundSkin(bk);
    in->setPaddings(12, 12, 4, 4);
    TextFormat f = format("OpenSans", 18, 0x1B1B1B);
    // Overrides the vertical centring that format sets.
    f.verticalAlign = VerticalAlign::Top;
    in->setTextFormat(f);
    in->setPosition(x, y);
    return in;
}
}  // namespace

// Construction takes two steps because build calls shared_from_this, which works only once a
// shared_ptr owns the form.
std::shared_ptr<DemoForm> DemoForm::create(Stage& stage, HttpClient& http, Options options) {
    auto f = std::make_shared<DemoForm>(http, std::move(options));
    f->build(stage);
    return f;
}

// Removes just the sample folder that startLoading made; a folder given in the options never gets
// into sampleDir_. The error_code overload keeps a failed removal from throwing out of the
// destructor.
DemoForm::~DemoForm() {
    if (!sampleDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(sampleDir_, ec);
    }
}

void DemoForm::build(Stage& stage) {
    atlas_ = DemoAtlas::create();
    const TextureAtlas& a = *atlas_;
    // Added to the form itself and not to design_, so it can be stretched over the whole stage
    // while the controls keep their proportions.
    felt_ = Image::create(a.texture("felt"));
    felt_->setTouchable(false);
    addChild(felt_);
    design_ = Container::create();
    addChild(design_);
    // The form keeps its subscriptions in subs_, so a handler holding a shared_ptr to the form
    // could keep it alive through its own member.
    std::weak_ptr<DemoForm> self = std::static_pointer_cast<DemoForm>(shared_from_this());

    // Sign-in form.
    design_->addChild(panel(a, 16, 16, 560, 736));
    design_->addChild(label("UI kit", 44, 30, 500, 30, 0xFFD34D, "OpenSansExtraBold"));
    design_->addChild(label("E-MAIL", 44, 90, 300));
    email_ = input(a, 44, 122, 380);
    email_->setPrompt("name@example.com");
    email_->setMaxChars(64);
    design_->addChild(email_);
    design_->addChild(label("PASSWORD", 44, 178, 300));
    password_ = input(a, 44, 210, 380);
    password_->setDisplayAsPassword(true);
    password_->setPrompt("password");
    design_->addChild(password_);
    // The two fields name each other, so moving the focus on goes round between them.
    email_->setNextFocus(password_);
    password_->setNextFocus(email_);

    design_->addChild(label("REMEMBER ME", 44, 278, 200));
    auto track = [&](uint32_t color) { return Quad::create(110, 40, color); };
    auto thumb = Image::create(a.texture("chip-gold"));
    thumb->setWidth(40);
    thumb->setHeight(40);
    remember_ = ToggleSwitch::create(track(0x2F8F46), track(0x5A5A5A), thumb);
    remember_->setTextFormat(format("OpenSansBold", 16, 0xFFFFFF));
    remember_->setOnText("YES");
    remember_->setOffText("NO");
    remember_->setIsSelected(true);
    remember_->setPosition(240, 276);
    design_->addChild(remember_);

    // Bet slider, vertical, maximum at the top.
    auto rail = Quad::create(14, 300, 0x2A1A0E);
    auto knob = Image::create(a.texture("chip-red"));
    knob->setWidth(44);
    knob->setHeight(44);
    bet_ = Slider::create(Slider::Direction::Vertical, rail, knob);
    bet_->setMinimum(20);
    bet_->setMaximum(2000);
    bet_->setStep(20);
    bet_->setThumbInset(2);
    bet_->setValue(600);
    bet_->setPosition(470, 110);
    design_->addChild(bet_);
    betLabel_ = label("", 420, 420, 140, 20, 0xFFD34D);
    betLabel_->setTextFormat(format("OpenSansBold", 20, 0xFFD34D, TextAlign::Center));
    design_->addChild(betLabel_);
    auto showBet = [self] {
        if (auto s = self.lock()) s->betLabel_->setText("BET $" + std::to_string(int(s->bet_->value())));
    };
    // The value was set before the listener below exists, so the label is filled once by hand,
    // with "BET $600".
    showBet();
    subs_ += bet_->addEventListener(UiEvents::CHANGE, [showBet](Event&) { showBet(); });

    // Send button and its outcome.
    send_ = Button::create(ThreeSliceImage::create(a.texture("button-green")));
    send_->setDownSkin(ThreeSliceImage::create(a.texture("button-green-down")));
    send_->setHoverSkin(ThreeSliceImage::create(a.texture("button-green-hover")));
    send_->setTextFormat(format("OpenSansBold", 22, 0xFFFFFF));
    send_->setSize(240, send_->buttonHeight());
    send_->setLabel("SEND FORM");
    send_->setPosition(44, 350);
    design_->addChild(send_);
    subs_ += send_->addEventListener(UiEvents::TRIGGERED, [self](Event&) {
        if (auto s = self.lock()) s->send();
    });
    // Enter in the e-mail field does the same as the button.
    subs_ += email_->addEventListener(UiEvents::ENTER, [self](Event&) {
        if (auto s = self.lock()) s->send();
    });
    result_ = label("Not sent yet", 44, 420, 360, 16, 0xCFE8D5, "OpenSans");
    design_->addChild(result_);

    // The asset group's progress.
    design_->addChild(label("LOADING ART", 44, 520, 300));
    auto bg = ThreeSliceImage::create(a.texture("field"));
    bg->setWidth(480);
    auto fill = ThreeSliceImage::create(a.texture("button-green"));
    // Eight less than the background leaves 4 above and 4 below, matching the padding set on the
    // bar.
    fill->setHeight(bg->height() - 8);
    progress_ = ProgressBar::create(bg, fill);
    progress_->setPadding(4);
    progress_->setPosition(44, 556);
    design_->addChild(progress_);
    progressLabel_ = label("", 44, 556 + bg->height() + 8, 480, 16, 0xCFE8D5, "OpenSans");
    design_->addChild(progressLabel_);

    buildList();
    startLoading();

    subs_ += stage.addEventListener(DisplayEvents::RESIZE, [self](Event& e) {
        auto s = self.lock();
        if (const auto* r = ResizeEvent::from(e); s && r) s->layout(r->width(), r->height());
    });
    // The listener reports only later changes of size, so the first layout is done directly.
    layout(stage.stageWidth(), stage.stageHeight());
}

void DemoForm::buildList() {
    const TextureAtlas& a = *atlas_;
    design_->addChild(panel(a, 592, 16, 416, 736));
    design_->addChild(label("TABLES", 620, 30, 300, 24, 0xFFD34D, "OpenSansExtraBold"));
    list_ = ScrollContainer::create(360, 600);
    list_->setPosition(620, 76);
    std::weak_ptr<DemoForm> self = std::static_pointer_cast<DemoForm>(shared_from_this());
    // Rows are 48 high and placed by index, so 50 of them make 2400 units in a 600-high window,
    // which shows twelve and a half at a time. Blinds grow with the index, from $10/$20 to
    // $500/$1000. Row size, skin size and the step in setY must change together.
    for (int i = 0; i < 50; ++i) {
        auto row = Button::create(Quad::create(360, 48, i % 2 ? 0x173D24 : 0x1F4D2E));
        row->setDownSkin(Quad::create(360, 48, 0x3C7A4E));
        row->setTextFormat(format("OpenSans", 18, 0xF2F2F2));
        row->setHorizontalAlign("left");
        row->setPaddings(16, 16, 0, 0);
        row->setLabel("Table " + std::to_string(i + 1) + "   blinds $" + std::to_string(10 * (i + 1)) + "/$" +
                      std::to_string(20 * (i + 1)));
        row->setY(i * 48.0f);
        // The index is captured by value, as the loop variable is gone when a row is tapped.
        // rowLabel_ is created after the loop, which works because the handler looks it up only
        // then.
        subs_ += row->addEventListener(UiEvents::TRIGGERED, [self, i](Event&) {
            if (auto s = self.lock()) s->rowLabel_->setText("Chosen: table " + std::to_string(i + 1));
        });
        list_->addItem(row);
    }
    design_->addChild(list_);
    rowLabel_ = label("Drag to scroll, tap to choose", 620, 692, 360, 16, 0xCFE8D5, "OpenSans");
    design_->addChild(rowLabel_);
}

// Collects the files to load, or makes a sample set, and starts the queue that feeds the progress
// bar.
void DemoForm::startLoading() {
    std::vector<std::string> files;
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code forms turn a missing or unreadable folder into an empty list, which leads to
    // the samples below.
    if (!options_.assetDir.empty() && fs::is_directory(options_.assetDir, ec))
        for (auto& e : fs::recursive_directory_iterator(options_.assetDir, ec)) {
            auto ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".png" || ext == ".xml" || ext == ".jpg"))
                files.push_back(fs::relative(e.path(), options_.assetDir).string() + "?111");
        }
    std::string base = options_.assetDir;
    // Also reached when the folder exists but holds no png, xml or jpg file.
    if (files.empty()) {
        // A sample group: small pictures drawn here, one per frame.
        char tmpl[] = "/tmp/zem-demo-art-XXXXXX";
        // mkdtemp writes the final name into its argument, which is why tmpl is a local array and
        // not a string literal. If it fails, the list stays empty and nothing is queued.
        if (::mkdtemp(tmpl)) {
            sampleDir_ = base = tmpl;
            for (int i = 0; i < 90; ++i) {
                // Varies the top byte of the colour: picture 1 adds 37 to 0x20 and gets 0x45. The
                // sum is at most 32 + 199 = 231, so it never overflows the byte.
                Bitmap b(64, 64, 0x204020FF + (static_cast<uint32_t>(i * 37 % 200) << 24));
                std::string name = "sample-" + std::to_string(i) + ".png";
                // Only pictures that were really written are queued, so the total shown counts
                // existing files.
                if (b.savePng(sampleDir_ + "/" + name)) files.push_back(name + "?111");
            }
        }
    }
    AssetManager::Options o;
    o.baseDir = base;
    o.filesPerUpdate = 1;
    // Stored in the member before loadQueue is called, because the progress callback reads the
    // counts through assets_.
    assets_ = std::make_unique<AssetManager>(o);
    assets_->enqueue(files);
    std::weak_ptr<DemoForm> self = std::static_pointer_cast<DemoForm>(shared_from_this());
    size_t total = files.size();
    assets_->loadQueue([self, total](double ratio) {
        auto s = self.lock();
        if (!s) return;
        s->progress_->setValue(ratio);
        char text[128];
        // The percentage is cut, not rounded, so a ratio of 0.996 still reads 99%. The loaded and
        // failed counts appear when the ratio reaches 1.
        if (ratio < 1) std::snprintf(text, sizeof text, "%d%% of %zu files", int(ratio * 100), total);
        else
            std::snprintf(text, sizeof text, "Done: %d loaded, %d failed", s->assets_->loadedCount(),
                          s->assets_->failedCount());
        s->progressLabel_->setText(text);
    });
}

void DemoForm::update() {
    // There is no manager until build has reached startLoading, so an earlier call does nothing.
    if (assets_) assets_->update();
}

void DemoForm::send() {
    // The password stays here: only what a report of the form needs is sent.
    FieldList fields{{"email", email_->text()},
                     {"remember", remember_->isSelected() ? "true" : "false"},
                     {"bet", std::to_string(int(bet_->value()))}};
    // Shown before the request starts, so that the outcome written by a callback replaces it and
    // not the other way round.
    result_->setText("Sending to " + options_.postUrl + " ...");
    std::weak_ptr<DemoForm> self = std::static_pointer_cast<DemoForm>(shared_from_this());
    // A reply that arrives after the form is destroyed finds the weak pointer empty and is
    // dropped.
    HttpCallbacks cb;
    cb.onComplete = [self](const HttpResponse& r) {
        if (auto s = self.lock())
            s->result_->setText("Sent: HTTP " + std::to_string(r.status) + ", " + std::to_string(r.body.size()) +
                                " bytes back");
    };
    cb.onError = [self](const HttpResponse& r) {
        if (auto s = self.lock()) s->result_->setText("Failed: " + r.error);
    };
    post_ = http_.sendForm(options_.postUrl, fields, std::move(cb));
}

void DemoForm::layout(float w, float h) {
    felt_->setWidth(w);
    felt_->setHeight(h);
    // The smaller ratio makes the whole design fit, and the spare space is split evenly. A 1280 by
    // 720 stage gives min(1.25, 0.9375) = 0.9375, so the design is 960 wide and starts at x 160, y
    // 0. The felt is stretched to the full stage and fills the margins.
    float s = std::min(w / kDesignW, h / kDesignH);
    design_->setScale(s);
    design_->setPosition((w - kDesignW * s) / 2, (h - kDesignH * s) / 2);
}

}  // namespace zem::demo
