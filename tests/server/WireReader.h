/*
 * Turns a reply's flat list of strings into plain structs that the tests can compare. A Values
 * cursor is passed by reference through the read functions, each of which consumes its part from
 * the front, so the order of reads is the wire layout and a swapped or missing read shifts what
 * follows. Shared parts such as the profile, the buttons and the action have their own readers,
 * which the larger ones call in the middle of theirs. Reading past the end yields default values
 * instead of failing, so a caller finds a layout mismatch by asking exact() afterwards.
 */
#pragma once
// A reader of reply value lists written from the protocol description, independent of the
// server's own code: it consumes values from the front with the client's conversions and
// remembers whether anything was read past the end.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace wire {

class Values {
public:
    explicit Values(std::vector<std::string> v) : v_(std::move(v)) {}

    bool atEnd() const { return pos_ >= v_.size(); }
    bool overrun() const { return overrun_; }
    size_t left() const { return pos_ < v_.size() ? v_.size() - pos_ : 0; }
    // Everything consumed and nothing read beyond.
    bool exact() const { return atEnd() && !overrun_; }

    // The one place that moves pos_; the typed reads and skip() go through it, so they share its
    // end check. At the end it returns null, leaves pos_ alone and sets overrun_, which is not
    // cleared again. The pointer refers into v_.
    const std::string* next() {
        if (pos_ >= v_.size()) {
            overrun_ = true;
            return nullptr;
        }
        return &v_[pos_++];
    }
    // Unlike next(), looking past the end does not count as an overrun. An empty result can mean
    // the end or an empty value.
    std::string peek() const { return pos_ < v_.size() ? v_[pos_] : std::string(); }
    void skip() { next(); }
    std::string text() {
        auto p = next();
        return p ? *p : std::string();
    }
    // 32-bit integer: the number truncated toward zero, 0 for a non-number.
    int32_t i() {
        auto p = next();
        if (!p || p->empty()) return 0;
        char* end = nullptr;
        double d = std::strtod(p->c_str(), &end);
        // strtod must have consumed the whole string, so "12abc" gives 0 and not 12.
        if (end != p->c_str() + p->size() || std::isnan(d)) return 0;
        // "-3.7" becomes -3. The step through int64_t keeps the low 32 bits of a wider value, so
        // "4294967297" becomes 1.
        return static_cast<int32_t>(static_cast<int64_t>(std::trunc(d)));
    }
    // A missing or malformed value is NaN here, where i() gives 0, so it cannot be taken for a
    // real amount. An empty value is still 0.
    double r() {
        auto p = next();
        if (!p) return std::numeric_limits<double>::quiet_NaN();
        if (p->empty()) return 0;
        char* end = nullptr;
        double d = std::strtod(p->c_str(), &end);
        return end == p->c_str() + p->size() ? d : std::numeric_limits<double>::quiet_NaN();
    }
    // Exactly "true" counts; "1", "True" and a missing value are false.
    bool b() {
        auto p = next();
        return p && *p == "true";
    }

private:
    std::vector<std::string> v_;
    size_t pos_ = 0;
    bool overrun_ = false;
};

struct Profile {
    std::string uid, username, avatar, join_date, shop_item;
    double total_funds = 0, coins = 0, record_coins = 0;
    int games = 0, wins = 0, wins_consec = 0, record_consec = 0, exp_level = 0;
    std::vector<std::string> recent_chievz, recent_gifts, cheevz, best_hand;
};

inline Profile readProfile(Values& v) {
    Profile p;
    p.uid = v.text();
    p.username = v.text();
    p.avatar = v.text();
    p.total_funds = v.r();
    v.skip();
    v.skip();
    v.skip();
    p.join_date = v.text();
    // The count is read once, in the loop's initializer, and the entries follow it. A count of
    // zero or less reads nothing more. The other counted lists use the same form.
    for (int n = v.i(), k = 0; k < n; ++k) p.recent_chievz.push_back(v.text());
    for (int n = v.i(), k = 0; k < n; ++k) p.recent_gifts.push_back(v.text());
    p.coins = v.r();
    p.record_coins = v.r();
    p.games = v.i();
    p.wins = v.i();
    p.wins_consec = v.i();
    p.record_consec = v.i();
    p.exp_level = v.i();
    p.shop_item = v.text();
    for (int n = v.i(), k = 0; k < n; ++k) p.cheevz.push_back(v.text());
    v.skip();
    // The hand comes as one string of three-character pieces: 15 characters are cut at 0, 3, 6, 9
    // and 12. A tail shorter than three is dropped, and pieces after the fifth are ignored.
    std::string best = v.text();
    if (!best.empty())
        for (size_t k = 0; k + 3 <= best.size() && p.best_hand.size() < 5; k += 3)
            p.best_hand.push_back(best.substr(k, 3));
    return p;
}

// Used for both chip and zem offers. The Android fields are filled by a later pass, because their
// values follow after both offer lists.
struct Offer {
    int offer_id = 0;
    double amount = 0, bonus = 0;
    int extra_flag = 0;
    std::string price_usd, id_ios, price_ios, id_android, price_android;
};

struct Item {
    int id = 0, category = 0, permanent = 0, cash = 0, zem = 0;
    std::string comment, small, big;
};

struct SessionInit {
    std::string version, email, share_name;
    bool inserted = false, banned = false, premium = false;
    int zem = 0, exp_current = 0, exp_needed = 0, daily = 0, tax_multiplier = 0;
    std::vector<int> inventory;
    Profile profile;
    std::vector<int> stakes;
    std::vector<Item> items;
    int collectibles = 0;
    std::vector<Offer> chips, zems;
};

// The session init with the client's filter of the used daily-bonus offer.
inline SessionInit readSessionInit(Values& v) {
    SessionInit s;
    // The suffix is not on the wire; "1.2" is stored as "1.2.300".
    s.version = v.text() + ".300";
    s.inserted = v.b();
    s.banned = v.b();
    v.skip();
    s.email = v.text();
    s.premium = v.b();
    s.zem = v.i();
    s.exp_current = v.i();
    s.exp_needed = v.i();
    s.share_name = v.text();
    // Inserting at the front reverses the list: 4, 5, 6 on the wire is stored as 6, 5, 4.
    for (int n = v.i(), k = 0; k < n; ++k) s.inventory.insert(s.inventory.begin(), v.i());
    s.daily = v.i();
    // A daily value of 0 marks the bonus as used, which decides below whether the offer with flag
    // 2 is kept.
    bool used = s.daily == 0;
    s.profile = readProfile(v);
    s.tax_multiplier = v.i();
    for (int n = v.i(), k = 0; k < n; ++k) {
        // Each stake is a pair, of which the second value is kept.
        v.skip();
        s.stakes.push_back(v.i());
    }
    for (int n = v.i(), k = 0; k < n; ++k) {
        Item it;
        it.id = v.i();
        it.comment = v.text();
        it.small = v.text();
        it.big = v.text();
        it.category = v.i();
        it.permanent = v.i();
        it.cash = v.i();
        it.zem = v.i();
        s.items.push_back(it);
    }
    s.collectibles = v.i();
    // Four values per collectible are passed over to keep the cursor aligned; only their number is
    // stored.
    for (int k = 0; k < s.collectibles; ++k) {
        v.skip();
        v.skip();
        v.skip();
        v.skip();
    }
    v.skip();
    // Kept in a variable because the Android pass below needs the number sent, which can exceed
    // the size of chips.
    int b = v.i();
    bool dropped = false;
    for (int k = 0; k < b; ++k) {
        Offer o;
        o.offer_id = v.i();
        o.amount = v.r();
        o.bonus = v.r();
        o.extra_flag = v.i();
        o.price_usd = v.text();
        o.id_ios = v.text();
        o.price_ios = v.text();
        // The offer is dropped only after its seven values are read, so the next one starts at the
        // right place.
        if (o.extra_flag == 2 && used) dropped = true;
        else s.chips.push_back(o);
    }
    int g = v.i();
    for (int k = 0; k < g; ++k) {
        Offer o;
        o.offer_id = v.i();
        o.amount = v.i();
        o.bonus = v.i();
        o.extra_flag = v.i();
        o.price_usd = v.text();
        o.id_ios = v.text();
        o.price_ios = v.text();
        s.zems.push_back(o);
    }
    // Counts kept offers, not wire positions. With three offers sent, the second dropped and the
    // Android ids "a", "0", "c", "a" goes to chips[0], "0" is passed over and "c" goes to
    // chips[1].
    size_t cursor = 0;
    for (int k = 0; k < b; ++k) {
        std::string id = v.text(), price = v.text();
        if (dropped && id == "0") continue;
        if (cursor < s.chips.size()) {
            s.chips[cursor].id_android = id;
            s.chips[cursor].price_android = price;
            ++cursor;
        }
    }
    for (int k = 0; k < g; ++k) {
        std::string id = v.text(), price = v.text();
        // Zem offers are not filtered, so the wire position is also the index.
        if (static_cast<size_t>(k) < s.zems.size()) {
            s.zems[static_cast<size_t>(k)].id_android = id;
            s.zems[static_cast<size_t>(k)].price_android = price;
        }
    }
    return s;
}

struct Player {
    int index = 0;
    bool active = false, robot = false;
    double game_coins = 0, bet = 0;
    int last_action = 0;
    Profile profile;
};

// The fields from game_state on keep their defaults unless room_state is 2.
struct Join {
    int my_index = 0;
    bool active = false;
    double game_coins = 0;
    std::vector<Player> players;
    int room_id = 0, room_state = 0, counter = 0, token = 0, stake = 0;
    int game_state = 0, turn = 0, dealer = 0;
    std::vector<std::string> board;
    double pot = 0;
    std::vector<double> side_pots;
    bool rejoin = false;
    std::vector<std::string> reconnect_cards;
};

inline Join readJoin(Values& v) {
    Join j;
    v.skip();
    j.my_index = v.i();
    // Without a seat the player's own active flag and coins are not sent, so reading them would
    // shift the list of players.
    if (j.my_index < 1) {
        j.my_index = 0;
    } else {
        j.active = v.b();
        j.game_coins = v.r();
    }
    for (int n = v.i(), k = 0; k < n; ++k) {
        Player p;
        p.index = v.i();
        p.active = v.b();
        p.game_coins = v.r();
        p.robot = v.b();
        // A robot comes without a profile; its uid is set to "0" here.
        if (p.robot) p.profile.uid = "0";
        else p.profile = readProfile(v);
        j.players.push_back(p);
    }
    j.room_id = v.i();
    j.room_state = v.i();
    j.counter = v.i();
    j.token = v.i();
    j.stake = v.i();
    // In other room states the reply ends here.
    if (j.room_state != 2) return j;
    j.game_state = v.i();
    j.turn = v.i();
    j.dealer = v.i();
    v.skip();
    if (j.game_state == 3) {
        for (int n = v.i(), k = 0; k < n; ++k) j.board.push_back(v.text());
        j.pot = v.r();
        for (int n = v.i(), k = 0; k < n; ++k) j.side_pots.push_back(v.r());
    }
    if (j.game_state == 2 || j.game_state == 3) {
        // Ten slots are read whatever the number of players. An unused slot is a single value of 0
        // or less; a used one is three: seat, bet, action.
        for (int k = 0; k < 10; ++k) {
            int seat = v.i();
            if (seat <= 0) continue;
            double bet = v.r();
            int action = v.i();
            // Matched by index, since the order of players need not be seat order. Bet and action
            // are already consumed if no player matches.
            for (auto& p : j.players)
                if (p.index == seat) {
                    p.bet = bet;
                    p.last_action = action;
                }
        }
    }
    j.rejoin = v.b();
    if (j.rejoin) {
        j.reconnect_cards.push_back(v.text());
        j.reconnect_cards.push_back(v.text());
    }
    return j;
}

struct Buttons {
    int but1 = 0, but2 = 0, but3 = 0;
    double call = 0, min = 0, max = 0;
};
inline Buttons readButtons(Values& v) {
    Buttons b;
    b.but1 = v.i();
    b.but2 = v.i();
    b.but3 = v.i();
    b.call = v.r();
    b.min = v.r();
    b.max = v.r();
    return b;
}

struct Action {
    double game_coins = 0, payment = 0, current_bet = 0;
    int last_action = 0;
};
inline Action readAction(Values& v) {
    Action a;
    a.game_coins = v.r();
    a.last_action = v.i();
    a.payment = v.r();
    a.current_bet = v.r();
    return a;
}

struct Deal {
    int dealer = 0;
    struct Start {
        int index;
        double coins, forced;
    };
    std::vector<Start> players;
    std::vector<std::string> cards;
};
inline Deal readDeal(Values& v) {
    Deal d;
    d.dealer = v.i();
    for (int seat = 1; seat <= 10; ++seat) {
        double coins = v.r();
        // An empty seat is a lone -1, while a taken one has a second value, the forced bet.
        if (coins == -1) continue;
        d.players.push_back({seat, coins, v.r()});
    }
    // The two cards are optional and have no count, so their presence is told by what is left.
    if (!v.atEnd()) {
        d.cards.push_back(v.text());
        d.cards.push_back(v.text());
    }
    return d;
}

// MG02, MG03 and MG04 all name the next turn; MG03 and MG04 report an action and maybe cards.
struct Turn {
    // The token goes back to the server with the answer to this turn.
    int token = 0, turn = 0, seconds = 0;
    Action action;
    std::vector<std::string> board;
    // Set when the reply brought board cards; only then are pot and side_pots read.
    bool newRound = false;
    double pot = 0;
    std::vector<double> side_pots;
    Buttons buttons;
};
// No action is reported yet, so t.action keeps its zeros.
inline Turn readFirstTurn(Values& v) {
    Turn t;
    t.token = v.i();
    t.turn = v.i();
    t.seconds = v.i();
    t.buttons = readButtons(v);
    return t;
}
inline Turn readFlop(Values& v) {
    Turn t;
    t.token = v.i();
    t.turn = v.i();
    t.seconds = v.i();
    t.action = readAction(v);
    for (int k = 0; k < 3; ++k) t.board.push_back(v.text());
    t.newRound = true;
    t.pot = v.r();
    for (int n = v.i(), k = 0; k < n; ++k) t.side_pots.push_back(v.r());
    t.buttons = readButtons(v);
    return t;
}
inline Turn readNextTurn(Values& v) {
    Turn t;
    t.token = v.i();
    t.turn = v.i();
    t.seconds = v.i();
    v.skip();
    t.action = readAction(v);
    // An empty card still takes its place on the wire, but the pot and side pots are then absent
    // and the buttons follow directly.
    std::string card = v.text();
    if (!card.empty()) {
        t.newRound = true;
        t.board.push_back(card);
        t.pot = v.r();
        for (int n = v.i(), k = 0; k < n; ++k) t.side_pots.push_back(v.r());
    }
    t.buttons = readButtons(v);
    return t;
}

struct Showdown {
    std::vector<int> winners;
    int players = 0;
    double pot = 0;
};
struct EndPlayer {
    int index = 0;
    double game_coins = 0;
    std::vector<std::string> cards;
    // Either empty or seven entries.
    std::vector<int> marks;
    int last_action = -1;
};
struct End {
    int seconds = 0;
    Action action;
    std::vector<std::string> board;  // the five cards as sent
    double pot = 0;
    std::vector<double> side_pots;
    std::vector<Showdown> showdowns;  // main pot first
    std::vector<EndPlayer> players;
};
inline End readEnd(Values& v) {
    End e;
    e.seconds = v.i();
    e.action = readAction(v);
    for (int k = 0; k < 5; ++k) e.board.push_back(v.text());
    e.pot = v.r();
    for (int n = v.i(), k = 0; k < n; ++k) e.side_pots.push_back(v.r());
    int d = v.i();
    std::vector<Showdown> sides;
    // Reads one block: winner count, winners, players. "2, 3, 7, 4" gives winners 3 and 7 among 4
    // players. The pot is not in the block, so the caller passes it in.
    auto one = [&](double pot) {
        Showdown s;
        for (int w = v.i(), k = 0; k < w; ++k) s.winners.push_back(v.i());
        s.players = v.i();
        s.pot = pot;
        return s;
    };
    // Side pots come before the main pot on the wire, so they wait in a separate list until the
    // main one has been put first. Block k takes side_pots[k - 1], or NaN if there are more blocks
    // than side pots.
    for (int k = 1; k <= d; ++k)
        sides.push_back(
            one(k - 1 < static_cast<int>(e.side_pots.size()) ? e.side_pots[static_cast<size_t>(k - 1)] : NAN));
    e.showdowns.push_back(one(e.pot));
    e.showdowns.insert(e.showdowns.end(), sides.begin(), sides.end());
    for (int seat = 1; seat <= 10; ++seat) {
        double coins = v.r();
        // Written as a negation so that NaN counts as an empty seat too. Such a seat has no cards
        // or marks to read.
        if (!(coins >= 0)) continue;
        EndPlayer p;
        p.index = seat;
        p.game_coins = coins;
        p.cards.push_back(v.text());
        p.cards.push_back(v.text());
        // The count only tells whether marks follow; if they do, there are seven of them whatever
        // its value.
        int count = v.i();
        if (count > 0)
            for (int k = 0; k < 7; ++k) p.marks.push_back(v.i());
        e.players.push_back(p);
    }
    // A second run over the ten seats, with one action for each, empty seats included. A negative
    // action leaves last_action at -1.
    for (int seat = 1; seat <= 10; ++seat) {
        int a = v.i();
        if (a < 0) continue;
        for (auto& p : e.players)
            if (p.index == seat) p.last_action = a;
    }
    return e;
}

}  // namespace wire
