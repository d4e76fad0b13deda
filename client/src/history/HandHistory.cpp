/*
 * Keeps the hands of the current account in memory and on file. start() sets up a recorder that
 * listens on the target and passes each hand to add(), which extends the list, appends to the
 * account's file and then announces the hand. Readers go through loaded(), which fills the list on
 * first use and again whenever the account's uid has changed. All of it shares one State, which
 * reset() replaces.
 */
#include "history/HandHistory.h"

#include <charconv>
#include <filesystem>

#include "Settings.h"
#include "handhistory/HandRecordJson.h"
#include "history/HandRecorder.h"
#include "history/HandStore.h"
#include "q/Q.h"
#include "sfs/CClient.h"

namespace hh = zem::handhistory;

namespace {

struct State {
    std::unique_ptr<HandRecorder> recorder;
    zem::EventDispatcher* target = nullptr;
    std::string folder;
    // The hands of one account, as read from its file and added since.
    std::string uid;
    bool read = false;
    std::vector<hh::HandRecord> hands;
};
State& state() {
    static State s;
    return s;
}

std::string currentUid() { return Settings::me ? Settings::me->uid : std::string(); }

// Gives 0 for an empty string, for trailing characters as in "12a", and for a number too large for
// 64 bits.
int64_t number(const std::string& text) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size() ? v : 0;
}

}  // namespace

void HandHistory::start(zem::EventDispatcher& target, const std::string& folder) {
    auto& s = state();
    s.folder = folder;
    // Held as a plain pointer, so the target must outlive this state or reset() must come first.
    s.target = &target;
    s.recorder = std::make_unique<HandRecorder>(
        [] {
            HandRecorder::Local me;
            if (Settings::me) {
                me.uid = number(Settings::me->uid);
                me.name = Settings::me->name;
            }
            if (Settings::cClient) me.seat = Settings::cClient->aux_seat_id;
            return me;
        },
        [](const Record& r) { add(r); });
    // The first room with that stake wins. An empty name tells "no such room" from a match at
    // index 0.
    s.recorder->roomOf = [](int32_t stake) {
        for (size_t i = 0; i < Settings::LOBBY_ROOMS.size(); ++i)
            if (Settings::LOBBY_ROOMS[i].stake == stake)
                return std::pair<int, std::string>{static_cast<int>(i), Settings::LOBBY_ROOMS[i].name};
        return std::pair<int, std::string>{0, std::string()};
    };
    s.recorder->listen(target);
}

void HandHistory::reset() { state() = State{}; }

HandRecorder* HandHistory::recorder() { return state().recorder.get(); }

// The exports lie beside the hands folder: "data/hands" gives "data/exports", and a bare "hands"
// gives "exports".
std::string HandHistory::exportFolder() {
    const auto& folder = state().folder;
    if (folder.empty()) return {};
    const auto parent = std::filesystem::path(folder).parent_path();
    return (parent.empty() ? std::filesystem::path("exports") : parent / "exports").string();
}

// The reference points into the shared state: a later add(), reset() or change of account alters
// what it refers to.
const std::vector<HandHistory::Record>& HandHistory::loaded() {
    auto& s = state();
    const std::string uid = currentUid();
    if (s.read && s.uid == uid) return s.hands;
    s.uid = uid;
    s.read = true;
    s.hands.clear();
    if (s.folder.empty()) return s.hands;
    HandStore store(HandStore::fileFor(s.folder, uid));
    for (const auto& value : store.load()) {
        std::string why;
        if (auto r = hh::HandRecordJson::read(value, &why)) s.hands.push_back(std::move(*r));
        else Q::log("[history] a kept hand is skipped: " + why);
    }
    return s.hands;
}

std::vector<HandHistory::Record> HandHistory::hands() { return loaded(); }

std::optional<HandHistory::Record> HandHistory::last() {
    const auto& all = loaded();
    if (all.empty()) return std::nullopt;
    return all.back();
}

void HandHistory::add(const Record& hand) {
    auto& s = state();
    // Must run before the push and the append: it switches to the current account, and a first
    // read after the append would bring the new hand in twice.
    loaded();
    s.hands.push_back(hand);
    if (s.hands.size() > HandStore::kDefaultCapacity) s.hands.erase(s.hands.begin());
    if (!s.folder.empty()) {
        HandStore store(HandStore::fileFor(s.folder, s.uid));
        if (!store.append(hh::HandRecordJson::write(hand))) Q::log("[history] cannot keep the hand in " + store.path());
    }
    // Sent last, so that a listener calling last() already gets this hand.
    if (s.target) s.target->dispatch<Record>(HAND_RECORDED, std::make_shared<const Record>(hand));
}
