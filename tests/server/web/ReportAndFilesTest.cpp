// The report endpoint, the picture server's folder boundary, form decoding and the metrics.
#include "WebFixture.h"

#include "web/ReportService.h"
#include "web/StaticFiles.h"

#include <fstream>

namespace zemtest {
namespace {

// The explicit lengths are needed because the second literal starts with zero bytes, where
// construction from a plain C string would stop. The result is 8 + 25 = 33 bytes, a figure the
// total cap test multiplies. It opens with the PNG signature, so it passes as a picture although
// nothing could draw it.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\rIHDR-fake-picture-bytes", 25);

class ReportTest : public WebFixture {
protected:
    // The text fields travel in the query and the body is the raw picture, so an empty body means
    // a report without one. The peer is fixed, which makes successive calls share one caller's
    // quota.
    WebResponse report(const std::string& query, const std::string& body) {
        WebRequest r;
        r.method = "POST";
        r.path = "/report/raporteaza";
        r.query = query;
        r.headers["content-type"] = "application/octet-stream";
        r.body = body;
        r.peer = "127.0.0.1";
        return web->router().handle(r);
    }
    // The account has to exist because reports with an unknown uid are refused. If the reply had
    // no user_id, the conversion from JSON to string would throw and end the test there.
    std::string uid() { return registerUser("Reporter", "rep@example.com", "secret-1")["user_id"]; }
};

TEST_F(ReportTest, AGameReportKeepsItsScreenshot) {
    const std::string id = uid();
    auto r = report(
        "uid=" + id + "&room=12&message=" + FormFields::encode("the dealer's slow; really") + "&game=kessmarlow", kPng);
    ASSERT_EQ(r.status, 200) << r.body;
    auto q = db.prepare("SELECT uid, room, message, game, reported, category, picture FROM web_reports");
    ASSERT_TRUE(q.step());
    EXPECT_EQ(std::to_string(q.getInt(0)), id);
    EXPECT_EQ(q.getText(1), "12");
    EXPECT_EQ(q.getText(2), "the dealer's slow; really");
    EXPECT_EQ(q.getText(3), "kessmarlow");
    const std::string file = q.getText(6);
    ASSERT_FALSE(file.empty());
    // The row holds a bare file name and the bytes lie in the reports folder. Binary mode and a
    // full comparison show that the zero bytes and the \r\n of the signature survive.
    std::ifstream in(dir / "reports" / file, std::ios::binary);
    std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(stored, kPng);
}

TEST_F(ReportTest, APlayerReportHasNoPictureAndKeepsSqlCharactersUnchanged) {
    const std::string id = uid();
    // Both texts would break out of a quoted SQL literal if they were pasted into the statement.
    // Reading them back unchanged, with an account still in its table, shows they were handled as
    // plain values.
    const std::string message = "'); DELETE FROM accounts; --";
    const std::string category = "Cheat\"ing' OR 1=1";
    auto r = report("uid=" + id + "&room=3&message=" + FormFields::encode(message) +
                        "&game=kessmarlow&report=-7&category=" + FormFields::encode(category),
                    "");
    ASSERT_EQ(r.status, 200);
    auto q = db.prepare("SELECT message, reported, category, picture FROM web_reports");
    ASSERT_TRUE(q.step());
    EXPECT_EQ(q.getText(0), message);
    // The reported player's id is negative here and is read back as text, so the sign must
    // survive.
    EXPECT_EQ(q.getText(1), "-7");
    EXPECT_EQ(q.getText(2), category);
    EXPECT_EQ(q.getText(3), "");
    EXPECT_GE(count("SELECT COUNT(*) FROM accounts"), 1);
}

TEST_F(ReportTest, RefusedReports) {
    const std::string id = uid();
    EXPECT_EQ(report("uid=98765&room=1&message=x&game=kessmarlow", "").status, 403);  // unknown account
    EXPECT_EQ(report("uid=abc&room=1&message=x", "").status, 400);
    EXPECT_EQ(report("room=1&message=x", "").status, 400);
    // This body is small enough but does not begin like a picture, hence 415 and not 413.
    EXPECT_EQ(report("uid=" + id + "&message=x", "<html>not a picture</html>").status, 415);
    // One byte over the limit, and not a picture either: the size is judged before the content,
    // otherwise this would be 415.
    EXPECT_EQ(report("uid=" + id, std::string(ReportService::kMaxPicture + 1, 'x')).status, 413);
    // The method keeps the default of WebRequest, and the route must answer that with 405 because
    // it wants a POST.
    WebRequest getIt;
    getIt.path = "/report/raporteaza";
    EXPECT_EQ(web->router().handle(getIt).status, 405);
    EXPECT_EQ(count("SELECT COUNT(*) FROM web_reports"), 0);
    // Passes when the reports folder was never created and also when it exists but is empty.
    // Either way no refused picture was left on disk.
    EXPECT_FALSE(std::filesystem::exists(dir / "reports") && !std::filesystem::is_empty(dir / "reports"));
}

TEST_F(ReportTest, ACallerHasAnHourlyQuotaAndTheScreenshotsATotalCap) {
    const std::string id = uid();
    const std::string query = "uid=" + id + "&room=1&message=spam&game=kessmarlow";
    // Ten reports fit into the hour, so the eleventh is the first to be refused. ASSERT stops at
    // the first failure, since the later numbers build on ten stored pictures.
    for (int i = 0; i < 10; ++i) ASSERT_EQ(report(query, kPng).status, 200) << i;
    EXPECT_EQ(report(query, kPng).status, 429);
    EXPECT_EQ(report(query, "").status, 429);  // a player report counts too
    // Another address has its own quota; an hour later this one has its again.
    WebRequest other;
    other.method = "POST";
    other.path = "/report/raporteaza";
    other.query = query;
    other.peer = "127.0.0.2";
    EXPECT_EQ(web->router().handle(other).status, 200);
    // One second more than an hour, in milliseconds. The services read their time from this
    // scheduler, so the quota window passes without waiting.
    scheduler.advance(3601LL * 1000);
    EXPECT_EQ(report(query, "").status, 200);
    // 10 from the loop, 1 from the other address and 1 after the hour. The two answers with 429
    // left no row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM web_reports"), 12);

    // The screenshots together stay under the cap: a service with a small one refuses the picture
    // that would pass it, and nothing of that report is kept.
    ReportService small(
        db, (dir / "reports").string(), [this] { return scheduler.wallSeconds(); },
        ReportService::Quota{100, 11 * kPng.size()});
    // The quota of 100 reports keeps the count limit out of the way, so the byte limit alone
    // decides. The cap is 11 * 33 = 363 bytes. Ten pictures take 330, the next reaches exactly 363
    // and is accepted, and one more would make 396 and gets 507. This works because the new
    // service counts what another instance already stored in the same folder.
    WebRequest r = other;
    r.peer = "127.0.0.3";
    r.body = kPng;
    EXPECT_EQ(small.handle(r).status, 200);  // ten are stored: room for one
    EXPECT_EQ(small.handle(r).status, 507);
    EXPECT_EQ(count("SELECT COUNT(*) FROM web_reports"), 13);
    r.body.clear();
    EXPECT_EQ(small.handle(r).status, 200);  // a report without a picture takes no room
}

// A browser sends OPTIONS before a cross-origin POST with this content type, and holds back the
// report unless the answer allows both the method and the header.
TEST_F(ReportTest, ABrowsersPreflightIsAnswered) {
    WebRequest r;
    r.method = "OPTIONS";
    r.path = "/report/raporteaza";
    auto res = web->router().handle(r);
    EXPECT_EQ(res.status, 204);
    bool methods = false, headers = false;
    // The headers may come in any order and may list further values, so each flag is set by a
    // substring match and stays set.
    for (const auto& [k, v] : res.headers) {
        methods = methods || (k == "Access-Control-Allow-Methods" && v.find("POST") != std::string::npos);
        headers = headers || (k == "Access-Control-Allow-Headers" && v.find("Content-Type") != std::string::npos);
    }
    EXPECT_TRUE(methods);
    EXPECT_TRUE(headers);
    EXPECT_EQ(count("SELECT COUNT(*) FROM web_reports"), 0);
}

class FilesTest : public WebFixture {
protected:
    // The base constructor has already started the services, so these files appear after the
    // start. Each has its own text, which lets a test tell which file was served. secret.txt lies
    // one level above the items folder.
    FilesTest() {
        write(dir / "items" / "items1024" / "cake.png", "cake-1024");
        write(dir / "items" / "items2048" / "cake.png", "cake-2048");
        write(dir / "items" / "achievements1024" / "MA_AI1.png", "ach");
        write(dir / "items" / "banners1024" / "En_banner.png", "banner");
        write(dir / "items" / "img" / "_chiev" / "kessmarlow" / "BZP1.png", "share");
        write(dir / "secret.txt", "outside");
    }
    static void write(const std::filesystem::path& p, const std::string& text) {
        std::filesystem::create_directories(p.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a request reads the file.
        std::ofstream(p, std::ios::binary) << text;
    }
};

TEST_F(FilesTest, PicturesAreServedForBothResolutions) {
    struct Case {
        const char* path;
        const char* body;
    };
    // A query after the name must not change the file found, %61 must decode to the letter a, and
    // /cdn/img must lead to the img folder below items.
    const Case cases[] = {
        {"/items/items1024/cake.png?111", "cake-1024"},   {"/items/items2048/cake.png", "cake-2048"},
        {"/items/achievements1024/MA_AI1.png?1", "ach"},  {"/items/banners1024/En_banner.png?1", "banner"},
        {"/cdn/img/_chiev/kessmarlow/BZP1.png", "share"}, {"/items/items1024/c%61ke.png", "cake-1024"},
    };
    for (const auto& c : cases) {
        auto r = get(c.path);
        EXPECT_EQ(r.status, 200) << c.path;
        EXPECT_EQ(r.body, c.body) << c.path;
        EXPECT_EQ(r.contentType, "image/png");
    }
}

TEST_F(FilesTest, NoPathLeavesTheFolder) {
    // The link sits inside the picture folder but points above it. Its path has no dot segments,
    // so a check of the text alone would let it through; the resolved location has to be compared.
    std::filesystem::create_directory_symlink(dir, dir / "items" / "items1024" / "up");
    // Apart from climbing in plain, encoded and backslash forms, the list has an empty segment, a
    // missing file, folders, a zero byte in the name and an existing picture asked for through
    // /cdn outside img. All give the same 404.
    const char* refused[] = {
        "/items/../secret.txt",
        "/items/items1024/../../secret.txt",
        "/items/%2e%2e/secret.txt",
        "/items/items1024/%2E%2E/%2E%2E/secret.txt",
        "/items/..%2fsecret.txt",
        "/items/items1024/..\\..\\secret.txt",
        "/items//etc/passwd",
        "/items/./items1024/cake.png",
        "/items/items1024/up/secret.txt",
        "/items/items1024/none.png",
        "/items/",
        "/items/items1024",
        "/items/cake.png%00.txt",
        "/cdn/items1024/cake.png",
        "/cdn/../secret.txt",
    };
    for (const char* path : refused) {
        auto r = get(path);
        EXPECT_EQ(r.status, 404) << path;
        EXPECT_EQ(r.body.find("outside"), std::string::npos) << path;
    }
}

TEST(FormFieldsTest, DecodesWhatBrowsersAndTheClientSend) {
    // The first of two equal names wins, so a stays 1. A plus becomes a space, a name without a
    // value still counts as present, and broken escapes such as %zz and a cut-off %4 are kept as
    // they stand.
    auto f = FormFields::parse("a=1&b=x+y&c=%27%3B%20--&d=&e&a=2&bad=%zz%4");
    EXPECT_EQ(f.get("a"), "1");
    EXPECT_EQ(f.get("b"), "x y");
    EXPECT_EQ(f.get("c"), "'; --");
    EXPECT_TRUE(f.has("d"));
    EXPECT_TRUE(f.has("e"));
    EXPECT_FALSE(f.has("z"));
    EXPECT_EQ(f.get("bad"), "%zz%4");
    // Holds the separators, a plus, a percent sign, quotes and a two-byte UTF-8 character. Any of
    // these left unencoded, or decoded twice, would spoil the round trip.
    const std::string odd = "a&b=c d+e%'\"\xc3\xa9";
    EXPECT_EQ(FormFields::decode(FormFields::encode(odd)), odd);
}

TEST_F(FilesTest, MetricsCountRequestsByCode) {
    get("/items/items1024/cake.png");
    get("/items/nothing.png");
    get("/items/nothing.png");
    // The page shows the three requests before it, one 200 and two 404; its own 200 is not yet in
    // the count.
    auto m = get("/metrics");
    ASSERT_EQ(m.status, 200);
    EXPECT_NE(m.body.find("zem_http_requests_total{code=\"200\"} 1\n"), std::string::npos) << m.body;
    EXPECT_NE(m.body.find("zem_http_requests_total{code=\"404\"} 2\n"), std::string::npos);
    // A missing picture counts as a 404 but not as an error.
    EXPECT_NE(m.body.find("zem_http_errors_total 0\n"), std::string::npos);
    // The newline in front demands that the name starts a line, so a mention inside a comment line
    // of the page does not satisfy the check.
    for (const char* name : {"zem_tables ", "zem_players_in_rooms ", "zem_hands_total "})
        EXPECT_NE(m.body.find(std::string("\n") + name), std::string::npos) << name;
    EXPECT_EQ(get("/metricsx").status, 404);
}

}  // namespace
}  // namespace zemtest
