/*
 * Exercises text fields from font lookup to pixels on screen. A field is laid out from its text,
 * format and sizing mode, and the tests read the result back through its bounds, caret positions,
 * render count or a headless frame. Measured sizes depend on the fonts in use, so those checks use
 * tolerances and lower limits rather than exact values.
 */
#include <gtest/gtest.h>

#include "display/Fonts.h"
#include "display/Painter.h"
#include "display/RenderBackend.h"
#include "display/Stage.h"
#include "display/TextField.h"

using namespace zem;

namespace {
TextFormat fmt(float size = 20, uint32_t color = 0xFFFFFF) {
    TextFormat f;
    f.size = size;
    f.color = color;
    return f;
}
}  // namespace

TEST(Fonts, EmbeddedFacesAreRegisteredAndNamesResolve) {
    EXPECT_TRUE(Fonts::ensureRegistered()) << "the build copies Open Sans into assets/fonts";
    struct Case {
        const char* face;
        bool bold;
        const char* family;
        int weight;
    };
    // The Open Sans names carry their own weight: plain "OpenSans" is the light 300, and
    // "OpenSansBold" is 700 without the bold flag. Other names pass through as the family, with
    // 400 or 700 chosen by the flag.
    const Case cases[] = {{"OpenSans", false, "Open Sans", 300},      {"OpenSans", true, "Open Sans", 700},
                          {"OpenSansBold", false, "Open Sans", 700},  {"OpenSansExtraBold", false, "Open Sans", 800},
                          {"DejaVu Sans", false, "DejaVu Sans", 400}, {"DejaVu Sans", true, "DejaVu Sans", 700}};
    for (const auto& c : cases) {
        auto f = Fonts::resolve(c.face, c.bold, false);
        EXPECT_EQ(f.family, c.family) << c.face;
        EXPECT_EQ(f.weight, c.weight) << c.face;
    }
}

TEST(TextField, RendersOnceUntilSomethingChanges) {
    auto stage = Stage::create(200, 60);
    auto t = TextField::create(200, 60, "Hello", fmt(24, 0xFF0000));
    stage->addChild(t);
    auto backend = RenderBackend::createHeadless(200, 60);
    DrawList list;
    auto paint = [&] {
        Painter::paint(*stage, list, 200, 60, 0x000000FF);
        backend->draw(list);
    };
    // The second paint finds nothing changed and reuses the rendered text, so the count stays at
    // 1.
    paint();
    paint();
    EXPECT_EQ(t->renderCount(), 1);
    // Setting equal values must not throw the cached rendering away, since callers may set the
    // same text again and again.
    t->setText("Hello");
    t->setFormat(fmt(24, 0xFF0000));
    paint();
    EXPECT_EQ(t->renderCount(), 1) << "same text and format: cached";
    t->setText("Hello, world");
    paint();
    EXPECT_EQ(t->renderCount(), 2);
    t->setScale(2);  // drawn bigger: rendered again at the new scale to stay sharp
    paint();
    EXPECT_EQ(t->renderCount(), 3);

    // Some pixels of the text are red, the rest is the black background.
    Bitmap f = backend->readFrame();
    int red = 0;
    // Pixels are RGBA, so the top byte is red and the next one green. Asking for low green as well
    // keeps white text from passing as red.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (((f.pixel(x, y) >> 24) & 0xFF) > 200 && ((f.pixel(x, y) >> 16) & 0xFF) < 40) ++red;
    EXPECT_GT(red, 50);
}

TEST(TextField, AutoSizeWrapAndAlignment) {
    auto t = TextField::create(0, 0, "short", fmt(20));
    t->setAutoSize(AutoSize::Both);
    float w1 = t->width();
    EXPECT_GT(w1, 20);
    EXPECT_GT(t->height(), 15);
    t->setText("a much longer line of text");
    EXPECT_GT(t->width(), w1 * 2);

    // Vertical sizing keeps the given width of 100 as the wrap limit and lets only the height
    // grow.
    auto wrap = TextField::create(100, 0, "one two three four five six seven", fmt(20));
    wrap->setAutoSize(AutoSize::Vertical);
    EXPECT_FLOAT_EQ(wrap->width(), 100);
    EXPECT_GT(wrap->height(), 60) << "wrapped onto several lines";

    TextFormat c = fmt(20);
    c.align = TextAlign::Center;
    auto centred = TextField::create(300, 40, "mid", c);
    // The bounds are those of the text within the field, so centred text has its middle at 300 / 2
    // = 150.
    Rect b = centred->textBounds();
    EXPECT_NEAR(b.x + b.width / 2, 150, 2);
    c.align = TextAlign::Right;
    centred->setFormat(c);
    EXPECT_NEAR(centred->textBounds().right(), 300, 2);
}

TEST(TextField, RightToLeftTextKeepsTheFieldsAlignment) {
    // Arabic reads right to left, and a field aligned left or right keeps its side all the same.
    const std::string arabic = "\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA8 \xD8\xA7\xD9\x84\xD8\xA2\xD9\x86";
    for (auto [align, left] : {std::pair{TextAlign::Left, true}, std::pair{TextAlign::Right, false}}) {
        TextFormat f = fmt(20);
        f.align = align;
        auto t = TextField::create(300, 40, arabic, f);
        const Rect b = t->textBounds();
        // Text narrower than 200 in a 300 px field cannot touch both sides, so the checks below
        // really tell left from right.
        ASSERT_LT(b.width, 200);
        if (left) EXPECT_NEAR(b.x, 0, 2);
        else EXPECT_NEAR(b.right(), 300, 2);
    }
}

TEST(TextField, OtherScriptsAndEmojiFindFonts) {
    auto t = TextField::create(400, 40, "\xD0\x96\xD0\xBE\xD1\x80\xD0\xB0 \xE6\x9D\x8E \xF0\x9F\x98\x80", fmt(20));
    EXPECT_EQ(t->unknownGlyphCount(), 0);
    auto html = TextField::create(400, 40, "<font color='#ff0000' size='30'>big</font> &amp; <b>small</b>", fmt(12));
    html->setIsHtml(true);
    EXPECT_EQ(html->unknownGlyphCount(), 0);
    EXPECT_GT(html->textBounds().height, 30) << "the 30 px run sets the line height";
}

TEST(TextField, CaretPositions) {
    auto t = TextField::create(300, 40, "abc", fmt(20));
    t->setWordWrap(false);
    // Caret index 3 lies after the last character of "abc". Points beyond either end of the text
    // give the nearest end, not an error.
    Rect c0 = t->caretRect(0), c3 = t->caretRect(3);
    EXPECT_LT(c0.x, c3.x);
    EXPECT_EQ(t->indexAtPoint({c3.x + 5, c3.y + 5}), 3);
    EXPECT_EQ(t->indexAtPoint({-10, 5}), 0);
}

// The literals are split because a hex escape takes in all hex digits that follow: written
// together, "c" and "d" would become part of the escape.
TEST(TextField, BrokenOrControlCharactersStillShowTheRest) {
    // A name from another player with a stray control byte and a cut UTF-8 sequence.
    for (const char* text : {"ab\x01"
                             "cd",
                             "ab\xE6\x9D"
                             "cd"}) {
        auto t = TextField::create(300, 40, text, fmt(20));
        auto plain = TextField::create(300, 40, "abcd", fmt(20));
        t->setWordWrap(false);
        plain->setWordWrap(false);
        // The odd bytes may add width of their own, so only a lower limit is checked, with 5% of
        // slack.
        EXPECT_GE(t->textBounds().width, plain->textBounds().width * 0.95f) << "nothing lost";
        // The same bytes must also get through the markup path, where a strict parser could reject
        // the whole text.
        t->setIsHtml(true);
        EXPECT_GT(t->textBounds().width, 20);
    }
}
