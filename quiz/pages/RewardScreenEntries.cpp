// The pages' makers of the screens the quiz framework shows between quizzes (framework/RewardScreens.h),
// registered when the library loads.

#include "framework/RewardScreens.h"
#include "pages/ScoreboardLayer.h"
#include "pages/StickerBoard2Layer.h"
#include "pages/StoryPageLayer.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"

namespace QvApp {
namespace Quiz {

namespace {

class PageRewardScreens : public RewardScreens {
public:
    // Returns null, with the parent left untouched, when the layer can't be created. The
    // background and the praise have to be set before showResult, which builds the board from them
    // at once.
    cocos2d::Node* showScoreboard(cocos2d::Node* parent, cocos2d::Node* target, Next next, const PraiseEntry* praise,
                                  int stars, int score) override {
        ScoreboardLayer* scoreboard = ScoreboardLayer::create();
        if (!scoreboard) return nullptr;
        scoreboard->setCallback(target, next);
        scoreboard->bgUri = Services::AppManager::get()->getConfigInstance()->getScoreboardBgUri(scoreboard->theme);
        parent->addChild(scoreboard);
        scoreboard->setPraise(praise);
        // Comes after addChild because Node::onEnter resumes a node's listeners: entering the
        // scene later would undo the pause that showResult puts on the touches.
        scoreboard->showResult(stars, score);
        return scoreboard;
    }

    cocos2d::Node* showStickerBoard(cocos2d::Node* parent, int zOrder, int tag, cocos2d::Node* target,
                                    Next next) override {
        // SelectionMode is fixed here; the caller chooses only the z order, the tag and the
        // callback.
        StickerBoard2Layer* board = StickerBoard2Layer::create(StickerBoard2Layer::SelectionMode);
        if (!board) return nullptr;
        board->setCallback(target, next);
        board->setTag(tag);
        parent->addChild(board, zOrder);
        return board;
    }

    void showStoryPage() override { Page::StoryPageLayer::show(); }
};

PageRewardScreens pageScreens;

// Declared after pageScreens because statics of one source file are constructed in order, so the
// object exists before its address is handed over.
struct Registration {
    Registration() { RewardScreens::set(&pageScreens); }
} registration;

}  // namespace

}  // namespace Quiz
}  // namespace QvApp
