#pragma once
#include "web/WebRequest.h"
#include "web/WebResponse.h"

#include <cstdint>
#include <functional>

namespace zem::server {

class AccountStore;
class HandHistoryStore;

// The player's own hand histories, under the account service: POST /auth/history (a page of
// hand records, newest first) and POST /auth/history/days (chips over days). The caller names
// itself with "uid" and "zemtoken" (or the hosting page's cookie); only that player's hands are
// served, each as that player may see it.
class HistoryService {
public:
    using Clock = std::function<int64_t()>;
    static constexpr int kDefaultPage = 20;
    static constexpr int kDefaultDays = 30;
    static constexpr int kMaxDays = 366;

    HistoryService(HandHistoryStore& history, AccountStore& accounts, Clock clock)
        : history_(history), accounts_(accounts), clock_(std::move(clock)) {}

    WebResponse handle(const WebRequest& request);

private:
    WebResponse hands(int64_t uid, const FormFields& f);
    WebResponse days(int64_t uid, const FormFields& f);

    HandHistoryStore& history_;
    AccountStore& accounts_;
    Clock clock_;
};

}  // namespace zem::server
