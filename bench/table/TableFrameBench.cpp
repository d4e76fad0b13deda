// One frame of the table scene at a full table of ten, headless: timers and tweens, the juggler,
// the enter-frame broadcast, the tree walk and the software draw, as the application's loop does.
// The hand is fed as the server's replies through a fake zone connection. Reported per frame:
// the time, the draw calls and the heap allocations.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "AppHooks.h"
#include "Settings.h"
#include "assets/AssetManager.h"
#include "audio/RecordingAudio.h"
#include "display/ColorMatrixFilter.h"
#include "display/EnterFrameEvent.h"
#include "display/Juggler.h"
#include "display/Painter.h"
#include "display/RenderBackend.h"
#include "display/Stage.h"
#include "net/FakeZoneClient.h"
#include "q/Q.h"
#include "q/QServices.h"
#include "q/tween/QTweenManager.h"
#include "scenes/Game.h"
#include "sfs/CDef.h"
#include "sfs/CEvent.h"
#include "time/Clock.h"
#include "time/TimerService.h"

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

using Values = std::vector<std::string>;
constexpr int kWidth = 1024, kHeight = 768, kMySeat = 5, kSeats = 10;

Values profile(const std::string& uid, const std::string& name) {
    return {uid, name, "", "15000", "x", "y", "z", "2020-01-02", "0", "0", "3000", "9000",
            "120", "45", "2", "7", "12", "", "0", "skip", ""};
}

// The table scene with its art, a manual clock and a fake connection to feed replies through.
class FullTable {
public:
    FullTable() {
        QServices::timers = &timers;
        Q::logger = [](const std::string&) {};
        stage->setSize(kWidth, kHeight);
        Q::BIG_RESOLUTION = 9999;
        Q::DESIGN_RESOLUTION = {2048, 1536};
        QPlatform p;
        p.stage = stage;
        p.juggler = &juggler;
        p.timers = &timers;
        p.audio = &audio;
        p.assetsDir = ZEM_ART_DIR;
        Q::start(p);
        loadArt();
        Settings::filter2 = zem::ColorMatrixFilter::greyed();
        Settings::me = std::make_shared<Player>();
        Settings::me->uid = "42";
        Settings::me->name = "Mia";
        Settings::me->playerName = "Mia";
        Settings::me->my_total_funds = 100000;
        Settings::cClient = std::make_unique<CClient>(*stage, timers, [this] {
            auto z = std::make_unique<zem::net::FakeZoneClient>();
            zone = z.get();
            return z;
        });
        Settings::cClient->initClient();
        Settings::cClient->setValues("42", "tok");
        Settings::cClient->doConnect();
        Settings::cClient->poll();
        Game::registerScene();
        joinSub = stage->addEventListener(CEvent::SFS_LOBBY_JOIN_GAME, [](zem::Event& e) { Settings::onJoinGame(e); });
        Q::changeScene("Game");
        join();
    }
    ~FullTable() {
        joinSub = zem::Subscription();
        Q::reset();
        QTweenManager::reset();
        QServices::reset();
        Settings::resetState();
        AppHooks::reset();
        Game::resetHooks();
        CDef::reset();
    }

    bool ready() const { return Q::getTexture("card-back") != nullptr; }
    // Seats that show a player.
    int seated() const {
        auto game = std::dynamic_pointer_cast<Game>(Q::scene("Game"));
        int n = 0;
        if (game)
            for (const auto& cell : game->cells) n += cell && cell->player ? 1 : 0;
        return n;
    }

    // The nine others and the local player sit down.
    void join() {
        Values v{"skip", std::to_string(kMySeat), "true", "5000", std::to_string(kSeats - 1)};
        for (int seat = 1; seat <= kSeats; ++seat) {
            if (seat == kMySeat) continue;
            for (const auto& s : Values{std::to_string(seat), "true", std::to_string(3000 + seat * 100), "false"})
                v.push_back(s);
            for (const auto& s : profile(std::to_string(100 + seat), "Player " + std::to_string(seat))) v.push_back(s);
        }
        for (const auto& s : Values{"55", "1", "3", "9", "100"}) v.push_back(s);
        reply("M009", v);
    }
    // A new hand: start, deal to all ten (blinds at seats 2 and 3), the first turn.
    void deal() {
        Values start{"5", std::to_string(kSeats)};
        for (int seat = 1; seat <= kSeats; ++seat) {
            start.push_back(std::to_string(seat));
            start.push_back(std::to_string(5000));
        }
        for (const auto& s : Values{"0", "0", "0"}) start.push_back(s);
        reply("M012", start);
        Values deal{"1"};
        for (int seat = 1; seat <= kSeats; ++seat) {
            const int forced = seat == 2 ? 50 : seat == 3 ? 100 : 0;
            deal.push_back(std::to_string(5000 - forced));
            deal.push_back(std::to_string(forced));
        }
        deal.push_back("_AS");
        deal.push_back("10H");
        reply("MG01", deal);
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
    void reply(const std::string& code, const Values& values) {
        Values framed{code, "-1", std::to_string(values.size())};
        framed.insert(framed.end(), values.begin(), values.end());
        zone->injectReply(framed);
        Settings::cClient->poll();
    }
    void loadArt() {
        zem::AssetManager::Options o;
        o.baseDir = ZEM_ART_DIR;
        o.audio = &audio;
        o.log = [](const std::string&) {};
        Q::gameAssetsManager = std::make_unique<zem::AssetManager>(o);
        for (const char* atlas : {"game", "cards", "popups"}) {
            Q::gameAssetsManager->enqueue(std::string("textures1024/") + atlas + ".png");
            Q::gameAssetsManager->enqueue(std::string("textures1024/") + atlas + ".xml");
        }
        for (const char* big : {"background-floor-general", "room-table", "user-actions-bg-lobby"})
            Q::gameAssetsManager->enqueue(std::string("textures1024/big/") + big + ".png");
        Q::gameAssetsManager->loadAllNow();
        auto lang = std::make_shared<pugi::xml_document>();
        lang->load_file((std::string(ZEM_SOURCE_DIR) + "/assets/lang.xml").c_str());
        Q::XML_Lang = lang;
        Q::LANG = "En";
    }

    zem::ManualClock clock;
    zem::TimerService timers{clock};
    zem::Juggler juggler;
    zem::RecordingAudio audio;
    std::shared_ptr<zem::Stage> stage = zem::Stage::create(kWidth, kHeight);
    zem::net::FakeZoneClient* zone = nullptr;
    zem::Subscription joinSub;
    std::unique_ptr<zem::RenderBackend> backend = zem::RenderBackend::createHeadless(kWidth, kHeight);
    zem::DrawList list;
};

// Frames of the deal: 20 hole cards fly out; every 200 frames (outside the timing) a new hand.
void BM_TableFrameDeal(benchmark::State& state) {
    FullTable table;
    if (!table.ready()) {
        state.SkipWithError("the art set is not built (target art)");
        return;
    }
    table.deal();
    int frames = 0;
    long allocations = 0, counted = 0;
    for (auto _ : state) {
        if (++frames % 200 == 0) {
            state.PauseTiming();
            table.deal();
            state.ResumeTiming();
        }
        const long before = gAllocations.load(std::memory_order_relaxed);
        table.frame();
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        ++counted;
    }
    state.counters["draw_calls"] = table.drawCalls();
    state.counters["seated"] = table.seated();
    state.counters["allocs_per_frame"] = double(allocations) / double(counted ? counted : 1);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TableFrameDeal)->Unit(benchmark::kMillisecond);

// Frames of a full table between steps, nothing moving: the cost of drawing the scene itself.
void BM_TableFrameIdle(benchmark::State& state) {
    FullTable table;
    if (!table.ready()) {
        state.SkipWithError("the art set is not built (target art)");
        return;
    }
    table.deal();
    for (int i = 0; i < 400; ++i) table.frame();
    long allocations = 0;
    for (auto _ : state) {
        const long before = gAllocations.load(std::memory_order_relaxed);
        table.frame();
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["draw_calls"] = table.drawCalls();
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations() ? state.iterations() : 1);
}
BENCHMARK(BM_TableFrameIdle)->Unit(benchmark::kMillisecond);

}  // namespace
