// fuzz-sources: server/src/db/*.cpp server/src/economy/*.cpp server/src/game/*.cpp server/src/history/*.cpp common/handhistory/*.cpp server/src/holdem/*.cpp common/fairdeal/FairDeck.cpp common/fairdeal/HashOpenSsl.cpp server/src/zone/Reply.cpp server/src/zone/ZoneSession.cpp server/src/zone/NewAccountLimit.cpp
// fuzz-flags: -lsqlite3 -lcrypto -lpugixml
// fuzz-options: -max_len=4096
//
// Sequences of zone frames from two connections into a fresh game server (in-memory database,
// manual clock): no crash, no throw out of the session, every frame the server writes is one
// JSON object, every extension reply is framed with its count, and a closed connection stays
// silent.
//
// Input: lines. The first character picks the connection ('a' or 'b'; anything else: 'a').
// The rest is a raw frame, or "!CMD P1 P2 ..." for an extension request with those texts,
// or "~N" to let N*250 ms of game time pass.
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

struct Connection {
    std::unique_ptr<ZoneSession> session;
    bool closed = false;
    int framesAfterClose = 0;
};

void checkFrame(const std::string& text, Connection& c) {
    if (c.closed) ++c.framesAfterClose;
    auto j = nlohmann::json::parse(text, nullptr, false);
    check(j.is_object() && j.contains("c") && j["c"].is_string());
    if (j["c"] == "xt") {
        const auto& p = j["p"];
        check(p.is_array() && p.size() >= 3);
        for (const auto& v : p) check(v.is_string());
        check(p[2].get<std::string>() == std::to_string(p.size() - 3));
    }
}

std::string xt(std::string_view line) {
    nlohmann::json p = nlohmann::json::array();
    std::string cmd;
    size_t start = 0;
    bool first = true;
    for (size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == ' ') {
            std::string word(line.substr(start, i - start));
            if (first) cmd = word;
            else p.push_back(word);
            first = false;
            start = i + 1;
        }
    }
    nlohmann::json j = {{"c", "xt"}, {"ext", "kessmarlow"}, {"cmd", cmd}, {"fmt", "str"}, {"p", p}};
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Database db(":memory:");
    Migrations::apply(db);
    ManualScheduler scheduler;
    zem::holdem::SeededRng rng(size);
    GameServer game(db, scheduler, rng, Catalog::builtIn(), Pacing{}, 7);
    game.addSimulatedPlayers(3);

    Connection conns[2];
    for (auto& c : conns) {
        Connection* cp = &c;
        c.session = std::make_unique<ZoneSession>(
            game, scheduler, [cp](const std::string& f) { checkFrame(f, *cp); }, [cp](int) { cp->closed = true; });
    }

    std::string_view in(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    for (size_t i = 0; i <= in.size(); ++i) {
        if (i != in.size() && in[i] != '\n') continue;
        std::string_view line = in.substr(start, i - start);
        start = i + 1;
        if (line.empty()) continue;
        Connection& c = conns[line[0] == 'b' ? 1 : 0];
        line.remove_prefix(1);
        if (!line.empty() && line[0] == '~') {
            int steps = 0;
            for (char ch : line.substr(1, 3))
                if (ch >= '0' && ch <= '9') steps = steps * 10 + (ch - '0');
            scheduler.advance(static_cast<int64_t>(steps) * 250);
        } else if (!line.empty() && line[0] == '!') {
            c.session->onFrame(xt(line.substr(1)));
        } else {
            c.session->onFrame(std::string(line));
        }
    }
    scheduler.advance(60000);
    for (auto& c : conns) check(c.framesAfterClose == 0);
    for (auto& c : conns) c.session->onClosed();
    game.shutdown();
    return 0;
}
