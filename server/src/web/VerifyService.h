#pragma once
#include "web/WebRequest.h"
#include "web/WebResponse.h"

#include <cstdint>
#include <functional>
#include <string>

namespace zem::server {

class PackageCredit;
class StoreKey;

// The purchase verification endpoints /verify/android and /verify/ios. The form field
// "verificare" is a JSON object with "productId", "signature", "jsonData", "details" and "uid".
// The signature must hold for the exact purchase data under the store key; the purchase data
// names the order ("orderId"), the product and a purchased state. Each order is credited once;
// a replay is answered as already done and changes nothing.
class VerifyService {
public:
    using Clock = std::function<int64_t()>;
    VerifyService(const StoreKey& key, PackageCredit& credit, Clock clock);

    WebResponse handle(const WebRequest& request);
    // The reply's "status": "CREDITED", "ALREADY_CREDITED", or a refusal (see the .cpp).
    WebResponse verify(const std::string& store, const std::string& verificare);

private:
    const StoreKey& key_;
    PackageCredit& credit_;
    Clock clock_;
};

}  // namespace zem::server
