#pragma once
#include "web/ClientFiles.h"
#include "web/ConfigDocument.h"
#include "web/PagePolicy.h"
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
//   GET /web/ (or /web/index.html)  the hosting page, the same for every browser: it names
//                                   /web/config.xml as zemCfg and loads the client's files by their
//                                   content-addressed names. Sent with its ETag (If-None-Match: 304),
//                                   a Content-Security-Policy and framing limited to the embedding hosts.
//   GET /web/config.xml             the web target's configuration with the page's player: the player
//                                   of a valid session cookie, else (when the client starts, asking from
//                                   this server's own page) a fresh guest with a new session (cookie
//                                   set, HttpOnly, Secure over HTTPS); past the address's share of new
//                                   accounts, or asked from elsewhere, the guest-on-connect pair "0"/"0".
//   POST /web/session               user_id, zemtoken: a session of the account service (/auth/)
//                                   becomes the page's player (the cookie); 403 when it is not valid.
//   GET /web/<file>                 a file of the folder (no "..", no absolute paths, no links out);
//                                   by its content-addressed name it is cached for good (immutable);
//                                   NAME.br / NAME.gz beside it are sent to browsers that take them.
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
        PagePolicy::Options policy;              // what the page may load, connect to and be framed by
    };

    WebHosting(AccountStore& store, Options options, Clock clock);
    WebResponse handle(const WebRequest& request);

    // The hosting page (same for every player: the session travels in the cookie).
    static std::string page();
    // The page as served: the client's files named by their content.
    std::string servedPage() const;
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
    std::string setCookie(const Session& s, bool https) const;
    WebResponse hostingPage(const WebRequest& request) const;
    WebResponse configuration(const WebRequest& request);
    WebResponse file(const WebRequest& request) const;

    AccountStore& store_;
    Options options_;
    Clock clock_;
    ClientFiles files_;
};

}  // namespace zem::server
