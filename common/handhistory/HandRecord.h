#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace zem::handhistory {

using Chips = int64_t;

// The version this library writes. Fields added later are optional and older readers skip them;
// the number moves on only when an older reader would misread a record.
inline constexpr int kRecordVersion = 1;
inline constexpr int kMaxSeats = 10;

enum class Street : uint8_t { Preflop = 0, Flop = 1, Turn = 2, River = 3 };

// What a player did. An all-in is one of call, bet or raise with ActionRecord::allIn set.
enum class ActionKind : uint8_t { Fold, Check, Call, Bet, Raise };

enum class BlindKind : uint8_t { Small, Big };

// Whether the record's owner played the hand or watched it.
enum class ViewerRole : uint8_t { Player, Watcher };

// Where the hand was played.
struct TableInfo {
    int64_t id = 0;    // the table's number on its server
    int family = 0;    // room family, 0..9 by stake
    std::string name;  // the room's shown name; may be empty
    Chips smallBlind = 0;
    Chips bigBlind = 0;
};

// One seat dealt into the hand.
struct SeatRecord {
    int seat = 0;        // 1..10
    int64_t uid = 0;     // the player's account; 0 when not known
    std::string name;    // as the table showed it
    bool house = false;  // a house player: simulated, or finishing the hand for a player who left
    Chips stack = 0;     // chips at the start, before the blinds
    // Hole cards known to the record's owner: their own, and those shown at the showdown.
    // Empty when unknown.
    std::vector<std::string> cards;
    bool shown = false;  // the cards were shown at the showdown
    Chips endStack = 0;  // chips after the hand was paid
};

struct BlindRecord {
    int seat = 0;
    BlindKind kind = BlindKind::Big;
    Chips amount = 0;  // what was posted (less than the blind when the stack was short: all-in)
};

struct ActionRecord {
    Street street = Street::Preflop;
    int seat = 0;
    ActionKind kind = ActionKind::Fold;
    Chips amount = 0;  // chips the action put in
    Chips to = 0;      // the seat's whole bet on this street after the action
    bool allIn = false;
};

struct WinnerRecord {
    int seat = 0;
    Chips amount = 0;               // this winner's share of the pot
    std::string hand;               // the winning hand's name ("Two Pair"); empty without a showdown
    std::vector<std::string> best;  // its five cards; empty without a showdown
};

// A main or side pot and who won it.
struct PotRecord {
    Chips amount = 0;
    std::vector<int> eligible;  // seats that could win it
    std::vector<WinnerRecord> winners;
};

struct ViewerRecord {
    int64_t uid = 0;
    int seat = 0;  // the seat played, 0 for a watcher
    ViewerRole role = ViewerRole::Watcher;
};

// One hand as one viewer knew it: everything public, plus the hole cards this viewer saw.
struct HandRecord {
    int version = kRecordVersion;
    int64_t handId = 0;     // unique on the server that dealt it
    int64_t startedAt = 0;  // seconds since 1970 (UTC)
    TableInfo table;
    int button = 0;                   // the dealer button's seat (may be a seat nobody holds)
    std::vector<SeatRecord> seats;    // dealt-in seats, by seat number
    std::vector<BlindRecord> blinds;  // small blind first
    std::vector<ActionRecord> actions;
    std::vector<std::string> board;  // 0, 3, 4 or 5 cards
    bool showdown = false;           // cards were compared
    std::vector<PotRecord> pots;     // main pot first, then the side pots
    ViewerRecord viewer;
    // Fields this library does not know (written by a newer one), kept as read and written back.
    nlohmann::json extensions = nlohmann::json::object();

    const SeatRecord* seat(int number) const;
    // Chips won or lost by the seat in this hand.
    Chips net(int seatNumber) const;
    // What the viewer's seat won or lost (0 for a watcher).
    Chips viewerNet() const { return viewer.seat > 0 ? net(viewer.seat) : 0; }
};

// The record as `viewer` may see it: the hole cards of their own seat and of the seats shown at
// the showdown; every other seat's cards removed.
HandRecord viewedBy(const HandRecord& full, const ViewerRecord& viewer);

// Text names of the enumerations, as the JSON form writes them.
const char* streetName(Street s);
const char* actionName(ActionKind k);

}  // namespace zem::handhistory
