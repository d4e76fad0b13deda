// Reply parsing throughput: the session init with a full catalogue, and a hand turn.
// Reports replies per second and heap allocations per reply (counted by a replaced operator new).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "events/EventDispatcher.h"
#include "net/FakeZoneClient.h"
#include "sfs/CClient.h"
#include "sfs/CEvent.h"
#include "time/Clock.h"
#include "time/TimerService.h"

namespace {
// Initialised at compile time, so allocations made by static constructors before main can already
// use it.
std::atomic<uint64_t> g_allocations{0};
}

// The replacements pair malloc with free; the compiler cannot see that through operator new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    // Relaxed order is enough, since the count guards no other data.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, but operator new must return a usable pointer even for size 0, so
    // one byte is requested.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, so an array allocation is counted once.
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Values = std::vector<std::string>;

void add(Values& v, std::initializer_list<std::string> xs) { v.insert(v.end(), xs); }

// Puts three header values before the payload: the code, "-1" and the number of payload values.
// For turn() that is "MG04", "-1", "15", then the 15 values, 18 strings in all.
Values frame(const std::string& code, const Values& values) {
    Values out{code, "-1", std::to_string(values.size())};
    out.insert(out.end(), values.begin(), values.end());
    return out;
}

// A session init as a live server sends it: ten room families, 100 shop items in six
// categories, twelve collectibles, 12 chip offers and 8 Zem offers with their store ids.
Values sessionInit() {
    // The reply is a flat list without field names, so a value's meaning rests on its position
    // alone. Adding or removing one shifts everything after it.
    Values v;
    add(v, {"4.12", "false", "false", "0", "player.one@example.org", "true", "250", "3400", "5000", "Player One", "6",
            "101", "104", "117", "123", "140", "152", "1"});
    add(v, {"184467",
            "Player One",
            "https://graph.example.com/184467/picture?type=large",
            "1250000",
            "0",
            "0",
            "0",
            "2024-03-17 18:22:05",
            "3",
            "PL2",
            "WN1",
            "CS1",
            "2",
            "gift_rose_small.png",
            "gift_champagne_small.png",
            "58000",
            "2750000",
            "1845",
            "402",
            "2",
            "9",
            "27",
            "item_cigar_gold_big.png",
            "12",
            "WCM",
            "WP3",
            "AI1",
            "AI2",
            "CS1",
            "CS2",
            "CR1",
            "CR2",
            "PL1",
            "PL2",
            "WN1",
            "HD3",
            "0",
            "_AH_AD_KS_KH_KC"});
    // The 10 is the number of stakes in the array below and must change with it.
    add(v, {"4", "10"});
    const int stakes[] = {10, 50, 100, 500, 1000, 5000, 10000, 50000, 100000, 500000};
    for (int s : stakes) add(v, {"0", std::to_string(s)});
    // Each list from here to the offers starts with its length, which must equal the bound of the
    // loop that follows.
    v.push_back("100");
    for (int i = 0; i < 100; ++i) {
        const std::string n = std::to_string(100 + i);
        // The last two values alternate: even items fill the first and odd ones the second, with
        // "0" in the other. Item 0 ends in "1000", "0" and item 1 in "0", "6".
        add(v, {n, "Gift number " + n + " for the table", "item_gift_" + n + "_small.png",
                "item_gift_" + n + "_big.png", std::to_string(i % 6), i % 3 == 0 ? "1" : "0",
                i % 2 ? "0" : std::to_string(1000 * (i + 1)), i % 2 ? std::to_string(5 + i) : "0"});
    }
    v.push_back("12");
    for (int i = 0; i < 12; ++i) {
        const std::string n = std::to_string(300 + i);
        add(v, {n, "Collectible " + n, "collect_" + n + "_small.png", "collect_" + n + "_big.png"});
    }
    v.push_back("skip");
    v.push_back("12");
    for (int i = 0; i < 12; ++i) {
        const std::string n = std::to_string(i + 1);
        // The first entry differs from the rest, with "2" as its fourth value and "0" for both
        // prices and the store id. The second reads "2", "20000", "1000", "0", "1.99",
        // "com.example.poker.chips2", "1.99".
        add(v, {n, std::to_string(10000 * (i + 1)), std::to_string(1000 * i), i == 0 ? "2" : "0",
                i == 0 ? "0" : std::to_string(i) + ".99", i == 0 ? "0" : "com.example.poker.chips" + n,
                i == 0 ? "0" : std::to_string(i) + ".99"});
    }
    v.push_back("8");
    for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i + 1);
        add(v, {n, std::to_string(10 * (i + 1)), std::to_string(i), "0", std::to_string(i + 1) + ".99",
                "com.example.poker.zem" + n, std::to_string(i + 1) + ".99"});
    }
    // These pairs carry no length of their own. They follow the order of the two offer lists
    // above, 12 and then 8, so the loop bounds have to match those lists.
    for (int i = 0; i < 12; ++i)
        add(v, {i == 0 ? "0" : "android.chips." + std::to_string(i + 1), i == 0 ? "0" : std::to_string(i) + ".99"});
    for (int i = 0; i < 8; ++i) add(v, {"android.zem." + std::to_string(i + 1), std::to_string(i + 1) + ".99"});
    return frame("M005", v);
}

Values turn() {
    return frame("MG04",
                 {"48213", "7", "15", "0", "18450", "5", "600", "1200", "", "1", "3", "5", "600", "1200", "18450"});
}

// Member order matters: timers is built from clock, and client from stage and timers. Destruction
// runs in reverse, so bag goes first, while stage and the counter its listeners use still exist.
// The listeners hold this, so a Rig must stay where it was built.
struct Rig {
    zem::ManualClock clock;
    zem::TimerService timers{clock};
    zem::EventDispatcher stage;
    CClient client{stage, timers, [] { return std::make_unique<zem::net::FakeZoneClient>(); }};
    uint64_t received = 0;
    zem::SubscriptionBag bag;
    Rig() {
        for (const char* code : {CEvent::SFS_LOGIN_SESSION_INIT, CEvent::SFS_INGAME_ACTION}) {
            bag += stage.addEventListener(code, [this](zem::Event&) { ++received; });
        }
    }
};

void runReplies(benchmark::State& state, const Values& reply) {
    Rig rig;
    rig.client.aux_seat_id = 3;
    // Read after the Rig is built, so setting up the client and its listeners is not counted as
    // part of the replies.
    const uint64_t before = g_allocations.load();
    for (auto _ : state) {
        // Hands the values straight to the client's handler, so no connection or frame decoding is
        // part of the time.
        rig.client.onExtensionResponse("str", reply);
        benchmark::ClobberMemory();
    }
    const uint64_t allocations = g_allocations.load() - before;
    // Each reply must raise exactly one of the two events the Rig listens for. A reply that was
    // dropped early would otherwise show up as a very fast one.
    if (rig.received != static_cast<uint64_t>(state.iterations())) state.SkipWithError("event count mismatch");
    state.SetItemsProcessed(state.iterations());
    state.counters["replies/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs/reply"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // Leaves out the three header values that frame() added, so a turn reports 15.
    state.counters["values"] = static_cast<double>(reply.size() - 3);
}

// The reply is built once, before the timed loop, and the temporary lives until runReplies
// returns.
void BM_SessionInit(benchmark::State& state) { runReplies(state, sessionInit()); }
void BM_IngameNextTurn(benchmark::State& state) { runReplies(state, turn()); }

BENCHMARK(BM_SessionInit);
BENCHMARK(BM_IngameNextTurn);

}  // namespace
