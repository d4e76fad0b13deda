/*
 * Answers the account requests of the web API: password and Facebook login, registration, password
 * reset and token renewal. A handler checks its input and, where one applies, a failure limit,
 * finds the uid in the web_* tables, loads the account from the store and ends a successful
 * sign-in in signedIn, which issues the session token. Names and addresses are folded on writing
 * and on lookup alike, so both sides must keep using the same fold. The limiters are shared
 * between handlers through their key prefixes: "addr:" links login and token renewal, "reset:"
 * links the two steps of a password reset.
 */
#include "web/AuthService.h"

#include "Integer.h"

#include "db/Database.h"
#include "economy/AccountStore.h"
#include "economy/Achievements.h"
#include "web/AccountRules.h"
#include "web/WebCrypto.h"
#include "zone/NewAccountLimit.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace zem::server {

namespace {
nlohmann::json refusal(const std::string& type, const std::string& status, const std::string& errCode) {
    return {{"type", type}, {"status", status}, {"err_code", errCode}};
}

// A JSON text that parses to an object, or null.
nlohmann::json parseObject(const std::string& text) {
    // With exceptions turned off, bad JSON gives a discarded value, which is no object and so
    // becomes null like an array or a bare number.
    auto j = nlohmann::json::parse(text, nullptr, false);
    return j.is_object() ? j : nlohmann::json();
}

// Accepts an id sent as a string or as an integer: 42 and "42" both give "42". A missing key or
// another type gives an empty text, which callers treat as absent.
std::string textOf(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
    return {};
}

// Leaves out unchanged when the text is not an integer.
bool toUid(const std::string& s, int64_t& out) {
    auto v = parseInteger(s);
    if (v) out = *v;
    return v.has_value();
}
}  // namespace

// The three limiters count separately: wrong passwords per account, failures per address, and
// resets per address. dummyHash_ is made by the same hasher from random text, so checking a
// password against it costs what a real check with the current iterations costs.
AuthService::AuthService(Database& db, AccountStore& store, Options options, FacebookCheck facebook, Clock clock)
    : db_(db),
      store_(store),
      options_(std::move(options)),
      hasher_(options_.passwordIterations),
      facebook_(std::move(facebook)),
      clock_(std::move(clock)),
      accountLimit_(options_.freeFailuresPerAccount, options_.maxAccountDelaySec, options_.limitWindowSec),
      addressLimit_(options_.freeFailuresPerAddress, options_.maxAddressDelaySec, options_.limitWindowSec),
      resetLimit_(options_.freeResetsPerAddress, options_.maxAddressDelaySec, options_.limitWindowSec),
      dummyHash_(hasher_.hash(WebCrypto::randomHex(8))) {}

WebResponse AuthService::handle(const WebRequest& request) {
    if (request.method != "POST") return WebResponse::text(405, "POST only\n");
    FormFields f = request.formFields();
    // Takes what follows the last slash. Without a slash rfind gives npos, npos + 1 wraps to 0,
    // and the whole path is the operation.
    const std::string op = request.path.substr(request.path.rfind('/') + 1);
    if (op == "login") return login(f, request.peer);
    if (op == "register") return registerAccount(f, request.peer);
    if (op == "forgot") return forgot(f, request.peer);
    if (op == "login_facebook") return loginFacebook(f);
    if (op == "reset_token") return resetToken(f, request.peer);
    if (op == "reset_password") return resetPassword(f, request.peer);
    return WebResponse::notFound();
}

// Opens a session without checking anything, so the caller must already have proved who the user
// is and, for an existing account, that it is not banned.
nlohmann::json AuthService::signedIn(int64_t uid, const std::string& type, const std::string& status,
                                     const std::string& username) {
    std::string token = store_.createSession(uid, clock_(), options_.tokenTtlSec);
    return {{"type", type},      {"status", status},      {"user_id", std::to_string(uid)},
            {"zemtoken", token}, {"freq", options_.freq}, {"username", username}};
}

WebResponse AuthService::login(const FormFields& f, const std::string& peer) {
    const std::string name = f.get("username");
    const std::string password = f.get("password");
    if (name.empty() || password.empty())
        return WebResponse::json(refusal("normal", "LOGIN_ERROR", "ACCOUNT_FIELDS_EMPTY"));
    const int64_t now = clock_();
    // The key uses the folded name, so changing the case of letters does not start a new count.
    const std::string accountKey = "login:" + AccountRules::fold(name);
    const std::string addressKey = "addr:" + peer;
    // Tested before the lookup and the costly hash, so a blocked caller causes neither. A refused
    // try is not counted as another failure.
    if (accountLimit_.blocked(accountKey, now) || addressLimit_.blocked(addressKey, now))
        return WebResponse::json(refusal("normal", "LOGIN_ERROR", "ACCOUNT_TRY_LATER"));

    int64_t uid = 0;
    std::string hash;
    {
        // One parameter serves both columns. A user name may not contain "@" and an address must,
        // so a text cannot match one account by name and another by address.
        auto q = db_.cached("SELECT uid, password_hash FROM web_logins WHERE username_key = ?1 OR email_key = ?1");
        q.bind(1, AccountRules::fold(name));
        if (q.step()) {
            uid = q.getInt(0);
            hash = q.getText(1);
        }
    }
    std::optional<Account> account;
    // An unknown name costs the same hashing as a known one.
    bool good = PasswordHasher::verify(password, uid != 0 ? hash : dummyHash_);
    // Only a proven password loads the account; otherwise it stays empty and falls into the
    // refusal below.
    if (uid != 0 && good) account = store_.load(uid);
    // An unknown name, a wrong password and a banned account get the same reply, and each counts
    // against both the name and the address.
    if (!account || account->banned) {
        accountLimit_.failed(accountKey, now);
        addressLimit_.failed(addressKey, now);
        return WebResponse::json(refusal("normal", "LOGIN_ERROR", "ACCOUNT_BAD_LOGIN"));
    }
    // Only the account's count is cleared. The address keeps its failures, so signing in to one
    // account does not wipe out wrong tries at others.
    accountLimit_.succeeded(accountKey);
    return WebResponse::json(signedIn(uid, "normal", "LOGIN_OK", account->username));
}

// The first displayName call, with its wide limits, only serves to normalize. If it refuses the
// name, the raw text goes on and validUsername turns it down, so the client gets the proper error
// code.
WebResponse AuthService::registerAccount(const FormFields& f, const std::string& peer) {
    // Stored, compared and shown in NFC, so that two spellings of one name are one name.
    const std::string name = AccountRules::displayName(f.get("username"), 0, 1000).value_or(f.get("username"));
    const std::string email = f.get("email");
    const std::string password = f.get("password");
    auto refuse = [](const char* code) { return WebResponse::json(refusal("normal", "REGISTER_ERROR", code)); };
    if (name.empty() || email.empty() || password.empty()) return refuse("ACCOUNT_FIELDS_EMPTY");
    if (!AccountRules::validUsername(name)) return refuse("ACCOUNT_USERNAME_INVALID");
    if (!AccountRules::validEmail(email)) return refuse("ACCOUNT_EMAIL_INVALID");
    if (!AccountRules::validPassword(password)) return refuse("ACCOUNT_PASSWORD_SHORT");
    {
        // Name and address are looked up separately so that each has its own error code.
        auto q = db_.cached("SELECT 1 FROM web_logins WHERE username_key = ?");
        q.bind(1, AccountRules::fold(name));
        if (q.step()) return refuse("ACCOUNT_USERNAME_TAKEN");
    }
    {
        auto q = db_.cached("SELECT 1 FROM web_logins WHERE email_key = ?");
        q.bind(1, AccountRules::fold(email));
        if (q.step()) return refuse("ACCOUNT_EMAIL_TAKEN");
    }
    const int64_t now = clock_();
    // Taken after the checks above, so a mistyped form does not use up the allowance. The clock
    // counts seconds and take is given milliseconds: 5 becomes 5000.
    if (options_.newAccounts && !options_.newAccounts->take(peer, now * 1000)) return refuse("ACCOUNT_TRY_LATER");
    // Hashing is slow by design, so it is done before the transaction opens and does not hold the
    // database meanwhile.
    const std::string hash = hasher_.hash(password);
    Account a = store_.createAccount("user", name, email, options_.firstTimeBonus, now);
    {
        Transaction tx(db_);
        // The keys are stored folded because the lookups compare folded text; the spelling the
        // user chose is kept in the account itself.
        db_.cached("INSERT INTO web_logins(uid, username_key, email_key, password_hash) VALUES (?, ?, ?, ?)")
            .bind(1, a.uid)
            .bind(2, AccountRules::fold(name))
            .bind(3, AccountRules::fold(email))
            .bind(4, hash)
            .run();
        tx.commit();
    }
    store_.addAchievement(a, Achievements::kWelcome, now);
    return WebResponse::json(signedIn(a.uid, "normal", "REGISTER_OK", a.username));
}

// Starts a password reset by storing a short-lived code and mailing it to the account's address;
// resetPassword completes it.
WebResponse AuthService::forgot(const FormFields& f, const std::string& peer) {
    const std::string name = f.get("username");
    auto refuse = [](const char* code) { return WebResponse::json(refusal("normal", "FORGOT_ERROR", code)); };
    if (name.empty()) return refuse("ACCOUNT_FIELDS_EMPTY");
    const int64_t now = clock_();
    const std::string addressKey = "reset:" + peer;
    if (resetLimit_.blocked(addressKey, now)) return refuse("ACCOUNT_TRY_LATER");
    resetLimit_.failed(addressKey, now);  // every request counts against the caller
    int64_t uid = 0;
    {
        auto q = db_.cached("SELECT uid FROM web_logins WHERE username_key = ?1 OR email_key = ?1");
        q.bind(1, AccountRules::fold(name));
        if (q.step()) uid = q.getInt(0);
    }
    // The reply is the same whether or not the name or address belongs to an account.
    const auto done = WebResponse::json({{"type", "normal"}, {"status", "FORGOT_OK"}});
    auto account = uid != 0 ? store_.load(uid) : std::nullopt;
    // An account without an address cannot be sent a code, and the caller is not told.
    if (!account || account->email.empty()) return done;
    const std::string code = WebCrypto::randomHex(8);
    {
        Transaction tx(db_);
        // Clears expired codes of all accounts and any earlier code of this one, so only the
        // newest mail works.
        db_.cached("DELETE FROM web_resets WHERE expires_at <= ? OR uid = ?").bind(1, now).bind(2, uid).run();
        // Only the hash of the code is stored; the code itself goes out in the mail. With a
        // lifetime of 1800 seconds, a code made at 1000 expires at 2800: it still works at 2799
        // and no longer at 2800.
        db_.cached("INSERT INTO web_resets(uid, token_hash, created_at, expires_at) VALUES (?, ?, ?, ?)")
            .bind(1, uid)
            .bind(2, WebCrypto::sha256Hex(code))
            .bind(3, now)
            .bind(4, now + options_.resetCodeTtlSec)
            .run();
        tx.commit();
    }
    // Sent after the commit, so a code that reaches the user is already in the table. The minutes
    // are rounded down: 90 seconds would read as 1.
    mail(account->email, "Your Zem Poker password",
         "Hello " + account->username + ",\n\nyour code to choose a new password is " + code + ". It holds for " +
             std::to_string(options_.resetCodeTtlSec / 60) + " minutes.\n");
    // Neither the address nor the code goes to the log.
    std::fprintf(stderr, "auth: password reset code sent for account %lld\n", static_cast<long long>(uid));
    return done;
}

void AuthService::mail(const std::string& to, const std::string& subject, const std::string& text) {
    // Without an outbox no message is written, and the caller goes on as usual.
    if (options_.mailOutbox.empty()) return;
    // The outbox holds live reset codes: the owner's only.
    int fd = ::open(options_.mailOutbox.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot open the mail outbox");
    // Built as one text and appended with a single write, so that its parts are not spread over
    // several appends.
    const std::string message = "To: " + to + "\nSubject: " + subject + "\n\n" + text + "\n";
    // A short write counts as a failure too. The result is kept so that the descriptor is closed
    // before anything is thrown.
    const bool written = ::write(fd, message.data(), message.size()) == static_cast<ssize_t>(message.size());
    ::close(fd);
    if (!written) throw std::runtime_error("cannot write the mail outbox");
}

// Second step of the reset: the name and the mailed code together stand in for the old password.
WebResponse AuthService::resetPassword(const FormFields& f, const std::string& peer) {
    auto refuse = [](const char* code) { return WebResponse::json(refusal("normal", "RESET_ERROR", code)); };
    const std::string name = f.get("username"), code = f.get("code"), password = f.get("password");
    if (name.empty() || code.empty() || password.empty()) return refuse("ACCOUNT_FIELDS_EMPTY");
    const int64_t now = clock_();
    const std::string addressKey = "reset:" + peer;
    if (resetLimit_.blocked(addressKey, now)) return refuse("ACCOUNT_TRY_LATER");
    // Checked before the code is looked up, so a password that is too short neither uses up the
    // code nor counts as a failed try.
    if (!AccountRules::validPassword(password)) return refuse("ACCOUNT_PASSWORD_SHORT");
    int64_t uid = 0;
    {
        // The join ties the code to the name given, so a code issued for one account does not work
        // with the name of another. An expired row does not match even if it has not been deleted
        // yet.
        auto q = db_.cached(
            "SELECT r.uid FROM web_resets r JOIN web_logins l ON l.uid = r.uid "
            "WHERE (l.username_key = ?1 OR l.email_key = ?1) AND r.token_hash = ?2 AND r.expires_at > ?3");
        q.bind(1, AccountRules::fold(name)).bind(2, WebCrypto::sha256Hex(code)).bind(3, now);
        if (q.step()) uid = q.getInt(0);
    }
    if (uid == 0) {
        // Counted under the same key as requests for a code, so wrong codes and new requests add
        // up for an address.
        resetLimit_.failed(addressKey, now);
        return refuse("ACCOUNT_BAD_CODE");
    }
    // As in registration, hashed before the transaction opens.
    const std::string hash = hasher_.hash(password);
    {
        // The code is used up, and every session of the old password ends with it.
        Transaction tx(db_);
        db_.cached("UPDATE web_logins SET password_hash = ? WHERE uid = ?").bind(1, hash).bind(2, uid).run();
        db_.cached("DELETE FROM web_resets WHERE uid = ?").bind(1, uid).run();
        db_.cached("DELETE FROM sessions WHERE uid = ?").bind(1, uid).run();
        tx.commit();
    }
    // Without this, failures made while guessing at the forgotten password could still hold up the
    // first login with the new one.
    accountLimit_.succeeded("login:" + AccountRules::fold(name));
    std::fprintf(stderr, "auth: password of account %lld reset\n", static_cast<long long>(uid));
    return WebResponse::json({{"type", "normal"}, {"status", "RESET_OK"}});
}

// Signs in with a Facebook profile and access token, creating the account on first use. All
// refusals carry one error code, so the client cannot tell which check failed.
WebResponse AuthService::loginFacebook(const FormFields& f) {
    auto refuse = [] { return WebResponse::json(refusal("facebook", "LOGIN_ERROR", "SERVER_DATA_ERROR")); };
    nlohmann::json profile = parseObject(f.get("fb_obj"));
    nlohmann::json tok = parseObject(f.get("fb_obj_tok"));
    if (profile.is_null() || tok.is_null()) return refuse();
    const std::string fbId = textOf(profile, "id");
    const std::string accessToken = textOf(tok, "accessToken");
    // An empty check function refuses every Facebook login, as the claimed id could not be
    // confirmed.
    if (fbId.empty() || accessToken.empty() || !facebook_) return refuse();
    auto owner = facebook_(accessToken);
    // The profile is only the client's claim; the id that the check returns for the token must
    // equal it. Without this, a valid token of one user could open another's account.
    if (!owner || *owner != fbId) return refuse();

    const int64_t now = clock_();
    int64_t uid = 0;
    {
        auto q = db_.cached("SELECT uid FROM web_facebook WHERE fb_id = ?");
        q.bind(1, fbId);
        if (q.step()) uid = q.getInt(0);
    }
    std::optional<Account> account;
    // A known id goes straight to its account, and the name in the profile is ignored; the name
    // matters only when an account is made.
    if (uid != 0) {
        account = store_.load(uid);
    } else {
        // The profile comes from the client: its name is held to the rules of every name.
        auto name = AccountRules::displayName(textOf(profile, "name"), 1, AccountRules::kMaxDisplayNameChars);
        if (!name) return refuse();
        // The account has no address and gets no web_logins row, so password login and reset do
        // not find it.
        account = store_.createAccount("user", *name, "", options_.firstTimeBonusFacebook, now);
        Transaction tx(db_);
        // The profile is written as compact JSON; the replace handler puts a substitute character
        // for invalid UTF-8 where dump would otherwise throw.
        db_.cached("INSERT INTO web_facebook(fb_id, uid, profile) VALUES (?, ?, ?)")
            .bind(1, fbId)
            .bind(2, account->uid)
            .bind(3, profile.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
            .run();
        tx.commit();
        store_.addAchievement(*account, Achievements::kWelcome, now);
    }
    if (!account || account->banned) return refuse();
    return WebResponse::json(signedIn(account->uid, "facebook", "LOGIN_OK", account->username));
}

// Trades a saved, still valid token for a new one, so a returning player need not enter a
// password. The field holds JSON with the user_id and zemtoken that signedIn sent earlier.
WebResponse AuthService::resetToken(const FormFields& f, const std::string& peer) {
    auto refuse = [](const char* code) { return WebResponse::json(refusal("normal", "TOKEN_ERROR", code)); };
    const int64_t now = clock_();
    const std::string addressKey = "addr:" + peer;
    nlohmann::json saved = parseObject(f.get("verificare"));
    int64_t uid = 0;
    const std::string token = saved.is_null() ? std::string() : textOf(saved, "zemtoken");
    // A valid token always renews, whatever others at the same address got wrong; only the
    // failures wait (a 128-bit token is not guessed, but the checks are not free).
    if (saved.is_null() || !toUid(textOf(saved, "user_id"), uid) || token.empty() ||
        !store_.checkSession(uid, token, now)) {
        // The limit is looked at only after the check has failed. While the address is blocked,
        // further failures are refused without being counted.
        if (addressLimit_.blocked(addressKey, now)) return refuse("ACCOUNT_TRY_LATER");
        addressLimit_.failed(addressKey, now);
        return refuse("ACCOUNT_BAD_LOGIN");
    }
    auto account = store_.load(uid);
    // A session may be older than a ban, so the ban is tested again here. This refusal adds no
    // failure, since the token itself was right.
    if (!account || account->banned) return refuse("ACCOUNT_BAD_LOGIN");
    bool facebook = false;
    {
        // The session does not say how it began, so the type in the reply is taken from whether
        // the account is linked to a Facebook id.
        auto q = db_.cached("SELECT 1 FROM web_facebook WHERE uid = ?");
        q.bind(1, uid);
        facebook = q.step();
    }
    // The new token's lifetime starts from now, so regular use keeps a player signed in.
    return WebResponse::json(signedIn(uid, facebook ? "facebook" : "normal", "LOGIN_OK", account->username));
}

}  // namespace zem::server
