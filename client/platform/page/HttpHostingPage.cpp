/*
 * Turns each page hook into a form post to the base URL followed by the hook's name; nobody waits
 * for the reply, and a failure is only logged.
 */
#include "page/HttpHostingPage.h"

#include <cstdio>

namespace zem {

HttpHostingPage::HttpHostingPage(HttpClient& http, std::string baseUrl, FieldList parameters, Log log)
    : HostingPage(std::move(parameters)), http_(http), base_(std::move(baseUrl)), log_(std::move(log)) {
    if (!log_) log_ = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    // The hook name is appended directly, so the slash is needed; an empty base stays empty
    // because available() reads it as no page.
    if (!base_.empty() && base_.back() != '/') base_ += '/';
}

void HttpHostingPage::post(const std::string& hook, const FieldList& fields) {
    if (!available()) return;
    HttpCallbacks cb;
    // Holds copies of the logger and the name instead of this, so it does not depend on the page
    // object still existing.
    cb.onError = [log = log_, hook](const HttpResponse& r) { log("[page] hook " + hook + " failed: " + r.error); };
    FieldList all = fields;
    if (token_) all.emplace_back("zemtoken", token_());
    http_.sendForm(base_ + hook, all, std::move(cb)).release();
}

void HttpHostingPage::buy(const std::string& uid, int offerId) {
    post("buy", {{"uid", uid}, {"offer_id", std::to_string(offerId)}});
}

void HttpHostingPage::dailyBonus(const std::string& uid) { post("daily_bonus", {{"uid", uid}}); }

void HttpHostingPage::shareAchievement(const std::string& uid, const std::string& title, const std::string& code) {
    post("achievement", {{"uid", uid}, {"title", title}, {"code", code}});
}

void HttpHostingPage::levelUp(const std::string& uid, int level) {
    post("level_up", {{"uid", uid}, {"level", std::to_string(level)}});
}

}  // namespace zem
