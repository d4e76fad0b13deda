/*
 * Turns account, catalog and lobby values into replies tagged with a message code. Values carry no
 * names, only a position, so adding, dropping or moving one shifts all that follow it. Lists are
 * written as a count and then their entries, except the Android prices at the end of the shop
 * data. The session start and the shop update share one routine for that data, which keeps both in
 * the same layout.
 */
#include "game/LobbyMessages.h"

#include "economy/Account.h"
#include "economy/Catalog.h"
#include "game/HandMessages.h"

namespace zem::server {

Reply LobbyMessages::sessionInit(const Account& a, const Catalog& c, int64_t dailyBonus) {
    Reply r("M005");
    r.text(kServerVersion).flag(a.inserted).flag(a.banned).skip();
    r.text(a.email).flag(a.premium).num(a.zem).num(a.exp_current).num(a.expNeeded());
    r.text(a.username);
    // The count goes first and is 0 for an account without permanent items.
    r.num(static_cast<int64_t>(a.items_permanent.size()));
    for (int id : a.items_permanent) r.num(id);
    r.num(dailyBonus);
    HandMessages::profile(r, a);
    r.num(c.tax_multiplier);
    r.num(static_cast<int64_t>(c.family_stakes.size()));
    // Each stake is sent as a pair with its index, which is the family number used elsewhere.
    for (size_t i = 0; i < c.family_stakes.size(); ++i) r.num(static_cast<int64_t>(i)).num(c.family_stakes[i]);
    shopBlocks(r, c, dailyBonus, true);
    return r;
}

Reply LobbyMessages::shopUpdate(const Catalog& c, int64_t dailyBonus) {
    Reply r("MU01");
    shopBlocks(r, c, dailyBonus, false);
    return r;
}

// Writes items, collectibles, chip offers, zem offers and then the Android texts. With withSkip
// set, one skipped position separates the collectibles from the chip offers; the session reply has
// it and the shop update does not.
void LobbyMessages::shopBlocks(Reply& r, const Catalog& c, int64_t dailyBonus, bool withSkip) {
    r.num(static_cast<int64_t>(c.items.size()));
    for (const auto& i : c.items)
        r.num(i.id)
            .text(i.comment)
            .text(i.icon_small)
            .text(i.icon_big)
            .num(i.category)
            .num(i.permanent)
            .num(i.cash)
            .num(i.zem);
    r.num(static_cast<int64_t>(c.collectibles.size()));
    for (const auto& i : c.collectibles) r.num(i.id).text(i.comment).text(i.icon_small).text(i.icon_big);
    if (withSkip) r.skip();
    // The free daily offer leads the chip list while it can still be claimed.
    std::vector<Offer> chips;
    // Goes in before the count is taken: three catalog offers and an open bonus give a count of 4,
    // with the bonus first.
    if (dailyBonus > 0) chips.push_back(c.dailyBonusOffer());
    chips.insert(chips.end(), c.chip_offers.begin(), c.chip_offers.end());
    r.num(static_cast<int64_t>(chips.size()));
    for (const auto& o : chips)
        r.num(o.offer_id)
            .num(o.amount)
            .num(o.bonus)
            .num(o.extra_flag)
            .text(o.price_usd)
            .text(o.id_ios)
            .text(o.price_ios_usd);
    r.num(static_cast<int64_t>(c.zem_offers.size()));
    for (const auto& o : c.zem_offers)
        r.num(o.offer_id)
            .num(o.amount)
            .num(o.bonus)
            .num(o.extra_flag)
            .text(o.price_usd)
            .text(o.id_ios)
            .text(o.price_ios_usd);
    // Android ids and prices follow both offer lists without a count of their own. They must run
    // over the same lists in the same order, including the daily offer, because only position ties
    // them to their offers.
    for (const auto& o : chips) r.text(o.id_android).text(o.price_android_usd);
    for (const auto& o : c.zem_offers) r.text(o.id_android).text(o.price_android_usd);
}

Reply LobbyMessages::lobbyDisplay(const std::vector<int>& playersPerFamily) {
    Reply r("M035");
    r.num(1).num(static_cast<int64_t>(playersPerFamily.size()));
    // The position in the vector is the family number.
    for (int n : playersPerFamily) r.num(n);
    return r;
}

Reply LobbyMessages::familyUpdate(int family, int players) {
    Reply r("M007");
    // The three skips put the family in the fourth position and its player count in the fifth.
    r.skip().skip().skip().num(family).num(players);
    return r;
}

Reply LobbyMessages::money(int64_t totalFunds, int64_t gained) {
    Reply r("M019");
    r.num(totalFunds).num(gained);
    return r;
}

Reply LobbyMessages::zem(int zemBalance, int gained) {
    Reply r("M026");
    r.num(zemBalance).num(gained);
    return r;
}

Reply LobbyMessages::error(const std::string& id, const std::string& behavior) {
    Reply r("MC01");
    r.text(id).text(behavior);
    return r;
}

}  // namespace zem::server
