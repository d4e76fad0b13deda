// fuzz-sources: server/src/web/[A-GI-Z]*.cpp server/src/web/HistoryService.cpp server/src/db/*.cpp server/src/economy/*.cpp server/src/game/*.cpp server/src/history/*.cpp common/handhistory/*.cpp server/src/holdem/*.cpp common/fairdeal/FairDeck.cpp common/fairdeal/HashOpenSsl.cpp server/src/zone/Reply.cpp server/src/zone/NewAccountLimit.cpp
// fuzz-flags: -lsqlite3 -lcrypto -lpugixml -licuuc
// fuzz-options: -max_len=8192
//
// Arbitrary HTTP requests into the web services (no sockets): forms and queries are read
// without crashing or throwing, encoding a field and reading it back gives the same text, every
// answer has a real status, and the picture server never hands out a file outside its folder.
//
// Input: byte 0 picks the method, byte 1 the route; the rest is "path\nquery\nbody".
#include "web/WebHosting.h"

// The hosting page's text is generated into the build folder at build time; the forms fuzzed here
// never read it, so this target carries a small page of its own.
std::string zem::server::WebHosting::page() { return "<!doctype html><title>zem</title>"; }

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "db/Database.h"
#include "db/Migrations.h"
#include "economy/Catalog.h"
#include "game/GameServer.h"
#include "game/ManualScheduler.h"
#include "holdem/SeededRng.h"
#include "web/FormFields.h"
#include "web/WebServices.h"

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
namespace fs = std::filesystem;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

const char* const kSecret = "not-for-the-picture-server";

// One server for the whole run: the store key is made once.
struct World {
    fs::path dir = fs::temp_directory_path() / ("zem-fuzz-web-" + std::to_string(getpid()));
    Database db{":memory:"};
    ManualScheduler scheduler;
    zem::holdem::SeededRng rng{5};
    std::unique_ptr<GameServer> game;
    std::unique_ptr<WebServices> web;

    World() {
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "items" / "shop");
        std::ofstream(dir / "items" / "shop" / "1.png") << "picture";
        std::ofstream(dir / "secret.txt") << kSecret;
        std::ofstream(dir / "data" / "secret.txt") << kSecret;
        Migrations::apply(db);
        game = std::make_unique<GameServer>(db, scheduler, rng, Catalog::builtIn(), Pacing::none(), 3);
        WebServices::Options o;
        o.dataDir = (dir / "data").string();
        o.itemsDir = (dir / "items").string();
        o.auth.passwordIterations = 1;
        o.clock = [this] { return scheduler.wallSeconds(); };
        web = std::make_unique<WebServices>(db, *game, o);
    }
    ~World() { fs::remove_all(dir); }
};

const char* const kMethods[] = {"GET", "POST", "OPTIONS", "PUT", "HEAD"};
// Every route but the report endpoint, which writes each report it receives to disk.
const char* const kRoutes[] = {"/auth/",
                               "/auth/login",
                               "/auth/register",
                               "/auth/auth",
                               "/auth/forgot",
                               "/auth/login_facebook",
                               "/verify/android",
                               "/verify/ios",
                               "/items/",
                               "/cdn/",
                               "/fb/",
                               "/store/",
                               "/page/",
                               "/metrics",
                               "/healthz",
                               "/cfg/android/",
                               ""};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    if (size < 2) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    std::string_view parts[3];
    for (int k = 0; k < 3; ++k) {
        size_t nl = k < 2 ? rest.find('\n') : std::string_view::npos;
        parts[k] = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
    }

    // Field texts survive encoding.
    for (const auto& text : parts) {
        std::string t(text);
        check(FormFields::decode(FormFields::encode(t)) == t);
        FormFields f = FormFields::parse(FormFields::encode(t) + "=" + FormFields::encode(t));
        check(f.all().size() == 1 && f.all()[0].first == t && f.all()[0].second == t && f.get(t) == t);
        FormFields::parse(t);
    }

    WebRequest r;
    r.method = kMethods[data[0] % (sizeof kMethods / sizeof kMethods[0])];
    r.path = std::string(kRoutes[data[1] % (sizeof kRoutes / sizeof kRoutes[0])]) + std::string(parts[0]);
    if (r.path.rfind("/report", 0) == 0) return 0;
    r.query = parts[1];
    r.body = parts[2];
    if (data[1] & 0x80) r.headers["content-type"] = "application/x-www-form-urlencoded";
    r.peer = "127.0.0.1";
    WebResponse res = world.web->router().handle(r);
    check(res.status >= 100 && res.status <= 599);
    if (res.status == 200) check(res.body.find(kSecret) == std::string::npos);
    return 0;
}
