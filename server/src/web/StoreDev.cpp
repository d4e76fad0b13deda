/*
 * Plays the part of an app store for development: it sells catalog products without payment, signs
 * a receipt for each and tracks ownership until the item is consumed. The constructor builds the
 * product list once from the catalog; handle then settles the session and passes the account on as
 * text to the route's method. Purchases live in web_store_purchases and survive a restart, while
 * the planned failures in nextError_ are held in memory only. An item goes from purchase to
 * inventory to consume, and can be bought again only after that last step.
 */
#include "web/StoreDev.h"

#include "Integer.h"

#include "db/Database.h"
#include "economy/Catalog.h"
#include "web/CallerChecks.h"
#include "web/StoreKey.h"
#include "web/WebCrypto.h"

#include <sqlite3.h>

namespace zem::server {

namespace {
constexpr int kOk = 0;
constexpr int kUnavailable = 4;
constexpr int kError = 6;
constexpr int kOwned = 7;
constexpr int kNotOwned = 8;

// Store-level failures also go through here: the outcome is in response_code, so a client has to
// read the body to learn it.
WebResponse code(int c, const std::string& message = {}) {
    nlohmann::json j = {{"response_code", c}};
    if (!message.empty()) j["message"] = message;
    return WebResponse::json(j);
}
}  // namespace

StoreDev::StoreDev(Database& db, AccountStore& accounts, const Catalog& catalog, const StoreKey& key,
                   std::string packageName, Clock clock)
    : db_(db), accounts_(accounts), key_(key), packageName_(std::move(packageName)), clock_(std::move(clock)) {
    // Offers with extra_flag 2, or with an empty or "0" Android id, cannot be bought here. The
    // title shows amount and bonus together: 1000 with a bonus of 200 reads "1200 chips". If a Zem
    // offer repeats a chip offer's id, the Zem offer replaces it, since its loop runs later.
    for (const auto& o : catalog.chip_offers)
        if (o.extra_flag != 2 && !o.id_android.empty() && o.id_android != "0")
            products_[o.id_android] = {std::to_string(o.amount + o.bonus) + " chips", "$" + o.price_android_usd};
    for (const auto& o : catalog.zem_offers)
        if (o.extra_flag != 2 && !o.id_android.empty() && o.id_android != "0")
            products_[o.id_android] = {std::to_string(o.amount + o.bonus) + " Zem", "$" + o.price_android_usd};
}

WebResponse StoreDev::handle(const WebRequest& request) {
    if (request.method != "POST") return WebResponse::text(405, "POST only\n");
    const FormFields f = request.formFields();
    // The path must be at least as long as "/store/", or substr throws; the caller has to route
    // only such paths here.
    const std::string route = request.path.substr(std::string("/store/").size());
    if (route == "products") return products();
    // Only the player whose session this is: another player's receipts and owned items are never
    // bought, listed or consumed for them.
    const auto uid = CallerChecks::sessionUid(request, accounts_, clock_(), "account");
    if (!uid) return code(kError, "sign in first");
    const std::string account = std::to_string(*uid);
    if (route == "purchase") return purchase(account, f.get("product_id"));
    if (route == "consume") return consume(account, f.get("product_id"), f.get("purchase_token"));
    if (route == "inventory") return inventory(account);
    if (route == "next_error") {
        const std::string c = f.get("code");
        // The list of exact texts also guarantees that parseInteger yields a value, so the
        // dereference holds. A new code must be a valid integer as well.
        if (c == "-1005" || c == "7" || c == "6" || c == "4") nextError_[account] = *parseInteger<int>(c);
        else if (c.empty() || c == "0") nextError_.erase(account);
        else return code(kError, "codes: -1005, 4, 6, 7, or 0 to clear");
        return code(kOk);
    }
    return WebResponse::notFound();
}

WebResponse StoreDev::products() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, p] : products_)
        list.push_back({{"productId", id}, {"title", p.title}, {"price", p.price}, {"type", "inapp"}});
    return WebResponse::json({{"response_code", kOk}, {"products", list}});
}

WebResponse StoreDev::purchase(const std::string& account, const std::string& productId) {
    // The planned failure is erased before it is returned, so it hits one purchase only. It comes
    // before the product lookup, so even a request for an unknown product uses it up.
    if (auto it = nextError_.find(account); it != nextError_.end()) {
        int c = it->second;
        nextError_.erase(it);
        return code(c, c == -1005 ? "cancelled" : "failed on request");
    }
    auto product = products_.find(productId);
    if (product == products_.end()) return code(kUnavailable, "unknown product");
    {
        // One unconsumed row per account and product blocks another purchase; consumed rows stay
        // in the table and do not count.
        auto q = db_.cached("SELECT 1 FROM web_store_purchases WHERE account = ? AND product_id = ? AND consumed = 0");
        q.bind(1, account).bind(2, productId);
        if (q.step()) return code(kOwned, "already owned");
    }
    // The clock counts in seconds and purchaseTime in milliseconds: 1000 becomes 1000000 in the
    // receipt, and the row's at column gets 1000 again.
    const int64_t nowMs = clock_() * 1000;
    const std::string orderId = "DEV." + WebCrypto::randomHex(8);
    const std::string token = WebCrypto::randomHex(16);
    nlohmann::json data = {
        {"orderId", orderId}, {"packageName", packageName_}, {"productId", productId},        {"purchaseTime", nowMs},
        {"purchaseState", 0}, {"purchaseToken", token},      {"obfuscatedAccountId", account}};
    // Serialized once, and this same string is signed, stored and returned. Dumping the object
    // again elsewhere could change the bytes and break the signature.
    const std::string jsonData = data.dump();
    const std::string signature = key_.sign(jsonData);
    const std::string details = nlohmann::json({{"productId", productId},
                                                {"title", product->second.title},
                                                {"price", product->second.price},
                                                {"type", "inapp"}})
                                    .dump();
    Transaction tx(db_);
    db_.cached(
           "INSERT INTO web_store_purchases(purchase_token, account, product_id, order_id, purchase_data, "
           "signature, consumed, at) VALUES (?, ?, ?, ?, ?, ?, 0, ?)")
        .bind(1, token)
        .bind(2, account)
        .bind(3, productId)
        .bind(4, orderId)
        .bind(5, jsonData)
        .bind(6, signature)
        .bind(7, nowMs / 1000)
        .run();
    tx.commit();
    return WebResponse::json(
        {{"response_code", kOk}, {"jsonData", jsonData}, {"signature", signature}, {"details", details}});
}

WebResponse StoreDev::consume(const std::string& account, const std::string& productId, const std::string& token) {
    Transaction tx(db_);
    // The token is bound twice: an empty one makes the first test true and consumes whatever
    // unconsumed purchase of the product the account has, while a given one must match.
    auto q = db_.cached(
        "UPDATE web_store_purchases SET consumed = 1 WHERE account = ? AND product_id = ? AND "
        "consumed = 0 AND (? = '' OR purchase_token = ?)");
    q.bind(1, account).bind(2, productId).bind(3, token).bind(4, token).run();
    // Must directly follow the update, because SQLite reports the count of the connection's latest
    // change. Zero means that nothing matched: not owned, already consumed or another token.
    int changed = sqlite3_changes(db_.handle());
    tx.commit();
    return code(changed > 0 ? kOk : kNotOwned);
}

WebResponse StoreDev::inventory(const std::string& account) {
    nlohmann::json list = nlohmann::json::array();
    // Purchases made within the same second share the same at value, so rowid keeps them in a
    // steady order.
    auto q = db_.cached(
        "SELECT purchase_data, signature, product_id FROM web_store_purchases "
        "WHERE account = ? AND consumed = 0 ORDER BY at, rowid");
    q.bind(1, account);
    while (q.step()) {
        // Title and price come from the current catalog, not from the time of purchase. A product
        // that has left the catalog is still listed, without those two, so that it can be
        // consumed.
        auto p = products_.find(q.getText(2));
        nlohmann::json details = {{"productId", q.getText(2)}, {"type", "inapp"}};
        if (p != products_.end()) {
            details["title"] = p->second.title;
            details["price"] = p->second.price;
        }
        list.push_back({{"jsonData", q.getText(0)}, {"signature", q.getText(1)}, {"details", details.dump()}});
    }
    return WebResponse::json({{"response_code", kOk}, {"purchases", list}});
}

}  // namespace zem::server
