#pragma once

namespace cocos2d {
class Node;
}

namespace QvApp {
namespace Quiz {

struct PraiseEntry;

// The screens the quiz framework shows but does not build: the end-of-quiz scoreboard, the sticker
// reward board and the story page. The pages register their maker once (set); the framework asks
// through get() and goes on without the screen when nothing is registered.
class RewardScreens {
public:
    // Called as (target->*next)(screen) when the child goes on. A target passes its handler as
    // static_cast<RewardScreens::Next>(&Target::onNext).
    using Next = void (cocos2d::Node::*)(cocos2d::Node*);

    virtual ~RewardScreens() = default;

    // Adds the scoreboard for a finished quiz to `parent` and starts its reveal of the stars, the
    // praise (not owned, may be null) and the score. Null when it cannot be made.
    virtual cocos2d::Node* showScoreboard(cocos2d::Node* parent, cocos2d::Node* target, Next next,
                                          const PraiseEntry* praise, int stars, int score) = 0;
    // Adds the sticker board in its selection mode to `parent` at `zOrder`, tagged `tag`. Null when
    // it cannot be made.
    virtual cocos2d::Node* showStickerBoard(cocos2d::Node* parent, int zOrder, int tag, cocos2d::Node* target,
                                            Next next) = 0;
    // Shows the story page over the running scene.
    virtual void showStoryPage() = 0;

    // The registered screens; null until the pages register theirs. Not owned.
    static RewardScreens* get();
    static void set(RewardScreens* screens);
};

}  // namespace Quiz
}  // namespace QvApp
