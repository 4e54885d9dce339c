/*
 * Checks the sticker store against a throw-away user store and a four-entry catalogue that a test
 * can rewrite or delete. The fixture points the resource lookup at its own folder and writes the
 * catalogue there; a test then prepares the record key, seeds the store and compares both the
 * query results and the raw stored text. Seeding reads the catalogue when no usable record is
 * found, so text meant to be found must be in place before it. The store and the file utilities
 * are shared by the whole process, which is why the tear-down puts the lookup paths back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "StickerTestSupport.h"
#include "pages/StickerStore.h"

using QvApp::Quiz::StickerStore;
using QvApp::Quiz::StickerStoreEntry;
using QvApp::Quiz::StickerStoreRecord;

namespace {

// A catalogue written loosely (spaces, keys out of order, a missing flag, a flag already set).
const char* const kCatalogue = R"({
  "stickersList": [
    {"id": "a", "path": "s/a.png", "isEarned": false},
    {"path": "s/b.png", "isEarned": true, "id": "b"},
    {"id": "c", "path": "s/c.png"},
    {"id": "d", "path": "s/d.png", "isEarned": false}
  ],
  "earnedStickers": []
})";

// The exact text seeding must store for the catalogue above: no whitespace, one fixed key order,
// and the missing flag of "c" written out as false. The comparison is byte for byte, so a change
// in the writer's key order shows up here.
const char* const kStoredCatalogue =
    R"({"earnedStickers":[],"stickersList":[{"id":"a","path":"s/a.png","isEarned":false},)"
    R"({"id":"b","path":"s/b.png","isEarned":true},{"id":"c","path":"s/c.png","isEarned":false},)"
    R"({"id":"d","path":"s/d.png","isEarned":false}]})";

// Reducing entries to their ids lets one comparison check order, number and identity together.
std::vector<std::string> ids(const std::vector<StickerStoreEntry*>& entries) {
    std::vector<std::string> out;
    for (const auto* e : entries) out.push_back(e->id);
    return out;
}

// A throw-away user store and a resource folder holding the sticker catalogue.
class StickerStoreTest : public curiola::test::StickerStoreFixture {
protected:
    // The base set-up has to run first because the resource folder is built under the folder it
    // creates.
    void SetUp() override {
        StickerStoreFixture::SetUp();
        resources = folder + "/res/";
        // An output file stream creates no directories, so without these writeCatalogue would
        // silently write nothing.
        std::filesystem::create_directories(resources + "json/stickerboard_v2");
        // Only this folder: the default root (the pack beside the test program) is replaced too.
        auto* files = cocos2d::FileUtils::getInstance();
        // Kept for the tear-down, since the file utilities outlive the test.
        defaultRoot = files->getDefaultResourceRootPath();
        files->setDefaultResourceRootPath(resources);
        files->setSearchPaths({resources});
        writeCatalogue(kCatalogue);
    }
    // The lookup paths are put back before the base deletes the folder they point into.
    void TearDown() override {
        cocos2d::FileUtils::getInstance()->setDefaultResourceRootPath(defaultRoot);
        cocos2d::FileUtils::getInstance()->setSearchPaths({});
        StickerStoreFixture::TearDown();
    }

    // The temporary stream truncates the old file and closes at the end of the statement, so a
    // seeding on the next line reads the whole new text.
    void writeCatalogue(const std::string& text) { std::ofstream(resources + StickerStore::CataloguePath) << text; }
    void removeCatalogue() { std::filesystem::remove(resources + StickerStore::CataloguePath); }
    std::string stored(const std::string& key = StickerStore::RecordKey) { return curiola::test::userStore()->getKey(key); }
    // Puts text under the record key as a damaged record would be found there.
    void storeText(const std::string& text) {
        // In a loop the key still holds the record stored by the previous round, so it is removed
        // before the damaged text goes in.
        curiola::test::userStore()->removeKey(StickerStore::RecordKey);
        curiola::test::userStore()->setKey(StickerStore::RecordKey, text, -1);
    }
    // Call this after the catalogue and the stored text are prepared, because seeding acts on what
    // it finds at that moment.
    StickerStore* seeded() {
        StickerStore* store = StickerStore::getInstance();
        store->ensureSeeded();
        return store;
    }

    // Ends with a slash, as relative paths are appended to it directly.
    std::string resources;
    std::string defaultRoot;
};

// A stored record shuts the catalogue out: after the file is replaced by the single entry "z", a
// second seeding leaves the same text and the same four entries.
TEST_F(StickerStoreTest, FirstUseStoresTheCatalogueCompactlyAndLaterCatalogueChangesDoNotReachIt) {
    StickerStore* store = seeded();
    EXPECT_EQ(stored(), kStoredCatalogue);
    // Four and not three: "b" carries a true flag in the catalogue, but the earned list is empty
    // and that list is what counts.
    EXPECT_EQ(store->countUnearnedStickers(), 4);

    writeCatalogue(R"({"stickersList": [{"id": "z", "path": "s/z.png"}]})");
    store->ensureSeeded();
    EXPECT_EQ(stored(), kStoredCatalogue);
    // The argument is an upper limit, so asking for ten yields the four there are, in catalogue
    // order.
    EXPECT_EQ(ids(store->getUnearnedStickers(10)), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(StickerStoreTest, EarningAppendsIdsAndTheQueriesReadTheEarnedList) {
    StickerStore* store = seeded();
    // Ids are appended without a check for duplicates or for a matching entry, which gives the
    // list a, c, zzz, a.
    for (const char* id : {"a", "c", "zzz", "a"}) store->addEarnedSticker(id);  // zzz is in no entry; a twice

    EXPECT_EQ(store->getEarnedStickerIds(), (std::vector<std::string>{"a", "c", "zzz", "a"}));
    // This is the plain length of the earned list, including the repeated "a" and the unknown
    // "zzz". The unearned count is therefore not the total minus this number: four minus four
    // would be 0, while "b" and "d" are still open.
    EXPECT_EQ(store->getEarnedStickerCount(), 4);
    EXPECT_TRUE(store->isStickerEarned("c"));
    EXPECT_FALSE(store->isStickerEarned("b"));  // its catalogue flag says earned; the list decides
    EXPECT_EQ(store->countUnearnedStickers(), 2);
    EXPECT_EQ(ids(store->getUnearnedStickers(3)), (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(ids(store->getUnearnedStickers(1)), (std::vector<std::string>{"b"}));
    EXPECT_TRUE(store->getUnearnedStickers(0).empty());

    // Start and count address the raw earned list, and unknown ids are dropped afterwards. Start 1
    // with count 2 covers "c" and "zzz" and so yields just "c"; start 3 reaches the second "a". A
    // start at or past the length of 4, or a count of zero or less, gives an empty page.
    const struct {
        unsigned start;
        int count;
        std::vector<std::string> expected;
    } pages[] = {
        {0, 10, {"a", "c", "a"}},  // zzz has no entry and is dropped
        {1, 2, {"c"}},
        {3, 10, {"a"}},
        {4, 10, {}},
        {10, 10, {}},
        {0, 0, {}},
        {0, -1, {}},
    };
    for (const auto& page : pages)
        EXPECT_EQ(ids(store->getEarnedStickers(page.start, page.count)), page.expected)
            << "start " << page.start << ", count " << page.count;

    // The record was stored at each step, compactly; the entries' flags never changed.
    const std::string text = stored();
    // A reverse search limited to position 0 can match only at the very start, so this is a
    // starts-with test.
    EXPECT_EQ(text.rfind(R"({"earnedStickers":["a","c","zzz","a"],"stickersList":[)", 0), 0u) << text;
    // "b" is unearned with a true flag and "a" is earned with a false one, which shows that
    // earning leaves the flags alone.
    EXPECT_NE(text.find(R"({"id":"b","path":"s/b.png","isEarned":true})"), std::string::npos);
    EXPECT_NE(text.find(R"({"id":"a","path":"s/a.png","isEarned":false})"), std::string::npos);
}

// Writes a record, parses it and writes it again. The strings hold characters that JSON must
// escape (quote, backslash, line break), two-byte UTF-8 and an empty id.
TEST_F(StickerStoreTest, StoredTextReadsBackToTheSameRecord) {
    StickerStoreRecord record;
    record.earnedStickers = {"quote\"d", "back\\slash", "\xC3\xBCnicode", ""};
    for (const char* id : {"quote\"d", "line\nbreak", "\xC3\xBCnicode"}) {
        auto entry = std::make_unique<StickerStoreEntry>();
        entry->id = id;
        entry->path = std::string("p/") + id + ".png";
        // The lengths are 7, 10 and 8 bytes, so the flags become false, true and true and both
        // values make the trip.
        entry->isEarned = entry->id.size() % 2 == 0;
        record.stickersList.push_back(std::move(entry));
    }
    const std::string text = StickerStore::serialiseRecord(&record);
    // None of the sample strings has a space, and the line break in one id must come out escaped,
    // so a raw space or line break could only be formatting.
    EXPECT_EQ(text.find_first_of(" \n"), std::string::npos) << "compact: " << text;

    const auto* back = static_cast<StickerStoreRecord*>(StickerStore::parseRecord(text));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->earnedStickers, record.earnedStickers);
    ASSERT_EQ(back->stickersList.size(), record.stickersList.size());
    // The sizes were asserted equal above, which keeps the index in range for both lists.
    for (std::size_t i = 0; i < record.stickersList.size(); ++i) {
        EXPECT_EQ(back->stickersList[i]->id, record.stickersList[i]->id);
        EXPECT_EQ(back->stickersList[i]->path, record.stickersList[i]->path);
        EXPECT_EQ(back->stickersList[i]->isEarned, record.stickersList[i]->isEarned);
    }
    EXPECT_EQ(StickerStore::serialiseRecord(const_cast<StickerStoreRecord*>(back)), text);
}

// The samples cover a truncated object, valid JSON of the wrong kind (an array and a number) and
// text that is not JSON. Each one counts as unreadable and is moved to a key of its own.
TEST_F(StickerStoreTest, AnUnreadableStoredRecordIsKeptAsideNeverOverwrittenAndTheCatalogueStoredAfresh) {
    const std::string damaged[] = {R"({"earnedStickers":["a","c"],"stickersList":[)", "[]", "42", "not json"};
    const std::string backup = StickerStore::RecordKey + StickerStore::UnreadableSuffix;
    for (std::size_t i = 0; i < std::size(damaged); ++i) {
        storeText(damaged[i]);
        logLines.clear();
        StickerStore* store = seeded();
        // The first copy takes the plain suffix and later ones are numbered from 2, so index 1
        // goes to ".2" and index 3 to ".4".
        const std::string keptUnder = i == 0 ? backup : backup + "." + std::to_string(i + 1);
        EXPECT_EQ(stored(keptUnder), damaged[i]);
        // The quotes around the key belong to the search: without the closing one, the plain
        // backup key would also match a line naming ".2".
        EXPECT_EQ(logged("\"" + keptUnder + "\""), 1) << damaged[i];
        EXPECT_EQ(stored(), kStoredCatalogue);
        // The first sample lists "a" and "c" as earned, yet the count is zero: nothing is salvaged
        // from damaged text.
        EXPECT_EQ(store->getEarnedStickerCount(), 0);
    }
    // Every earlier copy is still where it was put.
    EXPECT_EQ(stored(backup), damaged[0]);
    EXPECT_EQ(stored(backup + ".4"), damaged[3]);
    // Four damaged texts make four copies; the good record stored in between is not set aside.
    EXPECT_FALSE(curiola::test::userStore()->hasKey(backup + ".5"));
}

TEST_F(StickerStoreTest, WithoutCatalogueOrRecordNothingIsOfferedOrStored) {
    removeCatalogue();
    storeText("{broken");
    StickerStore* store = seeded();
    // The damaged text is kept aside even when there is nothing to start again from.
    EXPECT_EQ(stored(StickerStore::RecordKey + StickerStore::UnreadableSuffix), "{broken");
    // The damaged text was moved and not copied, so the record key itself is now absent.
    EXPECT_FALSE(curiola::test::userStore()->hasKey(StickerStore::RecordKey));

    EXPECT_EQ(store->getEarnedStickerCount(), 0);
    EXPECT_EQ(store->countUnearnedStickers(), 0);
    EXPECT_TRUE(store->getUnearnedStickers(3).empty());
    EXPECT_TRUE(store->getEarnedStickers(0, 10).empty());
    // Earning without a record has no effect and must not create one, because a stored record
    // would keep the catalogue from being read later.
    store->addEarnedSticker("a");
    EXPECT_FALSE(curiola::test::userStore()->hasKey(StickerStore::RecordKey));
    EXPECT_EQ(store->getEarnedStickerCount(), 0);

    // Once the catalogue is there, the next seeding stores it; the kept copy stays.
    writeCatalogue(kCatalogue);
    store->ensureSeeded();
    // The earned list is empty here, so the earlier attempt to earn "a" left no trace.
    EXPECT_EQ(stored(), kStoredCatalogue);
    EXPECT_EQ(stored(StickerStore::RecordKey + StickerStore::UnreadableSuffix), "{broken");
}

}  // namespace
