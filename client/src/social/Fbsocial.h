#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "events/EventDispatcher.h"
#include "http/HttpRequest.h"
#include "social/SocialExtension.h"

class QFileLoader;

// The account service client: e-mail and Facebook sign-in, registration, password reset,
// automatic sign-in from the saved login, the ways out (logout variants), and the Facebook
// shares and invites. Results are announced as SocialEvents on the application's event target.
class Fbsocial {
public:
    using Json = nlohmann::ordered_json;

    static std::string SERVER_SOCIAL_PATH;
    static std::string LOGIN_PATH, REGISTER_PATH, LOGIN_FACEBOOK_PATH, AUTH_PATH, FORGOT_PASS_PATH;
    static std::string FACEBOOK_APP_ID;
    static std::vector<std::string> FACEBOOK_extendedPermissions;
    static bool AUTO_LOGIN;
    static bool loginWithFacebook;
    static bool IS_LOGGED;
    static zem::EventDispatcher* stage;
    // Where the saved login is kept in the credential store.
    static constexpr const char* LOGIN_SAVED_VALUE = "LOGIN_SAVED_VALUE";

    // Sets up the social extension; the first call also keeps the target and subscribes the
    // client's own handlers.
    static void start(zem::EventDispatcher& target);
    static void doAutoLogin();
    // The saved login when it parses and its status is "LOGIN_OK".
    static std::optional<Json> isLogged();
    static void saveLogged(const std::string& text = "");
    static void doLogin(const zem::FieldList& fields);
    static void doRegister(const zem::FieldList& fields);
    static void doForgotPassword(const zem::FieldList& fields);
    static void getAuth(const Json& saved);
    static void doLoginFacebook();
    static void doLogOut();
    static void normalLogout(const zem::Event* e = nullptr);
    static void finalDoLogOut(const zem::Event* e = nullptr);
    static void fillUserDataAndConnect(const Json& reply);
    static void onServerDataError(const zem::Event* e = nullptr);
    // A discarded value when the text is not JSON.
    static Json decodeMsg(const std::string& text);
    static std::string encodeMsg(const Json& value);

    static void doFacebookShare(const std::string& message, const std::string& link, const std::string& caption,
                                const std::string& name, const std::string& description, const std::string& picture,
                                const std::string& kind = "");
    static void doFacebookInviteFriends(const std::string& message, const std::string& link, const std::string& caption,
                                        const std::string& name, const std::string& description,
                                        const std::string& picture);

    // Handlers of the client's own events.
    static void onAutoLoginError(const zem::Event& e);
    static void onAutoLogin(const zem::Event& e);
    static void onConnectionError(const zem::Event& e);
    static void onLogin(const zem::Event& e);
    static void onLogin(const Json& reply);
    static void onAuth(const zem::Event& e);
    static void onRegister(const zem::Event& e);

    // The token's expiry as a local date text ("Tue Mar 4 17:05:09 GMT+0100 2025"), "null" without one.
    static std::string expireDateText(std::optional<int64_t> epochSeconds);
    // Requests still waiting for a reply.
    static size_t pendingRequests();

    // Back to the defaults, for tests.
    static void reset();

private:
    enum class Kind { Login, Register, Forgot, Auth };
    static void send(const std::string& path, const zem::FieldList& fields, Kind kind);
    static void onReply(Kind kind, const std::string& text);
    static void dispatch(const std::string& type, std::any result = {});
    static zem::SocialExtension* extension();
    // Facebook sign-in and sharing.
    static void init();
    static void onNotice(zem::SocialNotice notice);
    static void requestProfile();
    static void onProfile(const std::optional<std::string>& profile);
    static void askPublishPermission();

    static zem::SubscriptionBag handlers_;
    static std::vector<std::unique_ptr<QFileLoader>> loaders_;
    static bool publishWanted_;
};
