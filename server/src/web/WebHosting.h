#pragma once
#include "web/ConfigDocument.h"
#include "web/StaticFiles.h"
#include "web/WebRequest.h"
#include "web/WebResponse.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zem::server {

class AccountStore;
class NewAccountLimit;

// The browser build's home under /web/: the hosting page, the configuration document it points
// the client to, and the client's own files (zempoker.js, .wasm, .data) from a folder.
//
//   GET /web/ (or /web/index.html)  the hosting page. Opened without a zemCfg parameter it signs
//                                   the browser in: the player of a valid session cookie, else a
//                                   fresh guest with a new session (cookie set, HttpOnly); the page
//                                   then names /web/config.xml as zemCfg and loads zempoker.js.
//   GET /web/config.xml             the web target's configuration with that player's user id and
//                                   token; without a valid cookie the guest-on-connect pair "0"/"0".
//   POST /web/session               user_id, zemtoken: a session of the account service (/auth/)
//                                   becomes the page's player (the cookie); 403 when it is not valid.
//   GET /web/<file>                 a file of the folder (no "..", no absolute paths, no links out).
class WebHosting {
public:
    static constexpr const char* kCookie = "zem_web";
    using Clock = std::function<int64_t()>;
    struct Options {
        std::string folder;               // the client's files; empty: only the page and the config
        ConfigDocument::Settings config;  // this server's address, as the configuration hands it out
        int64_t guestBonus = 0;           // the first-time bonus of a new guest
        int64_t sessionTtlSec = 30 * 86400;
        NewAccountLimit* newAccounts = nullptr;  // new guests per address; null: no limit
    };

    WebHosting(AccountStore& store, Options options, Clock clock);
    WebResponse handle(const WebRequest& request);

    // The hosting page (same for every player: the session travels in the cookie).
    static std::string page();
    // The configuration document with the user id and token in ZEM_UID and ZEM_TOK.
    static std::string configFor(const ConfigDocument::Settings& s, const std::string& uid, const std::string& token);
    // The MIME type of a served file by its extension.
    static std::string contentType(const std::string& file);
    // The value of one cookie of a Cookie header, if it is there.
    static std::optional<std::string> cookie(const std::string& header, const std::string& name);

private:
    struct Session {
        int64_t uid;
        std::string token;
    };
    std::optional<Session> sessionOf(const WebRequest& request);
    Session newGuest();
    WebResponse signIn(const WebRequest& request);
    std::string setCookie(const Session& s) const;
    WebResponse file(const WebRequest& request) const;

    AccountStore& store_;
    Options options_;
    Clock clock_;
    StaticFiles files_;
};

}  // namespace zem::server
