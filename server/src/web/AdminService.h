#pragma once
#include "web/WebRequest.h"
#include "web/WebResponse.h"

namespace zem::server {

class GameServer;

// Operator commands under /admin/, answered only to callers on this machine (a loopback peer)
// and not to another site's page (an Origin that is not this server):
//   POST /admin/premium  uid=<user id>&premium=1|0   sets the premium status (M034 to a player
//                                                    in session)
class AdminService {
public:
    explicit AdminService(GameServer& game) : game_(game) {}
    WebResponse handle(const WebRequest& request);

private:
    GameServer& game_;
};

}  // namespace zem::server
