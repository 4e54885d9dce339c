/*
 * Tracks the child's way through a story of milestones, where enough well-played quizzes earn a
 * sticker and enough stickers complete a milestone and pay gold. The story is read-only data
 * requested once per app name; the progress is a small JSON state in the user's data store. Both
 * load on first use through loadStory and getState, and addQuizResult advances the state and
 * stores it. When no progress is stored, or it cannot be read, loadState starts afresh and may
 * rebuild the position from stickers already earned.
 */
#include "framework/StoryManager.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "cocos2d.h"
#include "data/DataController.h"
#include "framework/QuizManager.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "services/DeviceInfoBase.h"
#include "storage/DataStore.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

// Progress is found again only under this exact key; changing it would leave earlier progress
// behind and make the app start as if nothing had been stored.
const std::string StoryManager::StateKey = "StoryManager_stateDbKey";
const std::string StoryManager::UnreadableSuffix = ".unreadable";
const std::string StoryManager::StoryPathTemplate = "json/story/{0}.json";

namespace {

Storage::DataStore* userStore() { return Services::AppManager::get()->getDataStoreManager()->getUser(); }

bool storyEnabled() { return Services::AppManager::get()->getConfigInstance()->isStoryEnabled(); }

}  // namespace

StoryManager* StoryManager::getInstance() {
    static StoryManager* instance = nullptr;
    if (!instance) {
        // The pointer is set before loading starts. Loading the state can go through QuizManager,
        // and a call back into getInstance from there must get this object instead of creating a
        // second one.
        instance = new StoryManager();
        instance->loadStory();
        instance->getState();
    }
    return instance;
}

StoryManager::StoryManager() = default;
StoryManager::~StoryManager() = default;

StoryData* StoryManager::loadStory() {
    if (!_storyRead) {
        // Set before the request, so a missing story is asked for and logged once; later calls
        // simply return null.
        _storyRead = true;
        const std::string appName = Services::AppManager::get()->getDeviceInfo()->getAppName();
        const std::string path = Common::Utilities::format(StoryPathTemplate, appName);
        Services::Query query(path, &StoryManager::parseStory);
        // Request hands back parseStory's result as a void pointer, so the cast is right only
        // while parseStory returns a StoryData. _story takes ownership of it.
        _story.reset(static_cast<StoryData*>(Services::DataController::getInstance()->Request(&query)));
        if (!_story) cocos2d::log("StoryManager: no story in \"%s\"; quizzes earn no story stickers", path.c_str());
    }
    return _story.get();
}

// Does not return null: loadState leaves a state object behind in each of its cases, and callers
// dereference the result without a check.
StoryState* StoryManager::getState() {
    if (!_state) loadState();
    return _state.get();
}

StoryMilestone* StoryManager::getMilestone(unsigned index) {
    StoryData* story = loadStory();
    // The index is unsigned, so a negative position from stored data, cast by the caller, becomes
    // a huge number and fails this range check instead of reading before the first milestone.
    if (!story || index >= story->milestones.size()) return nullptr;
    return &story->milestones[index];
}

void StoryManager::addQuizResult(const std::string& /*quizName*/, int stars, int /*maxStars*/) {
    StoryState& state = *getState();
    const StoryMilestone* milestone = getMilestone(static_cast<unsigned>(state.currMilestoneIdx));
    // Once the milestones are used up, or with too few stars, the quiz changes nothing and nothing
    // is stored.
    if (!milestone || stars < milestone->minStarPerSticker) return;

    state.pendingQuizCount += 1;
    // With 3 quizzes per sticker, the first two qualifying quizzes raise the count to 1 and 2; the
    // third earns the sticker and sets it back to 0.
    if (state.pendingQuizCount >= milestone->nQuizPerSticker) {
        state.pendingQuizCount = 0;
        // Recorded before the position moves on, so it names the sticker just earned. With 5
        // stickers per milestone, the last one of the first milestone is kept as sticker 4 of
        // milestone 0, while the current position becomes sticker 0 of milestone 1.
        state.lastEarnedStickerIdx = state.currStickerIdx;
        state.lastEarnedStickerMilestoneIdx = state.currMilestoneIdx;
        state.currStickerIdx += 1;
        if (state.currStickerIdx >= milestone->nStickers) {
            state.totalGoldCollected += milestone->goldCoins;
            state.currMilestoneIdx += 1;
            state.currStickerIdx = 0;
        }
    }
    saveState();
}

bool StoryManager::isStickerDue() {
    const StoryData* story = loadStory();
    if (!story) return false;
    const StoryState& state = *getState();
    return state.pendingQuizCount == 0 &&
           static_cast<unsigned>(state.currMilestoneIdx) < static_cast<unsigned>(story->milestones.size()) &&
           storyEnabled();
}

// Query callback for loadStory. The result is a heap object that the receiver must own and delete;
// it travels as a void pointer.
void* StoryManager::parseStory(Services::CSJsonDictionary& root) {
    auto* story = new StoryData();
    story->id = root.getItemStringValue("id");
    story->majorversion = root.getItemIntValue("majorversion", 1);
    story->minorversion = root.getItemIntValue("minorversion", 1);
    const int count = root.getArrayItemCount("milestones");
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<Services::CSJsonDictionary> item(root.getSubItemFromArray("milestones", i));
        if (!item) continue;
        StoryMilestone milestone;
        milestone.id = item->getItemStringValue("id");
        milestone.title = item->getItemStringValue("title");
        // Members missing from the file get these defaults: a milestone without numbers takes 5
        // stickers of 3 quizzes each, so 15 quizzes with at least one star, and pays 1 gold coin.
        milestone.goldCoins = item->getItemIntValue("goldCoins", 1);
        milestone.nStickers = item->getItemIntValue("nStickers", 5);
        milestone.nQuizPerSticker = item->getItemIntValue("nQuizPerSticker", 3);
        milestone.minStarPerSticker = item->getItemIntValue("minStarPerSticker", 1);
        story->milestones.push_back(std::move(milestone));
    }
    return story;
}

// Empty text gives a fresh state, damaged text gives null, and a JSON object gives its values with
// defaults for missing members. loadState depends on null meaning damage only.
std::unique_ptr<StoryState> StoryManager::parseState(const std::string& text) {
    auto state = std::make_unique<StoryState>();
    if (text.empty()) return state;

    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject()) return nullptr;

    Services::CSJsonDictionary dictionary;
    if (!dictionary.initWithDescription(text)) return nullptr;
    state->currMilestoneIdx = dictionary.getItemIntValue("currMilestoneIdx", 0);
    state->currStickerIdx = dictionary.getItemIntValue("currStickerIdx", 0);
    state->pendingQuizCount = dictionary.getItemIntValue("pendingQuizCount", 0);
    // -1 stands for no sticker earned yet, since 0 is the index of a real one.
    state->lastEarnedStickerIdx = dictionary.getItemIntValue("lastEarnedStickerIdx", -1);
    state->lastEarnedStickerMilestoneIdx = dictionary.getItemIntValue("lastEarnedStickerMilestoneIdx", -1);
    state->pendingStars = dictionary.getItemIntValue("pendingStars", 0);
    state->totalGoldCollected = dictionary.getItemIntValue("totalGoldCollected", 0);
    return state;
}

std::string StoryManager::serialiseState(const StoryState& state) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 4);
    // These names must match the ones parseState reads; a misspelt name would not fail but would
    // come back as its default at the next start.
    const std::pair<const char*, int> fields[] = {
        {"currMilestoneIdx", state.currMilestoneIdx},
        {"currStickerIdx", state.currStickerIdx},
        {"pendingQuizCount", state.pendingQuizCount},
        {"lastEarnedStickerIdx", state.lastEarnedStickerIdx},
        {"lastEarnedStickerMilestoneIdx", state.lastEarnedStickerMilestoneIdx},
        {"pendingStars", state.pendingStars},
        {"totalGoldCollected", state.totalGoldCollected},
    };
    writer.StartObject();
    for (const auto& [name, value] : fields) {
        writer.Key(name);
        writer.Int(value);
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool StoryManager::saveState() {
    if (!userStore()->setKey(StateKey, serialiseState(*getState()), -1)) {
        cocos2d::log("StoryManager: the story progress could not be stored");
        return false;
    }
    return true;
}

void StoryManager::loadState() {
    Storage::DataStore* store = userStore();
    const std::string text = store->getKey(StateKey);
    _state = parseState(text);
    // Empty text counts as nothing stored yet, which also calls for a rebuild but leaves nothing
    // to set aside.
    bool rebuild = text.empty();
    if (!_state) {
        // Keep the damaged text where it can be recovered; an earlier kept copy is never
        // overwritten. The progress then starts again as if nothing had been stored, and is
        // stored at once so the damaged text is set aside only once.
        std::string backupKey = StateKey + UnreadableSuffix;
        // Looks for the first free key: the first damaged text goes under the plain suffix, the
        // next under ".unreadable.2", then ".unreadable.3".
        for (int n = 2; store->hasKey(backupKey); ++n) backupKey = StateKey + UnreadableSuffix + "." + std::to_string(n);
        store->setKey(backupKey, text, -1);
        cocos2d::log("StoryManager: stored story progress is unreadable; kept under \"%s\", starting again",
                     backupKey.c_str());
        _state = std::make_unique<StoryState>();
        rebuild = true;
    }
    // Non-empty text leads to a rebuild only when it was unreadable. A state rebuilt from empty
    // text is not stored here, so it is worked out again at each start until something saves it.
    const bool damaged = !text.empty() && rebuild;
    if (rebuild && !Services::AppManager::get()->getConfigInstance()->isProgressMigrationDisabled())
        rebuildFromEarnedStickers(*_state);
    // Runs after the rebuild so that the stored text includes the recovered position. _state is
    // already set, so the getState call inside saveState does not load again.
    if (damaged) saveState();
}

// Replays the earned stickers, category by category, onto the given state, moving its position and
// adding the gold of the milestones passed. The pending quiz count and the last earned sticker are
// left alone.
void StoryManager::rebuildFromEarnedStickers(StoryState& state) {
    for (const StickerCategory& category : QuizManager::getInstance()->getStickerCategories()) {
        for (std::size_t i = 0; i < category.earned.size(); ++i) {
            const StoryMilestone* milestone = getMilestone(static_cast<unsigned>(state.currMilestoneIdx));
            // No milestone is left to fill, or there is no story at all, so the return ends both
            // loops and keeps what has been counted so far.
            if (!milestone) return;
            if (category.earned[i].earned) state.currStickerIdx += 1;
            if (state.currStickerIdx == milestone->nStickers - 1) {
                state.totalGoldCollected += milestone->goldCoins;
                state.currMilestoneIdx += 1;
                state.currStickerIdx = 0;
            }
        }
    }
}

}  // namespace Quiz
}  // namespace QvApp
