/*
 * Checks a store receipt and credits its package to the player named in the form. handle picks the
 * store from the path; verify then tests the form, the signature, the signed contents and the
 * product in that order, and stops at the first failure with its own status. Nothing in the signed
 * data is used before the signature holds, and PackageCredit is asked to credit only at the very
 * end, so a refused receipt does not use up its order.
 */
#include "web/VerifyService.h"

#include "Integer.h"

#include "economy/PackageCredit.h"
#include "web/StoreKey.h"

#include <cstdio>

namespace zem::server {

namespace {
// Ids may arrive as text or as a number: 42 and "42" both give "42". A missing key or another type
// gives empty text, which the checks in verify turn down.
std::string textOf(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
    return {};
}

WebResponse answer(int status, const std::string& text) { return WebResponse::json({{"status", text}}, status); }

bool toUid(const std::string& s, int64_t& out) {
    auto v = parseInteger(s);
    if (v) out = *v;
    return v.has_value();
}
}  // namespace

VerifyService::VerifyService(const StoreKey& key, PackageCredit& credit, Clock clock)
    : key_(key), credit_(credit), clock_(std::move(clock)) {}

WebResponse VerifyService::handle(const WebRequest& request) {
    std::string store;
    if (request.path == "/verify/android") store = "android";
    else if (request.path == "/verify/ios") store = "ios";
    else return WebResponse::notFound();
    if (request.method != "POST") return WebResponse::text(405, "POST only\n");
    return verify(store, request.formFields().get("verificare"));
}

WebResponse VerifyService::verify(const std::string& store, const std::string& verificare) {
    // With exceptions switched off, text that is not JSON gives a discarded value, for which
    // is_object is false.
    auto form = nlohmann::json::parse(verificare, nullptr, false);
    if (!form.is_object()) return answer(400, "MALFORMED");
    const std::string productId = textOf(form, "productId");
    const std::string signature = textOf(form, "signature");
    const std::string data = textOf(form, "jsonData");
    int64_t uid = 0;
    if (productId.empty() || signature.empty() || data.empty() || !toUid(textOf(form, "uid"), uid))
        return answer(400, "MALFORMED");
    // Verified over the text as received, before parsing; a parsed and re-dumped copy could differ
    // in spacing or key order and fail.
    if (!key_.verify(data, signature)) {
        std::fprintf(stderr, "verify: refused a purchase with a bad signature for account %lld\n",
                     static_cast<long long>(uid));
        return answer(403, "BAD_SIGNATURE");
    }
    auto purchase = nlohmann::json::parse(data, nullptr, false);
    if (!purchase.is_object()) return answer(400, "MALFORMED");
    const std::string orderId = textOf(purchase, "orderId");
    // The form's productId is outside the signature, so it must equal the signed one. Otherwise a
    // receipt for a small package could be sent in with the id of a larger one.
    if (orderId.empty() || textOf(purchase, "productId") != productId) return answer(400, "MALFORMED");
    // A receipt pays the account it was bought for and no other: a receipt bought by one player
    // (or lifted from their device) credits nobody else.
    if (textOf(purchase, "obfuscatedAccountId") != std::to_string(uid)) {
        std::fprintf(stderr, "verify: refused a purchase made for another account (asked for %lld)\n",
                     static_cast<long long>(uid));
        return answer(403, "WRONG_ACCOUNT");
    }
    // A receipt without a state passes this check. If present, it must be the integer 0: the text
    // "0" is answered with 409.
    auto state = purchase.find("purchaseState");
    if (state != purchase.end() && !(state->is_number_integer() && state->get<int>() == 0))
        return answer(409, "NOT_PURCHASED");
    auto package = credit_.byProduct(store, productId);
    if (!package) return answer(404, "UNKNOWN_PRODUCT");
    // The store name is part of the order's key, so "android:A1" and "ios:A1" are separate orders.
    // Changing this format would make orders credited earlier look new.
    switch (credit_.credit(store + ":" + orderId, uid, *package, store, productId, clock_())) {
        case PackageCredit::Outcome::Credited:
            std::fprintf(stderr, "verify: order credited to account %lld (%s)\n", static_cast<long long>(uid),
                         productId.c_str());
            return WebResponse::json(
                {{"status", "CREDITED"}, {"chips", package->chips()}, {"zem", package->zemAmount()}});
        case PackageCredit::Outcome::AlreadyCredited: return answer(200, "ALREADY_CREDITED");
        case PackageCredit::Outcome::UnknownAccount: return answer(404, "UNKNOWN_ACCOUNT");
    }
    // Reached only if credit returns an outcome that the switch does not list.
    return answer(500, "ERROR");
}

}  // namespace zem::server
