/*
 * Holds the defaults: no platform services and the "android" target. reset repeats the same
 * values, so a changed default must be changed in both places.
 */
#include "social/SocialHooks.h"

zem::SocialExtension* SocialHooks::facebook = nullptr;
zem::BillingExtension* SocialHooks::billing = nullptr;
zem::CredentialStore* SocialHooks::credentials = nullptr;
zem::HostingPage* SocialHooks::page = nullptr;
std::string SocialHooks::target = "android";
std::string SocialHooks::appLinkBase = "https://fb.me/";

void SocialHooks::reset() {
    facebook = nullptr;
    billing = nullptr;
    credentials = nullptr;
    page = nullptr;
    target = "android";
    appLinkBase = "https://fb.me/";
}
