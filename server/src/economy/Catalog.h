#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zem::server {

struct ShopItem {
    int id = 0;
    std::string comment, icon_small, icon_big;
    int category = 0;
    int permanent = 0;
    int cash = 0;  // price in chips
    int zem = 0;   // price in Zem; an item with a Zem price is paid in Zem
};

struct Collectible {
    int id = 0;
    std::string comment, icon_small, icon_big;
};

// A bank offer; `amount` is chips for a chip offer and Zem for a Zem offer.
struct Offer {
    int offer_id = 0;
    int64_t amount = 0;
    int64_t bonus = 0;
    int extra_flag = 0;  // 2 marks the free daily-bonus offer
    std::string price_usd, id_ios, price_ios_usd, id_android, price_android_usd;
};

// The game's fixed data: stakes, bonuses, the shop, collectibles and bank offers.
class Catalog {
public:
    // The data file built into the server.
    static Catalog builtIn();
    // Parses a catalogue document; throws std::runtime_error on a malformed one.
    static Catalog parse(std::string_view json);

    int tax_multiplier = 20;
    int64_t first_time_bonus = 0;
    int64_t daily_bonus = 0;
    int daily_bonus_offer_id = 0;
    std::vector<int> family_stakes;
    std::vector<ShopItem> items;
    std::vector<Collectible> collectibles;
    std::vector<Offer> chip_offers;
    std::vector<Offer> zem_offers;

    const ShopItem* item(int id) const;
    int64_t tax(size_t family) const { return static_cast<int64_t>(family_stakes.at(family)) * tax_multiplier; }
    // The most a seat of this family takes to the table.
    int64_t buyIn(size_t family) const { return 100LL * family_stakes.at(family); }
    // The family quick play seats a player with these free chips at: the highest whose buy-in
    // fits kQuickPlayBuyIns times into them, else the lowest the player may sit at; -1 for none.
    int quickPlayFamily(int64_t freeChips) const;
    static constexpr int64_t kQuickPlayBuyIns = 20;
    // The free daily-bonus chip offer (extra flag 2), with Google Play id "0".
    Offer dailyBonusOffer() const;
};

}  // namespace zem::server
