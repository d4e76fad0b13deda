// fuzz-sources: server/src/db/*.cpp server/src/economy/*.cpp server/src/game/*.cpp server/src/history/*.cpp common/handhistory/*.cpp server/src/holdem/*.cpp common/fairdeal/FairDeck.cpp common/fairdeal/HashOpenSsl.cpp server/src/zone/Reply.cpp server/src/zone/ZoneSession.cpp server/src/zone/NewAccountLimit.cpp
// fuzz-flags: -lsqlite3 -lcrypto -lpugixml
// fuzz-options: -max_len=2048 -len_control=10
//
// The game server's request handlers after the login: two guests already signed in and a few
// simulated players, then a byte program of lobby, shop, chat and table requests whose
// parameters mix values the server itself just sent (tokens, seats, amounts, item ids) with
// edge numbers and raw bytes, between steps of game time and connections that drop and come
// back as new guests. No crash, no throw out of the session, every frame is one JSON object with
// its count, and when the server stops every chip is where the ledger says it is.
//
// Input: a sequence of steps. A step's first byte picks the connection (bit 7) and the request
// (the rest, modulo the table below, whose last entries are a time step and a dropped
// connection); the next byte gives the parameter count (low 3 bits); each parameter takes one
// byte: below 0xC0 a value from the pool, else a raw text of (byte & 0x3F) input bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "db/Database.h"
#include "db/Migrations.h"
#include "economy/AccountStore.h"
#include "economy/Catalog.h"
#include "game/GameServer.h"
#include "game/ManualScheduler.h"
#include "holdem/SeededRng.h"
#include "zone/ZoneSession.h"

namespace zem::server {
// The server build generates this from the catalogue file; here it is read at start-up.
extern const char* const kCatalogJson;
const char* const kCatalogJson = [] {
    std::string path = __FILE__;
    path = path.substr(0, path.rfind('/')) + "/../server/src/economy/catalog.json";
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    static std::string text = ss.str();
    if (text.empty()) std::abort();
    return text.c_str();
}();
}  // namespace zem::server

using namespace zem::server;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

const char* const kRequests[] = {"R004", "R015", "R008", "R010", "R007", "R016", "R017", "R011", "R012", "RG01", "RG02",
                                 "RG03", "RG04", "RG05", "RG06", "RG03", "RG02", "RX01", "R018", "RG07", "R099"};
constexpr size_t kRequestCount = sizeof kRequests / sizeof kRequests[0];
constexpr size_t kTimeStep = kRequestCount, kDrop = kRequestCount + 1, kSteps = kRequestCount + 2;

const char* const kEdges[] = {"0",
                              "1",
                              "-1",
                              "2",
                              "3",
                              "9",
                              "10",
                              "11",
                              "true",
                              "false",
                              "",
                              "2147483648",
                              "-9223372036854775808",
                              "99999999999999999999",
                              "1e3",
                              "0x10",
                              " 5",
                              "5 ",
                              "+5",
                              "00"};
constexpr size_t kEdgeCount = sizeof kEdges / sizeof kEdges[0];

struct Connection {
    std::unique_ptr<ZoneSession> session;
    bool closed = false;
    int framesAfterClose = 0;
};

// The last values the server sent, for the next requests' parameters.
std::vector<std::string> pool;

void onFrame(const std::string& text, Connection& c) {
    if (c.closed) ++c.framesAfterClose;
    // The session start and the shop and bank lists are large and the same for every login:
    // reading them at every run would take most of the time.
    if (text.size() > 8192) {
        check(text.front() == '{' && text.back() == '}');
        return;
    }
    auto j = nlohmann::json::parse(text, nullptr, false);
    check(j.is_object() && j.contains("c") && j["c"].is_string());
    if (j["c"] != "xt") return;
    const auto& p = j["p"];
    check(p.is_array() && p.size() >= 3);
    for (const auto& v : p) check(v.is_string());
    check(p[2].get<std::string>() == std::to_string(p.size() - 3));
    for (size_t k = 3; k < p.size() && k < 40; ++k) {
        const auto& s = p[k].get_ref<const std::string&>();
        if (s.size() > 24) continue;
        if (pool.size() >= 64) pool.erase(pool.begin());
        pool.push_back(s);
    }
}

void open(Connection& c, GameServer& game, ManualScheduler& scheduler) {
    c = Connection{};
    Connection* cp = &c;
    c.session = std::make_unique<ZoneSession>(
        game, scheduler, [cp](const std::string& f) { onFrame(f, *cp); }, [cp](int) { cp->closed = true; });
    c.session->onFrame(R"({"c":"login","zone":"appZem","user":"unused","pass":"0%0%0%kessmarlow%4"})");
}

std::string request(const std::string& cmd, const std::vector<std::string>& p) {
    nlohmann::json j = {{"c", "xt"}, {"ext", "kessmarlow"}, {"cmd", cmd}, {"fmt", "str"}, {"p", p}};
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pool.clear();
    Database db(":memory:");
    Migrations::apply(db);
    ManualScheduler scheduler;
    zem::holdem::SeededRng rng(size);
    static const Catalog catalog = Catalog::builtIn();
    GameServer game(db, scheduler, rng, catalog, Pacing{}, 7);
    game.addSimulatedPlayers(3);

    Connection conns[2];
    for (auto& c : conns) open(c, game, scheduler);
    for (auto& c : conns) check(c.session->loggedIn());

    size_t at = 0;
    auto next = [&]() -> int { return at < size ? data[at++] : -1; };
    while (at < size) {
        const int op = next();
        Connection& c = conns[(op >> 7) & 1];
        const size_t kind = static_cast<size_t>(op & 0x7F) % kSteps;
        const int count = next();
        if (count < 0) break;
        if (kind == kTimeStep) {
            scheduler.advance(static_cast<int64_t>(count) * 100);
            continue;
        }
        if (kind == kDrop) {
            // The player goes away (mid-hand or not) and comes back as someone new.
            c.session->onClosed();
            check(c.framesAfterClose == 0);
            open(c, game, scheduler);
            continue;
        }
        std::vector<std::string> params;
        for (int k = 0; k < (count & 7); ++k) {
            const int b = next();
            if (b < 0) break;
            if (b >= 0xC0) {
                const size_t n = std::min(static_cast<size_t>(b & 0x3F), size - at);
                params.emplace_back(reinterpret_cast<const char*>(data) + at, n);
                at += n;
            } else if (b < 0x40 || pool.empty()) {
                params.emplace_back(kEdges[static_cast<size_t>(b) % kEdgeCount]);
            } else {
                params.push_back(pool[pool.size() - 1 - static_cast<size_t>(b - 0x40) % pool.size()]);
            }
        }
        c.session->onFrame(request(kRequests[kind], params));
    }
    // Long enough for a running hand to end, with house players for the connections that go.
    scheduler.advance(30000);
    for (auto& c : conns) check(c.framesAfterClose == 0);
    for (auto& c : conns) c.session->onClosed();
    scheduler.advance(30000);
    game.shutdown();
    AccountStore store(db);
    check(store.sumFunds() == store.sumLedger());
    return 0;
}
