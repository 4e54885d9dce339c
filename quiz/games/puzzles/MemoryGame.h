#pragma once

// The memory game: two rows of two or three face-down cards on a background; every picture is on
// exactly two cards. A tap turns a card; with two turned, a second later a matching pair stays open
// with a sparkle, a mismatch turns back and counts one wrong attempt. A third card cannot be turned
// while two are open. The last pair ends the game. The game reads "MemoryGameQuiz": the set's
// catalogue objects are the pictures, "customKey1" the card back, "bgImg" the background.

#include <memory>
#include <string>
#include <vector>

#include "games/puzzles/OwnTouchQuizLayer.h"

namespace cocos2d {
class EventListenerTouchAllAtOnce;
class Sprite;
}  // namespace cocos2d

namespace QvApp {
namespace Quiz {

struct MemoryCard {
    bool isFaceUp = false;
    bool isMatched = false;
    std::string matchKey;  // the picture's image path
    std::string backImage;
    std::string faceImage;
    cocos2d::Sprite* backSprite = nullptr;  // the layer's scene graph holds the sprites
    cocos2d::Sprite* faceSprite = nullptr;
};

class MemoryGame : public OwnTouchQuizLayer {
public:
    static constexpr const char* ClassName = "MemoryGame";
    static constexpr const char* QuizFileName = "MemoryGameQuiz";
    static constexpr const char* CardBackSelector = "memoryCardBack";
    static constexpr const char* CardFaceSelector = "memoryCardFace";

    static MemoryGame* create();
    ~MemoryGame() override;

    void onTouchesBeganCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

    int getCardColumns() const { return cardColumns_; }
    int getMatchedCount() const { return matchedCount_; }
    size_t getOpenCardCount() const { return openCards_.size(); }
    size_t getCardCount() const { return cards_.size(); }
    // The cards in layout order (row by row from the bottom); empty once the game is over.
    std::vector<const MemoryCard*> getCards() const;

protected:
    bool buildGame(QuizLaunchInfo* launchInfo) override;
    std::string failureLine() const override { return "MemoryGame::init() Failed"; }

private:
    struct CardDefinition {
        std::string imagePath;
        std::string backImage;
    };
    std::vector<CardDefinition> loadCardSet();
    void flipToFace(MemoryCard* card);
    void flipToBack(MemoryCard* card);
    void checkPair();
    void showPairSparkle(cocos2d::Node* face);
    void onGameCompleted();

    std::string questionId_;
    std::string questionAudioId_;
    std::string barColor_;
    std::string backgroundImage_;
    std::vector<std::unique_ptr<MemoryCard>> cards_;  // owned here, in layout order
    std::vector<MemoryCard*> openCards_;
    int matchedCount_ = 0;
    int cardColumns_ = 0;
    int cardRows_ = 2;
    int pairCount_ = 0;
    cocos2d::Sprite* backgroundSprite_ = nullptr;
};

}  // namespace Quiz
}  // namespace QvApp
