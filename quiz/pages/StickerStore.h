#pragma once

#include <memory>
#include <string>
#include <vector>

namespace QvApp {
namespace Services {
class CSJsonDictionary;
}

namespace Quiz {

// One sticker of the sticker reward board.
struct StickerStoreEntry {
    std::string id;
    std::string path;     // the sticker's picture
    bool isEarned = false;  // carried through unchanged; whether a sticker is earned is decided by earnedStickers
};

// What the user store keeps under StickerStore::RecordKey: the catalogue of the board and the ids
// the child has earned.
struct StickerStoreRecord {
    std::vector<std::string> earnedStickers;  // in the order they were earned; only ever grows
    std::vector<std::unique_ptr<StickerStoreEntry>> stickersList;  // in catalogue order
};

// Keeps which stickers of the sticker reward board the child has earned. The catalogue
// (CataloguePath) is copied into the user store on first use; from then on the stored record is the
// only source. Render thread only; created on first use and never destroyed.
//
// Records are parsed once and cached by the user store, which never frees them; the sticker store
// keeps every record it makes to the end of the run, so entries it hands out stay valid and
// callers never free a record or an entry.
class StickerStore {
public:
    static const std::string RecordKey;         // "StickerBoardV2Database"
    static const std::string CataloguePath;     // "json/stickerboard_v2/stickers.json"
    // A stored record that cannot be read is kept under RecordKey + this suffix (then ".2", ".3",
    // ... when that key is taken), never overwritten, before the catalogue is stored afresh.
    static const std::string UnreadableSuffix;  // ".unreadable"

    // Creates the store on the first call (seeding the record when none is stored).
    static StickerStore* getInstance();

    // Stores the catalogue when there is no readable record. A stored text that cannot be read is
    // first kept aside (UnreadableSuffix) with one log line.
    void ensureSeeded();

    // The catalogue file as a record; null when the file is missing or is not JSON.
    static StickerStoreRecord* loadSeed();
    // ObjectParser of the user store: a record from stored text; null when the text is not a JSON
    // object.
    static void* parseRecord(std::string text);
    // JsonParser of DataController: a record from the parsed catalogue file. Missing keys read as
    // empty lists, empty strings and false.
    static void* readRecord(Services::CSJsonDictionary& root);
    // ObjectSerializer of the user store: compact JSON, "earnedStickers" then "stickersList", each
    // entry "id", "path", "isEarned".
    static std::string serialiseRecord(void* record);

    // Queries; each reads the stored record. With no record every count is 0 and every list empty.
    std::vector<std::string> getEarnedStickerIds();
    bool isStickerEarned(const std::string& id);
    int getEarnedStickerCount();
    int countUnearnedStickers();
    // The first n entries whose id is not earned, in list order (fewer when fewer remain).
    std::vector<StickerStoreEntry*> getUnearnedStickers(int n);
    // The earned ids from position start on, at most count of them, each as the first list entry
    // with that id (ids without an entry are dropped), in earned order.
    std::vector<StickerStoreEntry*> getEarnedStickers(unsigned start, int count);

    // Appends the id to the earned list (duplicates are not checked) and stores the record. Without
    // a record nothing is stored.
    void addEarnedSticker(const std::string& id);

private:
    StickerStore() = default;
    StickerStoreRecord* record();
};

}  // namespace Quiz
}  // namespace QvApp
