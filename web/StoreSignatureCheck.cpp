// The store's signature check as the browser build does it (Mbed TLS), under node: the cases of
// the desktop's StoreSignatureTest, with a fixed key pair made by the openssl command (the desktop
// test makes its keys with OpenSSL at run time, which the browser build does not have). Prints
// one line per failed check and exits with the number of failures.
#include <cstdio>
#include <string>

#include "billing/StoreSignature.h"

using zem::StoreSignature;

namespace {
int failures = 0;
void check(bool ok, const std::string& what) {
    if (!ok) {
        ++failures;
        std::printf("FAIL %s\n", what.c_str());
    }
}

// Two RSA-2048 public keys (DER SubjectPublicKeyInfo, Base64), the data, its signature by each
// key's private half (SHA-256, PKCS#1 v1.5), and an EC key that is no RSA key.
const std::string kKey =
    "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAzW9Gp6mUQ5P59r7Ka5QwZQtHnBIHqPb/qTWIYVaG1nNPXYBnHj/"
    "yQ2f01uoxDOaVtyLM9p5lZ5DvxEGB7tjALwwcJydO7BtTE/"
    "vwQSCWYs+OoRQ9HROH6i6BUjxVDtWEeSMUgdbQoH5muH6O8e0bh9a40QypUrUqbtx8AZs1zqg3mF2I2iJAEfIfQszGwBrY3TBUqGN8ACoG3LzIr+"
    "SR8rLC47Zo/YDM9douls7r6aQ4HkfGok8K6iFzVUXYJ5HKyPquQYBk8JFHK5xqPOMYTH8Z+zorh2ypVGUwmXebEkwuEZ4geS9idWEscKGO/"
    "nCY0ldX0u4V+oyAr4YekIWjrQIDAQAB";
const std::string kOtherKey =
    "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAnO3odJamDaEAs4yW9TaRuIK1O++"
    "TXOaKG4Sm1Gu7UGrPgKiusMlDEfWHOB2WPsJPDh8382Dv5nqQBpmdHr+lD8JRhH03ueIVBgXNTOWhekQBHl9DX3IMdHBhF2LrmqRlX5xJ6QRe+"
    "GDWMKOe7I5cMn5+uuVumGNqqZV234V+9p5OTMUwQM/AEUKK1WL5H9xH4Y/xc7LrJbykkxtxTIXeqF9s/uC7tui2iLlIWNE/"
    "K2zHu1IBPlDRHcFDM7py3ZeDmLMMlBYAnQaVx3kPb3Z6OqcKszolhllVgKMs2KDX4+cNORUVyEffHD21MZieQAGqIm3q00+"
    "orXgfzv0WxQt8VwIDAQAB";
const std::string kData = R"({"productId":"chips_1","purchaseToken":"abc"})";
const std::string kSignature =
    "jTFeDA+oeinMXm4OCn33OEKLpj4AuR+1cZPTpEmkgijXVgd1UAc1C2t154erU6EiSOeS6CldsyIKrCCj/aU/"
    "Z5ai2AxyqEmKgmrhVCCTSC9DYF+3frW4LyPjx73EpJCDe1/6DVD/+y55BRii89JsTpSfrz8DokfYDTC0/"
    "2B8mwcfSNPBtr0M1ACjarLkngSpZGnq7Rznz+FlOFHXrK3gMs1vIF+szbaeRRFy6OE0xPOT9AP8+"
    "q7WUb2shvAX0YDBqUENIb6GbVpahbHwwNnK67XjJsFwiAtpfs1PMLJTQcqqiVD4UOgGzUbJVKS8fBiHJugCC0l20pWPgx9D9FZ/cw==";
const std::string kOtherSignature =
    "LwZp2Xild82+wsuw82OJYjmTgh9Vh0tzFs8wuvzxAp/fYcbA/iM6/jpkqRFrhu1KFZHjpsMjx68DAuqwWBh/"
    "Yva54jwCABCMv5+BAyAgTSO3Cfa9F9UmFXfuOtMvY7UpcZU6Y0J1Lc/rbPtCpFPVOCaF/"
    "X8XvatQqRyQEy+0Qd0bD3wSBVGJqPsej5MTmueoc52T8kMzLOABTV30RJzw5i8VW1gQ1WzkaHV/"
    "h0DENZHYpUT8chEJxkiNZthDbPDrMjliEALmHVQZ1Nyw5wGdEUAfpFQZXA3bDH6pIzfXe4DD9IZGa5llSoZpTtHQZFe52nqGHlBQ183fci3DCH7gUQ"
    "==";
const std::string kEcKey =
    "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAEu6OJjQ7l/O2UcSoK89w9ybYNKutntrACKClEMUEVxM4VgEiRgFIVPKtzNTLIU+mLewgKmWeO89jVZ/"
    "tiIQQ6lw==";
}  // namespace

int main() {
    check(kKey.size() == 392, "the fixture key has the store's length");
    check(StoreSignature::usableKey(kKey), "an RSA key is usable");
    check(StoreSignature::verify(kKey, kData, kSignature), "the signed data verifies");
    check(!StoreSignature::verify(kKey, kData + " ", kSignature), "changed data does not");
    check(!StoreSignature::verify(kOtherKey, kData, kSignature), "another key does not");
    check(!StoreSignature::verify(kKey, kData, kOtherSignature), "another key's signature does not");
    check(!StoreSignature::verify(kKey, kData, ""), "no signature does not");
    check(!StoreSignature::verify(kKey, kData, "not base64!"), "a signature that is no Base64 does not");
    check(!StoreSignature::verify("", kData, kSignature), "no key does not");
    std::string tampered = kSignature;
    tampered[10] = tampered[10] == 'A' ? 'B' : 'A';
    check(!StoreSignature::verify(kKey, kData, tampered), "a changed signature does not");
    for (const std::string& bad : {std::string(""), std::string("KEY"), std::string("QUJDRA=="),
                                   std::string("MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEA"), kEcKey})
        check(!StoreSignature::usableKey(bad), "not an RSA public key: " + bad.substr(0, 20));
    struct Case {
        std::string in;
        bool ok;
        std::string out;
    };
    const Case cases[] = {
        {"QUJD", true, "ABC"}, {"QUI=", true, "AB"}, {"QQ==", true, "A"}, {"QU\nJD", true, "ABC"}, {"QUJ", false, ""},
        {"Q=JD", false, ""},   {"QU*D", false, ""},  {"", false, ""},     {"QQ=A", false, ""},
    };
    for (const auto& c : cases) {
        std::string out;
        const bool ok = StoreSignature::decodeBase64(c.in, out);
        check(ok == c.ok && (!ok || out == c.out), "Base64 \"" + c.in + "\"");
    }
    std::printf("store signature checks: %d failed\n", failures);
    return failures;
}
