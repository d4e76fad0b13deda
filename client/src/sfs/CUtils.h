#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sfs/records/CProfile.h"

class SfsValues;

// Text helpers shared by the parsers and the screens.
class CUtils {
public:
    // True only for "true".
    static bool convertStringToBoolean(std::string_view text);
    // The number with "," between groups of three digits: 1234.5 -> "1,234.5", -5000 -> "-5,000".
    static std::string convertNumberToCommaNumber(double number);
    // Fills a profile from the front of a reply's values.
    static void readPlayerProfile(CProfile& profile, SfsValues& values);
    // Cuts a best-hand text into five three-character card codes; an empty text gives none.
    static std::vector<std::string> splitBestHand(std::string_view text);
    // Rank of a card code: 2..10, 11 J, 12 Q, 13 K, 1 A; -1 for anything else.
    static int getCardNumber(std::string_view code);
    // Suit of a card code: 1 D, 2 H, 3 S, 4 C; -1 for anything else.
    static int getCardSuit(std::string_view code);
    static bool alreadyHaveItem(int32_t itemId, const std::vector<int32_t>& ids);
    // The code under which an achievement's texts are filed: "PL3" -> "PLX", "CW5" -> "CWX".
    static std::string cheevGetTitleCode(std::string_view code);
    // The description with the code's milestone in place of its first "%d" (when the milestone is above 0).
    static std::string cheevGetDescription(std::string_view code, std::string_view description);
    // Shortest decimal text of a number, without a trailing ".0".
    static std::string numberToText(double number);
};
