/*
 * Sells products through a store server: each operation is a form post whose JSON reply ends in a
 * billing handler call. start() checks the public key and fetches the product list; purchase() is
 * refused until that has set ready_, then goes through the prompt, if there is one, to buy().
 * Purchases from buy() and loadInventory() count only if their signature verifies, and their
 * tokens go to tokens_, where consume() finds them. post() sends the requests and passes on a null
 * reply when one fails.
 */
#include "billing/DevStore.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "billing/StoreSignature.h"

namespace zem {

namespace {
std::string textOf(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// A missing or non-integer code becomes -1002, so a reply whose "response_code" is the string "0"
// is not taken for success.
int codeOf(const nlohmann::json& o) {
    auto it = o.find("response_code");
    return it != o.end() && it->is_number_integer() ? it->get<int>() : BillingError::BAD_RESPONSE;
}
// The "productId" and "purchaseToken" members of the purchase data.
std::pair<std::string, std::string> readPurchaseData(const std::string& jsonData) {
    auto j = nlohmann::json::parse(jsonData, nullptr, false);
    if (!j.is_object()) return {};
    return {textOf(j, "productId"), textOf(j, "purchaseToken")};
}
}  // namespace

DevStore::DevStore(HttpClient& http, std::string baseUrl, Log log)
    : http_(http), base_(std::move(baseUrl)), log_(std::move(log)) {
    if (!log_) log_ = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    if (!base_.empty() && base_.back() != '/') base_ += '/';
}

// The values are read when post() builds a request, so a change affects only requests made
// afterwards.
void DevStore::setAccount(const std::string& playerId, const std::string& sessionToken) {
    account_ = playerId;
    sessionToken_ = sessionToken;
}

bool DevStore::create() {
    if (!available() || created_) return false;
    created_ = true;
    return true;
}

void DevStore::post(const std::string& route, FieldList fields, Reply done) {
    // A dropped handle cancels its request, so handles stay here until they are inactive; finished
    // ones are cleared when the next request is made. The callbacks use this, and keeping the
    // handles in a member ties the requests to the store's lifetime.
    std::erase_if(inFlight_, [](const HttpHandle& h) { return !h.active(); });
    fields.insert(fields.begin(), {{"account", account_}, {"zemtoken", sessionToken_}});
    HttpCallbacks cb;
    cb.onComplete = [done](const HttpResponse& r) {
        auto j = nlohmann::json::parse(r.body, nullptr, false);
        // The reply points to a local, so done must copy what it keeps. A body that is not a JSON
        // object arrives as null, just like a failed transfer.
        done(j.is_object() ? &j : nullptr);
    };
    cb.onError = [this, route, done](const HttpResponse& r) {
        log_("[store] " + route + " failed: " + r.error);
        done(nullptr);
    };
    inFlight_.push_back(http_.sendForm(base_ + route, fields, std::move(cb)));
}

void DevStore::start(const std::string& publicKey) {
    if (!available()) return;
    publicKey_ = publicKey;
    if (!StoreSignature::usableKey(publicKey_)) {
        log_("[store] the store's public key is missing or unreadable");
        if (handlers_.serviceNotSupported) handlers_.serviceNotSupported();
        return;
    }
    post("products", {}, [this](const nlohmann::json* reply) {
        if (!reply || codeOf(*reply) != 0) {
            if (handlers_.serviceNotSupported) handlers_.serviceNotSupported();
            return;
        }
        products_.clear();
        auto list = reply->find("products");
        if (list != reply->end() && list->is_array()) {
            for (const auto& p : *list) {
                if (!p.is_object()) continue;
                ProductInfo info{textOf(p, "productId"), textOf(p, "title"), textOf(p, "price")};
                if (!info.productId.empty()) products_[info.productId] = info;
            }
        }
        // Set before the handler runs, since the handler may call purchase() at once. A reply
        // without a product list still makes the store ready.
        ready_ = true;
        if (handlers_.serviceReady) handlers_.serviceReady();
    });
}

void DevStore::failPurchase(int code, const std::string& productId, const std::string& message) {
    log_("[store] purchase of " + productId + " failed (" + std::to_string(code) + "): " + message);
    if (handlers_.purchaseFailed) handlers_.purchaseFailed(code, productId, message);
}

void DevStore::purchase(const std::string& productId) {
    if (!available()) return;
    if (!ready_) {
        failPurchase(BillingError::NOT_READY, productId, "the store is not ready");
        return;
    }
    // A product not in the list can still be bought; the prompt then shows its id as the title and
    // no price.
    ProductInfo info{productId, productId, ""};
    if (auto it = products_.find(productId); it != products_.end()) info = it->second;
    if (!prompt_) {
        buy(productId);
        return;
    }
    prompt_(info, [this, productId](bool yes) {
        if (yes) buy(productId);
        else failPurchase(BillingError::USER_CANCELLED, productId, "cancelled");
    });
}

void DevStore::buy(const std::string& productId) {
    post("purchase", {{"product_id", productId}}, [this, productId](const nlohmann::json* reply) {
        if (!reply) {
            failPurchase(BillingError::TRANSFER_FAILED, productId, "no reply");
            return;
        }
        const int code = codeOf(*reply);
        if (code != 0) {
            failPurchase(code, productId, textOf(*reply, "message"));
            return;
        }
        PurchaseRecord rec{productId, textOf(*reply, "jsonData"), textOf(*reply, "signature"),
                           textOf(*reply, "details")};
        const auto [dataProduct, token] = readPurchaseData(rec.jsonData);
        // A valid signature alone is not enough: the signed data must also name the requested
        // product, so a genuine record for another product is refused. The signature covers the
        // jsonData text as received, so that text must not be reformatted before this check.
        if (dataProduct != productId || !StoreSignature::verify(publicKey_, rec.jsonData, rec.signature)) {
            failPurchase(BillingError::VERIFICATION_FAILED, productId, "signature verification failed");
            return;
        }
        // Stored before the handler runs, so that the handler can call consume() straight away.
        tokens_[productId] = token;
        if (handlers_.purchaseSucceeded) handlers_.purchaseSucceeded(rec);
    });
}

std::string DevStore::tokenFor(const std::string& productId) const {
    auto it = tokens_.find(productId);
    return it == tokens_.end() ? std::string() : it->second;
}

void DevStore::consume(const std::string& productId) {
    if (!available()) return;
    post("consume", {{"product_id", productId}, {"purchase_token", tokenFor(productId)}},
         [this, productId](const nlohmann::json* reply) {
             const int code = reply ? codeOf(*reply) : BillingError::TRANSFER_FAILED;
             if (code == 0) {
                 // The token is kept on failure, so a repeated consume() sends the same one.
                 tokens_.erase(productId);
                 if (handlers_.consumeSucceeded) handlers_.consumeSucceeded(productId);
             } else if (handlers_.consumeFailed) {
                 handlers_.consumeFailed(code, productId);
             }
         });
}

void DevStore::loadInventory() {
    if (!available()) return;
    post("inventory", {}, [this](const nlohmann::json* reply) {
        std::vector<PurchaseRecord> owned;
        const nlohmann::json* list = nullptr;
        // On a failed reply the list stays null, and the handler gets the same empty inventory as
        // for a player who owns nothing.
        if (reply && codeOf(*reply) == 0 && reply->contains("purchases")) list = &(*reply)["purchases"];
        if (list && list->is_array()) {
            for (const auto& p : *list) {
                if (!p.is_object()) continue;
                // The product id is filled in below from the signed data, not from the entry
                // around it.
                PurchaseRecord rec{"", textOf(p, "jsonData"), textOf(p, "signature"), textOf(p, "details")};
                const auto [product, token] = readPurchaseData(rec.jsonData);
                // Only purchases the store really signed count as owned.
                if (product.empty() || !StoreSignature::verify(publicKey_, rec.jsonData, rec.signature)) continue;
                rec.productId = product;
                // This lets consume() work for purchases made before this object existed; with two
                // records of one product, the later token replaces the earlier.
                tokens_[product] = token;
                owned.push_back(std::move(rec));
            }
        }
        if (handlers_.inventory) handlers_.inventory(owned);
    });
}

}  // namespace zem
