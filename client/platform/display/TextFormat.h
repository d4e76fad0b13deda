#pragma once
#include <cstdint>
#include <string>

namespace zem {

enum class TextAlign { Left, Center, Right, Justify };
enum class VerticalAlign { Top, Center, Bottom };

// How a text field draws its text. font is a face name: "OpenSans" (light), "OpenSansBold",
// "OpenSansExtraBold" or any installed family; characters the face lacks fall back to other
// fonts of the system.
struct TextFormat {
    std::string font = "OpenSans";
    float size = 12;
    uint32_t color = 0xFFFFFF;  // 0xRRGGBB
    bool bold = false;
    bool italic = false;
    bool underline = false;
    TextAlign align = TextAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    float leading = 0;  // extra pixels between lines

    bool operator==(const TextFormat&) const = default;
};

}  // namespace zem
