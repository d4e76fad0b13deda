/*
 * Parses the small HTML dialect of labels into a flat list of styled runs and checks what is
 * derived from it: plain text, colours and Pango markup. The parser is expected to be lenient, so
 * malformed input stays as text or loses its styling instead of failing.
 */
#include <gtest/gtest.h>

#include "display/RichText.h"

using namespace zem;

// Covers the three ways to write an attribute: double quotes, single quotes and none. Nested tags
// give no nested runs; the bold run repeats the colour, size and face it inherits.
TEST(RichText, TagsBecomeRuns) {
    auto runs =
        RichText::parse("Hi <font color=\"#FF0000\" size='20' face=OpenSansBold>red <b>bold</b></font><u>u</u>");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0], (TextRun{"Hi ", {}, {}, {}, false, false}));
    EXPECT_EQ(runs[1], (TextRun{"red ", 0xFF0000, 20.0f, std::string("OpenSansBold"), false, false}));
    EXPECT_EQ(runs[2], (TextRun{"bold", 0xFF0000, 20.0f, std::string("OpenSansBold"), true, false}));
    EXPECT_EQ(runs[3], (TextRun{"u", {}, {}, {}, false, true}));
}

// Closing a font brings back the whole outer state, including what was unset: "c" gets its colour
// back and has no size again, and "d" has neither.
TEST(RichText, NestedFontsRestoreTheOuterOnClose) {
    auto runs = RichText::parse("<font color='#112233'>a<font color='#445566' size='9'>b</font>c</font>d");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[1].color, 0x445566u);
    EXPECT_EQ(runs[1].size, 9.0f);
    EXPECT_EQ(runs[2].color, 0x112233u);
    EXPECT_FALSE(runs[2].size.has_value());
    EXPECT_FALSE(runs[3].color.has_value());
}

TEST(RichText, PlainTextOfTagsAndReferences) {
    struct Case {
        const char* html;
        const char* plain;
    };
    const Case cases[] = {
        {"a<br>b<BR/>c", "a\nb\nc"},
        {"&lt;b&gt; &amp; &#37; &#39; &#92; &quot;", "<b> & % ' \\ \""},
        {"&#x41;&#66;&#9824;", "AB\xE2\x99\xA0"},
        {"&#0; &#x110000;", "\xEF\xBF\xBD \xEF\xBF\xBD"},  // not characters: replacement sign
        {"Buy Chips & ZEM", "Buy Chips & ZEM"},            // a bare & stays
        {"&unknown; &#; &#xZZ;", "&unknown; &#; &#xZZ;"},
        {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},  // '<' not starting a tag stays
        {"<p>para</p><i>x</i>", "parax"},        // unknown tags are dropped
        {"<b>never closed", "never closed"},
        {"<font color='#fff'", "<font color='#fff'"},  // no '>': text
        {"</b>stray close", "stray close"},
    };
    for (const auto& c : cases) EXPECT_EQ(RichText::plainText(c.html), c.plain) << c.html;
}

TEST(RichText, ColorsAndMarkupEscaping) {
    EXPECT_EQ(RichText::parseColor("#00ff7F"), 0x00FF7Fu);
    EXPECT_EQ(RichText::parseColor("0xABCDEF"), 0xABCDEFu);
    // The short form doubles each digit, and five digits match neither the short nor the long
    // form.
    EXPECT_EQ(RichText::parseColor("#fff"), 0xFFFFFFu);
    EXPECT_FALSE(RichText::parseColor("red").has_value());
    EXPECT_FALSE(RichText::parseColor("#12345").has_value());
    // A bad colour leaves the run uncoloured instead of failing the label.
    EXPECT_FALSE(RichText::parse("<font color='nope'>x</font>")[0].color.has_value());
    EXPECT_EQ(RichText::parse("<font size='99999'>x</font>")[0].size, 400.0f) << "capped";

    // Text that looks like markup is escaped for Pango.
    std::string m = RichText::toPangoMarkup(RichText::parse("&lt;span&gt; & <b>x</b>"));
    // References are decoded when parsing and escaped again on output, so the typed "<span>"
    // cannot become a tag. A run without styling gets no span around it.
    EXPECT_EQ(m, "&lt;span&gt; &amp; <span weight=\"bold\">x</span>");
}
