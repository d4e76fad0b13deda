/*
 * Pins down the signature check that guards purchases: fresh RSA keys sign a piece of purchase
 * data, and verify() must accept that exact combination of key, data and signature alone. Key
 * parsing and base64 decoding are tested separately, since verification depends on both.
 */
#include <gtest/gtest.h>

#include "TestStoreKey.h"
#include "billing/StoreSignature.h"

using zem::StoreSignature;

TEST(StoreSignatureTest, OnlyTheExactDataSignedWithTheMatchingKeyVerifies) {
    const TestStoreKey store, other;
    const std::string data = R"({"productId":"chips_1","purchaseToken":"abc"})";
    const std::string sig = store.sign(data);
    const std::string key = store.publicKey();
    // A 2048-bit RSA public key takes 294 bytes in DER form, and base64 turns that into 294 / 3 *
    // 4 = 392 characters without padding.
    EXPECT_EQ(key.size(), 392u);
    EXPECT_TRUE(StoreSignature::usableKey(key));
    EXPECT_TRUE(StoreSignature::verify(key, data, sig));
    // One added space is enough to fail, so callers must verify the received text itself and not a
    // re-serialised copy.
    EXPECT_FALSE(StoreSignature::verify(key, data + " ", sig));
    EXPECT_FALSE(StoreSignature::verify(other.publicKey(), data, sig));
    EXPECT_FALSE(StoreSignature::verify(key, data, other.sign(data)));
    EXPECT_FALSE(StoreSignature::verify(key, data, ""));
    EXPECT_FALSE(StoreSignature::verify(key, data, "not base64!"));
    EXPECT_FALSE(StoreSignature::verify("", data, sig));
}

TEST(StoreSignatureTest, KeysThatAreNotRsaPublicKeysAreRefused) {
    for (const std::string& bad : {std::string(""), std::string("KEY"), std::string("QUJDRA=="),
                                   std::string("MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEA")}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(StoreSignature::usableKey(bad));
    }
}

TEST(StoreSignatureTest, Base64DecodingIsStrict) {
    struct Case {
        std::string in;
        bool ok;
        std::string out;
    };
    // Line breaks are skipped, but the remaining characters must come in groups of four, with
    // padding only at the very end. Empty input is refused.
    const Case cases[] = {
        {"QUJD", true, "ABC"}, {"QUI=", true, "AB"}, {"QQ==", true, "A"}, {"QU\nJD", true, "ABC"}, {"QUJ", false, ""},
        {"Q=JD", false, ""},   {"QU*D", false, ""},  {"", false, ""},     {"QQ=A", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        std::string out;
        EXPECT_EQ(StoreSignature::decodeBase64(c.in, out), c.ok);
        // The output is compared on success only, so nothing is promised about it after a refusal.
        if (c.ok) {
            EXPECT_EQ(out, c.out);
        }
    }
}
