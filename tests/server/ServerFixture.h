/*
 * Builds a complete game server in memory for each test and records what it sends to every client.
 * A test calls guest() to log in, req() to send a request and scheduler.advance() to let time
 * pass, then reads the replies from the client's sink. Nothing runs on real time: the sink stamps
 * its entries from the same manual clock that drives the server.
 */
#pragma once
// A game server on an in-memory database and a manual clock, with recording clients.
#include "WireReader.h"
#include "db/Database.h"
#include "db/Migrations.h"
#include "game/GameServer.h"
#include "game/ManualScheduler.h"
#include "game/User.h"
#include "holdem/SeededRng.h"
#include "zone/MessageSink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zemtest {

using namespace zem::server;

// Records what one client receives, with the time of arrival.
class RecordingSink : public MessageSink {
public:
    struct Entry {
        int64_t at;
        std::string code;
        std::vector<std::string> values;
    };
    explicit RecordingSink(const Scheduler& s) : clock_(s) {}
    void send(const Reply& r) override { log.push_back({clock_.nowMs(), r.code(), r.values()}); }
    void logout() override { ++logouts; }

    std::vector<Entry> of(const std::string& code) const {
        std::vector<Entry> out;
        for (const auto& e : log)
            if (e.code == code) out.push_back(e);
        return out;
    }
    // Searches from the newest entry back. The pointer goes into log, so the next send or clear
    // may invalidate it; null means no such reply came.
    const Entry* last(const std::string& code) const {
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->code == code) return &*it;
        return nullptr;
    }
    // Holds a copy of the newest matching reply, so it outlives a later clear. Without a match it
    // is an empty list and not a null access.
    wire::Values values(const std::string& code) const {
        auto e = last(code);
        return wire::Values(e ? e->values : std::vector<std::string>{});
    }
    void clear() { log.clear(); }

    std::vector<Entry> log;
    int logouts = 0;

private:
    const Scheduler& clock_;
};

// Where quick play seats a fresh guest: 20,000 chips are 20 buy-ins (100 x the stake) of the
// 10 stake, the lowest family.
inline constexpr int kGuestFamily = 0;

// The server is given the sink's raw address. Holding the sink by unique_ptr keeps that address
// the same when a Client is moved, for example as a vector grows.
struct Client {
    std::unique_ptr<RecordingSink> sink;
    std::shared_ptr<User> user;
};

class ServerFixture : public ::testing::Test {
protected:
    // The fixed deck seed makes the cards repeat from run to run. The schema must be in place
    // before the server is built on the database.
    explicit ServerFixture(Pacing pacing = Pacing{}) : db(":memory:"), deckRng(1234) {
        Migrations::apply(db);
        game = std::make_unique<GameServer>(db, scheduler, deckRng, Catalog::builtIn(), pacing, 99);
    }

    // A refused login fails the test and returns a client with a null user, without the welcome.
    Client guest() {
        Client c;
        c.sink = std::make_unique<RecordingSink>(scheduler);
        auto r = game->login(c.sink.get(), "appZem", "0%0%0%kessmarlow%4");
        EXPECT_TRUE(r.user) << r.refusal.id;
        c.user = r.user;
        if (c.user) game->welcome(c.user);
        return c;
    }

    void req(Client& c, const std::string& cmd, std::vector<std::string> p = {}) { game->request(c.user, cmd, p); }

    // The server refers to the three members above it, so it is declared last and destroyed first.
    Database db;
    ManualScheduler scheduler;
    zem::holdem::SeededRng deckRng;
    std::unique_ptr<GameServer> game;
};

}  // namespace zemtest
