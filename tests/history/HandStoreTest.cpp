/*
 * Checks that hands appended to a HandStore come back from its file in order, bounded in number,
 * and despite damage to the file. Tests that touch the disk each work in their own temporary
 * folder, write small JSON hands and compare the ids that load() returns. The file name test needs
 * no disk: it only compares the path strings built from account ids.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "history/HandStore.h"

namespace fs = std::filesystem;

namespace {

class TempDir {
public:
    TempDir() {
        // mkdtemp writes the final name over the X's, so this has to be a writable array rather
        // than a pointer to a literal.
        char tmpl[] = "/tmp/zem-hands-XXXXXX";
        path_ = ::mkdtemp(tmpl);
    }
    ~TempDir() {
        // With an error code remove_all reports failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

nlohmann::json hand(int id) { return {{"handId", id}, {"board", {"As", "Kd", "7c"}}}; }

std::vector<int> ids(const std::vector<nlohmann::json>& hands) {
    std::vector<int> out;
    for (const auto& h : hands) out.push_back(h.value("handId", -1));
    // A hand without an id shows up as -1, so it fails the comparison instead of vanishing from
    // the list.
    return out;
}

size_t lineCount(const std::string& path) {
    std::ifstream in(path);
    size_t n = 0;
    for (std::string l; std::getline(in, l);) ++n;
    return n;
}

}  // namespace

TEST(HandStore, KeepsHandsAcrossInstancesOldestFirstInANewFolder) {
    TempDir dir;
    const std::string path = dir.path() + "/deeper/hands-7.jsonl";
    {
        // This store is gone before the next one opens the path, so the second can only get the
        // hands from the file.
        HandStore store(path, 10);
        EXPECT_TRUE(store.load().empty());
        for (int i = 1; i <= 3; ++i) ASSERT_TRUE(store.append(hand(i)));
    }
    HandStore again(path, 10);
    EXPECT_EQ(ids(again.load()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(again.load()[0]["board"][1], "Kd");
    EXPECT_TRUE(again.clear());
    EXPECT_TRUE(again.load().empty());
}

TEST(HandStore, IsBoundedToTheNewestHands) {
    TempDir dir;
    HandStore store(dir.path() + "/h.jsonl", 5);
    for (int i = 1; i <= 23; ++i) ASSERT_TRUE(store.append(hand(i)));
    // Of 23 hands with a capacity of 5, numbers 19 to 23 remain.
    EXPECT_EQ(ids(store.load()), (std::vector<int>{19, 20, 21, 22, 23}));
    // The file is cut back once it holds twice the capacity, never left to grow.
    EXPECT_LT(lineCount(store.path()), 10u);
}

TEST(HandStore, SkipsDamagedLinesAndClosesACutOffLine) {
    TempDir dir;
    const std::string path = dir.path() + "/h.jsonl";
    {
        std::ofstream out(path);
        // One good hand, then text that isn't JSON, valid JSON that isn't an object, and an object
        // cut off with no newline after it.
        out << hand(1).dump() << "\n"
            << "not json\n"
            << "[1,2]\n"
            << R"({"handId": 2, "board": [)";
    }
    HandStore store(path, 10);
    EXPECT_EQ(ids(store.load()), (std::vector<int>{1}));
    // A crash cut the last line short: the next hand starts on a line of its own.
    ASSERT_TRUE(store.append(hand(3)));
    // Written straight after the fragment, hand 3 would share its line and be skipped with it.
    EXPECT_EQ(ids(store.load()), (std::vector<int>{1, 3}));
}

TEST(HandStore, AnAccountsFileNameCannotLeaveTheFolder) {
    struct Case {
        const char* uid;
        const char* file;
    };
    // Digits keep their place in the name and a single leading minus becomes "guest"; the empty,
    // malformed and 24-digit ids all fall back to 0.
    const Case cases[] = {
        {"1234", "/d/hands-1234.jsonl"},
        {"", "/d/hands-0.jsonl"},
        {"../../etc/passwd", "/d/hands-0.jsonl"},
        {"12/34", "/d/hands-0.jsonl"},
        {"-5", "/d/hands-guest5.jsonl"},
        {"--5", "/d/hands-0.jsonl"},
        {"-", "/d/hands-0.jsonl"},
        {"123456789012345678901234", "/d/hands-0.jsonl"},
    };
    for (const auto& c : cases) EXPECT_EQ(HandStore::fileFor("/d", c.uid), c.file) << c.uid;
}

TEST(HandStore, ReportsAFileItCannotWrite) {
    TempDir dir;
    // The path names a folder: nothing can be appended there.
    fs::create_directories(dir.path() + "/taken.jsonl");
    // A folder can't be opened for writing even by root, so the failure doesn't depend on who runs
    // the test.
    HandStore store(dir.path() + "/taken.jsonl", 5);
    EXPECT_FALSE(store.append(hand(1)));
    EXPECT_TRUE(store.load().empty());
}
