#pragma once
#include <memory>
#include <string>

#include "SessionSocial.h"

namespace zem {
struct CredentialOptions;
class BillingExtension;
class CredentialStore;
class HostingPage;
class HttpClient;
class SocialExtension;
}  // namespace zem

// Connects the pieces that are built apart: the session core, the screens, the popups and the
// account, store and analytics services. ZemApp makes one at start and keeps it for the run.
class AppWiring {
public:
    struct Services {
        zem::HttpClient* http = nullptr;
        zem::HostingPage* page = nullptr;
        // The configuration address; the development Facebook and store live beside it.
        std::string configBase;
    };

    explicit AppWiring(const Services& services);
    ~AppWiring();
    AppWiring(const AppWiring&) = delete;
    AppWiring& operator=(const AppWiring&) = delete;

    // Sets every hook; call once before Core starts.
    void wire();

    // The account, store and analytics services read the applied configuration and start.
    static void startAccountService();
    // The services read the applied configuration and the running target (every route).
    static void applyServiceConfig();
    // "http://host:port/cfg/" gives "http://host:port/<service>/"; anything else gives "".
    static std::string serviceBase(const std::string& configBase, const std::string& service);
    // Where the saved login is kept: the Secret Service, or the file ZEM_SAVED_LOGIN_FILE names.
    static zem::CredentialOptions credentialOptions();

private:
    void wireAccountService();

    Services services_;
    std::unique_ptr<zem::SocialExtension> facebook_;
    std::unique_ptr<zem::BillingExtension> billing_;
    std::unique_ptr<zem::CredentialStore> credentials_;
    SessionSocial session_;
    SocialSession* previousSession_ = nullptr;
};
