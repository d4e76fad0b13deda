// The configuration document served under /cfg/.
#include "web/ConfigDocument.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

using zem::server::ConfigDocument;

// Reverses base64 without using the server's own code. Padding is not in the alphabet and is
// skipped.
std::string decode64(const std::string& s) {
    static const std::string abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    int val = 0, bits = -8;
    for (char c : s) {
        auto p = abc.find(c);
        if (p == std::string::npos) continue;
        val = (val << 6) + static_cast<int>(p);
        bits += 6;
        // Starting at -8, the count reaches zero or more once a whole byte is in. For "OT", 14 and
        // 19 give 14 * 64 + 19 = 915 with bits at 4, and 915 >> 4 is 57, the character '9'. The
        // mask drops bits of bytes already written.
        if (bits >= 0) {
            out.push_back(static_cast<char>((val >> bits) & 0xFF));
            bits -= 8;
        }
    }
    return out;
}

TEST(ConfigDocumentTest, CarriesEveryElementTheClientReads) {
    ConfigDocument::Settings s;
    s.host = "127.0.0.1";
    s.port = 45678;
    s.firstTimeBonus = 20000;
    for (std::string target : {"android", "ios", "web"}) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(ConfigDocument::render(s, target).c_str())) << target;
        auto root = doc.document_element();
        // pugixml returns an empty string for a missing attribute, so an absent one fails the
        // comparison instead of crashing.
        EXPECT_STREQ(root.attribute("debug_mode").value(), "false");
        EXPECT_EQ(decode64(root.child("server").attribute("ip").value()), "127.0.0.1");
        EXPECT_EQ(decode64(root.child("server").attribute("port").value()), "45678");
        // Only presence is tested, so an empty value passes. A missing element yields a null
        // attribute, which counts as false.
        for (const char* e : {"ZEM_FBAPP_ID", "ZEM_FBAPP_PERMS", "ZEM_AUTH", "ZEM_UID", "ZEM_TOK", "ZEM_LOC",
                              "ZEM_TRACKING", "ZEM_FIRST_TIME_BONUS", "ZEM_FIRST_TIME_BONUS_FACEBOOK", "ZEM_FBAPP_URL",
                              "ZEM_CDN_SSL", "ZEM_ITEMS_ACHIEVEMENTS", "ZEM_REPORT_LINK", "ZEM_LOBBY_BANNER_URL",
                              "ZEM_LOBBY_BANNER_URL_PHONE", "ZEM_PAYMENT_IOS_IPN", "ZEM_CACHE"})
            EXPECT_TRUE(root.child(e).attribute("value")) << target << " " << e;
        EXPECT_STREQ(root.child("ZEM_AUTH").attribute("value").value(), "http://127.0.0.1:45678/auth/");
        EXPECT_STREQ(root.child("ZEM_FIRST_TIME_BONUS").attribute("value").value(), "20000");
        EXPECT_STREQ(root.child("lang").attribute("def").value(), "En");
        EXPECT_STREQ(root.child("ZEM_LOBBY_BANNER_URL_PHONE").attribute("value").value(), "banner-phone.png");
        EXPECT_STREQ(root.child("assets1024").attribute("path").value(), "1024");
        // Kept out of the list above because it must be absent for the other two targets.
        EXPECT_EQ(static_cast<bool>(root.child("ZEM_PAYMENT_ANDROID_IPN")), target == "android");
    }
    EXPECT_TRUE(ConfigDocument::render(s, "symbian").empty());
    // Checks the encoder against a fixed text, not just against decode64. Four bytes make one full
    // group of three and a single byte over, hence the two padding signs.
    EXPECT_EQ(ConfigDocument::base64("9339"), "OTMzOQ==");
}

}  // namespace
