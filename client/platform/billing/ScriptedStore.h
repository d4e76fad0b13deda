#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "billing/BillingExtension.h"

namespace zem {

// The test backend of the billing extension: purchases and consumes end with the error number
// the test scripted (0 for success), the calls are written down, and every result waits for
// poll().
class ScriptedStore final : public BillingExtension {
public:
    // The script.
    bool isAvailable = true;
    bool supported = true;
    std::map<std::string, int> purchaseCode;  // by product id; missing means success
    std::map<std::string, int> consumeCode;
    // For a failure: the product the store names (e.g. the one already owned); "" = the one asked.
    std::string failedProduct;

    // What happened.
    int creates = 0;
    std::vector<std::string> startedWithKey;
    std::vector<std::string> accounts;  // "<player id>:<session token>" per setAccount
    std::vector<std::string> purchases;
    std::vector<std::string> consumes;
    int inventoryLoads = 0;

    // The record a successful purchase of productId reports.
    static PurchaseRecord recordFor(const std::string& productId);
    int poll();

    bool available() const override { return isAvailable; }
    bool create() override;
    void setHandlers(BillingHandlers handlers) override { handlers_ = std::move(handlers); }
    void setAccount(const std::string& playerId, const std::string& sessionToken) override {
        accounts.push_back(playerId + ":" + sessionToken);
    }
    void start(const std::string& publicKey) override;
    void purchase(const std::string& productId) override;
    void consume(const std::string& productId) override;
    void loadInventory() override;

private:
    void later(std::function<void()> fn) { queue_.push_back(std::move(fn)); }
    BillingHandlers handlers_;
    bool created_ = false;
    std::deque<std::function<void()>> queue_;
};

}  // namespace zem
