#pragma once
#include "web/WebRequest.h"
#include "web/WebResponse.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace zem::server {

class AccountStore;
class Catalog;
class Database;
class StoreKey;

// The development store under /store/: the products are the bank offers' Google Play ids; a
// purchase answers the purchase data (JSON) with its RSA signature under the store key; a bought
// product stays owned until consumed. Every reply carries "response_code" (0 for success, 4 for
// an unknown product, 7 when the product is still owned, 8 when it is not owned). A tester can
// make the next purchase of an account fail with a chosen code (-1005 for a cancel) through
// /store/next_error.
//
// The store's account is the player: every route but "products" needs the player's live session
// (form fields "account" = uid and "zemtoken", or the hosting page's cookie), and every purchase's
// data names the account it was bought for ("obfuscatedAccountId"), so that the verification
// endpoint credits no one else with it.
class StoreDev {
public:
    using Clock = std::function<int64_t()>;
    StoreDev(Database& db, AccountStore& accounts, const Catalog& catalog, const StoreKey& key, std::string packageName,
             Clock clock);
    WebResponse handle(const WebRequest& request);

private:
    struct Product {
        std::string title, price;
    };
    WebResponse purchase(const std::string& account, const std::string& productId);
    WebResponse consume(const std::string& account, const std::string& productId, const std::string& token);
    WebResponse inventory(const std::string& account);
    WebResponse products() const;

    Database& db_;
    AccountStore& accounts_;
    const StoreKey& key_;
    std::string packageName_;
    Clock clock_;
    std::map<std::string, Product> products_;
    std::map<std::string, int> nextError_;  // by account
};

}  // namespace zem::server
