#pragma once
#include "economy/Catalog.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zem::server {

class Database;
class GameServer;

// Credits bought bank packages (chips or Zem, bonus included) to an account, once per order id:
// the order row, the balance change, the ledger entry and the premium flag are one transaction.
// A player known to the game server gets the new balances at once (M019 or M026, and M034 when
// the purchase makes the player premium). Needs the web_orders table of WebSchema.
class PackageCredit {
public:
    PackageCredit(Database& db, GameServer& game) : db_(db), game_(game) {}

    struct Package {
        const Offer* offer = nullptr;
        bool zem = false;  // a Zem offer; otherwise chips
        int64_t chips() const { return zem ? 0 : offer->amount + offer->bonus; }
        int zemAmount() const { return zem ? static_cast<int>(offer->amount + offer->bonus) : 0; }
    };
    // A sold package by store product id ("android": Google Play id, "ios": App Store id). The
    // free daily-bonus offer and product id "0" are never sold.
    std::optional<Package> byProduct(const std::string& store, const std::string& productId) const;
    std::optional<Package> byOfferId(int offerId) const;

    enum class Outcome { Credited, AlreadyCredited, UnknownAccount };
    Outcome credit(const std::string& orderId, int64_t uid, const Package& p, const std::string& source,
                   const std::string& productId, int64_t nowSec);

private:
    Database& db_;
    GameServer& game_;
};

}  // namespace zem::server
