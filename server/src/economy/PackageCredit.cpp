/*
 * Finds the bank offer behind a purchase and books it to an account. byProduct() or byOfferId()
 * gives a Package that points into the game's catalogue, and credit() then writes the order,
 * balance and ledger in one transaction. Once that is committed, it repeats the change on the
 * account object the game holds, if there is one, and tells the player. Database first, memory
 * second: a failed transaction leaves the in-memory balances untouched.
 */
#include "economy/PackageCredit.h"

#include "db/Database.h"
#include "game/GameServer.h"
#include "game/LobbyMessages.h"
#include "game/User.h"
#include "zone/MessageSink.h"

namespace zem::server {

namespace {
bool sold(const Offer& o) { return o.extra_flag != 2; }
}  // namespace

std::optional<PackageCredit::Package> PackageCredit::byProduct(const std::string& store,
                                                               const std::string& productId) const {
    if (productId.empty() || productId == "0") return std::nullopt;
    const Catalog& c = game_.catalog();
    // Store names other than "ios" are matched against the Android ids.
    auto idOf = [&](const Offer& o) { return store == "ios" ? o.id_ios : o.id_android; };
    for (const auto& o : c.chip_offers)
        if (sold(o) && idOf(o) == productId) return Package{&o, false};
    for (const auto& o : c.zem_offers)
        if (sold(o) && idOf(o) == productId) return Package{&o, true};
    return std::nullopt;
}

// Chip offers are searched first, so an id present in both lists means the chip offer.
std::optional<PackageCredit::Package> PackageCredit::byOfferId(int offerId) const {
    const Catalog& c = game_.catalog();
    for (const auto& o : c.chip_offers)
        if (sold(o) && o.offer_id == offerId) return Package{&o, false};
    for (const auto& o : c.zem_offers)
        if (sold(o) && o.offer_id == offerId) return Package{&o, true};
    return std::nullopt;
}

PackageCredit::Outcome PackageCredit::credit(const std::string& orderId, int64_t uid, const Package& p,
                                             const std::string& source, const std::string& productId, int64_t nowSec) {
    const int64_t chips = p.chips();
    const int zem = p.zemAmount();
    bool wasPremium = false;
    {
        Transaction tx(db_);
        {
            auto q = db_.cached("SELECT 1 FROM web_orders WHERE order_id = ?");
            q.bind(1, orderId);
            // A repeated order id stops here, before the balance is touched, so a purchase
            // reported twice pays once.
            if (q.step()) return Outcome::AlreadyCredited;
        }
        {
            auto q =
                db_.cached("SELECT a.kind, p.premium FROM accounts a JOIN profiles p ON p.uid = a.uid WHERE a.uid = ?");
            q.bind(1, uid);
            if (!q.step() || q.getText(0) == "sim") return Outcome::UnknownAccount;
            wasPremium = q.getInt(1) != 0;
        }
        // SQL evaluates the right-hand sides on the old row, so total_funds + ?1 is the new
        // balance in both places. With 900 chips, a record of 1000 and 500 bought, both end at
        // 1400.
        db_.cached(
               "UPDATE profiles SET total_funds = total_funds + ?1, zem = zem + ?2, premium = 1, "
               "record_coins = MAX(record_coins, total_funds + ?1) WHERE uid = ?3")
            .bind(1, chips)
            .bind(2, zem)
            .bind(3, uid)
            .run();
        // Runs after the update, so the subquery reads the new balance. A Zem package has no chips
        // and gets no ledger row.
        if (chips != 0)
            db_.cached(
                   "INSERT INTO ledger(uid, amount, reason, balance_after, at) "
                   "VALUES (?1, ?2, 'purchase', (SELECT total_funds FROM profiles WHERE uid = ?1), ?3)")
                .bind(1, uid)
                .bind(2, chips)
                .bind(3, nowSec)
                .run();
        db_.cached(
               "INSERT INTO web_orders(order_id, uid, product_id, offer_id, source, chips, zem, at) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
            .bind(1, orderId)
            .bind(2, uid)
            .bind(3, productId)
            .bind(4, p.offer->offer_id)
            .bind(5, source)
            .bind(6, chips)
            .bind(7, zem)
            .bind(8, nowSec)
            .run();
        tx.commit();
    }
    // The game keeps a known player's account in memory and writes it back whole: mirror the change.
    auto user = game_.online(uid);
    if (!user || user->simulated()) return Outcome::Credited;
    Account& a = user->account;
    a.total_funds += chips;
    a.zem += zem;
    if (a.total_funds > a.record_coins) a.record_coins = a.total_funds;
    // M034 goes out just when neither the stored profile nor the object in memory was premium
    // before.
    bool becamePremium = !a.premium && !wasPremium;
    a.premium = true;
    if (user->sink) {
        if (chips != 0) user->sink->send(LobbyMessages::money(a.total_funds, chips));
        if (zem != 0) user->sink->send(LobbyMessages::zem(a.zem, zem));
        if (becamePremium) user->sink->send(Reply("M034").flag(true));
    }
    return Outcome::Credited;
}

}  // namespace zem::server
