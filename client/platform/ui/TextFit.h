#pragma once
#include <string>
#include <vector>

#include "display/DisplayObject.h"

namespace zem {

// Whether the texts shown under a display object fit where they are drawn: every visible text
// field with text is looked at as it is laid out now.
struct TextFitIssue {
    enum class Kind {
        Overflow,    // the text runs out of its field's fixed width or height
        BrokenWord,  // a word too wide for the field was split between its letters
        Cut,         // the text was cut short and ends in an ellipsis
        OffScreen,   // part of the text lies beyond the stage's edges
        Overlap,     // the text runs into another text drawn beside it
        TooSmall,    // the text shows smaller than the readable minimum
    };
    Kind kind;
    std::string path;  // names of the field's ancestors and its own, "/"-separated
    std::string text;
    std::string detail;
};

struct TextFitRules {
    float minFontPx = 9;    // the smallest font size on the stage that still reads
    float tolerance = 1.5;  // pixels a text may pass its box by (anti-aliasing, rounding)
    // Texts written with an ellipsis at their end ("Type your message…"): not cut short.
    std::vector<std::string> endInEllipsis;
};

std::vector<TextFitIssue> checkTextFit(const DisplayObject& root, const TextFitRules& rules = {});
// One line: kind, path, text and what is wrong.
std::string describe(const TextFitIssue& issue);

}  // namespace zem
