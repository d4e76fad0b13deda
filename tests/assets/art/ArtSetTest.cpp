// The built art set: every texture the client names is there at both resolutions, every
// atlas entry is named by someone, the 1024 set is the 2048 set at half size, and the
// manifests list exactly the files of the four resource groups.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The root of the built output; the paths below are relative to it, with the client's files under
// assets/ and the served pictures under items/.
const fs::path kRoot = ZEM_BINARY_DIR;
// Base names of the atlases. The first page has the bare name and later pages add their number, as
// in "game", "game2", "game3".
const char* const kAtlases[] = {"preloader", "popups", "game", "cards", "login"};
// The order matters: atlases_ is filled by the same index, and the half-size test takes 0 as the
// small set and 1 as the big one.
const int kRes[] = {1024, 2048};

struct Rect {
    int x, y, w, h;
};

// Picture dimensions in pixels; 0 x 0 stands for a file that is absent or cannot be read.
struct Size {
    int w = 0, h = 0;
};

// Reads the header and does not decode the pixels, which keeps the check of hundreds of pictures
// quick. The size is reset on failure so that callers can test the width alone.
Size pictureSize(const fs::path& p) {
    Size s;
    int comp = 0;
    if (!stbi_info(p.string().c_str(), &s.w, &s.h, &comp)) s = {};
    return s;
}

// name -> where, from the committed list.
std::map<std::string, std::string> expectedNames() {
    std::map<std::string, std::string> out;
    std::ifstream in(ZEM_ART_NAMES);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        // Without a tab, find gives npos and npos + 1 wraps to 0, so the whole line becomes both
        // name and place. The texture test then reports it as an unknown place. A name listed
        // twice keeps its last place.
        out[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return out;
}

// Every sub-texture of every atlas page at one resolution; page files found by imagePath.
struct AtlasSet {
    // One map for all atlases of a resolution, so a sub-texture name has to be unique across them
    // and not just within its page.
    std::map<std::string, Rect> subs;
    // Problems met while loading are kept as text, because loading happens once for the suite;
    // AtlasesParseAndStayInsideTheirPages reports them.
    std::vector<std::string> faults;
};

// Loading goes on after a fault, so one run lists as many problems as it can.
AtlasSet loadAtlases(int res) {
    AtlasSet set;
    const fs::path dir = kRoot / ("assets/textures" + std::to_string(res));
    for (const char* atlas : kAtlases) {
        // Pages are tried in order until a number has no XML file, so the numbering must have no
        // gaps. Running out is the normal end, except at page 1, where the atlas itself is absent.
        for (int page = 1;; ++page) {
            const std::string base = std::string(atlas) + (page == 1 ? "" : std::to_string(page));
            const fs::path xml = dir / (base + ".xml");
            if (!fs::exists(xml)) {
                if (page == 1) set.faults.push_back("missing " + xml.string());
                break;
            }
            pugi::xml_document doc;
            if (!doc.load_file(xml.c_str())) {
                set.faults.push_back("does not parse: " + xml.string());
                // Goes on to the next page number; the loop ends when a file is absent, not when
                // one is broken.
                continue;
            }
            const auto root = doc.child("TextureAtlas");
            const fs::path png = dir / root.attribute("imagePath").as_string();
            const Size page_size = pictureSize(png);
            // The size stays 0 x 0 here, so the sub-textures of this page are reported as lying
            // outside it as well.
            if (page_size.w == 0) set.faults.push_back("unreadable page " + png.string());
            for (auto sub : root.children("SubTexture")) {
                const std::string name = sub.attribute("name").as_string();
                const Rect r{sub.attribute("x").as_int(), sub.attribute("y").as_int(), sub.attribute("width").as_int(),
                             sub.attribute("height").as_int()};
                // Touching the right or bottom edge is allowed: on a page 1024 wide, x = 1000 with
                // w = 24 fits and w = 25 does not.
                if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > page_size.w || r.y + r.h > page_size.h)
                    set.faults.push_back(base + "/" + name + " lies outside its page");
                // emplace leaves the first entry in place when the name is taken, so the later
                // checks see the rectangle that was loaded first.
                if (!set.subs.emplace(name, r).second) set.faults.push_back(name + " is in two atlases");
            }
        }
    }
    return set;
}

// Allows for rounding either way: a width of 101 may become 50 or 51, both 1 off when doubled,
// while 52 is 3 off and fails.
bool halfOf(int small, int big) { return std::abs(small * 2 - big) <= 2; }  // +-1 at 1024

class ArtSet : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, as parsing the atlases and opening their pages
    // for each test would repeat the same work. The tests only read the results.
    static void SetUpTestSuite() {
        names_ = expectedNames();
        for (int r = 0; r < 2; ++r) atlases_[r] = loadAtlases(kRes[r]);
    }
    static std::map<std::string, std::string> names_;
    static AtlasSet atlases_[2];
};
std::map<std::string, std::string> ArtSet::names_;
AtlasSet ArtSet::atlases_[2];

TEST_F(ArtSet, AtlasesParseAndStayInsideTheirPages) {
    // An unreadable list would leave the names empty, and the loop of the next test would then
    // pass without checking a thing.
    ASSERT_GT(names_.size(), 250u) << "texture list not read from " << ZEM_ART_NAMES;
    for (int r = 0; r < 2; ++r)
        for (const auto& f : atlases_[r].faults) ADD_FAILURE() << kRes[r] << ": " << f;
}

// The second column of the list decides where a texture is looked for: in the loaded atlases, or
// as a file of its own in one of three folders.
TEST_F(ArtSet, EveryNamedTextureExistsAtBothResolutions) {
    for (const auto& [name, where] : names_) {
        for (int r = 0; r < 2; ++r) {
            const std::string res = std::to_string(kRes[r]);
            if (where == "atlas") {
                EXPECT_TRUE(atlases_[r].subs.count(name)) << name << " missing from the " << res << " atlases";
                continue;
            }
            fs::path p;
            // Names in "big" and "achievement" come without an extension and get ".png" here;
            // those in "others" carry their own.
            if (where == "big") p = kRoot / ("assets/textures" + res + "/big/" + name + ".png");
            else if (where == "others") p = kRoot / ("assets/others" + res) / name;
            else if (where == "achievement") p = kRoot / ("items/achievements" + res + "/" + name + ".png");
            else {
                ADD_FAILURE() << name << ": unknown place " << where;
                continue;
            }
            EXPECT_GT(pictureSize(p).w, 0) << "missing or unreadable " << p;
        }
    }
}

// The reverse of the test above: it finds pictures packed for no one. The place must match too, so
// an entry that the list has under "big" fails when it also sits in an atlas.
TEST_F(ArtSet, EveryAtlasEntryIsNamedBySomeone) {
    for (int r = 0; r < 2; ++r)
        for (const auto& [name, rect] : atlases_[r].subs) {
            auto it = names_.find(name);
            EXPECT_TRUE(it != names_.end() && it->second == "atlas") << kRes[r] << ": nobody names " << name;
        }
}

TEST_F(ArtSet, TheSmallSetIsTheBigSetAtHalfSize) {
    for (const auto& [name, big] : atlases_[1].subs) {
        auto it = atlases_[0].subs.find(name);
        if (it == atlases_[0].subs.end()) continue;  // reported by the name check
        EXPECT_TRUE(halfOf(it->second.w, big.w) && halfOf(it->second.h, big.h))
            << name << ": " << it->second.w << "x" << it->second.h << " vs " << big.w << "x" << big.h;
    }
    // Pictures outside the atlases: every file of a 2048 folder against its 1024 twin.
    const std::pair<std::string, std::string> folders[] = {{"assets/textures2048/big", "assets/textures1024/big"},
                                                           {"assets/others2048", "assets/others1024"},
                                                           {"items/items2048", "items/items1024"},
                                                           {"items/achievements2048", "items/achievements1024"},
                                                           {"items/banners2048", "items/banners1024"}};
    int compared = 0;
    for (const auto& [bigDir, smallDir] : folders) {
        // Must stop the test, since directory_iterator throws on a folder that does not exist.
        ASSERT_TRUE(fs::is_directory(kRoot / bigDir)) << bigDir;
        for (const auto& e : fs::directory_iterator(kRoot / bigDir)) {
            const Size b = pictureSize(e.path());
            // An absent twin comes back as 0 x 0. The check on s.w is needed beside halfOf,
            // because two unreadable pictures would compare as 0 against 0 and pass.
            const Size s = pictureSize(kRoot / smallDir / e.path().filename());
            EXPECT_TRUE(s.w > 0 && halfOf(s.w, b.w) && halfOf(s.h, b.h)) << e.path().filename() << " in " << smallDir;
            ++compared;
        }
    }
    // Folders that exist but are empty would otherwise pass with no comparison made.
    EXPECT_GT(compared, 100);
}

// The four resource groups, as the loaders expect them (the 1024 names; the 2048 manifest
// differs only in the folder names).
const std::map<std::string, std::vector<std::string>>& groups() {
    // The order within a group counts, because the manifest test compares whole lists.
    static const std::map<std::string, std::vector<std::string>> g = {
        {"preloader",
         {"assets/textures1024/preloader.xml", "assets/textures1024/preloader.png",
          "assets/textures1024/big/background-floor-general.png"}},
        {"general",
         {"assets/textures1024/popups.xml", "assets/textures1024/popups.png", "assets/textures1024/game.xml",
          "assets/textures1024/game.png", "assets/textures1024/cards.xml", "assets/textures1024/cards.png",
          "assets/textures1024/login.xml", "assets/textures1024/login.png"}},
        {"assets", {"assets/textures1024/big/wrapper-list-lobby.png"}},
        {"game",
         {"assets/others1024/avatar.jpg", "assets/textures1024/big/room-table.png",
          "assets/textures1024/big/user-actions-bg-lobby.png", "assets/audio/bet_jos.mp3", "assets/audio/bet_win.mp3",
          "assets/audio/carte_intoarce.mp3", "assets/audio/check.mp3", "assets/audio/fold.mp3",
          "assets/audio/impart_carti.mp3", "assets/audio/rand_jucator.mp3", "assets/audio/win.mp3",
          "assets/audio/level_up.mp3"}},
    };
    return g;
}

std::string for2048(std::string p) {
    for (const char* folder : {"textures1024", "others1024"}) {
        const auto at = p.find(folder);
        // Overwrites the last four characters of the folder name: "textures1024" has 12, so the
        // change starts 8 after its beginning. Paths without either folder, such as the sounds,
        // come back unchanged.
        if (at != std::string::npos) p.replace(at + std::string(folder).size() - 4, 4, "2048");
    }
    return p;
}

TEST(ArtManifest, ListsExactlyTheGroupFilesAndTheArtOnesExist) {
    for (int res : kRes) {
        const fs::path file = kRoot / ("assets" + std::to_string(res) + ".xml");
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(file.c_str())) << file;
        const auto root = doc.child("assets");
        ASSERT_TRUE(root) << file;
        std::set<std::string> groupNames;
        for (auto g : root.children()) groupNames.insert(g.name());
        // Comparing whole sets catches an extra group as well as an absent one.
        EXPECT_EQ(groupNames, (std::set<std::string>{"preloader", "general", "assets", "game"})) << file;
        for (const auto& [group, paths] : groups()) {
            std::vector<std::string> want, got;
            for (const auto& p : paths) want.push_back(res == 1024 ? p : for2048(p));
            for (auto a : root.child(group.c_str()).children("asset")) got.push_back(a.attribute("path").as_string());
            // Vectors are compared element by element, so a changed order or a repeated file fails
            // too.
            EXPECT_EQ(got, want) << file << " group " << group;
            for (const auto& p : got) {
                // With a start position of 0, rfind can match at the very beginning only, which
                // makes this a prefix test.
                if (p.rfind("assets/audio/", 0) == 0) continue;  // the sounds are made by their own script
                EXPECT_TRUE(fs::exists(kRoot / p)) << p << " listed in " << file << " but not built";
            }
        }
    }
}

// Each picture must exist on disk and be listed in the index; either one alone is not enough.
TEST(ArtItems, EveryCataloguePictureIsServedAtBothResolutions) {
    std::ifstream cat(ZEM_SHOP_CATALOGUE);
    ASSERT_TRUE(cat) << "cannot read " << ZEM_SHOP_CATALOGUE;
    const auto catalogue = nlohmann::json::parse(cat);
    std::ifstream idx(kRoot / "items/index.tsv");
    ASSERT_TRUE(idx) << "no items/index.tsv";
    // The first column of the index, a path relative to items/. A line without a tab is taken
    // whole.
    std::set<std::string> indexed;
    for (std::string line; std::getline(idx, line);)
        if (!line.empty() && line[0] != '#') indexed.insert(line.substr(0, line.find('\t')));
    int pictures = 0;
    for (const char* list : {"items", "collectibles"})
        for (const auto& entry : catalogue.at(list))
            for (const char* key : {"small", "big"})
                for (int res : kRes) {
                    // The path as the index writes it, such as "items1024/cake-small.png"; on disk
                    // it sits under a further items/ folder.
                    const std::string rel = "items" + std::to_string(res) + "/" + entry.at(key).get<std::string>();
                    EXPECT_GT(pictureSize(kRoot / "items" / rel).w, 0) << rel;
                    EXPECT_TRUE(indexed.count(rel)) << rel << " not in items/index.tsv";
                    ++pictures;
                }
    // An entry counts four times, for two sizes at two resolutions, so passing takes at least 26
    // entries. This guards against a catalogue whose lists are empty.
    EXPECT_GT(pictures, 100);
    // Achievement pictures the index must offer, and the shared pictures.
    for (const char* rel :
         {"achievements1024/MA_WCM.png", "achievements2048/MA_RL5.png", "banners1024/En_banner.png",
          "banners2048/Fr_banner-phone.png", "banners1024/Es_banner.png", "img/_chiev/kessmarlow/BZP1.png",
          "img/_chiev/kessmarlow/ALVL.png", "img/_chiev/dorvelpine/AWN1.png", "kessmarlowv2/fbinvite_pic_poker.png"})
        EXPECT_TRUE(indexed.count(rel) && fs::exists(kRoot / "items" / rel)) << rel;
}

}  // namespace
