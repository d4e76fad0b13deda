// The development store against a small loopback model of zem-server's /store/ routes.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "TestHttpServer.h"
#include "TestStoreKey.h"
#include "billing/DevStore.h"
#include "http/CurlTransport.h"
#include "http/HttpClient.h"
#include "http/UrlEncoding.h"

using namespace zem;
using zem::test::SeenRequest;
using zem::test::TestHttpServer;
using zem::test::TestReply;

namespace {
using Fields = std::vector<std::string>;

// Plays the server's part: one map of held purchases decides the answers of the purchase, consume
// and inventory routes. Requests are handled one at a time under the mutex. Results travel in
// response_code inside the JSON body, and an unknown route gets a 404 instead.
struct StoreModel {
    TestStoreKey key;
    std::mutex m;
    std::map<std::string, std::string> held;  // product -> purchase data
    // While true, purchases are signed with a throwaway key, which gives a well-formed signature
    // that does not match the public key the client was started with.
    bool forgeSignature = false;
    int next = 1;

    TestReply operator()(const SeenRequest& r) {
        std::lock_guard<std::mutex> lock(m);
        std::map<std::string, std::string> f;
        // Repeated field names collapse to the last value, and a field that was not sent reads as
        // empty through operator[] below.
        for (const auto& [k, v] : UrlEncoding::decodeFields(r.body)) f[k] = v;
        nlohmann::json out{{"response_code", 0}};
        // Checked before the route is looked at, so no route answers without both the account and
        // its token.
        if (f["account"] != "7" || f["zemtoken"] != "tok-7") {
            out = {{"response_code", 6}, {"message", "no account"}};
        } else if (r.target == "/store/products") {
            out["products"] = {{{"productId", "chips_1"}, {"title", "50,000 chips"}, {"price", "$0.99"}}};
        } else if (r.target == "/store/purchase") {
            const std::string id = f["product_id"];
            // zem_1 can be bought although the product list above names only chips_1; the
            // forged-signature test uses it.
            if (id != "chips_1" && id != "zem_1") {
                out = {{"response_code", 4}};
            } else if (held.count(id)) {
                // A product stays held until it is consumed, so buying it twice in a row is
                // refused.
                out = {{"response_code", 7}, {"message", "already owned"}};
            } else {
                // Serialised once, and the same string is stored, sent and signed, because a
                // signature covers exact bytes. Braced initialisers run left to right, so both ids
                // use the same number: the first purchase gets DEV.1 and pt-1, and next is then 2.
                const std::string data = nlohmann::json{{"orderId", "DEV." + std::to_string(next)},
                                                        {"productId", id},
                                                        {"purchaseToken", "pt-" + std::to_string(next++)}}
                                             .dump();
                held[id] = data;
                out["jsonData"] = data;
                out["signature"] = forgeSignature ? TestStoreKey().sign(data) : key.sign(data);
                out["details"] = nlohmann::json{{"productId", id}, {"type", "inapp"}}.dump();
            }
        } else if (r.target == "/store/consume") {
            // erase() returns 0 when the product is not held, which becomes code 8. A successful
            // consume keeps code 0 and frees the product to be bought again.
            if (!held.erase(f["product_id"])) out = {{"response_code", 8}};
        } else if (r.target == "/store/inventory") {
            out["purchases"] = nlohmann::json::array();
            for (const auto& [id, data] : held)
                out["purchases"].push_back({{"jsonData", data}, {"signature", key.sign(data)}, {"details", "{}"}});
            // Added to each inventory reply after the genuine entries. Its signature is valid
            // base64 but no signature of this data, so a client that skips verification would
            // report one purchase too many.
            out["purchases"].push_back({{"jsonData", R"({"productId":"forged"})"}, {"signature", "QUJD"}});
        } else {
            TestReply nf;
            nf.status = 404;
            return nf;
        }
        TestReply reply;
        reply.contentType = "application/json";
        reply.body = out.dump();
        return reply;
    }
};

// Wires a DevStore to the model through real HTTP. Members are built in declaration order, which
// matters here: the server's handler uses the model, the client uses the transport, and the store
// needs the server's address.
struct DevStoreFixture : ::testing::Test {
    StoreModel model;
    TestHttpServer server{[this](const SeenRequest& r) { return model(r); }};
    CurlTransport transport;
    HttpClient http{transport};
    DevStore store{http, server.url("/store/"), [](const std::string&) {}};
    std::vector<std::string> events;
    std::vector<PurchaseRecord> bought;
    std::vector<int> failures;
    std::vector<PurchaseRecord> owned;
    std::vector<ProductInfo> sheets;
    // What the purchase sheet replies: true goes on with the purchase, false cancels it.
    bool answer = true;

    // Each handler appends exactly one entry to events, whatever else it stores. step() relies on
    // this, since it treats the length of events as the number of finished operations.
    void SetUp() override {
        BillingHandlers h;
        h.serviceReady = [this] { events.push_back("ready"); };
        h.serviceNotSupported = [this] { events.push_back("unsupported"); };
        h.purchaseSucceeded = [this](const PurchaseRecord& r) {
            bought.push_back(r);
            events.push_back("bought");
        };
        h.purchaseFailed = [this](int code, const std::string&, const std::string&) {
            failures.push_back(code);
            events.push_back("failed");
        };
        h.consumeSucceeded = [this](const std::string&) { events.push_back("consumed"); };
        h.consumeFailed = [this](int code, const std::string&) { events.push_back("consume " + std::to_string(code)); };
        h.inventory = [this](const std::vector<PurchaseRecord>& o) {
            owned = o;
            events.push_back("inventory");
        };
        store.setHandlers(h);
        store.setAccount("7", "tok-7");
        // Replies from inside the prompt itself, so the store must cope with its answer arriving
        // before the prompt call has returned.
        store.setPurchasePrompt([this](const ProductInfo& p, std::function<void(bool)> reply) {
            sheets.push_back(p);
            reply(answer);
        });
    }
    // Pumps the transport until events holds at least eventCount entries. The count is a running
    // total since the start of the test, not an increment, so each new operation waits for one
    // more than the last. It returns at once if the total is already reached, and false after five
    // seconds.
    bool step(size_t eventCount) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (events.size() < eventCount) {
            if (std::chrono::steady_clock::now() > end) return false;
            transport.wait(20);
            transport.poll();
        }
        return true;
    }
};

TEST_F(DevStoreFixture, PurchaseShowsTheSheetChecksTheSignatureAndConsumes) {
    EXPECT_TRUE(store.create());
    // Only the first create() reports true; a repeated call returns false and the store goes on
    // working.
    EXPECT_FALSE(store.create());
    store.start(model.key.publicKey());
    ASSERT_TRUE(step(1));
    EXPECT_EQ(events.back(), "ready");
    // The products are already loaded when "ready" arrives, so a handler may read prices from it.
    ASSERT_EQ(store.products().count("chips_1"), 1u);

    store.purchase("chips_1");
    ASSERT_TRUE(step(2));
    EXPECT_EQ(events.back(), "bought");
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].title, "50,000 chips");
    EXPECT_EQ(sheets[0].price, "$0.99");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].productId, "chips_1");
    EXPECT_EQ(nlohmann::json::parse(bought[0].jsonData)["productId"], "chips_1");

    store.purchase("chips_1");  // still held
    ASSERT_TRUE(step(3));
    // The code 7 from the reply body reaches the failure handler unchanged.
    EXPECT_EQ(failures, std::vector<int>{7});
    store.loadInventory();
    ASSERT_TRUE(step(4));
    ASSERT_EQ(owned.size(), 1u);  // the forged entry is dropped
    EXPECT_EQ(owned[0].productId, "chips_1");

    store.consume("chips_1");
    ASSERT_TRUE(step(5));
    EXPECT_EQ(events.back(), "consumed");
    // The product is no longer held, yet the request still goes out, and the server's code 8 comes
    // back through consumeFailed.
    store.consume("chips_1");
    ASSERT_TRUE(step(6));
    EXPECT_EQ(events.back(), "consume 8");

    // Replays what the server saw. Six requests match the six operations, refused ones included,
    // so the store neither retries nor sends extras.
    Fields routes, firstFields;
    for (const auto& r : server.requests()) {
        routes.push_back(r.target);
        // decodeFields keeps the order in which fields were sent, so index 0 is the first field on
        // the wire.
        firstFields.push_back(UrlEncoding::decodeFields(r.body).at(0).first);
    }
    EXPECT_EQ(routes, (Fields{"/store/products", "/store/purchase", "/store/purchase", "/store/inventory",
                              "/store/consume", "/store/consume"}));
    for (const auto& f : firstFields) EXPECT_EQ(f, "account");
    // Request 4 is the first consume, counting from 0 in the route list above. The caller passed
    // just a product id, so the purchase token must come from what the store kept out of earlier
    // replies.
    const auto consume = UrlEncoding::decodeFields(server.requests()[4].body);
    ASSERT_EQ(consume.size(), 4u);
    EXPECT_EQ(consume[1], (std::pair<std::string, std::string>{"zemtoken", "tok-7"}));
    EXPECT_EQ(consume[2], (std::pair<std::string, std::string>{"product_id", "chips_1"}));
    EXPECT_EQ(consume[3].first, "purchase_token");
    EXPECT_FALSE(consume[3].second.empty());
}

TEST_F(DevStoreFixture, CancelUnknownProductForgedSignatureAndNotReady) {
    // Called before start(), so the failure is reported through the handler with no request sent;
    // the request count checked further down would otherwise be 2.
    store.purchase("chips_1");
    ASSERT_TRUE(step(1));
    EXPECT_EQ(failures.back(), BillingError::NOT_READY);
    store.start(model.key.publicKey());
    ASSERT_TRUE(step(2));

    answer = false;
    store.purchase("chips_1");
    ASSERT_TRUE(step(3));
    EXPECT_EQ(failures.back(), BillingError::USER_CANCELLED);
    // The one request is the product list fetched by start().
    EXPECT_EQ(server.requests().size(), 1u);  // the sheet's Cancel sends nothing

    answer = true;
    // A product missing from the list still gets a sheet carrying its id. The refusal comes from
    // the server, whose code 4 surfaces as ITEM_UNAVAILABLE.
    store.purchase("nothing");
    ASSERT_TRUE(step(4));
    EXPECT_EQ(failures.back(), BillingError::ITEM_UNAVAILABLE);
    EXPECT_EQ(sheets.back().productId, "nothing");

    // The model still answers with code 0 and full purchase data, so the signature check alone
    // turns this purchase into a failure, and purchaseSucceeded must never have run.
    model.forgeSignature = true;
    store.purchase("zem_1");
    ASSERT_TRUE(step(5));
    EXPECT_EQ(failures.back(), BillingError::VERIFICATION_FAILED);
    EXPECT_TRUE(bought.empty());
}

TEST_F(DevStoreFixture, UnreadableKeyOrUnreachableStoreIsNotSupported) {
    // The key is checked before anything is sent, which is why the server has seen no request.
    store.start("KEY");
    ASSERT_TRUE(step(1));
    EXPECT_EQ(events.back(), "unsupported");
    EXPECT_TRUE(server.requests().empty());

    // The key is good this time but nothing listens on the port, so the failed connection has to
    // end in the same event.
    DevStore gone(http, "http://127.0.0.1:" + std::to_string(TestHttpServer::closedPort()) + "/store/",
                  [](const std::string&) {});
    BillingHandlers h;
    h.serviceNotSupported = [this] { events.push_back("unsupported"); };
    gone.setHandlers(h);
    gone.start(model.key.publicKey());
    ASSERT_TRUE(step(2));
    EXPECT_EQ(events.back(), "unsupported");

    HttpClient idle(transport);
    DevStore none(idle, "");
    EXPECT_FALSE(none.available());
    EXPECT_FALSE(none.create());
}
}  // namespace
