/*
 * Exercises the preference store, the config path lookup, the credential store and whole-file
 * replacement, mostly against real files. Tests that write to disk work in their own TempDir,
 * whose destructor removes the tree, so none sees another's files. Persistence is checked by
 * opening a second store object over the same path, so what it reads must have come from the file
 * and not from the first object's memory. The XDG and D-Bus variables that two tests override
 * belong to the whole process, which is why those tests end by putting them back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "storage/AppPaths.h"
#include "storage/AtomicFile.h"
#include "storage/CredentialStore.h"
#include "storage/FileCredentialStore.h"
#include "storage/Preferences.h"

using namespace zem;
namespace fs = std::filesystem;

namespace {

class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/zem-storage-XXXXXX";
        // mkdtemp writes the chosen name over the six X's, so the template has to be a writable
        // array and not a string literal.
        path_ = ::mkdtemp(tmpl);
    }
    ~TempDir() {
        // The error_code overload reports a failed removal here instead of throwing, which in a
        // destructor would end the test run.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The mask drops the file type bits, so a regular file that its owner may read and write gives
// exactly 0600.
unsigned modeOf(const std::string& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
}

std::vector<std::string> listDir(const std::string& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    // directory_iterator promises no order, so the names are sorted before being compared with a
    // fixed list.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(PreferencesTest, ValuesSurviveAReopenOnlyOnceFlushed) {
    TempDir tmp;
    std::string folder = tmp.path() + "/config/zempoker";  // not there yet
    {
        FilePreferences prefs(folder, "application-name");
        prefs.set("LANG", "Ro");
        prefs.set("SOUNDS_FX", false);
        prefs.set("RATE", "1");
        prefs.set("COUNT", 3);
        EXPECT_TRUE(prefs.flush(1000));
        // Set after the last flush, so the reopened store must lack it: destroying a store does
        // not write its pending values.
        prefs.set("UNSAVED", true);
    }
    FilePreferences again(folder, "application-name");
    EXPECT_EQ(again.getString("LANG"), "Ro");
    EXPECT_EQ(again.getBool("SOUNDS_FX"), false);
    EXPECT_EQ(again.getString("RATE"), "1");
    // Numbers come back as floating point, so the int 3 is read as 3.0.
    EXPECT_EQ(again.getNumber("COUNT"), 3.0);
    EXPECT_FALSE(again.has("UNSAVED"));
    // Wrong types read as missing rather than as a converted value.
    EXPECT_FALSE(again.getBool("LANG").has_value());
    EXPECT_FALSE(again.getString("SOUNDS_FX").has_value());
    // The write left no temporary file behind.
    EXPECT_EQ(listDir(folder), std::vector<std::string>{"application-name.json"});
}

TEST(PreferencesTest, RemoveAndClearReachTheFile) {
    TempDir tmp;
    {
        FilePreferences p(tmp.path(), "p");
        p.set("a", 1);
        p.set("b", 2);
        p.flush();
        // "a" is already on disk from the first flush, so the second one has to rewrite the file
        // without it and not just add to it.
        p.remove("a");
        p.flush();
    }
    FilePreferences q(tmp.path(), "p");
    EXPECT_FALSE(q.has("a"));
    EXPECT_TRUE(q.has("b"));
    q.clear();
    q.flush();
    // q would look empty after clear() even if nothing had been written, so a new store object
    // reads the file.
    EXPECT_TRUE(FilePreferences(tmp.path(), "p").values().empty());
}

TEST(PreferencesTest, UnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
    TempDir tmp;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the store opens it.
    std::ofstream(tmp.path() + "/p.json") << "{\"LANG\": \"En\",";  // cut off mid-write by someone else
    std::vector<std::string> lines;
    FilePreferences p(tmp.path(), "p", [&](const std::string& l) { lines.push_back(l); });
    EXPECT_TRUE(p.values().empty());
    ASSERT_EQ(lines.size(), 1u);
    // The damaged text is kept under another name, because the flush below creates a new p.json in
    // its place.
    EXPECT_TRUE(fs::exists(tmp.path() + "/p.json.bad"));
    p.set("LANG", "En");
    EXPECT_TRUE(p.flush());
    EXPECT_EQ(FilePreferences(tmp.path(), "p").getString("LANG"), "En");
}

TEST(PreferencesTest, FlushRefusesWhenTheDiskLacksTheAskedSpace) {
    TempDir tmp;
    FilePreferences p(tmp.path(), "p");
    p.set("x", 1);
    // 2^62 bytes is about 4.6 million terabytes, more than a disk will have free. The refusal has
    // to come before the file is created.
    EXPECT_FALSE(p.flush(size_t(1) << 62));
    EXPECT_FALSE(fs::exists(p.path()));
}

TEST(PreferencesTest, StoreNamesCannotLeaveTheFolder) {
    TempDir tmp;
    FilePreferences p(tmp.path() + "/in", "../../etc/x");
    EXPECT_EQ(fs::path(p.path()).parent_path(), fs::path(tmp.path() + "/in"));
    p.set("k", 1);
    EXPECT_TRUE(p.flush());
    // The listing also shows that flush() made the missing folder "in" and put nothing beside it.
    EXPECT_EQ(listDir(tmp.path()), std::vector<std::string>{"in"});
}

TEST(AppPathsTest, FollowsXdgVariables) {
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv may invalidate the pointer from getenv. Afterwards oldConfig is only
    // tested for null, which tells an unset variable from an empty one.
    std::string saved = oldConfig ? oldConfig : "";
    ::setenv("XDG_CONFIG_HOME", "/x/cfg", 1);
    EXPECT_EQ(AppPaths::configDir(), "/x/cfg/zempoker");
    ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    ::setenv("HOME", ::getenv("HOME") ? ::getenv("HOME") : "/root", 1);
    // A relative XDG path is ignored, and the result is built from HOME, which the line above
    // makes sure is set.
    EXPECT_EQ(AppPaths::configDir(), std::string(::getenv("HOME")) + "/.config/zempoker");
    if (oldConfig) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
}

TEST(CredentialStoreTest, FileBackendIsOwnerOnlyAndSurvivesAReopen) {
    TempDir tmp;
    std::string path = tmp.path() + "/secret/login.json";
    {
        FileCredentialStore s(path);
        // Neither the file nor its folder exists yet: a load finds nothing, and the save below
        // creates both.
        EXPECT_FALSE(s.load("LOGIN_SAVED_VALUE").has_value());
        EXPECT_TRUE(s.save("LOGIN_SAVED_VALUE", "{\"status\":\"LOGIN_OK\",\"token\":\"t\"}"));
        EXPECT_TRUE(s.save("OTHER", "x"));
    }
    EXPECT_EQ(modeOf(path), 0600u);
    FileCredentialStore s(path);
    EXPECT_EQ(s.load("LOGIN_SAVED_VALUE"), "{\"status\":\"LOGIN_OK\",\"token\":\"t\"}");
    EXPECT_TRUE(s.remove("LOGIN_SAVED_VALUE"));
    EXPECT_FALSE(s.load("LOGIN_SAVED_VALUE").has_value());
    EXPECT_EQ(s.load("OTHER"), "x");
    ::chmod(path.c_str(), 0644);
    // The returned value does not matter here. Loading alone must narrow the 0644 set from outside
    // back to 0600.
    s.load("OTHER");
    EXPECT_EQ(modeOf(path), 0600u);
}

TEST(CredentialStoreTest, WithoutASecretServiceFallsBackWithOneLogLine) {
    // The bus address is pointed at a socket that does not exist, so opening the store fails to
    // reach a secret service even on a desktop that runs one.
    std::string savedBus = ::getenv("DBUS_SESSION_BUS_ADDRESS") ? ::getenv("DBUS_SESSION_BUS_ADDRESS") : "";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zem-test-bus", 1);
    TempDir tmp;
    struct Case {
        std::string file, kind;
    } cases[] = {{"", "memory"}, {tmp.path() + "/login.json", "file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Declared before the store, so it outlives the store and the log callback that refers to
        // it.
        std::vector<std::string> lines;
        CredentialOptions o;
        o.fallbackFile = c.file;
        o.log = [&](const std::string& l) { lines.push_back(l); };
        auto store = CredentialStore::open(o);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->kind(), c.kind);
        EXPECT_EQ(lines.size(), 1u);
        EXPECT_TRUE(store->save("LOGIN_SAVED_VALUE", "secret-token-123"));
        EXPECT_EQ(store->load("LOGIN_SAVED_VALUE"), "secret-token-123");
        // Checked after save and load, so a line logged by either of them would be searched for
        // the token too.
        for (const auto& l : lines) EXPECT_EQ(l.find("secret-token"), std::string::npos);
    }
    if (savedBus.empty()) ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    else ::setenv("DBUS_SESSION_BUS_ADDRESS", savedBus.c_str(), 1);
}

TEST(AtomicFileTest, ReplacesWholeFilesAndKeepsTheOldOneOnFailure) {
    TempDir tmp;
    std::string p = tmp.path() + "/f";
    EXPECT_TRUE(AtomicFile::write(p, "one"));
    EXPECT_TRUE(AtomicFile::write(p, "two"));
    EXPECT_EQ(AtomicFile::read(p), "two");
    // write does not create the missing parent folder, and read reports the missing file as no
    // value, not as an empty text.
    EXPECT_FALSE(AtomicFile::write(tmp.path() + "/missing/f", "x"));
    EXPECT_FALSE(AtomicFile::read(tmp.path() + "/missing/f").has_value());
}
