/*
 * Checks Shop, from browsing the item strip through choosing a recipient to sending the purchase.
 * The catalogue comes from Settings::SHOP, the possible recipients from the players seated at the
 * table, and the money from Settings::me. A purchase sets Settings::IS_PROCESSING, which keeps the
 * shop open until an answer or the timeout clears it. When the money does not suffice, the shop
 * opens Bank at the matching tab and sends nothing.
 */
#include "PopupFixture.h"
#include "q/QScene.h"
#include "scenes/popups/NormalError.h"

namespace {
// The price is in chips (cash) or in Zem, with the other one left at 0. The picture name is
// derived from the id, so item 2 asks for item2.png.
CItem item(int32_t id, int32_t category, int32_t cash, int32_t zem, int32_t permanent = 0) {
    CItem i;
    i.id = id;
    i.category = category;
    i.cash = cash;
    i.zem = zem;
    i.permanent = permanent;
    i.icon_big = "item" + std::to_string(id) + ".png";
    return i;
}
std::shared_ptr<Player> seated(const std::string& uid, int32_t position, bool robot = false) {
    auto p = std::make_shared<Player>();
    p->uid = uid;
    p->playerName = "P" + uid;
    p->position = position;
    p->sit = true;
    p->robot = robot;
    return p;
}
}  // namespace

class ShopTest : public PopupTest {
protected:
    // Replaces the catalogue each time, since Settings::SHOP is static and would carry over.
    // Category 0 holds ids 1, 2 and 3 at indexes 0, 1 and 2. Mind the shift: selectItem takes the
    // index, while requests carry the id.
    void SetUp() override {
        PopupTest::SetUp();
        Settings::SHOP = CShop();
        Settings::SHOP.addItem(0, item(1, 0, 500, 0));
        Settings::SHOP.addItem(0, item(2, 0, 0, 10));
        Settings::SHOP.addItem(0, item(3, 0, 2000, 0, 1));
        Settings::SHOP.addItem(1, item(4, 1, 100, 0));
        table = std::make_shared<QScene>("Game");
    }
    // A shop from the local player's seat at a table with these other players.
    std::shared_ptr<Shop> atTable(std::shared_ptr<Player> target) {
        // Place and seat are set before the shop is built, because they decide which recipients it
        // offers. Tests put the other players into the list first, and the local player goes in
        // front of them.
        Settings::GAME_STATE = "playing";
        Settings::me->position = 0;
        Settings::me->sit = true;
        players.insert(players.begin(), Settings::me);
        return showShop(std::make_shared<Shop>(std::move(target), table, 0));
    }
    // Shown, with every picture of the first category in.
    std::shared_ptr<Shop> showShop(std::shared_ptr<Shop> shop) {
        show(shop);
        wait(700);
        return shop;
    }
    std::shared_ptr<QScene> table;
    // A reference to the fixture's own list, so assigning to it changes who sits at the table for
    // the popups as well.
    std::vector<std::shared_ptr<Player>>& players = popupScreens.seated;
};

TEST_F(ShopTest, TabsStripAndPins) {
    auto shop = showShop(std::make_shared<Shop>(Settings::me));
    ASSERT_EQ(shop->tabs.size(), 2u);
    EXPECT_EQ(shop->tabsIcons[1]->name(), "icon-fun-popup");
    EXPECT_EQ(shop->tabNames[1], Q::text("SHOP_TAB2"));
    // Filled after half a second: slots 300 design pixels apart, pictures loaded one by one.
    EXPECT_EQ(shop->slots.size(), 3u);
    // Third slot, so two steps of 300 design pixels from the start.
    EXPECT_FLOAT_EQ(shop->slots[2]->x(), PopupKit::u(600));
    EXPECT_EQ(itemRequests, (std::vector<std::string>{"item1.png", "item2.png", "item3.png"}));
    EXPECT_EQ(shop->items.size(), 3u);
    // Item 3 is the permanent one, and the pin gives it one child more than the others.
    EXPECT_EQ(shop->slots[2]->numChildren(), 3) << "background, pin, picture";
    EXPECT_EQ(shop->slots[0]->numChildren(), 2);
    EXPECT_FALSE(shop->panel->visible());
    EXPECT_TRUE(shop->hint->visible());

    // Changing the tab drops the old pictures at once. After 100 ms the strip is still empty, and
    // after 600 ms in total it holds the single item of category 1.
    shop->onAction(shop->tabsIcons[1]);
    EXPECT_TRUE(shop->items.empty());
    wait(100);
    EXPECT_TRUE(shop->slots.empty()) << "the strip fills only after 0.5 s";
    wait(500);
    EXPECT_EQ(shop->items.size(), 1u) << "the first picture is asked for at once";
    EXPECT_EQ(shop->items[0].item->id, 4);
}

TEST_F(ShopTest, ATouchSelectsOnlyWhenItMovedLessThanFiftyDesignPixels) {
    auto shop = showShop(std::make_shared<Shop>(Settings::me));
    ASSERT_EQ(shop->items.size(), 3u);
    const auto c = centre(*shop->items[0].image);
    // Touches are in stage coordinates, so the limit of 50 design pixels has to be multiplied by
    // the popup's own scale.
    const float fifty = PopupKit::u(50) * shop->scaleX();
    down(c.x, c.y);
    // Moves 30 and then 55 design pixels away from the start. The second step crosses the limit,
    // so the release must not select anything.
    move(c.x + fifty * 0.6f, c.y);
    move(c.x + fifty * 1.1f, c.y);
    up(c.x + fifty * 1.1f, c.y);
    EXPECT_EQ(shop->selItem, -1) << "a drag of 50 or more scrolls";
    const auto c1 = centre(*shop->items[1].image);
    down(c1.x, c1.y);
    // Released 45 design pixels from the press, just inside the limit, so it still counts as a
    // tap.
    up(c1.x + fifty * 0.9f, c1.y);
    EXPECT_EQ(shop->selItem, 1);
    EXPECT_TRUE(shop->panel->visible());
    EXPECT_FALSE(shop->hint->visible());
    EXPECT_TRUE(shop->priceZem->visible());
    EXPECT_EQ(shop->priceZem->text(), "10");
    shop->selectItem(0);
    EXPECT_EQ(shop->priceChips->text(), Settings::getSum(500));
}

TEST_F(ShopTest, RecipientChoicesByWhereTheShopWasOpened) {
    auto lobby = showShop(std::make_shared<Shop>(Settings::me));
    EXPECT_TRUE(lobby->choiceMe->visible());
    EXPECT_FALSE(lobby->choiceTarget->visible());
    EXPECT_FALSE(lobby->choiceAll->visible());
    EXPECT_EQ(lobby->radio.selected, lobby->choiceMe);
    lobby->dispose();

    auto own = atTable(Settings::me);
    EXPECT_TRUE(own->choiceMe->visible());
    EXPECT_FALSE(own->choiceTarget->visible());
    EXPECT_TRUE(own->choiceAll->visible());
    EXPECT_EQ(own->radio.selected, own->choiceMe);
    own->dispose();

    // This shop is opened on another player, who is preselected as recipient and labelled with the
    // playerName, P7.
    auto other = showShop(std::make_shared<Shop>(seated("7", 3), table, 0));
    EXPECT_TRUE(other->choiceTarget->visible());
    EXPECT_EQ(other->radio.selected, other->choiceTarget);
    EXPECT_EQ(other->choiceTarget->label(), "P7");
    EXPECT_EQ(other->recipients(), std::vector<std::string>{"7"});
}

TEST_F(ShopTest, AlreadyBoughtBlocksOnlyBuyingForOneself) {
    // The local player already owns id 3, which is the permanent item at index 2.
    Settings::ITEMS = {3};
    players = {seated("7", 3)};
    auto shop = atTable(Settings::me);
    shop->selectItem(2);
    EXPECT_FALSE(shop->btnBuy->visible());
    EXPECT_TRUE(shop->alreadyBought->visible());
    // Owning the item bars a gift to oneself but not one to the table, so changing the recipient
    // must bring the button back.
    shop->radio.onClick(shop->choiceAll);
    EXPECT_TRUE(shop->btnBuy->visible());
    EXPECT_FALSE(shop->alreadyBought->visible());
    // Item 1 is not among those owned, so buying it for oneself stays possible.
    shop->selectItem(0);
    shop->radio.onClick(shop->choiceMe);
    EXPECT_TRUE(shop->btnBuy->visible());
}

TEST_F(ShopTest, BuyingForAllWithNobodyEligibleClosesWithoutARequest) {
    // Both of the others are robots, and the local player is no recipient of a gift to the table
    // either, so the list of recipients comes out empty.
    players = {seated("0", 1, true), seated("8", 2, true)};
    auto shop = atTable(Settings::me);
    shop->radio.onClick(shop->choiceAll);
    shop->selectItem(0);
    shop->onAction(shop->btnBuy);
    EXPECT_TRUE(shop->disposed());
    EXPECT_FALSE(Settings::IS_PROCESSING);
    EXPECT_TRUE(commands().empty());
}

TEST_F(ShopTest, ZemItemForThreeNeedsThreeTimesItsPriceElseTheBankOpens) {
    players = {seated("7", 3), seated("8", 4), seated("9", 5), seated("0", 6, true)};
    // Item 2 costs 10 Zem and three people receive it, the robot being left out. That makes 30, so
    // 29 is one short.
    Settings::me->my_zem = 29;
    auto shop = atTable(Settings::me);
    shop->radio.onClick(shop->choiceAll);
    shop->selectItem(1);
    ASSERT_EQ(shop->recipients(), (std::vector<std::string>{"7", "8", "9"}));
    shop->onAction(shop->btnBuy);
    EXPECT_TRUE(shop->disposed());
    EXPECT_TRUE(commands().empty());
    EXPECT_FALSE(Settings::IS_PROCESSING);
    auto* bank = open<Bank>();
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->idTabSelected, 1) << "a Zem item sends to the Zem tab";
    bank->dispose();

    // Exactly the price of three gifts, which must be enough.
    Settings::me->my_zem = 30;
    auto again = atTable(Settings::me);
    again->radio.onClick(again->choiceAll);
    again->selectItem(1);
    again->onAction(again->btnBuy);
    EXPECT_FALSE(again->disposed());
    ASSERT_EQ(zone->requests.size(), 1u);
    // The order is the flag for a gift to the table, the item id, the number of recipients and
    // then their uids. A purchase for oneself, as in a later test, sends false, 1, 1, 42.
    EXPECT_EQ(zone->requests[0].params, (std::vector<std::string>{"true", "2", "3", "7", "8", "9"}));
}

TEST_F(ShopTest, ShortOfChipsOpensTheChipsTab) {
    // One chip below the price of 500, so the purchase has to end at the bank's first tab.
    Settings::me->my_total_funds = 499;
    auto shop = showShop(std::make_shared<Shop>(Settings::me));
    shop->selectItem(0);
    shop->buy();
    ASSERT_TRUE(open<Bank>());
    EXPECT_EQ(open<Bank>()->idTabSelected, 0);
    EXPECT_TRUE(commands().empty());
}

TEST_F(ShopTest, WhileAPurchaseWaitsASecondBuySendsNothingAndTheShopStaysOpen) {
    auto shop = showShop(std::make_shared<Shop>(Settings::me));
    shop->selectItem(0);
    shop->onAction(shop->btnBuy);
    shop->onAction(shop->btnBuy);
    ASSERT_EQ(zone->requests.size(), 1u);
    EXPECT_EQ(zone->requests[0].params, (std::vector<std::string>{"false", "1", "1", "42"}));
    EXPECT_TRUE(Settings::IS_PROCESSING);
    // Three ways of closing are tried while the answer is outstanding, and each must leave the
    // shop open.
    shop->dispose();
    EXPECT_FALSE(shop->disposed()) << "closing is refused while the purchase waits";
    screens().closeShop();
    EXPECT_FALSE(shop->disposed()) << "a catalogue update does not close it either";
    EXPECT_FALSE(QPopup::forceClose<Shop>()) << "a refused close is not reported as done";
    EXPECT_FALSE(shop->disposed());

    // The server's answer releases and closes it.
    Settings::IS_PROCESSING = false;
    Core::updateMoney();
    EXPECT_TRUE(shop->disposed());
    // With no shop left open there is nothing to close, so the result is false again.
    EXPECT_FALSE(QPopup::forceClose<Shop>());
}

TEST_F(ShopTest, APurchaseTheServerNeverAnswersIsReleasedAfterFifteenSeconds) {
    auto shop = showShop(std::make_shared<Shop>(Settings::me));
    shop->selectItem(0);
    shop->buy();
    // Looks 100 ms before the limit and then 100 ms after it, so the release has to fall within
    // that 200 ms window.
    wait(Shop::PURCHASE_TIMEOUT_MS - 100);
    EXPECT_TRUE(Settings::IS_PROCESSING);
    EXPECT_FALSE(open<NormalError>());
    wait(200);
    EXPECT_FALSE(Settings::IS_PROCESSING);
    // The player is told by a notice without a reconnect button. The shop itself stays open, but
    // can be closed again now that the flag is cleared.
    auto* notice = open<NormalError>();
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->btnReconnect);
    shop->dispose();
    EXPECT_TRUE(shop->disposed());
}
