/*
 * Connects players' sessions with the tables of each stake family. login() finds or creates the
 * User, request() routes a client command to a table or to a lobby method, and the tables report
 * back through seatsChanged(), handEnded(), refill() and heldReleased(). users_ keeps the records
 * in session or with chips still held, known_ holds weak references so that an account still in
 * use is found again instead of loaded twice, and simulated players live in sims_. Removing empty
 * tables and similar follow-up work goes through the scheduler.
 */
#include "game/GameServer.h"

#include "Integer.h"
#include "economy/Achievements.h"
#include "economy/Leaderboard.h"
#include "game/Awards.h"
#include "game/LobbyMessages.h"
#include "game/Scheduler.h"
#include "game/SimulatedPlayers.h"
#include "game/User.h"
#include "zone/MessageSink.h"

#include <algorithm>
#include <cstdio>

namespace zem::server {

namespace {
const Refusal kMalformed{"E013", "EN"};

// Leaves `out` untouched when the text is not a valid integer, so callers must check the result.
template <typename T>
bool toInt(const std::string& s, T& out) {
    auto v = parseInteger<T>(s);
    if (v) out = *v;
    return v.has_value();
}

// Keeps empty parts: "a%%b" gives "a", "" and "b", and an empty string gives one empty part.
// login() relies on this when it counts the fields.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == sep) out.emplace_back();
        else out.back().push_back(c);
    }
    return out;
}
}  // namespace

GameServer::GameServer(Database& db, Scheduler& scheduler, holdem::Rng& deckRng, Catalog catalog, Pacing pacing,
                       uint64_t seed)
    : db_(db),
      store_(db),
      history_(db),
      recorder_(history_, scheduler),
      catalog_(std::move(catalog)),
      ctx_{store_, scheduler, catalog_, deckRng, std::mt19937_64(seed), pacing, *this} {
    // families_, familyCounts_ and familySent_ share the family index of the catalogue's stakes,
    // so they must keep the same length.
    families_.resize(catalog_.family_stakes.size());
    familyCounts_.assign(catalog_.family_stakes.size(), 0);
    familySent_ = familyCounts_;
    ctx_.handObserver = &recorder_;
    sims_ = std::make_unique<SimulatedPlayers>(*this);
}

void GameServer::seatsChanged(Table& t) { onSeatsChanged(t); }
void GameServer::handEnded(Table& t) { onHandEnded(t); }
void GameServer::refill(User& u) {
    if (sims_) sims_->refill(u);
}

GameServer::~GameServer() {
    // Both timer callbacks capture `this`, so they are cancelled before the object goes.
    if (lobbyTimer_) ctx_.scheduler.cancel(lobbyTimer_);
    if (commitTimer_) ctx_.scheduler.cancel(commitTimer_);
    for (auto& f : families_)
        for (auto& t : f) t->shutdown();
}

void GameServer::send(User& u, const Reply& r) {
    if (u.sink) u.sink->send(r);
}

// An ok() refusal sends nothing. That lets request() pass the result of a table call straight in,
// whether it succeeded or not.
void GameServer::refuse(User& u, const Refusal& r) {
    if (!r.ok()) send(u, LobbyMessages::error(r.id, r.behavior));
}

// Looks in the session map first, then among accounts still in memory, then among the simulated
// players. A hit therefore does not prove that the player is connected; check `sink` or `online`
// for that.
std::shared_ptr<User> GameServer::online(int64_t uid) const {
    auto it = users_.find(uid);
    if (it != users_.end()) return it->second;
    if (auto u = inMemory(uid)) return u;
    return sims_->find(uid);
}

// Null both for a uid that was not remembered and for one whose User has since been destroyed.
std::shared_ptr<User> GameServer::inMemory(int64_t uid) const {
    auto it = known_.find(uid);
    return it == known_.end() ? nullptr : it->second.lock();
}

void GameServer::remember(const std::shared_ptr<User>& user) {
    known_[user->account.uid] = user;
    // Expired entries are swept once the map has doubled plus 64, which keeps the cost per call
    // low. The first sweep comes at 64 entries; if 50 survive it, the next comes at 164.
    if (known_.size() < 2 * knownSwept_ + 64) return;
    for (auto it = known_.begin(); it != known_.end();) it = it->second.expired() ? known_.erase(it) : std::next(it);
    knownSwept_ = known_.size();
}

// Days are counted in UTC from the epoch, so the bonus returns at midnight UTC and not 24 hours
// after the last claim.
int64_t GameServer::dailyBonusFor(const Account& a) const {
    int64_t today = ctx_.scheduler.wallSeconds() / 86400;
    return a.daily_bonus_day < today ? catalog_.daily_bonus : 0;
}

// The password field carries five parts separated by "%": the uid comes first and the session
// token second, and the fourth must match a fixed word. Uid 0 with token "0" asks for a new guest;
// otherwise the token is checked against the stored session. A null user in the result means
// refusal, with the code beside it, and exceptions from the store become EC05.
GameServer::LoginResult GameServer::login(MessageSink* sink, const std::string& zone, const std::string& password) {
    if (zone != "appZem") return {nullptr, {"EC04", "EF"}};
    auto parts = split(password, '%');
    if (parts.size() != 5) return {nullptr, {"EC01", "EF"}};
    if (parts[3] != "kessmarlow") return {nullptr, {"EC04", "EF"}};
    int64_t uid = 0;
    if (!toInt(parts[0], uid) || parts[1].empty()) return {nullptr, {"EC01", "EF"}};
    const std::string& token = parts[1];
    std::optional<Account> account;
    try {
        int64_t now = ctx_.scheduler.wallSeconds();
        if (uid == 0 && token == "0") {
            account = store_.createGuest(catalog_.first_time_bonus, now);
            store_.addAchievement(*account, Achievements::kWelcome, now);
            store_.offerShare(*account, Achievements::kWelcome, Achievements::shareBonus(Achievements::kWelcome), now);
        } else {
            if (auto user = inMemory(uid)) {
                // Still online, or still playing through a house player: the same account object.
                if (!store_.checkSession(uid, token, now)) return {nullptr, {"EC03", "EF"}};
                // logout() or disconnect() may have erased this entry while something else still
                // held the User, so it is put back.
                users_[uid] = user;
                MessageSink* previous = user->sink;
                user->sink = sink;
                user->online = true;
                // Called after the swap: when the old connection then reports its disconnect(),
                // its sink no longer matches and the new session stays untouched.
                if (previous && previous != sink) previous->logout();
                return {user, {}};
            }
            account = store_.load(uid);
            if (!account || account->kind == "sim") return {nullptr, {"EC02", "EF"}};
            if (!store_.checkSession(uid, token, now)) return {nullptr, {"EC03", "EF"}};
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "login: %s\n", e.what());
        return {nullptr, {"EC05", "EF"}};
    }
    std::fprintf(stderr, "zone: login of %s %lld\n", account->kind.c_str(), static_cast<long long>(account->uid));
    auto user = std::make_shared<User>();
    user->account = std::move(*account);
    user->sink = sink;
    user->online = true;
    // The account was moved into the User above, so the uid must be read from there.
    users_[user->account.uid] = user;
    remember(user);
    return {user, {}};
}

// A failure to store the greeting is logged and does not keep the player from the lobby display
// that follows.
void GameServer::welcome(const std::shared_ptr<User>& user) {
    send(*user, LobbyMessages::sessionInit(user->account, catalog_, dailyBonusFor(user->account)));
    try {
        store_.welcomed(user->account);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "welcome: %s\n", e.what());
        user->account.inserted = false;  // told once in this process at least
    }
    send(*user, LobbyMessages::lobbyDisplay(familyCounts_));
}

// Routes one client command; a command that matches no branch is refused as malformed. Parameters
// are checked here for the simple commands and by the called method for the others.
void GameServer::request(const std::shared_ptr<User>& u, const std::string& cmd, const std::vector<std::string>& p) {
    int64_t n = 0;
    if (cmd == "RX01") return;
    // Logging out, quick play and leaving the game each cancel a join that still waits for held
    // chips; otherwise heldReleased() could later pull the player to a table no longer wanted.
    if (cmd == "R018" || cmd == "R004" || cmd == "R008") u->joinWaiting = -1;
    if (cmd == "R018") return logout(u);
    if (cmd == "R004") return quickGame(u);
    if (cmd == "R015") {
        if (p.size() != 1 || !toInt(p[0], n)) return refuse(*u, kMalformed);
        // An index outside the families becomes -1, which joinFamily() refuses with E004. The
        // range check has to precede the narrowing to int, where a large number could turn into a
        // valid index.
        return joinFamily(u, n >= 0 && n < static_cast<int64_t>(families_.size()) ? static_cast<int>(n) : -1);
    }
    if (cmd == "R008") return exitGame(u);
    if (cmd == "R010") {
        if (p.size() != 1 || !toInt(p[0], n)) return refuse(*u, kMalformed);
        if (!u->table) return refuse(*u, {"E011", "EN"});
        return refuse(*u, u->table->switchSeat(u, n >= 0 && n <= 10 ? static_cast<int>(n) : -1));
    }
    if (cmd == "R007") return chat(u, p);
    if (cmd == "R016") return leaderboard(u);
    if (cmd == "R017") return dailyBonus(u);
    if (cmd == "R011") return buyItem(u, p);
    if (cmd == "R012") return selectItem(u, p);
    // A player's seed for the next deal: a client sends it only to a server that asked.
    if (cmd == "RF01") {
        if (u->table) u->table->playerSeed(*u, p);
        return;
    }
    // Accepts "RG01" to "RG06". The length test comes first because cmd[3] is read afterwards.
    if (cmd.size() == 4 && cmd.compare(0, 3, "RG0") == 0 && cmd[3] >= '1' && cmd[3] <= '6') {
        if (!u->table) return refuse(*u, {"E013", "UN"});
        return refuse(*u, u->table->act(*u, cmd, p));
    }
    refuse(*u, kMalformed);
}

// Picks the fullest table that still qualifies, so players gather instead of spreading out. With
// maxSeated 10 and tables of 3, 7 and 10 players, the one with 7 is chosen; on a tie the earlier
// table stays. When none fits a new table is made, so the result is not null. The pointer belongs
// to families_ and holds until collectEmptyTables() removes the table.
Table* GameServer::tableFor(int family, bool needSeat, int maxSeated) {
    Table* best = nullptr;
    for (auto& t : families_[static_cast<size_t>(family)]) {
        int seated = t->seatedCount();
        if (needSeat && (t->freeSeat() == 0 || seated >= maxSeated)) continue;
        if (!best || seated > best->seatedCount()) best = t.get();
    }
    if (best) return best;
    // A new table for every ten players more; empty ones are collected after their last hand.
    families_[static_cast<size_t>(family)].push_back(
        std::make_unique<Table>(ctx_, nextTableId_++, family, catalog_.family_stakes[static_cast<size_t>(family)]));
    return families_[static_cast<size_t>(family)].back().get();
}

// A player who already has a seat goes back to the same table, whatever stakes the bankroll would
// now allow.
void GameServer::quickGame(const std::shared_ptr<User>& u) {
    if (u->table && u->seat > 0) return u->table->join(u, false);
    const int f = catalog_.quickPlayFamily(u->offTable());
    Table* t = f >= 0 && static_cast<size_t>(f) < families_.size() ? tableFor(f, true, holdem::kMaxSeats) : nullptr;
    if (!t) return refuse(*u, {"E001", "EN"});
    // The old table is left just after a new one is found, so a refused request leaves the player
    // where they were.
    if (u->table && u->table != t) leaveTable(u);
    t->join(u, true);
}

void GameServer::joinFamily(const std::shared_ptr<User>& u, int family) {
    // A new choice replaces the waiting one. heldReleased() passes the waiting family by value, so
    // clearing the field here does not lose it.
    u->joinWaiting = -1;
    if (family < 0) return refuse(*u, {"E004", "EN"});
    if (u->table && u->seat > 0 && u->table->family() == family) return u->table->join(u, false);
    const int64_t tax = catalog_.tax(static_cast<size_t>(family));
    if (u->offTable() < tax) {
        // Chips a house player still plays at a table left mid-hand come back when that hand is
        // settled: a join they make affordable waits for them instead of being refused.
        if (u->held > 0 && u->offTable() + u->held >= tax) {
            // With a tax of 1000, 600 chips off the table and 500 held, the 1100 together are
            // enough: the request is parked without a reply, and heldReleased() takes it up again.
            u->joinWaiting = family;
            return;
        }
        return refuse(*u, {"E006", "EN"});
    }
    Table* t = tableFor(family, true, holdem::kMaxSeats);
    if (!t) return refuse(*u, {"E005", "EN"});
    if (u->table && u->table != t) leaveTable(u);
    t->join(u, true);
}

void GameServer::heldReleased(User& released) {
    if (released.joinWaiting < 0) return;
    // Joined once the settling table is done with its hand.
    const int64_t uid = released.account.uid;
    // The callback captures the uid and looks the user up again, because the player may log out or
    // drop the waiting join before it runs. joinFamily() then checks the funds afresh and may
    // refuse, or wait once more if chips are still held.
    ctx_.scheduler.schedule(0, [this, uid] {
        auto it = users_.find(uid);
        if (it == users_.end() || it->second->joinWaiting < 0 || !it->second->sink) return;
        joinFamily(it->second, it->second->joinWaiting);
    });
}

// Does nothing for a player without a table, so callers need not check first.
void GameServer::leaveTable(const std::shared_ptr<User>& u) {
    if (!u->table) return;
    u->table->leave(u);
    collectEmptyTables();
}

void GameServer::exitGame(const std::shared_ptr<User>& u) {
    leaveTable(u);
    send(*u, LobbyMessages::lobbyDisplay(familyCounts_));
}

// The sink is detached before its logout() is called, so a disconnect() coming from that
// connection finds no match and returns. The table is left while the sink is still attached,
// unlike in disconnect().
void GameServer::logout(const std::shared_ptr<User>& u) {
    leaveTable(u);
    MessageSink* sink = u->sink;
    u->sink = nullptr;
    u->online = false;
    // With chips still held the record stays in users_, and onHandEnded() removes it after they
    // are released.
    if (u->held == 0) users_.erase(u->account.uid);
    if (sink) sink->logout();
}

void GameServer::disconnect(const std::shared_ptr<User>& u, MessageSink* sink) {
    if (u->sink != sink) return;  // already taken over by a newer connection
    // Cleared before leaving the table, so that send() passes nothing to the connection that is
    // going away.
    u->sink = nullptr;
    u->online = false;
    leaveTable(u);
    // A house player may still be playing this user's chips; the record stays until it is settled.
    if (u->held == 0) users_.erase(u->account.uid);
}

// A chat line from a player without a table is dropped without an error.
void GameServer::chat(const std::shared_ptr<User>& u, const std::vector<std::string>& p) {
    if (p.size() != 1) return refuse(*u, kMalformed);
    if (!u->table) return;
    u->table->chat(*u, p[0]);
}

// A second request on the same day finds a bonus of 0 and gets no reply. If the credit fails the
// exception goes on to the caller, and neither message is sent.
void GameServer::dailyBonus(const std::shared_ptr<User>& u) {
    int64_t bonus = dailyBonusFor(u->account);
    if (bonus <= 0) return;
    const int64_t lastDay = u->account.daily_bonus_day;
    u->account.daily_bonus_day = ctx_.scheduler.wallSeconds() / 86400;
    try {
        store_.credit(u->account, bonus, "daily_bonus", ctx_.scheduler.wallSeconds());
    } catch (...) {
        u->account.daily_bonus_day = lastDay;  // not paid: the bonus stays on offer
        throw;
    }
    send(*u, LobbyMessages::money(u->account.total_funds, bonus));
    send(*u, LobbyMessages::shopUpdate(catalog_, 0));  // the bank without today's free offer
}

std::vector<int> GameServer::playersPerFamily() const { return familyCounts_; }

std::vector<Table*> GameServer::tables() const {
    std::vector<Table*> out;
    for (const auto& f : families_)
        for (const auto& t : f) out.push_back(t.get());
    return out;
}

void GameServer::onSeatsChanged(Table& t) {
    // A table not seen before starts at 0 here. Adding the difference keeps the family total right
    // without recounting its tables: a table last counted with 4 and now seating 6 adds 2.
    int& counted = seatedAt_[t.id()];
    const int seated = t.seatedCount();
    familyCounts_[static_cast<size_t>(t.family())] += seated - counted;
    counted = seated;
    // The lobby hears of it with the other changes of the moment, not once per seat.
    if (!lobbyTimer_)
        lobbyTimer_ = ctx_.scheduler.schedule(kLobbyUpdateMs, [this] {
            // Zeroed first, so a seat change after this point can start the next timer.
            lobbyTimer_ = 0;
            sendLobbyUpdates();
        });
}

// Compares with the numbers last sent, so a family that went from 5 to 6 and back within the delay
// causes no message. Players at a table are skipped; exitGame() sends them the full display when
// they return.
void GameServer::sendLobbyUpdates() {
    std::vector<Reply> changed;
    for (size_t f = 0; f < familyCounts_.size(); ++f) {
        if (familyCounts_[f] == familySent_[f]) continue;
        familySent_[f] = familyCounts_[f];
        changed.push_back(LobbyMessages::familyUpdate(static_cast<int>(f), familyCounts_[f]));
    }
    if (changed.empty()) return;
    for (auto& [uid, user] : users_)
        if (!user->table && user->sink)
            for (const auto& r : changed) user->sink->send(r);
}

// Exceptions end here because the callers, a timer and shutdown(), have to carry on. The batch is
// not tried again from this method.
void GameServer::commitPending() {
    try {
        store_.commitPending();
    } catch (const std::exception& e) {
        // The batch's bankrolls are back as they were: those hands count as called off.
        std::fprintf(stderr, "game: house players' hands could not be stored: %s\n", e.what());
    }
}

void GameServer::onHandEnded(Table& t) {
    ++hands_;
    // The first hand with unsaved results starts the timer, and hands that end before it fires go
    // into the same commit.
    if (store_.pending() && !commitTimer_)
        commitTimer_ = ctx_.scheduler.schedule(kCommitMs, [this] {
            commitTimer_ = 0;
            commitPending();
        });
    sims_->onHandEnded(t);
    for (auto it = users_.begin(); it != users_.end();) {
        const auto& u = it->second;
        // Removes people who went offline while a house player held their chips, once nothing is
        // held and no table refers to them. erase() returns the next entry, so the loop advances
        // by hand just in the other branch.
        if (!u->online && !u->simulated() && u->held == 0 && !u->table) it = users_.erase(it);
        else ++it;
    }
    collectEmptyTables();
}

void GameServer::collectEmptyTables() {
    // Further calls before the callback runs are covered by the one already scheduled.
    if (cleanupPending_) return;
    cleanupPending_ = true;
    // Deferred, so that no table is destroyed while one of its own calls is running.
    ctx_.scheduler.schedule(0, [this] {
        cleanupPending_ = false;
        for (auto& f : families_)
            f.erase(std::remove_if(f.begin(), f.end(),
                                   [this](const auto& t) {
                                       // A table stays while it has members or a hand is under
                                       // way, even if its seats are empty.
                                       if (t->memberCount() != 0 || t->phase() != Table::Phase::Idle) return false;
                                       // Takes what the table last contributed out of the family
                                       // total; without this the lobby would go on counting
                                       // players of a table that is gone. The side effect is sound
                                       // here because remove_if applies the predicate exactly once
                                       // to each element.
                                       auto counted = seatedAt_.find(t->id());
                                       if (counted != seatedAt_.end()) {
                                           familyCounts_[static_cast<size_t>(t->family())] -= counted->second;
                                           seatedAt_.erase(counted);
                                       }
                                       return true;
                                   }),
                    f.end());
    });
}

void GameServer::addSimulatedPlayers(int count) { sims_->add(count); }

void GameServer::seatSimulatedTables(int family, int tables, int perTable) {
    sims_->seatTables(family, tables, perTable);
}

// Tables stop first, then players are sent off, then the simulated players stop, and the last
// commit comes at the end so that results still pending by then are included.
void GameServer::shutdown() {
    for (auto& f : families_)
        for (auto& t : f) t->shutdown();
    // Works on a copy because onHandEnded() erases from users_, which would upset a loop over the
    // map itself. The copy also keeps the User objects alive until the method ends.
    std::vector<std::shared_ptr<User>> all;
    for (auto& [uid, u] : users_) all.push_back(u);
    for (auto& u : all) {
        if (u->sink) u->sink->logout();
        u->sink = nullptr;
        if (u->table) u->table->leave(u);
    }
    users_.clear();
    sims_->stop();
    commitPending();
}

void GameServer::leaderboard(const std::shared_ptr<User>& u) {
    constexpr int kRows = 10;
    const int64_t uid = u->account.uid;
    // At least 1, since Leaderboard::lists() takes 0 as a request for the bankroll ranking.
    const int64_t month = std::max<int64_t>(Leaderboard::monthStart(ctx_.scheduler.wallSeconds()), 1);
    Leaderboard board(db_);
    const auto all = board.lists(uid, kRows, 0);
    const auto thisMonth = board.lists(uid, kRows, month);
    const auto& general = all.top;
    const auto& mine = all.around;
    const auto& generalMonth = thisMonth.top;
    const auto& mineMonth = thisMonth.around;
    // The reply carries one length for its four lists, so shorter ones are filled up. With a
    // length of 10, a list of 4 rows gets six blank rows numbered 5 to 10.
    size_t len = std::max({general.size(), mine.size(), generalMonth.size(), mineMonth.size()});
    Reply r("M021");
    r.num(static_cast<int64_t>(len));
    auto rows = [&](const std::vector<Leaderboard::Row>& list) {
        for (size_t i = 0; i < len; ++i) {
            if (i < list.size()) r.num(list[i].spot).text(list[i].name).text(list[i].avatar).num(list[i].rating);
            else r.num(static_cast<int64_t>(i + 1)).text("").text("").num(0);
        }
    };
    rows(general);
    rows(mine);
    // Positions are indexes from 0 within the lists sent, not ranks; -1 tells the client that the
    // player is not in that list.
    r.num(Leaderboard::position(general, uid)).num(Leaderboard::position(mine, uid));
    rows(generalMonth);
    rows(mineMonth);
    r.num(Leaderboard::position(generalMonth, uid)).num(Leaderboard::position(mineMonth, uid));
    send(*u, r);
}

// The parameters are the at-table flag, the item id, the number of recipients and then their uids,
// so two recipients make five parameters. The whole request is checked before the first chip
// moves, and a refusal changes nothing.
void GameServer::buyItem(const std::shared_ptr<User>& u, const std::vector<std::string>& p) {
    const Refusal invalid{"E014", "EN"};
    int itemId = 0, count = 0;
    if (p.size() < 3 || !toInt(p[1], itemId) || !toInt(p[2], count) || count < 1 || count > 10 ||
        p.size() != static_cast<size_t>(3 + count))
        return refuse(*u, kMalformed);
    const ShopItem* item = catalog_.item(itemId);
    if (!item) return refuse(*u, invalid);
    bool atTable = p[0] == "true" && u->table;
    std::vector<std::shared_ptr<User>> recipients;
    for (size_t i = 3; i < p.size(); ++i) {
        int64_t uid = 0;
        if (!toInt(p[i], uid)) return refuse(*u, kMalformed);
        // The buyer's own uid resolves to the User at hand, without a search.
        auto r = uid == u->account.uid ? u : online(uid);
        // Gifts go to players seated at the buyer's table; in the lobby one buys for oneself.
        if (!r || (r != u && (!atTable || r->table != u->table || r->seat == 0))) return refuse(*u, invalid);
        // A repeated recipient is refused, so `count`, which sets the price, equals the number of
        // people who receive the item.
        if (std::find(recipients.begin(), recipients.end(), r) != recipients.end()) return refuse(*u, invalid);
        recipients.push_back(r);
    }
    // A Zem price takes precedence over a chip price. An item at 3 Zem and 500 chips for two
    // recipients costs 6 Zem and no chips.
    int64_t chips = static_cast<int64_t>(item->zem > 0 ? 0 : item->cash) * count;
    int zem = item->zem > 0 ? item->zem * count : 0;
    // Chips in play in a running hand cannot be spent; a stack between hands can.
    int64_t locked = u->held + (u->table ? u->table->lockedChips(*u) : 0);
    // With a bankroll of 5000 and 1500 chips locked in a hand, at most 3500 can be spent.
    if (chips > u->account.total_funds - locked || zem > u->account.zem) return refuse(*u, invalid);
    int64_t now = ctx_.scheduler.wallSeconds();
    // Payment comes before delivery: if it throws, no recipient has been given the item.
    store_.pay(u->account, -chips, -zem, "shop", now);
    if (u->table) u->table->trimStack(*u);
    bool forMe = false;
    for (auto& r : recipients) {
        // Both buyer and recipients get the item itself; the gift entry is just for the others.
        store_.addItem(r->account, item->id, item->permanent == 1);
        if (r == u) forMe = true;
        else store_.addGift(r->account, item->icon_small, now);
    }
    Reply done("M017");
    done.num(u->account.total_funds)
        .num(u->account.zem)
        .skip()
        .text(item->icon_small)
        .flag(item->permanent == 1)
        .num(item->id)
        .num(forMe ? 1 : 0);
    send(*u, done);
    // The change is sent as a negative amount, in the currency that was used.
    if (zem > 0) send(*u, LobbyMessages::zem(u->account.zem, -zem));
    else send(*u, LobbyMessages::money(u->account.total_funds, -chips));
    // Just a seated buyer's purchase is shown to the table, since M018 names the buyer by seat,
    // followed by the recipients' seats.
    if (atTable && u->seat > 0) {
        Reply seen("M018");
        seen.num(u->seat).text(item->icon_small).num(item->id).flag(item->permanent == 1);
        seen.num(static_cast<int64_t>(recipients.size()));
        for (auto& r : recipients) seen.num(r->seat);
        u->table->broadcast(seen);
    }
}

void GameServer::selectItem(const std::shared_ptr<User>& u, const std::vector<std::string>& p) {
    int itemId = 0;
    // The first parameter is required but not read.
    if (p.size() != 2 || !toInt(p[1], itemId)) return refuse(*u, kMalformed);
    const ShopItem* item = catalog_.item(itemId);
    const auto& owned = u->account.items_permanent;
    const auto& used = u->account.items_consumable;
    // An item counts as owned if its id is in the permanent or the consumable list; selecting does
    // not use it up.
    bool has = std::find(owned.begin(), owned.end(), itemId) != owned.end() ||
               std::find(used.begin(), used.end(), itemId) != used.end();
    if (!item || !has) return refuse(*u, {"E014", "EN"});
    u->account.shop_item = item->icon_small;
    store_.saveProfile(u->account);
    // A seated player's choice goes to the whole table with the seat number; otherwise just the
    // player hears of it.
    if (u->table && u->seat > 0) {
        Reply r("M025");
        r.num(u->seat).text(item->icon_small).flag(item->permanent == 1).num(item->id);
        u->table->broadcast(r);
    } else {
        Reply r("M024");
        r.text(item->icon_small).flag(item->permanent == 1).num(item->id);
        send(*u, r);
    }
}

// Gives the User of a real account, connected or not, and null for simulated or unknown ones. An
// account loaded here is remembered but not entered in users_, so it lives as long as the caller
// holds it, and a login in that time gets the same object instead of a second copy with diverging
// balances.
std::shared_ptr<User> GameServer::anyPerson(int64_t uid) {
    auto u = online(uid);
    if (u) return u->simulated() ? nullptr : u;
    auto loaded = store_.load(uid);
    if (!loaded || loaded->isSimulated()) return nullptr;
    u = std::make_shared<User>();
    u->account = std::move(*loaded);
    remember(u);
    return u;
}

// The profile is saved in either case, but M034 goes out just when the flag changed. A player who
// is offline has no sink, so send() does nothing.
bool GameServer::setPremium(int64_t uid, bool premium) {
    auto u = anyPerson(uid);
    if (!u) return false;
    bool changed = u->account.premium != premium;
    u->account.premium = premium;
    store_.saveProfile(u->account);
    if (changed) send(*u, Reply("M034").flag(premium));
    return true;
}

// An unknown or simulated account claims 0 chips.
int64_t GameServer::claimShare(int64_t uid, const std::string& code, int level) {
    auto u = anyPerson(uid);
    if (!u) return 0;
    return Awards::claim(store_, *u, code, level, ctx_.scheduler.wallSeconds());
}

bool GameServer::inviteSent(int64_t uid) {
    auto u = anyPerson(uid);
    if (!u) return false;
    ++u->account.invites;
    store_.saveProfile(u->account);
    // No hand was played, so the pot is passed as 0.
    auto earned = Achievements::reached(u->account, 0);
    // compare() gives 0, and so false, for codes that begin with "IV"; the others are erased. An
    // invitation thus grants invitation codes alone, even if the account has also reached a code
    // of another family.
    earned.erase(
        std::remove_if(earned.begin(), earned.end(), [](const std::string& c) { return c.compare(0, 2, "IV"); }),
        earned.end());
    Awards::grant(store_, *u, earned, ctx_.scheduler.wallSeconds());
    return true;
}

}  // namespace zem::server
