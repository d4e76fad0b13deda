/*
 * Builds the client's start-up configuration as XML text. The service addresses share one base
 * made from the configured host and port, and the target decides the sign-in values and the store
 * entries. The game server's own address goes in separately, encoded in Base64.
 */
#include "web/ConfigDocument.h"

#include <openssl/evp.h>
#include <pugixml.hpp>

#include <sstream>
#include <utility>
#include <vector>

namespace zem::server {

std::string ConfigDocument::base64(const std::string& text) {
    // Base64 turns each started group of 3 bytes into 4 characters, and EVP_EncodeBlock adds a
    // terminating NUL. The 4 bytes of "8080" need 4 * 2 + 1 = 9 bytes; the returned count is 8,
    // without the NUL, so the string is cut to that.
    std::vector<unsigned char> out(4 * ((text.size() + 2) / 3) + 1);
    int n =
        EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(n));
}

std::string ConfigDocument::render(const Settings& s, const std::string& target) {
    // An unknown target gets an empty string before any XML is built, so callers can tell it from
    // a document.
    if (target != "android" && target != "ios" && target != "web") return {};
    std::string base = "http://" + s.host + ":" + std::to_string(s.port);
    pugi::xml_document doc;
    auto root = doc.append_child("config");
    root.append_attribute("debug_mode") = "false";
    root.append_attribute("url") = "";
    // Writes one <name value="..."/> element under the root. pugixml copies the text, so passing
    // c_str() of a temporary is fine, and it escapes special characters when saving.
    auto value = [&](const char* name, const std::string& v) {
        root.append_child(name).append_attribute("value") = v.c_str();
    };
    auto lang = root.append_child("lang");
    lang.append_attribute("def") = "En";  // the language file names its languages En, Es, Fr
    lang.append_attribute("path") = "lang.xml";
    value("ZEM_FBAPP_ID", "100000000000001");
    value("ZEM_FBAPP_PERMS", "email,public_profile,user_friends");
    value("ZEM_AUTH", base + "/auth/");
    // The web build has no sign-in screen: it plays as a guest.
    value("ZEM_UID", target == "web" ? "0" : "");
    value("ZEM_TOK", target == "web" ? "0" : "");
    value("ZEM_LOC", "en_US");
    auto tracking = root.append_child("ZEM_TRACKING");
    tracking.append_attribute("value") = "";
    tracking.append_attribute("enabled") = "false";
    value("ZEM_FIRST_TIME_BONUS", std::to_string(s.firstTimeBonus));
    value("ZEM_FIRST_TIME_BONUS_FACEBOOK", std::to_string(s.firstTimeBonusFacebook));
    value("ZEM_FBAPP_URL", base + "/fb/app");
    value("ZEM_CDN_SSL", base + "/cdn");
    value("ZEM_ITEMS_ACHIEVEMENTS", base + "/items/");
    value("ZEM_REPORT_LINK", base + "/report/");
    // Banner pictures are looked up as <language>_<value> under /items/banners<resolution>/.
    for (auto [name, file] : {std::pair{"ZEM_LOBBY_BANNER_URL", "banner.png"},
                              std::pair{"ZEM_LOBBY_BANNER_URL_PHONE", "banner-phone.png"}}) {
        auto b = root.append_child(name);
        b.append_attribute("value") = file;
        b.append_attribute("click") = "bank";
        b.append_attribute("target") = "internal";
        b.append_attribute("param") = "0";
    }
    value("ZEM_PAYMENT_IOS_IPN", base + "/verify/ios");
    // The store entries exist for Android alone, and without a key the element is left out instead
    // of being written empty.
    if (target == "android") {
        value("ANDROID_APP_ID", "com.zem.poker");
        if (!s.storePublicKey.empty()) value("ANDROID_PUBLIC_KEY", s.storePublicKey);
        value("ZEM_PAYMENT_ANDROID_IPN", base + "/verify/android");
    }
    value("ZEM_CACHE", "1");
    auto server = root.append_child("server");
    // Both values are encoded as text, the port included: 8080 is written as "ODA4MA==". The
    // client has to decode them before connecting.
    server.append_attribute("ip") = base64(s.host).c_str();
    server.append_attribute("port") = base64(std::to_string(s.port)).c_str();
    root.append_child("assets1024").append_attribute("path") = "1024";
    root.append_child("assets2048").append_attribute("path") = "2048";
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

}  // namespace zem::server
