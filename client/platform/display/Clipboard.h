#pragma once
#include <string>

namespace zem {

// The system clipboard (needs the window's video subsystem; empty when headless).
struct Clipboard {
    static std::string text();
    static void setText(const std::string& text);
};

}  // namespace zem
