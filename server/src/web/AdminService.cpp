#include "web/AdminService.h"

#include "Integer.h"

#include "game/GameServer.h"

#include <boost/asio/ip/address.hpp>

namespace zem::server {

bool AdminService::loopback(const std::string& peer) {
    boost::system::error_code ec;
    auto a = boost::asio::ip::make_address(peer, ec);
    if (ec) return false;
    if (a.is_v6() && a.to_v6().is_v4_mapped())
        return boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, a.to_v6()).is_loopback();
    return a.is_loopback();
}

WebResponse AdminService::handle(const WebRequest& request) {
    if (!loopback(request.peer)) return WebResponse::json({{"status", "FORBIDDEN"}}, 403);
    if (request.path != "/admin/premium") return WebResponse::notFound();
    if (request.method != "POST") return WebResponse::text(405, "POST only\n");
    FormFields f = request.formFields();
    const std::string uidText = f.get("uid"), flag = f.get("premium");
    const auto uid = parseInteger(uidText);
    if (!uid) return WebResponse::json({{"status", "MALFORMED"}}, 400);
    if (flag != "1" && flag != "0") return WebResponse::json({{"status", "MALFORMED"}}, 400);
    if (!game_.setPremium(*uid, flag == "1")) return WebResponse::json({{"status", "UNKNOWN_ACCOUNT"}}, 404);
    return WebResponse::json({{"status", "OK"}, {"premium", flag == "1"}});
}

}  // namespace zem::server
