/*
 * Runs PictureLoader against an in-process HTTP server and against files under a fixture folder.
 * Web loads finish while the test pumps the transport, whereas local loads are queued by load()
 * and delivered by the loader's own poll(). Outcomes are observed through the success and failure
 * callbacks and through a vector that collects the loader's log lines.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "AssetFixture.h"
#include "TestHttpServer.h"
#include "assets/PictureLoader.h"
#include "http/CurlTransport.h"

using namespace zem;
using zem::test::AssetFixture;
using zem::test::TestHttpServer;

namespace {

// Encodes a real PNG, so the 6 by 5 size asserted later has to come out of the decoder and not
// from a stub.
std::string png(int w, int h) {
    auto bytes = Bitmap(w, h, 0x336699FF).encodePng();
    return {bytes.begin(), bytes.end()};
}

}  // namespace

TEST(PictureLoaderTest, WebPicturesBecomeTexturesAndFailuresOnlyLog) {
    TestHttpServer server([](const zem::test::SeenRequest& r) {
        zem::test::TestReply out;
        if (r.target == "/items/12.png") {
            out.body = png(6, 5);
            out.contentType = "image/png";
        } else if (r.target == "/items/junk.png") {
            // The route exists and sets no error status, so this load can fail only because the
            // body does not decode as a picture.
            out.body = "<html>oops</html>";
        } else {
            out.status = 404;
        }
        return out;
    });
    CurlTransport transport;
    HttpClient http(transport);
    std::vector<std::string> log;
    PictureLoader pictures(http, ".", [&](const std::string& l) { log.push_back(l); });

    Texture::Ptr got;
    int callbacks = 0;
    // The three handles stay in locals while the loop below runs, unlike the local-file tests,
    // which release() theirs straight away.
    auto ok = pictures.load(server.url("/items/12.png"), [&](Texture::Ptr t) {
        got = t;
        ++callbacks;
    });
    // No failure callback is given here, so the log is where this failure shows. The success
    // callback bumps the shared counter, which is why a final count of 1 proves that neither
    // failing load reported success.
    auto missing = pictures.load(server.url("/items/none.png"), [&](Texture::Ptr) { ++callbacks; });
    std::string why;
    auto junk = pictures.load(
        server.url("/items/junk.png"), [&](Texture::Ptr) { ++callbacks; }, [&](const std::string& w) { why = w; });
    // Requests advance only while the transport is pumped. The five-second limit turns a stuck
    // request into a failed assertion instead of a hang.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (transport.activeCount() > 0 && std::chrono::steady_clock::now() < end) {
        transport.wait(20);
        transport.poll();
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(got->width(), 6);
    EXPECT_EQ(got->height(), 5);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(why.empty());
    // The two failures may finish in either order, so the lines are sorted before comparing;
    // "junk" sorts ahead of "none".
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"io/error " + server.url("/items/junk.png"),
                                             "io/error " + server.url("/items/none.png")}));
}

TEST(PictureLoaderTest, LocalFilesLoadAtTheNextPoll) {
    AssetFixture fixture;
    CurlTransport transport;
    HttpClient http(transport);
    std::vector<std::string> log;
    PictureLoader pictures(http, fixture.root(), [&](const std::string& l) { log.push_back(l); });
    Texture::Ptr got;
    // The "?111" suffix plays no part in finding the file, yet the log line checked below keeps
    // the address as it was asked for.
    pictures.load("assets/textures1024/big/background-floor-general.png?111", [&](Texture::Ptr t) { got = t; })
        .release();
    pictures.load("assets/others1024/profile-default.png?111", [&](Texture::Ptr t) { got = t; }).release();
    EXPECT_FALSE(got);  // never inside load()
    // Both loads count as pending, including the one whose file will turn out to be missing.
    EXPECT_EQ(pictures.pending(), 2u);
    pictures.poll();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->width(), 8);
    EXPECT_EQ(log, std::vector<std::string>{"io/error assets/others1024/profile-default.png?111"});

    // A callback that throws does not take the loop down.
    log.clear();
    pictures
        .load("assets/textures1024/big/background-floor-general.png",
              [](Texture::Ptr) { throw std::runtime_error("scene gone"); })
        .release();
    EXPECT_NO_THROW(pictures.poll());
    // The exception's text ends up in the log instead of leaving poll(); the log was cleared
    // first, so this is its one line.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("scene gone"), std::string::npos);
}

TEST(PictureLoaderTest, OneFileAskedForTwiceInAFrameGivesEachCallerItsOwnTexture) {
    AssetFixture fixture;
    CurlTransport transport;
    HttpClient http(transport);
    std::vector<std::string> log;
    PictureLoader pictures(http, fixture.root(), [&](const std::string& l) { log.push_back(l); });
    const std::string floor = "assets/textures1024/big/background-floor-general.png";
    std::vector<Texture::Ptr> got;
    int failures = 0;
    // The first two addresses differ only in their query and so name one file, while the last two
    // are identical and missing. All four are queued before the single poll().
    for (const std::string& a :
         {floor + "?1", floor + "?2", std::string("assets/none.png"), std::string("assets/none.png")})
        pictures
            .load(
                a, [&](Texture::Ptr t) { got.push_back(t); }, [&](const std::string&) { ++failures; })
            .release();
    pictures.poll();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(failures, 2) << "both askers of a missing file hear of it";
    // dispose() on a texture also disposes its source, so two callers sharing one source could
    // destroy each other's picture.
    EXPECT_NE(got[0]->source(), got[1]->source());
    got[0]->dispose();  // one caller letting its picture go leaves the other's whole
    EXPECT_FALSE(got[1]->source()->disposed());
    EXPECT_EQ(got[1]->width(), 8);
    EXPECT_EQ(log, (std::vector<std::string>{"io/error assets/none.png", "io/error assets/none.png"}));
}
