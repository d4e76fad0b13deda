#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sfs/CShop.h"
#include "sfs/records/CItem.h"
#include "sfs/records/CProfile.h"
#include "sfs/records/CShowdown.h"

// Session-wide message records: errors, connection state, lobby display, shop and balances.

struct SfsGenericError {
    std::string id;        // an error code such as "EC03"
    std::string behavior;  // "EF", "EN" or "UN"
};

struct SfsGenericLogout {};
struct SfsGenericDisconnect {};

struct SfsGenericLobbyDisplay {
    bool unlock = false;
    std::vector<int32_t> playing_users;  // players per room family, in lobby order
};

struct SfsGenericPremiumSet {
    bool is_premium = false;
};

struct SfsGenericShopUpdate {
    CShop shop;
    std::vector<CCollectable> collection;
    std::vector<COfferChips> bank_chips;
    std::vector<COfferZem> bank_zem;
};

struct SfsGenericUpdateMoney {
    double total_funds = zem::sfs::kNoReal;
    int32_t gained_amount = 0;
};

struct SfsGenericUpdateZem {
    int32_t zem = 0;
    int32_t gained_amount = 0;
};

struct SfsGenericPurchaseDo {
    double total_funds = zem::sfs::kNoReal;
    int32_t zem = 0;
    std::string my_item;  // the item's picture
    bool my_item_permanent = false;
    int32_t my_item_id = 0;
    int32_t for_me = 0;  // 1 when the buyer is among the recipients
};

struct SfsGenericLeaderboardUpdate {
    std::vector<CLeader> top_general;
    std::vector<CLeader> top_user;
    std::vector<CLeader> top_general_month;
    std::vector<CLeader> top_user_month;
};
