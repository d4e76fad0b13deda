/*
 * Builds the bank popup from a small set of chip and zem offers and checks its rows, what its
 * buttons do, and the prices for each target. The offers live in static lists of Bank, which the
 * popup reads when it is built and from which a pressed daily bonus is taken out. SetUp therefore
 * fills the lists and the target again before each test. Purchases are followed through a
 * recording page and through the commands sent to the game server. A change to the offers shows
 * only in a bank made after it.
 */
#include "PopupFixture.h"
#include "page/RecordingPage.h"
#include "scenes/popups/BkItem.h"

namespace {
// The one price goes into all three price fields and the one product id into both store ids, so a
// test about targets needs to change only the field it is after.
COfferChips chips(int32_t id, double amount, double bonus, int32_t flag, std::string price = "1.99") {
    COfferChips o;
    o.offer_id = id;
    o.chips = amount;
    o.bonus = bonus;
    o.extra_flag = flag;
    o.price_usd = o.price_android_usd = o.price_ios_usd = price;
    o.id_android = o.id_ios = "chips." + std::to_string(id);
    return o;
}
COfferZem zemOffer(int32_t id, int32_t amount, int32_t bonus, int32_t flag) {
    COfferZem o;
    o.offer_id = id;
    o.zem = amount;
    o.bonus = bonus;
    o.extra_flag = flag;
    o.price_usd = "4.99";
    return o;
}
}  // namespace

class BankTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // Between them the offers cover each kind of row: plain, popular with and without a bonus,
        // and daily. A flag of 1 marks the popular offers and 2 the daily ones. The second amount
        // doesn't fit in 32 bits.
        Bank::TOTAL_FUNDS_ITEMS = {chips(1, 10000, 0, 0), chips(2, 5000000000.0, 1500, 1), chips(3, 2000, 0, 2, ""),
                                   chips(4, 50000, 0, 1)};
        Bank::ZEM_ITEMS = {zemOffer(11, 100, 0, 0), zemOffer(12, 500, 50, 0), zemOffer(13, 5, 0, 2)};
        Core::TARGET = "web";
    }
};

TEST_F(BankTest, TabZeroIsTheChipsTabAndRowsShowAmountsBonusesBadgesAndStripes) {
    auto bank = show(std::make_shared<Bank>(0));
    EXPECT_EQ(bank->idTabSelected, 0);
    EXPECT_TRUE(bank->tabs[0]->visible());
    EXPECT_FALSE(bank->tabs[1]->visible());
    // The tabs and their titles are numbered crosswise: tab 0, the chips, is titled by BANK_TAB2
    // and tab 1, the zem, by BANK_TAB1.
    EXPECT_EQ(bank->tabTitle->text(), Q::text("BANK_TAB2"));
    ASSERT_EQ(bank->chipRows.size(), 4u);
    ASSERT_EQ(bank->zemRows.size(), 3u);

    const auto& plain = bank->chipRows[0];
    EXPECT_EQ(plain.amount->text(), "10,000");
    EXPECT_EQ(plain.price->text(), "$1.99");
    EXPECT_FALSE(plain.badge);
    EXPECT_EQ(plain.button->label(), Q::text("BUY"));

    // Above the 32-bit range in full; bonus with currency and separators; marker, no badge text.
    const auto& both = bank->chipRows[1];
    EXPECT_EQ(both.amount->text(), "5,000,000,000 + $1,500");
    ASSERT_TRUE(both.bonusMarker);
    EXPECT_EQ(both.bonusMarker->text(), Q::text("BONUS"));
    ASSERT_TRUE(both.badge);
    // A popular offer with a bonus gets the icon without words, since the bonus marker has the
    // text. Row 3, popular without a bonus, carries the words.
    EXPECT_EQ(both.badge->texture(), Q::getTexture("icon-most-popular"));
    EXPECT_FALSE(both.badgeText);

    const auto& daily = bank->chipRows[2];
    ASSERT_TRUE(daily.badgeText);
    EXPECT_EQ(daily.badgeText->text(), Q::text("DAILY_BONUS"));
    // The daily row is claimed, not bought, so it shows no price and its button has a label of its
    // own.
    EXPECT_FALSE(daily.price->visible());
    EXPECT_EQ(daily.button->label(), Q::text("DAILY_BONUS_BTN"));
    EXPECT_EQ(bank->chipRows[3].badgeText->text(), Q::text("MOST_POPULAR"));
    EXPECT_TRUE(bank->chipRows[3].price->visible());

    // Zem bonus as a plain number.
    EXPECT_EQ(bank->zemRows[1].amount->text(), "500 + 50");
    // Stripes on 0, 2, ... of each tab separately.
    for (const auto* rows : {&bank->chipRows, &bank->zemRows})
        for (size_t k = 0; k < rows->size(); ++k) EXPECT_EQ((*rows)[k].striped, k % 2 == 0) << k;

    // Rows fade in one after another when a tab is chosen.
    bank->showTabs(1);
    // Checked right after the switch, before any time has passed: the last row still waits for its
    // turn. After 600 ms the whole sequence is over.
    EXPECT_EQ(bank->zemRows[2].view->alpha(), 0.0f);
    wait(600);
    EXPECT_FLOAT_EQ(bank->zemRows[2].view->alpha(), 1.0f);
    EXPECT_EQ(bank->tabTitle->text(), Q::text("BANK_TAB1"));
}

TEST_F(BankTest, DailyBonusRowIsGoneAfterItsPressUntilTheServerSendsOffersAgain) {
    zem::RecordingPage page;
    SocialHooks::page = &page;
    auto bank = show(std::make_shared<Bank>(0));
    EXPECT_EQ(bank->chipRows[2].button->label(), Q::text("DAILY_BONUS_BTN"));
    bank->onAction(bank->chipRows[2].button);
    EXPECT_TRUE(bank->disposed());
    // The press takes the offer out of the static list, four down to three, so a bank opened later
    // can't offer it again.
    EXPECT_EQ(Bank::TOTAL_FUNDS_ITEMS.size(), 3u);
    // Without Facebook the button claims the bonus from the game server, nothing from the page.
    Settings::cClient->poll();
    EXPECT_EQ(commands(), (std::vector<std::string>{CDef::REQ_DAILY_BONUS}));
    EXPECT_TRUE(page.calls.empty());
    EXPECT_EQ(Settings::checkFreeBonus(), 0);

    auto again = show(std::make_shared<Bank>(0));
    for (const auto& r : again->chipRows) EXPECT_FALSE(r.daily);
    again->dispose();

    // Signed in with Facebook on the web: the page's buy hook, then its daily-bonus hook.
    Fbsocial::loginWithFacebook = true;
    auto withFb = show(std::make_shared<Bank>(1));
    ASSERT_TRUE(withFb->zemRows[2].daily);
    EXPECT_EQ(withFb->zemRows[2].button->label(), Q::text("DAILY_BONUS_BTN_SHARE"));
    withFb->onAction(withFb->zemRows[2].button);
    // The order counts: the purchase of offer 13 is reported first and the daily bonus after it.
    // 42 is the local player's uid.
    EXPECT_EQ(page.calls, (std::vector<std::string>{"buy 42 13", "daily_bonus 42"}));
    EXPECT_EQ(Bank::ZEM_ITEMS.size(), 2u);

    // Core replacing the offers brings the row back and closes any bank.
    auto open = show(std::make_shared<Bank>(0));
    // updateBank takes the zem offers first and the chips second.
    Core::updateBank({zemOffer(13, 5, 0, 2)}, {chips(3, 2000, 0, 2)});
    EXPECT_TRUE(open->disposed());
    EXPECT_TRUE(show(std::make_shared<Bank>(0))->chipRows[0].daily);
}

// The bank is made but never shown, and Popups::buyExternal must still reach it. An id that is no
// number and a number without an offer are both passed over, leaving the bank open and the page
// uncalled.
TEST_F(BankTest, BuyExternalPressesThatOffersButtonAndIgnoresUnknownIds) {
    zem::RecordingPage page;
    SocialHooks::page = &page;
    auto bank = std::make_shared<Bank>(0);
    bank->buyExternal("nope");
    bank->buyExternal("999");
    EXPECT_FALSE(bank->disposed());
    EXPECT_TRUE(page.calls.empty());
    Popups::buyExternal("12");
    EXPECT_EQ(page.calls, (std::vector<std::string>{"buy 42 12"}));
    bank->dispose();
}

TEST_F(BankTest, DailyBonusSharePictureFavoursTheMiddleOne) {
    Settings::CDN_URL = "http://cdn";
    // The random number from 0 up to 1 is split at 0.25 and 0.75: the outer pictures get a quarter
    // each, the middle one a half. The pairs sit on both sides of each edge, and an edge itself
    // belongs to the picture above it.
    const std::vector<std::pair<double, std::string>> cases = {{0.0, "1"},    {0.2499, "1"}, {0.25, "2"},
                                                               {0.7499, "2"}, {0.75, "3"},   {0.9999, "3"}};
    for (const auto& [r, n] : cases)
        EXPECT_EQ(Bank::sharePicture(r), "http://cdn/img/_chiev/kessmarlow/BZP" + n + ".png") << r;
}

TEST(BkItemTest, LastRowHasNoBottomLine) {
    // The third argument is the row's place, counted from 1, and the fourth the number of rows, so
    // 3 of 3 is the last.
    BkItem middle(100, 50, 1, 3), last(100, 50, 3, 3);
    EXPECT_FLOAT_EQ(middle.bottom->alpha(), 0.1f);
    EXPECT_FLOAT_EQ(last.bottom->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(last.fill->alpha(), 0.1f);
}

// Building a bank also fills BuyIn::products, keyed by offer id, with what the store sells. The
// web comes last on purpose: its list must be empty although the ios bank has just filled it.
TEST_F(BankTest, PricesAndStoreProductsFollowTheTarget) {
    Bank::TOTAL_FUNDS_ITEMS[0].price_android_usd = "2.49";
    Bank::TOTAL_FUNDS_ITEMS[0].price_ios_usd = "2.99";
    Bank::TOTAL_FUNDS_ITEMS[1].id_android = "0";  // not sold on that store
    for (const std::string target : {"android", "ios", "web"}) {
        SCOPED_TRACE(target);
        Core::TARGET = target;
        auto bank = std::make_shared<Bank>(0);
        EXPECT_EQ(bank->chipRows[0].price->text(), target == "android" ? "$2.49" : target == "ios" ? "$2.99" : "$1.99");
        if (target == "web") {
            EXPECT_TRUE(BuyIn::products.empty());
        } else {
            EXPECT_EQ(BuyIn::products.count("1"), 1u);
        }
        if (target == "android") {
            EXPECT_EQ(BuyIn::products.count("2"), 0u);
        }
        if (target == "ios") {
            // Only the android id was set to "0", so offer 2 is missing there and keeps its
            // product on ios.
            EXPECT_EQ(BuyIn::products["2"], "chips.2");
        }
        bank->dispose();
    }
}
