/*
 * Carries out login, permissions, sharing and events as form posts to a base URL whose JSON
 * replies decide the outcome. Every request goes through post(), which hands its handler a parsed
 * object or null, and the steps that need the player's consent pass through ask() first. A login
 * fills the token, user id, expiry and granted permissions that later requests send or update, and
 * closeSession() empties them. Outcomes reach the client as notices, as calls to the handler it
 * passed, or both.
 */
#include "social/DevFacebook.h"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace zem {

namespace {
// Two items "email" and "user_friends" give "email,user_friends"; an empty list gives an empty
// string.
std::string joinComma(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& s : items) {
        if (!out.empty()) out += ',';
        out += s;
    }
    return out;
}
// Accepts an id sent as text or as an integer, so "42" and 42 both give "42". A missing key or any
// other type gives an empty string, which the login steps treat as a failure.
std::string textOf(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
    return {};
}
}  // namespace

DevFacebook::DevFacebook(HttpClient& http, std::string baseUrl, Log log)
    : http_(http), base_(std::move(baseUrl)), log_(std::move(log)) {
    if (!log_) log_ = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    // Routes are appended directly to the base, so it has to end in a slash; an empty one is left
    // alone.
    if (!base_.empty() && base_.back() != '/') base_ += '/';
}

bool DevFacebook::create() {
    // Succeeds once; a second call returns false.
    if (!available() || created_) return false;
    created_ = true;
    return true;
}

void DevFacebook::post(const std::string& route, const FieldList& fields, Reply done) {
    // Handles of finished requests are cleared out here, at the next request, rather than from
    // inside their own callbacks.
    std::erase_if(inFlight_, [](const HttpHandle& h) { return !h.active(); });
    HttpCallbacks cb;
    cb.onComplete = [this, route, done](const HttpResponse& r) {
        // With exceptions turned off, broken text parses to a discarded value, which is not an
        // object. Broken text, an array and an object with an "error" key thus all reach the
        // handler as null.
        auto j = nlohmann::json::parse(r.body, nullptr, false);
        if (!j.is_object() || j.contains("error")) {
            log_("[fb] " + route + ": unusable reply");
            done(nullptr);
            return;
        }
        // The pointer is valid only during this call, so handlers copy what they need from it.
        done(&j);
    };
    cb.onError = [this, route, done](const HttpResponse& r) {
        log_("[fb] " + route + " failed: " + r.error);
        done(nullptr);
    };
    inFlight_.push_back(http_.sendForm(base_ + route, fields, std::move(cb)));
}

// Without a prompt the answer is yes, given before this returns. A prompt may answer later, which
// is why the callers capture their values by copy.
void DevFacebook::ask(const ConsentRequest& request, std::function<void(bool)> answer) {
    if (prompt_) prompt_(request, std::move(answer));
    else answer(true);
}

void DevFacebook::notify(SocialNotice n) {
    if (notice_) notice_(n);
}

// Replaces the whole permission set, and only when the reply has a "granted" array; otherwise it
// returns false and the old set stays. Entries that are not text are skipped, and an empty array
// clears the set and still counts as success.
bool DevFacebook::takeGranted(const nlohmann::json* reply) {
    if (!reply) return false;
    auto it = reply->find("granted");
    if (it == reply->end() || !it->is_array()) return false;
    granted_.clear();
    for (const auto& p : *it)
        if (p.is_string()) granted_.insert(p.get<std::string>());
    return true;
}

// Runs three steps in a chain: fetch a test user, ask for consent, then log in as that user.
// Nothing is stored until the last reply is accepted, so a failed or cancelled attempt leaves an
// earlier session as it was. Each way out of the chain sends exactly one notice.
void DevFacebook::openSessionWithReadPermissions(const std::vector<std::string>& permissions) {
    if (!available()) return;
    const std::string perms = joinComma(permissions);
    post("test_user", {{"app_id", appId_}}, [this, perms](const nlohmann::json* user) {
        if (!user || textOf(*user, "id").empty()) {
            notify(SocialNotice::LoginFailed);
            return;
        }
        const std::string id = textOf(*user, "id");
        ConsentRequest req;
        req.kind = ConsentRequest::Kind::Login;
        req.userName = textOf(*user, "name");
        ask(req, [this, id, perms](bool yes) {
            if (!yes) {
                notify(SocialNotice::LoginCancelled);
                return;
            }
            post("login", {{"app_id", appId_}, {"user_id", id}, {"permissions", perms}},
                 [this, id](const nlohmann::json* session) {
                     // An empty token is refused because the other methods read an empty token_ as
                     // having no session.
                     if (!session || textOf(*session, "access_token").empty()) {
                         notify(SocialNotice::LoginFailed);
                         return;
                     }
                     userId_ = id;
                     token_ = textOf(*session, "access_token");
                     auto exp = session->find("expires");
                     // Reset first so that the expiry of an earlier login cannot linger. Only a
                     // positive integer is stored: 0, a missing value or a number sent as text
                     // leaves no expiry.
                     expires_.reset();
                     if (exp != session->end() && exp->is_number_integer() && exp->get<int64_t>() > 0)
                         expires_ = exp->get<int64_t>();
                     takeGranted(session);
                     notify(SocialNotice::LoginSucceeded);
                 });
        });
    });
}

void DevFacebook::requestProfile(const std::vector<std::string>& fields, ProfileHandler done) {
    // Without a session the handler is still called, with no value and before this returns.
    if (!available() || token_.empty()) {
        if (done) done(std::nullopt);
        return;
    }
    post("me", {{"access_token", token_}, {"fields", joinComma(fields)}}, [done](const nlohmann::json* profile) {
        if (!done) return;
        if (profile) done(profile->dump());
        else done(std::nullopt);
    });
}

void DevFacebook::refreshSessionPermissions() {
    if (!available() || token_.empty()) {
        // A missing session is reported as a failure, but where the service is unavailable no
        // notice is sent at all.
        if (available()) notify(SocialNotice::SessionPermissionsFailed);
        return;
    }
    post("permissions", {{"access_token", token_}}, [this](const nlohmann::json* reply) {
        notify(takeGranted(reply) ? SocialNotice::SessionPermissionsRefreshed : SocialNotice::SessionPermissionsFailed);
    });
}

void DevFacebook::requestNewPublishPermissions(const std::vector<std::string>& permissions) {
    if (!available() || token_.empty()) {
        if (available()) notify(SocialNotice::PublishPermissionsFailed);
        return;
    }
    post("request_permissions", {{"access_token", token_}, {"permissions", joinComma(permissions)}},
         [this](const nlohmann::json* reply) {
             // Success means the reply carried a list of grants, not that the permissions asked
             // for are in it; granted_ tells which were given.
             notify(takeGranted(reply) ? SocialNotice::PublishPermissionsUpdated
                                       : SocialNotice::PublishPermissionsFailed);
         });
}

void DevFacebook::closeSession() {
    if (!available() || token_.empty()) return;
    // Copied because the logout request still needs the token after the session is cleared. The
    // session ends locally at once, and the notice does not wait for the server's reply.
    const std::string token = token_;
    token_.clear();
    userId_.clear();
    expires_.reset();
    granted_.clear();
    post("logout", {{"access_token", token}}, [](const nlohmann::json*) {});
    notify(SocialNotice::LoggedOut);
}

void DevFacebook::shareDialog(const ShareContent& content, DialogHandler done) {
    if (!available()) return;
    ConsentRequest req;
    req.kind = ConsentRequest::Kind::Share;
    req.title = content.name;
    req.detail = content.description;
    // The token is read when the answer comes, not when the dialog opens, so a login or logout in
    // between is taken into account.
    ask(req, [this, content, done](bool yes) {
        if (!yes) {
            if (done) done(DialogOutcome::Cancelled);
            return;
        }
        post("share",
             {{"access_token", token_},
              {"name", content.name},
              {"description", content.description},
              {"link", content.link},
              {"picture", content.picture}},
             [done](const nlohmann::json* reply) {
                 if (done) done(reply ? DialogOutcome::Finished : DialogOutcome::Failed);
             });
    });
}

void DevFacebook::appInviteDialog(const std::string& appLinkUrl, const std::string& previewImageUrl,
                                  DialogHandler done) {
    if (!available()) return;
    ConsentRequest req;
    req.kind = ConsentRequest::Kind::Invite;
    req.title = appLinkUrl;
    ask(req, [this, appLinkUrl, previewImageUrl, done](bool yes) {
        if (!yes) {
            if (done) done(DialogOutcome::Cancelled);
            return;
        }
        post("app_invite", {{"access_token", token_}, {"app_link", appLinkUrl}, {"preview_image", previewImageUrl}},
             [this, done](const nlohmann::json* reply) {
                 // The notice goes out before the handler is called, and only on success; failure
                 // and cancelling are told to the handler alone.
                 if (reply) notify(SocialNotice::AppInviteOpened);
                 if (done) done(reply ? DialogOutcome::Finished : DialogOutcome::Failed);
             });
    });
}

void DevFacebook::logEvent(const std::string& name) {
    if (!available()) return;
    // user_id is empty when nobody is logged in; the event is sent all the same.
    post("app_event", {{"app_id", appId_}, {"name", name}, {"user_id", userId_}}, [](const nlohmann::json*) {});
}

void DevFacebook::graphPost(const std::string& path, const FieldList& fields) {
    if (!available()) return;
    FieldList all{{"access_token", token_}};
    all.insert(all.end(), fields.begin(), fields.end());
    std::string route = "graph";
    // Ensures a slash after "graph": "me/feed" and "/me/feed" both become "graph/me/feed".
    if (path.empty() || path.front() != '/') route += '/';
    route += path;
    post(route, all, [](const nlohmann::json*) {});
}

const char* socialNoticeName(SocialNotice n) {
    switch (n) {
        case SocialNotice::LoginSucceeded: return "login_succeeded";
        case SocialNotice::LoggedOut: return "logged_out";
        case SocialNotice::LoginCancelled: return "login_cancelled";
        case SocialNotice::LoginFailed: return "login_failed";
        case SocialNotice::ReadPermissionsUpdated: return "read_permissions_updated";
        case SocialNotice::ReadPermissionsFailed: return "read_permissions_failed";
        case SocialNotice::PublishPermissionsUpdated: return "publish_permissions_updated";
        case SocialNotice::PublishPermissionsFailed: return "publish_permissions_failed";
        case SocialNotice::SessionPermissionsRefreshed: return "session_permissions_refreshed";
        case SocialNotice::SessionPermissionsFailed: return "session_permissions_failed";
        case SocialNotice::AppInviteOpened: return "app_invite_opened";
    }
    // Reached only by a value that matches none of the cases above.
    return "unknown";
}

}  // namespace zem
