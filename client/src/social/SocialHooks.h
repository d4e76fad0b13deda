#pragma once
#include <string>

namespace zem {
class BillingExtension;
class CredentialStore;
class HostingPage;
class SocialExtension;
}  // namespace zem

// The platform services the account, store and analytics services run on. The application
// fills them at start; reset() puts the defaults back (tests). What the services ask of the
// session above them goes through SocialSession.
struct SocialHooks {
    // Platform services; nullptr means the device has none.
    static zem::SocialExtension* facebook;
    static zem::BillingExtension* billing;
    static zem::CredentialStore* credentials;
    // The hosting page of the "web" target.
    static zem::HostingPage* page;

    // The build target: "android", "ios" or "web".
    static std::string target;
    // Facebook's app-link address is this followed by the application id.
    static std::string appLinkBase;

    static void reset();
};
