/*
 * Checks file lookup, whole-file reading, missing-file reports and the writable folder against a
 * small tree of real files in the temporary directory. The fixture rebuilds the tree and the
 * `FileUtils` singleton for each test, so search paths and remembered lookups do not carry over.
 * Lookup tests compare full paths, and reading tests compare contents byte for byte. Failures are
 * observed through captured log lines and a watcher callback, since the calls themselves answer
 * with empty values.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EventTestSupport.h"
#include "cocos2d.h"
#include "platform/StreamRead.h"

using namespace cocos2d;
namespace fs = std::filesystem;

namespace {

// A private resource tree:
//   s1/img/ipad/x.png  s1/img/x.png  s1/img/z.png  s1/top.txt
//   s2/img/ipadhd/y.png  s2/img/y.png  s2/img/ipad/z.png  s2/top.txt
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's trees.
        root = fs::temp_directory_path() / ("curiola-fileutils-" + std::to_string(::getpid()));
        fs::remove_all(root);
        // Each file contains its own relative path, so reading one also tells which copy was
        // found.
        for (const char* f : {"s1/img/ipad/x.png", "s1/img/x.png", "s1/img/z.png", "s1/top.txt", "s2/img/ipadhd/y.png",
                              "s2/img/y.png", "s2/img/ipad/z.png", "s2/top.txt"})
            write(f, f);
        FileUtils::destroyInstance();
        fu = FileUtils::getInstance();
        fu->setDefaultResourceRootPath(root.string());
    }
    void TearDown() override {
        FileUtils::destroyInstance();
        fs::remove_all(root);
    }
    void write(const std::string& rel, const std::string& content) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << content;
    }
    std::string at(const std::string& rel) const { return (root / rel).string(); }

    fs::path root;
    FileUtils* fu = nullptr;
};

}  // namespace

// Search paths form the outer loop and resolution folders the inner one, with the plain folder
// last. For "img/z.png" the whole of s1 is tried first, so s1/img/z.png wins although s2 has a
// copy in a resolution folder.
TEST_F(FileUtilsTest, SearchPathsThenResolutionFoldersThenThePlainFolder) {
    fu->setSearchPaths({"s1", at("s2")});  // relative paths live under the resource root
    fu->setSearchResolutionsOrder({"ipadhd", "ipad"});
    struct Case {
        const char* name;
        std::string expected;
    } cases[] = {
        {"img/x.png", at("s1/img/ipad/x.png")},    // a resolution folder before the plain one
        {"img/y.png", at("s2/img/ipadhd/y.png")},  // first resolution folder wins
        {"img/z.png", at("s1/img/z.png")},         // an earlier search path beats a resolution folder
        {"top.txt", at("s1/top.txt")},
    };
    for (const auto& c : cases) EXPECT_EQ(fu->fullPathForFilename(c.name), c.expected) << c.name;
    EXPECT_EQ(fu->getSearchResolutionsOrder().back(), "");

    // Changing the search paths forgets earlier answers.
    fu->setSearchPaths({"s2"});
    EXPECT_EQ(fu->fullPathForFilename("top.txt"), at("s2/top.txt"));
    // The flag puts s1 in front of s2, so "top.txt" changes its answer again.
    fu->addSearchPath("s1", true);
    EXPECT_EQ(fu->fullPathForFilename("top.txt"), at("s1/top.txt"));

    // The resource root itself is always searched.
    write("rootfile.txt", "r");
    EXPECT_EQ(fu->fullPathForFilename("rootfile.txt"), at("rootfile.txt"));
    EXPECT_EQ(fu->fullPathForFilename(at("s2/top.txt")), at("s2/top.txt"));  // absolute paths as given
}

TEST_F(FileUtilsTest, ReadsFilesAndAnswersEmptyWithOneLogLineWhenMissing) {
    fu->setSearchPaths({"s1"});
    // The explicit length keeps the zero byte, at which a plain C string would end.
    write("s1/bin.dat", std::string("a\0b", 3));
    EXPECT_EQ(fu->getStringFromFile("top.txt"), "s1/top.txt");
    Data data = fu->getDataFromFile("bin.dat");
    ASSERT_EQ(data.getSize(), 3u);
    EXPECT_EQ(data.getBytes()[1], 0);

    for (const std::string& missing : {std::string("nope.json"), std::string(""), at("nope/abs.png")}) {
        LogCapture logs;
        EXPECT_EQ(fu->fullPathForFilename(missing), "");
        EXPECT_EQ(fu->getStringFromFile(missing), "");
        EXPECT_TRUE(fu->getDataFromFile(missing).isNull());
        EXPECT_FALSE(fu->isFileExist(missing));  // a question, not an error: silent
        // The three lookups log one line each, and the existence check adds none.
        EXPECT_EQ(logs.lines.size(), 3u) << missing;
    }
    EXPECT_TRUE(fu->isFileExist("img/x.png"));
    EXPECT_FALSE(fu->isFileExist("img"));  // folders are not files
    EXPECT_TRUE(fu->isDirectoryExist("img"));
}

TEST_F(FileUtilsTest, TellsTheMissingFileWatcherEveryLookupThatFindsNothingButNotTheQuestions) {
    fu->setSearchPaths({"s1"});
    std::vector<std::string> told;
    FileUtils::setMissingFileWatcher([&told](const std::string& name) { told.push_back(name); });
    {
        LogCapture logs;
        fu->fullPathForFilename("a.png");
        fu->getStringFromFile("b.json");
        fu->getDataFromFile("c.dat");
        fu->isFileExist("d.png");           // a question: not told
        fu->fullPathForFilename("top.txt");  // found: not told
        EXPECT_EQ(logs.lines.size(), told.size());
    }
    EXPECT_EQ(told, (std::vector<std::string>{"a.png", "b.json", "c.dat"}));

    // The watcher outlives the instance; null stops it.
    FileUtils::destroyInstance();
    // A new instance still reports to the watcher, which makes this the fourth name told.
    FileUtils::getInstance()->fullPathForFilename("e.png");
    // The watcher holds a reference to the local `told`, so it must be cleared before the test
    // ends as well as to show that clearing works.
    FileUtils::setMissingFileWatcher(nullptr);
    FileUtils::getInstance()->fullPathForFilename("f.png");
    EXPECT_EQ(told.back(), "e.png");
    EXPECT_EQ(told.size(), 4u);
}

TEST_F(FileUtilsTest, ReadsWholeFilesOfEverySizeAndFilesWithoutAReportedSize) {
    fu->setSearchPaths({"s1"});
    // The sizes cover empty, a single byte, both sides of 65536 and a file several times that
    // long.
    for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(65535), std::size_t(65536), std::size_t(65537),
                             std::size_t(200001)}) {
        std::string bytes(size, '\0');
        // The pattern repeats every 251 bytes, which does not divide 65536, so a block read twice
        // or out of order would not match. Adding the size makes the contents differ between
        // rounds, so a stale answer for the same path shows too.
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + size) % 251);
        write("s1/blob.bin", bytes);
        EXPECT_EQ(fu->getStringFromFile("blob.bin"), bytes) << size;
        Data data = fu->getDataFromFile("blob.bin");
        ASSERT_EQ(static_cast<std::size_t>(data.getSize()), size);
        // An empty file has no bytes to compare, so the data pointer is not touched. The cast
        // matters because values above 127 may be negative as `char`.
        EXPECT_TRUE(size == 0 || std::equal(bytes.begin(), bytes.end(), data.getBytes(),
                                            [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; }))
            << size;
        // A file of known size is read into a buffer of its size: looking for more must not grow
        // (double) the buffer and copy the file once more.
        std::ifstream in(fu->fullPathForFilename("blob.bin"), std::ios::binary);
        std::string text;
        ASSERT_TRUE(readWholeStream(in, text));
        EXPECT_EQ(text.size(), size);
        // For 65536 bytes the limit is 98320, which a doubled buffer of 131072 would break. The
        // extra 16 allows for the capacity a string has even when empty.
        EXPECT_LT(text.capacity(), size + size / 2 + 16) << size;
    }
    // A kernel file reports no size: it is read to its end all the same.
    const std::string status = fu->getStringFromFile("/proc/self/status");
    EXPECT_NE(status.find("Name:"), std::string::npos);
    EXPECT_NE(status.find("VmRSS:"), std::string::npos);
}

TEST_F(FileUtilsTest, WritablePathFollowsXdgAndCanBeOverridden) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because changing the variable may invalidate the pointer that `getenv` returned.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", at("xdg").c_str(), 1);
    EXPECT_EQ(fu->getWritablePath(), at("xdg") + "/curiola/");
    EXPECT_TRUE(fs::is_directory(at("xdg/curiola")));
    // The environment belongs to the whole process, so later tests must find it as it was.
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");

    fu->setWritablePath(at("data"));
    std::string dir = fu->getWritablePath();
    // The path was set without a final slash and comes back with one, so file names can be
    // appended directly.
    EXPECT_EQ(dir, at("data") + "/");
    ASSERT_TRUE(fu->writeStringToFile("{\"a\":1}", dir + "user.json"));
    EXPECT_EQ(fu->getStringFromFile(dir + "user.json"), "{\"a\":1}");
    EXPECT_TRUE(fu->removeFile(dir + "user.json"));
    EXPECT_FALSE(fu->isFileExist(dir + "user.json"));

    LogCapture logs;
    // Writing does not create missing parent folders: it fails and logs once.
    EXPECT_FALSE(fu->writeStringToFile("x", at("no/such/folder/f.txt")));
    EXPECT_EQ(logs.lines.size(), 1u);
}
