#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "display/Bitmap.h"
#include "display/RichText.h"
#include "display/TextFormat.h"

typedef struct _TTF_Font TTF_Font;

namespace zem {

// The faces registered for the browser's text, by family and weight, opened at any size.
class WebFonts {
public:
    // Reads the face's family and style from the file; false when SDL2_ttf cannot open it.
    static bool addFile(const std::string& path);
    // The registered face nearest to family/weight/italic (another family when the asked one is
    // missing), opened at sizePx pixels per em (quarter pixels kept); null without any face.
    static TTF_Font* font(const std::string& family, int weight, bool italic, float sizePx);
};

// Text laid out the way the desktop's Pango layout does it for a text field: runs of the rich
// text, words wrapped at spaces (a word wider than the line breaks between characters), lines
// aligned left, centred or right, extra leading between lines. Units are the field's pixels.
struct WebTextLayout {
    struct Piece {  // one run's style
        std::string family;
        int weight = 400;
        bool italic = false, underline = false;
        float size = 12;
        uint32_t color = 0xFFFFFF;
    };
    struct Segment {  // a stretch of one piece on one line
        int piece = 0;
        size_t begin = 0, end = 0;  // bytes of text
        float x = 0, width = 0;
    };
    struct Line {
        std::vector<Segment> segments;
        size_t begin = 0, end = 0;  // bytes of text, without the line break
        float x = 0, y = 0, width = 0, ascent = 0, height = 0;
    };

    // wrapWidth <= 0: no wrapping, lines end only at line breaks.
    void build(const std::vector<TextRun>& runs, const TextFormat& format, float wrapWidth);
    // Draws the lines into bmp at scale, with the layout's origin at (originX, originY) field pixels.
    void render(Bitmap& bmp, float scale, float originX, float originY) const;

    // The byte offset nearest to a point (layout coordinates) and the caret before a byte offset.
    size_t indexAt(float x, float y) const;
    void caret(size_t index, float& x, float& y, float& height) const;

    std::string text;  // the plain text, UTF-8
    std::vector<Piece> pieces;
    std::vector<int> pieceOfByte;  // the piece each byte of text belongs to
    std::vector<Line> lines;
    float width = 0, height = 0;  // the logical extent
    float x = 0;                  // left edge of the widest line (aligned layouts start there)
    int unknownGlyphs = 0;
};

// UTF-8 helpers for the text backend: broken sequences become U+FFFD, control characters other
// than line breaks and tabs are dropped (text from outside may carry either).
std::string cleanWebText(const std::string& s);

}  // namespace zem
