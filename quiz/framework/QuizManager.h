#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/QuizData.h"
#include "framework/QuizStatsSchema.h"
#include "framework/ScoreRecord.h"
#include "schema/RealWorldTypeSchema.h"

namespace cocos2d {
namespace ui {
class Layout;
}
}  // namespace cocos2d

namespace QvApp {
namespace Services {
class CSJsonDictionary;
}

namespace Quiz {

// One quiz of the catalogue. The supported-list fields are meaningful only for the quizzes the app
// offers. Records live until the process ends, so pointers to them stay valid.
struct QuizInfo {
    std::string id;  // the quiz name used in URIs, quiz files and the factory
    std::string name;
    std::string titleId;
    std::string complexity;
    int minage = 0;
    int maxage = 0;
    bool networkConstraint = false;
    bool setAvailabilityConstraint = false;
    int nSkipped = 0;
    int nCompleted = 0;
    int setIndex = 0;
    std::vector<std::string> sets;  // question-set ids the app plays, in order; empty = all
    std::vector<int> setOrder;      // the shuffled set order, filled by the quiz layer
};

// The praise shown and spoken after a quiz.
struct PraiseEntry {
    std::string text;  // localised
    std::string audioId;
};

// One sticker of the sticker board.
struct StickerItem {
    std::string image;       // the sticker's picture
    std::string background;  // a picture of the background set
    bool earned = false;
    std::string setName;
};

// A sticker set as the sticker board shows it.
struct StickerCategory {
    std::string caption;  // localised
    std::vector<StickerItem> unearned;
    std::vector<StickerItem> earned;
};

// The quiz library's store of quiz knowledge: the catalogue, the play-list position, the sticker
// tables and the user's score record. Render thread only.
class QuizManager {
public:
    static const std::string ScoreRecordKey;  // "ComplexJsonKey_AppScoreDbKey"
    // A stored record that cannot be read is kept under ScoreRecordKey + this suffix (then ".2",
    // ".3", ... when that key is taken) before a new record starts.
    static const std::string UnreadableSuffix;
    static const std::string QuizInfoStorePath;  // "json/quiz/QuizInfoStore.json"
    static const char* const StickerSetNames[3];

    static QuizManager* getInstance();

    // Reads the catalogue, the sticker tables and the score record (in that order: the record
    // needs the other two). Calling it again reads them afresh; earlier QuizInfo pointers stay
    // valid, and question data already read is kept.
    bool Initialize();

    // The quiz when the app offers it, else null.
    QuizInfo* getQuizInfo(const std::string& quizId);
    // The offered quizzes in the supported list's order.
    const std::vector<QuizInfo*>& getAppQuizList() const { return _appQuizList; }
    // The quiz's question data, read once per run and kept (a missing file too: null). When the
    // app's catalogue lists set ids for the quiz, only those sets are kept, in the catalogue's
    // order. The manager owns the result.
    QuizData* getQuizData(const std::string& quizName);
    int getPlayListPosition() const { return _playListPosition; }
    void setPlayListPosition(int position) { _playListPosition = position; }

    // A praise for a finished quiz's star count (1 to 3), drawn from that tier; null for any other
    // count. The entry stays valid until the next call.
    const PraiseEntry* getRandomPraise(int stars);

    // Records a finished quiz and stores the record. False for a null result.
    bool addQuizResult(const std::string& quizId, const Common::QuizStatsSchema* result, int stakes);
    bool saveScoreRecord();
    const AppScoreRecord& getScoreRecord() const { return _scoreRecord; }
    int getQuizStars(const std::string& quizId) const;
    int getQuizMaxStars(const std::string& quizId) const;
    // stars / maxStars; 0 when nothing was at stake.
    float getQuizStarRatio(const std::string& quizId) const;
    // Three stars showing the quiz's star ratio, in style 1 (a framed strip), 2 or 3 (the middle
    // star lower and tilted). Any other style gives an empty strip. Autoreleased.
    cocos2d::ui::Layout* createStarRatingStrip(const std::string& quizId, int style) const;
    // Stars filled for a ratio: 3 x ratio rounded to the nearest whole number, halves up.
    static int filledStarCount(float ratio);
    // Per quiz, in id order: id, attempts, time and plays (the other counts stay 0).
    std::vector<QuizScoreEntry> getQuizRecords() const;

    // The sticker sets in name order, each sticker in set order with a random background.
    std::vector<StickerCategory> getStickerCategories();
    // The localised caption of a sticker set; "" for any other name.
    static std::string getStickerSetCaptionId(const std::string& setName);
    // A sticker counts as earned when it is not among the unearned ones.
    bool isStickerEarned(const std::string& stickerId) const;
    // Removes the sticker from the unearned tables; false when it was not there.
    bool markStickerEarned(const std::string& stickerId);

    // Parsers of the two catalogue files (DataController callbacks): a new
    // std::map<std::string, QuizInfo> and a new std::vector<QuizInfo>.
    static void* parseQuizInfoStore(Services::CSJsonDictionary& root);
    static void* parseSupportedQuizList(Services::CSJsonDictionary& root);

private:
    QuizManager() = default;
    void loadQuizInfoStore();
    void loadSupportedQuizList();
    void buildAppQuizList(const std::vector<QuizInfo>& supported);
    void loadStickerSets();
    // The sticker sets point into the object catalogue: when it was loaded again since, they are
    // read anew and the stickers earned so far marked earned again.
    void followCatalogue();
    void loadScoreRecord();
    // Builds the record from the older counters; stores it before the counters are cleared.
    void createScoreRecordFromCounters();
    void migrateEarnedStickers();

    std::vector<std::unique_ptr<QuizInfo>> _allInfos;  // owns every QuizInfo ever made
    std::map<std::string, QuizInfo*> _infoStore;
    std::map<std::string, QuizInfo*> _appQuizzes;
    std::vector<QuizInfo*> _appQuizList;
    int _playListPosition = 0;
    std::map<std::string, std::unique_ptr<QuizData>> _dataCache;

    std::map<std::string, Schema::RealWorldTypeSchema*> _stickerSets;          // shared with the catalogue
    std::map<std::string, Schema::RealWorldTypeSchema> _availableStickerSets;  // unearned only
    std::vector<std::string> _availableStickers;
    std::vector<std::string> _stickerIds;      // every sticker of the sets, earned or not
    unsigned _stickerCatalogueGeneration = 0;  // the catalogue load the sets above point into

    AppScoreRecord _scoreRecord;
    std::unique_ptr<PraiseEntry> _lastPraise;
};

}  // namespace Quiz
}  // namespace QvApp
