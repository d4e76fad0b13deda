#pragma once
#include <string>
#include <vector>

#include "sfs/CShop.h"
#include "sfs/records/CItem.h"
#include "sfs/records/CProfile.h"
#include "sfs/records/CRoom.h"

// Message records of the connection and the start of a session.

struct SfsLoginNolink {};

struct SfsLoginSessionInit {
    std::string version;
    bool inserted = false;  // the account was just created
    bool banned = false;
    CUser user;
    std::vector<CRoomType> room_types;
    CShop shop;
    std::vector<CCollectable> collection;
    std::vector<COfferChips> bank_chips;
    std::vector<COfferZem> bank_zem;
};
