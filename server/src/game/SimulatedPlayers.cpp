/*
 * Runs the house's simulated players: it creates their accounts, keeps them in chips, seats them
 * and lets them come and go. A member goes from a timed arrival to a table, plays a random number
 * of hands, leaves and gets a new arrival timer. Members seated by seatTables() skip this cycle
 * and stay. Timers refer to members by index, so entries may be appended but not removed or
 * reordered. Random choices draw on the shared simRng, so an extra draw changes the ones after it.
 */
#include "game/SimulatedPlayers.h"

#include "game/GameServer.h"
#include "game/SimBrain.h"
#include "game/Table.h"
#include "game/User.h"

#include <array>
#include <string>

namespace zem::server {

namespace {
constexpr std::array<const char*, 40> kNames = {
    "Ada",     "Bruno", "Clara",  "Dario", "Elena", "Felix", "Greta", "Hugo",   "Iris",   "Jonas",
    "Kira",    "Luca",  "Mila",   "Nico",  "Olga",  "Pavel", "Quinn", "Rosa",   "Stefan", "Tara",
    "Umberto", "Vera",  "Walter", "Xenia", "Yusuf", "Zoe",   "Anton", "Bianca", "Cyril",  "Dora",
    "Emil",    "Flora", "Gustav", "Hanna", "Igor",  "Julia", "Karl",  "Lena",   "Marek",  "Nora"};
constexpr std::array<const char*, 6> kGreetings = {"Hi all",   "Good luck everyone", "Hello table",
                                                   "Evening!", "Let's play",         "gl hf"};
constexpr std::array<const char*, 4> kGoodbyes = {"gg, see you", "Time for a break", "nice playing", "bye all"};
constexpr int kMaxSeatedBySims = 6;  // leaves room for people at every table
}  // namespace

SimulatedPlayers::SimulatedPlayers(GameServer& server) : server_(server) {}

SimulatedPlayers::~SimulatedPlayers() { stop(); }

// Names repeat with a number after the list runs out: index 0 is Ada, 40 is Ada 2 and 85 is Felix
// 3, each followed by the house mark.
std::shared_ptr<User> SimulatedPlayers::make(int index) {
    std::string name = kNames[static_cast<size_t>(index) % kNames.size()];
    if (index >= static_cast<int>(kNames.size())) {
        name.push_back(' ');
        name.append(std::to_string(index / kNames.size() + 1));
    }
    name += kHouseMark;
    auto& store = server_.store();
    int64_t now = server_.context().scheduler.wallSeconds();
    // The name is the key, so an account already stored under it is used again with its funds.
    auto account = store.findByName("sim", name);
    if (!account) account = store.createAccount("sim", name, "", 0, now);
    auto user = std::make_shared<User>();
    user->account = std::move(*account);
    auto& rng = server_.context().simRng;
    double loose = static_cast<double>(rng() % 1000) / 1000.0;
    double aggro = static_cast<double>(rng() % 1000) / 1000.0;
    user->brain = std::make_shared<SimBrain>(loose, aggro);
    user->online = true;
    return user;
}

// Tops up only when the funds not held fall below 100 stakes or the family's tax, whichever is
// more, and then brings them to 200 stakes. At stake 100 with 5000 in total and 2000 held, 3000 is
// free, so 17000 is credited and 20000 becomes free.
void SimulatedPlayers::topUp(User& user, int family) {
    const auto& c = server_.catalog();
    int64_t stake = c.family_stakes.at(static_cast<size_t>(family));
    int64_t want = 200 * stake;
    int64_t tax = c.tax(static_cast<size_t>(family));
    if (user.account.total_funds - user.held >= std::max(tax, 100 * stake)) return;
    server_.store().credit(user.account, want - user.account.total_funds + user.held, "house_topup",
                           server_.context().scheduler.wallSeconds());
}

void SimulatedPlayers::refill(User& user) {
    // Away from a table the user is topped up for family 0.
    int family = user.table ? user.table->family() : 0;
    topUp(user, family);
}

void SimulatedPlayers::add(int count) {
    size_t families = server_.catalog().family_stakes.size();
    for (int k = 0; k < count; ++k) {
        Member m;
        m.user = make(static_cast<int>(members_.size()));
        // Deals members out to the families in turn; the catalog must have at least one, as its
        // count is the divisor.
        m.family = static_cast<int>(members_.size() % families);
        members_.push_back(m);
        // Staggered arrivals so tables fill over the first seconds.
        scheduleArrival(members_.size() - 1, 200 + static_cast<int64_t>(server_.context().simRng() % 4000));
    }
}

void SimulatedPlayers::seatTables(int family, int tables, int perTable) {
    for (int t = 0; t < tables; ++t) {
        Table* table = nullptr;
        for (int p = 0; p < perTable; ++p) {
            Member m;
            m.user = make(static_cast<int>(members_.size()));
            m.family = family;
            // A negative count marks a member that onHandEnded() never sends away.
            m.handsLeft = -1;
            topUp(*m.user, family);
            // The table is opened with its first player and shared by the rest of the group.
            if (!table) {
                table = server_.tableFor(family, true, 0);  // always a fresh table
            }
            table->join(m.user, true);
            members_.push_back(m);
        }
    }
}

void SimulatedPlayers::scheduleArrival(size_t index, int64_t delayMs) {
    if (stopped_) return;
    auto& sched = server_.context().scheduler;
    members_[index].timer = sched.schedule(delayMs, [this, index] {
        // Cleared first because this timer has run and arrive() may store a new one in its place.
        members_[index].timer = 0;
        arrive(index);
    });
}

void SimulatedPlayers::arrive(size_t index) {
    Member& m = members_[index];
    if (stopped_ || m.user->table) return;
    topUp(*m.user, m.family);
    // Without a table to join, the member tries again in 30 seconds.
    Table* t = server_.tableFor(m.family, true, kMaxSeatedBySims);
    if (!t) {
        scheduleArrival(index, 30000);
        return;
    }
    auto& rng = server_.context().simRng;
    // Between 20 and 79 hands.
    m.handsLeft = 20 + static_cast<int>(rng() % 60);
    t->join(m.user, true);
    // Seat 0 after joining means no seat was given, so the member leaves again and retries later.
    if (m.user->seat == 0) {
        t->leave(m.user);
        scheduleArrival(index, 30000);
        return;
    }
    if (rng() % 5 == 0) t->chat(*m.user, kGreetings[rng() % kGreetings.size()]);
}

void SimulatedPlayers::onHandEnded(Table& table) {
    auto& rng = server_.context().simRng;
    for (size_t i = 0; i < members_.size(); ++i) {
        Member& m = members_[i];
        // Passes over members at other tables and those that stay for good.
        if (m.user->table != &table || m.handsLeft < 0) continue;
        // A member with one hand left reaches 0 here and leaves now.
        if (--m.handsLeft > 0) continue;
        if (rng() % 3 == 0) table.chat(*m.user, kGoodbyes[rng() % kGoodbyes.size()]);
        table.leave(m.user);
        // Comes back after 20 to just under 90 seconds, through arrive(), which tops up the chips
        // again.
        scheduleArrival(i, 20000 + static_cast<int64_t>(rng() % 70000));
    }
}

// Returns null when no simulated player has this uid.
std::shared_ptr<User> SimulatedPlayers::find(int64_t uid) const {
    for (const auto& m : members_)
        if (m.user->account.uid == uid) return m.user;
    return nullptr;
}

// Sets the flag first so that no new arrival can be scheduled, then cancels the waiting ones,
// whose callbacks hold this object's pointer. Seated members stay where they are, and a second
// call does nothing, so the destructor may follow an explicit stop.
void SimulatedPlayers::stop() {
    if (stopped_) return;
    stopped_ = true;
    for (auto& m : members_)
        if (m.timer) server_.context().scheduler.cancel(m.timer);
}

}  // namespace zem::server
