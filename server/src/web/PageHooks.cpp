/*
 * Serves POST hooks under /page/ that credit a signed-in player or record an event. The hook's
 * name comes from the path, and the form's uid must equal the session's before anything is
 * dispatched. The hook methods parse uid from the same form again without comparing it, so they
 * depend on being reached through handle. Outcomes go back as a JSON status word.
 */
#include "web/PageHooks.h"

#include "Integer.h"

#include "db/Database.h"
#include "economy/PackageCredit.h"
#include "game/GameServer.h"
#include "game/User.h"
#include "web/CallerChecks.h"
#include "web/WebCrypto.h"
#include "web/WebEvents.h"

namespace zem::server {

namespace {
// On failure out keeps its old value, so callers must test the result before using it.
bool toInt(const std::string& s, int64_t& out) {
    auto v = parseInteger(s);
    if (v) out = *v;
    return v.has_value();
}

WebResponse answer(int status, const std::string& text) { return WebResponse::json({{"status", text}}, status); }
}  // namespace

PageHooks::PageHooks(Database& db, GameServer& game, PackageCredit& credit, Clock clock)
    : db_(db), game_(game), credit_(credit), clock_(std::move(clock)) {}

WebResponse PageHooks::handle(const WebRequest& request) {
    if (request.method != "POST") return WebResponse::text(405, "POST only\n");
    const std::string hook = request.path.substr(request.path.rfind('/') + 1);
    FormFields f = request.formFields();
    // Rebuilding the path rejects longer ones: "/page/x/buy" also yields the hook "buy" but is not
    // "/page/buy".
    if (request.path != "/page/" + hook) return WebResponse::notFound();
    // A hook acts for the player of the calling page's session, and for no one else.
    int64_t uid = 0;
    if (!toInt(f.get("uid"), uid)) return answer(400, "MALFORMED");
    auto caller = CallerChecks::sessionUid(request, game_.store(), clock_());
    // A missing session and a session of another player get the same answer.
    if (!caller || *caller != uid) return answer(403, "NOT_SIGNED_IN");
    if (hook == "buy") return buy(f);
    if (hook == "daily_bonus") return dailyBonus(f);
    if (hook == "achievement" || hook == "level_up") return share(hook, f);
    return WebResponse::notFound();
}

WebResponse PageHooks::buy(const FormFields& f) {
    int64_t uid = 0, offerId = 0;
    if (!toInt(f.get("uid"), uid) || !toInt(f.get("offer_id"), offerId)) return answer(400, "MALFORMED");
    // The free daily-bonus offer is claimed through the daily-bonus hook that follows.
    if (offerId == game_.catalog().daily_bonus_offer_id) return answer(200, "DAILY_BONUS_OFFER");
    auto package = credit_.byOfferId(static_cast<int>(offerId));
    if (!package) return answer(404, "UNKNOWN_OFFER");
    const std::string order = "page:" + WebCrypto::randomHex(16);
    auto outcome = credit_.credit(order, uid, *package, "page", std::to_string(offerId), clock_());
    if (outcome == PackageCredit::Outcome::UnknownAccount) return answer(404, "UNKNOWN_ACCOUNT");
    return WebResponse::json(
        {{"status", "CREDITED"}, {"order_id", order}, {"chips", package->chips()}, {"zem", package->zemAmount()}});
}

WebResponse PageHooks::dailyBonus(const FormFields& f) {
    int64_t uid = 0;
    if (!toInt(f.get("uid"), uid)) return answer(400, "MALFORMED");
    const int64_t now = clock_();
    // Days are whole UTC days, so a new claim opens at midnight UTC and not 24 hours after the
    // last: second 86399 is day 0, second 86400 is day 1.
    const int64_t today = now / 86400;
    const int64_t bonus = game_.catalog().daily_bonus;
    auto user = game_.online(uid);
    if (user && user->simulated()) return answer(404, "UNKNOWN_ACCOUNT");
    if (user && user->sink) {
        // A player in session claims it as the zone request would, with the same reply.
        if (user->account.daily_bonus_day >= today) return answer(200, "ALREADY_CLAIMED");
        game_.request(user, "R017", {});
        return answer(200, "CREDITED");
    }
    // Declared outside the branch because a may point into it until the credit is done.
    std::optional<Account> loaded;
    Account* a = nullptr;
    // A user who is online without a sink is changed through the account object in memory. Working
    // on a copy loaded from the store would leave that object with the old claim day.
    if (user) {
        a = &user->account;
    } else {
        loaded = game_.store().load(uid);
        if (!loaded || loaded->isSimulated()) return answer(404, "UNKNOWN_ACCOUNT");
        a = &*loaded;
    }
    // A bonus of zero or less gets this answer too, and the claim day stays untouched.
    if (a->daily_bonus_day >= today || bonus <= 0) return answer(200, "ALREADY_CLAIMED");
    // The day is set first, so the account handed to credit already carries the claim.
    a->daily_bonus_day = today;
    game_.store().credit(*a, bonus, "daily_bonus", now);
    return answer(200, "CREDITED");
}

WebResponse PageHooks::share(const std::string& hook, const FormFields& f) {
    int64_t uid = 0;
    if (!toInt(f.get("uid"), uid)) return answer(400, "MALFORMED");
    int64_t bonus = 0;
    if (hook == "achievement") {
        // Recorded before the code is checked, so a code that earns nothing still leaves an event
        // and is answered with bonus 0.
        WebEvents::record(db_, "page_achievement", f.get("uid"), f.get("code"), f.get("title"), clock_());
        const std::string code = f.get("code");
        // LVL is the code the level_up hook claims under, together with a level, so an achievement
        // may not use it.
        if (code.size() == 3 && code.compare(0, 3, "LVL") != 0) bonus = game_.claimShare(uid, code, 0);
    } else {
        WebEvents::record(db_, "page_level_up", f.get("uid"), "LVL", f.get("level"), clock_());
        int64_t level = 0;
        // The bounds keep the cast to int in range; a level outside them is still recorded, with
        // bonus 0.
        if (toInt(f.get("level"), level) && level > 0 && level < 100000)
            bonus = game_.claimShare(uid, "LVL", static_cast<int>(level));
    }
    return WebResponse::json({{"status", "RECORDED"}, {"bonus", bonus}});
}

}  // namespace zem::server
