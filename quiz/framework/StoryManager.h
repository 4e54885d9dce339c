#pragma once

#include <memory>
#include <string>
#include <vector>

namespace QvApp {
namespace Services {
class CSJsonDictionary;
}

namespace Quiz {

// One island of the story voyage: how many stickers it takes and what it pays.
struct StoryMilestone {
    std::string id;
    std::string title;  // text id
    int goldCoins = 1;
    int nStickers = 5;
    int nQuizPerSticker = 3;
    int minStarPerSticker = 1;
};

// The story file "json/story/<app name>.json".
struct StoryData {
    std::string id;
    int majorversion = 1;  // read and kept; they decide nothing
    int minorversion = 1;
    std::vector<StoryMilestone> milestones;  // file order
};
using StoryRecord = StoryData;

// The child's progress through the story, stored under StoryManager::StateKey.
struct StoryState {
    int currMilestoneIdx = 0;  // equals the number of milestones once the story is finished
    int currStickerIdx = 0;    // stickers earned so far in the current milestone
    int lastEarnedStickerMilestoneIdx = -1;
    int lastEarnedStickerIdx = -1;
    int pendingStars = 0;  // stored and restored; nothing changes it
    int pendingQuizCount = 0;  // counted quizzes since the last sticker
    int totalGoldCollected = 0;
    // Not stored: asks the story page to present the newest sticker as a reward. False after
    // loading; the story page clears it when it shows.
    bool revealNewest = false;
};

// The story progress: every few quizzes finished with enough stars earn a sticker, every few
// stickers complete a milestone and add its gold. Render thread only.
class StoryManager {
public:
    static const std::string StateKey;  // "StoryManager_stateDbKey"
    // A stored state that cannot be read is kept under StateKey + this suffix (then ".2", ".3", ...
    // when that key is taken) before the progress starts again.
    static const std::string UnreadableSuffix;  // ".unreadable"
    static const std::string StoryPathTemplate;  // "json/story/{0}.json"

    // The app's manager, made on first use (it then reads the story and the stored state).
    static StoryManager* getInstance();

    // A manager that has read nothing yet; the app uses getInstance. Reads go to the same story
    // file and user store.
    StoryManager();
    ~StoryManager();
    StoryManager(const StoryManager&) = delete;
    StoryManager& operator=(const StoryManager&) = delete;

    // The story, read on the first call; null when the file is missing or is not JSON.
    StoryData* loadStory();
    // The progress, read from the user store on the first call.
    StoryState* getState();
    // The milestone at `index`; null past the last one or without a story.
    StoryMilestone* getMilestone(unsigned index);

    // Counts a finished quiz: with at least the current milestone's minStarPerSticker stars it
    // moves toward the next sticker and the state is stored; otherwise nothing changes. Only the
    // star count decides; the quiz name and the maximum are not used.
    void addQuizResult(const std::string& quizName, int stars, int maxStars);
    // True when a sticker was just earned (or none is pending yet), the story is not finished and
    // the configuration enables the story.
    bool isStickerDue();

    // The story page's last horizontal scroll offset, kept for the run only.
    float getScrollOffset() const { return _scrollOffset; }
    void setScrollOffset(float offset) { _scrollOffset = offset; }

    // DataController parser of the story file: a new StoryData.
    static void* parseStory(Services::CSJsonDictionary& root);
    // The state in `text`: "" gives the defaults; null when the text is not a JSON object.
    static std::unique_ptr<StoryState> parseState(const std::string& text);
    // The seven stored fields, pretty-printed with four-space indentation.
    static std::string serialiseState(const StoryState& state);
    // Stores the state under StateKey.
    bool saveState();
    // Rebuilds a fresh state from the stickers already earned on the sticker board: each earned
    // sticker advances the current milestone, which completes one sticker before its nStickers.
    void rebuildFromEarnedStickers(StoryState& state);

private:
    void loadState();

    std::unique_ptr<StoryData> _story;
    bool _storyRead = false;
    float _scrollOffset = 0.0f;
    std::unique_ptr<StoryState> _state;
};

}  // namespace Quiz
}  // namespace QvApp
