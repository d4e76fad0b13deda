// Speed of whole hands at tables of simulated players (no pacing, manual clock), and of the
// reply builders that every hand runs.
#include "Simulation.h"
#include "economy/Account.h"
#include "economy/Catalog.h"
#include "game/LobbyMessages.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zem::server;

void BM_SimulatedHands(benchmark::State& state) {
    int tables = static_cast<int>(state.range(0));
    int64_t hands = 0;
    for (auto _ : state) {
        auto r = Simulation::run(":memory:", tables, 500, 42);
        hands += r.hands;
        if (!r.conserved) state.SkipWithError("chips not conserved");
    }
    state.counters["hands_per_s"] = benchmark::Counter(static_cast<double>(hands), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulatedHands)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SessionInit(benchmark::State& state) {
    Catalog c = Catalog::builtIn();
    Account a;
    a.uid = 12;
    a.username = "Bench";
    a.total_funds = 123456;
    for (auto _ : state) {
        Reply r = LobbyMessages::sessionInit(a, c, 2500);
        benchmark::DoNotOptimize(r.frame());
    }
}
BENCHMARK(BM_SessionInit);

}  // namespace
