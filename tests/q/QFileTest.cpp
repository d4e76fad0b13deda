/*
 * Covers fetching a picture through QFile, from the request to the texture handed to the callback.
 * The fixture scripts one encoded PNG and one network failure, and shares a PictureLoader through
 * QServices. Success calls back with the caller's parameter, while failure is seen in the log
 * alone.
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/PictureLoader.h"
#include "display/Bitmap.h"
#include "http/FakeTransport.h"
#include "http/HttpClient.h"
#include "q/QServices.h"
#include "q/file/QFile.h"

namespace {
struct QFileFixture : ::testing::Test {
    zem::FakeTransport transport;
    zem::HttpClient http{transport};
    std::vector<std::string> log;
    zem::PictureLoader pictures{http, ".", [this](const std::string& l) { log.push_back(l); }};

    void SetUp() override {
        QServices::reset();
        QServices::pictures = &pictures;
        auto png = zem::Bitmap(3, 2, 0xFF0000FF).encodePng();
        zem::HttpResponse ok;
        ok.status = 200;
        ok.body.assign(png.begin(), png.end());
        transport.reply("http://127.0.0.1/items/1.png", ok);
        transport.fail("http://127.0.0.1/items/none.png");
    }
    void TearDown() override { QServices::reset(); }
    // A picture takes more than one hand-over: the transport delivers the bytes and the picture
    // loader is polled after it. Repeating the pair gives follow-up work its turn.
    void poll() {
        for (int i = 0; i < 3; ++i) {
            transport.poll();
            pictures.poll();
        }
    }
};
}  // namespace

TEST_F(QFileFixture, PictureArrivesOnceWithItsParameter) {
    std::vector<std::pair<int, int>> got;
    // The QFile is a temporary that is gone at the end of this statement, yet the callback still
    // arrives, so callers need not keep it. Width 3 comes from the 3 x 2 bitmap.
    QFile(std::any(42), "http://127.0.0.1/items/1.png", [&](const std::any& p, zem::Texture::Ptr t) {
        ASSERT_TRUE(t);
        got.emplace_back(std::any_cast<int>(p), int(t->width()));
    });
    poll();
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{42, 3}}));
    EXPECT_TRUE(log.empty());
}

TEST_F(QFileFixture, NetworkErrorOnlyLogs) {
    int calls = 0;
    QFile({}, "http://127.0.0.1/items/none.png", [&](const std::any&, zem::Texture::Ptr) { ++calls; });
    poll();
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "io/error http://127.0.0.1/items/none.png");
}

TEST_F(QFileFixture, ACallbackThatThrowsIsSwallowed) {
    int calls = 0;
    QFile({}, "http://127.0.0.1/items/1.png", [&](const std::any&, zem::Texture::Ptr) {
        ++calls;
        throw std::runtime_error("screen gone");
    });
    // The exception must not escape into the polling loop, and the call count shows that the
    // picture is not delivered again afterwards.
    EXPECT_NO_THROW(poll());
    EXPECT_EQ(calls, 1);
}
