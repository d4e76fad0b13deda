#pragma once
#include <vector>

#include "sfs/records/CItem.h"

// The bank's offers, stored by Core at session start and on every shop update. The bank popup
// itself is built on these lists.
class Bank {
public:
    static inline std::vector<COfferZem> ZEM_ITEMS;
    static inline std::vector<COfferChips> TOTAL_FUNDS_ITEMS;

    static void resetOffers() {
        ZEM_ITEMS.clear();
        TOTAL_FUNDS_ITEMS.clear();
    }
};
