#include "android_ios/ActionMap.h"

#include "social/SocialExtension.h"
#include "social/SocialHooks.h"
#include "social/SocialSession.h"

std::string ActionMap::canSend;
std::string ActionMap::path;
std::string ActionMap::method = "POST";

void ActionMap::reset() {
    canSend.clear();
    path.clear();
    method = "POST";
}

void ActionMap::sendFbEvent(const std::string& name) {
    socialSession().log("[analytics] app event " + name);
    // App events are counted by the phone apps' Facebook library; a page has none to count them.
    if (SocialHooks::target == "web") return;
    auto* ext = SocialHooks::facebook;
    if (ext && ext->available()) ext->logEvent(name);
}

void ActionMap::send(const std::string& action, const std::string& details) {
    if (canSend == "true") socialSession().log("[analytics] action " + action + (details.empty() ? "" : " " + details));
}
