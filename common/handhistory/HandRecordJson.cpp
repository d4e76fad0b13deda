/*
 * Converts hand records to and from JSON. parse turns text into a JSON value and hands it to read,
 * which has readRecord check structure and types and fill the record, then has problem check
 * ranges and that the parts agree. Failures inside travel as exceptions and leave read as an empty
 * optional with a message. write goes the other way without calling problem, and puts back the
 * unknown top-level fields that readRecord kept.
 */
#include "handhistory/HandRecordJson.h"

#include "handhistory/CardText.h"

#include <array>
#include <set>
#include <stdexcept>

namespace zem::handhistory::HandRecordJson {

using nlohmann::json;

namespace {
// Far above any table's chips, far below where sums of them could overflow.
constexpr Chips kMaxChips = 1'000'000'000'000'000;
constexpr size_t kMaxActions = 1000;
// Counted in bytes, so a name in a multi-byte encoding may hold fewer characters.
constexpr size_t kMaxText = 256;

// The keys this version reads at the top level; any other is kept in `extensions`.
const std::set<std::string> kKnownKeys = {"version", "hand",    "time",  "table",    "button", "seats",
                                          "blinds",  "actions", "board", "showdown", "pots",   "viewer"};

// Thrown by the helpers below with a message fit for the caller; read catches it, so it does not
// leave this namespace that way.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The reference points into `o`, so it must not outlive that value.
const json& field(const json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end()) throw Bad(std::string("missing \"") + key + "\"");
    return *it;
}

int64_t integer(const json& o, const char* key) {
    const json& v = field(o, key);
    // The test is on the JSON type, so 100.0 is refused although its value is whole.
    if (!v.is_number_integer()) throw Bad(std::string("\"") + key + "\" is not an integer");
    return v.get<int64_t>();
}

int64_t integerOr(const json& o, const char* key, int64_t fallback) {
    // The fallback stands in for an absent key only; a key that is present with null or text is
    // still refused.
    return o.contains(key) ? integer(o, key) : fallback;
}

// A small number (a version, a seat): out of range values are refused, not cut to fit.
int number(int64_t v, const char* key) {
    if (v < -1'000'000 || v > 1'000'000) throw Bad(std::string("\"") + key + "\" is out of range");
    return static_cast<int>(v);
}
int number(const json& o, const char* key) { return number(integer(o, key), key); }
int numberOr(const json& o, const char* key, int fallback) { return o.contains(key) ? number(o, key) : fallback; }

// `required` decides only what an absent key does: an error, or empty text. A value of another
// type is refused either way.
std::string text(const json& o, const char* key, bool required) {
    auto it = o.find(key);
    if (it == o.end()) {
        if (required) throw Bad(std::string("missing \"") + key + "\"");
        return {};
    }
    if (!it->is_string()) throw Bad(std::string("\"") + key + "\" is not text");
    return it->get<std::string>();
}

bool flag(const json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end()) return false;
    if (!it->is_boolean()) throw Bad(std::string("\"") + key + "\" is not true or false");
    return it->get<bool>();
}

const json& array(const json& o, const char* key, bool required) {
    // Static, because a reference to it is returned and has to stay valid after the call.
    static const json kEmpty = json::array();
    auto it = o.find(key);
    if (it == o.end()) {
        if (required) throw Bad(std::string("missing \"") + key + "\"");
        return kEmpty;
    }
    if (!it->is_array()) throw Bad(std::string("\"") + key + "\" is not a list");
    return *it;
}

const json& object(const json& v, const char* what) {
    if (!v.is_object()) throw Bad(std::string(what) + " is not an object");
    return v;
}

std::vector<std::string> cards(const json& o, const char* key) {
    std::vector<std::string> out;
    // An absent key gives no cards. Only the type is checked here; whether the text names a card
    // is left to problem.
    for (const auto& c : array(o, key, false)) {
        if (!c.is_string()) throw Bad(std::string("\"") + key + "\" holds a card that is not text");
        out.push_back(c.get<std::string>());
    }
    return out;
}

// Finds the enumeration value for a text by exact, case-sensitive comparison. The key is always
// required, and an unknown name is refused instead of being mapped to a default.
template <class E, size_t N>
E named(const json& o, const char* key, const std::array<std::pair<const char*, E>, N>& names) {
    const std::string v = text(o, key, true);
    for (const auto& [n, e] : names)
        if (v == n) return e;
    throw Bad(std::string("\"") + key + "\" is not one of its names: " + v);
}

// These spellings must match what streetName returns, and those in kActions what actionName
// returns, or written records could not be read back.
constexpr std::array<std::pair<const char*, Street>, 4> kStreets = {
    {{"preflop", Street::Preflop}, {"flop", Street::Flop}, {"turn", Street::Turn}, {"river", Street::River}}};
constexpr std::array<std::pair<const char*, ActionKind>, 5> kActions = {{{"fold", ActionKind::Fold},
                                                                         {"check", ActionKind::Check},
                                                                         {"call", ActionKind::Call},
                                                                         {"bet", ActionKind::Bet},
                                                                         {"raise", ActionKind::Raise}}};
// write spells these names and the viewer roles out itself, so a change here has to be made there
// too.
constexpr std::array<std::pair<const char*, BlindKind>, 2> kBlinds = {
    {{"small", BlindKind::Small}, {"big", BlindKind::Big}}};
constexpr std::array<std::pair<const char*, ViewerRole>, 2> kRoles = {
    {{"player", ViewerRole::Player}, {"watcher", ViewerRole::Watcher}}};

// Builds the record from a JSON value, throwing at the first field that is missing or of the wrong
// type. The result may still hold impossible seats, cards or amounts until problem has looked at
// it.
HandRecord readRecord(const json& v) {
    object(v, "the record");
    HandRecord r;
    r.version = number(v, "version");
    // Tested before the other fields, so a record of a later version is reported as such and not
    // as some missing or odd field.
    if (r.version < 1 || r.version > kRecordVersion)
        throw Bad("version " + std::to_string(r.version) + " is not one this reader knows");
    r.handId = integer(v, "hand");
    r.startedAt = integer(v, "time");
    const json& t = object(field(v, "table"), "\"table\"");
    r.table.id = integer(t, "id");
    r.table.family = numberOr(t, "family", 0);
    r.table.name = text(t, "name", false);
    r.table.smallBlind = integer(t, "smallBlind");
    r.table.bigBlind = integer(t, "bigBlind");
    r.button = number(v, "button");
    // The key must be present, but an empty list passes here; problem then refuses fewer than two
    // seats.
    for (const auto& s : array(v, "seats", true)) {
        object(s, "a seat");
        SeatRecord seat;
        seat.seat = number(s, "seat");
        seat.uid = integerOr(s, "uid", 0);
        seat.name = text(s, "name", false);
        seat.house = flag(s, "house");
        seat.stack = integer(s, "stack");
        seat.cards = cards(s, "cards");
        seat.shown = flag(s, "shown");
        seat.endStack = integer(s, "endStack");
        r.seats.push_back(std::move(seat));
    }
    for (const auto& b : array(v, "blinds", false)) {
        object(b, "a blind");
        // The braces fill BlindRecord by member order, so reordering its members would put values
        // in the wrong place or stop this compiling.
        r.blinds.push_back({number(b, "seat"), named(b, "blind", kBlinds), integer(b, "amount")});
    }
    for (const auto& a : array(v, "actions", false)) {
        object(a, "an action");
        ActionRecord act;
        act.street = named(a, "street", kStreets);
        act.seat = number(a, "seat");
        act.kind = named(a, "act", kActions);
        // A fold or a check can leave out its amounts; they then read as 0.
        act.amount = integerOr(a, "amount", 0);
        act.to = integerOr(a, "to", 0);
        act.allIn = flag(a, "allIn");
        r.actions.push_back(act);
    }
    r.board = cards(v, "board");
    r.showdown = flag(v, "showdown");
    for (const auto& p : array(v, "pots", false)) {
        object(p, "a pot");
        PotRecord pot;
        pot.amount = integer(p, "amount");
        for (const auto& e : array(p, "eligible", false)) {
            if (!e.is_number_integer()) throw Bad("a pot's \"eligible\" holds a seat that is not an integer");
            // Goes through number so that a huge value is refused before it is narrowed to int.
            pot.eligible.push_back(number(e.get<int64_t>(), "eligible"));
        }
        // Unlike `eligible`, the winners list must be present, though it may be empty.
        for (const auto& w : array(p, "winners", true)) {
            object(w, "a winner");
            pot.winners.push_back({number(w, "seat"), integer(w, "amount"), text(w, "hand", false), cards(w, "best")});
        }
        r.pots.push_back(std::move(pot));
    }
    const json& viewer = object(field(v, "viewer"), "\"viewer\"");
    r.viewer.uid = integerOr(viewer, "uid", 0);
    r.viewer.seat = numberOr(viewer, "seat", 0);
    r.viewer.role = named(viewer, "role", kRoles);
    // Keeps only unknown keys of the top level; unknown keys inside a seat, an action or a pot are
    // dropped. A new top-level field has to join kKnownKeys, or it would be stored here as well.
    for (auto it = v.begin(); it != v.end(); ++it)
        if (!kKnownKeys.count(it.key())) r.extensions[it.key()] = it.value();
    return r;
}

// Zero is allowed; where it makes no sense, as for the big blind, the caller tests for it
// separately.
bool chipsOk(Chips c) { return c >= 0 && c <= kMaxChips; }
}  // namespace

// Writes every known field, including empty lists and zero amounts, so the output does not rely on
// the reader's defaults.
json write(const HandRecord& r) {
    json seats = json::array();
    for (const auto& s : r.seats) {
        json j = {{"seat", s.seat},   {"uid", s.uid},     {"name", s.name},   {"house", s.house},
                  {"stack", s.stack}, {"cards", s.cards}, {"shown", s.shown}, {"endStack", s.endStack}};
        seats.push_back(std::move(j));
    }
    json blinds = json::array();
    for (const auto& b : r.blinds)
        blinds.push_back(
            {{"seat", b.seat}, {"blind", b.kind == BlindKind::Small ? "small" : "big"}, {"amount", b.amount}});
    json actions = json::array();
    for (const auto& a : r.actions)
        actions.push_back({{"street", streetName(a.street)},
                           {"seat", a.seat},
                           {"act", actionName(a.kind)},
                           {"amount", a.amount},
                           {"to", a.to},
                           {"allIn", a.allIn}});
    json pots = json::array();
    for (const auto& p : r.pots) {
        json winners = json::array();
        for (const auto& w : p.winners)
            winners.push_back({{"seat", w.seat}, {"amount", w.amount}, {"hand", w.hand}, {"best", w.best}});
        pots.push_back({{"amount", p.amount}, {"eligible", p.eligible}, {"winners", std::move(winners)}});
    }
    // The kept fields go in first, so a known field set below wins over an extension of the same
    // name. Extensions that are not an object are left out, as keys could not be added to them.
    json out = r.extensions.is_object() ? r.extensions : json::object();
    // Writes the record's own version, not kRecordVersion.
    out["version"] = r.version;
    out["hand"] = r.handId;
    out["time"] = r.startedAt;
    out["table"] = {{"id", r.table.id},
                    {"family", r.table.family},
                    {"name", r.table.name},
                    {"smallBlind", r.table.smallBlind},
                    {"bigBlind", r.table.bigBlind}};
    out["button"] = r.button;
    out["seats"] = std::move(seats);
    out["blinds"] = std::move(blinds);
    out["actions"] = std::move(actions);
    out["board"] = r.board;
    out["showdown"] = r.showdown;
    out["pots"] = std::move(pots);
    out["viewer"] = {{"uid", r.viewer.uid},
                     {"seat", r.viewer.seat},
                     {"role", r.viewer.role == ViewerRole::Player ? "player" : "watcher"}};
    return out;
}

// Returns the first rule the record breaks, as text, or an empty string when it breaks none. Seats
// are checked first because the later checks compare their seat numbers with the set gathered
// there.
std::string problem(const HandRecord& r) {
    if (r.seats.size() < 2 || r.seats.size() > static_cast<size_t>(kMaxSeats)) return "a hand has 2 to 10 seats";
    if (r.button < 1 || r.button > kMaxSeats) return "the button is not on a seat";
    // A small blind of 0 is accepted, a big blind of 0 is not.
    if (!chipsOk(r.table.smallBlind) || !chipsOk(r.table.bigBlind) || r.table.bigBlind == 0)
        return "the blinds are out of range";
    if (r.table.name.size() > kMaxText) return "the table's name is too long";
    std::set<int> seated;
    std::set<std::string> seen;
    // One set serves all hole cards and the board, so "As" in two seats, or in a seat and on the
    // board, is refused. The message comes back as text, empty for a good card.
    auto card = [&](const std::string& c) {
        if (!CardText::valid(c)) return "\"" + c + "\" is not a card";
        if (!seen.insert(c).second) return c + " is dealt twice";
        return std::string();
    };
    for (const auto& s : r.seats) {
        if (s.seat < 1 || s.seat > kMaxSeats) return "seat " + std::to_string(s.seat) + " does not exist";
        if (!seated.insert(s.seat).second) return "seat " + std::to_string(s.seat) + " is listed twice";
        if (!chipsOk(s.stack) || !chipsOk(s.endStack)) return "a stack is out of range";
        if (s.name.size() > kMaxText) return "a name is too long";
        // No cards means they are unknown to the viewer; a single known card is not a valid state.
        if (!s.cards.empty() && s.cards.size() != 2) return "a seat holds other than two cards";
        for (const auto& c : s.cards)
            if (auto e = card(c); !e.empty()) return e;
    }
    // Leaves 0, 3, 4 and 5, the counts before the flop and after each later street.
    if (r.board.size() == 1 || r.board.size() == 2 || r.board.size() > 5) return "the board has a wrong count";
    for (const auto& c : r.board)
        if (auto e = card(c); !e.empty()) return e;
    auto known = [&](int seat) { return seated.count(seat) > 0; };
    for (const auto& b : r.blinds)
        if (!known(b.seat) || !chipsOk(b.amount)) return "a blind is not of a seat in the hand";
    // Exactly 1000 actions still pass.
    if (r.actions.size() > kMaxActions) return "too many actions";
    for (const auto& a : r.actions)
        if (!known(a.seat) || !chipsOk(a.amount) || !chipsOk(a.to)) return "an action is not of a seat in the hand";
    if (r.pots.size() > static_cast<size_t>(kMaxSeats)) return "too many pots";
    for (const auto& p : r.pots) {
        if (!chipsOk(p.amount)) return "a pot is out of range";
        for (int e : p.eligible)
            if (!known(e)) return "a pot names a seat not in the hand";
        for (const auto& w : p.winners) {
            if (!known(w.seat) || !chipsOk(w.amount)) return "a pot's winner is not a seat in the hand";
            if (w.hand.size() > kMaxText || w.best.size() > 5) return "a winning hand is too long";
            // Checked for notation only and not through `card`: the winning five repeat hole and
            // board cards, which would be refused there as dealt twice.
            for (const auto& c : w.best)
                if (!CardText::valid(c)) return "\"" + c + "\" is not a card";
        }
    }
    // Seat 0 means the viewer held no seat, so it is exempt from the lookup.
    if (r.viewer.seat != 0 && !known(r.viewer.seat)) return "the viewer's seat is not in the hand";
    return {};
}

// Gives a record only if it passes both the structure and the consistency checks. `error` may be
// null, and it is left untouched on success.
std::optional<HandRecord> read(const json& value, std::string* error) {
    try {
        HandRecord r = readRecord(value);
        if (auto p = problem(r); !p.empty()) throw Bad(p);
        return r;
    } catch (const std::exception& e) {  // Bad, and nlohmann's own for values out of range
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::optional<HandRecord> parse(const std::string& text, std::string* error) {
    // Malformed text gives a discarded value here instead of an exception, since this call is
    // outside the try block in read.
    json v = json::parse(text, nullptr, false);
    if (v.is_discarded()) {
        if (error) *error = "not JSON";
        return std::nullopt;
    }
    return read(v, error);
}

}  // namespace zem::handhistory::HandRecordJson
