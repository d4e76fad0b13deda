/*
 * Keeps accounts in the database and mirrors them in the Account objects that callers hold.
 * Loading and creating fill an Account; the methods that move money then change it in memory
 * first, write the whole profile row from it, and append a ledger row carrying the new balance.
 * These writes share one transaction, and a guard object puts the old money back in memory if the
 * commit is not reached. Settlement has a second path that gathers unseen hands in a batch, with
 * its own record of the money from before that batch. Items, gifts and achievements go the other
 * way round: stored first, then added in memory.
 */
#include "economy/AccountStore.h"

#include "Integer.h"

#include "db/Database.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <ctime>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace zem::server {

namespace {
// Writes two lowercase digits per byte, high half first, so the byte 0xAF gives "af" and 16 bytes
// give 32 characters.
std::string toHex(const unsigned char* p, size_t n) {
    static const char* d = "0123456789abcdef";
    std::string s;
    s.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        s.push_back(d[p[i] >> 4]);
        s.push_back(d[p[i] & 15]);
    }
    return s;
}

// The day is taken in UTC, so it does not depend on the server's time zone; 0 gives "1970-01-01".
// Those ten characters and the terminator fit in buf.
std::string dateText(int64_t sec) {
    std::time_t t = static_cast<std::time_t>(sec);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

// The order matters: load() reads these by position as columns 5 to 24, after five columns of
// accounts and before welcome_pending at 25. A column added here shifts the numbers there.
const char* kProfileColumns =
    "total_funds, zem, premium, exp_total, exp_level, pending_exp, record_coins, games, wins, wins_consec, "
    "record_consec, shop_item, best_hand, best_hand_value, join_date, daily_bonus_day, allins, knockouts, invites, "
    "rank_wins";

std::string joinCounts(const std::array<int, 9>& v) {
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i > 0) s.push_back(',');
        s.append(std::to_string(v[i]));
    }
    return s;
}

// Reads what joinCounts wrote. Entries beyond the ninth are ignored, and a shorter text leaves the
// remaining counts as the caller had them: "4,1" sets only the first two. A piece that
// parseInteger gives no value for counts as 0.
void splitCounts(const std::string& s, std::array<int, 9>& v) {
    size_t i = 0, at = 0;
    while (i < v.size() && at < s.size()) {
        size_t end = s.find(',', at);
        if (end == std::string::npos) end = s.size();
        v[i] = parseInteger<int>(std::string_view(s).substr(at, end - at)).value_or(0);
        ++i;
        at = end + 1;
    }
}

// The money of the accounts a storage change is about to touch, put back unless the change was
// committed: a write the database refuses leaves no chips in memory that it does not hold.
class MoneyRollback {
public:
    // Must be built before the first change to the money, since it saves the values as they are
    // now. It keeps plain pointers, so the accounts have to outlive it. Adding an account twice
    // does no harm while both copies are taken before the change.
    explicit MoneyRollback(std::initializer_list<Account*> accounts) {
        for (Account* a : accounts) add(*a);
    }
    void add(Account& a) { saved_.push_back({&a, a.total_funds, a.record_coins, a.zem}); }
    void committed() { saved_.clear(); }
    // After committed() the list is empty and nothing happens here; on an early exit or an
    // exception the saved values overwrite the new ones.
    ~MoneyRollback() {
        for (const auto& m : saved_) {
            m.account->total_funds = m.funds;
            m.account->record_coins = m.record;
            m.account->zem = m.zem;
        }
    }
    MoneyRollback(const MoneyRollback&) = delete;
    MoneyRollback& operator=(const MoneyRollback&) = delete;

private:
    struct Saved {
        Account* account;
        int64_t funds, record;
        int zem;
    };
    std::vector<Saved> saved_;
};
}  // namespace

AccountStore::AccountStore(Database& db) : db_(db) {}

// SHA-256 in hex, 64 characters. Storing, checking and revoking a session all go through this
// function, so a change to it would make every stored session unmatchable.
std::string AccountStore::hashToken(const std::string& token) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(token.data(), token.size(), md, &len, EVP_sha256(), nullptr);
    return toHex(md, len);
}

// Needs a row in both accounts and profiles; if either is missing the join yields nothing and the
// result is empty. The fields pending_level and pending_bonus are not stored and start at 0.
std::optional<Account> AccountStore::load(int64_t uid) {
    auto q = db_.cached(std::string("SELECT a.kind, a.username, a.email, a.avatar, a.banned, ") + kProfileColumns +
                        ", a.welcome_pending" + " FROM accounts a JOIN profiles p ON p.uid = a.uid WHERE a.uid = ?");
    q.bind(1, uid);
    if (!q.step()) return std::nullopt;
    Account a;
    a.uid = uid;
    a.kind = q.getText(0);
    a.username = q.getText(1);
    a.email = q.getText(2);
    a.avatar = q.getText(3);
    a.banned = q.getInt(4) != 0;
    a.total_funds = q.getInt(5);
    a.zem = static_cast<int>(q.getInt(6));
    a.premium = q.getInt(7) != 0;
    // The column is called exp_total, but writeProfile stores exp_current in it, the experience
    // within the current level.
    a.exp_current = static_cast<int>(q.getInt(8));
    a.exp_level = static_cast<int>(q.getInt(9));
    a.pending_exp = static_cast<int>(q.getInt(10));
    a.record_coins = q.getInt(11);
    a.games = static_cast<int>(q.getInt(12));
    a.wins = static_cast<int>(q.getInt(13));
    a.wins_consec = static_cast<int>(q.getInt(14));
    a.record_consec = static_cast<int>(q.getInt(15));
    a.shop_item = q.getText(16);
    a.best_hand = q.getText(17);
    a.best_hand_value = q.getInt(18);
    a.join_date = q.getText(19);
    a.daily_bonus_day = q.getInt(20);
    a.allins = static_cast<int>(q.getInt(21));
    a.knockouts = static_cast<int>(q.getInt(22));
    a.invites = static_cast<int>(q.getInt(23));
    splitCounts(q.getText(24), a.rank_wins);
    a.inserted = q.getInt(25) != 0;

    // A permanent item is listed once whatever its count, while a consumable appears once per
    // unit: a count of 3 gives three equal entries.
    auto inv = db_.cached("SELECT item_id, permanent, count FROM inventory WHERE uid = ? ORDER BY rowid");
    inv.bind(1, uid);
    while (inv.step()) {
        int id = static_cast<int>(inv.getInt(0));
        if (inv.getInt(1)) a.items_permanent.push_back(id);
        else
            for (int64_t k = 0; k < inv.getInt(2); ++k) a.items_consumable.push_back(id);
    }
    // Newest first and five at most, the same order and limit that addGift keeps in memory.
    auto gifts = db_.cached("SELECT picture FROM gifts WHERE uid = ? ORDER BY id DESC LIMIT 5");
    gifts.bind(1, uid);
    while (gifts.step()) a.recent_gifts.push_back(gifts.getText(0));
    auto ach = db_.cached("SELECT code FROM achievements WHERE uid = ? ORDER BY earned_at, rowid");
    ach.bind(1, uid);
    while (ach.step()) a.cheevz.push_back(ach.getText(0));
    return a;
}

// Guests are numbered downwards from -1, which keeps them apart from the positive uids of
// createAccount. With -7 as the lowest uid the next guest gets -8 and the name "Guest8".
Account AccountStore::createGuest(int64_t bonus, int64_t nowSec) {
    int64_t uid;
    {
        auto q = db_.cached("SELECT MIN(uid) FROM accounts");
        q.step();
        // MIN over an empty table still returns one row, holding NULL, hence the isNull test. A
        // lowest uid above zero means there is no guest yet, and -1 is used.
        int64_t lowest = q.isNull(0) ? 0 : q.getInt(0);
        uid = lowest < 0 ? lowest - 1 : -1;
    }
    Account a;
    a.uid = uid;
    a.kind = "guest";
    a.username = "Guest" + std::to_string(-uid);
    a.join_date = dateText(nowSec);
    a.inserted = true;
    Transaction tx(db_);
    db_.cached("INSERT INTO accounts(uid, kind, username, created_at, welcome_pending) VALUES (?, ?, ?, ?, 1)")
        .bind(1, a.uid)
        .bind(2, a.kind)
        .bind(3, a.username)
        .bind(4, nowSec)
        .run();
    db_.cached("INSERT INTO profiles(uid, join_date) VALUES (?, ?)").bind(1, a.uid).bind(2, a.join_date).run();
    // The balance is set before both calls because writeProfile stores it and ledger records it as
    // the balance afterwards. Without a bonus the new profile row stays as inserted and the ledger
    // gets no entry.
    if (bonus != 0) {
        a.total_funds = bonus;
        a.record_coins = bonus;
        writeProfile(a);
        ledger(a, bonus, "first_time_bonus", nowSec);
    }
    tx.commit();
    return a;
}

Account AccountStore::createAccount(const std::string& kind, const std::string& username, const std::string& email,
                                    int64_t bonus, int64_t nowSec) {
    Account a;
    a.kind = kind;
    a.username = username;
    a.email = email;
    a.join_date = dateText(nowSec);
    a.inserted = true;
    Transaction tx(db_);
    {
        auto q = db_.cached("SELECT MAX(uid) FROM accounts");
        q.step();
        int64_t highest = q.isNull(0) ? 0 : q.getInt(0);
        // When only guests exist the highest uid is negative, so numbering still starts at 1;
        // after 7 comes 8. The read happens inside the transaction that inserts the row.
        a.uid = highest > 0 ? highest + 1 : 1;
    }
    db_.cached(
           "INSERT INTO accounts(uid, kind, username, email, created_at, welcome_pending) "
           "VALUES (?, ?, ?, ?, ?, ?)")
        .bind(1, a.uid)
        .bind(2, kind)
        .bind(3, username)
        .bind(4, email)
        .bind(5, nowSec)
        .bind(6, kind == "sim" ? 0 : 1)
        .run();
    db_.cached("INSERT INTO profiles(uid, join_date) VALUES (?, ?)").bind(1, a.uid).bind(2, a.join_date).run();
    if (bonus != 0) {
        a.total_funds = bonus;
        a.record_coins = bonus;
        writeProfile(a);
        ledger(a, bonus, "first_time_bonus", nowSec);
    }
    tx.commit();
    return a;
}

// The flag in memory is cleared only after the commit, so if the write fails the account still
// counts as new and a later session can tell it.
void AccountStore::welcomed(Account& a) {
    if (!a.inserted) return;
    Transaction tx(db_);
    db_.cached("UPDATE accounts SET welcome_pending = 0 WHERE uid = ?").bind(1, a.uid).run();
    tx.commit();
    a.inserted = false;
}

std::optional<Account> AccountStore::findByName(const std::string& kind, const std::string& username) {
    auto q = db_.cached("SELECT uid FROM accounts WHERE kind = ? AND username = ?");
    q.bind(1, kind).bind(2, username);
    if (!q.step()) return std::nullopt;
    return load(q.getInt(0));
}

// The caller receives the only plain copy of the token, 32 hex characters. If no random bytes are
// available it throws before anything is written.
std::string AccountStore::createSession(int64_t uid, int64_t nowSec, int64_t ttlSec) {
    unsigned char raw[16];
    if (RAND_bytes(raw, sizeof raw) != 1) throw std::runtime_error("no random bytes");
    std::string token = toHex(raw, sizeof raw);
    Transaction tx(db_);
    // Clears expired sessions of all accounts, not just this one. A session whose expiry equals
    // nowSec is already over, matching the strict comparison in checkSession.
    db_.cached("DELETE FROM sessions WHERE expires_at <= ?").bind(1, nowSec).run();
    db_.cached("INSERT INTO sessions(token_hash, uid, expires_at) VALUES (?, ?, ?)")
        .bind(1, hashToken(token))
        .bind(2, uid)
        .bind(3, nowSec + ttlSec)
        .run();
    // Runs after the insert so that the new session is counted. Sessions are ranked by latest
    // expiry, then by latest row, and those past the first kMaxSessions go: with a sixth session,
    // the one that would expire soonest is deleted.
    db_.cached(
           "DELETE FROM sessions WHERE uid = ?1 AND rowid NOT IN "
           "(SELECT rowid FROM sessions WHERE uid = ?1 ORDER BY expires_at DESC, rowid DESC LIMIT ?2)")
        .bind(1, uid)
        .bind(2, kMaxSessions)
        .run();
    tx.commit();
    return token;
}

// The token must belong to uid, so one account cannot end another's session. A token that matches
// nothing deletes nothing and raises no error.
void AccountStore::revokeSession(int64_t uid, const std::string& token) {
    Transaction tx(db_);
    db_.cached("DELETE FROM sessions WHERE token_hash = ? AND uid = ?").bind(1, hashToken(token)).bind(2, uid).run();
    tx.commit();
}

bool AccountStore::checkSession(int64_t uid, const std::string& token, int64_t nowSec) {
    auto q = db_.cached("SELECT 1 FROM sessions WHERE token_hash = ? AND uid = ? AND expires_at > ?");
    q.bind(1, hashToken(token)).bind(2, uid).bind(3, nowSec);
    return q.step();
}

// Opens no transaction itself; callers do. It stores absolute values, not differences, so the
// Account must be the current copy, or newer values in the row are overwritten. join_date is left
// out because it is set once at creation.
void AccountStore::writeProfile(const Account& a) {
    db_.cached(
           "UPDATE profiles SET total_funds=?, zem=?, premium=?, exp_total=?, exp_level=?, pending_exp=?, "
           "record_coins=?, games=?, wins=?, wins_consec=?, record_consec=?, shop_item=?, best_hand=?, "
           "best_hand_value=?, daily_bonus_day=?, allins=?, knockouts=?, invites=?, rank_wins=? WHERE uid=?")
        .bind(1, a.total_funds)
        .bind(2, a.zem)
        .bind(3, a.premium ? 1 : 0)
        .bind(4, a.exp_current)
        .bind(5, a.exp_level)
        .bind(6, a.pending_exp)
        .bind(7, a.record_coins)
        .bind(8, a.games)
        .bind(9, a.wins)
        .bind(10, a.wins_consec)
        .bind(11, a.record_consec)
        .bind(12, a.shop_item)
        .bind(13, a.best_hand)
        .bind(14, a.best_hand_value)
        .bind(15, a.daily_bonus_day)
        .bind(16, a.allins)
        .bind(17, a.knockouts)
        .bind(18, a.invites)
        .bind(19, joinCounts(a.rank_wins))
        .bind(20, a.uid)
        .run();
}

// Call it after the balance has changed, since total_funds is recorded as the balance afterwards:
// taking 200 from 500 must be logged with amount -200 when total_funds already reads 300.
void AccountStore::ledger(const Account& a, int64_t amount, const std::string& reason, int64_t nowSec) {
    db_.cached("INSERT INTO ledger(uid, amount, reason, balance_after, at) VALUES (?, ?, ?, ?, ?)")
        .bind(1, a.uid)
        .bind(2, amount)
        .bind(3, reason)
        .bind(4, a.total_funds)
        .bind(5, nowSec)
        .run();
}

// Stores total_funds too but adds no ledger entry, so chip changes belong in credit, pay, settle
// or claimShare; otherwise sumFunds and sumLedger drift apart.
void AccountStore::saveProfile(const Account& a) {
    Transaction tx(db_);
    writeProfile(a);
    tx.commit();
}

// The record only ever rises here; a negative amount leaves it alone. Unlike pay, this logs an
// entry even for an amount of 0.
void AccountStore::credit(Account& a, int64_t amount, const std::string& reason, int64_t nowSec) {
    MoneyRollback rollback{&a};
    Transaction tx(db_);
    a.total_funds += amount;
    if (a.total_funds > a.record_coins) a.record_coins = a.total_funds;
    writeProfile(a);
    ledger(a, amount, reason, nowSec);
    tx.commit();
    rollback.committed();
}

// Only chips are logged in the ledger, so a payment in zem alone changes the profile without an
// entry. record_coins is not raised here.
void AccountStore::pay(Account& a, int64_t chips, int zem, const std::string& reason, int64_t nowSec) {
    MoneyRollback rollback{&a};
    Transaction tx(db_);
    a.total_funds += chips;
    a.zem += zem;
    writeProfile(a);
    if (chips != 0) ledger(a, chips, reason, nowSec);
    tx.commit();
    rollback.committed();
}

void AccountStore::settle(const std::vector<ChipDelta>& deltas, const std::vector<Account*>& touched, int64_t nowSec,
                          bool unseen) {
    MoneyRollback rollback{};
    for (const auto& d : deltas) rollback.add(*d.account);
    // All balances change first, then the profiles are written, then the ledger. Only accounts in
    // touched have their profile stored, so each account in deltas must be there as well. An
    // account with two deltas, +300 and -100 on 1000, gets two entries that both show the final
    // balance of 1200.
    auto write = [&] {
        for (const auto& d : deltas) {
            d.account->total_funds += d.amount;
            if (d.account->total_funds > d.account->record_coins) d.account->record_coins = d.account->total_funds;
        }
        for (Account* a : touched) writeProfile(*a);
        for (const auto& d : deltas)
            if (d.amount != 0) ledger(*d.account, d.amount, "hand", nowSec);
    };
    if (!unseen) {
        Transaction tx(db_);
        write();
        tx.commit();
        rollback.committed();
        return;
    }
    db_.beginBatch(*this);
    // try_emplace keeps the first entry of an account, so the map holds the money from before the
    // batch, not before the latest hand. An account at 1000 that wins 50 and then loses 20 stays
    // recorded as 1000. This has to precede write().
    for (const auto& d : deltas)
        batchMoney_.try_emplace(d.account, Money{d.account->total_funds, d.account->record_coins, d.account->zem});
    // The savepoint lets a failing hand be undone alone, leaving the earlier hands of the batch in
    // place.
    db_.exec("SAVEPOINT hand");
    try {
        write();
        db_.exec("RELEASE hand");
    } catch (...) {
        // An error while undoing is swallowed so that the caller gets the one that made the hand
        // fail.
        try {
            db_.exec("ROLLBACK TO hand");
            db_.exec("RELEASE hand");
        } catch (...) {
        }
        throw;
    }
    // Must come before commitPending(). From here batchMoney_ is responsible for undoing; if the
    // guard were still armed when the commit throws, it would put mid-batch values over those
    // restored from before the batch.
    rollback.committed();
    if (++batchHands_ >= kBatchHands) commitPending();
}

// Both outcomes empty the map and restart the hand count, so the next batch records its starting
// money afresh.
void AccountStore::batchEnded(bool committed) {
    if (!committed)
        for (auto& [a, m] : batchMoney_) {
            a->total_funds = m.funds;
            a->record_coins = m.record;
            a->zem = m.zem;
        }
    batchMoney_.clear();
    batchHands_ = 0;
}

void AccountStore::addItem(Account& a, int itemId, bool permanent) {
    Transaction tx(db_);
    db_.cached(
           "INSERT INTO inventory(uid, item_id, permanent, count) VALUES (?, ?, ?, 1) "
           "ON CONFLICT(uid, item_id) DO UPDATE SET count = count + 1")
        .bind(1, a.uid)
        .bind(2, itemId)
        .bind(3, permanent ? 1 : 0)
        .run();
    tx.commit();
    // Memory follows only after the commit. A second copy of a permanent item raises the count in
    // the table but is not listed again, which agrees with what load() builds.
    if (permanent) {
        for (int id : a.items_permanent)
            if (id == itemId) return;
        a.items_permanent.push_back(itemId);
    } else {
        a.items_consumable.push_back(itemId);
    }
}

void AccountStore::addGift(Account& a, const std::string& picture, int64_t nowSec) {
    Transaction tx(db_);
    db_.cached("INSERT INTO gifts(uid, picture, at) VALUES (?, ?, ?)")
        .bind(1, a.uid)
        .bind(2, picture)
        .bind(3, nowSec)
        .run();
    tx.commit();
    // The table keeps all gifts; only the list in memory is cut to the five newest.
    a.recent_gifts.insert(a.recent_gifts.begin(), picture);
    if (a.recent_gifts.size() > 5) a.recent_gifts.resize(5);
}

void AccountStore::addAchievement(Account& a, const std::string& code, int64_t nowSec) {
    Transaction tx(db_);
    db_.cached("INSERT OR IGNORE INTO achievements(uid, code, earned_at) VALUES (?, ?, ?)")
        .bind(1, a.uid)
        .bind(2, code)
        .bind(3, nowSec)
        .run();
    tx.commit();
    // A code already held is not added again, so cheevz stays free of repeats and in the order
    // earned.
    for (const auto& c : a.cheevz)
        if (c == code) return;
    a.cheevz.push_back(code);
}

// Reads the stored rows, not the accounts in memory. SUM over no rows is NULL, which COALESCE
// turns into 0; sumLedger does the same.
int64_t AccountStore::sumFunds() {
    auto q = db_.cached("SELECT COALESCE(SUM(total_funds), 0) FROM profiles");
    q.step();
    return q.getInt(0);
}

int64_t AccountStore::sumLedger() {
    auto q = db_.cached("SELECT COALESCE(SUM(amount), 0) FROM ledger");
    q.step();
    return q.getInt(0);
}

// When the table's constraints refuse a repeated offer, OR IGNORE drops it without an error and
// the first one keeps its bonus.
void AccountStore::offerShare(const Account& a, const std::string& code, int64_t bonus, int64_t nowSec) {
    Transaction tx(db_);
    db_.cached("INSERT OR IGNORE INTO share_offers(uid, code, bonus, created_at) VALUES (?, ?, ?, ?)")
        .bind(1, a.uid)
        .bind(2, code)
        .bind(3, bonus)
        .bind(4, nowSec)
        .run();
    tx.commit();
}

std::vector<AccountStore::ShareOffer> AccountStore::pendingShares(int64_t uid) {
    std::vector<ShareOffer> out;
    auto q = db_.cached("SELECT id, code, bonus FROM share_offers WHERE uid = ? AND claimed_at IS NULL ORDER BY id");
    q.bind(1, uid);
    while (q.step()) out.push_back({q.getInt(0), q.getText(1), q.getInt(2)});
    return out;
}

int64_t AccountStore::claimShare(Account& a, const std::string& code, int64_t nowSec) {
    Transaction tx(db_);
    int64_t id = 0, bonus = 0;
    {
        auto q = db_.cached("SELECT id, bonus FROM share_offers WHERE uid = ? AND code = ? AND claimed_at IS NULL");
        q.bind(1, a.uid).bind(2, code);
        // Leaving here ends the transaction without a commit, so it is rolled back with nothing
        // changed.
        if (!q.step()) return 0;
        id = q.getInt(0);
        bonus = q.getInt(1);
    }
    // Marking the offer and paying the bonus share one transaction: a failure undoes both, so the
    // offer stays claimable, and a success cannot be paid twice. An offer with a bonus of 0 is
    // also marked, and returns 0 just as a missing one does.
    db_.cached("UPDATE share_offers SET claimed_at = ? WHERE id = ?").bind(1, nowSec).bind(2, id).run();
    MoneyRollback rollback{&a};
    a.total_funds += bonus;
    if (a.total_funds > a.record_coins) a.record_coins = a.total_funds;
    writeProfile(a);
    if (bonus != 0) ledger(a, bonus, "share_bonus", nowSec);
    tx.commit();
    rollback.committed();
    return bonus;
}

}  // namespace zem::server
