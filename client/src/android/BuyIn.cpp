/*
 * Turns an offer id into a store product, has the billing extension sell it, then consumes the
 * product and posts its receipt to the verification endpoint. All state is static and shared: init
 * empties the product tables, so addProduct calls have to come after it, and a purchase passes
 * through only once init has found a working extension. The link and the public key must be set
 * before they are used, the key by the time init starts the service.
 */
#include "android/BuyIn.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "q/file/QFileLoader.h"
#include "social/SocialHooks.h"
#include "social/SocialSession.h"

std::string BuyIn::SERVER_VERIFICATION_LINK;
std::string BuyIn::PUBLIC_KEY;
std::map<std::string, std::string> BuyIn::products;
std::vector<std::string> BuyIn::iPRoducts;
bool BuyIn::created = false;
std::string BuyIn::uid;
std::string BuyIn::player_;
std::string BuyIn::sessionToken_;
std::map<std::string, std::string> BuyIn::buyers_;
std::vector<std::unique_ptr<QFileLoader>> BuyIn::loaders_;

namespace {
// Loaders whose callback has run, still owned by loaders_. A callback receives a reference to its
// own loader, so it only notes the pointer here; the loader is destroyed later, outside its own
// call.
std::vector<QFileLoader*> finished;
}

void BuyIn::reset() {
    SERVER_VERIFICATION_LINK.clear();
    PUBLIC_KEY.clear();
    products.clear();
    iPRoducts.clear();
    created = false;
    uid.clear();
    player_.clear();
    sessionToken_.clear();
    buyers_.clear();
    loaders_.clear();
    finished.clear();
}

// Gives null until init has set up billing, and also when the extension is gone or unavailable, so
// callers need to test only one pointer.
zem::BillingExtension* BuyIn::service() {
    auto* b = SocialHooks::billing;
    return created && b && b->available() ? b : nullptr;
}

void BuyIn::signIn(const std::string& playerId, const std::string& sessionToken) {
    // An unchanged pair is not sent to the store again. Before init has succeeded the pair is just
    // stored, and init hands it over.
    if (playerId == player_ && sessionToken == sessionToken_) return;
    player_ = playerId;
    sessionToken_ = sessionToken;
    if (auto* b = service()) b->setAccount(player_, sessionToken_);
}

void BuyIn::init() {
    products.clear();
    iPRoducts.clear();
    // The tables above are emptied on each call, but handlers and service are set up once. Without
    // an extension created stays false, so a later init tries again.
    if (created) return;
    auto* b = SocialHooks::billing;
    if (!b || !b->available()) {
        socialSession().log("[store] no billing extension on this device");
        return;
    }
    // Set before the service starts, because onServiceReady goes through service(), which gives
    // null while this is false.
    created = true;
    b->create();
    b->setHandlers({onServiceReady, onServiceNotSupported, onPurchaseSucceeded, onPurchaseFailed, onConsumeSucceeded,
                    onConsumeFailed, [](const std::vector<zem::PurchaseRecord>& owned) {
                        socialSession().log("[store] inventory: " + std::to_string(owned.size()) + " owned");
                    }});
    b->setAccount(player_, sessionToken_);
    b->start(PUBLIC_KEY);
}

void BuyIn::addProduct(const std::string& offerId, const std::string& storeId) {
    if (storeId == "0") return;
    products[offerId] = storeId;
    iPRoducts.push_back(storeId);
}

void BuyIn::run(bool flag) { socialSession().log(std::string("[store] run ") + (flag ? "true" : "false")); }

void BuyIn::doPurchase(const std::string& offerId, const std::string& buyer) {
    uid = buyer;
    auto it = products.find(offerId);
    if (it == products.end() || std::find(iPRoducts.begin(), iPRoducts.end(), it->second) == iPRoducts.end()) {
        socialSession().log("[store] offer " + offerId + " has no product in this store");
        return;
    }
    auto* b = service();
    if (!b) return;
    // Recorded before the purchase call so that the result handlers find it. The key is the
    // product, so a second start for the same product replaces the buyer.
    buyers_[it->second] = buyer;
    b->purchase(it->second);
}

void BuyIn::onServiceReady() {
    if (auto* b = service()) b->loadInventory();
}

void BuyIn::onServiceNotSupported() { socialSession().log("[store] billing is not supported here"); }

void BuyIn::onPurchaseSucceeded(const zem::PurchaseRecord& purchase) {
    if (auto* b = service()) b->consume(purchase.productId);
    auto it = buyers_.find(purchase.productId);
    // Falls back to the uid of the latest doPurchase when no start is recorded for this product.
    // The name is copied because erasing the entry destroys the string it points to.
    const std::string buyer = it == buyers_.end() ? uid : it->second;
    if (it != buyers_.end()) buyers_.erase(it);
    sendVerification(purchase, buyer);
}

void BuyIn::sendVerification(const zem::PurchaseRecord& purchase, const std::string& buyer) {
    // Destroys the answered loaders. std::erase returns how many pointers it removed, so each
    // match leaves both lists together and pendingVerifications stays right: 3 loaders with 1
    // finished is 2 pending, and 2 with 0 after the sweep is still 2.
    std::erase_if(loaders_, [](const std::unique_ptr<QFileLoader>& l) { return std::erase(finished, l.get()) > 0; });
    nlohmann::ordered_json body;
    body["productId"] = purchase.productId;
    body["signature"] = purchase.signature;
    body["jsonData"] = purchase.jsonData;
    body["details"] = purchase.details;
    body["uid"] = buyer;
    QFileLoaderProperties props(
        [](QFileLoader& l) {
            socialSession().log("[store] verification answered (" + std::to_string(l.data.size()) + " bytes)");
            finished.push_back(&l);
        },
        nullptr,
        [](QFileLoader& l) {
            socialSession().log("[store] verification request failed");
            finished.push_back(&l);
        },
        nullptr, false);
    QFileLoaderRequest req;
    req.vars = zem::FieldList{{"verificare", body.dump()}};
    req.dataFormat = "text";
    loaders_.push_back(std::make_unique<QFileLoader>(SERVER_VERIFICATION_LINK, std::move(props), std::move(req)));
}

size_t BuyIn::pendingVerifications() { return loaders_.size() - finished.size(); }

void BuyIn::onPurchaseFailed(int code, const std::string& productId, const std::string& message) {
    socialSession().log("[store] purchase failed (" + std::to_string(code) + "): " + message);
    buyers_.erase(productId);
    auto* b = service();
    // A product that is still owned is consumed so it can be bought again; a cancelled purchase
    // shows no error, and other codes do.
    if (code == zem::BillingError::ITEM_ALREADY_OWNED) {
        if (b) b->consume(productId);
    } else if (code != zem::BillingError::USER_CANCELLED) {
        socialSession().showError(socialSession().getError("IOS_BUYIN_FAILED"), ErrorBehaviour::Notice);
    }
    if (b) b->loadInventory();
}

void BuyIn::onConsumeSucceeded(const std::string&) {
    if (auto* b = service()) b->loadInventory();
}

void BuyIn::onConsumeFailed(int code, const std::string& productId) {
    socialSession().log("[store] consume of " + productId + " failed (" + std::to_string(code) + ")");
    if (auto* b = service()) b->loadInventory();
}
