// One tick of many running tweens: time per tick and heap allocations per tick.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "display/Quad.h"
#include "q/tween/Back.h"
#include "q/tween/QTweenManager.h"

// Counts every heap allocation of the process; malloc/free pair with this new/delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long> gAllocations{0};
void* operator new(std::size_t n) {
    // Relaxed order is enough, since the counter guards no other data.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so a request for zero bytes
    // asks for one.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
// The sized form is replaced as well, so that memory from malloc goes back through free whichever
// form is called.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
// Hands out a getter and setter per property name, and nullopt for an unknown name. The lambdas
// capture this, so they may be used only while the sprite is alive and stays at its address; the
// shared pointers in the benchmark see to both.
struct Sprite : QTweenable {
    double x = 0, y = 0, alpha = 1;
    std::optional<QTweenProperty> tweenProperty(const std::string& name) override {
        if (name == "x") return QTweenProperty{[this] { return x; }, [this](double v) { x = v; }};
        if (name == "y") return QTweenProperty{[this] { return y; }, [this](double v) { y = v; }};
        if (name == "alpha") return QTweenProperty{[this] { return alpha; }, [this](double v) { alpha = v; }};
        return std::nullopt;
    }
};
}  // namespace

static void BM_TweenTick(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // The manager is reached through static calls and the benchmark function can run several
    // times, so tweens of an earlier run must not be left in the tick.
    QTweenManager::reset();
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < n; ++i) {
        auto s = std::make_shared<Sprite>();
        sprites.push_back(s);
        QTweenOptions o;
        o.to("x", 500).to("y", 300).to("alpha", 0).ease = &Back::easeOut;
        // Looping with reversal keeps the tweens running, so later ticks have the same load as the
        // first.
        o.loop = true;
        o.reverse = true;
        QTweenManager::addTween(QTweenTarget::of(s), 1.0, o);
    }
    long allocs = 0;
    for (auto _ : state) {
        // The two reads enclose onUpdate alone, which keeps allocations of the benchmark library
        // out of the count.
        const long before = gAllocations.load();
        QTweenManager::onUpdate();
        allocs += gAllocations.load() - before;
        benchmark::DoNotOptimize(sprites.front()->x);
    }
    state.counters["tweens"] = n;
    state.counters["allocs_per_tick"] = benchmark::Counter(double(allocs) / double(state.iterations()));
    // Drops the tweens while their sprites still exist.
    QTweenManager::reset();
}
BENCHMARK(BM_TweenTick)->Arg(100)->Arg(1000);

// The same on display objects, through their named properties.
static void BM_TweenTickDisplay(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    QTweenManager::reset();
    std::vector<zem::Quad::Ptr> quads;
    for (int i = 0; i < n; ++i) {
        auto q = zem::Quad::create(20, 20);
        quads.push_back(q);
        QTweenOptions o;
        // Four properties per object here against three above, so 1000 quads mean 4000 animated
        // values per tick.
        o.to("x", 500).to("y", 300).to("alpha", 0).to("scaleX", 2).ease = &Back::easeOut;
        o.loop = true;
        o.reverse = true;
        QTweenManager::addTween(q, 1.0, o);
    }
    long allocs = 0;
    for (auto _ : state) {
        const long before = gAllocations.load();
        QTweenManager::onUpdate();
        allocs += gAllocations.load() - before;
        // Reads a tweened value back so that the update counts as used.
        benchmark::DoNotOptimize(quads.front()->x());
    }
    state.counters["tweens"] = n;
    state.counters["allocs_per_tick"] = benchmark::Counter(double(allocs) / double(state.iterations()));
    QTweenManager::reset();
}
BENCHMARK(BM_TweenTickDisplay)->Arg(1000);
