/*
 * Forwards achievement and level-up events to the hosting page; both methods look the page up anew
 * on each call through one helper, which gives null unless the target is "web" and the page
 * reports itself available.
 */
#include "social/WebPageShares.h"

#include "page/HostingPage.h"
#include "social/SocialHooks.h"
#include "social/SocialSession.h"

namespace {
zem::HostingPage* webPage() {
    auto* page = SocialHooks::page;
    return SocialHooks::target == "web" && page && page->available() ? page : nullptr;
}
}  // namespace

void WebPageShares::achievement(const std::string& uid, const std::string& titleCode, const std::string& code) {
    if (auto* page = webPage()) page->shareAchievement(uid, socialSession().text("ACHV_" + titleCode + "_TITLE"), code);
}

void WebPageShares::levelUp(const std::string& uid, int32_t level) {
    if (auto* page = webPage()) page->levelUp(uid, level);
}
