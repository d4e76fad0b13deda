/*
 * Checks checkTextFit, which goes through a stage and reports texts that overflow, split a word,
 * are cut short, leave the stage, are too small or run into each other. Each table row builds a
 * small display tree on a fresh 400 by 300 stage and lists the kinds of issue expected from it.
 * Rows with an empty list matter as much as the others, because they fix what must not be
 * reported. A second test covers lines of Chinese text, which may wrap between characters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "display/Container.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "ui/TextFit.h"

namespace {

using Kind = zem::TextFitIssue::Kind;

// The default size of 16 is well above the limit the table test sets, so only rows that ask for a
// smaller size or scale can come out as too small.
zem::TextField::Ptr field(float w, float h, const std::string& text, float size = 16) {
    zem::TextFormat f;
    f.size = size;
    return zem::TextField::create(w, h, text, f);
}

TEST(TextFit, FindsEachWayATextFailsToFit) {
    struct Case {
        const char* what;
        std::function<void(zem::Container&)> build;
        // Compared as a whole list, so an extra or repeated issue fails the row just as a missing
        // one does.
        std::vector<Kind> expected;
    };
    const Case cases[] = {
        {"a text that fits", [](zem::Container& s) { s.addChild(field(200, 30, "PLAY NOW")); }, {}},
        {"a wrapped text within its height",
         [](zem::Container& s) { s.addChild(field(120, 80, "a few short words that wrap")); },
         {}},
        {"one line wider than its field",
         [](zem::Container& s) {
             auto f = field(60, 30, "LOG OUT NOW");
             // With wrapping on, the text would go onto more lines and test the field's height
             // instead of its width.
             f->setWordWrap(false);
             s.addChild(f);
         },
         {Kind::Overflow}},
        {"wrapped lines taller than the field",
         [](zem::Container& s) { s.addChild(field(90, 24, "BUY CHIPS AND ZEM")); },
         {Kind::Overflow}},
        {"a word split between its letters",
         [](zem::Container& s) { s.addChild(field(70, 200, "DÉCONNEXION")); },
         {Kind::BrokenWord}},
        {"a text cut to an ellipsis",
         [](zem::Container& s) { s.addChild(field(200, 30, "Maximilian\u2026")); },
         {Kind::Cut}},
        {"a text half beyond the stage's right edge",
         [](zem::Container& s) {
             auto f = field(200, 30, "PLAY NOW");
             // The field spans x 370 to 570 on a stage 400 wide, so only its first 30 px can be
             // seen.
             f->setPosition(370, 10);
             s.addChild(f);
         },
         {Kind::OffScreen}},
        {"a panel slid wholly out of view is not shown",
         [](zem::Container& s) {
             auto f = field(40, 30, "ROOMS");
             f->setWordWrap(false);
             // The field ends at x -860, wholly outside the stage. That counts as put away, while
             // a text partly over the edge is an error.
             f->setPosition(-900, 10);
             s.addChild(f);
         },
         {}},
        {"rows of a scrolled list outside its clip are not shown",
         [](zem::Container& s) {
             auto list = zem::Container::create();
             // The clip shows y 0 to 100 of the list. Rows 0 and 1 fit, row 2 (80 to 120) is cut
             // by the edge, and rows 3 to 7 are outside. The last rows would even lie below the
             // stage, and none of this may be reported.
             list->setClipRect(zem::Rect{0, 0, 200, 100});
             list->setPosition(0, 150);
             for (int i = 0; i < 8; ++i) {
                 auto row = field(200, 40, "Row " + std::to_string(i));
                 row->setY(40.0f * i);
                 list->addChild(row);
             }
             s.addChild(list);
         },
         {}},
        {"a text written with its ellipsis is not cut",
         [](zem::Container& s) { s.addChild(field(200, 30, "Type your message\u2026")); },
         {}},
        {"a text shrunk below the readable size",
         [](zem::Container& s) { s.addChild(field(200, 30, "Lvl. 12", 6)); },
         {Kind::TooSmall}},
        {"a text scaled below the readable size",
         [](zem::Container& s) {
             auto f = field(200, 30, "Lvl. 12", 16);
             // 16 * 0.4 = 6.4, so the size has to be judged after scaling; the format alone would
             // pass.
             f->setScale(0.4f);
             s.addChild(f);
         },
         {Kind::TooSmall}},
        {"rich text with a small run",
         [](zem::Container& s) {
             // Only the inner run is small. The field's own size is 16, so each run has to be
             // looked at.
             auto f = field(300, 30, "Big <font size=\"5\">small print</font>");
             f->setIsHtml(true);
             s.addChild(f);
         },
         {Kind::TooSmall}},
        {"two texts of one bar running into each other",
         [](zem::Container& s) {
             auto bar = zem::Container::create();
             auto a = field(0, 0, "ACHETER JETONS");
             // The 0 by 0 field grows to its text on one line, which reaches beyond x 60, where
             // its neighbour in the same container starts.
             a->setAutoSize(zem::AutoSize::Both);
             auto b = field(100, 30, "1 250 000");
             b->setPosition(60, 0);
             bar->addChild(a);
             bar->addChild(b);
             s.addChild(bar);
         },
         {Kind::Overlap}},
        {"a text under a popup of another layer is not compared",
         [](zem::Container& s) {
             auto under = zem::Container::create(), over = zem::Container::create();
             auto deepUnder = zem::Container::create(), deepOver = zem::Container::create();
             deepUnder->addChild(field(200, 30, "Rooms"));
             deepOver->addChild(field(200, 30, "Settings"));
             under->addChild(deepUnder);
             over->addChild(deepOver);
             // Both texts lie at the same spot, but three containers stand between each of them
             // and the stage, their only common ancestor. That makes them separate layers, where
             // covering is normal, and not neighbours in one bar.
             auto u2 = zem::Container::create(), o2 = zem::Container::create();
             u2->addChild(under);
             o2->addChild(over);
             s.addChild(u2);
             s.addChild(o2);
         },
         {}},
        {"hidden and transparent texts are left out",
         [](zem::Container& s) {
             // Both texts would overflow their 20 px fields if they were looked at, so the empty
             // result shows that visibility and alpha are each respected.
             auto a = field(20, 20, "HIDDEN OVERFLOWING TEXT");
             a->setWordWrap(false);
             a->setVisible(false);
             auto b = field(20, 20, "CLEAR OVERFLOWING TEXT");
             b->setWordWrap(false);
             b->setAlpha(0);
             s.addChild(a);
             s.addChild(b);
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto stage = zem::Stage::create(400, 300);
        c.build(*stage);
        zem::TextFitRules rules;
        // The rows with sizes of 6, 6.4 and 5 fall below this limit.
        rules.minFontPx = 9;
        rules.endInEllipsis = {"Type your message\u2026"};
        std::vector<Kind> kinds;
        // Collected only for the failure message, so a failing row says which texts were reported.
        std::string said;
        for (const auto& i : zem::checkTextFit(*stage, rules)) {
            kinds.push_back(i.kind);
            said += zem::describe(i) + "\n";
        }
        EXPECT_EQ(kinds, c.expected) << said;
    }
}

TEST(TextFit, IdeographsWrapWithoutBreakingWords) {
    // Chinese and Japanese lines may break between any two ideographs.
    auto stage = zem::Stage::create(400, 300);
    // Ten ideographs of 16 px need about 160 px, twice the field's width, so the text has to wrap.
    // The default rules must then report nothing.
    stage->addChild(field(80, 200, "立即开始游戏吧朋友们"));
    for (const auto& i : zem::checkTextFit(*stage)) ADD_FAILURE() << zem::describe(i);
}

}  // namespace
