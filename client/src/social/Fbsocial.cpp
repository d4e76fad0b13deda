/*
 * Sends the account requests and turns their replies into SocialEvents, then handles some of those
 * events itself to connect the player or return to the welcome screen. A request leaves through
 * send, comes back to onReply with its kind and is announced by dispatch; the handlers subscribed
 * in start take it from there. Automatic sign-in begins with the saved login and goes on through
 * getAuth for an e-mail account or through Facebook otherwise. The state is static and shared with
 * the Facebook code, and events are dropped until start has set the target.
 */
#include "social/Fbsocial.h"

#include "android_ios/AdMobCore.h"
#include "q/file/QFileLoader.h"
#include "social/SocialEvents.h"
#include "social/SocialHooks.h"
#include "social/SocialSession.h"
#include "storage/CredentialStore.h"

// Put directly before a request path in send, so any separator has to be at its end already.
std::string Fbsocial::SERVER_SOCIAL_PATH;
std::string Fbsocial::LOGIN_PATH = "login";
std::string Fbsocial::REGISTER_PATH = "register";
std::string Fbsocial::LOGIN_FACEBOOK_PATH = "login_facebook";
std::string Fbsocial::AUTH_PATH = "reset_token";
std::string Fbsocial::FORGOT_PASS_PATH = "forgot";
std::string Fbsocial::FACEBOOK_APP_ID;
std::vector<std::string> Fbsocial::FACEBOOK_extendedPermissions;
bool Fbsocial::AUTO_LOGIN = true;
bool Fbsocial::loginWithFacebook = false;
bool Fbsocial::IS_LOGGED = false;
zem::EventDispatcher* Fbsocial::stage = nullptr;
zem::SubscriptionBag Fbsocial::handlers_;
std::vector<std::unique_ptr<QFileLoader>> Fbsocial::loaders_;
bool Fbsocial::publishWanted_ = false;

namespace {
// Finished requests, removed at the next send (never while their own callback runs).
std::vector<QFileLoader*> finished;

// Reads a field as text whether the server sent it as a string or a number: both "42" and 42 give
// "42". A missing field, another type or a value that is not an object gives an empty string.
std::string textOf(const Fbsocial::Json& o, const char* key) {
    if (!o.is_object()) return {};
    auto it = o.find(key);
    if (it == o.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return it->dump();
    return {};
}
}  // namespace

void Fbsocial::reset() {
    SERVER_SOCIAL_PATH.clear();
    LOGIN_PATH = "login";
    REGISTER_PATH = "register";
    LOGIN_FACEBOOK_PATH = "login_facebook";
    AUTH_PATH = "reset_token";
    FORGOT_PASS_PATH = "forgot";
    FACEBOOK_APP_ID.clear();
    FACEBOOK_extendedPermissions.clear();
    AUTO_LOGIN = true;
    loginWithFacebook = false;
    IS_LOGGED = false;
    stage = nullptr;
    // The finished list holds plain pointers into loaders_, so the two are cleared together.
    handlers_.clear();
    loaders_.clear();
    finished.clear();
    publishWanted_ = false;
}

// Gives nullptr both when there is no extension and when it is not available, so callers need only
// one test.
zem::SocialExtension* Fbsocial::extension() {
    auto* ext = SocialHooks::facebook;
    return ext && ext->available() ? ext : nullptr;
}

void Fbsocial::dispatch(const std::string& type, std::any result) {
    if (!stage) {
        socialSession().log("[social] " + type + " before start: nobody hears it");
        return;
    }
    SocialEvents e(type, std::move(result));
    stage->dispatchEvent(e);
}

// The extension set-up runs on each call, but the target of the first call stays: subscribing
// again would handle each event twice.
void Fbsocial::start(zem::EventDispatcher& target) {
    init();
    if (stage) return;
    stage = &target;
    handlers_ += target.addEventListener(SocialEvents::ON_AUTO_LOGIN_ERROR, onAutoLoginError);
    handlers_ += target.addEventListener(SocialEvents::ON_AUTO_LOGIN, onAutoLogin);
    handlers_ += target.addEventListener(SocialEvents::ON_CONNECTION_ERROR, onConnectionError);
    handlers_ +=
        target.addEventListener(SocialEvents::ON_SERVER_DATA_ERROR, [](const zem::Event& e) { onServerDataError(&e); });
    handlers_ += target.addEventListener(SocialEvents::ON_LOGIN, [](const zem::Event& e) { onLogin(e); });
    handlers_ += target.addEventListener(SocialEvents::ON_AUTH, onAuth);
    handlers_ += target.addEventListener(SocialEvents::ON_REGISTER, onRegister);
}

Fbsocial::Json Fbsocial::decodeMsg(const std::string& text) { return Json::parse(text, nullptr, false); }

std::string Fbsocial::encodeMsg(const Json& value) { return value.dump(); }

// A store that is absent, an empty text, broken JSON and another status all count as no saved
// login.
std::optional<Fbsocial::Json> Fbsocial::isLogged() {
    if (!SocialHooks::credentials) return std::nullopt;
    auto text = SocialHooks::credentials->load(LOGIN_SAVED_VALUE);
    if (!text || text->empty()) return std::nullopt;
    Json saved = decodeMsg(*text);
    if (!saved.is_object() || textOf(saved, "status") != SocialEvents::LOGIN_OK) return std::nullopt;
    return saved;
}

// An empty text removes the entry instead of saving an empty one. A failed write is only logged,
// so the sign-in itself goes on.
void Fbsocial::saveLogged(const std::string& text) {
    if (!SocialHooks::credentials) {
        socialSession().log("[social] no credential store: the login is not kept");
        return;
    }
    const bool ok = text.empty() ? SocialHooks::credentials->remove(LOGIN_SAVED_VALUE)
                                 : SocialHooks::credentials->save(LOGIN_SAVED_VALUE, text);
    if (!ok) socialSession().log("[social] the saved login could not be written");
}

void Fbsocial::send(const std::string& path, const zem::FieldList& fields, Kind kind) {
    // Frees the loaders that are done. Erasing from the finished list inside the test keeps both
    // lists in step, which the subtraction in pendingRequests relies on.
    std::erase_if(loaders_, [](const std::unique_ptr<QFileLoader>& l) { return std::erase(finished, l.get()) > 0; });
    QFileLoaderProperties props(
        [kind](QFileLoader& l) {
            // The loader is marked finished only after onReply returns. A handler may call send,
            // and marking it earlier would let that send destroy this loader while its callback
            // and its data are still in use.
            onReply(kind, l.data);
            finished.push_back(&l);
        },
        nullptr,
        [](QFileLoader& l) {
            dispatch(SocialEvents::ON_CONNECTION_ERROR);
            finished.push_back(&l);
        },
        nullptr, false);
    QFileLoaderRequest req;
    req.vars = fields;
    req.dataFormat = "text";
    loaders_.push_back(std::make_unique<QFileLoader>(SERVER_SOCIAL_PATH + path, std::move(props), std::move(req)));
}

size_t Fbsocial::pendingRequests() { return loaders_.size() - finished.size(); }

void Fbsocial::doLogin(const zem::FieldList& fields) { send(LOGIN_PATH, fields, Kind::Login); }
void Fbsocial::doRegister(const zem::FieldList& fields) { send(REGISTER_PATH, fields, Kind::Register); }
void Fbsocial::doForgotPassword(const zem::FieldList& fields) { send(FORGOT_PASS_PATH, fields, Kind::Forgot); }

// Sends the whole saved reply back for checking, encoded as JSON in one field. The answer arrives
// in onReply as Kind::Auth.
void Fbsocial::getAuth(const Json& saved) {
    send(AUTH_PATH, {{"target", SocialHooks::target}, {"verificare", encodeMsg(saved)}}, Kind::Auth);
}

// A reply must be a JSON object with a "type" field, whatever the request was; anything else shows
// the server data error. The login is saved or cleared before the event goes out, so handlers
// already find the new state.
void Fbsocial::onReply(Kind kind, const std::string& text) {
    Json reply = decodeMsg(text);
    if (!reply.is_object() || !reply.contains("type")) {
        onServerDataError();
        return;
    }
    const std::string status = textOf(reply, "status");
    // Keeps a missing "freq" (nullopt) apart from one that is present but has no usable text (an
    // empty string).
    auto freq = [&reply]() -> std::optional<std::string> {
        if (!reply.contains("freq")) return std::nullopt;
        return textOf(reply, "freq");
    };
    switch (kind) {
        case Kind::Login:
            if (status == SocialEvents::LOGIN_OK) {
                saveLogged(text);
                dispatch(SocialEvents::ON_LOGIN, reply);
            } else if (textOf(reply, "type") == "normal") {
                // A refused e-mail sign-in is told on the login form, which stays for another try.
                doLogOut();
                dispatch(SocialEvents::ON_LOGIN_ERROR, reply);
            } else {
                // Any other type is a Facebook sign-in, which has no form to return to, so the
                // refusal is shown as a popup.
                doLogOut();
                dispatch(SocialEvents::ON_SERVER_DATA_ERROR);
            }
            break;
        case Kind::Register:
            if (status == SocialEvents::REGISTER_OK) {
                AdMobCore::overrideFreq(freq());
                // isLogged accepts only "LOGIN_OK". Saved with "REGISTER_OK", a new account would
                // not be signed in automatically at the next start.
                reply["status"] = SocialEvents::LOGIN_OK;
                saveLogged(encodeMsg(reply));
                dispatch(SocialEvents::ON_REGISTER, reply);
            } else {
                dispatch(SocialEvents::ON_REGISTER_ERROR, reply);
            }
            break;
        case Kind::Auth:
            if (status == SocialEvents::LOGIN_OK) {
                AdMobCore::overrideFreq(freq());
                saveLogged(text);
                // Carries the reply as text, not as an object, and onAuth reads it with text().
                // The type put into the event must match the accessor its handler uses, or the
                // handler sees nullptr.
                dispatch(SocialEvents::ON_AUTH, text);
            } else {
                dispatch(SocialEvents::ON_AUTO_LOGIN_ERROR, text);
            }
            break;
        case Kind::Forgot:
            dispatch(status == SocialEvents::FORGOT_OK ? SocialEvents::ON_FORGOT : SocialEvents::ON_FORGOT_ERROR,
                     reply);
            break;
    }
}

void Fbsocial::onLogin(const zem::Event& e) {
    auto* se = SocialEvents::of(e);
    if (se && se->object()) onLogin(*se->object());
}

// Shared by a fresh sign-in and by a saved login that getAuth has confirmed. The flag set here
// later decides whether doLogOut closes the Facebook session.
void Fbsocial::onLogin(const Json& reply) {
    loginWithFacebook = textOf(reply, "type") != "normal";
    IS_LOGGED = true;
    fillUserDataAndConnect(reply);
}

void Fbsocial::onRegister(const zem::Event& e) {
    auto* se = SocialEvents::of(e);
    loginWithFacebook = false;
    IS_LOGGED = true;
    if (se && se->object()) fillUserDataAndConnect(*se->object());
}

void Fbsocial::onAuth(const zem::Event& e) {
    auto* se = SocialEvents::of(e);
    if (!se || !se->text()) return;
    Json reply = decodeMsg(*se->text());
    if (textOf(reply, "type") == "normal") onLogin(reply);
}

// The id may come as a number, which textOf turns into text; a missing field is passed on as an
// empty string.
void Fbsocial::fillUserDataAndConnect(const Json& reply) {
    socialSession().connect(textOf(reply, "user_id"), textOf(reply, "zemtoken"));
}

// With AUTO_LOGIN off no event is sent at all. Otherwise having no saved login is announced as an
// error, which leads to the welcome screen.
void Fbsocial::doAutoLogin() {
    if (!AUTO_LOGIN) return;
    if (auto saved = isLogged()) dispatch(SocialEvents::ON_AUTO_LOGIN, *saved);
    else dispatch(SocialEvents::ON_AUTO_LOGIN_ERROR);
}

// Only an e-mail login is checked with the saved reply. For Facebook the saved reply just tells
// which way to go, and the sign-in request is built anew from the profile.
void Fbsocial::onAutoLogin(const zem::Event& e) {
    auto* se = SocialEvents::of(e);
    if (!se || !se->object()) return;
    const Json& saved = *se->object();
    if (textOf(saved, "status") != SocialEvents::LOGIN_OK) return;
    if (textOf(saved, "type") == "normal") getAuth(saved);
    else doLoginFacebook();
}

void Fbsocial::onAutoLoginError(const zem::Event&) {
    doLogOut();
    socialSession().changeScene("Welcome");
}

// These popups show their language texts as they are: a text is not an error id, and looking it
// up as one only put "Unkown Error :: " before it.
void Fbsocial::onConnectionError(const zem::Event&) {
    // The saved login is not touched here, so signing in again can still use it.
    socialSession().showError(socialSession().text("LOGIN_ERROR"), ErrorBehaviour::SignInAgain);
}

void Fbsocial::onServerDataError(const zem::Event*) {
    socialSession().showError(socialSession().text("SERVER_DATA_ERROR"), ErrorBehaviour::LogOut);
}

// Forgets the saved login but does not leave the game server. The Facebook session is closed only
// if that was the way in, so the flag must be read before it is cleared.
void Fbsocial::doLogOut() {
    IS_LOGGED = false;
    saveLogged("");
    if (loginWithFacebook) {
        if (auto* ext = extension()) ext->closeSession();
    }
    loginWithFacebook = false;
}

// Leaves the game server but keeps the saved login, so a later automatic sign-in still works;
// finalDoLogOut drops both.
void Fbsocial::normalLogout(const zem::Event*) {
    IS_LOGGED = false;
    socialSession().leaveGameServer();
}

void Fbsocial::finalDoLogOut(const zem::Event*) {
    // The saved login goes first, so that it is already gone when leaving the server leads back to
    // the welcome flow.
    doLogOut();
    normalLogout();
}
