/*
 * Stores keys and objects through the user DataStore and the static KVStore, both resting on one
 * process-wide UserDatabase, and reads them back. The database opens its file on demand, so
 * closing it and then reading a key stands for a restart. Each test gets its own temporary data
 * folder. Later tests put the same path under stress with parallel threads, a killed writer
 * process, a file full of garbage and a folder without write permission.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "CommonTestSupport.h"
#include "storage/DataStore.h"
#include "storage/UserDatabase.h"

using QvApp::Storage::DataStore;
using QvApp::Storage::DataStoreManager;
using QvApp::Storage::KVStore;
using QvApp::Storage::UserDatabase;

namespace {

// The data folder must be set before the first store access, because that access decides which
// file is opened. The database is a singleton that outlives a test, so TearDown closes it while
// the folder member still exists; otherwise the next test would go on using this test's file.
class DataStoreTest : public ::testing::Test {
protected:
    void SetUp() override { curiola::test::useDataFolder(folder.path()); }
    void TearDown() override { UserDatabase::getInstance()->close(); }
    curiola::test::TempFolder folder;
};

struct Score {
    int stars;
};
// Empty text gives null, which is how getObject on an absent key ends up returning no object. Any
// other text gives a heap Score, which the caller must delete.
void* parseScore(std::string text) { return text.empty() ? nullptr : new Score{std::atoi(text.c_str())}; }
// The pointer must be a live Score, since it is cast and read with no null check; setObject
// therefore has to refuse null before it gets here.
std::string serialiseScore(void* p) { return std::to_string(static_cast<Score*>(p)->stars); }

TEST_F(DataStoreTest, ValuesSurviveReopenAndReadBackExactly) {
    DataStore* user = DataStoreManager::getInstance()->getUser();
    // Each pair tries one thing that careless storage would spoil: line breaks, UTF-8 bytes, SQL
    // quotes in a key, an empty value and a zero byte. The last one passes its length, 3, because
    // a plain literal would end at the "a".
    const std::vector<std::pair<std::string, std::string>> values = {
        {"ComplexJsonKey_AppScoreDbKey", "{\n    \"totalScore\": 50,\n    \"stickers\": []\n}"},
        {"deviceName", "Acme_Model \xC3\xA9"},
        {"it's'; DROP TABLE kv; --", "value with 'quotes' and \"double\""},
        {"empty", ""},
        {"nul", std::string("a\0b", 3)},
    };
    for (const auto& kv : values) ASSERT_TRUE(user->setKey(kv.first, kv.second, -1));
    KVStore::add("AppStars", "12");
    KVStore::add("TotalAppStars", "30");
    KVStore::add("TotalAppStars", "");  // "" clears

    UserDatabase::getInstance()->close();  // as a new run would
    // Asking for the path does not open the file. The first getKey in the loop below does, which
    // is why the real path is checked only after that loop.
    EXPECT_EQ(UserDatabase::getInstance()->getPath(), "");
    for (const auto& kv : values) EXPECT_EQ(user->getKey(kv.first), kv.second) << kv.first;
    EXPECT_EQ(UserDatabase::getInstance()->getPath(), curiola::test::userDatabaseFile(folder.path()));
    EXPECT_EQ(user->getKey("never-written"), "");
    EXPECT_EQ(KVStore::get("AppStars"), "12");
    EXPECT_EQ(KVStore::get("TotalAppStars"), "");
    EXPECT_EQ(user->getKey("AppStars"), "");  // the two areas do not mix
}

TEST_F(DataStoreTest, TypedReadsFallBackToTheDefault) {
    DataStore* user = DataStoreManager::getInstance()->getUser();
    struct Case {
        const char* text;
        bool boolOr;
        int intOr;
    };
    // The bool default is true, so the FALSE row is the one that shows the text being parsed, in
    // capitals too. For the int, "12abc" gives the default 7 and not 12, so the whole text must be
    // a number, and 99999999999 does not fit an int and falls back as well.
    const Case cases[] = {{"true", true, 7}, {"FALSE", false, 7}, {"42", true, 42}, {"-3", true, -3},
                          {"", true, 7},     {"12abc", true, 7},  {"99999999999", true, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        user->setKey("k", c.text, -1);
        EXPECT_EQ(user->getBoolKey("k", true), c.boolOr);
        EXPECT_EQ(user->getIntKey("k", 7), c.intOr);
    }
    EXPECT_FALSE(user->getBoolKey("absent", false));
    EXPECT_EQ(user->getIntKey("absent", -1), -1);
}

TEST_F(DataStoreTest, ObjectsAreParsedOnceAndSharedUntilReplaced) {
    DataStore* user = DataStoreManager::getInstance()->getUser();
    EXPECT_EQ(user->getObject("StickerBoardV2Database", parseScore), nullptr);  // nothing stored
    EXPECT_FALSE(user->setObject("StickerBoardV2Database", nullptr, serialiseScore));
    EXPECT_FALSE(user->hasKey("StickerBoardV2Database"));

    // The earlier getObject returned null for this key. Writing text now must make the next
    // getObject parse it, so that null result may not be remembered.
    user->setKey("StickerBoardV2Database", "3", -1);
    auto* first = static_cast<Score*>(user->getObject("StickerBoardV2Database", parseScore));
    ASSERT_NE(first, nullptr);
    first->stars = 5;  // callers mutate the object they got, then store it again
    // The stored text is still "3" here while the object holds 5. Getting the same pointer back
    // shows that the text was not parsed again.
    EXPECT_EQ(user->getObject("StickerBoardV2Database", parseScore), first);
    ASSERT_TRUE(user->setObject("StickerBoardV2Database", first, serialiseScore));
    EXPECT_EQ(user->getKey("StickerBoardV2Database"), "5");

    auto* replacement = new Score{9};
    user->setObject("StickerBoardV2Database", replacement, serialiseScore);
    EXPECT_EQ(user->getObject("StickerBoardV2Database", parseScore), replacement);
    // Replacing an object does not free the old one, so the caller deletes it. The replacement is
    // deleted only after removeKey, so that the store does not hold a pointer to freed memory.
    delete first;
    user->removeKey("StickerBoardV2Database");
    delete replacement;
}

TEST_F(DataStoreTest, ThreadsWritingAtOnceLoseNothing) {
    DataStore* user = DataStoreManager::getInstance()->getUser();
    constexpr int kThreads = 4, kKeys = 30;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([=] {
            for (int i = 0; i < kKeys; ++i) {
                std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
                // The thread number in the key keeps the 4 x 30 = 120 keys apart, so a missing or
                // wrong value means a lost write and not an overwritten one.
                user->setKey(key, key + "_value", -1);
                (void)user->getKey("t0_0");
                KVStore::add("shared", key);
            }
        });
    for (auto& th : threads) th.join();
    UserDatabase::getInstance()->close();
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kKeys; ++i) {
            std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
            ASSERT_EQ(user->getKey(key), key + "_value");
        }
    // Which thread wrote last is left to chance, but each value written starts with "t", so only
    // that letter can be checked.
    EXPECT_EQ(KVStore::get("shared").substr(0, 1), "t");
}

// A child process writes a burst of keys, reporting each one after setKey returns, and is killed
// in the middle of the burst. Every reported key must be there, whole, in a readable file.
TEST_F(DataStoreTest, KilledWriterLosesNoCommittedKey) {
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    // Nothing in this test has touched the store yet, so the child opens its own database
    // connection. An SQLite connection must not be carried across a fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipefd[0]);
        DataStore* user = DataStoreManager::getInstance()->getUser();
        std::string big(2000, 'x');
        for (int i = 0; i < 1000000; ++i) {
            std::string key = "burst_" + std::to_string(i);
            // _exit skips the exit handlers and static destructors that the child inherited from
            // the test process. Its codes also make an early end differ from a kill in the status
            // check below.
            if (!user->setKey(key, key + big, -1)) _exit(2);
            // The number goes out only after setKey has returned true, so a number read by the
            // parent is a key the store claimed to have kept.
            if (write(pipefd[1], &i, sizeof i) != sizeof i) _exit(3);
        }
        _exit(0);
    }
    // With the parent's copy of the write end closed, a child that dies early makes read return 0
    // and the assertion fail, where the test would otherwise hang.
    close(pipefd[1]);
    int last = -1;
    for (int got = 0; got < 300; ++got) {
        int i;
        ASSERT_EQ(read(pipefd[0], &i, sizeof i), static_cast<ssize_t>(sizeof i));
        last = i;
    }
    kill(child, SIGKILL);
    int status = 0;
    // Waiting until the child is gone also means that its file locks are released before the file
    // is opened here.
    waitpid(child, &status, 0);
    close(pipefd[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    sqlite3* db = nullptr;
    // SQLite opens the file directly, before DataStore does, so the integrity check judges what
    // the killed writer left and not a fresh file the store might have put in its place.
    ASSERT_EQ(sqlite3_open(curiola::test::userDatabaseFile(folder.path()).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
    sqlite3_finalize(st);
    sqlite3_close(db);

    DataStore* user = DataStoreManager::getInstance()->getUser();
    std::string big(2000, 'x');
    // After 300 reports last is 299. Later keys may or may not have been stored, so they are not
    // checked.
    for (int i = 0; i <= last; ++i) {
        std::string key = "burst_" + std::to_string(i);
        ASSERT_EQ(user->getKey(key), key + big) << key;
    }
    user->setKey("after", "still writable", -1);
    EXPECT_EQ(user->getKey("after"), "still writable");
}

}  // namespace

// A store file overwritten with garbage (and one that a second damaged run leaves again) is renamed
// aside with its bytes intact; a fresh file takes its place and keeps what is written across a restart.
TEST_F(DataStoreTest, DamagedStoreIsKeptAsideAndAFreshStoreKeepsData) {
    namespace fs = std::filesystem;
    const std::string file = curiola::test::userDatabaseFile(folder.path());
    std::string garbage(8192, '\0');
    unsigned seed = 12345;
    // A fixed seed gives the same bytes on each run, and unsigned overflow simply wraps. The first
    // byte comes out as 220, not the "S" that an SQLite file starts with.
    for (char& c : garbage) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
    auto writeGarbage = [&] {
        FILE* f = std::fopen(file.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(garbage.data(), 1, garbage.size(), f), garbage.size());
        std::fclose(f);
    };
    auto readAll = [](const std::string& path) {
        std::string text;
        if (FILE* f = std::fopen(path.c_str(), "rb")) {
            char buffer[4096];
            while (size_t n = std::fread(buffer, 1, sizeof buffer, f)) text.append(buffer, n);
            std::fclose(f);
        }
        return text;
    };

    DataStore* user = DataStoreManager::getInstance()->getUser();
    for (int run = 1; run <= 2; ++run) {
        // The file is overwritten only while the database is closed; the setKey that follows
        // reopens it and so meets the damage.
        UserDatabase::getInstance()->close();
        writeGarbage();
        EXPECT_TRUE(user->setKey("stars", std::to_string(run), -1)) << run;
        EXPECT_EQ(UserDatabase::getInstance()->getPath(), file) << "a file store, not one in memory";
        // The number rises with each damaged run, so the second copy does not replace the first.
        const std::string aside = file + ".damaged-" + std::to_string(run);
        ASSERT_TRUE(fs::exists(aside)) << run;
        EXPECT_EQ(readAll(aside), garbage) << "the damaged file is kept byte for byte";

        UserDatabase::getInstance()->close();  // as a new run would
        EXPECT_EQ(user->getKey("stars"), std::to_string(run));
    }
}

// A folder that cannot be written is not damage: nothing is renamed and the app still runs.
TEST_F(DataStoreTest, UnwritableFolderIsNotMistakenForDamage) {
    namespace fs = std::filesystem;
    if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    const std::string locked = folder.path() + "/locked";
    fs::create_directories(locked);
    // The folder can be listed and entered, but no file can be created in it.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    curiola::test::useDataFolder(locked);
    DataStore* user = DataStoreManager::getInstance()->getUser();
    EXPECT_TRUE(user->setKey("stars", "1", -1));  // kept in memory for this run
    EXPECT_EQ(user->getKey("stars"), "1");
    // Write permission comes back so that the folder can be removed later. It must be empty:
    // neither a database nor a renamed copy was left there.
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(locked));
}
