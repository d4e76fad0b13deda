/*
 * Lays out styled text and draws it into a bitmap with SDL2_ttf, for text fields in the browser.
 * Font files are registered first; the family, weight, slant and size of each stretch of text then
 * pick the nearest file, opened once per size and shared. Building a layout joins the runs into
 * one string, cuts it into lines and positions them. Drawing, hit testing and caret placement only
 * read that result, so the build must come first. Positions are measured at scale 1, while drawing
 * opens the same faces at the on-screen scale. Offsets are bytes in the joined text.
 */
#include "display/TextLayoutWeb.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "display/Fonts.h"

namespace zem {

namespace {

struct Face {
    std::string path, family;
    int weight = 400;
    bool italic = false;
};

std::vector<Face>& faces() {
    static std::vector<Face> f;
    return f;
}

// The outcome is kept for the whole run, a failure included, so a failed start is not tried again.
// An SDL_ttf already started elsewhere is used as it is.
bool ensureTtf() {
    static const bool ok = TTF_WasInit() || TTF_Init() == 0;
    return ok;
}

// Changes ASCII case byte by byte, so the length stays the same and an offset found in the result
// is valid in the original string; readStyle relies on this when it erases words.
std::string lowered(std::string s) {
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "Open Sans Light" / "Regular", "Open Sans Extrabold" / "Regular" or "Open Sans" / "Bold": the
// weight words (in any case) name the weight and are not part of the family.
void readStyle(std::string family, const std::string& style, Face& face) {
    // The order matters, as the first match wins: "extrabold" and "semibold" contain "bold" and
    // must come before it, and "light" before "regular" makes "Open Sans Light" / "Regular" weigh
    // 300, not 400.
    static const struct {
        const char* word;  // lower case
        int weight;
    } weights[] = {{"extrabold", 800}, {"extra bold", 800}, {"semibold", 600}, {"semi bold", 600}, {"bold", 700},
                   {"medium", 500},    {"light", 300},      {"regular", 400},  {"black", 900}};
    const std::string all = lowered(family + " " + style);
    for (const auto& w : weights) {
        if (all.find(w.word) != std::string::npos) {
            face.weight = w.weight;
            break;
        }
    }
    face.italic = all.find("italic") != std::string::npos;
    // The leading space keeps a family that starts with such a word from losing it. Longer words
    // go first here too: removing " bold" early would turn "Open Sans Extra Bold" into "Open Sans
    // Extra".
    for (const auto& w : weights) {
        const std::string word = std::string(" ") + w.word;
        const size_t at = lowered(family).find(word);
        if (at != std::string::npos) family.erase(at, word.size());
    }
    face.family = family;
}

// Decodes the character at i and moves i past it; i must be below s.size(). Broken input yields
// U+FFFD and moves on by a single byte, so loops built on this always advance and pick up again at
// the next good character. Example: E2 82 AC has a three-byte lead, giving 2, then 2 * 64 + 2 =
// 130, then 130 * 64 + 44 = 8364, which is U+20AC.
uint32_t nextCodepoint(const std::string& s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms and surrogates are broken text too.
    static const uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // The minimum is looked up by sequence length: C0 80 decodes to 0, below the 0x80 that two
    // bytes must reach, and is refused.
    if (cp < minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += n;
    return cp;
}

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Layout uses scale 1 and render the screen scale. The result may be null, which callers have to
// check.
TTF_Font* pieceFont(const WebTextLayout::Piece& p, float scale = 1) {
    return WebFonts::font(p.family, p.weight, p.italic, p.size * scale);
}

// Width of text[begin, end) in one font (tabs as spaces).
float textWidth(TTF_Font* font, const std::string& text, size_t begin, size_t end) {
    // A missing font or an empty range measures 0, so text without a font still gets lines, only
    // without width.
    if (!font || end <= begin) return 0;
    std::string part = text.substr(begin, end - begin);
    std::replace(part.begin(), part.end(), '\t', ' ');
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, part.c_str(), &w, &h) != 0) return 0;
    return float(w);
}

}  // namespace

bool WebFonts::addFile(const std::string& path) {
    if (!ensureTtf()) return false;
    // Opened just to read the names, so the size is of no account; font() opens the file again at
    // the size needed.
    TTF_Font* f = TTF_OpenFont(path.c_str(), 12);
    if (!f) return false;
    Face face;
    face.path = path;
    const char* family = TTF_FontFaceFamilyName(f);
    const char* style = TTF_FontFaceStyleName(f);
    readStyle(family ? family : "", style ? style : "", face);
    TTF_CloseFont(f);
    faces().push_back(face);
    return true;
}

// Returns the registered face closest to the request, or null when there is none or it fails to
// open. The font belongs to the cache below and is shared, so callers must not close it.
TTF_Font* WebFonts::font(const std::string& family, int weight, bool italic, float sizePx) {
    if (faces().empty() || !ensureTtf()) return nullptr;
    // With an unknown family every registered face competes, so text still shows in some font.
    const bool haveFamily =
        std::any_of(faces().begin(), faces().end(), [&](const Face& f) { return f.family == family; });
    const Face* best = nullptr;
    int bestScore = 0;
    for (const Face& f : faces()) {
        if (haveFamily && f.family != family) continue;
        // A wrong slant costs more than the distance between the usual weights: for 700 italic, a
        // 300 italic scores 400 and beats a 700 upright at 1000. On a tie the face registered
        // first stays.
        int score = std::abs(f.weight - weight) + (f.italic != italic ? 1000 : 0);
        if (!best || score < bestScore) {
            best = &f;
            bestScore = score;
        }
    }
    // Quarter pixels: the size in points at 18 dpi is four times the size in pixels at 72.
    const int quarters = std::clamp(int(std::lround(sizePx * 4)), 4, 4 * 1600);
    static std::map<std::pair<std::string, int>, TTF_Font*> open;
    auto key = std::make_pair(best->path, quarters);
    auto it = open.find(key);
    if (it != open.end()) return it->second;
    TTF_Font* f = TTF_OpenFontDPI(best->path.c_str(), quarters, 18, 18);
    if (f) TTF_SetFontHinting(f, TTF_HINTING_NONE);
    // A failed open is stored as null too, so the file is not tried again for each measurement.
    open[key] = f;
    return f;
}

// Decodes and encodes again, so that the layout sees only valid UTF-8. A broken byte becomes
// U+FFFD, which takes three bytes, so the result can be longer than the input.
std::string cleanWebText(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        uint32_t cp = nextCodepoint(s, i);
        if (cp < 0x20 && cp != '\n' && cp != '\t') continue;
        appendUtf8(out, cp);
    }
    return out;
}

// Works in passes: runs to pieces and joined text, text to byte ranges, ranges to measured lines,
// then alignment and the count of missing glyphs. The previous result is dropped first, so an
// object can be built again. A wrapWidth of 0 or less breaks lines only at '\n'.
void WebTextLayout::build(const std::vector<TextRun>& runs, const TextFormat& format, float wrapWidth) {
    *this = {};
    const Fonts::Face base = Fonts::resolve(format.font, format.bold, format.italic);
    Piece basePiece{
        base.family, base.weight, base.italic, format.underline, std::max(1.0f, format.size), format.color & 0xFFFFFF};
    // Piece 0 is the field's own style, there even without runs; an empty first line takes its
    // height from it.
    pieces.push_back(basePiece);
    for (const TextRun& r : runs) {
        Piece p = basePiece;
        if (r.face) {
            Fonts::Face f = Fonts::resolve(*r.face, r.bold, format.italic);
            p.family = f.family;
            p.weight = f.weight;
        } else if (r.bold) {
            // Bold raises a lighter weight to 700 but leaves a heavier one, such as 800, alone.
            p.weight = std::max(700, p.weight);
        }
        if (r.size) p.size = std::max(1.0f, *r.size);
        if (r.color) p.color = *r.color & 0xFFFFFF;
        p.underline = p.underline || r.underline;
        pieces.push_back(p);
        text += r.text;
        // One entry per byte keeps pieceOfByte as long as text; the loops below index both with
        // the same offset.
        pieceOfByte.insert(pieceOfByte.end(), r.text.size(), int(pieces.size() - 1));
    }

    // Words and the spaces between them; a line ends at a break, or before a word that would
    // cross wrapWidth (a word wider than a line is cut between characters).
    auto measure = [&](size_t b, size_t e) {
        // Each stretch of one piece is measured in its own font and the widths are added up.
        float w = 0;
        while (b < e) {
            size_t k = b;
            while (k < e && pieceOfByte[k] == pieceOfByte[b]) ++k;
            w += textWidth(pieceFont(pieces[size_t(pieceOfByte[b])]), text, b, k);
            b = k;
        }
        return w;
    };
    // The '\n' itself is in no range, while spaces before a wrapped word stay on the upper line:
    // "ab cd" broken at "cd" gives [0, 3) and [3, 5).
    std::vector<std::pair<size_t, size_t>> ranges;  // lines as byte ranges
    size_t lineBegin = 0, i = 0;
    float lineWidth = 0;
    const bool wrap = wrapWidth > 0;
    while (i < text.size()) {
        if (text[i] == '\n') {
            ranges.push_back({lineBegin, i});
            lineBegin = ++i;
            lineWidth = 0;
            continue;
        }
        size_t wordEnd = i;
        const bool space = text[i] == ' ' || text[i] == '\t';
        if (space) ++wordEnd;
        else
            while (wordEnd < text.size() && text[wordEnd] != ' ' && text[wordEnd] != '\t' && text[wordEnd] != '\n')
                ++wordEnd;
        const float w = measure(i, wordEnd);
        // Spaces are accepted even past the edge, so a line never wraps because of them; the next
        // word does.
        if (!wrap || space || lineWidth + w <= wrapWidth) {
            lineWidth += w;
            i = wordEnd;
            continue;
        }
        if (i > lineBegin) {  // the word starts the next line
            ranges.push_back({lineBegin, i});
            lineBegin = i;
            lineWidth = 0;
            // A word that fits is taken up again on the new, empty line; a wider one goes on to be
            // cut.
            if (w <= wrapWidth) continue;
        }
        // A word wider than the line: as many characters as fit, at least one.
        size_t k = i, fit = i;
        while (k < wordEnd) {
            size_t next = k;
            nextCodepoint(text, next);
            // The first character is taken whatever its width, or the loop would never advance.
            // With 10 px characters and a wrapWidth of 25, a five-letter word is cut into 2, 2 and
            // 1.
            if (fit > i && measure(i, next) > wrapWidth) break;
            fit = k = next;
        }
        ranges.push_back({lineBegin, fit});
        lineBegin = i = fit;
        lineWidth = 0;
    }
    // Pushed even when empty, so there is at least one line; lines.back() and lines.front() depend
    // on it.
    ranges.push_back({lineBegin, text.size()});

    float y = 0;
    for (auto [b, e] : ranges) {
        Line line;
        line.begin = b;
        line.end = e;
        float x = 0;
        for (size_t k = b; k < e;) {
            size_t m = k;
            while (m < e && pieceOfByte[m] == pieceOfByte[k]) ++m;
            Segment s{pieceOfByte[k], k, m, x, 0};
            s.width = textWidth(pieceFont(pieces[size_t(s.piece)]), text, k, m);
            x += s.width;
            line.segments.push_back(s);
            k = m;
        }
        // Trailing spaces take no room when the line is placed.
        size_t visible = e;
        while (visible > b && (text[visible - 1] == ' ' || text[visible - 1] == '\t')) --visible;
        // The segments keep those spaces, so the caret can still stand after them.
        line.width = x - (visible < e ? measure(visible, e) : 0);
        // The line's height: the tallest face on it (the field's face for an empty line).
        std::vector<int> used;
        for (const Segment& s : line.segments) used.push_back(s.piece);
        // An empty line takes the style of the byte before it, so a blank line after large text is
        // as tall as that text.
        if (used.empty()) used.push_back(b > 0 && b <= pieceOfByte.size() ? pieceOfByte[b - 1] : 0);
        float descent = 0;
        for (int p : used) {
            if (TTF_Font* f = pieceFont(pieces[size_t(p)])) {
                line.ascent = std::max(line.ascent, float(TTF_FontAscent(f)));
                // SDL_ttf gives the descent as a negative number, below the baseline.
                descent = std::max(descent, float(-TTF_FontDescent(f)));
            }
        }
        line.height = line.ascent + descent;
        line.y = y;
        y += line.height + format.leading;
        lines.push_back(std::move(line));
    }
    // Leading counts between lines but not after the last: two lines of 20 with leading 5 start at
    // 0 and 25 and make 45.
    height = lines.back().y + lines.back().height;
    for (const Line& l : lines) width = std::max(width, l.width);
    // Without wrapping, lines align against the widest one and the field then places the whole
    // block. In a box of 100, a line of 60 is put at 20 when centred and at 40 when right-aligned.
    const float box = wrap ? wrapWidth : width;
    x = lines.empty() ? 0 : box;
    for (Line& l : lines) {
        if (format.align == TextAlign::Center) l.x = (box - l.width) / 2;
        else if (format.align == TextAlign::Right) l.x = box - l.width;
        x = std::min(x, l.x);
    }

    for (size_t k = 0; k < text.size();) {
        // Read before nextCodepoint moves k on to the next character.
        const int p = pieceOfByte[k];
        const uint32_t cp = nextCodepoint(text, k);
        if (cp == '\n' || cp == '\t' || cp == ' ') continue;
        TTF_Font* f = pieceFont(pieces[size_t(p)]);
        if (!f || !TTF_GlyphIsProvided32(f, cp)) ++unknownGlyphs;
    }
}

// Draws over what the bitmap holds without clearing it. Fonts are opened at the scaled size, so
// glyphs are rasterised at their final size rather than stretched.
void WebTextLayout::render(Bitmap& bmp, float scale, float originX, float originY) const {
    for (const Line& line : lines) {
        // All segments of a line share this baseline, so mixed sizes stand on one line.
        const float baseline = (originY + line.y + line.ascent) * scale;
        for (const Segment& s : line.segments) {
            const Piece& p = pieces[size_t(s.piece)];
            TTF_Font* font = pieceFont(p, scale);
            if (!font) continue;
            const float left = (originX + line.x + s.x) * scale;
            std::string part = text.substr(s.begin, s.end - s.begin);
            std::replace(part.begin(), part.end(), '\t', ' ');
            const SDL_Color white{255, 255, 255, 255};
            // A segment of spaces has no glyphs to draw but still gets its underline below.
            SDL_Surface* glyphs = part.find_first_not_of(' ') == std::string::npos
                                      ? nullptr
                                      : TTF_RenderUTF8_Blended(font, part.c_str(), white);
            const uint8_t cr = uint8_t(p.color >> 16), cg = uint8_t(p.color >> 8), cb = uint8_t(p.color);
            // Source-over in straight alpha.
            auto blend = [&](int x, int y, uint32_t a) {
                if (a == 0 || x < 0 || y < 0 || x >= bmp.width() || y >= bmp.height()) return;
                uint8_t* d = bmp.data() + (size_t(y) * bmp.width() + x) * 4;
                // Half-covered white (a = 128) over opaque black gives outA = 128 * 255 + 255 *
                // 127 = 65025, so alpha stays 255 and the colour becomes 128. Over an empty pixel
                // the colour is taken unmixed.
                const uint32_t da = d[3], outA = a * 255 + da * (255 - a);  // in 255^2
                if (outA == 0) return;
                auto mix = [&](uint8_t dc, uint8_t sc) {
                    return uint8_t((uint32_t(sc) * a * 255 + uint32_t(dc) * da * (255 - a) + outA / 2) / outA);
                };
                d[0] = mix(d[0], cr);
                d[1] = mix(d[1], cg);
                d[2] = mix(d[2], cb);
                d[3] = uint8_t((outA + 127) / 255);
            };
            if (glyphs) {
                // In this format the top byte of each pixel is alpha; only that coverage is used,
                // and the colour comes from the piece.
                SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(glyphs);
                if (argb) {
                    // The surface's top row lies one ascent above the baseline, measured in the
                    // scaled font.
                    const int ox = int(std::lround(left)), oy = int(std::lround(baseline)) - TTF_FontAscent(font);
                    SDL_LockSurface(argb);
                    for (int y = 0; y < argb->h; ++y) {
                        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(argb->pixels) +
                                                                            size_t(y) * argb->pitch);
                        for (int x = 0; x < argb->w; ++x) blend(ox + x, oy + y, row[x] >> 24);
                    }
                    SDL_UnlockSurface(argb);
                    SDL_FreeSurface(argb);
                }
            }
            if (p.underline) {
                // At size 40 and scale 2 the line is 5 pixels thick and starts 8 below the
                // baseline; small text gets at least one pixel.
                const int thick = std::max(1, int(std::lround(p.size * 0.06f * scale)));
                const int uy = int(std::lround(baseline + p.size * 0.1f * scale));
                const int x0 = int(std::lround(left)), x1 = int(std::lround(left + s.width * scale));
                for (int y = uy; y < uy + thick; ++y)
                    for (int x = x0; x < x1; ++x) blend(x, y, 255);
            }
        }
    }
}

// Takes the last line that starts at or above py, so points above the text fall to the first line
// and points below it to the last. It then tries the caret position at each character and keeps
// the nearest, the earlier one on a tie.
size_t WebTextLayout::indexAt(float px, float py) const {
    const Line* line = &lines.front();
    for (const Line& l : lines)
        if (py >= l.y) line = &l;
    size_t best = line->begin;
    float bestDistance = -1;
    for (size_t k = line->begin;;) {
        float cx, cy, ch;
        caret(k, cx, cy, ch);
        const float d = std::fabs(cx - px);
        if (bestDistance < 0 || d < bestDistance) {
            best = k;
            bestDistance = d;
        }
        // Tested after the comparison, so the position behind the last character can be chosen as
        // well.
        if (k >= line->end) break;
        nextCodepoint(text, k);
        k = std::min(k, line->end);
    }
    return best;
}

// An index beyond the text is taken as its end. The caret is as tall as its line, whatever the
// size of the character beside it.
void WebTextLayout::caret(size_t index, float& cx, float& cy, float& ch) const {
    index = std::min(index, text.size());
    const Line* line = &lines.back();
    for (const Line& l : lines) {
        // Where a wrapped line ends at the offset at which the next begins, the upper line gets
        // the caret. After a '\n' the two offsets differ, so the caret goes to the new line.
        if (index <= l.end) {
            line = &l;
            break;
        }
    }
    cx = line->x;
    for (const Segment& s : line->segments) {
        if (index <= s.begin) break;
        // Each segment that starts before the index overwrites cx, so the last of them decides; at
        // a line's start cx stays at the line's left edge.
        cx = line->x + s.x + textWidth(pieceFont(pieces[size_t(s.piece)]), text, s.begin, std::min(index, s.end));
    }
    cy = line->y;
    ch = line->height;
}

}  // namespace zem
