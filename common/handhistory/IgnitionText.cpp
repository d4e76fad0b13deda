/*
 * Turns a hand record into one hand history text by replaying it in order into a string. Writer
 * first works out the position names, then writes seats, blinds, hole cards, actions, awards and
 * summary, each line appended to the same output. Bets are summed per street so an uncalled part
 * can be returned when the street closes. Folds and winnings are noted along the way, because the
 * summary, written last, is built from them; the steps in write() therefore cannot be reordered.
 */
#include "handhistory/IgnitionText.h"

#include "handhistory/HandCategory.h"

#include <algorithm>
#include <array>
#include <ctime>

namespace zem::handhistory::IgnitionText {

namespace {
// The format's names of the hand types, by the protocol's numbers.
constexpr std::array<const char*, 10> kStrength = {
    "High Card", "One pair",   "Two pair",       "Three of a kind", "Straight",
    "Flush",     "Full House", "Four of a kind", "Straight Flush",  "Royal Straight Flush"};
// Indexed by the numeric value of Street and by Writer's own street counter, so the order must
// match that enum.
constexpr std::array<const char*, 4> kStreetNames = {"HOLE CARDS", "FLOP", "TURN", "RIVER"};

std::string money(Chips c) { return "$" + std::to_string(c); }

// Takes the cards from index from up to but not including to. The end is cut to the number of
// cards, so a short board gives fewer cards or "[]" rather than a read past the end.
std::string cardList(const std::vector<std::string>& cards, size_t from = 0, size_t to = std::string::npos) {
    std::string out = "[";
    to = std::min(to, cards.size());
    for (size_t i = from; i < to; ++i) out += (i > from ? " " : "") + cards[i];
    return out + "]";
}

// gmtime_r fills the local tm, so the result is UTC whatever the machine's time zone and no static
// buffer is shared.
std::string timeText(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// Seats from the left of the button, clockwise.
std::vector<int> clockwise(const HandRecord& r) {
    std::vector<int> seats;
    for (const auto& s : r.seats) seats.push_back(s.seat);
    // Distance from the seat after the button: with the button on 3, seat 4 gives 0 and seat 3
    // itself gives kMaxSeats - 1, so the button sorts last. Adding 2 * kMaxSeats keeps the left
    // side of % from going negative.
    auto order = [&](int seat) { return (seat - r.button - 1 + 2 * kMaxSeats) % kMaxSeats; };
    std::sort(seats.begin(), seats.end(), [&](int a, int b) { return order(a) < order(b); });
    return seats;
}

class Writer {
public:
    // Only a viewer who played gets the [ME] mark; otherwise me_ stays 0, which stands for no
    // seat.
    explicit Writer(const HandRecord& r) : r_(r), names_(positions(r)) {
        if (r.viewer.role == ViewerRole::Player) me_ = r.viewer.seat;
    }

    std::string write() {
        line("Ignition Hand #" + std::to_string(r_.handId) + " TBL#" + std::to_string(r_.table.id) +
             " HOLDEM No Limit - " + timeText(r_.startedAt));
        for (const auto& s : r_.seats)
            line("Seat " + std::to_string(s.seat) + ": " + who(s.seat) + " (" + money(s.stack) + " in chips)");
        if (r_.seat(r_.button)) line(who(r_.button) + " : Set dealer [" + std::to_string(r_.button) + "]");
        // Blinds count as bets of the first round, so an unchallenged big blind is partly returned
        // like any other bet.
        for (const auto& b : r_.blinds) {
            bet_[b.seat] += b.amount;
            line(who(b.seat) + (b.kind == BlindKind::Small ? " : Small Blind " : " : Big blind ") + money(b.amount));
        }
        line("*** HOLE CARDS ***");
        for (int seat : clockwise(r_))
            if (const SeatRecord* s = r_.seat(seat); s && s->cards.size() == 2)
                line(who(seat) + " : Card dealt to a spot " + cardList(s->cards));
        // An action on a later street first writes the headers of the streets in between, one at a
        // time, so none is left out.
        for (const auto& a : r_.actions) {
            while (static_cast<int>(a.street) > street_) nextStreet();
            action(a);
        }
        // Closes the last betting round, then writes the streets dealt without betting after an
        // all-in. The limit of 3 keeps the index inside kStreetNames.
        closeRound();
        while (board_ < r_.board.size() && street_ < 3) nextStreet();
        showdown();
        summary();
        return out_;
    }

private:
    // Lines end with a line feed but the last: a reader takes one hand as it stands.
    void line(const std::string& text) { out_ += (out_.empty() ? "" : "\n") + text; }
    std::string who(int seat) const {
        auto it = names_.find(seat);
        const std::string name = it == names_.end() ? "UTG" : it->second;
        return seat == me_ ? name + " [ME]" : name;
    }
    // The summary uses the bare position name, without the [ME] mark that who() adds.
    std::string name(int seat) const {
        auto it = names_.find(seat);
        return it == names_.end() ? "UTG" : it->second;
    }

    void action(const ActionRecord& a) {
        std::string text;
        switch (a.kind) {
            case ActionKind::Fold:
                text = "Folds";
                folded_[a.seat] = a.street;
                break;
            case ActionKind::Check: text = "Checks"; break;
            case ActionKind::Call: text = a.allIn ? "All-in " + money(a.amount) : "Calls " + money(a.amount); break;
            case ActionKind::Bet: text = a.allIn ? "All-in " + money(a.amount) : "Bets " + money(a.amount); break;
            case ActionKind::Raise:
                text = (a.allIn ? "All-in(raise) " : "Raises ") + money(a.amount) + " to " + money(a.to);
                break;
        }
        // The amount is what this action adds, not the seat's total: a small blind of 5 that
        // raises 15 to 20 brings the sum to 20.
        bet_[a.seat] += a.amount;
        line(who(a.seat) + " : " + text);
    }

    // A bet nobody called goes back before the next cards.
    void closeRound() {
        // Finds the two highest sums of the round. With bets of 100, 60 and 60 the line returns
        // 40; when the top is matched, high equals second and nothing is written. Clearing the
        // sums afterwards makes a second call harmless.
        int top = 0;
        Chips high = 0, second = 0;
        for (const auto& [seat, b] : bet_) {
            if (b > high) {
                second = high;
                high = b;
                top = seat;
            } else if (b > second) {
                second = b;
            }
        }
        if (top && high > second) line(who(top) + " : Return uncalled portion of bet " + money(high - second));
        bet_.clear();
    }

    void nextStreet() {
        closeRound();
        ++street_;
        // Number of board cards out once this street is dealt. The flop is one group of three;
        // later streets show the earlier cards and the new one apart, so the turn is cards 0 to 2,
        // then card 3.
        const size_t want = street_ == 1 ? 3 : street_ == 2 ? 4 : 5;
        std::string text = "*** " + std::string(kStreetNames[static_cast<size_t>(street_)]) + " *** ";
        text += street_ == 1 ? cardList(r_.board, 0, 3)
                             : cardList(r_.board, 0, want - 1) + " " + cardList(r_.board, want - 1, want);
        board_ = std::min(want, r_.board.size());
        line(text);
    }

    int strength(const SeatRecord& s) const {
        std::vector<std::string> seven = s.cards;
        seven.insert(seven.end(), r_.board.begin(), r_.board.end());
        // A negative category becomes 0, because the result is used as an index into kStrength.
        return std::max(handCategory(seven), 0);
    }
    // The five cards a winner was paid for, else the hole cards.
    std::vector<std::string> shownCards(const SeatRecord& s) const {
        for (const auto& p : r_.pots)
            for (const auto& w : p.winners)
                if (w.seat == s.seat && w.best.size() == 5) return w.best;
        return s.cards;
    }

    void showdown() {
        if (r_.showdown)
            for (int seat : clockwise(r_)) {
                const SeatRecord* s = r_.seat(seat);
                if (!s || !s->shown || s->cards.size() != 2) continue;
                line(who(seat) + " : Showdown " + cardList(shownCards(*s)) + " (" +
                     kStrength[static_cast<size_t>(strength(*s))] + ")");
            }
        // The first pot is the main pot, later ones are side pots. Winnings are added up per seat,
        // so a winner of two pots has one total in the summary.
        for (size_t k = 0; k < r_.pots.size(); ++k)
            for (const auto& w : r_.pots[k].winners) {
                won_[w.seat] += w.amount;
                line(who(w.seat) + (k == 0 ? " : Hand result " : " : Hand result-Side pot ") + money(w.amount));
            }
    }

    void summary() {
        line("*** SUMMARY ***");
        Chips total = 0;
        for (const auto& p : r_.pots) total += p.amount;
        line("Total Pot(" + money(total) + ")");
        if (!r_.board.empty()) line("Board " + cardList(r_.board));
        for (const auto& s : r_.seats) {
            std::string text = "Seat+" + std::to_string(s.seat) + ": " + name(s.seat) + " ";
            // Folding is tested first, so a folded seat gets no other text. Next come winners
            // whose cards were not shown, then hands shown at showdown, won or lost.
            if (auto f = folded_.find(s.seat); f != folded_.end()) {
                text += f->second == Street::Preflop
                            ? "Folded before the FLOP"
                            : "Folded on the " + std::string(kStreetNames[static_cast<size_t>(f->second)]);
            } else if (won_.count(s.seat) && (!r_.showdown || !s.shown || s.cards.size() != 2)) {
                text += money(won_[s.seat]) + " [Does not show]";
            } else if (r_.showdown && s.shown && s.cards.size() == 2) {
                const char* hand = kStrength[static_cast<size_t>(strength(s))];
                text += won_.count(s.seat) ? money(won_[s.seat]) + " with " + hand : std::string("lose with ") + hand;
                text += " " + cardList(s.cards);
            } else {
                continue;  // nothing the format has words for (a hand nobody saw)
            }
            line(text);
        }
    }

    // Only a reference is kept, so the record must outlive the Writer; hand() uses it within a
    // single expression.
    const HandRecord& r_;
    std::map<int, std::string> names_;
    int me_ = 0;
    int street_ = 0;
    size_t board_ = 0;
    std::map<int, Chips> bet_;
    std::map<int, Street> folded_;
    std::map<int, Chips> won_;
    std::string out_;
};
}  // namespace

// The dealer is named first and names already given are kept, so heads-up, where the button may
// also post the small blind, that seat stays "Dealer".
std::map<int, std::string> positions(const HandRecord& r) {
    std::map<int, std::string> names;
    int sb = 0, bb = 0;
    for (const auto& b : r.blinds) (b.kind == BlindKind::Small ? sb : bb) = b.seat;
    if (r.seat(r.button)) names[r.button] = "Dealer";
    if (sb && !names.count(sb)) names[sb] = "Small Blind";
    if (bb && !names.count(bb)) names[bb] = "Big Blind";
    // The others from the big blind on, clockwise.
    int next = 0;
    std::vector<int> order = clockwise(r);
    const auto from = std::find(order.begin(), order.end(), bb);
    // Starts the order at the big blind. With the button on 2 and blinds on 5 and 6, seats 2, 5,
    // 6, 8, 9 come as 6, 8, 9, 2, 5, so 8 is UTG and 9 is UTG+1. Without a big blind the order
    // starts left of the button.
    if (from != order.end()) std::rotate(order.begin(), from, order.end());
    for (int seat : order) {
        if (names.count(seat)) continue;
        names[seat] = next == 0 ? "UTG" : "UTG+" + std::to_string(next);
        ++next;
    }
    return names;
}

std::string hand(const HandRecord& record) { return Writer(record).write(); }

std::string hands(const std::vector<HandRecord>& records) {
    std::string out;
    for (const auto& r : records) out += hand(r) + "\n\n";
    return out;
}

}  // namespace zem::handhistory::IgnitionText
