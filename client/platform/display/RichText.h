#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zem {

// One run of text with the attributes the markup gave it (unset: the field's format).
struct TextRun {
    std::string text;  // UTF-8; "\n" for <br>
    std::optional<uint32_t> color;
    std::optional<float> size;
    std::optional<std::string> face;
    bool bold = false;
    bool underline = false;

    bool operator==(const TextRun&) const = default;
};

// The HTML subset of labels, chat lines and notices: <font color="#RRGGBB" size="N" face="F">,
// <b>, <u>, <br>, character references (&lt; &gt; &amp; &quot; &apos; &nbsp; &#NN; &#xHH;).
// Font sizes are capped at 400. Unknown tags are dropped with their brackets; an unclosed tag ends at the end of the
// text; a '<' or '&' that starts no tag or reference is kept as it stands.
class RichText {
public:
    static std::vector<TextRun> parse(std::string_view html);
    // Replaces character references with their characters (UTF-8).
    static std::string decodeEntities(std::string_view text);
    // The text without markup.
    static std::string plainText(std::string_view html);
    // Pango markup for the runs (text escaped).
    static std::string toPangoMarkup(const std::vector<TextRun>& runs);
    // "#RRGGBB", "0xRRGGBB" or "RRGGBB".
    static std::optional<uint32_t> parseColor(std::string_view s);
};

}  // namespace zem
