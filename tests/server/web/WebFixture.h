/*
 * Runs the web services and the game server inside the test, without a socket. Form fields are
 * encoded into a hand-built request, the router answers it directly, and the JSON helpers parse
 * the reply. The user_id and token from a registration can then be passed to the zone login, whose
 * replies collect in a recording sink. The web services take their time from the manual scheduler,
 * so advancing it moves their clock as well.
 */
#pragma once
// A game server on an in-memory database and a manual clock with the web services in front of
// it, in a fresh data folder; requests go straight to the router.
#include "db/Database.h"
#include "db/Migrations.h"
#include "game/GameServer.h"
#include "game/ManualScheduler.h"
#include "game/User.h"
#include "holdem/SeededRng.h"
#include "web/FormFields.h"
#include "web/WebServices.h"
#include "zone/MessageSink.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zemtest {

using namespace zem::server;
using Fields = std::vector<std::pair<std::string, std::string>>;

// What one zone connection receives.
class RecordingSink : public MessageSink {
public:
    void send(const Reply& r) override { got.push_back(r); }
    void logout() override { ++logouts; }
    // Returns copies in the order of arrival, so the result stays valid when more replies come in.
    std::vector<Reply> of(const std::string& code) const {
        std::vector<Reply> out;
        for (const auto& r : got)
            if (r.code() == code) out.push_back(r);
        return out;
    }
    std::vector<Reply> got;
    int logouts = 0;
};

inline std::string formBody(const Fields& fields) {
    std::string body;
    for (const auto& [k, v] : fields) {
        // Each pair adds at least its equals sign, so the body is empty just before the first pair
        // and no leading separator appears.
        if (!body.empty()) body += '&';
        body += FormFields::encode(k);
        body += '=';
        body += FormFields::encode(v);
    }
    return body;
}

class WebFixture : public ::testing::Test {
protected:
    // The process id separates test programs running side by side and the counter separates the
    // fixtures of one program. The folder is still cleared first, as an earlier process may have
    // had the same id and left files behind.
    WebFixture()
        : dir(std::filesystem::temp_directory_path() /
              ("zem-web-" + std::to_string(getpid()) + "-" + std::to_string(counter()++))),
          db(":memory:"),
          rng(1234) {
        std::filesystem::remove_all(dir);
        // The tables must exist before the game server and the web services are built on the
        // database.
        Migrations::apply(db);
        game = std::make_unique<GameServer>(db, scheduler, rng, Catalog::builtIn(), Pacing::none(), 7);
        WebServices::Options o;
        o.dataDir = dir.string();
        o.itemsDir = (dir / "items").string();
        o.auth.passwordIterations = 1000;  // the stored form carries the count; tests need no strength
        o.auth.firstTimeBonus = 20000;
        o.auth.firstTimeBonusFacebook = 30000;
        o.devServices = true;  // the stand-ins under test
        o.clock = [this] { return scheduler.wallSeconds(); };
        web = std::make_unique<WebServices>(db, *game, o);
    }
    ~WebFixture() override {
        // The web services were given a reference to the game, so they go first. The folder is
        // removed last, when nothing uses it.
        web.reset();
        game.reset();
        std::filesystem::remove_all(dir);
    }

    WebResponse post(const std::string& path, const Fields& fields, const std::string& peer = "127.0.0.1") {
        WebRequest r;
        r.method = "POST";
        r.path = path;
        r.headers["content-type"] = "application/x-www-form-urlencoded";
        // Every form post of the client starts with the cache breaker "id".
        Fields all{{"id", "1700000000000"}};
        all.insert(all.end(), fields.begin(), fields.end());
        r.body = formBody(all);
        r.peer = peer;
        return web->router().handle(r);
    }
    nlohmann::json postJson(const std::string& path, const Fields& fields, const std::string& peer = "127.0.0.1") {
        WebResponse r = post(path, fields, peer);
        // With exceptions off, bad JSON yields a discarded value. It is not an object, so the
        // check below reports the path and the body.
        auto j = nlohmann::json::parse(r.body, nullptr, false);
        EXPECT_TRUE(j.is_object()) << path << ": " << r.body;
        return j;
    }
    WebResponse get(const std::string& path) {
        WebRequest r;
        // "/items/a.png?1" becomes the path "/items/a.png" and the query "1". Without a question
        // mark find gives npos, and substr then keeps the whole text.
        r.path = path.substr(0, path.find('?'));
        if (path.find('?') != std::string::npos) r.query = path.substr(path.find('?') + 1);
        return web->router().handle(r);
    }

    nlohmann::json registerUser(const std::string& name, const std::string& email, const std::string& password) {
        return postJson("/auth/register",
                        {{"username", name}, {"email", email}, {"password", password}, {"target", "android"}});
    }
    // Zone login with a uid and token, as the client's composite password carries them.
    GameServer::LoginResult zoneLogin(RecordingSink& sink, const std::string& uid, const std::string& token) {
        return game->login(&sink, "appZem", uid + "%" + token + "%0%kessmarlow%4");
    }
    int64_t count(const std::string& sql) {
        auto q = db.prepare(sql);
        // The statement has to be stepped to its row before a column can be read.
        EXPECT_TRUE(q.step());
        return q.getInt(0);
    }

    static int& counter() {
        // Member functions defined in a class are inline, so all test files linked into one
        // program share this single number.
        static int n = 0;
        return n;
    }

    // Members are destroyed in reverse order. The database, scheduler and generator must stay
    // above game and web, which were built on them.
    std::filesystem::path dir;
    Database db;
    ManualScheduler scheduler;
    zem::holdem::SeededRng rng;
    std::unique_ptr<GameServer> game;
    std::unique_ptr<WebServices> web;
};

}  // namespace zemtest
