/*
 * Plays the store from a script: each call is recorded at once, and its result is put in a queue
 * that poll() works off in order. Handlers therefore run inside poll(), not inside the call that
 * caused them.
 */
#include "billing/ScriptedStore.h"

namespace zem {

// The id is pasted into the JSON unescaped, so it must not contain quotes or backslashes. The
// signature is a fixed text, not computed from the data.
PurchaseRecord ScriptedStore::recordFor(const std::string& productId) {
    return {productId, R"({"productId":")" + productId + R"(","purchaseToken":"tok-)" + productId + R"("})",
            "c2lnLQ==", R"({"productId":")" + productId + R"(","type":"inapp"})"};
}

int ScriptedStore::poll() {
    int ran = 0;
    // Results queued by handlers run in the same poll: a purchase whose handler consumes gives 2.
    // The limit of 1000 ends a poll whose handlers keep queueing.
    for (int guard = 0; guard < 1000 && !queue_.empty(); ++guard) {
        // The entry leaves the queue before it runs, so the handler may queue more or poll again
        // without repeating it.
        auto fn = std::move(queue_.front());
        queue_.pop_front();
        fn();
        ++ran;
    }
    return ran;
}

bool ScriptedStore::create() {
    if (created_) return false;
    created_ = true;
    ++creates;
    return true;
}

void ScriptedStore::start(const std::string& publicKey) {
    startedWithKey.push_back(publicKey);
    later([this] {
        if (supported) {
            if (handlers_.serviceReady) handlers_.serviceReady();
        } else if (handlers_.serviceNotSupported) {
            handlers_.serviceNotSupported();
        }
    });
}

void ScriptedStore::purchase(const std::string& productId) {
    purchases.push_back(productId);
    auto it = purchaseCode.find(productId);
    // The code is fixed at the time of the call, whereas failedProduct is read when the result is
    // delivered.
    const int code = it == purchaseCode.end() ? 0 : it->second;
    later([this, productId, code] {
        if (code == 0) {
            if (handlers_.purchaseSucceeded) handlers_.purchaseSucceeded(recordFor(productId));
        } else if (handlers_.purchaseFailed) {
            handlers_.purchaseFailed(code, failedProduct.empty() ? productId : failedProduct, "scripted failure");
        }
    });
}

void ScriptedStore::consume(const std::string& productId) {
    consumes.push_back(productId);
    auto it = consumeCode.find(productId);
    const int code = it == consumeCode.end() ? 0 : it->second;
    later([this, productId, code] {
        if (code == 0) {
            if (handlers_.consumeSucceeded) handlers_.consumeSucceeded(productId);
        } else if (handlers_.consumeFailed) {
            handlers_.consumeFailed(code, productId);
        }
    });
}

void ScriptedStore::loadInventory() {
    ++inventoryLoads;
    later([this] {
        if (handlers_.inventory) handlers_.inventory({});
    });
}

}  // namespace zem
