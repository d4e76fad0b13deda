#pragma once
#include <cstdint>
#include <string>

#include "sfs/records/CProfile.h"

// One shop item. A non-zero Zem price means it is paid in Zem, otherwise in chips.
struct CItem {
    int32_t id = 0;
    std::string comment;
    std::string icon_small;
    std::string icon_big;
    int32_t category = 0;
    int32_t permanent = 0;  // 1 marks a permanent item
    int32_t cash = 0;
    int32_t zem = 0;
};

// One collectible.
struct CCollectable {
    int32_t id = 0;
    std::string comment;
    std::string icon_small;
    std::string icon_big;
};

// One bank offer of chips; extra_flag 2 marks the free daily-bonus offer.
struct COfferChips {
    int32_t offer_id = 0;
    double chips = zem::sfs::kNoReal;
    double bonus = zem::sfs::kNoReal;
    int32_t extra_flag = 0;
    std::string price_usd;
    std::string id_ios;
    std::string price_ios_usd;
    std::string id_android;
    std::string price_android_usd;
};

// One bank offer of Zem.
struct COfferZem {
    int32_t offer_id = 0;
    int32_t zem = 0;
    int32_t bonus = 0;
    int32_t extra_flag = 0;
    std::string price_usd;
    std::string id_ios;
    std::string price_ios_usd;
    std::string id_android;
    std::string price_android_usd;
};
