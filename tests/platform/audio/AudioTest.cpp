/*
 * Checks MixerAudio on SDL's dummy driver and RecordingAudio, which plays nothing and keeps a list
 * of calls. Sounds are synthesised as WAV bytes in memory, loaded, and played to get channel
 * handles whose playing() state the tests watch. The driver is chosen through an environment
 * variable, which has to be set before a MixerAudio is constructed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "audio/MixerAudio.h"
#include "audio/RecordingAudio.h"

using namespace zem;

namespace {

// A mono 16-bit PCM WAV of a sine tone.
std::vector<uint8_t> makeWav(int ms, int rate = 22050) {
    // Integer division drops a partial sample: 3000 ms at 22050 Hz gives 66150 samples and 132300
    // data bytes after the 44-byte header, while 30 ms gives 661 samples, not 661.5.
    int samples = rate * ms / 1000;
    std::vector<uint8_t> out(44 + samples * 2);
    // The bytes are copied in host order, and WAV fields are little-endian, so these helpers rely
    // on a little-endian machine.
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&out[at], &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&out[at], &v, 2); };
    std::memcpy(&out[0], "RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: 44 + data - 8 = 36 + data.
    put32(4, static_cast<uint32_t>(36 + samples * 2));
    std::memcpy(&out[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, static_cast<uint32_t>(rate));
    // Bytes per second: one channel of two-byte samples, hence the rate times 2 and a frame size
    // of 2 in the next field.
    put32(28, static_cast<uint32_t>(rate * 2));
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&out[36], "data", 4);
    put32(40, static_cast<uint32_t>(samples * 2));
    // The peak of 8000 stays well inside the 16-bit range. Negative samples go through int16_t
    // first, because converting a negative double straight to an unsigned type is undefined.
    for (int i = 0; i < samples; ++i)
        put16(44 + i * 2, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.125))));
    return out;
}

// Tests the predicate before the clock, so it runs at least once, and a condition that already
// holds returns true without sleeping. False means the limit passed with the predicate still
// false.
template <class Pred>
bool waitFor(Pred p, int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!p()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class MixerAudioTest : public ::testing::Test {
protected:
    // Runs before the first fixture object exists, so the variable is in place when the audio
    // member opens its device.
    static void SetUpTestSuite() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
    // Declared before audio so that it is built first and destroyed last; the log callback can
    // then append at any point in the mixer's life.
    std::vector<std::string> lines;
    MixerAudio audio{[this](const std::string& l) { lines.push_back(l); }};
};

TEST_F(MixerAudioTest, PlaysStopsAndStopsAllOnTheDummyDevice) {
    ASSERT_TRUE(audio.deviceOpen()) << (lines.empty() ? "" : lines[0]);
    auto tone = audio.loadFromMemory("check", makeWav(3000));
    ASSERT_TRUE(tone);
    EXPECT_EQ(tone->name(), "check");
    EXPECT_NEAR(tone->lengthMs(), 3000, 5);

    auto a = audio.play(tone, 0, 0);
    // A second play of the same sound gets its own channel, so stopping the first must leave this
    // one running.
    auto b = audio.play(tone, 500, 3);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->playing());
    EXPECT_TRUE(b->playing());
    a->stop();
    EXPECT_FALSE(a->playing());
    EXPECT_TRUE(b->playing());
    audio.stopAll();
    EXPECT_FALSE(b->playing());
    b->stop();  // stopping twice is harmless
}

TEST_F(MixerAudioTest, StartTimeCutsTheSoundAndPastTheEndPlaysNothing) {
    ASSERT_TRUE(audio.deviceOpen());
    auto tone = audio.loadFromMemory("t", makeWav(400));
    ASSERT_TRUE(tone);
    // A start time equal to the length already counts as past the end: nothing is left of a 400 ms
    // sound at 400.
    EXPECT_EQ(audio.play(tone, 400, 0), nullptr);
    EXPECT_EQ(audio.play(tone, 5000, 0), nullptr);
    // 350 ms in, about 50 ms are left: it ends by itself well before a whole play would.
    auto tail = audio.play(tone, 350, 0);
    ASSERT_TRUE(tail);
    EXPECT_TRUE(waitFor([&] { return !tail->playing(); }, 2000));
}

TEST_F(MixerAudioTest, AFinishedChannelStaysFinishedWhenItsMixerChannelIsReused) {
    ASSERT_TRUE(audio.deviceOpen());
    auto blip = audio.loadFromMemory("blip", makeWav(30));
    auto longer = audio.loadFromMemory("long", makeWav(3000));
    auto first = audio.play(blip, 0, 0);
    ASSERT_TRUE(first);
    // The blip has to run out by itself, without stop(), so that its mixer channel is free for the
    // next play while the old handle is still held.
    ASSERT_TRUE(waitFor([&] { return !first->playing(); }, 2000));
    auto second = audio.play(longer, 0, 0);  // takes the freed channel
    ASSERT_TRUE(second && second->playing());
    EXPECT_FALSE(first->playing());
    first->stop();  // must not stop the sound now on that channel
    EXPECT_TRUE(second->playing());
}

TEST_F(MixerAudioTest, UndecodableDataIsRefusedAndLogged) {
    ASSERT_TRUE(audio.deviceOpen());
    // Drops anything logged while the device opened, so the count of 2 belongs to the two refused
    // loads.
    lines.clear();
    EXPECT_EQ(audio.loadFromMemory("junk", {1, 2, 3, 4}), nullptr);
    EXPECT_EQ(audio.load("missing", "/nonexistent/x.mp3"), nullptr);
    EXPECT_EQ(lines.size(), 2u);
    // A refused load returns null, and passing that on to play() gives null again, so callers need
    // no check in between.
    EXPECT_EQ(audio.play(nullptr, 0, 0), nullptr);
}

TEST_F(MixerAudioTest, DecodesTheMp3FilesTheArtSetShips) {
    ASSERT_TRUE(audio.deviceOpen());
    if (std::system("command -v lame >/dev/null 2>&1") != 0) GTEST_SKIP() << "lame is not installed";
    char tmpl[] = "/tmp/zem-audio-XXXXXX";
    std::string dir = ::mkdtemp(tmpl);
    auto wav = makeWav(800);
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before lame reads it.
    std::ofstream(dir + "/tone.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), wav.size());
    ASSERT_EQ(std::system(("lame --quiet " + dir + "/tone.wav " + dir + "/check.mp3").c_str()), 0);
    auto s = audio.load("check", dir + "/check.mp3");
    ASSERT_TRUE(s) << (lines.empty() ? "" : lines.back());
    EXPECT_NEAR(s->lengthMs(), 800, 120);  // the encoder pads a little
    auto ch = audio.play(s, 0, 0);
    ASSERT_TRUE(ch);
    EXPECT_TRUE(ch->playing());
    std::filesystem::remove_all(dir);
}

TEST(MixerAudioSilentTest, WithoutADeviceEverythingIsQuiet) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> lines;
    {
        // The inner scope destroys the mixer before the lines are counted, so the single line
        // covers construction, loading, playing and teardown together.
        MixerAudio audio([&](const std::string& l) { lines.push_back(l); });
        EXPECT_FALSE(audio.deviceOpen());
        auto s = audio.loadFromMemory("x", makeWav(100));
        ASSERT_TRUE(s);  // a placeholder, so asset loading still counts it
        EXPECT_EQ(audio.play(s, 0, 0), nullptr);
        audio.stopAll();
    }
    EXPECT_EQ(lines.size(), 1u);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(RecordingAudioTest, RecordsPlaysAndStops) {
    RecordingAudio audio;
    // The entry is matched against the path given to load(). Such a load returns null but is still
    // recorded, as the expected list below shows.
    audio.failing = {"bad.mp3"};
    auto s = audio.load("fold", "assets/audio/fold.mp3");
    EXPECT_EQ(audio.load("bad", "bad.mp3"), nullptr);
    auto c1 = audio.play(s, 0, 0);
    auto c2 = audio.play(s, 250, 2);
    EXPECT_EQ(audio.playingCount(), 2u);
    // Two stops on one channel leave one "stop" entry, since the second finds it already stopped.
    // stopAll adds a single entry of its own and no "stop" for c2.
    c1->stop();
    c1->stop();
    audio.stopAll();
    EXPECT_FALSE(c2->playing());
    std::vector<RecordingAudio::Call> want{{"load", "fold", 0, 0},   {"load", "bad", 0, 0},  {"play", "fold", 0, 0},
                                           {"play", "fold", 250, 2}, {"stop", "fold", 0, 0}, {"stopAll", "", 0, 0}};
    EXPECT_EQ(audio.calls, want);
    EXPECT_EQ(audio.played(), (std::vector<std::string>{"fold", "fold"}));
}

}  // namespace
