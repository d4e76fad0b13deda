/*
 * Runs a game server on a hand-driven clock until enough hands are played, timing only the seating
 * and the play. After that it stops the server and compares the bankrolls with the ledger.
 */
#include "Simulation.h"

#include "db/Database.h"
#include "db/Migrations.h"
#include "game/GameServer.h"
#include "game/ManualScheduler.h"
#include "holdem/SeededRng.h"

#include <chrono>

namespace zem::server {

Simulation::Result Simulation::run(const std::string& dbPath, int tables, int64_t hands, uint64_t seed) {
    Database db(dbPath);
    db.exec("PRAGMA synchronous=NORMAL");  // a throw-away database: speed over durability
    Migrations::apply(db);
    ManualScheduler scheduler;
    holdem::SeededRng deckRng(seed);
    GameServer game(db, scheduler, deckRng, Catalog::builtIn(), Pacing::none(), seed);
    int64_t start = game.handsPlayed();
    auto t0 = std::chrono::steady_clock::now();
    game.seatSimulatedTables(3, tables, 6);
    // The loop also ends when runNext() returns false, so the result may hold fewer hands than
    // asked for.
    while (game.handsPlayed() - start < hands && scheduler.runNext()) {
    }
    auto t1 = std::chrono::steady_clock::now();
    Result r;
    r.hands = game.handsPlayed() - start;
    r.seconds = std::chrono::duration<double>(t1 - t0).count();
    // Shutdown comes before the sums, so they describe a stopped server.
    game.shutdown();
    r.funds = game.store().sumFunds();
    r.credits = game.store().sumLedger();
    r.conserved = r.funds == r.credits;
    return r;
}

}  // namespace zem::server
