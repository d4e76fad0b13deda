#pragma once
#include "db/Database.h"
#include "economy/Account.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace zem::server {

// One chip movement of a hand settlement.
struct ChipDelta {
    Account* account;
    int64_t amount;
};

// Persistence of accounts, sessions, profiles, inventory, achievements and the chip ledger.
// Every method that changes state runs in one transaction, except the settlement of hands that
// nobody is told of, which share one (see settle).
class AccountStore : private Database::Batch {
public:
    // Unseen hands settled in one transaction at most.
    static constexpr int kBatchHands = 256;

    explicit AccountStore(Database& db);

    std::optional<Account> load(int64_t uid);
    // A new guest account (negative uid) credited with the first-time bonus.
    Account createGuest(int64_t bonus, int64_t nowSec);
    Account createAccount(const std::string& kind, const std::string& username, const std::string& email, int64_t bonus,
                          int64_t nowSec);
    // The account's first zone session has told it that it is new: later ones do not.
    void welcomed(Account& a);
    // Simulated players are looked up by name so that restarts reuse them.
    std::optional<Account> findByName(const std::string& kind, const std::string& username);

    // Live sessions one account may hold; a new one ends the oldest beyond this.
    static constexpr int kMaxSessions = 5;
    // Issues a 128-bit random session token; only its hash is stored.
    std::string createSession(int64_t uid, int64_t nowSec, int64_t ttlSec);
    bool checkSession(int64_t uid, const std::string& token, int64_t nowSec);
    // Ends one session (a logout): its token no longer signs in.
    void revokeSession(int64_t uid, const std::string& token);

    // Adds amount (may be negative) to the bankroll with a ledger entry.
    void credit(Account& a, int64_t amount, const std::string& reason, int64_t nowSec);
    // Writes the results of one hand: bankroll changes with ledger entries and profile statistics.
    // An unseen hand (house players' accounts only, nobody connected at the table) joins the open
    // batch instead of committing alone; the batch is committed after kBatchHands hands, by
    // commitPending(), and before any other transaction. If that commit fails, the batch's
    // bankrolls are put back in memory as a failed settlement does.
    void settle(const std::vector<ChipDelta>& deltas, const std::vector<Account*>& touched, int64_t nowSec,
                bool unseen = false);
    // While it lives, the writes that follow an unseen hand's settlement (the same house players'
    // bonuses and awards) join the batch too; with `on` false it does nothing.
    class BatchScope {
    public:
        BatchScope(Database& db, bool on) : db_(db), on_(on) {
            if (on_) db_.absorbIntoBatch(true);
        }
        ~BatchScope() {
            if (on_) db_.absorbIntoBatch(false);
        }
        BatchScope(const BatchScope&) = delete;
        BatchScope& operator=(const BatchScope&) = delete;

    private:
        Database& db_;
        bool on_;
    };
    [[nodiscard]] BatchScope joinBatch(bool on) { return BatchScope(db_, on); }
    // Stores the open batch, if any (throws when the database refuses it).
    void commitPending() { db_.commitBatch(); }
    bool pending() const { return db_.inBatch(); }
    void saveProfile(const Account& a);
    void addItem(Account& a, int itemId, bool permanent);
    void addGift(Account& a, const std::string& picture, int64_t nowSec);
    void addAchievement(Account& a, const std::string& code, int64_t nowSec);
    // Zem change together with a chip change (purchases), one transaction.
    void pay(Account& a, int64_t chips, int zem, const std::string& reason, int64_t nowSec);

    // Share offers: a bonus for sharing a code (an achievement, or "LVL<level>" for a level-up),
    // offered once per code and claimable once.
    struct ShareOffer {
        int64_t id;
        std::string code;
        int64_t bonus;
    };
    void offerShare(const Account& a, const std::string& code, int64_t bonus, int64_t nowSec);
    std::vector<ShareOffer> pendingShares(int64_t uid);
    // Credits the bonus of an unclaimed offer (ledger reason "share_bonus"); 0 when there is none.
    int64_t claimShare(Account& a, const std::string& code, int64_t nowSec);

    // Sum of every bankroll, and of every ledger entry (for the conservation checks).
    int64_t sumFunds();
    int64_t sumLedger();

    static std::string hashToken(const std::string& token);

private:
    void batchEnded(bool committed) override;
    void writeProfile(const Account& a);
    void ledger(const Account& a, int64_t amount, const std::string& reason, int64_t nowSec);
    Database& db_;
    // The money of each account in the open batch as it was before the batch. House players'
    // accounts live as long as the server, so the pointers hold.
    struct Money {
        int64_t funds, record;
        int zem;
    };
    std::unordered_map<Account*, Money> batchMoney_;
    int batchHands_ = 0;
};

}  // namespace zem::server
