#pragma once
#include "web/WebRequest.h"
#include "web/WebResponse.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zem::server {

class Database;

// The development Facebook under /fb/ (the API of client/platform/social/README.md): one
// configurable test user, access tokens issued by the sign-in (stored hashed, with expiry), the
// profile, permissions, the share and app-invite dialogs, feed posts and app events (recorded in
// web_events). All routes are form posts answering JSON; a refusal is {"error": "<reason>"} with
// status 400, or 401 for an unknown or expired token.
class FacebookDev {
public:
    struct TestUser {
        std::string id = "100000000000123";
        std::string name = "Dana Tester";
        std::string firstName = "Dana";
        std::string lastName = "Tester";
        std::string gender = "female";
        std::string locale = "en_US";
        std::string email = "dana.tester@example.com";
        int timezone = 0;
    };
    struct Options {
        TestUser user;
        int64_t tokenTtlSec = 60 * 86400;
        std::string profileBase = "http://127.0.0.1/fb/profile/";  // the "link" field's start
        // Told of every share, feed post and invite once recorded: the event kind ("fb_share",
        // "fb_feed", "fb_invite"), the Facebook user and the posted fields.
        std::function<void(const std::string&, const std::string&, const FormFields&)> recorded;
    };
    using Clock = std::function<int64_t()>;

    FacebookDev(Database& db, Options options, Clock clock);
    WebResponse handle(const WebRequest& request);
    // The Facebook user id owning a live access token.
    std::optional<std::string> tokenOwner(const std::string& accessToken);

private:
    struct Session {
        std::string userId;
        std::string permissions;  // comma-separated
    };
    std::optional<Session> session(const std::string& accessToken);
    WebResponse login(const FormFields& f);
    WebResponse me(const FormFields& f);
    WebResponse permissions(const FormFields& f, bool add);
    WebResponse record(const std::string& kind, const FormFields& f, const std::string& name);
    WebResponse logout(const FormFields& f);

    Database& db_;
    Options options_;
    Clock clock_;
};

}  // namespace zem::server
