/*
 * Checks how the client takes in its configuration, from the address it is fetched from to the
 * settings, service values and server address it fills. Tests apply a document to shared static
 * state and read the fields back; others cover saved preferences, which load after the
 * configuration and override it, and the asset lists chosen by resolution. Since the state is
 * static, tests that apply several documents in a row depend on each one overwriting the last, or
 * reset it in between.
 */
#include <fstream>
#include <sstream>

#include "AppTestFixture.h"
#include "BuildSettings.h"

namespace {

// Reads from the source tree, so the working directory does not matter. A missing file yields an
// empty text, which then fails the check inside parse.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(ZEM_SOURCE_DIR) + "/tests/app/fixtures/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class CoreConfigTest : public AppTest {};

TEST_F(CoreConfigTest, EveryValueOfAFullDocumentIsApplied) {
    // The target has to be set before applyConfig, which reads it to decide whether the
    // Android-only keys count.
    Core::TARGET = "android";
    Core::applyConfig(parse(fixture("config-full.xml")));
    EXPECT_EQ(Settings::LANG, "Es");
    EXPECT_EQ(ServiceConfig::FACEBOOK_APP_ID, "4242");
    EXPECT_EQ(ServiceConfig::FACEBOOK_extendedPermissions,
              (std::vector<std::string>{"email", "public_profile", "user_friends"}));
    EXPECT_EQ(ServiceConfig::SERVER_SOCIAL_PATH, "http://127.0.0.1:9/auth/");
    EXPECT_EQ(Settings::V_ZEM, "77");
    EXPECT_EQ(Settings::ZEM_TOK, "tok77");
    EXPECT_EQ(Settings::ZEM_LOC, "es_ES");
    EXPECT_EQ(Settings::ZEM_TRACKING, "UA-1");
    EXPECT_EQ(ServiceConfig::UA, "UA-1");
    EXPECT_TRUE(ServiceConfig::canSend);
    EXPECT_DOUBLE_EQ(Settings::FIRST_TIME_BONUS, 5000);
    EXPECT_DOUBLE_EQ(Settings::FIRST_TIME_BONUS_FACEBOOK, 2500.5);
    EXPECT_EQ(Settings::FB_APP_URL, "http://fb/app");
    EXPECT_EQ(Settings::CDN_URL, "http://cdn/");
    EXPECT_EQ(Settings::ITEMS_PATH, "http://items/");
    EXPECT_EQ(Settings::REPORT_LINK, "http://report/");
    // The four banner fields are joined so that one comparison covers them all.
    EXPECT_EQ(Settings::BANNER_LINK + Settings::BANNER_CLICK + Settings::BANNER_TARGET + Settings::BANNER_PARAM,
              "b.pngbankinternal3");
    EXPECT_EQ(
        Settings::PH_BANNER_LINK + Settings::PH_BANNER_CLICK + Settings::PH_BANNER_TARGET + Settings::PH_BANNER_PARAM,
        "p.pngshopexternal4");
    EXPECT_EQ(ServiceConfig::PUBLIC_KEY, "KEYFROMCONFIG");
    EXPECT_EQ(ServiceConfig::SERVER_VERIFICATION_LINK, "http://verify/android");  // replaces the iOS one
    EXPECT_EQ(Q::CACHE, "c42");
    EXPECT_EQ(CDef::SFS_IP, "127.0.0.1");
    EXPECT_EQ(CDef::SFS_PORT, 9339);
    EXPECT_FALSE(Settings::DEBUG_MODE);
}

TEST_F(CoreConfigTest, AnEmptyDocumentKeepsTheKeptValuesAndEmptiesTheOthers) {
    // Values that are "kept" stay what they were; the others become empty or 0.
    Settings::FB_APP_URL = "before";
    // The word "before" marks each field, so a value that was kept can be told from one that was
    // emptied.
    Settings::BANNER_CLICK = "before";
    Settings::FIRST_TIME_BONUS = 9;
    ServiceConfig::FACEBOOK_APP_ID = "before";
    ServiceConfig::UA = "before";
    ServiceConfig::SERVER_VERIFICATION_LINK = "before";
    Settings::V_ZEM = "before";
    Settings::ZEM_TRACKING = "before";
    ServiceConfig::SERVER_SOCIAL_PATH = "before";
    Q::CACHE = "111";
    CDef::SFS_IP = "before";
    Core::TARGET = "android";
    Core::applyConfig(parse(fixture("config-empty.xml")));
    EXPECT_EQ(Settings::FB_APP_URL, "before");
    EXPECT_EQ(Settings::BANNER_CLICK, "before");
    EXPECT_DOUBLE_EQ(Settings::FIRST_TIME_BONUS, 9);
    EXPECT_EQ(ServiceConfig::FACEBOOK_APP_ID, "before");
    EXPECT_EQ(ServiceConfig::UA, "before");
    EXPECT_EQ(ServiceConfig::SERVER_VERIFICATION_LINK, "before");
    EXPECT_EQ(Settings::LANG, "");
    EXPECT_EQ(Settings::V_ZEM, "");
    EXPECT_EQ(Settings::ZEM_TRACKING, "");
    EXPECT_EQ(ServiceConfig::SERVER_SOCIAL_PATH, "");
    EXPECT_EQ(Q::CACHE, "");
    EXPECT_EQ(CDef::SFS_IP, "");
    EXPECT_EQ(CDef::SFS_PORT, 0);
    // Sending is off although UA keeps its old value, so a kept identifier alone does not turn it
    // on.
    EXPECT_FALSE(ServiceConfig::canSend);
    EXPECT_TRUE(Settings::DEBUG_MODE);
    // Without a key in the configuration the Android build uses its built-in one.
    EXPECT_EQ(ServiceConfig::PUBLIC_KEY, BuildSettings::STORE_PUBLIC_KEY);
}

TEST_F(CoreConfigTest, AndroidOnlyKeysAreIgnoredOnOtherTargets) {
    for (const char* target : {"ios", "web"}) {
        SCOPED_TRACE(target);
        // Clears what the previous target's pass stored, so the second pass cannot succeed on
        // leftover values.
        ServiceConfig::reset();
        Core::TARGET = target;
        Core::applyConfig(parse(fixture("config-full.xml")));
        EXPECT_EQ(ServiceConfig::PUBLIC_KEY, BuildSettings::STORE_PUBLIC_KEY);
        EXPECT_EQ(ServiceConfig::SERVER_VERIFICATION_LINK, "http://verify/ios");
    }
}

TEST_F(CoreConfigTest, DebugModeIsOffOnlyForTheTextFalse) {
    // The comparison is exact and case-sensitive: "False", "0", an empty value and a missing
    // attribute all leave debug mode on.
    const std::pair<const char*, bool> cases[] = {
        {"<config debug_mode=\"false\"/>", false}, {"<config debug_mode=\"true\"/>", true},
        {"<config debug_mode=\"False\"/>", true},  {"<config debug_mode=\"0\"/>", true},
        {"<config debug_mode=\"\"/>", true},       {"<config/>", true},
    };
    for (auto [doc, debug] : cases) {
        SCOPED_TRACE(doc);
        Core::applyConfig(parse(doc));
        EXPECT_EQ(Settings::DEBUG_MODE, debug);
    }
}

TEST_F(CoreConfigTest, ServerHostAndPortAreBase64) {
    const struct {
        const char* doc;
        const char* host;
        int port;
    } cases[] = {
        {"<config><server ip=\"bG9jYWxob3N0\" port=\"ODA4MA==\"/></config>", "localhost", 8080},
        // Line breaks and blanks inside the attributes are skipped.
        {"<config><server ip=\"MTI3Lj&#10;AuMC4x\" port=\" NDQz \"/></config>", "127.0.0.1", 443},
        // A port that is not a number, or out of range, is 0.
        {"<config><server ip=\"\" port=\"YWJj\"/></config>", "", 0},
        {"<config><server ip=\"\" port=\"OTk5OTk5\"/></config>", "", 0},
        {"<config><server/></config>", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doc);
        Core::applyConfig(parse(c.doc));
        EXPECT_EQ(CDef::SFS_IP, c.host);
        EXPECT_EQ(CDef::SFS_PORT, c.port);
    }
}

// The order matters: applyConfig sets the default first, then loadInfo overwrites it when a saved
// value exists.
TEST_F(CoreConfigTest, ASavedLanguageBeatsTheConfigurationsDefault) {
    Core::applyConfig(parse("<config><lang def=\"Es\"/></config>"));
    Core::loadInfo();
    EXPECT_EQ(Settings::LANG, "Es");  // nothing saved: the configuration's default

    prefs.set("LANG", "Fr");
    prefs.set("SOUNDS_FX", false);
    // Puts the configuration's language back before loading, so Fr can only come from the
    // preferences.
    Core::applyConfig(parse("<config><lang def=\"Es\"/></config>"));
    Core::loadInfo();
    EXPECT_EQ(Settings::LANG, "Fr");
    EXPECT_FALSE(Settings::SOUNDS_FX);
    EXPECT_TRUE(Settings::SOUNDS_BK);  // missing keys leave the field alone
}

TEST_F(CoreConfigTest, PreferencesOfTheWrongTypeAreIgnored) {
    // A number stands where text is expected, and below it text where a boolean is; both fields
    // must keep the values they had.
    prefs.set("LANG", 5);
    prefs.set("VIBRATIONS", "yes");
    Settings::LANG = "En";
    Core::loadInfo();
    EXPECT_EQ(Settings::LANG, "En");
    EXPECT_TRUE(Settings::VIBRATIONS);
}

TEST_F(CoreConfigTest, SaveInfoWritesTheFivePreferencesAndFlushes) {
    // Each value differs from what the other tests see by default, so a preference that was not
    // written would show after the reload.
    Settings::LANG = "Fr";
    Settings::SOUNDS_BK = false;
    Settings::SOUNDS_FX = false;
    Settings::VIBRATIONS = false;
    Settings::RATE = "0";
    Core::saveInfo();
    EXPECT_EQ(prefs.flushes, 1);
    // Wipes the fields in memory, so what loadInfo brings back must have come from the
    // preferences.
    Settings::resetState();
    Core::loadInfo();
    EXPECT_EQ(Settings::LANG, "Fr");
    EXPECT_FALSE(Settings::SOUNDS_BK);
    EXPECT_FALSE(Settings::SOUNDS_FX);
    EXPECT_FALSE(Settings::VIBRATIONS);
    EXPECT_EQ(Settings::RATE, "0");
}

TEST_F(CoreConfigTest, AnUnreadableDocumentStopsTheStart) {
    // One text is cut off in the middle of a tag and the other is empty; both are reported as
    // failures and the start goes no further.
    EXPECT_FALSE(Core::onConfigLoaded("<config"));
    EXPECT_FALSE(Core::onConfigLoaded(""));
    EXPECT_FALSE(Q::started());
}

TEST_F(CoreConfigTest, ConfigurationAddressPerTarget) {
    // The path is appended directly, so the base must end in a slash. The option parser adds one
    // when the command line leaves it out.
    const std::string base = "http://h/cfg/";
    EXPECT_EQ(Core::configPath(base, "android"), "http://h/cfg/android/70/1/10/En/ANDROID/");
    EXPECT_EQ(Core::configPath(base, "ios"), "http://h/cfg/ios/70/1/10/En/IOS/");
    EXPECT_EQ(Core::configPath(base, "web"), "http://h/cfg/web/55/1/10/En/FB/false");
}

TEST_F(CoreConfigTest, ManifestAndGroupsFollowTheResolution) {
    // Documents are set by hand here, so the path functions are tested without fetching anything.
    Core::data = std::make_shared<pugi::xml_document>();
    Core::data->load_string("<config><assets1024 path=\"1024\"/><assets2048 path=\"2048\"/></config>");
    Q::CACHE = "7";
    Q::assetResolution = 1024;
    // The file name follows the current resolution, and the cache value is appended as the query,
    // so a new value changes the address.
    EXPECT_EQ(Core::manifestPath(), "assets1024.xml?7");
    Q::assetResolution = 2048;
    EXPECT_EQ(Core::manifestPath(), "assets2048.xml?7");

    // This text is well-formed XML, so parsing alone is not enough for a manifest to be accepted.
    ASSERT_FALSE(Core::onManifestLoaded("<nothing/>"));
    Core::assetsData = std::make_shared<pugi::xml_document>();
    Core::assetsData->load_string("<assets><general><asset path=\"a.xml\"/><asset path=\"a.png\"/></general></assets>");
    // The group's own files come first in document order, then the extra ones passed by the
    // caller.
    EXPECT_EQ(Core::getAssets("general", {"lang.xml?7"}), (std::vector<std::string>{"a.xml", "a.png", "lang.xml?7"}));
    // A group the manifest does not hold gives an empty list, not an error.
    EXPECT_TRUE(Core::getAssets("game").empty());
}

}  // namespace
