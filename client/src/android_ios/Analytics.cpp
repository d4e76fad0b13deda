/*
 * Writes tracking events and screen names to the session log; an empty target name is left out
 * together with the space before it.
 */
#include "android_ios/Analytics.h"

#include "social/SocialSession.h"

std::string Analytics::UA;
bool Analytics::supported = false;

void Analytics::reset() {
    UA.clear();
    supported = false;
}

void Analytics::track(const std::string& event, const std::string& eventName, const std::string& targetName) {
    socialSession().log("[analytics] track " + event + " " + eventName + (targetName.empty() ? "" : " " + targetName));
}

void Analytics::screen(const std::string& name) { socialSession().log("[analytics] screen " + name); }
