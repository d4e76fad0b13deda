#pragma once
#include "game/Scheduler.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zem::server {

class GameServer;
class Table;
struct User;

// Simulated players: accounts with profiles (their names carry the house mark) that come to the
// tables of their room family, play a while, chat a little, leave and come back later.
class SimulatedPlayers {
public:
    static constexpr const char* kHouseMark = " (house)";

    explicit SimulatedPlayers(GameServer& server);
    ~SimulatedPlayers();

    void add(int count);
    // Fills `tables` new tables of a family with `perTable` players each who never leave.
    void seatTables(int family, int tables, int perTable);
    void onHandEnded(Table& table);
    // Tops up a simulated player's bankroll (a recorded credit) so that it can keep playing.
    void refill(User& user);
    std::shared_ptr<User> find(int64_t uid) const;
    void stop();

private:
    struct Member {
        std::shared_ptr<User> user;
        int family = 0;
        int handsLeft = 0;  // below 0: stays for good
        TimerId timer = 0;
    };
    std::shared_ptr<User> make(int index);
    void arrive(size_t index);
    void scheduleArrival(size_t index, int64_t delayMs);
    void topUp(User& user, int family);

    GameServer& server_;
    std::vector<Member> members_;
    bool stopped_ = false;
};

}  // namespace zem::server
