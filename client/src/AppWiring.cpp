#include "AppWiring.h"

#include <cstdio>
#include <cstdlib>

#include "Core.h"
#include "ServiceConfig.h"
#include "Settings.h"
#include "android/BuyIn.h"
#include "android_ios/ActionMap.h"
#include "android_ios/Analytics.h"
#include "billing/DevStore.h"
#include "display/Stage.h"
#include "q/Q.h"
#include "social/ConsentDialog.h"
#include "social/Fbsocial.h"
#include "social/PurchaseSheet.h"
#include "social/SocialHooks.h"
#include "social/DevFacebook.h"
#include "storage/CredentialStore.h"

namespace {
void logLine(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }
}  // namespace

// The services read their settings once the configuration document has been applied. The target
// is read here too: a page that hands over its configuration makes the run a "web" one.
void AppWiring::applyServiceConfig() {
    SocialHooks::target = Core::TARGET;
    Fbsocial::SERVER_SOCIAL_PATH = ServiceConfig::SERVER_SOCIAL_PATH;
    Fbsocial::FACEBOOK_APP_ID = ServiceConfig::FACEBOOK_APP_ID;
    Fbsocial::FACEBOOK_extendedPermissions = ServiceConfig::FACEBOOK_extendedPermissions;
    Fbsocial::loginWithFacebook = ServiceConfig::loginWithFacebook;
    BuyIn::SERVER_VERIFICATION_LINK = ServiceConfig::SERVER_VERIFICATION_LINK;
    BuyIn::PUBLIC_KEY = ServiceConfig::PUBLIC_KEY;
    ActionMap::canSend = ServiceConfig::canSend ? "true" : "";
    Analytics::UA = ServiceConfig::UA;
}

AppWiring::AppWiring(const Services& services) : services_(services) {}

AppWiring::~AppWiring() {
    // The services forget the extensions, the stage and their subscriptions with them, so that
    // a later run in the same process (the live tests) wires everything afresh.
    Fbsocial::reset();
    BuyIn::reset();
    SocialHooks::reset();
    if (SocialSession::installed() && &SocialSession::current() == &session_) SocialSession::install(previousSession_);
}

zem::CredentialOptions AppWiring::credentialOptions() {
    zem::CredentialOptions options;
    options.log = logLine;
    // ZEM_SAVED_LOGIN_FILE keeps the saved login in that file (made readable by its owner only)
    // instead of the Secret Service: for machines without one, and for tests that must not
    // touch the user's keyring.
    if (const char* file = std::getenv("ZEM_SAVED_LOGIN_FILE"); file && *file) {
        options.fallbackFile = file;
        options.useSecretService = false;
    }
    return options;
}

std::string AppWiring::serviceBase(const std::string& configBase, const std::string& service) {
    const std::string cfg = "/cfg/";
    if (configBase.size() < cfg.size() || configBase.compare(configBase.size() - cfg.size(), cfg.size(), cfg) != 0)
        return {};
    return configBase.substr(0, configBase.size() - cfg.size()) + "/" + service + "/";
}

void AppWiring::wire() { wireAccountService(); }

void AppWiring::wireAccountService() {
    if (services_.http) {
        auto facebook =
            std::make_unique<zem::DevFacebook>(*services_.http, serviceBase(services_.configBase, "fb"), logLine);
        facebook->setConsentPrompt(ConsentDialog::prompt());
        facebook_ = std::move(facebook);
#ifndef __EMSCRIPTEN__
        // A page has no store: its bank buys through the page's buy hook.
        auto store =
            std::make_unique<zem::DevStore>(*services_.http, serviceBase(services_.configBase, "store"), logLine);
        store->setPurchasePrompt(PurchaseSheet::prompt());
        billing_ = std::move(store);
#endif
    }
    credentials_ = zem::CredentialStore::open(credentialOptions());

    SocialHooks::facebook = facebook_.get();
    SocialHooks::billing = billing_.get();
    SocialHooks::credentials = credentials_.get();
    SocialHooks::page = services_.page;
    SocialHooks::target = Core::TARGET;
    previousSession_ = SocialSession::install(&session_);
}

void AppWiring::startAccountService() {
    applyServiceConfig();
    if (Q::stage) Fbsocial::start(*Q::stage);
}
