// zem-server's /web/ route: the browser build's files, its hosting page and the configuration
// document that carries the page's player.
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "db/Database.h"
#include "db/Migrations.h"
#include "economy/AccountStore.h"
#include "web/PagePolicy.h"
#include "web/WebHosting.h"

namespace fs = std::filesystem;
using namespace zem::server;

namespace {

// Calls WebHosting::handle directly, with no socket, and checks the WebResponse it returns. Each
// test starts from a new temporary client folder, an in-memory database with its schema applied,
// and a clock the test can move. The helpers chain: get builds the request, cookieOf and
// uidAndToken take the player out of the response, and a later get sends that cookie back. The
// store is shared with the hosting, so tests also look in it for the accounts and sessions a
// request made or left unmade.
class WebHostingTest : public ::testing::Test {
protected:
    // Members initialise in declaration order, so db is open before store is built. The comma
    // expression applies the migrations first and then yields db, so the store gets a database
    // that already has its tables.
    WebHostingTest()
        : dir(fs::temp_directory_path() / ("zem-web-hosting-" + std::to_string(::getpid()))),
          db(":memory:"),
          store((Migrations::apply(db), db)) {
        // A folder left by an earlier run with the same process id would make create_symlink
        // throw, because the links would already exist.
        fs::remove_all(dir);
        fs::create_directories(dir / "client" / "sub");
        // This file lies beside the client folder, not in it. Its text "outside" is what the path
        // test looks for in refused responses.
        std::ofstream(dir / "secret.txt") << "outside";
        // Each body names its own file, so a response shows which file was really read.
        for (const char* f : {"zempoker.js", "zempoker.wasm", "zempoker.data", "zempoker.html", "sub/a.png", "x.bin"})
            std::ofstream(dir / "client" / f) << "content of " << f;
        // A link that leads out of the folder, and one that stays inside.
        fs::create_symlink(dir / "secret.txt", dir / "client" / "out.txt");
        // Through this link, up/secret.txt reaches the outside file without any ".." in the path,
        // so a check of the path's text alone would let it through.
        fs::create_directory_symlink(dir, dir / "client" / "up");
        fs::create_symlink(dir / "client" / "zempoker.js", dir / "client" / "same.js");
        WebHosting::Options o;
        o.folder = (dir / "client").string();
        // The same port appears in the Host and Origin headers of the tests below and in the
        // addresses expected in the configuration document.
        o.config.port = 4321;
        o.guestBonus = 20000;
        // The lambda reads the member at each call, so a test that advances now moves the
        // hosting's clock too.
        hosting = std::make_unique<WebHosting>(store, o, [this] { return now; });
    }
    ~WebHostingTest() override { fs::remove_all(dir); }

    // Splits the target at its first '?' and leaves percent escapes as they are, so decoding is
    // left to the handler. Header names must be given in lower case; a non-empty cookie replaces
    // one in headers.
    WebResponse get(const std::string& target, const std::string& cookie = "",
                    std::map<std::string, std::string> headers = {}) {
        WebRequest r;
        r.method = "GET";
        auto q = target.find('?');
        r.path = target.substr(0, q);
        if (q != std::string::npos) r.query = target.substr(q + 1);
        r.headers = std::move(headers);
        if (!cookie.empty()) r.headers["cookie"] = cookie;
        return hosting->handle(r);
    }
    // The content-addressed name the served page gives a client file.
    std::string hashedName(const std::string& file) {
        // Requests the page anew each time, so after write() it returns the new name. It searches
        // for the text "zempoker.js": " with its quotes and takes everything up to the next quote;
        // a file the page doesn't list gives an empty string.
        const std::string body = get("/web/").body, key = "\"" + file + "\": \"";
        const auto at = body.find(key);
        if (at == std::string::npos) return {};
        return body.substr(at + key.size(), body.find('"', at + key.size()) - at - key.size());
    }
    void write(const std::string& file, const std::string& text) {
        std::ofstream(dir / "client" / file, std::ios::binary | std::ios::trunc) << text;
    }
    // Compares names exactly, case included, and returns the first match. An absent header and an
    // empty one both give "", which is how the tests check that no cookie was set.
    static std::string header(const WebResponse& r, const std::string& name) {
        for (const auto& [k, v] : r.headers)
            if (k == name) return v;
        return {};
    }
    // "zem_web=<uid>:<token>" out of a Set-Cookie line.
    static std::string cookieOf(const WebResponse& r) {
        // With no Set-Cookie header the line is empty, find gives npos, and the result is empty as
        // well.
        const std::string line = header(r, "Set-Cookie");
        return line.substr(0, line.find(';'));
    }
    // An element that isn't in the document gives an empty string, since pugixml's null nodes and
    // attributes can be read. A parse failure is recorded but doesn't stop the test.
    static std::pair<std::string, std::string> uidAndToken(const std::string& configXml) {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(configXml.c_str()));
        auto root = doc.document_element();
        return {root.child("ZEM_UID").attribute("value").value(), root.child("ZEM_TOK").attribute("value").value()};
    }

    fs::path dir;
    Database db;
    AccountStore store;
    // In seconds. A fixed start keeps session expiry independent of the real time.
    int64_t now = 1'700'000'000;
    // Declared last, so it is destroyed before the store it was given and the clock value its
    // lambda reads.
    std::unique_ptr<WebHosting> hosting;
};

TEST_F(WebHostingTest, FilesOfTheFolderComeWithTheirTypes) {
    const struct {
        const char* path;
        const char* type;
    } cases[] = {
        {"/web/zempoker.js", "text/javascript; charset=utf-8"},
        {"/web/zempoker.wasm", "application/wasm"},
        {"/web/zempoker.data", "application/octet-stream"},
        {"/web/zempoker.html", "text/html; charset=utf-8"},
        {"/web/sub/a.png", "image/png"},
        {"/web/x.bin", "application/octet-stream"},
        {"/web/same.js", "text/javascript; charset=utf-8"},
    };
    // same.js is a link that stays inside the folder, so it is served, with the type of its own
    // extension.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        WebResponse r = get(c.path);
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.contentType, c.type);
        // Only the start is compared, because the body of same.js names zempoker.js, the file it
        // links to.
        EXPECT_EQ(r.body.rfind("content of ", 0), 0u);
    }
    EXPECT_EQ(get("/web/zempoker.wasm").body, "content of zempoker.wasm");
}

TEST_F(WebHostingTest, PathsOutOfTheFolderAreRefused) {
    // The paths climb with "..", plain, nested, escaped in either case or with a backslash; name
    // an absolute path after a second slash; follow links out; hide a suffix behind a NUL; or name
    // a folder, an absent file or a "." segment. They share one status, so the reply doesn't tell
    // why a path was refused.
    for (const char* path :
         {"/web/../secret.txt", "/web/sub/../../secret.txt", "/web/%2e%2e/secret.txt", "/web/%2E%2E%2fsecret.txt",
          "/web//etc/passwd", "/web/%2fetc%2fpasswd", "/web/..\\secret.txt", "/web/out.txt", "/web/up/secret.txt",
          "/web/zempoker.js%00.png", "/web/sub", "/web/missing.js", "/web/./zempoker.js"}) {
        SCOPED_TRACE(path);
        WebResponse r = get(path);
        EXPECT_EQ(r.status, 404);
        EXPECT_EQ(r.body.find("outside"), std::string::npos);
    }
    // The file exists, so the 405 comes from the method and not from the lookup.
    WebRequest post;
    post.method = "POST";
    post.path = "/web/zempoker.js";
    EXPECT_EQ(hosting->handle(post).status, 405);
}

TEST_F(WebHostingTest, ThePageHasTheHooksAndNamesTheConfiguration) {
    std::ifstream source(std::string(ZEM_SOURCE_DIR) + "/web/page.html", std::ios::binary);
    // Braces are needed: with parentheses this would declare a function. A file that can't be
    // opened gives an empty string, which the next line stops on, before the placeholder search
    // below could fail.
    const std::string page{std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(page.empty());
    for (const char* path : {"/web/", "/web/index.html"}) {
        SCOPED_TRACE(path);
        WebResponse r = get(path);
        ASSERT_EQ(r.status, 200);
        // The page the browser build's shell is made from, with the client's files named by content.
        std::string names;
        for (const char* f : {"zempoker.js", "zempoker.wasm", "zempoker.data"}) {
            const std::string hashed = hashedName(f);
            // For "zempoker.js" the stem is "zempoker", and f + stem.size() + 1 points at "js", so
            // the pattern wants zempoker, 16 lower-case hex digits, then js.
            const std::string stem = std::string(f).substr(0, std::string(f).find('.'));
            EXPECT_TRUE(std::regex_match(hashed, std::regex(stem + "\\.[0-9a-f]{16}\\." + (f + stem.size() + 1))))
                << hashed;
            // Builds the list exactly as the page must hold it, because the whole body is compared
            // below: the order of the files and the ", " between them count.
            names += std::string(names.empty() ? "" : ", ") + "\"" + f + "\": \"" + hashed + "\"";
        }
        std::string expected = page;
        expected.replace(expected.find("/*ZEM_FILES*/"), 13, names);
        EXPECT_EQ(r.body, expected);
        EXPECT_EQ(r.contentType, "text/html; charset=utf-8");
        EXPECT_EQ(header(r, "Cache-Control"), "no-cache");
        EXPECT_EQ(header(r, "X-Content-Type-Options"), "nosniff");
        EXPECT_EQ(header(r, "Set-Cookie"), "");
        for (const char* part : {"window.zemPage", "buy: function (uid, offerId)", "dailyBonus: function (uid)",
                                 "shareAchievement: function (uid, title, code)", "levelUp: function (uid, level)",
                                 "\"/page/\" + hook", "zemCfg", "/web/config.xml", "zemFiles[\"zempoker.js\"]"})
            EXPECT_NE(r.body.find(part), std::string::npos) << part;
    }
    // The redirect to the folder form has to keep the query, or a configuration named there would
    // be lost.
    WebResponse moved = get("/web?zemCfg=x");
    EXPECT_EQ(moved.status, 301);
    EXPECT_EQ(header(moved, "Location"), "/web/?zemCfg=x");
}

TEST_F(WebHostingTest, TheStartingClientGetsAGuestWhoseConfigurationCarriesTheSession) {
    // Visits of the page make no account; the client's first configuration does.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(header(get("/web/"), "Set-Cookie"), "");
    // Guests have negative uids. The checks on -1 and -2 rely on these being handed out downwards
    // from -1, so an empty -1 means no guest was made at all.
    EXPECT_FALSE(store.load(-1));
    // Asked from another site (a script tag, a form) the configuration makes none either.
    for (const auto& from : std::vector<std::map<std::string, std::string>>{
             {{"origin", "http://evil.example"}, {"host", "127.0.0.1:4321"}},
             {{"sec-fetch-site", "cross-site"}},
             {{"sec-fetch-site", "same-site"}}}) {
        // The document is still served, but with "0" for both uid and token, so it carries no
        // session.
        WebResponse r = get("/web/config.xml", "", from);
        EXPECT_EQ(uidAndToken(r.body), (std::pair<std::string, std::string>{"0", "0"}));
        EXPECT_EQ(header(r, "Set-Cookie"), "");
    }
    EXPECT_FALSE(store.load(-1));

    WebResponse first = get("/web/config.xml", "", {{"sec-fetch-site", "same-origin"}});
    const std::string setCookie = header(first, "Set-Cookie");
    for (const char* attr : {"Path=/;", "HttpOnly", "SameSite=Strict", "Max-Age="})
        EXPECT_NE(setCookie.find(attr), std::string::npos) << attr;
    // This request came with no sign of HTTPS; a Secure cookie might not be sent back over plain
    // HTTP.
    EXPECT_EQ(setCookie.find("Secure"), std::string::npos);
    const std::string cookie = cookieOf(first);
    ASSERT_EQ(cookie.rfind("zem_web=-", 0), 0u) << cookie;
    // "zem_web=" is 8 characters long. For "zem_web=-1:ab" the colon is at 10, so the 2 characters
    // from 8 give "-1".
    EXPECT_EQ(uidAndToken(first.body).first, cookie.substr(8, cookie.find(':') - 8));

    // The cookie comes second here, so it must be found among others.
    WebResponse cfg = get("/web/config.xml", "other=1; " + cookie);
    EXPECT_EQ(cfg.contentType, "application/xml");
    EXPECT_EQ(header(cfg, "Cache-Control"), "no-store");
    auto [uid, token] = uidAndToken(cfg.body);
    EXPECT_EQ("zem_web=" + uid + ":" + token, cookie);
    const int64_t id = std::stoll(uid);
    EXPECT_LT(id, 0);
    // The token in the document is a real session in the store, not just a copy of the cookie's
    // text.
    EXPECT_TRUE(store.checkSession(id, token, now));
    auto account = store.load(id);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->kind, "guest");
    EXPECT_EQ(account->total_funds, 20000);
    // The rest of the document is the web target's, with this server's address.
    EXPECT_NE(cfg.body.find("http://127.0.0.1:4321/auth/"), std::string::npos);

    // The same browser keeps its player; a forged or expired cookie gets a new guest.
    EXPECT_EQ(header(get("/web/config.xml", cookie), "Set-Cookie"), "");
    EXPECT_FALSE(store.load(-2));
    // The right uid with a token of the right length but all zeros, so only the token's value can
    // make it fail.
    const std::string forged = "zem_web=" + uid + ":" + std::string(token.size(), '0');
    WebResponse again = get("/web/config.xml", forged);
    EXPECT_NE(uidAndToken(again.body).first, uid);
    EXPECT_NE(cookieOf(again), cookie);
    EXPECT_NE(cookieOf(again), "");
    // 31 days later the guest's session has run out, so the once valid cookie no longer brings
    // back its uid.
    now += 31 * 86400;
    EXPECT_NE(uidAndToken(get("/web/config.xml", cookie).body).first, uid);

    // Behind a TLS proxy the cookie is for HTTPS only.
    for (const auto& proxy : std::vector<std::map<std::string, std::string>>{
             {{"x-forwarded-proto", "https"}}, {{"forwarded", "for=1.2.3.4;proto=https"}}}) {
        EXPECT_NE(header(get("/web/config.xml", "", proxy), "Set-Cookie").find("; Secure"), std::string::npos);
    }
}

TEST_F(WebHostingTest, ThePageComesWithItsPolicyAndAnETagThatChangesWithTheBuild) {
    WebResponse r = get("/web/");
    const std::string csp = header(r, "Content-Security-Policy");
    // The page's one inline script and its style block, by hash; WebAssembly; framing by the canvas host.
    const auto scripts = PagePolicy::inlineHashes(r.body, "script");
    // The hashes are taken from the served body, after the file names were filled in, so the
    // policy must match the final text or a browser would block the script.
    ASSERT_EQ(scripts.size(), 1u);
    for (const std::string& part :
         {std::string("default-src 'none'"), "script-src 'self' 'wasm-unsafe-eval' " + scripts[0],
          "style-src " + PagePolicy::inlineHashes(r.body, "style").at(0),
          std::string("frame-ancestors 'self' https://apps.facebook.com"), std::string("base-uri 'none'")})
        EXPECT_NE(csp.find(part), std::string::npos) << part << " in " << csp;
    EXPECT_EQ(csp.find("unsafe-inline"), std::string::npos);

    const std::string etag = header(r, "ETag");
    // 34 characters with the two quotes leaves 32 for the tag itself.
    ASSERT_EQ(etag.size(), 34u);
    WebResponse same = get("/web/", "", {{"if-none-match", etag}});
    EXPECT_EQ(same.status, 304);
    EXPECT_EQ(same.body, "");
    EXPECT_EQ(get("/web/", "", {{"if-none-match", "\"other\""}}).status, 200);
    // A rebuilt client is a new page.
    write("zempoker.wasm", "rebuilt");
    // Only the wasm file changed. Its content-based name stands in the page, so the page's text
    // and its tag change with it, and the old tag must no longer give a 304.
    WebResponse rebuilt = get("/web/", "", {{"if-none-match", etag}});
    EXPECT_EQ(rebuilt.status, 200);
    EXPECT_NE(header(rebuilt, "ETag"), etag);
}

TEST_F(WebHostingTest, ContentNamedFilesAreKeptForGoodAndOnlyWhileTheyAreTheContent) {
    const std::string name = hashedName("zempoker.wasm");
    WebResponse r = get("/web/" + name);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "content of zempoker.wasm");
    EXPECT_EQ(r.contentType, "application/wasm");
    // 31536000 seconds is 365 days. Such long caching works only because new content gets a new
    // name; the plain name below stays the same across builds and so must be revalidated.
    EXPECT_EQ(header(r, "Cache-Control"), "public, max-age=31536000, immutable");
    EXPECT_EQ(header(get("/web/zempoker.wasm"), "Cache-Control"), "no-cache");
    // A well-formed hash that isn't the content's, one that is too short, one that isn't hex, and
    // an escaped path out of the folder in the shape of a hashed name.
    for (const char* wrong : {"zempoker.0000000000000000.wasm", "zempoker.0123.wasm", "zempoker.ZZZZZZZZZZZZZZZZ.wasm",
                              "..%2fsecret.0000000000000000.txt"})
        EXPECT_EQ(get(std::string("/web/") + wrong).status, 404) << wrong;
    write("zempoker.wasm", "rebuilt");
    // Serving the new bytes under the old name would let caches keep them for a year under the
    // wrong hash.
    EXPECT_EQ(get("/web/" + name).status, 404);
    EXPECT_EQ(get("/web/" + hashedName("zempoker.wasm")).body, "rebuilt");
}

TEST_F(WebHostingTest, PrecompressedCopiesGoToBrowsersThatTakeThem) {
    write("zempoker.wasm.br", "brotli");
    write("zempoker.wasm.gz", "gzip");
    write("zempoker.data.gz", "gzip data");
    // A copy older than its file is left alone.
    fs::last_write_time(dir / "client" / "zempoker.data.gz",
                        fs::last_write_time(dir / "client" / "zempoker.data") - std::chrono::hours(1));
    // Brotli wins when both are accepted, whatever the order, and "*" accepts it too. Coding names
    // ignore case, and q=0 or q=0.0 rules a coding out: "br;q=0, gzip;q=0.5" leaves gzip.
    // zempoker.js has no copies and zempoker.data only an outdated one, so both go out as they
    // are.
    const struct {
        const char* file;
        const char* accept;
        const char* body;
        const char* encoding;
    } cases[] = {
        {"zempoker.wasm", "gzip, deflate, br", "brotli", "br"},
        {"zempoker.wasm", "gzip", "gzip", "gzip"},
        {"zempoker.wasm", "br;q=0, gzip;q=0.5", "gzip", "gzip"},
        {"zempoker.wasm", "BR", "brotli", "br"},
        {"zempoker.wasm", "*", "brotli", "br"},
        {"zempoker.wasm", "", "content of zempoker.wasm", ""},
        {"zempoker.wasm", "identity, gzip;q=0.0", "content of zempoker.wasm", ""},
        {"zempoker.js", "gzip, br", "content of zempoker.js", ""},
        {"zempoker.data", "gzip", "content of zempoker.data", ""},
    };
    for (const auto& c : cases) {
        for (const std::string& path : {std::string(c.file), hashedName(c.file)}) {
            SCOPED_TRACE(path + " for " + c.accept);
            WebResponse r = get("/web/" + path, "", {{"accept-encoding", c.accept}});
            EXPECT_EQ(r.status, 200);
            EXPECT_EQ(r.body, c.body);
            EXPECT_EQ(header(r, "Content-Encoding"), c.encoding);
            // Expected on uncompressed replies too, so that a shared cache doesn't hand one
            // browser's variant to another that can't read it.
            EXPECT_EQ(header(r, "Vary"), "Accept-Encoding");
            // The type is that of the file asked for, not of its .br or .gz copy.
            EXPECT_EQ(r.contentType, WebHosting::contentType(c.file));
        }
    }
}

TEST_F(WebHostingTest, APageHandedItsConfigurationSignsNobodyIn) {
    WebResponse r = get("/web/?zemCfg=http%3A%2F%2F127.0.0.1%3A1%2Fcfg%2Fweb");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(header(r, "Set-Cookie"), "");
    EXPECT_FALSE(store.load(-1));
}

TEST_F(WebHostingTest, ASessionOfTheAccountServiceBecomesThePagesPlayer) {
    Account a = store.createAccount("normal", "Marta", "marta@example.com", 20000, now);
    // The session lasts an hour from now, and the clock doesn't move in this test, so a refusal
    // below never comes from expiry.
    const std::string token = store.createSession(a.uid, now, 3600);
    // Leaves the Origin header out when origin is empty, which must be accepted; an Origin that is
    // sent has to match the Host.
    auto signIn = [this](const std::string& body, const std::string& origin) {
        WebRequest r;
        r.method = "POST";
        r.path = "/web/session";
        r.body = body;
        r.headers["host"] = "127.0.0.1:4321";
        if (!origin.empty()) r.headers["origin"] = origin;
        return hosting->handle(r);
    };
    const std::string good = "user_id=" + std::to_string(a.uid) + "&zemtoken=" + token;
    // Besides a foreign origin, the refused cases are a wrong token of the right length, a valid
    // token with another uid, a uid with trailing letters, and no token at all.
    const struct {
        std::string body, origin;
        int status;
    } cases[] = {
        {good, "", 200},
        {good, "http://127.0.0.1:4321", 200},
        {good, "http://evil.example", 403},
        {"user_id=" + std::to_string(a.uid) + "&zemtoken=" + std::string(token.size(), 'f'), "", 403},
        {"user_id=" + std::to_string(a.uid + 1) + "&zemtoken=" + token, "", 403},
        {"user_id=7x&zemtoken=" + token, "", 403},
        {"user_id=" + std::to_string(a.uid), "", 403},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body + " from " + c.origin);
        WebResponse r = signIn(c.body, c.origin);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(header(r, "Set-Cookie").empty(), c.status != 200);
        if (c.status != 200) continue;
        const std::string cookie = cookieOf(r);
        EXPECT_EQ(header(get("/web/", cookie), "Set-Cookie"), "");
        // The page takes over the very session that was posted: the configuration returns the same
        // uid and token, not a new pair.
        EXPECT_EQ(uidAndToken(get("/web/config.xml", cookie).body),
                  (std::pair<std::string, std::string>{std::to_string(a.uid), token}));
    }
    EXPECT_EQ(get("/web/session").status, 405);
}

TEST(WebHostingCookie, OneCookieOutOfAHeader) {
    // The value runs to the semicolon, keeps its colon and loses the space before the semicolon.
    EXPECT_EQ(WebHosting::cookie("a=1; zem_web=-3:ab ;b=2", "zem_web"), "-3:ab");
    // The name must match as a whole; ending in "zem_web" isn't enough.
    EXPECT_EQ(WebHosting::cookie("xzem_web=1", "zem_web"), std::nullopt);
    EXPECT_EQ(WebHosting::cookie("", "zem_web"), std::nullopt);
}

}  // namespace
