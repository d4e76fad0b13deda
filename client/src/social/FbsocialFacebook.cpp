// Facebook sign-in through the social extension: set-up, session, profile, publish permission.
#include <array>
#include <cstdio>
#include <ctime>

#include "android_ios/ActionMap.h"
#include "social/Fbsocial.h"
#include "social/SocialHooks.h"
#include "social/SocialSession.h"

namespace {
const std::vector<std::string> kReadPermissions{"email", "public_profile", "user_friends"};
const std::vector<std::string> kProfileFields{"gender",   "locale",   "link", "id",         "updated_time",
                                              "verified", "timezone", "name", "first_name", "last_name"};
constexpr const char* kPublishPermission = "publish_actions";
}  // namespace

// Runs on each start. The application id and the notice handler are set only when create succeeds,
// while the event is sent either way.
void Fbsocial::init() {
    auto* ext = extension();
    if (!ext) return;
    if (ext->create()) {
        if (ext->isFacebookSupported()) ext->init(FACEBOOK_APP_ID);
        ext->setNoticeHandler(onNotice);
    } else {
        socialSession().log("[social] the social extension was already created");
    }
    ActionMap::sendFbEvent("FB_INITIATED_GG");
}

// Without an open session this only opens one; the sign-in goes on when onNotice hears
// LoginSucceeded and requests the profile.
void Fbsocial::doLoginFacebook() {
    auto* ext = extension();
    if (!ext) {
        socialSession().log("[social] no social extension: Facebook sign-in is not possible here");
        return;
    }
    if (!ext->isSessionOpen()) {
        ext->openSessionWithReadPermissions(kReadPermissions);
        return;
    }
    // Set before the profile arrives, so that doLogOut closes the session if reading the profile
    // fails.
    loginWithFacebook = true;
    askPublishPermission();
    // An open session signs in as a fresh one does, so that a game-server connection follows.
    requestProfile();
}

void Fbsocial::askPublishPermission() {
    auto* ext = extension();
    if (!ext) return;
    // Marks the coming refresh as ours and is set before the call, so a notice raised during the
    // call is recognised too.
    publishWanted_ = true;
    ext->refreshSessionPermissions();
}

void Fbsocial::requestProfile() {
    auto* ext = extension();
    if (!ext) return;
    ext->requestProfile(kProfileFields, onProfile);
}

void Fbsocial::onNotice(zem::SocialNotice notice) {
    using N = zem::SocialNotice;
    socialSession().log(std::string("[social] facebook: ") + zem::socialNoticeName(notice));
    switch (notice) {
        case N::LoginSucceeded: requestProfile(); break;
        case N::LoginCancelled:
        case N::LoginFailed:
            doLogOut();
            socialSession().changeScene("Welcome");
            break;
        case N::SessionPermissionsRefreshed:
            // Refreshes that askPublishPermission did not start must not open a permission
            // request. Clearing the mark first makes one call ask at most once.
            if (publishWanted_) {
                publishWanted_ = false;
                auto* ext = extension();
                if (ext && !ext->hasPermission(kPublishPermission))
                    ext->requestNewPublishPermissions({kPublishPermission});
            }
            break;
        // Clears the mark so that a later refresh is not taken for the answer to this one.
        case N::SessionPermissionsFailed: publishWanted_ = false; break;
        default: break;
    }
}

// Last step of the Facebook sign-in on the client: the profile and the token go to the account
// service, and the reply is handled like an e-mail login.
void Fbsocial::onProfile(const std::optional<std::string>& profile) {
    auto* ext = extension();
    // A missing profile and one that does not parse both end as a discarded value, so the single
    // is_object test below covers them.
    Json fbObj = profile ? decodeMsg(*profile) : Json(Json::value_t::discarded);
    if (!ext || !fbObj.is_object()) {
        // Without the profile no sign-in request can be built: back to the welcome screen.
        socialSession().log("[social] the Facebook profile could not be read");
        doLogOut();
        socialSession().changeScene("Welcome");
        return;
    }
    // Must be set before sending: if the service refuses the sign-in, doLogOut closes the Facebook
    // session only with this flag on.
    loginWithFacebook = true;
    Json tok = Json::object();
    tok["accessToken"] = ext->accessToken();
    tok["expireDate"] = expireDateText(ext->expirationDate());
    send(LOGIN_FACEBOOK_PATH,
         {{"target", SocialHooks::target}, {"fb_obj", encodeMsg(fbObj)}, {"fb_obj_tok", encodeMsg(tok)}}, Kind::Login);
}

std::string Fbsocial::expireDateText(std::optional<int64_t> epochSeconds) {
    if (!epochSeconds) return "null";
    // Fixed English names keep the text independent of the device's language.
    static constexpr std::array<const char*, 7> days{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t t = static_cast<std::time_t>(*epochSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return "null";
    const long offsetMin = local.tm_gmtoff / 60;
    // The sign is printed apart from the digits. An offset of -12600 seconds is -210 minutes, so
    // 210 / 60 = 3 and 210 % 60 = 30 give "GMT-0330".
    const long absMin = offsetMin < 0 ? -offsetMin : offsetMin;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %s %d %02d:%02d:%02d GMT%c%02ld%02ld %d", days[local.tm_wday % 7],
                  months[local.tm_mon % 12], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  offsetMin < 0 ? '-' : '+', absMin / 60, absMin % 60, local.tm_year + 1900);
    return buf;
}
