#pragma once
#include "web/WebRequest.h"
#include "web/WebResponse.h"

#include <cstdint>
#include <functional>
#include <string>

namespace zem::server {

class Database;
class GameServer;
class PackageCredit;

// The hosting page's hooks of the "web" build, as form posts: /page/buy (uid, offer_id) credits
// the package as a completed page payment; /page/daily_bonus (uid) pays the daily bonus once per
// calendar day (server time); /page/achievement (uid, title, code) and /page/level_up (uid, level)
// are recorded in web_events and claim the share bonus that the game offered for them, once.
// Every hook needs the session of that uid: the hosting page's cookie, or the field zemtoken.
class PageHooks {
public:
    using Clock = std::function<int64_t()>;
    PageHooks(Database& db, GameServer& game, PackageCredit& credit, Clock clock);
    WebResponse handle(const WebRequest& request);

private:
    WebResponse buy(const FormFields& f);
    WebResponse dailyBonus(const FormFields& f);
    WebResponse share(const std::string& hook, const FormFields& f);

    Database& db_;
    GameServer& game_;
    PackageCredit& credit_;
    Clock clock_;
};

}  // namespace zem::server
