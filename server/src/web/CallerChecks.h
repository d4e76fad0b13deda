#pragma once
#include "web/WebRequest.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zem::server {

class AccountStore;

// Who is calling: the checks on a request's sender that several services share.
namespace CallerChecks {

// The peer is this machine (127.0.0.0/8, ::1, or an IPv4-mapped loopback address).
bool loopback(const std::string& peer);
// The request carries no Origin header (not sent by another site's page), or this server's own
// (http:// or https:// followed by the Host header).
bool sameOrigin(const WebRequest& request);
// The account whose session the caller presents: the hosting page's cookie ("zem_web" =
// "<uid>:<token>"), else the form fields `uidField` and "zemtoken". Empty when neither is a live
// session.
std::optional<int64_t> sessionUid(const WebRequest& request, AccountStore& store, int64_t nowSec,
                                  const std::string& uidField = "uid");
// A decimal account id (a minus sign allowed: guests), at most 18 digits.
bool parseUid(const std::string& text, int64_t& out);

}  // namespace CallerChecks

}  // namespace zem::server
