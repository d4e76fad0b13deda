/*
 * Formats numbers, card codes and achievement codes as text, and fills a profile from a reply's
 * values. No function keeps state: numberToText supplies the digits for
 * convertNumberToCommaNumber, and readPlayerProfile passes its last text to splitBestHand, whose
 * pieces have the form getCardNumber and getCardSuit decode.
 */
#include "sfs/CUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "sfs/CDef.h"
#include "sfs/SfsValues.h"

bool CUtils::convertStringToBoolean(std::string_view text) { return text == "true"; }

std::string CUtils::numberToText(double number) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number < 0 ? "-Infinity" : "Infinity";
    if (number == 0) return "0";  // also for -0
    // The fewest significant digits that read back as the same double, written without an
    // exponent (what std::to_chars gives in fixed format; emscripten's libc++ lacks it).
    char digits[40];
    // One digit stands before the point, so precision counts significant digits. Seventeen are
    // enough for any finite double to read back unchanged, so the loop ends on a match.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(digits, sizeof digits, "%.*e", precision - 1, number);
        if (std::strtod(digits, nullptr) == number) break;
    }
    // digits is "[-]D[.DDD]e[+-]X": move the point by the exponent.
    std::string_view e(digits);
    const bool negative = e.front() == '-';
    if (negative) e.remove_prefix(1);
    const size_t ePos = e.find('e');
    const int exponent = std::atoi(e.data() + ePos + 1);
    std::string mantissa;
    for (char c : e.substr(0, ePos))
        if (c != '.') mantissa += c;
    std::string out = negative ? "-" : "";
    // 1234.5 has mantissa 12345 and exponent 3, so four digits precede the point. For 0.05 the
    // exponent is -2 and pointAt is -1, which puts one zero between "0." and the 5.
    const int pointAt = exponent + 1;  // digits before the point
    if (pointAt <= 0) {
        out += "0.";
        out.append(size_t(-pointAt), '0');
        out += mantissa;
    } else if (size_t(pointAt) >= mantissa.size()) {
        // A whole number: its exact digits (beyond 2^53 these differ from the padded shortest ones).
        char whole[400];
        // The largest double has 309 digits, so the buffer suffices. The sign comes from number
        // itself, which is why out is dropped here.
        std::snprintf(whole, sizeof whole, "%.0f", number);
        return whole;
    } else {
        out += mantissa.substr(0, size_t(pointAt));
        out += '.';
        out += mantissa.substr(size_t(pointAt));
    }
    return out;
}

std::string CUtils::convertNumberToCommaNumber(double number) {
    // A value that is not finite has no digit groups; dividing it would never end.
    if (!std::isfinite(number)) return numberToText(number);
    std::string sign;
    if (number < 0) {
        sign = "-";
        // Grouping needs the magnitude: a negative number would never pass the loop test.
        number = -number;
    }
    std::vector<std::string> groups;  // lowest group first
    while (number >= 1000) {
        const double rest = std::fmod(number, 1000);
        // Every group but the highest needs three integer digits: 1005.5 leaves 5.5, padded to
        // "005.5", and the result is "1,005.5". The floor below keeps the fraction in the lowest
        // group alone.
        std::string g(rest < 10 ? "00" : rest < 100 ? "0" : "");
        g += numberToText(rest);
        groups.push_back(std::move(g));
        number = std::floor(number / 1000);
    }
    std::string out = sign;
    out += numberToText(number);
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        out += ',';
        out += *it;
    }
    return out;
}

std::vector<std::string> CUtils::splitBestHand(std::string_view text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    out.reserve(5);
    // Short text still gives five entries: "10D_AH" becomes "10D", "_AH" and three empty strings.
    // The bound check matters because substr throws when it starts past the end.
    for (size_t i = 0; i < 5; ++i) {
        const size_t at = i * 3;
        out.emplace_back(at < text.size() ? text.substr(at, 3) : std::string_view());
    }
    return out;
}

// The format is purely positional: each read or skip consumes one value, so adding, removing or
// reordering a call shifts every later field. Once values run out, texts become empty, integers 0
// and reals NaN. Lists are cleared so a reused profile keeps no old entries.
void CUtils::readPlayerProfile(CProfile& p, SfsValues& v) {
    p.uid = v.readText();
    p.username = v.readText();
    p.avatar = v.readText();
    p.total_funds = v.readReal();
    v.skip();
    v.skip();
    v.skip();
    p.join_date = v.readText();
    // Counts come from the server: each entry consumes a value, so a loop ends with the values.
    int32_t n = v.readInt();
    p.recent_chievz.clear();
    for (int32_t i = 0; i < n && !v.atEnd(); ++i) p.recent_chievz.push_back(v.readText());
    n = v.readInt();
    p.recent_gifts.clear();
    for (int32_t i = 0; i < n && !v.atEnd(); ++i) p.recent_gifts.push_back(v.readText());
    p.coins = v.readReal();
    p.record_coins = v.readReal();
    p.games = v.readInt();
    p.wins = v.readInt();
    p.wins_consec = v.readInt();
    p.record_consec = v.readInt();
    p.exp_level = v.readInt();
    p.shop_item = v.readText();
    n = v.readInt();
    p.cheevz.clear();
    for (int32_t i = 0; i < n && !v.atEnd(); ++i) p.cheevz.push_back(v.readText());
    v.skip();
    p.best_hand = splitBestHand(v.readText());
}

int CUtils::getCardNumber(std::string_view code) {
    const std::string_view r = code.substr(0, 2);
    // Ranks below ten carry a leading zero, so "07H" gives 7 but "7H" gives -1.
    if (r.size() == 2 && r[0] == '0' && r[1] >= '2' && r[1] <= '9') return r[1] - '0';
    if (r == "10") return 10;
    if (r == "_J") return 11;
    if (r == "_Q") return 12;
    if (r == "_K") return 13;
    if (r == "_A") return 1;
    return -1;
}

int CUtils::getCardSuit(std::string_view code) {
    // The whole remainder is compared, so a longer code such as "10DX" has no suit.
    const std::string_view s = code.size() > 2 ? code.substr(2) : std::string_view();
    if (s == "D") return 1;
    if (s == "H") return 2;
    if (s == "S") return 3;
    if (s == "C") return 4;
    return -1;
}

bool CUtils::alreadyHaveItem(int32_t itemId, const std::vector<int32_t>& ids) {
    return std::find(ids.begin(), ids.end(), itemId) != ids.end();
}

std::string CUtils::cheevGetTitleCode(std::string_view code) {
    const std::string_view p = code.substr(0, 2);
    const std::string_view s = code.size() > 2 ? code.substr(2) : std::string_view();
    if (p == "HD") return std::string(code);
    if (p == "CW") return "CWX";
    // A blank suffix counts as numeric, so "PL" becomes "PLX" like "PL3", while "PLA" stays
    // unchanged.
    if (!SfsValues::isNumeric(s)) return std::string(code);
    return std::string(p) + "X";
}

std::string CUtils::cheevGetDescription(std::string_view code, std::string_view description) {
    const int m = CDef::milestone(code);
    std::string out(description);
    if (m <= 0) return out;
    const size_t at = out.find("%d");
    // This is plain text replacement, not printf formatting, so other percent signs survive:
    // milestone 50 turns "Win %d, 5% bonus" into "Win 50, 5% bonus".
    if (at != std::string::npos) out.replace(at, 2, std::to_string(m));
    return out;
}
