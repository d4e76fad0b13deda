/*
 * Answers who sent a request, from the peer address, the Origin header or a presented session. The
 * session lookup parses the claimed account id first and asks the account store about the token
 * only when that id is usable.
 */
#include "web/CallerChecks.h"

#include "economy/AccountStore.h"
#include "web/WebHosting.h"

#include <boost/asio/ip/address.hpp>

namespace zem::server::CallerChecks {

bool loopback(const std::string& peer) {
    boost::system::error_code ec;
    auto a = boost::asio::ip::make_address(peer, ec);
    if (ec) return false;
    if (a.is_v6() && a.to_v6().is_v4_mapped())
        return boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, a.to_v6()).is_loopback();
    return a.is_loopback();
}

bool sameOrigin(const WebRequest& request) {
    const std::string origin = request.header("origin");
    if (origin.empty()) return true;
    const std::string host = request.header("host");
    return !host.empty() && (origin == "http://" + host || origin == "https://" + host);
}

bool parseUid(const std::string& s, int64_t& out) {
    // Eighteen characters, sign included, always fit an int64_t, so std::stoll below cannot
    // overflow and throw.
    if (s.empty() || s.size() > 18) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return false;
    out = std::stoll(s);
    return true;
}

std::optional<int64_t> sessionUid(const WebRequest& request, AccountStore& store, int64_t nowSec,
                                  const std::string& uidField) {
    int64_t uid = 0;
    if (auto value = WebHosting::cookie(request.header("cookie"), WebHosting::kCookie)) {
        const auto colon = value->find(':');
        // Id 0 never counts as a session. A cookie that fails here is not final: the form fields
        // are tried next.
        if (colon != std::string::npos && parseUid(value->substr(0, colon), uid) && uid != 0 &&
            colon + 1 < value->size() && store.checkSession(uid, value->substr(colon + 1), nowSec))
            return uid;
    }
    const FormFields f = request.formFields();
    const std::string token = f.get("zemtoken");
    if (!token.empty() && parseUid(f.get(uidField), uid) && uid != 0 && store.checkSession(uid, token, nowSec))
        return uid;
    return std::nullopt;
}

}  // namespace zem::server::CallerChecks
