// Session, lobby and economy replies: values into records, events, and the bank offer rules.
#include <cmath>

#include "SfsTestSupport.h"

namespace sfstest {
namespace {

// The four lists go into a reply in this order, each read by position. Chips and zem start with
// their own count, while the two pair lists carry neither a count nor an offer id, so a pair
// belongs to an offer purely by its place.
struct Bank {
    Values chips;  // count, then seven values per offer
    Values zem;
    // An Android product id and its price for each chip offer, in the order of the offers and
    // including the free one, whose pair is "0", "0".
    Values chipPairs;
    Values zemPairs;
};

// Three chip offers, the middle one the free daily bonus (its Google Play id is "0"), and one Zem offer.
Bank standardBank() {
    // An offer reads as offer id, amount, bonus, extra flag, a value not checked here, the iOS
    // product id and a price. For example 103 gives 5000 chips with a bonus of 500, and 102 has
    // extra flag 2.
    return {{"3",   "101",  "1000", "0", "0",    "1.99",    "ios.101", "1.99",  //
             "102", "500",  "0",    "2", "0",    "0",       "0",                //
             "103", "5000", "500",  "0", "4.99", "ios.103", "4.99"},
            {"1", "201", "20", "5", "0", "2.99", "ios.201", "2.99"},
            {"gp.101", "1.99", "0", "0", "gp.103", "4.99"},
            {"gp.201", "2.99"}};
}

// A count, then eight values per item: id, name, small icon, big icon, category, a value not
// checked here, cash price, zem price. Rose and Car are in category 2 and Cup in category 0, so
// the items of one category are deliberately not adjacent.
Values shopBlock() {
    return {"3", "1",   "Rose",    "r_s.png", "r_b.png", "2", "0", "500", "0",  //
            "2", "Cup", "c_s.png", "c_b.png", "0",       "1", "0", "10",        //
            "3", "Car", "k_s.png", "k_b.png", "2",       "1", "0", "50"};
}

// Builds the whole M005 reply. The values have no names, so adding or removing one shifts the
// meaning of those after it. The block after the profile is the tax multiplier 4, the room count
// 2, then two values per room with the stake second. The collection entry ends in an extra "skip"
// that the MU01 reply below does not have.
Values sessionInit(const std::string& dailyBonus, const Bank& bank) {
    return concat({{"12", "true", "false", "skip", "ann@example.org", "true", "35", "120", "500", "Ann S", "3", "7",
                    "8", "9", dailyBonus},
                   profileValues("42", "Ann"),
                   {"4", "2", "s", "100", "s", "250"},
                   shopBlock(),
                   {"1", "5", "Coin", "co_s.png", "co_b.png", "skip"},
                   bank.chips,
                   bank.zem,
                   bank.chipPairs,
                   bank.zemPairs});
}

using SessionReplies = SfsTest;

// Uses a different value for most fields, so that a reader that slips by one position shows up as
// a wrong value rather than passing by luck.
TEST_F(SessionReplies, SessionInitFillsEveryField) {
    reply("M005", sessionInit("0", standardBank()));
    ASSERT_EQ(types(), (std::vector<std::string>{CEvent::SFS_LOGIN_SESSION_INIT}));
    const auto& r = seen[0].rec<SfsLoginSessionInit>();
    // The reply sends "12" and the client adds ".300" to it; the short reply "7" further down
    // becomes "7.300" in the same way.
    EXPECT_EQ(r.version, "12.300");
    EXPECT_TRUE(r.inserted);
    EXPECT_FALSE(r.banned);
    EXPECT_EQ(r.user.email, "ann@example.org");
    EXPECT_TRUE(r.user.premium);
    EXPECT_EQ(r.user.zem, 35);
    EXPECT_EQ(r.user.exp_current, 120);
    EXPECT_EQ(r.user.exp_needed, 500);
    EXPECT_EQ(r.user.share_name, "Ann S");
    // Sent as the count 3 and then 7, 8, 9, but kept in reverse order.
    EXPECT_EQ(r.user.items_inventory, (std::vector<int32_t>{9, 8, 7}));
    EXPECT_TRUE(r.user.items_garbage.empty());
    EXPECT_EQ(r.user.profile.uid, "42");
    EXPECT_EQ(r.user.profile.best_hand.size(), 5u);
    EXPECT_EQ(client.global_tax_multiplier, 4);
    ASSERT_EQ(r.room_types.size(), 2u);
    EXPECT_EQ(r.room_types[0].stake, 100);
    // The tax is the stake times the multiplier sent before the rooms: 100 * 4 = 400, and 250 * 4
    // = 1000 for the second room.
    EXPECT_EQ(r.room_types[0].tax, 400);
    EXPECT_EQ(r.room_types[1].tax, 1000);
    // The name comes from the room's place in the list, since both rooms were sent with the same
    // text "s".
    EXPECT_EQ(r.room_types[1].name, "ROOM_NAME2");
    // Categories are listed once each and in ascending order, although the first item sent belongs
    // to category 2.
    EXPECT_EQ(r.shop.categories, (std::vector<int32_t>{0, 2}));
    ASSERT_EQ(r.shop.getCategory(2)->size(), 2u);
    // Within a category the items keep the order of the reply, so Car follows Rose even with Cup
    // sent between them.
    EXPECT_EQ(r.shop.getCategory(2)->at(1)->comment, "Car");
    EXPECT_EQ(r.shop.allItems()[1]->zem, 10);
    EXPECT_EQ(r.shop.allItems()[0]->cash, 500);
    ASSERT_EQ(r.collection.size(), 1u);
    EXPECT_EQ(r.collection[0].icon_big, "co_b.png");
    ASSERT_EQ(r.bank_zem.size(), 1u);
    EXPECT_EQ(r.bank_zem[0].zem, 20);
    EXPECT_EQ(r.bank_zem[0].bonus, 5);
    EXPECT_EQ(r.bank_zem[0].id_ios, "ios.201");
    // The Android id and price come from the pair list at the very end of the reply, so this also
    // proves that the blocks before it were read to their exact length.
    EXPECT_EQ(r.bank_zem[0].id_android, "gp.201");
    EXPECT_EQ(r.bank_zem[0].price_android_usd, "2.99");
}

// A daily bonus value of "0" means the bonus is already used. The free offer must go together with
// its "0", "0" pair: if the offer were removed before the pairs are matched, 103 would take the id
// "0" and "gp.103" would be left over.
TEST_F(SessionReplies, UsedDailyBonusDropsTheFreeOfferAndItsPair) {
    reply("M005", sessionInit("0", standardBank()));
    EXPECT_TRUE(client.aux_used_daily_bonus);
    const auto& chips = only(CEvent::SFS_LOGIN_SESSION_INIT).rec<SfsLoginSessionInit>().bank_chips;
    ASSERT_EQ(chips.size(), 2u);
    EXPECT_EQ(chips[0].offer_id, 101);
    EXPECT_EQ(chips[0].id_android, "gp.101");
    EXPECT_EQ(chips[1].offer_id, 103);
    EXPECT_EQ(chips[1].id_android, "gp.103");
    EXPECT_EQ(chips[1].price_android_usd, "4.99");
    EXPECT_EQ(chips[1].bonus, 500);
}

// With "1" the bonus is still available, so all three offers stay and pair one to one: 101 with
// "gp.101", 102 with "0" and 103 with "gp.103".
TEST_F(SessionReplies, AvailableDailyBonusKeepsEveryOfferAndPairsInOrder) {
    reply("M005", sessionInit("1", standardBank()));
    EXPECT_FALSE(client.aux_used_daily_bonus);
    const auto& chips = only(CEvent::SFS_LOGIN_SESSION_INIT).rec<SfsLoginSessionInit>().bank_chips;
    ASSERT_EQ(chips.size(), 3u);
    EXPECT_EQ(chips[0].id_android, "gp.101");
    EXPECT_EQ(chips[1].extra_flag, 2);
    EXPECT_EQ(chips[1].id_android, "0");
    EXPECT_EQ(chips[2].id_android, "gp.103");
}

// MU01 carries no daily bonus value, so the client has to rely on what it remembers. Asking for
// the bonus is enough to count it as used, without waiting for an answer from the server.
TEST_F(SessionReplies, ShopUpdateAfterTheDailyBonusRequestDropsTheFreeOffer) {
    reply("M005", sessionInit("5", standardBank()));
    client.doDailyBonus();
    // The list holds the bonus request alone, which also shows that handling the session reply
    // sent no command by itself.
    EXPECT_EQ(fake->sentCommands(), (std::vector<std::string>{"R017"}));
    EXPECT_TRUE(fake->requests[0].params.empty());
    const Bank b = standardBank();
    reply("MU01",
          concat({shopBlock(), {"1", "5", "Coin", "co_s.png", "co_b.png"}, b.chips, b.zem, b.chipPairs, b.zemPairs}));
    const auto& r = only(CEvent::SFS_GENERIC_SHOP_UPDATE).rec<SfsGenericShopUpdate>();
    EXPECT_EQ(r.shop.allItems().size(), 3u);
    EXPECT_EQ(r.collection.size(), 1u);
    // Three offers were sent. 102 and its pair are left out, and 103 still gets its own Android
    // id, as in the session reply.
    ASSERT_EQ(r.bank_chips.size(), 2u);
    EXPECT_EQ(r.bank_chips[1].id_android, "gp.103");
    ASSERT_EQ(r.bank_zem.size(), 1u);
    EXPECT_EQ(r.bank_zem[0].id_android, "gp.201");
}

// One reply of each kind. Each gives exactly one event, so the index into seen is the place of the
// reply in this list.
TEST_F(SessionReplies, LobbyAndBalances) {
    // The unlock flag, then a count and that many player numbers. The 0 in the middle must be kept
    // as a value and not taken for an end mark.
    reply("M035", {"1", "3", "10", "0", "7"});
    // The first three values are passed over; family and player count are the fourth and fifth.
    reply("M007", {"a", "b", "c", "2", "31"});
    reply("M034", {"true"});
    reply("M019", {"1500.5", "20"});
    // The amount gained may be negative, here for 3 zem lost, and must keep its sign.
    reply("M026", {"40", "-3"});
    reply("M017", {"900", "12", "skip", "rose.png", "false", "17", "1"});
    ASSERT_EQ(seen.size(), 6u);
    const auto& lobby = seen[0].rec<SfsGenericLobbyDisplay>();
    EXPECT_TRUE(lobby.unlock);
    EXPECT_EQ(lobby.playing_users, (std::vector<int32_t>{10, 0, 7}));
    EXPECT_EQ(seen[1].rec<SfsLobbyUpdateFamily>().family, 2);
    EXPECT_EQ(seen[1].rec<SfsLobbyUpdateFamily>().players, 31);
    EXPECT_TRUE(seen[2].rec<SfsGenericPremiumSet>().is_premium);
    EXPECT_EQ(seen[3].rec<SfsGenericUpdateMoney>().total_funds, 1500.5);
    EXPECT_EQ(seen[3].rec<SfsGenericUpdateMoney>().gained_amount, 20);
    EXPECT_EQ(seen[4].rec<SfsGenericUpdateZem>().zem, 40);
    EXPECT_EQ(seen[4].rec<SfsGenericUpdateZem>().gained_amount, -3);
    const auto& buy = seen[5].rec<SfsGenericPurchaseDo>();
    EXPECT_EQ(buy.total_funds, 900);
    EXPECT_EQ(buy.zem, 12);
    EXPECT_EQ(buy.my_item, "rose.png");
    EXPECT_FALSE(buy.my_item_permanent);
    EXPECT_EQ(buy.my_item_id, 17);
    EXPECT_EQ(buy.for_me, 1);
}

// Unlocking needs exactly 1, so 2 is not taken as true. The user count of 0 also covers an empty
// lobby list.
TEST_F(SessionReplies, LobbyUnlockIsOnlyOne) {
    reply("M035", {"2", "0"});
    EXPECT_FALSE(only(CEvent::SFS_GENERIC_DISPLAY_LOBBY).rec<SfsGenericLobbyDisplay>().unlock);
}

TEST_F(SessionReplies, ItemsAndAchievements) {
    // The second "3" is the number of targets that follow; the first is the index of the buyer.
    reply("M018", {"3", "rose.png", "17", "false", "3", "1", "5", "9"});
    // After the player index come two lists, each with its own count: two new codes, then one
    // recent code.
    reply("M023", {"77", "2", "PL1", "WN1", "1", "WCM"});
    reply("M024", {"cup.png", "true", "4"});
    reply("M025", {"6", "car.png", "false", "8"});
    const auto& see = seen[0].rec<SfsIngamePurchaseSee>();
    EXPECT_EQ(see.source_index, 3);
    EXPECT_EQ(see.item, "rose.png");
    EXPECT_EQ(see.item_id, 17);
    EXPECT_FALSE(see.item_permanent);
    EXPECT_EQ(see.target_indexes, (std::vector<int32_t>{1, 5, 9}));
    const auto& cheev = seen[1].rec<SfsIngameCheev>();
    EXPECT_EQ(cheev.player_index, 77);
    EXPECT_EQ(cheev.new_cheevs, (std::vector<std::string>{"PL1", "WN1"}));
    EXPECT_EQ(cheev.recent_cheevs, (std::vector<std::string>{"WCM"}));
    EXPECT_EQ(seen[2].rec<SfsLobbySelectItem>().item_name, "cup.png");
    EXPECT_TRUE(seen[2].rec<SfsLobbySelectItem>().item_permanent);
    EXPECT_EQ(seen[2].rec<SfsLobbySelectItem>().item_id, 4);
    EXPECT_EQ(seen[3].rec<SfsIngameSelectItem>().player_index, 6);
    EXPECT_EQ(seen[3].rec<SfsIngameSelectItem>().item_id, 8);
}

struct ShareCase {
    const char* name;
    // Total funds, amount gained, the share count, then three values per share: code, bonus money
    // and bonus id.
    Values values;
    std::vector<std::string> codes;  // shares kept; none means no share event
};

// The count in the reply is a number of values, not of shares, and the reader moves on by three
// while it is below the count. A count of 6 reads at 0 and 3, giving two shares; 4 also reads at 0
// and 3, so still two; 3 reads at 0 alone. Shares with the code LVL are left out, and if none
// remain there is no share event.
TEST_F(SessionReplies, ShareLoopCountsByThrees) {
    const ShareCase cases[] = {
        {"six values", {"100", "50", "6", "PL1", "10", "1", "WN1", "20", "2"}, {"PL1", "WN1"}},
        {"four values", {"100", "50", "4", "PL1", "10", "1", "WN1", "20", "2"}, {"PL1", "WN1"}},
        {"level only", {"100", "50", "3", "LVL", "10", "1"}, {}},
        {"level dropped", {"100", "50", "6", "LVL", "10", "1", "CW3", "5", "9"}, {"CW3"}},
    };
    for (const auto& c : cases) {
        // Without this the money event of the case before would still be recorded, and only()
        // throws when it finds two of one type.
        seen.clear();
        reply("M020", c.values);
        const auto& money = only(CEvent::SFS_GENERIC_MONEY_UPDATE).rec<SfsGenericUpdateMoney>();
        EXPECT_EQ(money.total_funds, 100) << c.name;
        EXPECT_EQ(money.gained_amount, 50) << c.name;
        if (c.codes.empty()) {
            EXPECT_EQ(types(), (std::vector<std::string>{CEvent::SFS_GENERIC_MONEY_UPDATE})) << c.name;
            continue;
        }
        // The money event has to come before the share event, and the lookup by index below relies
        // on that order.
        ASSERT_EQ(types(),
                  (std::vector<std::string>{CEvent::SFS_GENERIC_MONEY_UPDATE, CEvent::SFS_INGAME_FACEBOOK_SHARE}))
            << c.name;
        const auto& share = seen[1].rec<SfsIngameFacebookShare>();
        std::vector<std::string> codes;
        for (const auto& s : share.shares) codes.push_back(s.share_code);
        EXPECT_EQ(codes, c.codes) << c.name;
        EXPECT_EQ(share.total_funds, 100) << c.name;
    }
    seen.clear();
    reply("M020", {"100", "50", "6", "PL1", "10", "1", "WN1", "20", "2"});
    const auto& share = only(CEvent::SFS_INGAME_FACEBOOK_SHARE).rec<SfsIngameFacebookShare>();
    // Taken from the second triple, "WN1", "20", "2", so the reader must step over the whole first
    // share.
    EXPECT_EQ(share.shares[1].bonus_money, 20);
    EXPECT_EQ(share.shares[1].bonus_id, 2);
}

// Four values per row: spot, name, avatar and rating. Spots count from 1 but the names from 0, so
// leaderRows("g", 2) gives spot 1 for "g0" and spot 2 for "g1". No count is added, because the
// reply sends one count for its four lists.
Values leaderRows(const std::string& prefix, int n) {
    Values out;
    for (int i = 0; i < n; ++i)
        out.insert(out.end(), {std::to_string(i + 1), prefix + std::to_string(i), "av" + std::to_string(i), "1e6"});
    return out;
}

// The single "2" sizes all four lists. After each couple of lists come two positions, counted from
// 0, that mark the player's own row: "1" marks the second general row, while "-1" and "5" fit no
// row of a list of two and must mark nothing.
TEST_F(SessionReplies, LeaderboardPositionsMarkOwnRows) {
    reply("M021", concat({{"2"},
                          leaderRows("g", 2),
                          leaderRows("u", 2),
                          {"1", "-1"},
                          leaderRows("gm", 2),
                          leaderRows("um", 2),
                          {"0", "5"}}));
    const auto& r = only(CEvent::SFS_GENERIC_LEADERBOARD).rec<SfsGenericLeaderboardUpdate>();
    ASSERT_EQ(r.top_general.size(), 2u);
    EXPECT_EQ(r.top_general[1].name, "g1");
    EXPECT_EQ(r.top_general[1].spot, 2);
    EXPECT_EQ(r.top_general[1].avatar, "av1");
    EXPECT_EQ(r.top_general[1].rating, 1e6);
    EXPECT_FALSE(r.top_general[0].its_me);
    EXPECT_TRUE(r.top_general[1].its_me);
    EXPECT_FALSE(r.top_user[0].its_me || r.top_user[1].its_me) << "-1 marks no row";
    EXPECT_TRUE(r.top_general_month[0].its_me);
    EXPECT_EQ(r.top_user_month[0].name, "um0");
    EXPECT_FALSE(r.top_user_month[0].its_me || r.top_user_month[1].its_me) << "beyond the list marks no row";
}

// MC01 passes on the id and behaviour it was sent. M001 and M033 give the same fixed error,
// whatever values come with them, or none.
TEST_F(SessionReplies, ErrorsAlertAndShutdown) {
    reply("MC01", {"EC03", "EN"});
    reply("M001", {"anything", "at", "all"});
    reply("M033", {});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].rec<SfsGenericError>().id, "EC03");
    EXPECT_EQ(seen[0].rec<SfsGenericError>().behavior, "EN");
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(seen[i].rec<SfsGenericError>().id, "ERSD");
        EXPECT_EQ(seen[i].rec<SfsGenericError>().behavior, "EF");
    }
}

// Replies that stop early still give their event. Missing integers read as 0, texts as empty,
// reals as NaN and lists as empty, while the values that did arrive are kept, such as the 12 zem
// of the cut purchase.
TEST_F(SessionReplies, ShortRepliesReadNothing) {
    reply("M019", {});
    reply("M017", {"900", "12"});
    reply("M005", {"7"});
    ASSERT_EQ(seen.size(), 3u);
    // NaN tells a missing amount from a real balance of 0. It compares unequal even to itself, so
    // it has to be tested with isnan.
    EXPECT_TRUE(std::isnan(seen[0].rec<SfsGenericUpdateMoney>().total_funds));
    EXPECT_EQ(seen[0].rec<SfsGenericUpdateMoney>().gained_amount, 0);
    const auto& buy = seen[1].rec<SfsGenericPurchaseDo>();
    EXPECT_EQ(buy.zem, 12);
    EXPECT_EQ(buy.my_item, "");
    EXPECT_EQ(buy.my_item_id, 0);
    const auto& init = seen[2].rec<SfsLoginSessionInit>();
    EXPECT_EQ(init.version, "7.300");
    EXPECT_TRUE(init.bank_chips.empty());
    EXPECT_TRUE(std::isnan(init.user.profile.total_funds));
    // Reading 0 means the bonus counts as used, so a cut reply leads to no free offer being shown.
    EXPECT_TRUE(client.aux_used_daily_bonus) << "a missing daily-bonus value reads as 0";
}

}  // namespace
}  // namespace sfstest
