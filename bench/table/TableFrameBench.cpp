// One frame of the table scene at a full table of ten, headless: timers and tweens, the juggler,
// the enter-frame broadcast, the tree walk and the software draw, as the application's loop does.
// The table is the scene tests' own fixture (tests/scenes/game/TableFixture.h): the built art set,
// a manual clock and a fake zone connection through which the hand is fed as the server's
// replies. Reported per frame: the time, the draw calls and the heap allocations.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "TableFixture.h"
#include "display/EnterFrameEvent.h"
#include "display/Painter.h"
#include "display/RenderBackend.h"

// Counts every heap allocation of the process; malloc/free pair with this new/delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long> gAllocations{0};
void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using tabletest::concat;
using tabletest::profile;
using tabletest::Values;
constexpr int kWidth = 1024, kHeight = 768, kMySeat = 5, kSeats = 10, kStack = 5000;

// The fixture outside a test run: set up on construction, torn down on destruction.
class FullTable final : public tabletest::TableTest {
public:
    FullTable() {
        SetUp();
        host.keepLogs = false;  // the fixture keeps every line; a benchmark would only grow
        join();
    }
    ~FullTable() override { TearDown(); }
    void TestBody() override {}

    bool ready() const { return game && Q::getTexture("card-back") != nullptr; }
    // Seats that show a player, and of those the ones marked as winners.
    int seated() const {
        int n = 0;
        for (const auto& cell : game->cells) n += cell && cell->player ? 1 : 0;
        return n;
    }
    int shownDown() const {
        int n = 0;
        for (const auto& cell : game->cells)
            n += cell && cell->player && cell->cards[0] && cell->cards[0]->isFront ? 1 : 0;
        return n;
    }
    int winners() const {
        int n = 0;
        for (const auto& cell : game->cells) n += cell && cell->player && cell->statusText() == "WINNER" ? 1 : 0;
        return n;
    }

    // The nine others and the local player sit down.
    void join() {
        Values v{"skip", std::to_string(kMySeat), "true", std::to_string(kStack), std::to_string(kSeats - 1)};
        for (int seat = 1; seat <= kSeats; ++seat) {
            if (seat == kMySeat) continue;
            v = concat({v,
                        {std::to_string(seat), "true", std::to_string(kStack), "false"},
                        profile(std::to_string(100 + seat), "Player " + std::to_string(seat))});
        }
        reply("M009", concat({v, {"55", "1", "3", "9", "100"}}));
    }
    // A new hand: start, deal to all ten (the dealer at 1, blinds at seats 2 and 3), the first turn.
    void deal() {
        Values start{"5", std::to_string(kSeats)};
        for (int seat = 1; seat <= kSeats; ++seat)
            start = concat({start, {std::to_string(seat), std::to_string(kStack)}});
        reply("M012", concat({start, {"0", "0", "0"}}));
        Values deal{"1"};
        for (int seat = 1; seat <= kSeats; ++seat) {
            const int forced = seat == 2 ? 50 : seat == 3 ? 100 : 0;
            deal = concat({deal, {std::to_string(kStack - forced), std::to_string(forced)}});
        }
        reply("MG01", concat({deal, {"_AS", "10H"}}));
        reply("MG02", {"77", "4", "15", "1", "3", "5", "100", "200", std::to_string(kStack)});
    }
    // The end of the hand with all ten shown down (the scene tests' showdown, for ten): a main pot
    // of 3000 shared by Mia (5) and seat 8, a side pot of 1800 for Mia alone and one of 800 shared
    // by seats 2 and 8. Seat 4, the seat to act, calls last.
    void showdown() {
        static const char* kHoles[kSeats][2] = {{"_QS", "_QD"}, {"_JS", "_JD"}, {"03H", "04H"}, {"06C", "07C"},
                                                {"_AS", "10H"}, {"08D", "08S"}, {"_QC", "_JC"}, {"_KH", "_KS"},
                                                {"03D", "04D"}, {"06S", "07S"}};
        Values v{
            "5",   "4000", "4", "100", "100", "10H", "_KD", "02C", "05S", "09H", "3000", "2", "1800",
            "800", "2",    "1", "5",   "9",   "2",   "2",   "8",   "8",   "2",   "5",    "8", std::to_string(kSeats)};
        for (int seat = 1; seat <= kSeats; ++seat) {
            const int chips = seat == 5 ? 7700 : seat == 8 ? 6300 : seat == 2 ? 4800 : 4400;
            v = concat({v, {std::to_string(chips), kHoles[seat - 1][0], kHoles[seat - 1][1]}});
            if (seat == 5) v = concat({v, {"7", "1", "0", "1", "1", "0", "0", "0"}});
            else if (seat == 8) v = concat({v, {"7", "0", "1", "1", "1", "1", "0", "0"}});
            else v.push_back("0");
        }
        for (int seat = 1; seat <= kSeats; ++seat) v.push_back(seat == 4 ? "4" : "2");
        reply("MG10", v);
    }

    // One frame of the application's loop at 60 frames a second.
    void frame() {
        clock.advance(16);
        timers.update();
        juggler.advanceTime(0.016);
        zem::EnterFrameEvent ef(0.016);
        stage->broadcastEvent(ef);
        zem::Painter::paint(*stage, list, kWidth, kHeight, 0x0B2E17FF);
        backend->draw(list);
    }
    int drawCalls() const { return backend->drawCalls(); }

private:
    std::unique_ptr<zem::RenderBackend> backend = zem::RenderBackend::createHeadless(kWidth, kHeight);
    zem::DrawList list;
};

// Times frames and counts their allocations; the rest of the loop runs outside the timing.
struct FrameMeter {
    long allocations = 0, frames = 0;
    template <class F>
    void measure(F&& frame) {
        const long before = gAllocations.load(std::memory_order_relaxed);
        frame();
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    double perFrame() const { return double(allocations) / double(frames ? frames : 1); }
};

// Frames of the deal: 20 hole cards fly out; every 200 frames (outside the timing) a new hand.
void BM_TableFrameDeal(benchmark::State& state) {
    FullTable table;
    if (!table.ready()) {
        state.SkipWithError("the art set is not built (target art)");
        return;
    }
    table.deal();
    table.frame();  // the first frame draws every label and uploads every texture once
    int frames = 0;
    FrameMeter meter;
    for (auto _ : state) {
        if (++frames % 200 == 0) {
            state.PauseTiming();
            table.deal();
            state.ResumeTiming();
        }
        meter.measure([&] { table.frame(); });
    }
    state.counters["draw_calls"] = table.drawCalls();
    state.counters["seated"] = table.seated();
    state.counters["allocs_per_frame"] = meter.perFrame();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TableFrameDeal)->Unit(benchmark::kMillisecond);

// Frames of the showdown: the turn and river, all ten hands shown down, three pots paid in waves
// three seconds apart with their winners' looks and chips. A cycle is 700 frames (11.2 s) from
// the end-of-hand reply; the deal before it settles outside the timing. Two whole cycles are
// measured, so every phase of the showdown weighs as it lasts. `winners` and `shown_down` are the
// seats marked as winners and the hands face up at the end of a cycle (3 and 10).
void BM_TableFrameShowdown(benchmark::State& state) {
    constexpr int kCycle = 700;
    FullTable table;
    if (!table.ready()) {
        state.SkipWithError("the art set is not built (target art)");
        return;
    }
    auto nextHand = [&] {
        table.deal();
        for (int i = 0; i < 400; ++i) table.frame();
        table.showdown();
    };
    nextHand();
    int frames = 0, winners = 0, shown = 0;
    FrameMeter meter;
    for (auto _ : state) {
        if (++frames % kCycle == 0) {
            state.PauseTiming();
            nextHand();
            state.ResumeTiming();
        }
        meter.measure([&] { table.frame(); });
        if (frames % kCycle == kCycle - 1) {
            winners = std::max(winners, table.winners());
            shown = std::max(shown, table.shownDown());
        }
    }
    state.counters["draw_calls"] = table.drawCalls();
    state.counters["seated"] = table.seated();
    state.counters["winners"] = winners;
    state.counters["shown_down"] = shown;
    state.counters["allocs_per_frame"] = meter.perFrame();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TableFrameShowdown)->Unit(benchmark::kMillisecond)->Iterations(2 * 700 - 1);

// Frames of a full table between steps, nothing moving: the cost of drawing the scene itself.
void BM_TableFrameIdle(benchmark::State& state) {
    FullTable table;
    if (!table.ready()) {
        state.SkipWithError("the art set is not built (target art)");
        return;
    }
    table.deal();
    for (int i = 0; i < 400; ++i) table.frame();
    FrameMeter meter;
    for (auto _ : state) meter.measure([&] { table.frame(); });
    state.counters["draw_calls"] = table.drawCalls();
    state.counters["allocs_per_frame"] = meter.perFrame();
}
BENCHMARK(BM_TableFrameIdle)->Unit(benchmark::kMillisecond);

}  // namespace
