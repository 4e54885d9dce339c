/*
 * Loads the quiz catalogue, the sticker tables and the user's score record into memory, answers
 * questions about them and writes the score back to the user's store. Catalogue files pass through
 * DataController, whose parser callbacks hand back a heap container as a void pointer that the
 * loader casts to its real type and owns. Quiz records are shared by pointer between the lookup
 * maps and the offered list, so a change through one is seen through all. Sticker state is kept in
 * reverse: the tables start with every sticker unearned, and replaying the record's sticker ids
 * takes the earned ones out. That makes the load order in Initialize binding, and a reloaded
 * object catalogue requires the sticker tables to be rebuilt with the earned marks carried over.
 */
#include "framework/QuizManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "cocos2d.h"
#include "controls/LayoutHelper.h"
#include "data/DataController.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/ResourceLoader.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "services/Instrumentation.h"
#include "storage/DataStore.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

// Records already on the device are found under this exact text. With another key, loadScoreRecord
// would see no record and take the path meant for a user without one.
const std::string QuizManager::ScoreRecordKey = "ComplexJsonKey_AppScoreDbKey";
const std::string QuizManager::UnreadableSuffix = ".unreadable";
const std::string QuizManager::QuizInfoStorePath = "json/quiz/QuizInfoStore.json";
// Each name serves both as the catalogue lookup and as the key of the sticker maps.
// getStickerSetCaptionId compares against the same texts and migrateEarnedStickers builds names of
// the same form, so the three places must change together.
const char* const QuizManager::StickerSetNames[3] = {"sticker_animal_set0", "sticker_bird_set0", "sticker_candy_set0"};

namespace {

// Although it looks like a file path, this is a key in KVStore, and its value is the sticker
// board's JSON text.
const char* const kLegacyStickerBoardKey = "json/scoreboard/stickersets.json";

Storage::DataStore* userStore() { return Services::AppManager::get()->getDataStoreManager()->getUser(); }

// The leading decimal number of a counter's text, clamped to the int range; 0 when there is none.
int counterValue(const std::string& key) {
    // Text such as "12abc" gives 12 and empty text gives 0. Without the clamp, a stored 3000000000
    // would be cut down by the cast where long has 64 bits; with it the result is 2147483647.
    const long value = std::strtol(Storage::KVStore::get(key).c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

// Calls `read` with each object of the array member "quizList", in order.
template <typename Read>
void forEachQuiz(Services::CSJsonDictionary& root, Read read) {
    const int count = root.getArrayItemCount("quizList");
    for (int i = 0; i < count; ++i) {
        // The item is freed as soon as `read` returns, so the callback must copy whatever it wants
        // to keep.
        std::unique_ptr<Services::CSJsonDictionary> item(root.getSubItemFromArray("quizList", i));
        if (item) read(*item);
    }
}

// Older sticker-board images live under a folder per category.
std::string stickerCategoryName(const std::string& imagePath) {
    // The words returned fill the middle of the "sticker_{0}_set0" names, so they must match
    // StickerSetNames. A path outside the three folders gives an empty word, and with it a set
    // name that is not in that list.
    if (imagePath.find("stickers/animals") != std::string::npos) return "animal";
    if (imagePath.find("stickers/birds") != std::string::npos) return "bird";
    if (imagePath.find("stickers/candies") != std::string::npos) return "candy";
    return "";
}

}  // namespace

QuizManager* QuizManager::getInstance() {
    // The static's initialiser runs once, on the first call. Nothing reached from Initialize may
    // call getInstance, because re-entering the initialisation of a local static is undefined
    // behaviour.
    static QuizManager* instance = [] {
        auto* manager = new QuizManager();
        manager->Initialize();
        return manager;
    }();
    return instance;
}

const PraiseEntry* QuizManager::getRandomPraise(int stars) {
    struct Praise {
        int stars;
        const char* textId;
        const char* audioId;
    };
    // The first column is the tier that getRandomPraise filters by: two rows for 1 star, six for 2
    // and four for 3. Each tier needs at least one row, since an empty one would turn the upper
    // clamp bound below into -1 and leave nothing to index.
    static const Praise kPraises[] = {
        {1, "text_goodjob", "applause_goodjob_1"},
        {1, "text_greatjob", "applause_greatjob_1"},
        {2, "text_bravo", "applause_bravo_1"},
        {2, "text_terrific", "applause_terrific_1"},
        {2, "text_intelligent", "applause_intelligent_1"},
        {2, "text_superjob", "applause_superjob_1"},
        {2, "text_youdidit", "applause_youdid_1"},
        {2, "text_welldone", "applause_amazing_1"},
        {3, "text_brilliant", "applause_brilliant_0"},
        {3, "text_phenomenal", "applause_phenomenal_0"},
        {3, "text_excellent", "applause_excellent_0"},
        {3, "text_champ", "applause_youchamp_1"},
    };
    if (stars < 1 || stars > 3) return nullptr;
    std::vector<const Praise*> tier;
    for (const Praise& p : kPraises)
        if (p.stars == stars) tier.push_back(&p);
    const int n = static_cast<int>(tier.size());
    // The draw is [0, n); clamped as well, so the index is always inside the tier.
    const int index = std::clamp(Common::Utilities::getRandomNumberWithinRange(0, n), 0, n - 1);
    const Praise* chosen = tier[static_cast<std::size_t>(index)];
    // The text is localised at the moment of the draw. Assigning the new entry frees the previous
    // one, which is why an earlier returned pointer ends here.
    _lastPraise = std::make_unique<PraiseEntry>(
        PraiseEntry{Common::ResourceLoader::getInstance()->getLocString(chosen->textId), chosen->audioId});
    return _lastPraise.get();
}

bool QuizManager::Initialize() {
    auto* profiler = Common::AppProfiler::getInstance();
    profiler->markS("QuizManager::Initialize()");
    // The supported list is attached to records that the info store creates. The score record
    // comes last because its conversion from counters walks the offered quizzes and its sticker
    // ids are struck from the sticker tables.
    loadQuizInfoStore();
    loadSupportedQuizList();
    loadStickerSets();
    loadScoreRecord();
    _playListPosition = 0;
    profiler->markE("QuizManager::Initialize()");
    return true;
}

// The caller must cast the result back to exactly this map type and delete it; loadQuizInfoStore
// does both with a unique_ptr.
void* QuizManager::parseQuizInfoStore(Services::CSJsonDictionary& root) {
    auto* store = new std::map<std::string, QuizInfo>();
    forEachQuiz(root, [store](const Services::CSJsonDictionary& item) {
        QuizInfo info;
        info.id = item.getItemStringValue("id");
        info.name = item.getItemStringValue("name");
        info.titleId = item.getItemStringValue("titleId");
        info.complexity = item.getItemStringValue("complexity");
        info.minage = item.getItemIntValue("minage", 0);
        info.maxage = item.getItemIntValue("maxage", 0);
        (*store)[info.id] = std::move(info);  // a later entry with the same id replaces the earlier
    });
    return store;
}

// Fills just the fields the supported list carries. Name, title, complexity and ages stay at their
// defaults here, because buildAppQuizList copies the list's fields onto the full record from the
// info store.
void* QuizManager::parseSupportedQuizList(Services::CSJsonDictionary& root) {
    auto* list = new std::vector<QuizInfo>();
    forEachQuiz(root, [list](const Services::CSJsonDictionary& item) {
        QuizInfo info;
        info.id = item.getItemStringValue("id");
        info.networkConstraint = item.getItemBoolvalue("networkConstraint", false);
        info.setAvailabilityConstraint = item.getItemBoolvalue("setAvailabilityConstraint", false);
        info.setIndex = item.getItemIntValue("setIndex", 0);
        info.nCompleted = item.getItemIntValue("nCompleted", 0);
        info.nSkipped = item.getItemIntValue("nSkipped", 0);
        const int sets = item.getArrayItemCount("sets");
        for (int i = 0; i < sets; ++i) info.sets.push_back(item.getSubStringFromArray("sets", i));
        list->push_back(std::move(info));
    });
    return list;
}

void QuizManager::loadQuizInfoStore() {
    // The index is emptied but _allInfos is not, so records from an earlier load stay alive for
    // whoever still points to them. If the file can't be read, the index stays empty and
    // buildAppQuizList then leaves out every supported quiz.
    _infoStore.clear();
    Services::Query query(QuizInfoStorePath, &QuizManager::parseQuizInfoStore);
    std::unique_ptr<std::map<std::string, QuizInfo>> parsed(
        static_cast<std::map<std::string, QuizInfo>*>(Services::DataController::getInstance()->Request(&query)));
    if (!parsed) return;  // DataController has logged the missing or malformed file
    for (auto& [id, info] : *parsed) {
        // The record gets its final heap address before the index stores it. The vector may move
        // its unique_ptrs as it grows, but the records themselves stay put.
        _allInfos.push_back(std::make_unique<QuizInfo>(std::move(info)));
        _infoStore[id] = _allInfos.back().get();
    }
}

void QuizManager::loadSupportedQuizList() {
    // The file depends on the app: an app name of "Demo" gives
    // "json/quiz/DemoSupportedQuizList.json".
    const std::string path = Common::Utilities::format("json/quiz/{0}SupportedQuizList.json",
                                                       Services::AppManager::get()->getConfigInstance()->appName());
    Services::Query query(path, &QuizManager::parseSupportedQuizList,
                          Common::Utilities::getServerResPathFromLocalResPath(path));
    std::unique_ptr<Services::ResponseSchema> response(Services::DataController::getInstance()->RequestV2(&query));
    std::unique_ptr<std::vector<QuizInfo>> supported(response ? static_cast<std::vector<QuizInfo>*>(response->data)
                                                              : nullptr);
    // Without a response or data an empty list is still passed on, so the offered quizzes of an
    // earlier load are cleared and do not linger.
    buildAppQuizList(supported ? *supported : std::vector<QuizInfo>());
}

// Joins the supported list with the info store: the list decides which quizzes are offered and in
// what order, the store supplies the record. The record is updated in place, and setOrder is left
// as it was. An id listed twice appears twice in _appQuizList, both times as the same record
// holding the later entry's values.
void QuizManager::buildAppQuizList(const std::vector<QuizInfo>& supported) {
    _appQuizzes.clear();
    _appQuizList.clear();
    for (const QuizInfo& entry : supported) {
        const auto found = _infoStore.find(entry.id);
        if (found == _infoStore.end()) {
            cocos2d::log("QuizManager: supported quiz \"%s\" is not in the quiz info store; left out",
                         entry.id.c_str());
            continue;
        }
        QuizInfo* info = found->second;
        info->networkConstraint = entry.networkConstraint;
        info->setAvailabilityConstraint = entry.setAvailabilityConstraint;
        info->setIndex = entry.setIndex;
        info->nCompleted = entry.nCompleted;
        info->nSkipped = entry.nSkipped;
        info->sets = entry.sets;
        _appQuizList.push_back(info);
        _appQuizzes[info->id] = info;
    }
}

QuizInfo* QuizManager::getQuizInfo(const std::string& quizId) {
    const auto found = _appQuizzes.find(quizId);
    return found == _appQuizzes.end() ? nullptr : found->second;
}

QuizData* QuizManager::getQuizData(const std::string& quizName) {
    // A stored null counts as a hit as well, so a file that failed to load is not requested again.
    const auto cached = _dataCache.find(quizName);
    if (cached != _dataCache.end()) return cached->second.get();

    Services::Query query(QuizData::pathForQuiz(quizName));
    std::unique_ptr<QuizData> data(
        static_cast<QuizData*>(Services::DataController::getInstance()->Request(&query, &parseQuizData)));
    const QuizInfo* info = getQuizInfo(quizName);
    if (data && info && !info->sets.empty()) {
        // The outer loop runs over the catalogue's ids, which gives the result their order: file
        // sets a, b, c with listed ids c, a become c, a. An id without a matching set adds
        // nothing. The choice is made before caching, so a later Initialize with other ids does
        // not alter data already read.
        std::vector<std::shared_ptr<QuizSet>> chosen;
        for (const std::string& id : info->sets)
            for (const auto& set : data->sets)
                if (set->id == id) chosen.push_back(set);
        data->sets = std::move(chosen);
    }
    // Taken before the move, which leaves `data` null. The pointer stays good because the cache
    // entry keeps owning the object.
    QuizData* result = data.get();
    _dataCache[quizName] = std::move(data);
    return result;
}

void QuizManager::loadStickerSets() {
    // After this load every sticker counts as unearned. The caller has to apply the earned marks
    // again, as loadScoreRecord and followCatalogue do.
    _stickerSets.clear();
    _availableStickerSets.clear();
    _availableStickers.clear();
    _stickerIds.clear();
    auto* catalogue = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    for (const char* name : StickerSetNames) {
        Schema::RealWorldTypeSchema* set = catalogue->getSetFromPath(name);
        if (!set) continue;  // the catalogue has logged the unknown set
        _stickerSets[name] = set;
        _availableStickerSets[name] = *set;  // the list is copied, the object records are shared
        for (const auto* object : set->objects)
            if (object) _availableStickers.push_back(object->id);
    }
    // _availableStickers shrinks as stickers are earned, so this full copy is what lets
    // followCatalogue work out which ones are missing from it.
    _stickerIds = _availableStickers;
    _stickerCatalogueGeneration = catalogue->generation();
}

void QuizManager::followCatalogue() {
    if (RealWorld::RealWorldObjectMetaInfoStore::getInstance()->generation() == _stickerCatalogueGeneration) return;
    // The earned ids must be gathered before the reload, which resets the tables. This step
    // compares id strings alone and does not touch the set pointers of the older catalogue load.
    std::vector<std::string> earned;
    for (const std::string& id : _stickerIds)
        if (isStickerEarned(id)) earned.push_back(id);
    loadStickerSets();
    // markStickerEarned calls followCatalogue in turn. That inner call returns at once because
    // loadStickerSets has just stored the current generation; without that store the two would
    // call each other endlessly.
    for (const std::string& id : earned) markStickerEarned(id);
}

std::vector<StickerCategory> QuizManager::getStickerCategories() {
    // Has to come first: the loop below follows _stickerSets pointers, which belong to the
    // catalogue load they were read from.
    followCatalogue();
    const Schema::RealWorldTypeSchema* backgrounds =
        RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet("sticker_bg_set0");
    const int n = backgrounds ? static_cast<int>(backgrounds->objects.size()) : 0;
    std::vector<StickerCategory> categories;
    for (const auto& [name, set] : _stickerSets) {
        StickerCategory category;
        for (const Schema::RealWorldObjectSchema* object : set->objects) {
            if (!object) continue;
            StickerItem item;
            item.image = object->imagePath;
            if (n > 0) {
                // The draw is kept within 0 to n - 1. With no background set, or a null entry at
                // the drawn index, the sticker's background path stays empty.
                const int index = std::clamp(Common::Utilities::getRandomNumberWithinRange(0, n), 0, n - 1);
                if (const auto* bg = backgrounds->objects[static_cast<std::size_t>(index)])
                    item.background = bg->imagePath;
            }
            item.setName = name;
            item.earned = isStickerEarned(object->id);
            (item.earned ? category.earned : category.unearned).push_back(item);
            category.caption = getStickerSetCaptionId(name);
        }
        categories.push_back(std::move(category));
    }
    return categories;
}

std::string QuizManager::getStickerSetCaptionId(const std::string& setName) {
    const char* textId = setName == "sticker_candy_set0"    ? "word_candies"
                         : setName == "sticker_bird_set0"   ? "animal_birds"
                         : setName == "sticker_animal_set0" ? "word_animals"
                                                            : nullptr;
    return textId ? Common::ResourceLoader::getInstance()->getLocString(textId) : std::string();
}

bool QuizManager::isStickerEarned(const std::string& stickerId) const {
    // An id that belongs to no loaded set also gives true, because absence from the unearned list
    // is all that is tested.
    return std::find(_availableStickers.begin(), _availableStickers.end(), stickerId) == _availableStickers.end();
}

// Changes the in-memory tables alone and leaves the score record as it is. The id must not be a
// reference into the manager's own sticker lists, since the reload that followCatalogue may do
// clears them.
bool QuizManager::markStickerEarned(const std::string& stickerId) {
    followCatalogue();
    // Searched after followCatalogue, because a reload would invalidate the iterator. It survives
    // the loop below, which erases from the sets' object lists and not from this vector.
    const auto pos = std::find(_availableStickers.begin(), _availableStickers.end(), stickerId);
    if (pos == _availableStickers.end()) return false;
    for (auto& [name, set] : _availableStickerSets) {
        auto& objects = set.objects;
        const auto object = std::find_if(objects.begin(), objects.end(), [&](const Schema::RealWorldObjectSchema* o) {
            return o && o->id == stickerId;
        });
        // Drops the pointer from the manager's copy of the set; the catalogue's own list and the
        // object record remain.
        if (object != objects.end()) objects.erase(object);
    }
    _availableStickers.erase(pos);
    return true;
}

void QuizManager::loadScoreRecord() {
    _scoreRecord = AppScoreRecord();
    const std::string text = userStore()->getKey(ScoreRecordKey);
    if (!text.empty()) {
        if (!AppScoreRecord::parse(text, _scoreRecord)) {
            // Keep the damaged text where it can be recovered, and start over without it.
            // An earlier kept copy is never overwritten.
            std::string backupKey = ScoreRecordKey + UnreadableSuffix;
            for (int n = 2; userStore()->hasKey(backupKey); ++n)
                backupKey = ScoreRecordKey + UnreadableSuffix + "." + std::to_string(n);
            // The copy must be written before saveScoreRecord, which overwrites the damaged text
            // under the main key. If the plain suffix and ".2" are both taken, the loop above
            // stops at ".3".
            userStore()->setKey(backupKey, text, -1);
            cocos2d::log("QuizManager: stored score record is unreadable; kept under \"%s\", starting a new record",
                         backupKey.c_str());
            // Storing the fresh record now means the next start reads a valid text and does not
            // make another copy of the damaged one.
            saveScoreRecord();
        }
    } else if (!Services::AppManager::get()->getConfigInstance()->isProgressMigrationDisabled()) {
        createScoreRecordFromCounters();
    }
    // Replays the record's stickers on tables that are still all unearned. An id the current sets
    // lack makes markStickerEarned return false and simply stays in the record.
    const std::vector<std::string> stickers = _scoreRecord.stickers;
    for (const std::string& id : stickers) markStickerEarned(id);
}

void QuizManager::createScoreRecordFromCounters() {
    std::vector<std::string> counterKeys = {"AppStars", "TotalAppStars"};
    bool anyCounter = false;
    // Reads a counter and also notes that some text was there. A stored "0" counts as present,
    // which separates a user with old counters from a new one.
    auto counter = [&](const std::string& key) {
        if (!Storage::KVStore::get(key).empty()) anyCounter = true;
        return counterValue(key);
    };

    AppScoreRecord& r = _scoreRecord;
    r.stars = counter("AppStars");
    r.maxStars = counter("TotalAppStars");
    // The old counters hold stars alone, so the other figures are derived from them. With 7 stars,
    // 7 / 2 gives 3 plays, half of 3 cut down gives 1 cancelled, and 50 points a star give a score
    // of 350.
    r.nQuizPlayed = r.stars / 2;
    r.nQuizCancelled = static_cast<int>(r.nQuizPlayed / 2.0);
    r.totalScore = 50 * r.stars;
    r.maxScore = 50 * r.maxStars;
    r.level = 0;
    // Covers the offered quizzes, so counters of a quiz outside the list are neither converted nor
    // cleared.
    for (const QuizInfo* info : _appQuizList) {
        QuizScoreEntry e;
        e.stars = counter(info->id + "GameStars");
        e.maxStars = counter(info->id + "TotalGameStars");
        e.nQuizPlayed = e.stars / 2;
        e.nQuizCancelled = static_cast<int>(e.nQuizPlayed / 2.0);
        e.totalScore = 50 * e.stars;
        e.maxScore = 50 * e.maxStars;
        r.quizList[info->id] = e;
        counterKeys.push_back(info->id + "GameStars");
        counterKeys.push_back(info->id + "TotalGameStars");
    }
    // Appends to the same record that `r` refers to, so it must run before the test of r.stickers
    // below.
    migrateEarnedStickers();

    // Nothing older to carry over: the record is first stored with the first result.
    if (!anyCounter && r.stickers.empty()) return;
    // The converted counts exist only in memory until stored: store them before the counters go.
    if (!saveScoreRecord()) {
        // The main key still holds no record in this case, so the next start finds the counters in
        // place and converts them again.
        cocos2d::log("QuizManager: the converted score record could not be stored; older counters kept");
        return;
    }
    // Empty text is what the `counter` lambda treats as no counter. The sticker board's text is
    // not among these keys and is left in place.
    for (const std::string& key : counterKeys) Storage::KVStore::add(key, "");
}

void QuizManager::migrateEarnedStickers() {
    const std::string text = Storage::KVStore::get(kLegacyStickerBoardKey);
    if (text.empty()) return;
    Services::Query query(text);
    // The unique_ptr frees the vector but not the sets it points to; those are deleted one by one
    // at the end of the loop body.
    std::unique_ptr<std::vector<Services::LegacyStickerSetSchema*>> sets(
        static_cast<std::vector<Services::LegacyStickerSetSchema*>*>(
            Services::DataController::getInstance()->ResponseDeserializer(text, &query)));
    if (!sets) return;
    for (Services::LegacyStickerSetSchema* set : *sets) {
        if (!set) continue;
        for (const Services::LegacyStickerSchema* sticker : set->stickers) {
            if (!sticker || !sticker->earned) continue;
            // A path containing "stickers/birds" gives "sticker_bird_set0", and the id is that
            // name, an underscore and the image's name from getAbsFileName. The result has to
            // equal the catalogue object's id, or markStickerEarned will not find the sticker.
            const std::string setName =
                Common::Utilities::format("sticker_{0}_set0", stickerCategoryName(sticker->imagePath));
            _scoreRecord.stickers.push_back(
                Common::Utilities::format("{0}_{1}", setName, Common::Utilities::getAbsFileName(sticker->imagePath)));
        }
        delete set;
    }
}

// Writes the whole record as one text. createScoreRecordFromCounters relies on the result to
// decide whether the older counters may be cleared.
bool QuizManager::saveScoreRecord() { return userStore()->setKey(ScoreRecordKey, _scoreRecord.serialize(), -1); }

bool QuizManager::addQuizResult(const std::string& quizId, const Common::QuizStatsSchema* result, int stakes) {
    // The day is stamped here from the local date. A refused result returns before anything is
    // stored, and true means that the record in memory has taken the result.
    if (!_scoreRecord.addQuizResult(quizId, result, stakes, AppScoreRecord::localDateStamp())) return false;
    saveScoreRecord();
    return true;
}

int QuizManager::getQuizStars(const std::string& quizId) const {
    // A quiz without an entry counts as 0 stars, and looking it up does not create one.
    const auto found = _scoreRecord.quizList.find(quizId);
    return found == _scoreRecord.quizList.end() ? 0 : found->second.stars;
}

int QuizManager::getQuizMaxStars(const std::string& quizId) const {
    const auto found = _scoreRecord.quizList.find(quizId);
    return found == _scoreRecord.quizList.end() ? 0 : found->second.maxStars;
}

float QuizManager::getQuizStarRatio(const std::string& quizId) const {
    const int maxStars = getQuizMaxStars(quizId);
    // Keeps the division away from zero, so a quiz that was not played or had no stars at stake
    // shows an empty rating.
    if (maxStars <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(getQuizStars(quizId)) / maxStars);
}

int QuizManager::filledStarCount(float ratio) {
    // The ratio arrives as a float: 5 of 6 stars is 0.8333333 and 3 x that falls just short of the
    // half. A millionth of slack lets such halves round up as they should.
    const double stars = std::floor(static_cast<double>(ratio) * 3.0 + 0.5 + 1e-6);
    // The clamp comes before the cast, so the conversion gets a value from 0 to 3 even for a ratio
    // below 0 or above 1. A ratio of 0.5 gives floor(2.000001), so 2 stars, while 0.1 gives
    // floor(0.800001), so 0.
    return static_cast<int>(std::clamp(stars, 0.0, 3.0));
}

cocos2d::ui::Layout* QuizManager::createStarRatingStrip(const std::string& quizId, int style) const {
    auto* layout = cocos2d::ui::Layout::create();
    auto* background = cocos2d::ui::ImageView::create();
    std::string filledImage;
    std::string emptyImage;
    cocos2d::Size size;
    if (style == 1) {
        background->loadTexture("common/chrome/app/star_background_frame.png");
        filledImage = "common/chrome/app/star_yellow_00.png";
        emptyImage = "common/chrome/app/star_dark_00.png";
        // Style 1 takes its size from the frame picture, so this must follow loadTexture.
        size = background->getContentSize();
    } else if (style == 2 || style == 3) {
        filledImage =
            style == 2 ? "common/scenes/scene189/star_enable.png" : "common/scenes/scene197/rws197_star_enable.png";
        emptyImage =
            style == 2 ? "common/scenes/scene189/star_disable.png" : "common/scenes/scene197/rws197_star_disable.png";
        const cocos2d::Size star = Common::Utilities::getSpriteDimensions(filledImage);
        // Styles 2 and 3 have no frame picture, so the strip is measured from one star: 2.5 widths
        // by half a height. A 40 x 40 star gives a strip of 100 x 20.
        size = cocos2d::Size(2.5f * star.width, 0.5f * star.height);
    }
    const float w = size.width;
    const float h = size.height;
    background->setPosition(cocos2d::Vec2(w / 2, h / 2));
    layout->setContentSize(size);
    layout->addChild(background);
    // No star image means an unknown style. Its size was left at zero, and the strip goes back
    // with just the empty background in it.
    if (filledImage.empty()) return layout;

    const int filled = filledStarCount(getQuizStarRatio(quizId));
    // The background sits at the strip's centre, so this origin works out as (0, h / 2).
    const Controls::GridSchema* grid = Controls::LayoutHelper::getLocationsInGrid(
        cocos2d::Vec2(background->getPositionX() - w / 2, background->getPositionY()), h, w,
        Controls::LayoutGrid::Kind6, 1, 3);
    // The second test guards the index if the grid returns fewer than three cells.
    for (int i = 0; i < 3 && i < static_cast<int>(grid->locations.size()); ++i) {
        auto* star = cocos2d::ui::ImageView::create(i < filled ? filledImage : emptyImage);
        const cocos2d::Vec2 cell = grid->locations[static_cast<std::size_t>(i)];
        // In styles 2 and 3 the middle star sits half a strip height below its neighbours, 10
        // lower on a strip 20 high, and is turned 36 degrees clockwise.
        if (style != 1 && i == 1) {
            star->setPosition(cocos2d::Vec2(cell.x, cell.y - h));
            star->setRotation(36.0f);
        } else {
            star->setPosition(cocos2d::Vec2(cell.x, cell.y - h / 2));
        }
        layout->addChild(star);
    }
    return layout;
}

std::vector<QuizScoreEntry> QuizManager::getQuizRecords() const {
    std::vector<QuizScoreEntry> records;
    for (const auto& [id, e] : _scoreRecord.quizList) {
        QuizScoreEntry copy;
        // The id comes from the map key because entries made by createScoreRecordFromCounters do
        // not have their own id field set.
        copy.id = id;
        copy.totalAttempts = e.totalAttempts;
        copy.correctAttempts = e.correctAttempts;
        copy.wrongAttempts = e.wrongAttempts;
        copy.totalTimeSpent = e.totalTimeSpent;
        copy.nQuizPlayed = e.nQuizPlayed;
        records.push_back(copy);
    }
    return records;
}

}  // namespace Quiz
}  // namespace QvApp
