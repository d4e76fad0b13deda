// Purchases: the development store's signed purchase data, the verification endpoint crediting
// each order once, forged purchases refused, the live session told of its new balances, and the
// hosting page's buy and daily-bonus hooks.
#include "WebFixture.h"

#include "economy/AccountStore.h"
#include "game/User.h"
#include "web/StoreKey.h"

namespace zemtest {
namespace {

// Buying and crediting are two steps here: a store purchase yields signed data and leaves the
// balance alone, and posting that data to the verification endpoint brings the credit.
class PurchaseTest : public WebFixture {
protected:
    // A player at the store: the uid and the live session its calls go with.
    struct Player {
        std::string uid, token;
    };
    // EXPECT is used because the function returns a value; a failed registration is reported but
    // does not stop the test here.
    Player newPlayer(const std::string& name) {
        auto r = registerUser(name, name + "@example.com", "secret-1");
        EXPECT_EQ(r["status"], "REGISTER_OK");
        return {r["user_id"], r["zemtoken"]};
    }
    // The store calls the player's id `account`, where the verification form and the page hooks
    // say `uid`. The list is taken by value, so adding to it leaves the caller's fields alone.
    nlohmann::json storeCall(const std::string& route, const Player& p, Fields more = {}) {
        more.insert(more.begin(), {{"account", p.uid}, {"zemtoken", p.token}});
        return postJson("/store/" + route, more);
    }
    nlohmann::json buy(const std::string& product, const Player& p) {
        return storeCall("purchase", p, {{"product_id", product}});
    }
    // The verification form the client posts after a purchase.
    nlohmann::json verify(const std::string& product, const std::string& data, const std::string& signature,
                          const std::string& uid, const std::string& store = "android") {
        // The whole form travels as JSON text inside the single field `verificare`. The purchase
        // data stays a string within it, so the characters that were signed reach the server
        // unchanged.
        nlohmann::json form = {
            {"productId", product}, {"signature", signature}, {"jsonData", data}, {"details", "{}"}, {"uid", uid}};
        return postJson("/verify/" + store, {{"verificare", form.dump()}});
    }
    // Both helpers read the stored account, not a live session's copy. The account must exist,
    // because the result is dereferenced without a check.
    int64_t funds(const std::string& uid) { return AccountStore(db).load(std::stoll(uid))->total_funds; }
    int zem(const std::string& uid) { return AccountStore(db).load(std::stoll(uid))->zem; }
};

TEST_F(PurchaseTest, AnOrderIsCreditedOnceEvenWhenReplayed) {
    const Player buyer = newPlayer("buyer");
    const std::string uid = buyer.uid;
    auto p = buy("chips_2", buyer);
    ASSERT_EQ(p["response_code"], 0);
    // jsonData is a string that itself holds JSON, so it needs its own parse.
    auto data = nlohmann::json::parse(p["jsonData"].get<std::string>());
    EXPECT_EQ(data["productId"], "chips_2");
    EXPECT_EQ(data["obfuscatedAccountId"], uid);
    EXPECT_EQ(data["purchaseState"], 0);
    EXPECT_FALSE(data["orderId"].get<std::string>().empty());

    auto first = verify("chips_2", p["jsonData"], p["signature"], uid);
    EXPECT_EQ(first["status"], "CREDITED");
    // 20000 was there before and the purchase adds 60000, which makes 80000.
    EXPECT_EQ(funds(uid), 20000 + 55000 + 5000);
    // The same data and signature are posted again unchanged; the order is recognised, and neither
    // the balance nor the number of orders moves.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(verify("chips_2", p["jsonData"], p["signature"], uid)["status"], "ALREADY_CREDITED");
    EXPECT_EQ(funds(uid), 20000 + 60000);
    EXPECT_EQ(count("SELECT COUNT(*) FROM web_orders"), 1);
    AccountStore store(db);
    // Funds and ledger are summed over all accounts, so a credit booked in one and not in the
    // other would break the equality.
    EXPECT_EQ(store.sumFunds(), store.sumLedger());  // the purchase is in the ledger
    EXPECT_TRUE(store.load(std::stoll(uid))->premium);

    // A second purchase of the same product is its own order.
    storeCall("consume", buyer, {{"product_id", "chips_2"}});
    // The consume call has to come first: while chips_2 is still held, the store would answer 7
    // and return no new order.
    auto p2 = buy("chips_2", buyer);
    EXPECT_EQ(verify("chips_2", p2["jsonData"], p2["signature"], uid)["status"], "CREDITED");
    EXPECT_EQ(funds(uid), 20000 + 2 * 60000);
}

TEST_F(PurchaseTest, ForgedPurchasesAreRefused) {
    const Player forger = newPlayer("forger");
    const std::string uid = forger.uid;
    auto p = buy("chips_1", forger);
    std::string data = p["jsonData"];
    std::string richer = data;
    // Both ids are 7 characters long, so the text stays valid JSON and differs in the product
    // alone.
    richer.replace(richer.find("chips_1"), 7, "chips_6");
    // A key of the right kind that is not the store's: its signatures are well formed but must not
    // be accepted.
    const auto otherKey = StoreKey::generate();
    // This loads the key file the server uses, so the test can put a valid signature on receipts
    // the store itself would not issue. Such rows get past the signature check and reach the
    // checks on content.
    const auto ownKey = StoreKey::loadOrCreate((dir / "store-key.pem").string());
    auto receipt = [&](const char* order, const char* product, int state, const std::string& account) {
        return nlohmann::json{
            {"orderId", order}, {"productId", product}, {"purchaseState", state}, {"obfuscatedAccountId", account}}
            .dump();
    };
    const std::string unknown = receipt("X.1", "gold_bar", 0, uid);
    const std::string refunded = receipt("X.2", "chips_1", 1, uid);
    // Built by hand because the receipt helper puts an account into each receipt.
    const std::string unbound =
        nlohmann::json{{"orderId", "X.3"}, {"productId", "chips_1"}, {"purchaseState", 0}}.dump();
    const std::string ghost = receipt("X.4", "chips_1", 0, "424242");
    // A receipt the store really signed, bought by another player.
    const Player other = newPlayer("other");
    auto theirs = buy("chips_3", other);
    struct Case {
        std::string product, data, signature, status;
    };
    // The rows pair each kind of fault with its own status. Those signed with ownKey, and the
    // other player's purchase, have good signatures, so what refuses them is the product, the
    // state or the account.
    const Case cases[] = {
        {"chips_6", richer, p["signature"], "BAD_SIGNATURE"},     // changed data, old signature
        {"chips_1", data, otherKey.sign(data), "BAD_SIGNATURE"},  // signed by another key
        {"chips_1", data, "AAAA", "BAD_SIGNATURE"},
        {"chips_1", data, "not base64!", "BAD_SIGNATURE"},
        {"chips_6", data, p["signature"], "MALFORMED"},  // form and data disagree
        {"gold_bar", unknown, ownKey.sign(unknown), "UNKNOWN_PRODUCT"},
        {"chips_1", refunded, ownKey.sign(refunded), "NOT_PURCHASED"},
        {"chips_1", unbound, ownKey.sign(unbound), "WRONG_ACCOUNT"},  // names no account
        {"chips_3", theirs["jsonData"], theirs["signature"], "WRONG_ACCOUNT"},
    };
    // Each row is posted for the forger's uid, which is why the other player's receipt counts as
    // the wrong account.
    for (const auto& c : cases) EXPECT_EQ(verify(c.product, c.data, c.signature, uid)["status"], c.status) << c.data;
    // The form itself is broken JSON here, and it gets a status like the others.
    EXPECT_EQ(postJson("/verify/android", {{"verificare", "{"}})["status"], "MALFORMED");
    // Here the receipt names the forger and the form another uid. In the next line both agree on
    // 424242, which leaves the missing account as the reason.
    EXPECT_EQ(verify("chips_1", data, p["signature"], "424242")["status"], "WRONG_ACCOUNT");
    EXPECT_EQ(verify("chips_1", ghost, ownKey.sign(ghost), "424242")["status"], "UNKNOWN_ACCOUNT");
    EXPECT_EQ(funds(uid), 20000);
    EXPECT_EQ(funds(other.uid), 20000);
    // A refusal must not record the order. If it did, the genuine purchase below, whose data was
    // used in several refused rows, would count as already credited.
    EXPECT_EQ(count("SELECT COUNT(*) FROM web_orders"), 0);
    // The genuine purchase still goes through afterwards.
    EXPECT_EQ(verify("chips_1", data, p["signature"], uid)["status"], "CREDITED");
    // The App Store endpoint reads the App Store product ids.
    const std::string ios = receipt("IOS.1", "com.zem.poker.zem1", 0, uid);
    // The store's key signs this receipt as well; what differs is the endpoint and the set of
    // product ids it knows.
    EXPECT_EQ(verify("com.zem.poker.zem1", ios, ownKey.sign(ios), uid, "ios")["status"], "CREDITED");
    EXPECT_EQ(zem(uid), 10);
}

TEST_F(PurchaseTest, TheLiveSessionHearsOfItsNewBalances) {
    auto reg = registerUser("live", "live@example.com", "secret-1");
    RecordingSink sink;
    auto z = zoneLogin(sink, reg["user_id"], reg["zemtoken"]);
    ASSERT_TRUE(z.user);
    game->welcome(z.user);
    // Drops what login and welcome sent, so the counts below cover the purchases alone.
    sink.got.clear();

    const Player live{reg["user_id"], reg["zemtoken"]};
    auto chips = buy("chips_3", live);
    verify("chips_3", chips["jsonData"], chips["signature"], reg["user_id"]);
    auto money = sink.of("M019");
    ASSERT_EQ(money.size(), 1u);
    // The new total comes first and the amount added second: 20000 + 140000 = 160000.
    EXPECT_EQ(money[0].values(), (std::vector<std::string>{"160000", "140000"}));
    auto premium = sink.of("M034");
    ASSERT_EQ(premium.size(), 1u);
    EXPECT_EQ(premium[0].values(), std::vector<std::string>{"true"});
    EXPECT_EQ(z.user->account.total_funds, 160000);

    auto zemBuy = buy("zem_2", live);
    verify("zem_2", zemBuy["jsonData"], zemBuy["signature"], reg["user_id"]);
    auto zemMsg = sink.of("M026");
    ASSERT_EQ(zemMsg.size(), 1u);
    // Total and amount are equal because the account held no zem before.
    EXPECT_EQ(zemMsg[0].values(), (std::vector<std::string>{"60", "60"}));
    EXPECT_EQ(sink.of("M034").size(), 1u);  // premium only once
    // What the session holds in memory and what is stored agree.
    game->store().saveProfile(z.user->account);
    EXPECT_EQ(funds(reg["user_id"]), 160000);
    EXPECT_EQ(zem(reg["user_id"]), 60);
}

TEST_F(PurchaseTest, StoreAnswersOwnedCancelledAndConsumed) {
    const Player d = newPlayer("dora"), e = newPlayer("emil");
    auto products = postJson("/store/products", {});
    ASSERT_EQ(products["response_code"], 0);
    std::set<std::string> ids;
    for (const auto& p : products["products"]) ids.insert(p["productId"].get<std::string>());
    // The set drops repeats, so equal sizes mean that the ids are distinct and as many as the
    // catalog's offers of both kinds.
    EXPECT_EQ(ids.size(), game->catalog().chip_offers.size() + game->catalog().zem_offers.size());
    EXPECT_TRUE(ids.count("chips_1") && ids.count("zem_5"));

    EXPECT_EQ(buy("chips_1", d)["response_code"], 0);
    EXPECT_EQ(buy("chips_1", d)["response_code"], 7);  // still owned
    EXPECT_EQ(buy("chips_1", e)["response_code"], 0);  // owned per player
    auto inv = storeCall("inventory", d);
    ASSERT_EQ(inv["purchases"].size(), 1u);
    // The receipt in the inventory must carry a signature that the store's key confirms, so a
    // listed purchase can be verified like a fresh one.
    const auto key = StoreKey::loadOrCreate((dir / "store-key.pem").string());
    EXPECT_TRUE(key.verify(inv["purchases"][0]["jsonData"], inv["purchases"][0]["signature"]));
    EXPECT_EQ(storeCall("consume", d, {{"product_id", "chips_1"}})["response_code"], 0);
    // The first consume took the purchase away, so the second finds nothing held and answers 8.
    EXPECT_EQ(storeCall("consume", d, {{"product_id", "chips_1"}})["response_code"], 8);
    EXPECT_EQ(storeCall("inventory", d)["purchases"].size(), 0u);
    EXPECT_EQ(storeCall("inventory", e)["purchases"].size(), 1u);
    EXPECT_EQ(buy("no_such", d)["response_code"], 4);

    // next_error sets the answer for the player's next purchase; setting it succeeds with 0 even
    // though the code it sets is a failure.
    EXPECT_EQ(storeCall("next_error", d, {{"code", "-1005"}})["response_code"], 0);
    EXPECT_EQ(buy("chips_1", d)["response_code"], -1005);
    // The 0 also shows that the failed purchase left nothing held, since otherwise the answer
    // would be 7.
    EXPECT_EQ(buy("chips_1", d)["response_code"], 0);  // only the next one fails
    storeCall("next_error", d, {{"code", "7"}});
    // Player d does not own chips_2, so this 7 comes from the code that was set.
    EXPECT_EQ(buy("chips_2", d)["response_code"], 7);
    // A code outside those the store accepts is turned down.
    EXPECT_NE(storeCall("next_error", d, {{"code", "12"}})["response_code"], 0);
}

TEST_F(PurchaseTest, TheStoreServesOnlyThePlayerOfTheSession) {
    const Player owner = newPlayer("owner"), thief = newPlayer("thief");
    ASSERT_EQ(buy("chips_2", owner)["response_code"], 0);
    // Without the owner's session nothing of theirs is bought, listed or consumed.
    const Player forged[] = {{owner.uid, ""}, {owner.uid, thief.token}, {owner.uid, "0123456789abcdef"}, {"", ""}};
    for (const auto& f : forged) {
        for (const char* route : {"purchase", "inventory", "consume", "next_error"}) {
            // Product and code go to each route alike, so no refusal can be put down to a missing
            // field.
            auto r = storeCall(route, f, {{"product_id", "chips_2"}, {"code", "7"}});
            EXPECT_EQ(r["response_code"], 6) << route << " as " << f.uid << ":" << f.token;
            EXPECT_FALSE(r.contains("purchases") || r.contains("jsonData")) << route;
        }
    }
    // Read with the owner's real session. A forged consume that had worked would have emptied this
    // list, and a forged purchase would raise the row count below.
    auto inv = storeCall("inventory", owner);
    ASSERT_EQ(inv["purchases"].size(), 1u);  // still held, and bought for the owner
    auto data = nlohmann::json::parse(inv["purchases"][0]["jsonData"].get<std::string>());
    EXPECT_EQ(data["obfuscatedAccountId"], owner.uid);
    EXPECT_EQ(count("SELECT COUNT(*) FROM web_store_purchases"), 1);
}

TEST_F(PurchaseTest, PageHooksCreditPackagesAndTheDailyBonusOncePerDay) {
    auto reg = registerUser("webby", "webby@example.com", "secret-1");
    const std::string uid = reg["user_id"];
    const std::string token = reg["zemtoken"];
    // Every hook goes with the session of the player it is for.
    auto hook = [&](const std::string& name, Fields f) {
        // This token stays the one from the registration, even after the second login further
        // down; the hooks are expected to go on accepting it.
        f.emplace_back("zemtoken", token);
        return postJson("/page/" + name, f)["status"];
    };
    auto bought = hook("buy", {{"uid", uid}, {"offer_id", "101"}});
    EXPECT_EQ(bought, "CREDITED");
    EXPECT_EQ(zem(uid), 10);
    // Offer 2 pays the same 60000 as the store's chips_2, while offer 101 above paid 10 zem.
    EXPECT_EQ(hook("buy", {{"uid", uid}, {"offer_id", "2"}}), "CREDITED");
    EXPECT_EQ(funds(uid), 20000 + 60000);
    EXPECT_EQ(hook("buy", {{"uid", uid}, {"offer_id", "999"}}), "UNKNOWN_OFFER");

    // The daily-bonus offer is not sold: the daily-bonus hook that follows pays it.
    const auto daily = std::to_string(game->catalog().daily_bonus_offer_id);
    EXPECT_EQ(hook("buy", {{"uid", uid}, {"offer_id", daily}}), "DAILY_BONUS_OFFER");
    // Still 20000 + 60000: asking to buy the daily-bonus offer pays nothing by itself.
    EXPECT_EQ(funds(uid), 80000);
    EXPECT_EQ(hook("daily_bonus", {{"uid", uid}}), "CREDITED");
    EXPECT_EQ(funds(uid), 80000 + game->catalog().daily_bonus);
    EXPECT_EQ(hook("daily_bonus", {{"uid", uid}}), "ALREADY_CLAIMED");
    // One day in milliseconds, after which the bonus can be claimed again.
    scheduler.advance(86400LL * 1000);
    // In session the bonus arrives as the zone's daily-bonus reply.
    auto login = postJson("/auth/login", {{"username", "webby"}, {"password", "secret-1"}});
    RecordingSink sink;
    auto z = zoneLogin(sink, uid, login["zemtoken"]);
    ASSERT_TRUE(z.user);
    EXPECT_EQ(hook("daily_bonus", {{"uid", uid}}), "CREDITED");
    // The sink was not cleared, so a single M019 means that the login sent none and the bonus sent
    // one.
    ASSERT_EQ(sink.of("M019").size(), 1u);
    EXPECT_EQ(hook("daily_bonus", {{"uid", uid}}), "ALREADY_CLAIMED");

    EXPECT_EQ(hook("achievement", {{"uid", uid}, {"title", "ACHV_AI1_TITLE"}, {"code", "AI1"}}), "RECORDED");
    EXPECT_EQ(hook("level_up", {{"uid", uid}, {"level", "4"}}), "RECORDED");
    // The two hooks above account for both rows, so buying and claiming leave no event of such a
    // kind. In LIKE the underscore stands for any one character.
    EXPECT_EQ(count("SELECT COUNT(*) FROM web_events WHERE kind LIKE 'page_%'"), 2);
}

TEST_F(PurchaseTest, PageHooksActOnlyForThePlayerOfTheCallingSession) {
    auto me = registerUser("payer", "payer@example.com", "secret-1");
    auto victim = registerUser("victim", "victim@example.com", "secret-1");
    const std::string victimUid = victim["user_id"];
    // Taken before the refused calls, so the comparisons further down also show that none of them
    // credited anything.
    const int64_t before = funds(victimUid);
    struct Case {
        const char* what;
        Fields fields;
        int status;
    };
    // A missing or foreign session gives 403. The last row has a genuine session but no uid to act
    // for, which is a bad request, 400.
    const Case cases[] = {
        {"no session", {{"uid", victimUid}, {"offer_id", "2"}}, 403},
        {"another player's session", {{"uid", victimUid}, {"offer_id", "2"}, {"zemtoken", me["zemtoken"]}}, 403},
        {"a made-up token", {{"uid", victimUid}, {"offer_id", "2"}, {"zemtoken", std::string(32, 'a')}}, 403},
        {"no uid", {{"offer_id", "2"}, {"zemtoken", victim["zemtoken"]}}, 400},
    };
    for (const auto& c : cases) {
        // The same fields go to all three hooks, since the answer here depends on the session and
        // the uid and not on what the hook does.
        for (const char* hook : {"/page/buy", "/page/daily_bonus", "/page/level_up"})
            EXPECT_EQ(post(hook, c.fields).status, c.status) << c.what << " " << hook;
    }
    // The hosting page's session cookie is a session as good as the field.
    WebRequest r;
    // The request is built by hand because the test has to set the cookie, the origin and the peer
    // address itself.
    r.method = "POST";
    r.path = "/page/buy";
    r.peer = "127.0.0.1";
    // The cookie holds uid and token joined by a colon. The body carries no zemtoken, so the
    // cookie alone vouches for the call.
    r.headers["cookie"] = "zem_web=" + victimUid + ":" + std::string(victim["zemtoken"]);
    r.body = formBody({{"uid", victimUid}, {"offer_id", "2"}});
    EXPECT_EQ(web->router().handle(r).status, 200);
    EXPECT_EQ(funds(victimUid), before + 60000);
    // Another site's page in the player's own browser, or a caller on another machine, gets nothing.
    r.headers["origin"] = "http://evil.example";
    // The host is given so that the origin has something to differ from; the cookie is still
    // valid, yet the call is refused.
    r.headers["host"] = "127.0.0.1:8080";
    EXPECT_EQ(web->router().handle(r).status, 403);
    // With the origin gone, the peer address is the one thing left that can cause the next
    // refusal.
    r.headers.erase("origin");
    r.peer = "10.0.0.7";
    EXPECT_EQ(web->router().handle(r).status, 403);
    // Just the one accepted call was paid.
    EXPECT_EQ(funds(victimUid), before + 60000);
}

TEST_F(PurchaseTest, TheStoreKeyIsKeptAcrossRestarts) {
    const std::string key = web->storePublicKey();
    EXPECT_EQ(key.size(), 392u);
    // loadOrCreate would make a new key if the file were missing, so equal public keys show that
    // the server's file was found and read.
    auto reloaded = StoreKey::loadOrCreate((dir / "store-key.pem").string());
    EXPECT_EQ(reloaded.publicKeyBase64(), key);
    // The mask picks out the group's read bit, which must be clear; the other bits are not looked
    // at.
    EXPECT_EQ(std::filesystem::status(dir / "store-key.pem").permissions() & std::filesystem::perms::group_read,
              std::filesystem::perms::none);
}

}  // namespace
}  // namespace zemtest
