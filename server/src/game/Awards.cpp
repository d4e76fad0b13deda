/*
 * Carries earned achievements and levels from the account store to the players, and pays share
 * bonuses. Granting stores the new codes, announces them, then creates share offers, and claiming
 * turns an offer into chips. Each change to the offers is followed by a fresh M020 built from the
 * store, so the player's list is replaced as a whole. Simulated players are announced but get no
 * offers.
 */
#include "game/Awards.h"

#include "economy/AccountStore.h"
#include "economy/Achievements.h"
#include "game/Table.h"
#include "game/User.h"
#include "zone/MessageSink.h"

namespace zem::server {

namespace {
bool isLevelCode(const std::string& code) { return code.compare(0, 3, "LVL") == 0; }

void tell(User& u, const Reply& r) {
    if (u.sink) u.sink->send(r);
}
}  // namespace

// Each list is preceded by its length: first the new codes, then the recent ones.
Reply Awards::cheev(const Account& a, const std::vector<std::string>& codes) {
    Reply r("M023");
    r.num(a.uid).num(static_cast<int64_t>(codes.size()));
    for (const auto& code : codes) r.text(code);
    auto recent = Achievements::recent(a);
    r.num(static_cast<int64_t>(recent.size()));
    for (const auto& code : recent) r.text(code);
    return r;
}

Reply Awards::shares(AccountStore& store, const Account& a, int64_t gained) {
    auto offers = store.pendingShares(a.uid);
    Reply r("M020");
    // Three fields are sent per offer, so two offers announce a count of 6.
    r.num(a.total_funds).num(gained).num(static_cast<int64_t>(offers.size() * 3));
    // The wire code for a level is plain "LVL"; the offer id tells several level offers apart.
    for (const auto& o : offers) r.text(isLevelCode(o.code) ? "LVL" : o.code).num(o.bonus).num(o.id);
    return r;
}

void Awards::grant(AccountStore& store, User& u, const std::vector<std::string>& codes, int64_t nowSec) {
    std::vector<std::string> fresh;
    for (const auto& code : codes)
        if (!Achievements::has(u.account, code)) fresh.push_back(code);
    if (fresh.empty()) return;
    for (const auto& code : fresh) store.addAchievement(u.account, code, nowSec);
    // Built after the codes are stored, because the message also lists the account's recent codes.
    Reply r = cheev(u.account, fresh);
    if (u.table && u.table->isMember(u)) u.table->broadcast(r);
    else tell(u, r);
    if (u.simulated()) return;
    for (const auto& code : fresh) store.offerShare(u.account, code, Achievements::shareBonus(code), nowSec);
    tell(u, shares(store, u.account, 0));
}

void Awards::levelReached(AccountStore& store, User& u, int level, int64_t nowSec) {
    if (u.simulated()) return;
    store.offerShare(u.account, "LVL" + std::to_string(level), Achievements::levelShareBonus(level), nowSec);
    tell(u, shares(store, u.account, 0));
}

// Level 3 with "LVL" claims the key LVL3; level 0 takes the first level offer in the order
// pendingShares() returns them. Returns the chips paid, or 0 when nothing was claimed.
int64_t Awards::claim(AccountStore& store, User& u, const std::string& code, int level, int64_t nowSec) {
    std::string key = code;
    if (code == "LVL") {
        key.clear();
        if (level > 0) key = "LVL" + std::to_string(level);
        else
            for (const auto& o : store.pendingShares(u.account.uid))
                if (isLevelCode(o.code)) {
                    key = o.code;
                    break;
                }
    } else if (isLevelCode(code) || code.empty()) {
        return 0;
    }
    if (key.empty()) return 0;
    int64_t bonus = store.claimShare(u.account, key, nowSec);
    if (bonus > 0) tell(u, shares(store, u.account, bonus));
    return bonus;
}

}  // namespace zem::server
