#pragma once
#include <cstdint>
#include <string>

// The hosting page's share hooks, called beside the achievement and level-up shares on the
// "web" target. Elsewhere, or without a page, nothing happens; a failed page call is ignored.
class WebPageShares {
public:
    // The page's achievement hook: uid, the language text "ACHV_" + titleCode + "_TITLE", code.
    static void achievement(const std::string& uid, const std::string& titleCode, const std::string& code);
    static void levelUp(const std::string& uid, int32_t level);
};
