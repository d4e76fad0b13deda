/*
 * Imitates the parts of Facebook the client uses, for a single configured test user. A sign-in
 * creates a token and stores its hash with the granted permissions and an expiry time; the
 * profile, permission and posting routes look that row up again before they answer. Shares,
 * invites and feed posts are stored as web events and then passed to an optional callback.
 * Permissions travel as comma-separated text, turned into a set whenever they are merged or
 * tested.
 */
#include "web/FacebookDev.h"

#include "db/Database.h"
#include "web/WebCrypto.h"
#include "web/WebEvents.h"

#include <set>

namespace zem::server {

namespace {
WebResponse fbError(int status, const std::string& reason) { return WebResponse::json({{"error", reason}}, status); }
WebResponse badToken() { return fbError(401, "invalid token"); }

std::set<std::string> splitComma(const std::string& s) {
    std::set<std::string> out;
    std::string cur;
    // The added comma flushes the last item, so no extra step is needed after the loop. Empty
    // items vanish, spaces are dropped and the set removes duplicates: "email,
    // user_friends,,email" gives email and user_friends.
    for (char c : s + ",") {
        if (c == ',') {
            if (!cur.empty()) out.insert(cur);
            cur.clear();
        } else if (c != ' ') {
            cur.push_back(c);
        }
    }
    return out;
}

// The set is sorted, so equal permissions always produce the same text, whatever order the client
// sent them in.
std::string joinComma(const std::set<std::string>& items) {
    std::string out;
    for (const auto& s : items) out += (out.empty() ? "" : ",") + s;
    return out;
}

nlohmann::json granted(const std::string& permissions) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& p : splitComma(permissions)) list.push_back(p);
    return {{"granted", list}};
}
}  // namespace

FacebookDev::FacebookDev(Database& db, Options options, Clock clock)
    : db_(db), options_(std::move(options)), clock_(std::move(clock)) {}

// Finds the row by the token's hash, since the token itself is not stored. Empty, unknown and
// expired tokens all give the same empty result, which the routes answer with 401.
std::optional<FacebookDev::Session> FacebookDev::session(const std::string& accessToken) {
    if (accessToken.empty()) return std::nullopt;
    auto q = db_.cached("SELECT fb_id, permissions FROM web_fb_tokens WHERE token_hash = ? AND expires_at > ?");
    q.bind(1, WebCrypto::sha256Hex(accessToken)).bind(2, clock_());
    if (!q.step()) return std::nullopt;
    return Session{q.getText(0), q.getText(1)};
}

std::optional<std::string> FacebookDev::tokenOwner(const std::string& accessToken) {
    auto s = session(accessToken);
    if (!s) return std::nullopt;
    return s->userId;
}

WebResponse FacebookDev::handle(const WebRequest& request) {
    // The prefix is cut off by length without being compared, so the caller must pass only paths
    // that begin with "/fb/".
    const std::string route = request.path.substr(std::string("/fb/").size());
    // This page is opened as a link in a browser, so it has to be served before the POST check
    // below.
    if (route == "app" && (request.method == "GET" || request.method == "HEAD")) {
        // Where shares and invites link to.
        WebResponse page = WebResponse::text(200, "<!doctype html><title>Zem Poker</title><h1>Zem Poker</h1>\n");
        page.contentType = "text/html; charset=utf-8";
        return page;
    }
    if (request.method != "POST") return WebResponse::text(405, "POST only\n");
    const FormFields f = request.formFields();
    if (route == "test_user") {
        if (f.get("app_id").empty()) return fbError(400, "no app id");
        return WebResponse::json({{"id", options_.user.id}, {"name", options_.user.name}});
    }
    if (route == "login") return login(f);
    if (route == "me") return me(f);
    // Both routes share one method; the flag tells whether the posted permissions are added or the
    // current ones just listed.
    if (route == "permissions") return permissions(f, false);
    if (route == "request_permissions") return permissions(f, true);
    if (route == "logout") return logout(f);
    if (route == "share") return record("fb_share", f, f.get("name"));
    if (route == "app_invite") return record("fb_invite", f, f.get("app_link"));
    if (route == "graph/me/feed" || route == "me/feed") return record("fb_feed", f, f.get("name"));
    if (route == "app_event") {
        if (f.get("app_id").empty()) return fbError(400, "no app id");
        const std::string name = f.get("name");
        if (name.empty()) return fbError(400, "an event needs a name");
        WebEvents::record(db_, "fb_app_event", f.get("user_id"), name, "", clock_());
        return WebResponse::json(nlohmann::json::object());
    }
    return fbError(404, "unknown route");
}

WebResponse FacebookDev::login(const FormFields& f) {
    if (f.get("app_id").empty()) return fbError(400, "no app id");
    if (f.get("user_id") != options_.user.id) return fbError(400, "unknown test user");
    const std::string perms = joinComma(splitComma(f.get("permissions")));
    const std::string token = "DEV" + WebCrypto::randomHex(16);
    const int64_t now = clock_();
    const int64_t expires = now + options_.tokenTtlSec;
    Transaction tx(db_);
    // Each sign-in clears out expired rows, which keeps the table from growing. The bound matches
    // the lookup: a token whose expiry equals the current second is already dead in both.
    db_.cached("DELETE FROM web_fb_tokens WHERE expires_at <= ?").bind(1, now).run();
    db_.cached("INSERT INTO web_fb_tokens(token_hash, fb_id, permissions, expires_at) VALUES (?, ?, ?, ?)")
        .bind(1, WebCrypto::sha256Hex(token))
        .bind(2, options_.user.id)
        .bind(3, perms)
        .bind(4, expires)
        .run();
    tx.commit();
    nlohmann::json reply = granted(perms);
    // The plain token leaves the server only in this reply; afterwards just its hash is known.
    reply["access_token"] = token;
    reply["expires"] = expires;
    reply["user_id"] = options_.user.id;
    return WebResponse::json(reply);
}

WebResponse FacebookDev::me(const FormFields& f) {
    auto s = session(f.get("access_token"));
    if (!s) return badToken();
    const TestUser& u = options_.user;
    nlohmann::json all = {{"id", u.id},
                          {"name", u.name},
                          {"first_name", u.firstName},
                          {"last_name", u.lastName},
                          {"gender", u.gender},
                          {"locale", u.locale},
                          {"link", options_.profileBase + u.id},
                          {"timezone", u.timezone},
                          {"updated_time", "2026-01-01T00:00:00+0000"},
                          {"verified", true}};
    // The address is added only if the token holds the "email" permission; without it, a request
    // for that field is passed over like an unknown one.
    if (splitComma(s->permissions).count("email")) all["email"] = u.email;
    std::set<std::string> fields = splitComma(f.get("fields"));
    // With no field list the reply is just id and name. Otherwise it holds the requested fields
    // that exist, plus the id: "name,foo" gives name and id.
    if (fields.empty()) return WebResponse::json({{"id", u.id}, {"name", u.name}});
    nlohmann::json out = nlohmann::json::object();
    for (const auto& name : fields)
        if (all.contains(name)) out[name] = all[name];
    out["id"] = u.id;
    return WebResponse::json(out);
}

WebResponse FacebookDev::permissions(const FormFields& f, bool add) {
    const std::string token = f.get("access_token");
    auto s = session(token);
    if (!s) return badToken();
    if (!add) return WebResponse::json(granted(s->permissions));
    // Permissions are only ever added here: a token with "email" that asks for "user_friends" ends
    // with "email,user_friends". The token and its expiry stay as they were.
    std::set<std::string> perms = splitComma(s->permissions);
    for (const auto& p : splitComma(f.get("permissions"))) perms.insert(p);
    const std::string joined = joinComma(perms);
    Transaction tx(db_);
    db_.cached("UPDATE web_fb_tokens SET permissions = ? WHERE token_hash = ?")
        .bind(1, joined)
        .bind(2, WebCrypto::sha256Hex(token))
        .run();
    tx.commit();
    return WebResponse::json(granted(joined));
}

WebResponse FacebookDev::record(const std::string& kind, const FormFields& f, const std::string& name) {
    auto s = session(f.get("access_token"));
    if (!s) return badToken();
    nlohmann::json data = nlohmann::json::object();
    // The access token is left out so that it does not end up in the stored event.
    for (const auto& [k, v] : f.all())
        if (k != "access_token" && k != "id") data[k] = v;
    // Form values may hold invalid UTF-8, on which dump() throws by default; the replace handler
    // writes a substitution character instead.
    WebEvents::record(db_, kind, s->userId, name, data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                      clock_());
    // The callback runs after the event is stored, and only if one was set, since calling an empty
    // std::function throws.
    if (options_.recorded) options_.recorded(kind, s->userId, f);
    // The reply's shape depends on the kind: an invite gets an empty object, a feed post "id" and
    // a share "post_id". The post id is the user id, an underscore and random hex.
    if (kind == "fb_invite") return WebResponse::json(nlohmann::json::object());
    const std::string post = s->userId + "_" + WebCrypto::randomHex(6);
    if (kind == "fb_feed") return WebResponse::json({{"id", post}});
    return WebResponse::json({{"post_id", post}});
}

WebResponse FacebookDev::logout(const FormFields& f) {
    const std::string token = f.get("access_token");
    // Only an empty token is refused. Deleting an unknown or expired one matches no live row and
    // still succeeds, so logging out twice does no harm.
    if (token.empty()) return badToken();
    Transaction tx(db_);
    db_.cached("DELETE FROM web_fb_tokens WHERE token_hash = ?").bind(1, WebCrypto::sha256Hex(token)).run();
    tx.commit();
    return WebResponse::json(nlohmann::json::object());
}

}  // namespace zem::server
