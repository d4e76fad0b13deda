// The server's data folder: private to its user (also one an older version left readable), and
// the database reports a commit done only once it is on disk.
#include "db/Database.h"
#include "support/HttpTestClient.h"
#include "support/ServerProcess.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Permission bits only. The value for a failed stat lies outside the 0777 mask, so a missing file
// can never match an expected mode.
mode_t modeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 0777) : 07777;
}

TEST(DataFolder, EverythingInItIsTheOwnersOnly) {
    if (!fs::exists(zemtest::ServerProcess::binary())) GTEST_SKIP() << "zem-server is not built";
    const fs::path dir = fs::temp_directory_path() / ("zem-datafolder-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // As an earlier version left it: readable by everyone.
    fs::create_directories(dir / "reports");
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // mode is changed.
    std::ofstream(dir / "reports" / "1.png") << "old";
    // Mode 0755, set explicitly so that the starting point does not depend on the umask. The
    // report below gets 0644.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    fs::permissions(dir / "reports" / "1.png",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    {
        // The inner scope stops the server before the folder is removed. The checks run while it
        // is up, since SQLite normally deletes the -wal and -shm files when the last connection
        // closes.
        zemtest::ServerProcess server(dir.string(), 0, {"--sims", "0"});
        ASSERT_GT(server.port(), 0);
        EXPECT_EQ(
            zemtest::httpPost(server.port(), "/auth/register", "username=Priv&email=p@example.com&password=secret-1")
                .status,
            200);
        // Folders keep the owner's execute bit, without which they could not be entered. Files get
        // read and write only.
        EXPECT_EQ(modeOf(dir), 0700u);
        EXPECT_EQ(modeOf(dir / "reports"), 0700u);
        EXPECT_EQ(modeOf(dir / "reports" / "1.png"), 0600u);
        for (const char* file : {"zem.sqlite", "zem.sqlite-wal", "zem.sqlite-shm", "store-key.pem"}) {
            ASSERT_TRUE(fs::exists(dir / file)) << file;
            EXPECT_EQ(modeOf(dir / file), 0600u) << file;
        }
    }
    fs::remove_all(dir);
}

TEST(DataFolder, CommitsAreSyncedInFull) {
    const fs::path file = fs::temp_directory_path() / ("zem-sync-" + std::to_string(::getpid()) + ".sqlite");
    {
        zem::server::Database db(file.string());
        // SQLite keeps this setting per connection, not in the file, so it has to be asked through
        // the Database object itself.
        auto q = db.prepare("PRAGMA synchronous");
        ASSERT_TRUE(q.step());
        EXPECT_EQ(q.getInt(0), 2);  // FULL
    }
    // Runs after the database is closed. Removing a file that is already gone returns false and
    // does not throw.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
}

}  // namespace
