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
class HistoryService;
class PackageCredit;
class SocialRewards;
class PageHooks;
class ReportService;
class StaticFiles;
class StoreDev;
class StoreKey;
class VerifyService;

// Every HTTP service of the server but the zone, the health check and the configuration, behind
// one router: /auth/, /report/, /verify/, /items/, /cdn/ and /metrics, and with the development
// services on, /fb/, /store/, /page/ and /admin/.
class WebServices {
public:
    struct Options {
        std::string dataDir;   // the store key and the received reports live here
        std::string itemsDir;  // the picture server's files (item, achievement, banner and share pictures)
        AuthService::Options auth;
        FacebookDev::Options facebook;
        std::string packageName = "com.zem.poker";
        // The development stand-ins that hand out chips, premium and sign-ins without any
        // payment or password: the store (/store/), the hosting page's hooks (/page/), the
        // development Facebook (/fb/) and the operator commands (/admin/). Off, they are not
        // served; on, they answer only callers on this machine and not another site's page.
        bool devServices = false;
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
    std::unique_ptr<HistoryService> history_;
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
