/*
 * Keeps the sticker catalogue and the earned ids together in one JSON record in the user store.
 * The first getInstance call seeds that record from the catalogue file if no readable one is
 * stored. Queries then go through record(), which gets the parsed object from the user store, and
 * addEarnedSticker changes that same object and has it serialised back. Catalogue and stored text
 * both pass through readRecord, which hands each new record to keep so that raw pointers to it and
 * its entries stay valid.
 */
#include "pages/StickerStore.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>

#include "cocos2d.h"
#include "data/CSJsonDictionary.h"
#include "data/DataController.h"
#include "services/AppManager.h"
#include "storage/DataStore.h"

namespace QvApp {
namespace Quiz {

const std::string StickerStore::RecordKey = "StickerBoardV2Database";
const std::string StickerStore::CataloguePath = "json/stickerboard_v2/stickers.json";
const std::string StickerStore::UnreadableSuffix = ".unreadable";

namespace {

Storage::DataStore* userStore() { return Services::AppManager::get()->getDataStoreManager()->getUser(); }

// Every record the store has made. The user store caches the records it parses and never frees
// them, so the sticker store owns them, to the end of the run.
StickerStoreRecord* keep(std::unique_ptr<StickerStoreRecord> record) {
    // The vector holds pointers, so when it grows the records themselves do not move and addresses
    // already given out remain good. It is allocated with new and never deleted, so no destructor
    // frees the records at exit.
    static auto* records = new std::vector<std::unique_ptr<StickerStoreRecord>>();
    records->push_back(std::move(record));
    return records->back().get();
}

// An exact, linear search. Callers that test every catalogue entry therefore cost catalogue size
// times earned count.
bool contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

StickerStore* StickerStore::getInstance() {
    static StickerStore* instance = nullptr;
    if (!instance) {
        instance = new StickerStore();  // lives to the end of the run
        // Seeding runs only when the instance is created. If it fails, later getInstance calls do
        // not try again; ensureSeeded has to be called directly.
        instance->ensureSeeded();
    }
    return instance;
}

void StickerStore::ensureSeeded() {
    Storage::DataStore* store = userStore();
    // The object is fetched only to learn whether the record parses; a non-null result means there
    // is nothing to seed.
    if (store->getObject(RecordKey, &StickerStore::parseRecord)) return;

    if (store->hasKey(RecordKey)) {
        // The stored record cannot be read. Keep its text where it can be recovered (an earlier kept
        // copy is never overwritten) before starting again from the catalogue.
        const std::string text = store->getKey(RecordKey);
        std::string backupKey = RecordKey + UnreadableSuffix;
        for (int n = 2; store->hasKey(backupKey); ++n) backupKey = RecordKey + UnreadableSuffix + "." + std::to_string(n);
        // The copy must succeed before the original is removed. On failure the method returns with
        // the old text still under RecordKey, so a later call can try again.
        if (!store->setKey(backupKey, text, -1)) {
            cocos2d::log("StickerStore: stored sticker record is unreadable and could not be kept aside; left as it is");
            return;
        }
        store->removeKey(RecordKey);
        cocos2d::log("StickerStore: stored sticker record is unreadable; kept under \"%s\", starting again",
                     backupKey.c_str());
    }

    // At this point RecordKey holds nothing. If the catalogue cannot be loaded either, it stays
    // that way and the queries answer with zero or empty lists.
    StickerStoreRecord* seed = loadSeed();
    if (!seed) {
        cocos2d::log("StickerStore: no sticker catalogue at \"%s\"; there are no stickers to earn", CataloguePath.c_str());
        return;
    }
    if (!store->setObject(RecordKey, seed, &StickerStore::serialiseRecord))
        cocos2d::log("StickerStore: the sticker record could not be stored");
}

StickerStoreRecord* StickerStore::loadSeed() {
    std::unique_ptr<Services::Query> query(new Services::Query(CataloguePath));
    // The cast relies on readRecord returning a StickerStoreRecord as void*. The query is freed on
    // return, but the record is not tied to it, since keep owns it.
    return static_cast<StickerStoreRecord*>(
        Services::DataController::getInstance()->Request(query.get(), &StickerStore::readRecord));
}

void* StickerStore::parseRecord(std::string text) {
    Services::CSJsonDictionary root;
    if (!root.initWithDescription(text)) return nullptr;
    // A record is an object; any other JSON value is as unreadable as broken text.
    if (root.getDescription().compare(0, 1, "{") != 0) return nullptr;
    return readRecord(root);
}

// Shared by the catalogue and the stored text, so both must use the same keys, and serialiseRecord
// must write the keys read here or data is lost on the next load.
void* StickerStore::readRecord(Services::CSJsonDictionary& root) {
    auto record = std::make_unique<StickerStoreRecord>();
    const int earned = root.getArrayItemCount("earnedStickers");
    for (int i = 0; i < earned; ++i) record->earnedStickers.push_back(root.getSubStringFromArray("earnedStickers", i));
    const int stickers = root.getArrayItemCount("stickersList");
    for (int i = 0; i < stickers; ++i) {
        std::unique_ptr<Services::CSJsonDictionary> item(root.getSubItemFromArray("stickersList", i));
        // An element that yields no dictionary is skipped, so stickersList can be shorter than the
        // array in the JSON.
        if (!item) continue;
        auto entry = std::make_unique<StickerStoreEntry>();
        entry->id = item->getItemStringValue("id");
        entry->path = item->getItemStringValue("path");
        entry->isEarned = item->getItemBoolvalue("isEarned", false);
        record->stickersList.push_back(std::move(entry));
    }
    return keep(std::move(record));
}

std::string StickerStore::serialiseRecord(void* object) {
    const auto* record = static_cast<const StickerStoreRecord*>(object);
    if (!record) return "";
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("earnedStickers");
    writer.StartArray();
    // Passing the length writes the whole string, even if it contains a null character, where the
    // pointer alone would stop at the first one.
    for (const std::string& id : record->earnedStickers)
        writer.String(id.c_str(), static_cast<rapidjson::SizeType>(id.size()));
    writer.EndArray();
    writer.Key("stickersList");
    writer.StartArray();
    for (const auto& entry : record->stickersList) {
        writer.StartObject();
        writer.Key("id");
        writer.String(entry->id.c_str(), static_cast<rapidjson::SizeType>(entry->id.size()));
        writer.Key("path");
        writer.String(entry->path.c_str(), static_cast<rapidjson::SizeType>(entry->path.size()));
        writer.Key("isEarned");
        writer.Bool(entry->isEarned);
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Can return null when there is no readable record, so each caller checks before use. The parser
// is passed along for the case where the user store has to parse the text.
StickerStoreRecord* StickerStore::record() {
    return static_cast<StickerStoreRecord*>(userStore()->getObject(RecordKey, &StickerStore::parseRecord));
}

std::vector<std::string> StickerStore::getEarnedStickerIds() {
    const StickerStoreRecord* r = record();
    return r ? r->earnedStickers : std::vector<std::string>();
}

bool StickerStore::isStickerEarned(const std::string& id) {
    const StickerStoreRecord* r = record();
    return r && contains(r->earnedStickers, id);
}

int StickerStore::getEarnedStickerCount() {
    const StickerStoreRecord* r = record();
    return r ? static_cast<int>(r->earnedStickers.size()) : 0;
}

int StickerStore::countUnearnedStickers() {
    const StickerStoreRecord* r = record();
    if (!r) return 0;
    // Entries are tested one by one instead of subtracting the earned count, because earned ids
    // may repeat or lack an entry. With entries a, b, c and earned a, a, x this gives 2, where
    // subtraction would give 0.
    return static_cast<int>(std::count_if(r->stickersList.begin(), r->stickersList.end(),
                                          [r](const auto& entry) { return !contains(r->earnedStickers, entry->id); }));
}

std::vector<StickerStoreEntry*> StickerStore::getUnearnedStickers(int n) {
    std::vector<StickerStoreEntry*> entries;
    const StickerStoreRecord* r = record();
    if (!r) return entries;
    for (const auto& entry : r->stickersList) {
        // The cast keeps the comparison signed, so zero or a negative n stops at once with an
        // empty list instead of turning into a huge unsigned limit.
        if (static_cast<int>(entries.size()) >= n) break;
        if (!contains(r->earnedStickers, entry->id)) entries.push_back(entry.get());
    }
    return entries;
}

std::vector<StickerStoreEntry*> StickerStore::getEarnedStickers(unsigned start, int count) {
    std::vector<StickerStoreEntry*> entries;
    const StickerStoreRecord* r = record();
    if (!r || count <= 0 || start >= r->earnedStickers.size()) return entries;
    // The range is cut at the last earned id: with 23 earned, start 20 and count 10, end is
    // min(23, 30) = 23 and three ids are looked up. Negative counts were turned away above, before
    // they could wrap in this unsigned sum.
    const std::size_t end = std::min(r->earnedStickers.size(), static_cast<std::size_t>(start) + count);
    for (std::size_t i = start; i < end; ++i) {
        const std::string& id = r->earnedStickers[i];
        const auto entry = std::find_if(r->stickersList.begin(), r->stickersList.end(),
                                        [&id](const auto& e) { return e->id == id; });
        // A dropped id is not replaced by a later one, so the result can be shorter than count
        // even when more ids follow the range.
        if (entry != r->stickersList.end()) entries.push_back(entry->get());
    }
    return entries;
}

void StickerStore::addEarnedSticker(const std::string& id) {
    StickerStoreRecord* r = record();
    if (!r) {
        cocos2d::log("StickerStore: no sticker record; sticker \"%s\" not stored", id.c_str());
        return;
    }
    // This appends to the object obtained from the user store, before it is written, so a failed
    // write is logged but the id is not taken out again. stickersList is untouched, so entries
    // handed out earlier stay valid.
    r->earnedStickers.push_back(id);
    if (!userStore()->setObject(RecordKey, r, &StickerStore::serialiseRecord))
        cocos2d::log("StickerStore: sticker \"%s\" could not be stored", id.c_str());
}

}  // namespace Quiz
}  // namespace QvApp
