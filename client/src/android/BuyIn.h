#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "billing/BillingExtension.h"

class QFileLoader;

// Store purchases of the bank's chip and Zem packages: the table from offer ids to store
// product ids, the purchase, the consume that lets a package be bought again, and the proof of
// purchase sent on to the verification endpoint. Funds never change here: they arrive from the
// game server.
class BuyIn {
public:
    static std::string SERVER_VERIFICATION_LINK;
    static std::string PUBLIC_KEY;
    static std::map<std::string, std::string> products;
    static std::vector<std::string> iPRoducts;
    static bool created;
    static std::string uid;

    // The player the purchases are for, and their session token: handed to the store before it
    // starts and whenever it changes, so that each purchase is bound to that player.
    static void signIn(const std::string& playerId, const std::string& sessionToken);
    // Empties the tables; the first time also sets up the billing service.
    static void init();
    // Ignored for the store id "0".
    static void addProduct(const std::string& offerId, const std::string& storeId);
    static void run(bool flag = false);
    static void doPurchase(const std::string& offerId, const std::string& uid);

    // Notifications of the billing service.
    static void onServiceReady();
    static void onServiceNotSupported();
    static void onPurchaseSucceeded(const zem::PurchaseRecord& purchase);
    static void onPurchaseFailed(int code, const std::string& productId, const std::string& message);
    static void onConsumeSucceeded(const std::string& productId);
    static void onConsumeFailed(int code, const std::string& productId);

    // Verification requests still waiting for a reply.
    static size_t pendingVerifications();
    static void reset();

private:
    static zem::BillingExtension* service();
    static void sendVerification(const zem::PurchaseRecord& purchase, const std::string& buyer);
    static std::string player_, sessionToken_;
    static std::map<std::string, std::string> buyers_;  // product id -> uid of the purchase's start
    static std::vector<std::unique_ptr<QFileLoader>> loaders_;
};
