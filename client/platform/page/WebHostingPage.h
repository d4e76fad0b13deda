#pragma once
#include <functional>

#include "page/HostingPage.h"

namespace zem {

// The page the browser build runs in: its hooks are the functions of the page's window.zemPage
// object (buy(uid, offerId), dailyBonus(uid), shareAchievement(uid, title, code),
// levelUp(uid, level)); a page without that object, or without one of them, is no hosting page
// for that hook. The parameters are those the page passed on the command line (--page KEY=VALUE).
class WebHostingPage final : public HostingPage {
public:
    using Log = std::function<void(const std::string&)>;
    explicit WebHostingPage(FieldList parameters = {}, Log log = {});

    bool available() const override;
    void buy(const std::string& uid, int offerId) override;
    void dailyBonus(const std::string& uid) override;
    void shareAchievement(const std::string& uid, const std::string& title, const std::string& code) override;
    void levelUp(const std::string& uid, int level) override;

private:
    // Calls window.zemPage[hook] with the arguments as given (a JSON array); false when the page
    // has no such hook or it threw.
    bool call(const char* hook, const std::string& jsonArguments);
    Log log_;
};

}  // namespace zem
