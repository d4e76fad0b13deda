#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "http/HttpRequest.h"

namespace zem {

// What the social extension reports about its session, outside of a single call's reply.
enum class SocialNotice {
    LoginSucceeded,
    LoggedOut,
    LoginCancelled,
    LoginFailed,
    ReadPermissionsUpdated,
    ReadPermissionsFailed,
    PublishPermissionsUpdated,
    PublishPermissionsFailed,
    SessionPermissionsRefreshed,
    SessionPermissionsFailed,
    AppInviteOpened,
};

// A short name of a notice for log lines ("login_succeeded", ...).
const char* socialNoticeName(SocialNotice notice);

// The outcome of a share or app-invite dialog.
enum class DialogOutcome { Finished, Cancelled, Failed };

// What a dialog shows: name (the post's title), description, link and picture address.
struct ShareContent {
    std::string name;
    std::string description;
    std::string link;
    std::string picture;
};

// The question a stand-in puts to the person at the screen before it acts for them: a sign-in
// ("Continue as <user>" / "Cancel"), a share or an app invite. The answer comes back through
// the callback, true to go on.
struct ConsentRequest {
    enum class Kind { Login, Share, Invite };
    Kind kind = Kind::Login;
    std::string userName;  // the account the sign-in would use
    std::string title;     // share: the post's name; invite: the app link
    std::string detail;    // share: the description
};
using ConsentPrompt = std::function<void(const ConsentRequest&, std::function<void(bool)> answer)>;

// Facebook as the client sees it on a phone: the session, the profile, permissions, the share
// and app-invite dialogs, app events and one Graph post. Every reply arrives later, from the
// main loop; nothing blocks.
class SocialExtension {
public:
    using NoticeHandler = std::function<void(SocialNotice)>;
    using ProfileHandler = std::function<void(std::optional<std::string> profileJson)>;
    using DialogHandler = std::function<void(DialogOutcome)>;

    virtual ~SocialExtension() = default;

    // False when the device has no such extension; every other call then does nothing.
    virtual bool available() const = 0;
    // Creates the extension's instance: true the first time, false (refused) afterwards.
    virtual bool create() = 0;
    // True when Facebook can run on this device.
    virtual bool isFacebookSupported() const = 0;
    virtual void init(const std::string& appId) = 0;
    // Where notices go; one handler at a time.
    virtual void setNoticeHandler(NoticeHandler handler) = 0;

    virtual bool isSessionOpen() const = 0;
    // Opens a session asking for these read permissions; the result is a notice
    // (LoginSucceeded, LoginCancelled or LoginFailed).
    virtual void openSessionWithReadPermissions(const std::vector<std::string>& permissions) = 0;
    // The signed-in user's profile with these fields, as a JSON object text; nullopt on failure.
    virtual void requestProfile(const std::vector<std::string>& fields, ProfileHandler done) = 0;
    virtual std::string accessToken() const = 0;
    // Seconds since the epoch when the token runs out; nullopt when it does not.
    virtual std::optional<int64_t> expirationDate() const = 0;
    // Refreshes the granted permissions (notice SessionPermissionsRefreshed or ...Failed).
    virtual void refreshSessionPermissions() = 0;
    virtual bool hasPermission(const std::string& name) const = 0;
    // Asks for more publish permissions (notice PublishPermissionsUpdated or ...Failed).
    virtual void requestNewPublishPermissions(const std::vector<std::string>& permissions) = 0;
    virtual void closeSession() = 0;

    virtual void shareDialog(const ShareContent& content, DialogHandler done) = 0;
    virtual void appInviteDialog(const std::string& appLinkUrl, const std::string& previewImageUrl,
                                 DialogHandler done) = 0;
    // A custom app event that carries only its name.
    virtual void logEvent(const std::string& name) = 0;
    // A POST to a Graph path ("/me/feed") with the session's token; the outcome is not reported.
    virtual void graphPost(const std::string& path, const FieldList& fields) = 0;
};

}  // namespace zem
