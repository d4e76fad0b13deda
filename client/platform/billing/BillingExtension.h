#pragma once
#include <functional>
#include <string>
#include <vector>

namespace zem {

// The store's proof of one purchase: the purchase data as the store gave it, its signature
// (Base64) and the details of the item bought.
struct PurchaseRecord {
    std::string productId;
    std::string jsonData;
    std::string signature;
    std::string details;
};

// What the purchase sheet shows about a product.
struct ProductInfo {
    std::string productId;
    std::string title;
    std::string price;
};

// Error numbers of failed purchases and consumes. Positive numbers are the store's own.
struct BillingError {
    static constexpr int TRANSFER_FAILED = -1001;
    static constexpr int BAD_RESPONSE = -1002;
    static constexpr int VERIFICATION_FAILED = -1003;
    static constexpr int USER_CANCELLED = -1005;
    static constexpr int NOT_READY = -1009;
    static constexpr int ITEM_UNAVAILABLE = 4;
    static constexpr int ERROR = 6;
    static constexpr int ITEM_ALREADY_OWNED = 7;
    static constexpr int ITEM_NOT_OWNED = 8;
};

// Notifications of the billing service, one callback each.
struct BillingHandlers {
    std::function<void()> serviceReady;
    std::function<void()> serviceNotSupported;
    std::function<void(const PurchaseRecord&)> purchaseSucceeded;
    std::function<void(int code, const std::string& productId, const std::string& message)> purchaseFailed;
    std::function<void(const std::string& productId)> consumeSucceeded;
    std::function<void(int code, const std::string& productId)> consumeFailed;
    std::function<void(const std::vector<PurchaseRecord>& owned)> inventory;
};

// The ask-the-user step of a purchase: the product, then true for "Buy", false for "Cancel".
using PurchasePrompt = std::function<void(const ProductInfo&, std::function<void(bool buy)> answer)>;

// The store billing extension: one service per process, purchases of managed products that are
// consumed so that they can be bought again, and the owned items. Results come later, through
// the handlers, from the main loop.
class BillingExtension {
public:
    virtual ~BillingExtension() = default;
    // False when the device has no store; nothing else may be called then.
    virtual bool available() const = 0;
    // Creates the service: true the first time, false afterwards.
    virtual bool create() = 0;
    virtual void setHandlers(BillingHandlers handlers) = 0;
    // The player the purchases are for, with the proof of their session: each purchase's data
    // names the player (its "obfuscatedAccountId"), so that the game credits the purchase to that
    // player only; a store that answers on the game's behalf takes the calls in that session.
    // Called before start() and whenever the player changes.
    virtual void setAccount(const std::string& playerId, const std::string& sessionToken) = 0;
    // Starts the service; purchase signatures are checked with this key (Base64 of the DER
    // public key). Ends in serviceReady or serviceNotSupported.
    virtual void start(const std::string& publicKey) = 0;
    virtual void purchase(const std::string& productId) = 0;
    virtual void consume(const std::string& productId) = 0;
    virtual void loadInventory() = 0;
};

}  // namespace zem
