/*
 * Turns a hand record and a replay state into text for the player, keeping nothing between calls.
 * step() does the main work: it picks a text key from the state's kind and has fill() put names
 * from nameOf() and amounts from money() into the looked-up text. An action or pot index outside
 * its list gives an empty string, so a caller can show the result without checking it first.
 */
#include "scenes/history/HandText.h"

#include <ctime>

#include "Settings.h"
#include "handhistory/HandNames.h"
#include "q/Q.h"
#include "sfs/CUtils.h"

namespace hh = zem::handhistory;

namespace HandText {

namespace {
// A seat the record doesn't hold still gets a label: seat 4 becomes "#4".
std::string nameOf(const hh::HandRecord& hand, int seat) {
    const hh::SeatRecord* s = hand.seat(seat);
    return s ? s->name : "#" + std::to_string(seat);
}

// The hand's name in the player's language; the record names it in English.
std::string handName(const std::string& english) {
    // Matches the English name against types 0 to 9, and the matching number completes the text
    // key. The comparison is exact, so the record must spell the name as handTypeName() does.
    for (int type = 0; type <= 9; ++type)
        if (hh::handTypeName(type) == english) return Q::text("HISTORY_HAND_" + std::to_string(type));
    // An unmatched name is shown as recorded.
    return english;
}
}  // namespace

std::string money(Chips amount) {
    return Settings::CURRENCY + CUtils::convertNumberToCommaNumber(static_cast<double>(amount));
}

// The sign is split off before money() formats the amount, so it stands before the currency: -500
// becomes "-" plus money(500), and zero gets no sign.
std::string signedMoney(Chips amount) {
    if (amount > 0) return "+" + money(amount);
    if (amount < 0) return "-" + money(-amount);
    return money(0);
}

std::string when(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    // The format yields 16 characters for a four-digit year, well within the buffer.
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &local);
    return buf;
}

std::string title(const hh::HandRecord& hand) {
    // A record without a room name falls back to the general word for a table.
    const std::string room = hand.table.name.empty() ? Q::text("HISTORY_TABLE") : hand.table.name;
    return room + " \xC2\xB7 " + when(hand.startedAt);
}

std::string winningHand(const hh::HandRecord& hand) {
    // Each test guards the next access, so the order matters. When the first pot is split, its
    // first listed winner names the hand.
    if (hand.showdown && !hand.pots.empty() && !hand.pots[0].winners.empty() && !hand.pots[0].winners[0].hand.empty())
        return handName(hand.pots[0].winners[0].hand);
    return Q::text("HISTORY_NO_SHOWDOWN");
}

std::string stepCount(size_t step, size_t steps) { return std::to_string(step) + " / " + std::to_string(steps); }

std::string fill(std::string text, const std::string& name, const std::string& amount, const std::string& hand,
                 const std::string& path) {
    // One pass, so that a name holding "%amount" stays as it is.
    const std::pair<const char*, const std::string*> marks[] = {
        {"%name", &name}, {"%amount", &amount}, {"%hand", &hand}, {"%path", &path}};
    std::string out;
    // At each position the marks are tried in turn; a match copies the value and moves past the
    // mark, otherwise one character is copied. "%name: %amount" with "Ann" and "$300" gives "Ann:
    // $300". Near the end, compare() sees a shorter remainder, which simply doesn't match.
    for (size_t i = 0; i < text.size();) {
        bool done = false;
        for (const auto& [mark, with] : marks) {
            const size_t n = std::char_traits<char>::length(mark);
            if (text.compare(i, n, mark) == 0) {
                out += *with;
                i += n;
                done = true;
                break;
            }
        }
        if (!done) out += text[i++];
    }
    return out;
}

std::string step(const hh::HandRecord& hand, const hh::TableState& state) {
    switch (state.kind) {
        case hh::StepKind::Deal: return Q::text("HISTORY_STEP_DEAL");
        case hh::StepKind::Action: {
            if (state.action < 0 || size_t(state.action) >= hand.actions.size()) return {};
            const auto& a = hand.actions[size_t(state.action)];
            const char* key = "HISTORY_ACT_CHECK";
            Chips shown = a.amount;
            // All-in is tested before the kind, so an all-in call reads as all-in. Bets, raises
            // and all-ins show a.to, the rest a.amount: a raise with amount 200 and to 300 shows
            // 300.
            if (a.allIn) key = "HISTORY_ACT_ALLIN", shown = a.to;
            else switch (a.kind) {
                    case hh::ActionKind::Fold: key = "HISTORY_ACT_FOLD"; break;
                    case hh::ActionKind::Check: key = "HISTORY_ACT_CHECK"; break;
                    case hh::ActionKind::Call: key = "HISTORY_ACT_CALL"; break;
                    case hh::ActionKind::Bet: key = "HISTORY_ACT_BET", shown = a.to; break;
                    case hh::ActionKind::Raise: key = "HISTORY_ACT_RAISE", shown = a.to; break;
                }
            return fill(Q::text(key), nameOf(hand, a.seat), money(shown));
        }
        case hh::StepKind::Board: {
            const char* key = state.street == hh::Street::Flop   ? "HISTORY_STEP_FLOP"
                              : state.street == hh::Street::Turn ? "HISTORY_STEP_TURN"
                                                                 : "HISTORY_STEP_RIVER";
            return Q::text(key);
        }
        case hh::StepKind::Showdown: return Q::text("HISTORY_STEP_SHOWDOWN");
        case hh::StepKind::Award: {
            if (state.pot < 0 || size_t(state.pot) >= state.pots.size()) return {};
            const auto& pot = state.pots[size_t(state.pot)];
            std::string out;
            // A split pot lists its winners one after another, two spaces apart. The hand's name
            // is added only if the hand had a showdown and the winner's hand is recorded.
            for (const auto& w : pot.winners) {
                if (!out.empty()) out += "  ";
                out +=
                    w.hand.empty() || !hand.showdown
                        ? fill(Q::text("HISTORY_WINS"), nameOf(hand, w.seat), money(w.amount))
                        : fill(Q::text("HISTORY_WINS_WITH"), nameOf(hand, w.seat), money(w.amount), handName(w.hand));
            }
            return out;
        }
        default: return Q::text("HISTORY_STEP_END");
    }
}

}  // namespace HandText
