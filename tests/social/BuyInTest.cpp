// Store purchases: the product table, purchase, consume, verification and the failures.
#include <nlohmann/json.hpp>

#include "SocialFixture.h"

namespace {
using Fields = std::vector<std::string>;
constexpr const char* VERIFY = "http://127.0.0.1:8080/verify/android";

// BuyIn keeps its state in static members, so its address and key are set again before each test.
// The verification address answers "OK" unless a test scripts a failure.
struct BuyInFixture : SocialFixture {
    void SetUp() override {
        SocialFixture::SetUp();
        BuyIn::SERVER_VERIFICATION_LINK = VERIFY;
        BuyIn::PUBLIC_KEY = "KEY";
        transport.replyText(VERIFY, "OK");
    }
    // What the bank does when it opens.
    void openBank() {
        // The products have to be registered between init and run. Offer 2 has the store id "0",
        // which stands for no store product, so it must not be registered. The pump at the end
        // lets the pending store callbacks run.
        BuyIn::init();
        BuyIn::addProduct("1", "chips_small");
        BuyIn::addProduct("2", "0");
        BuyIn::addProduct("3", "zem_big");
        BuyIn::run();
        pump();
    }
};

// Players open the bank many times, so a second opening must not add to the product list, create
// the service again or reload the inventory.
TEST_F(BuyInFixture, OpeningTheBankTwiceRegistersEachProductOnceAndSetsUpTheServiceOnce) {
    openBank();
    openBank();
    EXPECT_EQ(BuyIn::iPRoducts, (Fields{"chips_small", "zem_big"}));
    EXPECT_EQ(BuyIn::products.size(), 2u);
    EXPECT_EQ(BuyIn::products.count("2"), 0u);
    EXPECT_EQ(store.creates, 1);
    EXPECT_EQ(store.startedWithKey, (Fields{"KEY"}));
    EXPECT_EQ(store.inventoryLoads, 1);  // once, when the service is ready
}

// Accounts are recorded as uid and token joined by a colon. The first sign-in happens before the
// store exists, so it has to be remembered and passed on when the bank opens; later ones reach the
// store at once, but only when something has changed.
TEST_F(BuyInFixture, TheStoreKnowsThePlayerBeforeItStartsAndWhenThePlayerChanges) {
    BuyIn::signIn("5", "tok-a");
    openBank();
    EXPECT_EQ(store.accounts, (Fields{"5:tok-a"}));
    BuyIn::signIn("5", "tok-a");  // the same player again: nothing new to tell
    BuyIn::signIn("-9", "tok-b");
    EXPECT_EQ(store.accounts, (Fields{"5:tok-a", "-9:tok-b"}));
}

// Follows a purchase from start to proof: the store buys, the product is consumed, and one request
// goes to the verification address with the store's record in it.
TEST_F(BuyInFixture, PurchaseConsumesAndSendsTheProofWithTheUidOfItsStart) {
    openBank();
    BuyIn::doPurchase("3", "-77");
    // Changed before the pump, while the purchase is still under way. The body must carry -77, so
    // the uid has to be kept with the purchase and not read when the proof is sent.
    BuyIn::uid = "other";  // a later purchase start does not change this one's body
    pump();
    EXPECT_EQ(store.purchases, (Fields{"zem_big"}));
    EXPECT_EQ(store.consumes, (Fields{"zem_big"}));
    ASSERT_EQ(transport.requests().size(), 1u);
    const auto& req = transport.requests()[0];
    EXPECT_EQ(req.url, VERIFY);
    const auto f = fieldsOf(0);
    EXPECT_EQ(names(f), (Fields{"id", "verificare"}));
    const auto rec = zem::ScriptedStore::recordFor("zem_big");
    // Parsed with ordered_json because the order of the members is checked below; the plain json
    // type would sort them by name.
    const auto body = nlohmann::ordered_json::parse(field(f, "verificare"));
    Fields members;
    for (auto it = body.begin(); it != body.end(); ++it) members.push_back(it.key());
    EXPECT_EQ(members, (Fields{"productId", "signature", "jsonData", "details", "uid"}));
    EXPECT_EQ(body["productId"], "zem_big");
    EXPECT_EQ(body["signature"], rec.signature);
    EXPECT_EQ(body["jsonData"], rec.jsonData);
    EXPECT_EQ(body["details"], rec.details);
    EXPECT_EQ(body["uid"], "-77");
    EXPECT_EQ(BuyIn::pendingVerifications(), 0u);
}

// One failed request and no more: the purchase itself went through, so the player gets no error
// popup.
TEST_F(BuyInFixture, FailedVerificationIsNotRetriedNorShown) {
    transport.fail(VERIFY);
    openBank();
    BuyIn::doPurchase("1", "5");
    pump();
    EXPECT_EQ(transport.requests().size(), 1u);
    EXPECT_TRUE(errors.empty());
}

struct FailureCase {
    int code;
    bool popup;
    Fields consumes;
};

// -1005 ends quietly. 7 also shows nothing, but consumes the product the failure names, so that it
// can be bought again. The other codes open the error popup once.
TEST_F(BuyInFixture, PurchaseErrorNumbers) {
    const std::vector<FailureCase> cases = {
        {-1005, false, {}}, {7, false, {"held_product"}}, {6, true, {}}, {-1003, true, {}}, {-1001, true, {}},
    };
    openBank();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        errors.clear();
        store.consumes.clear();
        // The bank stays open across the cases and the counter keeps rising, so the loads are
        // measured as a difference: 1 for most codes, and 2 for code 7, where the consume adds
        // one.
        const int loadsBefore = store.inventoryLoads;
        store.purchaseCode["chips_small"] = c.code;
        store.failedProduct = "held_product";
        BuyIn::doPurchase("1", "5");
        pump();
        EXPECT_EQ(store.consumes, c.consumes);
        if (c.popup) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], std::make_pair(std::string("err:IOS_BUYIN_FAILED"), std::string("ios")));
        } else {
            EXPECT_TRUE(errors.empty());
        }
        // The failure reloads the inventory, and so does a consume.
        EXPECT_EQ(store.inventoryLoads - loadsBefore, 1 + static_cast<int>(c.consumes.size()));
        // A failed purchase has no proof, so nothing may be sent for verification.
        EXPECT_TRUE(transport.requests().empty());
    }
}

TEST_F(BuyInFixture, OfferWithoutStoreProductOrStoreStartsNothing) {
    openBank();
    BuyIn::doPurchase("2", "5");
    BuyIn::doPurchase("99", "5");
    pump();
    EXPECT_TRUE(store.purchases.empty());
    // The uid is stored even though neither offer, one without a store product and one unknown,
    // started a purchase.
    EXPECT_EQ(BuyIn::uid, "5");

    // Sets everything up afresh within the same test, so the second half does not meet a service
    // that is already created.
    resetAll();
    SetUp();
    // Must be set before the bank opens, since that is when the service would be created.
    store.isAvailable = false;
    store.purchases.clear();
    const int createsBefore = store.creates;
    openBank();
    BuyIn::doPurchase("1", "5");
    pump();
    EXPECT_EQ(store.creates, createsBefore);
    EXPECT_TRUE(store.purchases.empty());
    EXPECT_FALSE(BuyIn::created);
}

// The store is there but reports no support for billing, so opening the bank must not ask it for
// an inventory.
TEST_F(BuyInFixture, UnsupportedStoreLoadsNoInventory) {
    store.supported = false;
    openBank();
    EXPECT_EQ(store.inventoryLoads, 0);
}
}  // namespace
