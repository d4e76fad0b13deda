#include <gtest/gtest.h>

#include <cstdlib>

#include "storage/SecretCredentialStore.h"

using namespace zem;

// Runs against a throw-away Secret Service (gnome-keyring in its own D-Bus session, started by
// the SecretServiceRoundTrip test), never against the desktop's own keyring.
TEST(SecretServiceTest, RoundTripThroughTheSecretService) {
    // Refuse to touch a desktop keyring: only the private session sets this.
    ASSERT_TRUE(std::getenv("ZEM_SECRET_SERVICE_TEST")) << "run through ctest (SecretServiceRoundTrip)";
    SecretCredentialStore store("zempoker-test");
    std::string why;
    ASSERT_TRUE(store.available(&why)) << why;
    EXPECT_FALSE(store.load("LOGIN_SAVED_VALUE").has_value());
    EXPECT_TRUE(store.save("LOGIN_SAVED_VALUE", "{\"status\":\"LOGIN_OK\",\"token\":\"abc\"}"));
    EXPECT_TRUE(store.save("LOGIN_SAVED_VALUE", "{\"status\":\"LOGIN_OK\",\"token\":\"def\"}"));  // replaces
    EXPECT_EQ(store.load("LOGIN_SAVED_VALUE"), "{\"status\":\"LOGIN_OK\",\"token\":\"def\"}");
    SecretCredentialStore other("another-app");
    EXPECT_FALSE(other.load("LOGIN_SAVED_VALUE").has_value());
    EXPECT_TRUE(store.remove("LOGIN_SAVED_VALUE"));
    EXPECT_FALSE(store.load("LOGIN_SAVED_VALUE").has_value());

    CredentialOptions o;
    o.application = "zempoker-test";
    std::vector<std::string> lines;
    o.log = [&](const std::string& l) { lines.push_back(l); };
    EXPECT_EQ(CredentialStore::open(o)->kind(), "secret-service");
    EXPECT_TRUE(lines.empty());
}
