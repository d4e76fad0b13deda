// The web services over real HTTP on 127.0.0.1 (ephemeral port, every wait bounded): accounts
// and the zone login with the issued token, a screenshot report larger than a plain request may
// be, the picture folder boundary, the configuration's service addresses, and a purchase round
// trip from the development store to M019 on the buyer's zone connection.
#include "db/Database.h"
#include "db/Migrations.h"
#include "game/GameServer.h"
#include "holdem/SeededRng.h"
#include "web/ConfigDocument.h"
#include "web/FormFields.h"
#include "web/HttpServer.h"
#include "web/WebServices.h"
#include "zone/AsioScheduler.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

namespace zemtest {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;
using namespace zem::server;
using Fields = std::vector<std::pair<std::string, std::string>>;

// The whole server in this process, its io_context on a thread of its own.
class LiveServer {
public:
    // Opens the database as a file in the data folder, so the folder has to exist by then.
    explicit LiveServer(const std::filesystem::path& dir) : db((dir / "zem.sqlite").string()), scheduler(io), rng(77) {
        Migrations::apply(db);
        game = std::make_unique<GameServer>(db, scheduler, rng, Catalog::builtIn(), Pacing::none(), 3);
        WebServices::Options o;
        o.dataDir = dir.string();
        o.itemsDir = (dir / "items").string();
        o.auth.passwordIterations = 1000;
        o.auth.firstTimeBonus = 20000;
        o.devServices = true;
        web = std::make_unique<WebServices>(db, *game, o);
        ConfigDocument::Settings cfg;
        // The key is taken from the running web services, which is why they are built before the
        // configuration settings reach the HTTP server.
        cfg.storePublicKey = web->storePublicKey();
        server = std::make_unique<HttpServer>(io, *game, scheduler, cfg);
        // The router is set before the port opens, so no request can arrive without one.
        server->setRouter(&web->router());
        // Port 0 lets the system pick a free port; listen returns the real one, which clients have
        // to use.
        port = server->listen("127.0.0.1", 0);
        // Started last: from here on the server's handlers run on this thread, so the setup above
        // needs no locking.
        thread = std::thread([this] { io.run(); });
    }
    ~LiveServer() {
        // The shutdown is posted, not called, because the game, the server and the scheduler are
        // in use on the io thread. Run there, it cannot overlap with a handler.
        asio::post(io, [this] {
            game->shutdown();
            server->stop();
            scheduler.cancelAll();
            io.stop();
        });
        // The members may be destroyed only after run has returned. Destroying a std::thread that
        // is still joinable would end the program.
        thread.join();
    }

    // Declared first and so destroyed last, since the scheduler and the HTTP server are built on
    // it. The 1 tells Asio that a single thread will run it.
    asio::io_context io{1};
    Database db;
    AsioScheduler scheduler;
    zem::holdem::SeededRng rng;
    std::unique_ptr<GameServer> game;
    std::unique_ptr<WebServices> web;
    std::unique_ptr<HttpServer> server;
    int port = 0;
    std::thread thread;
};

struct HttpReply {
    int status = 0;  // 0: no reply within the time
    std::string body;
};

// With `declaredLength` the header announces that many body bytes and none are sent.
HttpReply request(int port, http::verb verb, const std::string& target, const std::string& body = {},
                  const std::string& type = "application/x-www-form-urlencoded", uint64_t declaredLength = 0) {
    // Each request has a context of its own, run on the calling thread, so the function blocks
    // until the exchange ends and shares nothing with the server's thread.
    asio::io_context ioc;
    beast::tcp_stream s(ioc);
    http::request<http::string_body> req(verb, target, 11);
    req.set(http::field::host, "127.0.0.1");
    if (verb == http::verb::post) {
        req.set(http::field::content_type, type);
        req.body() = body;
    }
    // Sets Content-Length from the actual body. The line below then overwrites it when a test
    // wants to announce more than it sends, so this order matters.
    req.prepare_payload();
    if (declaredLength) req.content_length(declaredLength);
    beast::flat_buffer buf;
    http::response_parser<http::string_body> res;
    res.body_limit(16 * 1024 * 1024);
    HttpReply out;
    // One deadline covers connecting, writing and reading together. It is shorter than the 15
    // seconds given to the context below, so a stalled exchange ends through its own error handler
    // while the locals captured by reference still exist.
    s.expires_after(10s);
    s.async_connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)),
                    [&](beast::error_code ec) {
                        if (ec) return;
                        http::async_write(s, req, [&](beast::error_code ec2, size_t) {
                            if (ec2) return;
                            http::async_read(s, buf, res, [&](beast::error_code ec3, size_t) {
                                if (ec3) return;
                                out.status = static_cast<int>(res.get().result_int());
                                out.body = res.get().body();
                            });
                        });
                    });
    // Returns as soon as no work is left, so a quick reply does not wait out the time. After any
    // error the status is still 0.
    ioc.run_for(15s);
    return out;
}

std::string form(const Fields& fields) {
    // The body is never empty at the loop, so each field can simply be prefixed with a separator.
    std::string body = "id=1700000000000";
    for (const auto& [k, v] : fields) body += "&" + FormFields::encode(k) + "=" + FormFields::encode(v);
    return body;
}

// The HTTP status shows up just in the failure text; tests that care about it call request
// themselves.
nlohmann::json postJson(int port, const std::string& path, const Fields& fields) {
    auto r = request(port, http::verb::post, path, form(fields));
    auto j = nlohmann::json::parse(r.body, nullptr, false);
    EXPECT_TRUE(j.is_object()) << path << " " << r.status << " " << r.body;
    return j;
}

// A zone connection; every read waits at most the given time.
class ZoneClient {
public:
    explicit ZoneClient(int port) {
        beast::error_code ec;
        ws_.next_layer().expires_after(5s);
        ws_.next_layer().socket().connect(
            tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)), ec);
        // The handshake is tried only after a successful connect, and ok_ covers both. The
        // constructor does not throw for these errors, so tests must check ok() before they send.
        if (!ec) ws_.handshake("127.0.0.1", "/zone", ec);
        ok_ = !ec;
    }
    bool ok() const { return ok_; }
    // A write error is not reported. A test notices trouble through the reply that read or until
    // then fails to deliver.
    void send(const nlohmann::json& j) {
        beast::error_code ec;
        ws_.write(asio::buffer(j.dump()), ec);
    }
    // Turns an asynchronous read into a blocking one with a time limit. An empty result means a
    // timeout or a connection error; text that is not JSON comes back as a discarded value.
    std::optional<nlohmann::json> read(std::chrono::milliseconds timeout) {
        beast::flat_buffer b;
        bool done = false;
        beast::error_code err;
        ws_.async_read(b, [&](beast::error_code ec, size_t) {
            err = ec;
            done = true;
        });
        // A context that ran out of work stays stopped, and run_for would return at once without
        // this call.
        ioc_.restart();
        ioc_.run_for(timeout);
        if (!done) {
            // The pending handler refers to the local buffer and flags. It is cancelled and given
            // time to finish, so that it does not run after this function has returned.
            ws_.next_layer().cancel();
            ioc_.restart();
            ioc_.run_for(1s);
            return std::nullopt;
        }
        if (err) return std::nullopt;
        return nlohmann::json::parse(beast::buffers_to_string(b.data()), nullptr, false);
    }
    // The next extension reply with this code, passing over others.
    std::optional<nlohmann::json> until(const std::string& code, std::chrono::milliseconds timeout = 5000ms) {
        // The limit is a fixed end time and each read gets what is left of it, so a stream of
        // other messages cannot extend the wait. Messages passed over are lost, so tests must ask
        // for codes in their order of arrival.
        auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            auto f =
                read(std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()));
            if (!f) return std::nullopt;
            // A matching frame looks like {"c": "xt", "p": [code, ...]}. The array check comes
            // before the access to the first element.
            if ((*f)["c"] == "xt" && (*f)["p"].is_array() && (*f)["p"][0] == code) return f;
        }
        return std::nullopt;
    }
    std::optional<nlohmann::json> login(const std::string& uid, const std::string& token) {
        // The account is named in the password field as uid, token and further parts joined by
        // percent signs; the user field plays no part in what these tests expect. The first frame
        // that arrives is taken as the answer.
        send({{"c", "login"}, {"zone", "appZem"}, {"user", "unused"}, {"pass", uid + "%" + token + "%0%kessmarlow%4"}});
        return read(5000ms);
    }

private:
    asio::io_context ioc_;
    // Built on the context above, so it must stay below it in the class.
    websocket::stream<beast::tcp_stream> ws_{ioc_};
    bool ok_ = false;
};

class WebHttpTest : public ::testing::Test {
protected:
    // The name has no counter, so the tests of one process share the path and must run one after
    // another; each clears it before and after. The folders are made before the server, which
    // opens its database file there.
    WebHttpTest() : dir(std::filesystem::temp_directory_path() / ("zem-web-http-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "items" / "items1024");
        std::ofstream(dir / "items" / "items1024" / "cake.png") << "cake";
        server = std::make_unique<LiveServer>(dir);
    }
    ~WebHttpTest() override {
        // Stops the server and joins its thread first, so nothing writes into the folder while it
        // is deleted.
        server.reset();
        std::filesystem::remove_all(dir);
    }
    nlohmann::json registerUser(const std::string& name) {
        return postJson(
            server->port, "/auth/register",
            {{"username", name}, {"email", name + "@example.com"}, {"password", "secret-1"}, {"target", "android"}});
    }

    std::filesystem::path dir;
    std::unique_ptr<LiveServer> server;
};

TEST_F(WebHttpTest, RegisterLoginAndPlayWithTheIssuedToken) {
    const int port = server->port;
    ASSERT_GT(port, 0);
    auto reg = registerUser("Zoe's");
    ASSERT_EQ(reg["status"], "REGISTER_OK");
    EXPECT_EQ(reg["username"], "Zoe's");
    auto bad = postJson(port, "/auth/login", {{"username", "Zoe's"}, {"password", "nope"}, {"target", "android"}});
    EXPECT_EQ(bad["status"], "LOGIN_ERROR");
    EXPECT_EQ(bad["err_code"], "ACCOUNT_BAD_LOGIN");
    auto login = postJson(port, "/auth/login",
                          {{"username", "zoe's@example.com"}, {"password", "secret-1"}, {"target", "android"}});
    ASSERT_EQ(login["status"], "LOGIN_OK");

    ZoneClient refused(port);
    ASSERT_TRUE(refused.ok());
    auto no = refused.login(login["user_id"], "00000000000000000000000000000000");
    ASSERT_TRUE(no);
    // The refusal arrives as a normal reply on an open connection, with a code, and not as a
    // dropped socket.
    EXPECT_EQ((*no)["ok"], false);
    EXPECT_EQ((*no)["err"], "EC03");

    ZoneClient zone(port);
    ASSERT_TRUE(zone.ok());
    // Uses the token from the login, not the one from the registration.
    auto yes = zone.login(login["user_id"], login["zemtoken"]);
    ASSERT_TRUE(yes);
    EXPECT_EQ((*yes)["ok"], true);
    EXPECT_TRUE(zone.until("M005"));
}

TEST_F(WebHttpTest, AScreenshotReportIsStored) {
    auto reg = registerUser("Reporter");
    std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(300 * 1024, 'p');  // above the plain limit
    auto r = request(server->port, http::verb::post,
                     "/report/raporteaza?uid=" + reg["user_id"].get<std::string>() +
                         "&room=4&message=" + FormFields::encode("slow table; 'really'") + "&game=kessmarlow",
                     png, "application/octet-stream");
    ASSERT_EQ(r.status, 200) << r.body;
    auto id = nlohmann::json::parse(r.body)["id"].get<int64_t>();
    // The reply's id is also the name of the picture, so id 1 is stored as 1.png.
    std::ifstream in(dir / "reports" / (std::to_string(id) + ".png"), std::ios::binary);
    std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(stored, png);
    // Beyond the report's own cap, and beyond the plain cap on another route, the body is refused.
    auto huge = request(server->port, http::verb::post, "/report/raporteaza?uid=" + reg["user_id"].get<std::string>(),
                        "", "application/octet-stream", 8 * 1024 * 1024 + 1);
    // The header announced 8388609 bytes, one over 8 MiB, and none were sent. The refusal
    // therefore has to come from the header alone; a server waiting for the body would leave the
    // status at 0.
    EXPECT_EQ(huge.status, 413);
    // About the same size as the picture accepted above, so the limit depends on the route and not
    // on the server as a whole.
    EXPECT_EQ(request(server->port, http::verb::post, "/auth/login", std::string(300 * 1024, 'x')).status, 413);
    EXPECT_EQ(request(server->port, http::verb::post, "/report/raporteaza?uid=424242&room=1&message=x", "",
                      "application/octet-stream")
                  .status,
              403);
}

TEST_F(WebHttpTest, PicturesStayInsideTheirFolder) {
    EXPECT_EQ(request(server->port, http::verb::get, "/items/items1024/cake.png?1").body, "cake");
    // The client sends these targets exactly as written, where a browser would first fold the dot
    // segments. The database file lies in the folder directly above items, so one step up would
    // reach it.
    for (const char* target : {"/items/../zem.sqlite", "/items/%2e%2e/zem.sqlite",
                               "/items/items1024/../../store-key.pem", "/items/..%2Fstore-key.pem"}) {
        auto r = request(server->port, http::verb::get, target);
        EXPECT_EQ(r.status, 404) << target;
        EXPECT_EQ(r.body.find("PRIVATE KEY"), std::string::npos);
    }
}

TEST_F(WebHttpTest, TheConfigurationPointsAtTheseServices) {
    const int port = server->port;
    auto doc = request(port, http::verb::get, "/cfg/android/70/1/10/En/ANDROID/");
    ASSERT_EQ(doc.status, 200);
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(doc.body.c_str()));
    auto root = xml.document_element();
    // Reads the value attribute of a child of the root. pugixml answers a missing child or
    // attribute with an empty text, so an absent setting fails the checks below instead of
    // crashing.
    auto value = [&](const char* name) { return std::string(root.child(name).attribute("value").value()); };
    // Contains the port chosen at run time, so a document with a fixed address cannot match.
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    // Every address is one of ours, and the service behind it answers.
    auto path = [&](const std::string& url) {
        EXPECT_EQ(url.compare(0, base.size(), base), 0) << url;
        return url.substr(base.size());
    };
    // The client appends the action to the address, so the configured value has to end in a slash.
    // The same holds for the report and achievement addresses below.
    EXPECT_EQ(postJson(port, path(value("ZEM_AUTH")) + "forgot", {{"username", ""}})["err_code"],
              "ACCOUNT_FIELDS_EMPTY");
    EXPECT_EQ(request(port, http::verb::post, path(value("ZEM_REPORT_LINK")) + "raporteaza?uid=x", "").status, 400);
    // An empty JSON object is enough to prove that the verifier is reached: it answers MALFORMED
    // and nothing is credited.
    EXPECT_EQ(postJson(port, path(value("ZEM_PAYMENT_ANDROID_IPN")), {{"verificare", "{}"}})["status"], "MALFORMED");
    EXPECT_EQ(postJson(port, path(value("ZEM_PAYMENT_IOS_IPN")), {{"verificare", "{}"}})["status"], "MALFORMED");
    EXPECT_EQ(request(port, http::verb::get, path(value("ZEM_ITEMS_ACHIEVEMENTS")) + "items1024/cake.png?1").body,
              "cake");
    EXPECT_EQ(path(value("ZEM_CDN_SSL")), "/cdn");
    const std::string key = value("ANDROID_PUBLIC_KEY");
    EXPECT_EQ(key.size(), 392u);
    // LiveServer copied this key into the settings, and the document must carry it unaltered.
    EXPECT_EQ(key, server->web->storePublicKey());
    auto metrics = request(port, http::verb::get, "/metrics");
    EXPECT_EQ(metrics.status, 200);
    EXPECT_NE(metrics.body.find("zem_http_requests_total{code=\"200\"}"), std::string::npos);
    EXPECT_EQ(request(port, http::verb::get, "/healthz").body, "ok\n");
}

TEST_F(WebHttpTest, AStorePurchaseReachesTheBuyersZoneConnection) {
    const int port = server->port;
    auto reg = registerUser("Buyer");
    // The connection is opened and logged in before the purchase, so that the credit has somewhere
    // to be delivered.
    ZoneClient zone(port);
    ASSERT_TRUE(zone.ok());
    ASSERT_TRUE(zone.login(reg["user_id"], reg["zemtoken"]));
    // Consumes the messages that follow the login up to M035. An M019 found later is therefore not
    // one of them.
    ASSERT_TRUE(zone.until("M035"));

    auto products = postJson(port, "/store/products", {});
    ASSERT_EQ(products["response_code"], 0);
    const std::string uid = reg["user_id"], token = reg["zemtoken"];
    auto bought = postJson(port, "/store/purchase", {{"account", uid}, {"zemtoken", token}, {"product_id", "chips_4"}});
    ASSERT_EQ(bought["response_code"], 0);
    // The purchase is consumed before it is verified, and the verification must credit it all the
    // same.
    EXPECT_EQ(postJson(port, "/store/consume",
                       {{"account", uid}, {"zemtoken", token}, {"product_id", "chips_4"}})["response_code"],
              0);
    // The store's reply goes into the receipt unchanged. The whole object is then dumped to text,
    // because it travels as one form field.
    nlohmann::json verificare = {{"productId", "chips_4"},
                                 {"signature", bought["signature"]},
                                 {"jsonData", bought["jsonData"]},
                                 {"details", bought["details"]},
                                 {"uid", reg["user_id"]}};
    auto v = postJson(port, "/verify/android", {{"verificare", verificare.dump()}});
    EXPECT_EQ(v["status"], "CREDITED");
    auto money = zone.until("M019");
    ASSERT_TRUE(money);
    // Code, unused, count, then the balance and the amount gained.
    EXPECT_EQ((*money)["p"][3], std::to_string(20000 + 260000 + 60000));
    // The gain is 260000 + 60000 = 320000. With the first-time bonus of 20000 set in LiveServer,
    // the balance checked above is 340000.
    EXPECT_EQ((*money)["p"][4], std::to_string(260000 + 60000));
    EXPECT_TRUE(zone.until("M034"));
    // The same receipt again is recognised and not credited a second time.
    EXPECT_EQ(postJson(port, "/verify/android", {{"verificare", verificare.dump()}})["status"], "ALREADY_CREDITED");
}

}  // namespace
}  // namespace zemtest
