#pragma once
#include <functional>

#include "http/HttpClient.h"
#include "page/HostingPage.h"

namespace zem {

// The page's hooks as form posts to <base>buy (uid, offer_id), <base>daily_bonus (uid),
// <base>achievement (uid, title, code) and <base>level_up (uid, level). An empty base means no
// page: nothing is sent. The server acts only for the player of the calling session: where a
// browser's page sends its session cookie, this one sends the player's game token ("zemtoken").
class HttpHostingPage final : public HostingPage {
public:
    using Log = std::function<void(const std::string&)>;
    HttpHostingPage(HttpClient& http, std::string baseUrl, FieldList parameters = {}, Log log = {});

    // Where the player's current game token comes from (asked at every hook).
    void setSessionToken(std::function<std::string()> token) { token_ = std::move(token); }

    bool available() const override { return !base_.empty(); }
    void buy(const std::string& uid, int offerId) override;
    void dailyBonus(const std::string& uid) override;
    void shareAchievement(const std::string& uid, const std::string& title, const std::string& code) override;
    void levelUp(const std::string& uid, int level) override;

private:
    void post(const std::string& hook, const FieldList& fields);
    HttpClient& http_;
    std::string base_;
    Log log_;
    std::function<std::string()> token_;
};

}  // namespace zem
