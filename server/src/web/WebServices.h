#pragma once
#include "web/AuthService.h"
#include "web/FacebookDev.h"
#include "web/Metrics.h"
#include "web/WebRouter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zem::server {

class Database;
class GameServer;
class AdminService;
class PackageCredit;
class SocialRewards;
class PageHooks;
class ReportService;
class StaticFiles;
class StoreDev;
class StoreKey;
class VerifyService;

// Every HTTP service of the server but the zone, the health check and the configuration, behind
// one router: /auth/, /report/, /verify/, /items/, /cdn/, /fb/, /store/, /page/, /admin/ and /metrics.
class WebServices {
public:
    struct Options {
        std::string dataDir;   // the store key and the received reports live here
        std::string itemsDir;  // the picture server's files (item, achievement, banner and share pictures)
        AuthService::Options auth;
        FacebookDev::Options facebook;
        std::string packageName = "com.zem.poker";
        bool devPayments = true;  // the development store and the page's buy hook
        std::function<int64_t()> clock;  // wall-clock seconds; the system clock when empty
    };

    WebServices(Database& db, GameServer& game, Options options);
    ~WebServices();

    WebRouter& router() { return router_; }
    Metrics& metrics() { return metrics_; }
    // The store's public key as the configuration hands it out (Base64 DER, 392 characters).
    std::string storePublicKey() const;

private:
    Options options_;
    std::unique_ptr<StoreKey> key_;
    std::unique_ptr<PackageCredit> credit_;
    std::unique_ptr<SocialRewards> social_;
    std::unique_ptr<AdminService> admin_;
    std::unique_ptr<FacebookDev> facebook_;
    std::unique_ptr<AuthService> auth_;
    std::unique_ptr<ReportService> reports_;
    std::unique_ptr<VerifyService> verify_;
    std::unique_ptr<StaticFiles> items_;
    std::unique_ptr<StaticFiles> cdn_;
    std::unique_ptr<StoreDev> store_;
    std::unique_ptr<PageHooks> page_;
    Metrics metrics_;
    WebRouter router_;
};

}  // namespace zem::server
