#pragma once
#include "economy/AccountStore.h"
#include "economy/Catalog.h"
#include "game/GameContext.h"
#include "game/HandHistoryRecorder.h"
#include "game/Scheduler.h"
#include "game/Table.h"
#include "history/HandHistoryStore.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace zem::holdem {
class Rng;
}

namespace zem::server {

class Database;
class MessageSink;
class Scheduler;
class SimulatedPlayers;
struct User;

// The game server behind the zone: logins, the lobby, room families and their tables, and the
// economy requests. Knows nothing of sockets; every reply goes to a MessageSink.
class GameServer : private TableEvents {
public:
    static constexpr int64_t kLobbyUpdateMs = 250;
    // Settlements wait this long at most for a group commit.
    static constexpr int64_t kCommitMs = 50;

    GameServer(Database& db, Scheduler& scheduler, holdem::Rng& deckRng, Catalog catalog, Pacing pacing, uint64_t seed);
    ~GameServer();

    struct LoginResult {
        std::shared_ptr<User> user;
        Refusal refusal;
    };
    // Checks a zone login (zone name and the composite password). On success the user is online
    // with this sink; a previous connection of the same user is logged out.
    LoginResult login(MessageSink* sink, const std::string& zone, const std::string& password);
    // Sends the session start: the session init, then the lobby display.
    void welcome(const std::shared_ptr<User>& user);
    // One extension request of a logged-in user.
    void request(const std::shared_ptr<User>& user, const std::string& cmd, const std::vector<std::string>& params);
    // The connection behind `sink` is gone.
    void disconnect(const std::shared_ptr<User>& user, MessageSink* sink);

    // Sets an account's premium status (the player in session hears M034). False for an
    // unknown account or a simulated player.
    bool setPremium(int64_t uid, bool premium);
    // A share of the player was recorded: credits its bonus once (see Awards::claim). Returns the
    // chips credited, 0 when nothing was due.
    int64_t claimShare(int64_t uid, const std::string& code, int level);
    // The player sent an invitation: counts it and awards the invitation achievements.
    bool inviteSent(int64_t uid);

    // Adds simulated players that keep tables lively.
    void addSimulatedPlayers(int count);
    // Seats `perTable` simulated players at each of `tables` new tables of a family, for the
    // simulation run; they never leave.
    void seatSimulatedTables(int family, int tables, int perTable);
    // Calls off running hands (chips stay with their owners) and logs everybody out.
    void shutdown();
    // Stores the settlements waiting for a group commit; called before anything leaves the
    // process (a frame, a response), so that nobody is told of a result that is not stored.
    void commitPending();

    AccountStore& store() { return store_; }
    // The hands kept for the people who played or watched them.
    HandHistoryStore& history() { return history_; }
    const Catalog& catalog() const { return catalog_; }
    GameContext& context() { return ctx_; }
    std::vector<int> playersPerFamily() const;
    std::vector<Table*> tables() const;
    int64_t handsPlayed() const { return hands_; }
    std::shared_ptr<User> online(int64_t uid) const;
    // Puts a user at a new or existing table of a family (used by joins and simulated players).
    Table* tableFor(int family, bool needSeat, int maxSeated);

private:
    // What the tables tell the lobby.
    void seatsChanged(Table& t) override;
    void handEnded(Table& t) override;
    void refill(User& u) override;
    // A house player's seat let go of the user's chips: a join that waited for them goes on.
    void heldReleased(User& u) override;

    void send(User& u, const Reply& r);
    void refuse(User& u, const Refusal& r);
    void quickGame(const std::shared_ptr<User>& u);
    void joinFamily(const std::shared_ptr<User>& u, int family);
    void exitGame(const std::shared_ptr<User>& u);
    void leaveTable(const std::shared_ptr<User>& u);
    void chat(const std::shared_ptr<User>& u, const std::vector<std::string>& p);
    void leaderboard(const std::shared_ptr<User>& u);
    void dailyBonus(const std::shared_ptr<User>& u);
    void buyItem(const std::shared_ptr<User>& u, const std::vector<std::string>& p);
    void selectItem(const std::shared_ptr<User>& u, const std::vector<std::string>& p);
    void logout(const std::shared_ptr<User>& u);
    int64_t dailyBonusFor(const Account& a) const;
    void onSeatsChanged(Table& t);
    void sendLobbyUpdates();
    void onHandEnded(Table& t);
    void collectEmptyTables();
    // The online player, or a stand-in loaded from storage (nullptr for unknown and simulated).
    std::shared_ptr<User> anyPerson(int64_t uid);
    // The person of that uid that something still refers to (a session, a seat a house player
    // plays, a web request), or nullptr.
    std::shared_ptr<User> inMemory(int64_t uid) const;
    // Records a person loaded from storage, so that nobody loads a second copy of the account.
    void remember(const std::shared_ptr<User>& user);

    Database& db_;
    AccountStore store_;
    HandHistoryStore history_;
    HandHistoryRecorder recorder_;
    Catalog catalog_;
    GameContext ctx_;
    std::vector<std::vector<std::unique_ptr<Table>>> families_;
    // Players seated per family, kept up to date from each table's change; familySent_ is what
    // the lobby was last told, at most every kLobbyUpdateMs.
    std::vector<int> familyCounts_;
    std::vector<int> familySent_;
    std::unordered_map<int, int> seatedAt_;  // table id: the seats counted for it
    TimerId lobbyTimer_ = 0;
    TimerId commitTimer_ = 0;
    std::map<int64_t, std::shared_ptr<User>> users_;
    // Every person in memory, online or not: while anything refers to one, a new login or a
    // web request gets that object, so that two copies of an account never write over each
    // other's balance.
    std::unordered_map<int64_t, std::weak_ptr<User>> known_;
    size_t knownSwept_ = 0;  // entries after the last sweep of expired ones
    std::unique_ptr<SimulatedPlayers> sims_;
    int nextTableId_ = 1;
    int64_t hands_ = 0;
    bool cleanupPending_ = false;
};

}  // namespace zem::server
