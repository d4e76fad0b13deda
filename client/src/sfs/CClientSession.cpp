// Session, lobby and economy replies of CClient.
#include <algorithm>
#include <string>

#include "sfs/CClient.h"
#include "sfs/CDef.h"
#include "sfs/CEvent.h"
#include "sfs/CUtils.h"
#include "sfs/SfsValues.h"

// Counts come from the server and are not trusted: every loop below consumes at least one
// value per round and stops when the values run out, so a huge or negative count costs nothing.

void CClient::readShop(SfsValues& v, CShop& shop) {
    // Each round takes eight values, which must match the order the server writes them in.
    const int32_t n = v.readInt();
    for (int32_t i = 0; i < n && !v.atEnd(); ++i) {
        CItem item;
        item.id = v.readInt();
        item.comment = v.readText();
        item.icon_small = v.readText();
        item.icon_big = v.readText();
        item.category = v.readInt();
        item.permanent = v.readInt();
        item.cash = v.readInt();
        item.zem = v.readInt();
        // Items are not grouped on the wire, so a category is created when its first item turns up
        // and reused after that.
        if (!shop.hasCategory(item.category)) shop.addCategory(item.category);
        // Copied out first so that the call does not read from an item that is being moved in the
        // same argument list.
        const int32_t category = item.category;
        shop.addItem(category, std::move(item));
    }
}

void CClient::readCollection(SfsValues& v, std::vector<CCollectable>& out) {
    const int32_t n = v.readInt();
    for (int32_t i = 0; i < n && !v.atEnd(); ++i) {
        CCollectable c;
        c.id = v.readInt();
        c.comment = v.readText();
        c.icon_small = v.readText();
        c.icon_big = v.readText();
        out.push_back(std::move(c));
    }
}

// Reads four blocks in a fixed order: chip offers, zem offers, then the Google Play pairs for
// each. The last two have no counts of their own and reuse the first two. Both vectors are
// expected to be empty on entry, because the pairs are matched from index 0.
void CClient::readBank(SfsValues& v, std::vector<COfferChips>& chips, std::vector<COfferZem>& zem) {
    const int32_t chipCount = v.readInt();
    bool dropped = false;
    for (int32_t i = 0; i < chipCount && !v.atEnd(); ++i) {
        COfferChips o;
        o.offer_id = v.readInt();
        o.chips = v.readReal();
        o.bonus = v.readReal();
        o.extra_flag = v.readInt();
        o.price_usd = v.readText();
        o.id_ios = v.readText();
        o.price_ios_usd = v.readText();
        // The free daily-bonus offer is left out once the bonus has been used.
        if (o.extra_flag == 2 && aux_used_daily_bonus) {
            dropped = true;
            continue;
        }
        chips.push_back(std::move(o));
    }
    const int32_t zemCount = v.readInt();
    for (int32_t i = 0; i < zemCount && !v.atEnd(); ++i) {
        COfferZem o;
        o.offer_id = v.readInt();
        o.zem = v.readInt();
        o.bonus = v.readInt();
        o.extra_flag = v.readInt();
        o.price_usd = v.readText();
        o.id_ios = v.readText();
        o.price_ios_usd = v.readText();
        zem.push_back(std::move(o));
    }
    // Google Play ids arrive for every chip offer sent, dropped ones included; those carry the
    // id "0" and are passed over so that each kept offer gets its own pair.
    size_t cursor = 0;
    // Runs over the offers sent, while cursor runs over the offers kept. With three sent and the
    // second dropped, the ids A, 0, C put A on chips[0], pass over 0 and put C on chips[1].
    for (int32_t i = 0; i < chipCount && !v.atEnd(); ++i) {
        std::string id = v.readText();
        std::string price = v.readText();
        // The pair has been consumed already, so going on keeps the reading in step for the zem
        // pairs that follow.
        if (cursor >= chips.size()) continue;
        // Only applies when something was dropped; otherwise an id of "0" is stored with its offer
        // like any other.
        if (dropped && id == "0") continue;
        chips[cursor].id_android = std::move(id);
        chips[cursor].price_android_usd = std::move(price);
        ++cursor;
    }
    for (int32_t i = 0; i < zemCount && !v.atEnd(); ++i) {
        std::string id = v.readText();
        std::string price = v.readText();
        if (static_cast<size_t>(i) >= zem.size()) continue;
        zem[i].id_android = std::move(id);
        zem[i].price_android_usd = std::move(price);
    }
}

// Reads the whole login state in one pass. Some values steer later parts of the same reply, so the
// multiplier has to be set before the room types and the bonus flag before the bank.
void CClient::msgSessionInit(SfsValues& v) {
    auto r = std::make_shared<SfsLoginSessionInit>();
    // Joins the server's version and the client's own with a dot, so a server text of 3 gives "3."
    // followed by GAME_VERSION.
    r->version = v.readText() + "." + CDef::GAME_VERSION;
    r->inserted = v.readBool();
    r->banned = v.readBool();
    v.skip();
    CUser& u = r->user;
    u.email = v.readText();
    u.premium = v.readBool();
    u.zem = v.readInt();
    u.exp_current = v.readInt();
    u.exp_needed = v.readInt();
    u.share_name = v.readText();
    const int32_t k = v.readInt();
    for (int32_t i = 0; i < k && !v.atEnd(); ++i) u.items_inventory.push_back(v.readInt());
    // Ids sent as 4, 9, 2 end up as 2, 9, 4.
    std::reverse(u.items_inventory.begin(), u.items_inventory.end());  // each id goes to the front
    // The value is inverted here: 0 means the bonus is gone. This replaces whatever doDailyBonus
    // had set.
    aux_used_daily_bonus = v.readInt() == 0;
    CUtils::readPlayerProfile(u.profile, v);
    fair_.setOwnUid(SfsValues::toInt32(u.profile.uid));
    // Kept in the client as well, because msgJoinGame works out the tax of a room from it later.
    global_tax_multiplier = v.readInt();
    const int32_t families = v.readInt();
    for (int32_t i = 0; i < families && !v.atEnd(); ++i) {
        CRoomType t;
        v.skip();
        t.stake = v.readInt();
        // Computed in double, as in msgJoinGame; a stake of 500 with a multiplier of 4 gives 2000.
        t.tax = static_cast<double>(t.stake) * global_tax_multiplier;
        // Numbered from 1, so the first room type is ROOM_NAME1.
        t.name = "ROOM_NAME" + std::to_string(i + 1);
        r->room_types.push_back(std::move(t));
    }
    readShop(v, r->shop);
    readCollection(v, r->collection);
    // One value stands between the collection and the bank in this reply; msgUpdateShop has none
    // there.
    v.skip();
    readBank(v, r->bank_chips, r->bank_zem);
    emit<SfsLoginSessionInit>(CEvent::SFS_LOGIN_SESSION_INIT, r);
}

void CClient::msgLobbyDisplay(SfsValues& v) {
    auto r = std::make_shared<SfsGenericLobbyDisplay>();
    // Exactly 1 unlocks; any other number leaves the lobby locked.
    r->unlock = v.readInt() == 1;
    const int32_t n = v.readInt();
    for (int32_t i = 0; i < n && !v.atEnd(); ++i) r->playing_users.push_back(v.readInt());
    emit<SfsGenericLobbyDisplay>(CEvent::SFS_GENERIC_DISPLAY_LOBBY, r);
}

void CClient::msgLobbyUpdateFamily(SfsValues& v) {
    auto r = std::make_shared<SfsLobbyUpdateFamily>();
    v.skip();
    v.skip();
    v.skip();
    r->family = v.readInt();
    r->players = v.readInt();
    emit<SfsLobbyUpdateFamily>(CEvent::SFS_LOBBY_UPDATE_FAMILY, r);
}

void CClient::msgPremiumSet(SfsValues& v) {
    auto r = std::make_shared<SfsGenericPremiumSet>();
    r->is_premium = v.readBool();
    emit<SfsGenericPremiumSet>(CEvent::SFS_GENERIC_PREMIUM_SET, r);
}

// Sends complete new lists rather than changes. The bank is filtered by the bonus flag as it
// stands now, so an update after doDailyBonus comes without the free offer.
void CClient::msgUpdateShop(SfsValues& v) {
    auto r = std::make_shared<SfsGenericShopUpdate>();
    readShop(v, r->shop);
    readCollection(v, r->collection);
    readBank(v, r->bank_chips, r->bank_zem);
    emit<SfsGenericShopUpdate>(CEvent::SFS_GENERIC_SHOP_UPDATE, r);
}

void CClient::msgUpdateMoney(SfsValues& v) {
    auto r = std::make_shared<SfsGenericUpdateMoney>();
    r->total_funds = v.readReal();
    r->gained_amount = v.readInt();
    emit<SfsGenericUpdateMoney>(CEvent::SFS_GENERIC_MONEY_UPDATE, r);
}

void CClient::msgUpdateZem(SfsValues& v) {
    auto r = std::make_shared<SfsGenericUpdateZem>();
    r->zem = v.readInt();
    r->gained_amount = v.readInt();
    emit<SfsGenericUpdateZem>(CEvent::SFS_GENERIC_ZEM_UPDATE, r);
}

void CClient::msgPurchaseDo(SfsValues& v) {
    auto r = std::make_shared<SfsGenericPurchaseDo>();
    r->total_funds = v.readReal();
    r->zem = v.readInt();
    v.skip();
    r->my_item = v.readText();
    r->my_item_permanent = v.readBool();
    r->my_item_id = v.readInt();
    r->for_me = v.readInt();
    emit<SfsGenericPurchaseDo>(CEvent::SFS_GENERIC_PURCHASE_DO, r);
}

void CClient::msgFacebookShare(SfsValues& v) {
    auto r = std::make_shared<SfsIngameFacebookShare>();
    r->total_funds = v.readReal();
    r->gained_amount = v.readInt();
    // A count of 6 means two shares. The loop counter is 64 bits wide because adding 3 close to
    // the 32-bit maximum would overflow.
    const int32_t count = v.readInt();
    // The count is of values, three per share.
    for (int64_t c = 0; c < count && !v.atEnd(); c += 3) {
        CShare s;
        s.share_code = v.readText();
        s.bonus_money = v.readInt();
        s.bonus_id = v.readInt();
        // Passed over only after its three values are read; such an entry never reaches the share
        // record.
        if (s.share_code == "LVL") continue;
        r->shares.push_back(std::move(s));
    }
    // The money part goes out as an ordinary money update even when no share is left, so the
    // balance is refreshed either way.
    auto money = std::make_shared<SfsGenericUpdateMoney>();
    money->total_funds = r->total_funds;
    money->gained_amount = r->gained_amount;
    emit<SfsGenericUpdateMoney>(CEvent::SFS_GENERIC_MONEY_UPDATE, money);
    if (!r->shares.empty()) emit<SfsIngameFacebookShare>(CEvent::SFS_INGAME_FACEBOOK_SHARE, r);
}

namespace {

void readLeaders(SfsValues& v, int32_t count, std::vector<CLeader>& out) {
    for (int32_t i = 0; i < count && !v.atEnd(); ++i) {
        CLeader l;
        l.spot = v.readInt();
        l.name = v.readText();
        l.avatar = v.readText();
        l.rating = v.readReal();
        out.push_back(std::move(l));
    }
}

// The position counts from 0. A negative one, or one past the rows that were read, marks nobody.
void markMe(std::vector<CLeader>& rows, int32_t position) {
    if (position >= 0 && static_cast<size_t>(position) < rows.size()) rows[position].its_me = true;
}

void readTexts(SfsValues& v, std::vector<std::string>& out) {
    const int32_t n = v.readInt();
    for (int32_t i = 0; i < n && !v.atEnd(); ++i) out.push_back(v.readText());
}

}  // namespace

void CClient::msgUpdateLeaderboard(SfsValues& v) {
    auto r = std::make_shared<SfsGenericLeaderboardUpdate>();
    // One length serves all four tables. The wire order is two tables, their two positions, then
    // the same again for the month, so these calls cannot be regrouped by table.
    const int32_t len = v.readInt();
    readLeaders(v, len, r->top_general);
    readLeaders(v, len, r->top_user);
    markMe(r->top_general, v.readInt());
    markMe(r->top_user, v.readInt());
    readLeaders(v, len, r->top_general_month);
    readLeaders(v, len, r->top_user_month);
    markMe(r->top_general_month, v.readInt());
    markMe(r->top_user_month, v.readInt());
    emit<SfsGenericLeaderboardUpdate>(CEvent::SFS_GENERIC_LEADERBOARD, r);
}

void CClient::msgBroadcastCheev(SfsValues& v) {
    auto r = std::make_shared<SfsIngameCheev>();
    r->player_index = v.readInt();
    // Each of the two lists brings its own count, so either can be empty without affecting the
    // other.
    readTexts(v, r->new_cheevs);
    readTexts(v, r->recent_cheevs);
    emit<SfsIngameCheev>(CEvent::SFS_INGAME_CHEEV, r);
}

void CClient::msgSelectItemLobby(SfsValues& v) {
    auto r = std::make_shared<SfsLobbySelectItem>();
    r->item_name = v.readText();
    r->item_permanent = v.readBool();
    r->item_id = v.readInt();
    emit<SfsLobbySelectItem>(CEvent::SFS_LOBBY_SELECT_ITEM, r);
}

void CClient::msgSelectItemGame(SfsValues& v) {
    auto r = std::make_shared<SfsIngameSelectItem>();
    // The table version names the seat first; the lobby reply has no such value, which is why the
    // two are read separately.
    r->player_index = v.readInt();
    r->item_name = v.readText();
    r->item_permanent = v.readBool();
    r->item_id = v.readInt();
    emit<SfsIngameSelectItem>(CEvent::SFS_INGAME_SELECT_ITEM, r);
}

void CClient::msgPurchaseSee(SfsValues& v) {
    auto r = std::make_shared<SfsIngamePurchaseSee>();
    r->source_index = v.readInt();
    r->item = v.readText();
    r->item_id = v.readInt();
    r->item_permanent = v.readBool();
    // One purchase can have several targets, so the seats come last as a counted list.
    const int32_t n = v.readInt();
    for (int32_t i = 0; i < n && !v.atEnd(); ++i) r->target_indexes.push_back(v.readInt());
    emit<SfsIngamePurchaseSee>(CEvent::SFS_INGAME_PURCHASE_SEE, r);
}
