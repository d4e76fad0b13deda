#pragma once
#include "web/LoginLimiter.h"
#include "web/PasswordHasher.h"
#include "web/WebRequest.h"
#include "web/WebResponse.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zem::server {

class AccountStore;
class Database;
class NewAccountLimit;

// The account web service under /auth/: login, register, forgot, reset_password, login_facebook
// and reset_token. Form posts in, JSON replies with "type", "status", "user_id", "zemtoken", "freq"
// and, on a refusal, "err_code" (a key of the language file). The tokens it issues are the
// game's session tokens, so the zone login accepts them.
class AuthService {
public:
    struct Options {
        int64_t firstTimeBonus = 0;
        int64_t firstTimeBonusFacebook = 0;
        int64_t tokenTtlSec = 30 * 86400;
        std::string freq = "3,6";  // the ad frequencies handed to the client
        int passwordIterations = PasswordHasher::kDefaultIterations;
        // Failed logins cost nothing up to the free count; after it each one doubles the wait
        // before the next try (from 1 s) up to the ceiling. A valid token is never made to wait.
        int freeFailuresPerAccount = 3;
        int64_t maxAccountDelaySec = 30;
        int freeFailuresPerAddress = 10;  // failed logins and refreshes of one caller address
        int64_t maxAddressDelaySec = 60;
        int freeResetsPerAddress = 10;     // reset requests and bad reset codes of one address
        int64_t limitWindowSec = 15 * 60;  // a key that has not failed for this long starts over
        int64_t resetCodeTtlSec = 3600;    // how long a password-reset code holds
        // Where reset mails go: the development mail outbox, a file the mails are appended to.
        // Empty: no mail is written.
        std::string mailOutbox;
        NewAccountLimit* newAccounts = nullptr;  // registrations per address; null: no limit
    };
    // Who owns a development-Facebook access token (the Facebook user id), if it is valid.
    using FacebookCheck = std::function<std::optional<std::string>(const std::string& accessToken)>;
    using Clock = std::function<int64_t()>;

    AuthService(Database& db, AccountStore& store, Options options, FacebookCheck facebook, Clock clock);

    WebResponse handle(const WebRequest& request);

    WebResponse login(const FormFields& f, const std::string& peer);
    WebResponse registerAccount(const FormFields& f, const std::string& peer);
    WebResponse forgot(const FormFields& f, const std::string& peer);
    WebResponse loginFacebook(const FormFields& f);
    WebResponse resetToken(const FormFields& f, const std::string& peer);
    WebResponse resetPassword(const FormFields& f, const std::string& peer);

private:
    void mail(const std::string& to, const std::string& subject, const std::string& text);
    nlohmann::json signedIn(int64_t uid, const std::string& type, const std::string& status,
                            const std::string& username);

    Database& db_;
    AccountStore& store_;
    Options options_;
    PasswordHasher hasher_;
    FacebookCheck facebook_;
    Clock clock_;
    LoginLimiter accountLimit_;
    LoginLimiter addressLimit_;
    LoginLimiter resetLimit_;
    std::string dummyHash_;
};

}  // namespace zem::server
