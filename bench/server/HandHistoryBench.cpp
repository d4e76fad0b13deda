// What keeping a hand history costs a hand a person plays: writing the record down as the hand
// goes, and storing one copy per viewer (JSON text and one transaction) in memory and in a file
// synced in full as the server's own database is.
#include "db/Database.h"
#include "db/Migrations.h"
#include "game/HandRecordBuilder.h"
#include "handhistory/HandRecordJson.h"
#include "history/HandHistoryStore.h"
#include "holdem/SeededRng.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

namespace {

using namespace zem::server;
namespace hh = zem::handhistory;

// A six-handed hand played to the river by calls and checks (the longest common record).
struct PlayedHand {
    std::optional<zem::holdem::Hand> hand;
    std::vector<zem::holdem::ActionOutcome> outcomes;
    std::vector<zem::holdem::Hand> after;
};

PlayedHand play(uint64_t seed) {
    zem::holdem::HandConfig cfg;
    cfg.stake = 20;
    cfg.button = 0;
    for (int i = 0; i < 6; ++i) cfg.stacks[static_cast<size_t>(i)] = 2000;
    zem::holdem::SeededRng rng(seed);
    zem::holdem::Deck deck;
    deck.shuffle(rng);
    PlayedHand p;
    p.hand = zem::holdem::Hand::start(cfg, deck);
    zem::holdem::Hand h = *p.hand;
    while (!h.finished()) {
        const auto la = h.legalActions();
        const auto o = h.apply(la.seat, la.canCheck ? zem::holdem::Action::check() : zem::holdem::Action::call());
        p.outcomes.push_back(o);
        p.after.push_back(h);
    }
    return p;
}

hh::HandRecord record(const PlayedHand& p) {
    std::array<HandRecordBuilder::Player, zem::holdem::kMaxSeats> players;
    for (int i = 0; i < 6; ++i) players[static_cast<size_t>(i)] = {100 + i, "Player " + std::to_string(i), i > 0};
    HandRecordBuilder b;
    b.start(*p.hand, players, {3, 1, "", 0, 0}, 0, 1767348000);
    for (size_t k = 0; k < p.outcomes.size(); ++k) b.action(p.after[k], p.outcomes[k]);
    return b.record();
}

void BM_RecordAHand(benchmark::State& state) {
    const PlayedHand p = play(7);
    for (auto _ : state) benchmark::DoNotOptimize(record(p));
    state.counters["actions"] = static_cast<double>(p.outcomes.size());
}
BENCHMARK(BM_RecordAHand);

// range(0): 0 in memory, 1 a file synced in full; two viewers (a player and a watcher).
void BM_StoreAHand(benchmark::State& state) {
    const bool file = state.range(0) == 1;
    const auto path = std::filesystem::temp_directory_path() / ("zem-bench-history-" + std::to_string(getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    {
        Database db(file ? (path / "zem.sqlite").string() : ":memory:");
        if (file) db.exec("PRAGMA synchronous=FULL");
        Migrations::apply(db);
        db.exec(
            "INSERT INTO accounts(uid, kind, username, created_at) VALUES (100, 'user', 'a', 0), (900, 'user', 'b', "
            "0)");
        HandHistoryStore store(db);
        const hh::HandRecord full = record(play(7));
        const std::vector<hh::ViewerRecord> viewers = {{100, 1, hh::ViewerRole::Player},
                                                       {900, 0, hh::ViewerRole::Watcher}};
        for (auto _ : state) benchmark::DoNotOptimize(store.store(full, viewers));
        state.counters["bytes_per_copy"] =
            static_cast<double>(hh::HandRecordJson::write(hh::viewedBy(full, viewers[0])).dump().size());
    }
    std::filesystem::remove_all(path);
}
BENCHMARK(BM_StoreAHand)->Arg(0)->Arg(1)->UseRealTime();

}  // namespace
