// The shape holes, the healthy plate and the life cycle, whose pieces are dragged into holes,
// played through the whole program.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WorldPlay.h"
#include "WorldRows.h"
#include "2d/Label.h"
#include "base/Director.h"
#include "framework/QuizBaseLayer.h"

namespace curiola::games {
namespace {

// The least height (points) a stage's name is written at on the ring: a child reads it from a
// tablet held at arm's length.
constexpr float kLeastNameHeight = 9.0f;

// The first label under the node, depth first.
cocos2d::Label* captionOf(cocos2d::Node* node) {
    if (auto* label = dynamic_cast<cocos2d::Label*>(node)) return label;
    for (cocos2d::Node* child : node->getChildren())
        if (cocos2d::Label* found = captionOf(child)) return found;
    return nullptr;
}

// The four stages' names on the ring, as a child sees them before placing a piece: each written as
// tall as the others and at least kLeastNameHeight (a long name such as "Frogspawn" is not shrunk to
// a speck), inside the window and none over another.
void namesReadable(GameSession& s) {
    std::vector<cocos2d::Rect> names;
    for (int n = 1; n <= 4; ++n) {
        cocos2d::Node* place = s.find("selector_" + std::to_string(n));
        ASSERT_NE(place, nullptr) << "the name of stage " << n;
        cocos2d::Label* caption = captionOf(place);
        ASSERT_NE(caption, nullptr) << "stage " << n << " has a written name";
        names.push_back(screenBox(caption));
    }
    float tallest = 0;
    for (const cocos2d::Rect& name : names) tallest = std::max(tallest, name.size.height);
    const cocos2d::Vec2 o = cocos2d::Director::getInstance()->getVisibleOrigin();
    const cocos2d::Size v = cocos2d::Director::getInstance()->getVisibleSize();
    const cocos2d::Rect window(o.x, o.y, v.width, v.height);
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_GE(names[i].size.height, 0.95f * tallest) << "stage " << i + 1 << "'s name is written smaller than the others";
        EXPECT_GE(names[i].size.height, kLeastNameHeight) << "stage " << i + 1 << "'s name is too small to read";
        EXPECT_TRUE(window.containsPoint(names[i].origin) &&
                    window.containsPoint(cocos2d::Vec2(names[i].getMaxX(), names[i].getMaxY())))
            << "stage " << i + 1 << "'s name runs off the window";
        for (size_t j = i + 1; j < names.size(); ++j)
            EXPECT_FALSE(names[i].intersectsRect(names[j])) << "the names of stages " << i + 1 << " and " << j + 1 << " overlap";
    }
}

// A row of one set of the life cycle, reached through the seed of the set order: its names are
// read, then it is played.
QuizPlay lifeCycleSetRow(uint32_t seed, const std::string& setId) {
    QuizPlay r = world::row("LifeCycleQuiz", [setId](GameSession& s) {
        ASSERT_NE(s.currentQuiz(), nullptr);
        EXPECT_EQ(s.currentQuiz()->getCurrentSetId(), setId) << "the seed opens the set";
        namesReadable(s);
        world::afterTheHand(world::carryThePieces("life_cycle_stage", "pegholehash", 0.5f))(s);
    });
    r.seed = seed;
    r.name = "LifeCycleQuiz_" + setId;
    return r;
}

}  // namespace

std::vector<QuizPlay> fillShapeHolesHealthIsWealthLifeCycleRows() {
    using namespace world;
    std::vector<QuizPlay> rows = {row("FillShapeHolesQuiz", afterTheHand(carryThePieces("shape_piece", "darkholehash", 0.6f))),
                                  row("HealthIsWealthQuiz", carryThePieces("health_food", "pegholehash", 0.5f)),
                                  row("LifeCycleQuiz", afterTheHand(carryThePieces("life_cycle_stage", "pegholehash", 0.5f)))};
    rows.push_back(lifeCycleSetRow(1, "cycle_frog"));
    rows.push_back(lifeCycleSetRow(2, "cycle_chicken"));
    rows.push_back(lifeCycleSetRow(3, "cycle_plant"));
    rows.push_back(lifeCycleSetRow(4, "cycle_butterfly"));
    return rows;
}

}  // namespace curiola::games
