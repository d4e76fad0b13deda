// Frame decoding and encoding cost of the zone protocol: a large session-start reply, a hand
// reply, and a request. Counters: frames per second, bytes per second, allocations per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "net/ZoneFrameCodec.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Counting replacements of the global allocation functions; GCC flags the malloc/free pair
// inside them as mismatched new/delete, which it is not.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using zem::net::ZoneFrameCodec;

std::string replyFrame(const std::vector<std::string>& values) {
    std::string out = R"({"c":"xt","fmt":"str","p":[)";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += ',';
        out += '"' + values[i] + '"';
    }
    return out + "]}";
}

// About the size of a session start with a catalogue of 100 items and 20 offers.
std::string sessionInitFrame() {
    std::vector<std::string> v = {"M005", "-1", "0"};
    for (int i = 0; i < 40; ++i) v.push_back("profile-field-" + std::to_string(i));
    for (int i = 0; i < 100; ++i) {
        v.insert(v.end(), {std::to_string(1000 + i), "Item name " + std::to_string(i), "2", std::to_string(i * 250),
                           "0", "true", "item_" + std::to_string(i) + ".png"});
    }
    for (int i = 0; i < 20; ++i) {
        v.insert(v.end(), {"offer" + std::to_string(i), std::to_string(50000 * (i + 1)), "4.99", "USD", "false"});
    }
    v[2] = std::to_string(v.size() - 3);
    return replyFrame(v);
}

std::string nextTurnFrame() {
    return replyFrame(
        {"MG04", "-1", "12", "3", "2", "1500", "7", "4", "3000", "12000", "true", "false", "1,2,3", "tok-8812", ""});
}

void decode(benchmark::State& state, const std::string& frame) {
    long before = allocations;
    for (auto _ : state) {
        auto decoded = ZoneFrameCodec::decode(frame);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(frame.size()));
    state.counters["allocs/frame"] = double(allocations - before) / double(state.iterations());
    state.counters["frame_bytes"] = double(frame.size());
}

void BM_DecodeSessionInit(benchmark::State& state) { decode(state, sessionInitFrame()); }
void BM_DecodeNextTurn(benchmark::State& state) { decode(state, nextTurnFrame()); }

void BM_EncodeBuyRequest(benchmark::State& state) {
    const std::vector<std::string> params = {"true", "1042", "3", "1001", "1002", "1003"};
    long before = allocations;
    for (auto _ : state) {
        auto frame = ZoneFrameCodec::encodeExtension("kessmarlow", "R011", params);
        benchmark::DoNotOptimize(frame);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs/frame"] = double(allocations - before) / double(state.iterations());
}

BENCHMARK(BM_DecodeSessionInit);
BENCHMARK(BM_DecodeNextTurn);
BENCHMARK(BM_EncodeBuyRequest);

}  // namespace
