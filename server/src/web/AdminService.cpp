/*
 * Lets a local operator switch an account's premium status over HTTP, checking the caller before
 * the path, method or form, so others get the same 403 whatever they ask.
 */
#include "web/AdminService.h"

#include "Integer.h"

#include "game/GameServer.h"
#include "web/CallerChecks.h"

namespace zem::server {

WebResponse AdminService::handle(const WebRequest& request) {
    if (!CallerChecks::loopback(request.peer) || !CallerChecks::sameOrigin(request))
        return WebResponse::json({{"status", "FORBIDDEN"}}, 403);
    if (request.path != "/admin/premium") return WebResponse::notFound();
    if (request.method != "POST") return WebResponse::text(405, "POST only\n");
    FormFields f = request.formFields();
    const std::string uidText = f.get("uid"), flag = f.get("premium");
    // Both fields must parse before the game is touched: only "1" and "0" count as a flag, so a
    // missing or misspelled one cannot switch premium off by accident.
    const auto uid = parseInteger(uidText);
    if (!uid) return WebResponse::json({{"status", "MALFORMED"}}, 400);
    if (flag != "1" && flag != "0") return WebResponse::json({{"status", "MALFORMED"}}, 400);
    if (!game_.setPremium(*uid, flag == "1")) return WebResponse::json({{"status", "UNKNOWN_ACCOUNT"}}, 404);
    return WebResponse::json({{"status", "OK"}, {"premium", flag == "1"}});
}

}  // namespace zem::server
