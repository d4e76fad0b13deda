// The browser's text backend checked where it runs (under node, with the embedded faces): wrapping,
// breaks, alignment, markup, carets, auto-size, drawing and text repair. Prints one line per
// failed check and exits with the number of failures.
#include <cmath>
#include <cstdio>
#include <string>

#include <SDL_ttf.h>

#include "display/Fonts.h"
#include "display/RichText.h"
#include "display/TextField.h"
#include "display/TextLayoutWeb.h"

using namespace zem;

namespace {
int failures = 0;
void check(bool ok, const std::string& what) {
    if (!ok) {
        ++failures;
        std::printf("FAIL %s\n", what.c_str());
    }
}
bool near(float a, float b, float tolerance = 1.5f) { return std::fabs(a - b) <= tolerance; }

WebTextLayout layoutOf(const std::string& html, TextFormat f, float wrap) {
    WebTextLayout l;
    l.build(RichText::parse(html), f, wrap);
    return l;
}
std::string lineText(const WebTextLayout& l, size_t i) {
    return l.text.substr(l.lines[i].begin, l.lines[i].end - l.lines[i].begin);
}
}  // namespace

int main() {
    check(Fonts::registerDirectory("/app/assets/fonts"), "the three faces register");
    // The faces are told apart by weight: light, bold and extra bold are three fonts.
    TTF_Font* light = WebFonts::font("Open Sans", 300, false, 20);
    TTF_Font* bold = WebFonts::font("Open Sans", 700, false, 20);
    TTF_Font* extra = WebFonts::font("Open Sans", 800, false, 20);
    check(light && bold && extra && light != bold && bold != extra && light != extra, "three weights, three faces");
    check(WebFonts::font("Some Family", 800, false, 20) == extra, "a missing family falls back by weight");
    TextFormat f;
    f.size = 20;

    // Words wrap at spaces; no line is wider than the wrap width; the text stays whole.
    const WebTextLayout one = layoutOf("alpha", f, 0);
    const float alpha = one.width;
    check(alpha > 20 && one.lines.size() == 1, "one word is one line with a width");
    const float pair = layoutOf("alpha beta", f, 0).width + 2;
    WebTextLayout wrapped = layoutOf("alpha beta alpha beta", f, pair);
    check(wrapped.lines.size() == 2,
          "four words at two words' width make two lines, got " + std::to_string(wrapped.lines.size()));
    for (const auto& line : wrapped.lines) check(line.width <= pair, "a wrapped line stays inside the width");
    if (wrapped.lines.size() == 2) {
        check(lineText(wrapped, 0) == "alpha beta ",
              "the first line ends after its space: '" + lineText(wrapped, 0) + "'");
        check(lineText(wrapped, 1) == "alpha beta", "the second line holds the rest");
        check(near(wrapped.lines[1].y, wrapped.lines[0].height), "lines stack without leading");
    }
    // A word wider than the line breaks between characters, every piece fits, nothing is lost.
    WebTextLayout cut = layoutOf("WWWWWWWWWWWWWWWW", f, alpha);
    std::string joined;
    for (size_t i = 0; i < cut.lines.size(); ++i) {
        joined += lineText(cut, i);
        check(cut.lines[i].width <= alpha + 0.5f, "a cut word's piece fits the line");
    }
    check(cut.lines.size() > 2 && joined == "WWWWWWWWWWWWWWWW", "an overlong word is cut into lines and kept whole");
    // <br> and "\n" end lines; an empty line still has the face's height; leading adds between lines.
    TextFormat spaced = f;
    spaced.leading = 7;
    WebTextLayout breaks = layoutOf("a<br><br>b", spaced, 0);
    check(breaks.lines.size() == 3, "two breaks make three lines");
    if (breaks.lines.size() == 3) {
        check(breaks.lines[1].height > 15, "an empty line keeps the face's height");
        check(near(breaks.lines[2].y, breaks.lines[0].height + breaks.lines[1].height + 14),
              "leading goes between lines");
    }
    // Alignment inside the wrap width.
    for (auto [align, name] : {std::pair{TextAlign::Center, "centre"}, std::pair{TextAlign::Right, "right"}}) {
        TextFormat a = f;
        a.align = align;
        WebTextLayout l = layoutOf("alpha", a, 300);
        const float expected = align == TextAlign::Center ? (300 - alpha) / 2 : 300 - alpha;
        check(near(l.lines[0].x, expected), std::string(name) + " alignment places the line");
    }
    // Markup: colour, bold, size and underline reach the pieces; bold is wider than light.
    WebTextLayout marked = layoutOf("<font color=\"#FF0000\" size=\"30\">R</font><b>alpha</b><u>u</u>", f, 0);
    check(marked.pieces.size() == 4, "three runs and the field's own style");
    if (marked.pieces.size() == 4) {
        check(marked.pieces[1].color == 0xFF0000 && marked.pieces[1].size == 30, "font colour and size");
        check(marked.pieces[2].weight >= 700, "bold is heavy");
        check(marked.pieces[3].underline, "underline");
    }
    check(layoutOf("<b>alpha</b>", f, 0).width > alpha, "bold alpha is wider than light alpha");
    check(marked.lines[0].height > one.lines[0].height, "a bigger run makes its line taller");
    // Carets and hits agree at every character boundary, across runs and lines.
    for (const WebTextLayout* l : {&wrapped, &marked, &breaks}) {
        for (size_t i = 0; i <= l->text.size(); ++i) {
            float x, y, h;
            l->caret(i, x, y, h);
            check(h > 0, "a caret has a height");
            const size_t hit = l->indexAt(x + 0.1f, y + h / 2);
            const bool sameSpot = [&] {
                float x2, y2, h2;
                l->caret(hit, x2, y2, h2);
                return near(x2, x, 0.2f) && near(y2, y, 0.2f);
            }();
            check(hit == i || sameSpot,
                  "index " + std::to_string(i) + " comes back from its caret, got " + std::to_string(hit));
        }
    }
    // Drawing: the red run is red, the rest of the field stays clear, the underline is drawn.
    Bitmap bmp(200, 60);
    marked.render(bmp, 1, 0, 0);
    int red = 0, other = 0;
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x) {
            const uint32_t p = bmp.pixel(x, y);
            if ((p & 0xFF) < 200) continue;
            if (p >> 8 == 0xFF0000) ++red;
            else ++other;
        }
    check(red > 20 && other > 20, "both the red and the white runs are drawn");
    check(bmp.pixel(199, 59) == 0, "the field stays clear outside the text");
    Bitmap twice(400, 120);
    marked.render(twice, 2, 0, 0);
    int inked = 0;
    for (int y = 0; y < twice.height(); ++y)
        for (int x = 0; x < twice.width(); ++x) inked += (twice.pixel(x, y) & 0xFF) > 128;
    check(inked > 3 * red, "a doubled scale draws bigger text");
    // Broken UTF-8 is repaired, control characters go, line breaks and tabs stay.
    check(cleanWebText("a\xC3(b\x01\n\t") == "a\xEF\xBF\xBD(b\n\t", "text repair");
    check(layoutOf("\xE4\xB8\xAD", f, 0).unknownGlyphs == 1, "a character no face has is counted");
    // A text field sizes itself around its text with its padding, and centres it vertically.
    TextField field(10, 100, "alpha", f);
    field.setPadding(4);
    field.setAutoSize(AutoSize::Horizontal);
    check(near(field.width(), std::ceil(alpha + 8), 0.01f), "auto-size takes the text's width and the padding");
    TextFormat middle = f;
    middle.verticalAlign = VerticalAlign::Center;
    TextField centred(200, 100, "alpha", middle);
    const Rect b = centred.textBounds();
    check(near(b.y + b.height / 2, 50), "vertical centring");
    std::printf("text layout checks: %d failed\n", failures);
    return failures;
}
