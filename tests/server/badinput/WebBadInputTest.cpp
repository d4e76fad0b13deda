// Bad web requests through the router: broken forms and queries, missing and doubled fields,
// wrong methods, and paths that try to leave the picture folder. Each gets a client error and
// nothing is stored.
#include "web/WebFixture.h"

#include <fstream>

namespace zemtest {
namespace {

class WebBadInput : public WebFixture {
protected:
    // Builds the request field by field and hands it straight to the router, so method, path and
    // query arrive exactly as written, with no HTTP parser in between to reject or tidy them. The
    // form content type is set for every method, GET included.
    WebResponse raw(const std::string& method, const std::string& path, const std::string& body,
                    const std::string& query = "") {
        WebRequest r;
        r.method = method;
        r.path = path;
        r.query = query;
        r.body = body;
        r.headers["content-type"] = "application/x-www-form-urlencoded";
        r.peer = "127.0.0.1";
        return web->router().handle(r);
    }
};

TEST_F(WebBadInput, BrokenAccountFormsAreRefusedAndStoreNothing) {
    // Taken before the first request and compared afterwards, so the test does not depend on how
    // many accounts the fixture starts with.
    const int64_t accounts = count("SELECT COUNT(*) FROM accounts");
    // Percent signs are plain text here and are left for the server to decode: %00 becomes a zero
    // byte in front of bob, and bob'%3B-- becomes bob';--, a quote that would end an SQL string if
    // it were pasted into a statement.
    const char* bodies[] = {
        "",
        "&&&",
        "=",
        "username",
        "%",
        "%zz=%zz",
        "username=%00bob&email=b%40x.org&password=secret12&target=android",
        "username=bob&email=not-an-email&password=secret12&target=android",
        "username=&email=&password=&target=",
        "username=bob&email=b%40x.org&target=android",
        "username=bob'%3B--&email=d%40x.org&password=x&target=android",
    };
    for (const char* body : bodies) {
        WebResponse r = raw("POST", "/auth/register", body);
        // With exceptions turned off, a body that is not JSON gives a discarded value, for which
        // is_object() is false.
        auto j = nlohmann::json::parse(r.body, nullptr, false);
        // A refusal may come as an error status or as a JSON object whose status is not
        // REGISTER_OK. A reply below 400 that is not a JSON object counts as accepted and fails
        // the test.
        bool refused = r.status >= 400 || (j.is_object() && j.value("status", "") != "REGISTER_OK");
        EXPECT_TRUE(refused) << body << " -> " << r.status << " " << r.body;
        EXPECT_LT(r.status, 500) << body;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM accounts"), accounts);
    for (const char* body : bodies) {
        WebResponse r = raw("POST", "/auth/login", body);
        EXPECT_LT(r.status, 500) << body;
        EXPECT_EQ(r.body.find("LOGIN_OK"), std::string::npos) << body;
    }
}

TEST_F(WebBadInput, PathsOutsideThePictureFolderAreNotServed) {
    std::filesystem::create_directories(dir / "items");
    // The secret lies one level above items, exactly where a single step up from the served folder
    // would land.
    std::ofstream(dir / "secret.txt") << "hidden";
    std::ofstream(dir / "items" / "ok.png") << "picture";
    // Shows that the folder is being served at all; without this, the refusals below would also
    // pass if every picture request failed.
    EXPECT_EQ(get("/items/ok.png").status, 200);
    // %2e, %2f and %5c decode to a dot, a slash and a backslash. In ....// a filter that removes
    // ../ just once would leave a new ../ behind.
    const char* paths[] = {"/items/../secret.txt",       "/items/..%2fsecret.txt",    "/items/%2e%2e/secret.txt",
                           "/items/%2E%2E%2Fsecret.txt", "/items/....//secret.txt",   "/items//etc/passwd",
                           "/items/%00ok.png",           "/items/ok.png%00.txt",      "/cdn/../secret.txt",
                           "/items/..\\secret.txt",      "/items/%5c..%5csecret.txt", "/items/./../secret.txt"};
    for (const char* p : paths) {
        WebResponse r = get(p);
        EXPECT_NE(r.status, 200) << p;
        EXPECT_EQ(r.body.find("hidden"), std::string::npos) << p;
        EXPECT_LT(r.status, 500) << p;
    }
}

TEST_F(WebBadInput, WrongMethodsAndBadQueriesGetClientErrors) {
    struct Case {
        const char* method;
        const char* path;
        const char* query;
    } cases[] = {
        {"DELETE", "/auth/login", ""},        {"PUT", "/auth/register", ""},    {"GET", "/auth/login", "email=%"},
        {"POST", "/verify/android", ""},      {"POST", "/verify/ios", "a=%zz"}, {"GET", "/fb/me", "access_token=%%%"},
        {"GET", "/cfg/../../etc/passwd", ""}, {"GET", "/nothing", ""},          {"GET", "", ""},
    };
    for (const auto& k : cases) {
        // The broken form body goes along with every case, so a handler that reads the body meets
        // bad input there as well as in the query.
        WebResponse r = raw(k.method, k.path, "%%%=&=", k.query);
        EXPECT_GE(r.status, 400) << k.method << " " << k.path << " " << r.body;
        EXPECT_LT(r.status, 500) << k.method << " " << k.path;
    }
}

}  // namespace
}  // namespace zemtest
