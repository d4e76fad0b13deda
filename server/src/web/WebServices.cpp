/*
 * Builds the web services over one database and one game server, then registers their paths with
 * the router. Construction order matters: the tables and the data folder come first, then the
 * store key and the package credit, which later services take by reference. A request passes
 * through the handler of its route to a single service, and an observer counts the status of each
 * reply for the metrics. The handlers capture this object, so they are valid only while it lives.
 */
#include "web/WebServices.h"

#include "economy/PackageCredit.h"
#include "game/GameServer.h"
#include "web/AdminService.h"
#include "web/CallerChecks.h"
#include "web/HistoryService.h"
#include "web/PageHooks.h"
#include "web/ReportService.h"
#include "web/SocialRewards.h"
#include "web/StaticFiles.h"
#include "web/StoreDev.h"
#include "web/StoreKey.h"
#include "web/VerifyService.h"
#include "web/WebSchema.h"

#include <ctime>
#include <filesystem>
#include <stdexcept>

namespace zem::server {

WebServices::WebServices(Database& db, GameServer& game, Options options) : options_(std::move(options)) {
    // Filled in before the copy below is taken, so every service given a clock reads the same one,
    // whether it is the caller's or the system's.
    if (!options_.clock) options_.clock = [] { return static_cast<int64_t>(std::time(nullptr)); };
    auto clock = options_.clock;
    // Runs before any service is built, so that they find their tables in place.
    WebSchema::apply(db);
    if (options_.dataDir.empty()) throw std::invalid_argument("the web services need a data folder");
#ifdef ZEM_DEFAULT_ITEMS_DIR
    // The folder set at build time is only a fallback; a configured itemsDir wins.
    if (options_.itemsDir.empty()) options_.itemsDir = ZEM_DEFAULT_ITEMS_DIR;
#endif
    std::filesystem::create_directories(options_.dataDir);
    key_ = std::make_unique<StoreKey>(StoreKey::loadOrCreate(options_.dataDir + "/store-key.pem"));
    credit_ = std::make_unique<PackageCredit>(db, game);
    social_ = std::make_unique<SocialRewards>(db, game);
    admin_ = std::make_unique<AdminService>(game);
    FacebookDev::Options fb = options_.facebook;
    // Set on a local copy, replacing any callback that came with the options, so events recorded
    // by facebook_ reach social_.
    fb.recorded = [this](const std::string& kind, const std::string& who, const FormFields& f) {
        social_->recorded(kind, who, f);
    };
    facebook_ = std::make_unique<FacebookDev>(db, fb, clock);
    AuthService::Options auth = options_.auth;
    if (auth.mailOutbox.empty()) auth.mailOutbox = options_.dataDir + "/mail-outbox.txt";
    // Facebook tokens are resolved through a callback into facebook_, so auth_ needs no direct
    // link to that class.
    auth_ = std::make_unique<AuthService>(
        db, game.store(), auth, [this](const std::string& t) { return facebook_->tokenOwner(t); }, clock);
    reports_ = std::make_unique<ReportService>(db, options_.dataDir + "/reports", clock);
    verify_ = std::make_unique<VerifyService>(*key_, *credit_, clock);
    items_ = std::make_unique<StaticFiles>("/items/", options_.itemsDir);
    // Serves from the same folder as items_, under a second prefix and with its own list of names.
    cdn_ = std::make_unique<StaticFiles>("/cdn/", options_.itemsDir, std::vector<std::string>{"img", "kessmarlowv2"});
    page_ = std::make_unique<PageHooks>(db, game, *credit_, clock);
    store_ = std::make_unique<StoreDev>(db, game.store(), game.catalog(), *key_, options_.packageName, clock);

    history_ = std::make_unique<HistoryService>(game.history(), game.store(), clock);
    router_.route("/auth/", [this](const WebRequest& r) { return auth_->handle(r); });
    // Longer than "/auth/", so the router prefers it for history requests whatever the order of
    // registration.
    router_.route("/auth/history", [this](const WebRequest& r) { return history_->handle(r); });
    // Reports can carry a picture, so this route replaces the default 64 KiB body limit with its
    // own.
    router_.route(
        "/report/", [this](const WebRequest& r) { return reports_->handle(r); }, ReportService::kMaxPicture);
    router_.route("/verify/", [this](const WebRequest& r) { return verify_->handle(r); });
    router_.route("/items/", [this](const WebRequest& r) { return items_->handle(r); });
    router_.route("/cdn/", [this](const WebRequest& r) { return cdn_->handle(r); });
    if (options_.devServices) {
        // Only for a developer's own machine: never a caller elsewhere, never another site's page
        // in a local browser.
        auto local = [](WebRouter::Handler h) {
            // The wrapper owns the handler and repeats the check on each request. Both conditions
            // must hold: a loopback caller whose request comes from another origin still gets 403.
            return [h = std::move(h)](const WebRequest& r) {
                if (!CallerChecks::loopback(r.peer) || !CallerChecks::sameOrigin(r))
                    return WebResponse::json({{"status", "FORBIDDEN"}, {"error", "forbidden"}}, 403);
                return h(r);
            };
        };
        router_.route("/fb/", local([this](const WebRequest& r) { return facebook_->handle(r); }));
        router_.route("/store/", local([this](const WebRequest& r) { return store_->handle(r); }));
        router_.route("/page/", local([this](const WebRequest& r) { return page_->handle(r); }));
        router_.route("/admin/", local([this](const WebRequest& r) { return admin_->handle(r); }));
    }
    router_.route("/metrics", [this](const WebRequest& r) {
        // Routes match by prefix, so a path such as "/metrics/x" also arrives here and has to be
        // turned away.
        if (r.path != "/metrics") return WebResponse::notFound();
        return metrics_.handle(r);
    });
    router_.observe([this](const WebRequest&, const WebResponse& res) { metrics_.countRequest(res.status); });

    // The callbacks below hold this pointer after the constructor returns, so the game server must
    // outlive the metrics that call them.
    GameServer* g = &game;
    metrics_.value("zem_tables", "Tables open.", "gauge", [g] { return static_cast<double>(g->tables().size()); });
    metrics_.value("zem_players_in_rooms", "Players in the room families.", "gauge", [g] {
        double n = 0;
        // Adds up the families: counts of 3, 0 and 5 are reported as 8.
        for (int c : g->playersPerFamily()) n += c;
        return n;
    });
    metrics_.value("zem_hands_total", "Hands dealt since the start.", "counter",
                   [g] { return static_cast<double>(g->handsPlayed()); });
}

// Defined here because the header only forward-declares several of the services, and unique_ptr
// needs the complete types to delete them.
WebServices::~WebServices() = default;

std::string WebServices::storePublicKey() const { return key_->publicKeyBase64(); }

}  // namespace zem::server
