#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "billing/BillingExtension.h"
#include "http/HttpClient.h"

namespace zem {

// The development store: the billing extension served by zem-server's /store/ routes (see
// README.md beside this file). Purchases are shown to the person at the screen through the
// purchase prompt (the purchase sheet) before anything is bought; without a prompt they go on.
// Every purchase the store reports is checked against the public key; one whose signature does
// not hold fails with VERIFICATION_FAILED. An empty base address means no store: available()
// is false.
class DevStore final : public BillingExtension {
public:
    using Log = std::function<void(const std::string&)>;
    DevStore(HttpClient& http, std::string baseUrl, Log log = {});

    void setPurchasePrompt(PurchasePrompt prompt) { prompt_ = std::move(prompt); }
    // The products the store listed when it started.
    const std::map<std::string, ProductInfo>& products() const { return products_; }

    bool available() const override { return !base_.empty(); }
    bool create() override;
    void setHandlers(BillingHandlers handlers) override { handlers_ = std::move(handlers); }
    void setAccount(const std::string& playerId, const std::string& sessionToken) override;
    void start(const std::string& publicKey) override;
    void purchase(const std::string& productId) override;
    void consume(const std::string& productId) override;
    void loadInventory() override;

private:
    // reply is null for a failed transfer or a reply that is not a JSON object.
    using Reply = std::function<void(const nlohmann::json* reply)>;
    void post(const std::string& route, FieldList fields, Reply done);
    void buy(const std::string& productId);
    void failPurchase(int code, const std::string& productId, const std::string& message);
    std::string tokenFor(const std::string& productId) const;

    HttpClient& http_;
    std::string base_;
    std::string account_;
    std::string sessionToken_;
    Log log_;
    PurchasePrompt prompt_;
    BillingHandlers handlers_;
    std::string publicKey_;
    bool created_ = false;
    bool ready_ = false;
    std::map<std::string, ProductInfo> products_;
    // Purchase tokens of bought and not yet consumed products, by product id.
    std::map<std::string, std::string> tokens_;
    std::vector<HttpHandle> inFlight_;
};

}  // namespace zem
