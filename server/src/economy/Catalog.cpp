/*
 * Reads the game's fixed data from a JSON document and answers questions about prices, offers and
 * stakes. builtIn() hands the embedded text to parse(), which fills a fresh Catalog and returns
 * it, so a document that fails halfway yields no half-filled object. The lookups afterwards work
 * on those vectors; a family is simply an index into family_stakes.
 */
#include "economy/Catalog.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace zem::server {

extern const char* const kCatalogJson;

namespace {
// Chip and Zem offers differ just in the key that holds their amount, hence amountKey. at() throws
// on a missing key, and parse() turns that into its own error.
Offer readOffer(const nlohmann::json& j, const char* amountKey) {
    Offer o;
    o.offer_id = j.at("offer_id").get<int>();
    o.amount = j.at(amountKey).get<int64_t>();
    o.bonus = j.at("bonus").get<int64_t>();
    o.extra_flag = j.at("extra_flag").get<int>();
    o.price_usd = j.at("price_usd").get<std::string>();
    o.id_ios = j.at("id_ios").get<std::string>();
    o.price_ios_usd = j.at("price_ios_usd").get<std::string>();
    o.id_android = j.at("id_android").get<std::string>();
    o.price_android_usd = j.at("price_android_usd").get<std::string>();
    return o;
}
}  // namespace

Catalog Catalog::builtIn() { return parse(kCatalogJson); }

Catalog Catalog::parse(std::string_view text) {
    try {
        auto j = nlohmann::json::parse(text);
        Catalog c;
        c.tax_multiplier = j.at("tax_multiplier").get<int>();
        c.first_time_bonus = j.at("first_time_bonus").get<int64_t>();
        c.daily_bonus = j.at("daily_bonus").get<int64_t>();
        c.daily_bonus_offer_id = j.at("daily_bonus_offer_id").get<int>();
        c.family_stakes = j.at("families").get<std::vector<int>>();
        for (const auto& i : j.at("items")) {
            ShopItem s;
            s.id = i.at("id").get<int>();
            s.comment = i.at("comment").get<std::string>();
            s.icon_small = i.at("small").get<std::string>();
            s.icon_big = i.at("big").get<std::string>();
            s.category = i.at("category").get<int>();
            s.permanent = i.at("permanent").get<int>();
            s.cash = i.at("cash").get<int>();
            s.zem = i.at("zem").get<int>();
            c.items.push_back(std::move(s));
        }
        for (const auto& i : j.at("collectibles"))
            c.collectibles.push_back({i.at("id").get<int>(), i.at("comment").get<std::string>(),
                                      i.at("small").get<std::string>(), i.at("big").get<std::string>()});
        for (const auto& o : j.at("chip_offers")) c.chip_offers.push_back(readOffer(o, "chips"));
        for (const auto& o : j.at("zem_offers")) c.zem_offers.push_back(readOffer(o, "zem"));
        return c;
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("catalogue: ") + e.what());
    }
}

// The pointer leads into items, so it holds until that vector changes or the catalogue goes. With
// duplicate ids the first entry wins; an unknown id gives null.
const ShopItem* Catalog::item(int id) const {
    for (const auto& i : items)
        if (i.id == id) return &i;
    return nullptr;
}

Offer Catalog::dailyBonusOffer() const {
    Offer o;
    o.offer_id = daily_bonus_offer_id;
    o.amount = daily_bonus;
    o.bonus = 0;
    o.extra_flag = 2;
    // Free offers carry "0" for every price and product id.
    for (std::string* f : {&o.price_usd, &o.id_ios, &o.price_ios_usd, &o.id_android, &o.price_android_usd})
        f->assign(1, '0');
    return o;
}

// Scans from the last family down, so stakes are expected in ascending order. With a multiplier of
// 20, a stake of 50 has a buy-in of 5000 and needs 100000 free chips here; below that, the second
// loop accepts it from a tax of 1000. An empty list gives -1.
int Catalog::quickPlayFamily(int64_t freeChips) const {
    // A bankroll of many buy-ins survives a few lost stacks; the whole bankroll on one table does not.
    for (int f = static_cast<int>(family_stakes.size()) - 1; f >= 0; --f)
        if (buyIn(static_cast<size_t>(f)) * kQuickPlayBuyIns <= freeChips) return f;
    for (size_t f = 0; f < family_stakes.size(); ++f)
        if (tax(f) <= freeChips) return static_cast<int>(f);
    return -1;
}

}  // namespace zem::server
