/*
 * Drives AssetManager against real files in a temporary folder and a recording audio backend. Each
 * loading test queues paths, starts the queue with a progress callback or loads it in one go, then
 * looks assets up by the names derived from their paths. Progress ratios, counters and log lines
 * show that failing files still move the queue forward. The later tests cover disposal, an empty
 * queue, an atlas without its picture and a group started from inside a callback.
 */
#include <gtest/gtest.h>

#include "AssetFixture.h"
#include "assets/AssetManager.h"
#include "audio/RecordingAudio.h"

using namespace zem;
using zem::test::AssetFixture;

namespace {

// The order of the members matters: assets receives the folder path, the address of audio and a
// callback that writes to log, so these must be built before it and destroyed after it. One file
// per update makes each step of the progress visible to the tests.
struct Loader {
    AssetFixture fixture;
    RecordingAudio audio;
    std::vector<std::string> log;
    AssetManager assets{{.baseDir = fixture.root(),
                         .audio = &audio,
                         .mipMaps = true,
                         .verbose = false,
                         .filesPerUpdate = 1,
                         .log = [this](const std::string& l) { log.push_back(l); }}};
};

// Eight entries with a known outcome: the atlas XML, its picture, the background, the language
// file and the sound load, while missing.png, broken.png and notes.txt fail. The tests rely on
// this 5 to 3 split, so a new entry changes the expected counts.
const std::vector<std::string> kGroup{
    "assets/textures1024/preloader.xml?111",
    "assets/textures1024/preloader.png?111",
    "assets/textures1024/big/background-floor-general.png?111",
    "lang.xml?111?111",
    "assets/audio/check.mp3?111",
    "assets/textures1024/missing.png?111",
    "assets/textures1024/broken.png?111",
    "notes.txt",
};

}  // namespace

TEST(AssetManagerTest, NamesComeFromFileNamesWithoutFoldersQueryOrExtension) {
    // The edge cases are a dot in a folder name, which is not an extension, a double extension,
    // which loses just its last part, and a leading dot, which belongs to the name.
    struct Case {
        const char* path;
        const char* name;
    } cases[] = {
        {"assets/textures1024/login.xml", "login"},
        {"assets/textures1024/login.xml?111", "login"},
        {"lang.xml?111?111", "lang"},
        {"assets/others1024/avatar.jpg", "avatar"},
        {"a.b/c", "c"},
        {"archive.tar.gz", "archive.tar"},
        {".hidden", ".hidden"},
    };
    for (const auto& c : cases) EXPECT_EQ(AssetManager::assetName(c.path), c.name) << c.path;
    EXPECT_EQ(AssetManager::stripQuery("lang.xml?111?111"), "lang.xml");
}

TEST(AssetManagerTest, LoadsAGroupOverFramesIntoNamedAssets) {
    Loader l;
    l.assets.enqueue(kGroup);
    std::vector<double> ratios;
    l.assets.loadQueue([&](double r) { ratios.push_back(r); });
    int frames = 0;
    // The limit of 100 frames turns a queue that never finishes into a failed expectation instead
    // of a hang.
    while (l.assets.loading() && frames < 100) {
        l.assets.update();
        ++frames;
    }
    // One file per frame: the bar moves through every step before reaching 1 exactly once.
    EXPECT_EQ(frames, static_cast<int>(kGroup.size()));
    ASSERT_EQ(ratios.size(), kGroup.size());
    for (size_t i = 0; i + 1 < ratios.size(); ++i) {
        // With eight files the steps are 0.125, 0.25 and so on up to 0.875; failed files advance
        // the ratio like loaded ones.
        EXPECT_DOUBLE_EQ(ratios[i], double(i + 1) / kGroup.size());
        EXPECT_LT(ratios[i], 1.0);
    }
    EXPECT_EQ(ratios.back(), 1.0);

    EXPECT_EQ(l.assets.atlasNames(), std::vector<std::string>{"preloader"});
    // The atlas picture is no standalone texture any more.
    EXPECT_EQ(l.assets.textureNames(), std::vector<std::string>{"background-floor-general"});
    EXPECT_EQ(l.assets.xmlNames(), std::vector<std::string>{"lang"});
    EXPECT_EQ(l.assets.soundNames(), std::vector<std::string>{"check"});

    // An atlas region is found by its own name, and its size is the 32 by 20 given in the XML, not
    // the 64 by 32 of the sheet.
    auto fill = l.assets.getTexture("bar-fill");
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->width(), 32);
    EXPECT_EQ(fill->height(), 20);
    EXPECT_EQ(l.assets.getTextureAtlas("preloader")->texture("bar-bg")->width(), 32);
    ASSERT_TRUE(l.assets.getTexture("background-floor-general"));
    EXPECT_EQ(l.assets.getTexture("background-floor-general")->width(), 8);
    EXPECT_EQ(l.assets.getTexture("nothing"), nullptr);

    auto lang = l.assets.getXml("lang");
    ASSERT_TRUE(lang);
    EXPECT_STREQ(lang->child("Language").child("En").child("BUY_CHIPS").attribute("value").value(),
                 "BUY CHIPS[BR]& ZEM");

    // Missing, undecodable and unknown files are each logged and counted, and still done.
    EXPECT_EQ(l.assets.failedCount(), 3);
    EXPECT_EQ(l.assets.loadedCount(), 5);
    EXPECT_EQ(l.log.size(), 3u);

    auto ch = l.assets.playSound("check", 100, 2);
    ASSERT_TRUE(ch);
    // The start time and the second number must reach the audio backend unchanged.
    EXPECT_EQ(l.audio.calls.back(), (RecordingAudio::Call{"play", "check", 100, 2}));
    EXPECT_EQ(l.assets.playSound("absent"), nullptr);
}

TEST(AssetManagerTest, DisposeFreesTexturesAndForgetsEverything) {
    Loader l;
    l.assets.enqueue(kGroup);
    l.assets.loadAllNow();
    // These pointers are taken before dispose() so the sources can be examined afterwards;
    // disposal has to take effect even while somebody still holds a texture.
    auto bg = l.assets.getTexture("background-floor-general");
    auto sheet = l.assets.getTextureAtlas("preloader")->atlasTexture();
    l.assets.enqueue("lang.xml");  // queued, not yet loaded
    l.assets.dispose();
    EXPECT_TRUE(bg->source()->disposed());
    EXPECT_TRUE(sheet->source()->disposed());
    EXPECT_EQ(l.assets.getTexture("bar-fill"), nullptr);
    EXPECT_EQ(l.assets.getXml("lang"), nullptr);
    EXPECT_EQ(l.assets.getSound("check"), nullptr);
    EXPECT_EQ(l.assets.queued(), 0u);
    // The group can be filled again.
    l.assets.enqueue("lang.xml?1");
    double last = 0;
    l.assets.loadAllNow([&](double r) { last = r; });
    EXPECT_EQ(last, 1.0);
    EXPECT_TRUE(l.assets.getXml("lang"));
}

TEST(AssetManagerTest, EmptyGroupsAndAtlasesWithoutTheirPictureStillComplete) {
    Loader l;
    int ones = 0;
    // An empty queue still owes its caller one final 1.0, delivered by the next update, or a
    // loading screen would wait for ever.
    l.assets.loadQueue([&](double r) { ones += r == 1.0; });
    l.assets.update();
    EXPECT_EQ(ones, 1);
    EXPECT_FALSE(l.assets.loading());

    // Only the XML is queued here, so its picture is never loaded: the atlas is not registered and
    // counts as one failure, yet the group still reports 1.0.
    l.assets.enqueue("assets/textures1024/preloader.xml");
    l.assets.loadAllNow([&](double r) { ones += r == 1.0; });
    EXPECT_EQ(ones, 2);
    EXPECT_EQ(l.assets.getTextureAtlas("preloader"), nullptr);
    EXPECT_EQ(l.assets.failedCount(), 1);
}

TEST(AssetManagerTest, TheCompletionCallbackMayStartTheNextGroup) {
    Loader l;
    std::vector<double> second;
    l.assets.enqueue("lang.xml");
    // The first group holds a single file, so its first report is already 1.0. The nested enqueue
    // and loadQueue then run while update() is still inside this callback, and finishing the first
    // group must not wipe out the newly started one.
    l.assets.loadQueue([&](double r) {
        if (r < 1.0) return;
        l.assets.enqueue("assets/textures1024/big/background-floor-general.png");
        l.assets.loadQueue([&](double r2) { second.push_back(r2); });
    });
    // Checking second as well keeps the updates coming until the nested group has reported,
    // whatever loading() says between the two groups.
    for (int i = 0; i < 10 && (l.assets.loading() || second.empty()); ++i) l.assets.update();
    EXPECT_EQ(second, std::vector<double>{1.0});
    EXPECT_TRUE(l.assets.getXml("lang"));
    EXPECT_TRUE(l.assets.getTexture("background-floor-general"));
}
