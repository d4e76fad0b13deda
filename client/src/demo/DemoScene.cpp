/*
 * Builds a picture in fixed 1024 x 768 coordinates once, then animates it by passed time. The
 * background picture hangs directly on the scene and is stretched to the stage, while everything
 * else sits in one design container that is scaled as a whole. Creation goes through the factory,
 * because building needs a scene that a shared pointer already owns. After that the stage's resize
 * event drives the layout, and the caller must call update each frame to move the sprites and sway
 * the cards.
 */
#include "demo/DemoScene.h"

#include <cmath>
#include <random>

#include "demo/DemoAtlas.h"
#include "demo/DemoButton.h"
#include "demo/DemoTextInput.h"
#include "display/ColorMatrixFilter.h"
#include "display/KeyboardEvent.h"
#include "display/NineSliceImage.h"
#include "display/Quad.h"
#include "display/ThreeSliceImage.h"

namespace zem::demo {

namespace {
constexpr float kDesignW = 1024, kDesignH = 768;
// Size of the sprite field. The clip rectangle, the random start positions and the bounce limits
// in update all derive from it.
constexpr float kFieldW = 600, kFieldH = 400;

TextFormat format(const char* font, float size, uint32_t color, TextAlign align = TextAlign::Left) {
    TextFormat f;
    f.font = font;
    f.size = size;
    f.color = color;
    f.align = align;
    return f;
}

// The middle 48 x 48 part starts 24 px in and stretches, so the corners keep their size at any w
// and h. Panels ignore touches, being decoration only.
NineSliceImage::Ptr panel(const TextureAtlas& atlas, float x, float y, float w, float h) {
    auto p = NineSliceImage::create(atlas.texture("panel"), Rect{24, 24, 48, 48});
    p->setSize(w, h);
    p->setPosition(x, y);
    p->setTouchable(false);
    return p;
}
}  // namespace

// Building is a second step because build calls shared_from_this, which throws when no shared_ptr
// owns the object yet, as would be the case in the constructor.
std::shared_ptr<DemoScene> DemoScene::create(Stage& stage, Juggler& juggler, int spriteCount) {
    auto s = std::make_shared<DemoScene>();
    s->build(stage, juggler, spriteCount);
    return s;
}

// Children added later draw over earlier ones, so each panel goes in before its contents.
void DemoScene::build(Stage& stage, Juggler& juggler, int spriteCount) {
    atlas_ = DemoAtlas::create();
    const TextureAtlas& a = *atlas_;
    felt_ = Image::create(a.texture("felt"));
    felt_->setTouchable(false);
    addChild(felt_);
    design_ = Container::create();
    addChild(design_);

    // Title bar with rich text in two colours and sizes, and names in other scripts.
    design_->addChild(panel(a, 16, 12, 992, 92));
    auto title = TextField::create(960, 80, "", format("OpenSans", 20, 0xFFFFFF));
    title->setIsHtml(true);
    title->setText(
        "<font face=\"OpenSansExtraBold\" color=\"#FFD34D\" size=\"38\">Zem Poker</font>"
        "<font color=\"#CFE8D5\" size=\"20\">  display runtime &amp; demo</font><br>"
        "<font size=\"18\">Players: <b>\xD0\x96\xD0\xBE\xD1\x80\xD0\xB0 \xE6\x9D\x8E</b>, "
        "<font color=\"#8FD3FF\">Lucky Ace</font> \xF0\x9F\x98\x80 &#9824; &#9829; &lt;all in&gt;</font>");
    title->setPosition(36, 18);
    title->setTouchable(false);
    design_->addChild(title);

    // The sprite field: many chips from one atlas, a tenth of them spinning, clipped.
    design_->addChild(panel(a, 16, 116, kFieldW + 8, kFieldH + 8));
    field_ = Container::create();
    field_->setPosition(20, 120);
    // The rectangle is in the field's own coordinates: it starts at 0, 0 although the field sits
    // at 20, 120. Sprites near the edge are cut there.
    field_->setClipRect(Rect{0, 0, kFieldW, kFieldH});
    field_->setTouchable(false);
    design_->addChild(field_);
    // The fixed seed gives the same arrangement on each run of the same build, which keeps
    // screenshots comparable.
    std::mt19937 rng(7);
    // Adding 12 below puts the start x in 12 to 588 and y in 12 to 388, inside the bounce limits
    // of 8 to 592 and 8 to 392. Speeds are in pixels per second on each axis.
    std::uniform_real_distribution<float> ux(0, kFieldW - 24), uy(0, kFieldH - 24), uv(-90, 90);
    const char* chips[] = {"chip-red", "chip-blue", "chip-gold", "chip-black"};
    // Scales cycle through 0.55, 0.80 and 1.05. Each tenth sprite turns at 3 radians per second,
    // so 250 of 2500 do; as i is then a multiple of 10, i % 4 is 0 or 2 and the spinning ones are
    // red or gold.
    for (int i = 0; i < spriteCount; ++i) {
        auto img = Image::create(a.texture(chips[i % 4]));
        img->setPivot(16, 16);
        img->setScale(0.55f + 0.25f * float(i % 3));
        img->setPosition(ux(rng) + 12, uy(rng) + 12);
        field_->addChild(img);
        sprites_.push_back({img, uv(rng), uv(rng), i % 10 == 0 ? 3.0f : 0.0f});
    }
    // The strip and its label are siblings of the field rather than children, so they lie over all
    // sprites at y 490 to 520.
    auto strip = Quad::create(kFieldW, 30, 0x000000);
    strip->setAlpha(0.55f);
    strip->setPosition(20, 120 + kFieldH - 30);
    strip->setTouchable(false);
    design_->addChild(strip);
    auto fieldLabel =
        TextField::create(kFieldW - 20, 30, std::to_string(spriteCount) + " sprites from one atlas, a tenth spinning",
                          format("OpenSansBold", 16, 0xFFFFFF, TextAlign::Right));
    // The format helper sets no vertical alignment, so the label's own format is copied, changed
    // and put back. The lambda runs at once.
    fieldLabel->setFormat([&] {
        auto f = fieldLabel->format();
        f.verticalAlign = VerticalAlign::Center;
        return f;
    }());
    fieldLabel->setPosition(20, 120 + kFieldH - 30);
    fieldLabel->setTouchable(false);
    design_->addChild(fieldLabel);

    // Nested scaled and clipped containers holding a fan of cards.
    design_->addChild(panel(a, 636, 116, 372, 210));
    auto outer = Container::create();
    outer->setPosition(640, 120);
    outer->setClipRect(Rect{0, 0, 364, 202});
    design_->addChild(outer);
    spinner_ = Container::create();
    spinner_->setPosition(182, 150);
    spinner_->setScale(1.25f);
    outer->addChild(spinner_);
    auto inner = Container::create();
    // This clip lies inside the swaying, scaled container, so it moves with the cards, whereas the
    // outer clip stays still. Its lower edge is y = 0, the line of the cards' pivots, so whatever
    // hangs below that line is cut off.
    inner->setClipRect(Rect{-120, -110, 240, 110});
    spinner_->addChild(inner);
    const char* cards[] = {"card-back", "card-ah", "card-ks", "card-back", "card-ah"};
    for (int i = 0; i < 5; ++i) {
        auto c = Image::create(a.texture(cards[i]));
        c->setPivot(35, 98);
        // All five cards turn about the same point by -0.5, -0.25, 0, 0.25 and 0.5 radians, which
        // spreads them into a fan.
        c->setRotation(-0.5f + 0.25f * float(i));
        inner->addChild(c);
    }

    // A greyed (folded) card next to the same card in colour.
    design_->addChild(panel(a, 636, 334, 372, 190));
    auto live = Image::create(a.texture("card-ks"));
    live->setPosition(680, 352);
    design_->addChild(live);
    auto folded = Image::create(a.texture("card-ks"));
    folded->setPosition(780, 352);
    folded->setFilter(ColorMatrixFilter::greyed());
    design_->addChild(folded);
    auto tinted = Image::create(a.texture("card-ah"));
    tinted->setPosition(880, 352);
    tinted->setFilter(std::make_shared<ColorMatrixFilter>(ColorMatrixFilter().tint(0x3FA0FF, 0.6f)));
    design_->addChild(tinted);
    const char* captions[] = {"playing", "folded", "tinted"};
    for (int i = 0; i < 3; ++i) {
        auto cap = TextField::create(100, 30, captions[i], format("OpenSans", 17, 0xEDE3C8, TextAlign::Center));
        // Captions are centred in boxes of 100 px, so their middles are at 715, 815 and 915, each
        // 35 px right of its card's left edge.
        cap->setPosition(665 + 100 * i, 462);
        design_->addChild(cap);
    }

    // Bottom bar: stretched skins, a button with a counter, a text entry.
    design_->addChild(panel(a, 16, 536, 992, 216));
    float widths[] = {120, 200, 320};
    float bx = 40;
    // bx runs 40, 176, 392 and ends at 728, where the note after the loop starts with 8 px more.
    for (float w : widths) {
        auto s = ThreeSliceImage::create(a.texture("button-green"));
        s->setWidth(w);
        s->setPosition(bx, 556);
        design_->addChild(s);
        auto t = TextField::create(w, 52, std::to_string(int(w)) + " px",
                                   format("OpenSansBold", 18, 0xFFFFFF, TextAlign::Center));
        t->setFormat([&] {
            auto f = t->format();
            f.verticalAlign = VerticalAlign::Center;
            return f;
        }());
        t->setPosition(bx, 556);
        t->setTouchable(false);
        design_->addChild(t);
        bx += w + 16;
    }
    auto sliceNote =
        TextField::create(300, 56, "three-slice skins, one 100 px texture", format("OpenSans", 16, 0xEDE3C8));
    sliceNote->setPosition(bx + 8, 556);
    sliceNote->setWordWrap(true);
    design_->addChild(sliceNote);

    button_ = DemoButton::create(a, "button-green", "Deal", 220);
    button_->setPosition(40, 628);
    design_->addChild(button_);
    counter_ = TextField::create(220, 56, "Clicks: 0", format("OpenSansBold", 22, 0xFFD34D));
    counter_->setPosition(280, 628);
    counter_->setFormat([&] {
        auto f = counter_->format();
        f.verticalAlign = VerticalAlign::Center;
        return f;
    }());
    design_->addChild(counter_);
    // The callbacks are stored in children that the scene owns, so they hold it weakly; a strong
    // pointer would form a cycle and the scene would never be freed.
    std::weak_ptr<DemoScene> self = std::static_pointer_cast<DemoScene>(shared_from_this());
    button_->onClick = [self] {
        if (auto s = self.lock()) s->counter_->setText("Clicks: " + std::to_string(++s->clicks_));
    };

    input_ = DemoTextInput::create(a, 420, juggler);
    input_->setPosition(560, 632);
    design_->addChild(input_);
    echo_ = TextField::create(420, 30, "Enter sends the line here", format("OpenSans", 16, 0xCFE8D5));
    echo_->setPosition(566, 688);
    design_->addChild(echo_);
    input_->onSubmit = [self](const std::string& t) {
        if (auto s = self.lock()) {
            s->echo_->setText("You said: " + t);
        }
    };

    subs_ += stage.addEventListener(DisplayEvents::RESIZE, [self](Event& e) {
        auto s = self.lock();
        if (const auto* r = ResizeEvent::from(e); s && r) s->layout(r->width(), r->height());
    });
    // Places everything for the current stage size, without waiting for a resize event.
    layout(stage.stageWidth(), stage.stageHeight());
}

// The smaller ratio keeps the whole design visible and undistorted, centred in the space left. For
// 1280 x 720 the ratios are 1.25 and 0.9375, so the design becomes 960 x 720 at x = 160, y = 0.
void DemoScene::layout(float w, float h) {
    felt_->setWidth(w);
    felt_->setHeight(h);
    float s = std::min(w / kDesignW, h / kDesignH);
    design_->setScale(s);
    design_->setPosition((w - kDesignW * s) / 2, (h - kDesignH * s) / 2);
}

void DemoScene::update(double seconds) {
    time_ += seconds;
    auto dt = float(seconds);
    for (auto& sp : sprites_) {
        float x = sp.image->x() + sp.vx * dt, y = sp.image->y() + sp.vy * dt;
        // Turning the speed round and clamping belong together. A sprite at 590 moving 9 px
        // reaches 599, is put at 592 and heads back next frame. Without the clamp it could still
        // be outside after a shorter frame and flip again, sticking to the edge.
        if (x < 8 || x > kFieldW - 8) sp.vx = -sp.vx;
        if (y < 8 || y > kFieldH - 8) sp.vy = -sp.vy;
        sp.image->setPosition(std::clamp(x, 8.0f, kFieldW - 8), std::clamp(y, 8.0f, kFieldH - 8));
        if (sp.spin != 0) sp.image->setRotation(sp.image->rotation() + sp.spin * dt);
    }
    // Computed from the total time rather than added up, so the sway stays within 0.12 radians
    // either way and repeats about every 7.9 seconds.
    spinner_->setRotation(0.12f * float(std::sin(time_ * 0.8)));
}

}  // namespace zem::demo
