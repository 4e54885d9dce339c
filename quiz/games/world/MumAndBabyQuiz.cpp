/*
 * Builds and plays a round in which the child finds the mother of the one baby shown. getData
 * lines up three shuffled mothers at the left, picks one and looks for the baby that carries her
 * name. The choice stays in motherName and chosenPlace, which the tap handler needs for her sound
 * and her shadow. The handler then works out a path from the sprites' positions on screen and
 * sends mother and shadow along it in two matching movements, down to the foot of the column and
 * across to the baby.
 */
#include "games/world/MumAndBabyQuiz.h"

#include <algorithm>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/world/WorldPlayData.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"

namespace QvApp {
namespace Quiz {

namespace {
const char* const SemiCircleId = "quizchrome_set1_semi_circle";
// Only measured, never drawn here: its width sets the width of the baby's column, whichever baby
// is shown.
const char* const CamelImage = "common/scenes/scene193/rws193_camel.png";
const char* const ShadowImage = "common/scenes/scene193/rws193_baby_shadow.png";
const char* const DividerImage = "common/scenes/scene193/rws193_devider.png";
// Despite its text this selector sits on the baby's sprite, and the tap handler finds the baby by
// it.
const char* const BabySelector = "mumSprite";
// Filled with the mother's place, 0 to 2 from the grid's first location on, so that each shadow
// can be found separately.
const char* const ShadowSelector = "motherShadow_{0}";
const char* const MoundSelector = "motherMound";
const float WalkTime = 2.25f;
// A mother above the foot of the column hops down off her mound before she walks.
const float HopTime = 0.4f;
const float HopHeight = 24.0f;
}  // namespace

using cocos2d::Vec2;
using Common::Utilities;

MumAndBabyQuiz* MumAndBabyQuiz::create() { return createQuizLayer<MumAndBabyQuiz>(); }

Schema::AttributeQuizSchema* MumAndBabyQuiz::getData() {
    QuizSet* set = openPlayData(PlaySetChoice{{}, true, false}).set;
    if (!set) return nullptr;
    if (set->isFullBleed) applyFullBleed();
    // Read after applyFullBleed, so that any change it makes to the visible size is taken into
    // account.
    const float columnHeight = Utilities::getVisibleSize().height - TopStripHeight;

    World::DataCheck check(ClassName, set);
    Schema::RealWorldObjectSchema* semiCircle = check.object(SemiCircleId);
    std::vector<Schema::RealWorldObjectSchema*> mothers = check.shuffledSet(set->customKey2, 3);
    std::vector<Schema::RealWorldObjectSchema*> babies = check.orderedSet(set->customKey1, 1);
    if (!check.ok()) return nullptr;

    const int chosen = Utilities::getRandomNumberWithinRange(0, 3);
    // Kept next to the name because shadows are numbered by place, not by mother.
    chosenPlace = chosen;
    motherName = mothers[static_cast<size_t>(chosen)]->name;
    Schema::RealWorldObjectSchema* baby = nullptr;
    // Only the name links a baby to its mother; if two babies share it, the first in catalogue
    // order is taken.
    for (Schema::RealWorldObjectSchema* candidate : babies)
        if (candidate->name == motherName) {
            baby = candidate;
            break;
        }
    // The set check asked for just one baby, which may belong to another mother, so this case
    // needs its own failure before baby is used.
    if (!baby) {
        check.fail("has no baby named \"" + motherName + "\" in \"" + set->customKey1 + "\"");
        return nullptr;
    }

    const Vec2 o = getQuizAreaOrigin();
    const float w = getQuizAreaSize().width;
    // The column stands above the home button's strip, where a finger reaches every mother.
    const cocos2d::Size semi = Utilities::getSpriteDimensions(semiCircle->imagePath);
    // The clearance raises the bottom edge and is taken off the height again, so the top stays at
    // 90% of columnHeight above the origin however large it is.
    const cocos2d::Rect motherRect(o.x + 15, o.y + World::NavigationBarClearance, semi.width,
                                   0.9f * columnHeight - World::NavigationBarClearance);
    Controls::GridSchema* motherGrid =
        Controls::LayoutHelper::getLocationsInGrid(motherRect, Controls::LayoutGrid::Kind6, 3, 1);
    const cocos2d::Size camel = Utilities::getSpriteDimensions(CamelImage);
    // The right edge lies at 90% of the area's width: with an origin of 0, a width of 1000 and a
    // picture 250 wide the column spans 650 to 900.
    Controls::GridSchema* babyGrid = Controls::LayoutHelper::getLocationsInGrid(
        cocos2d::Rect(0.9f * w - camel.width + o.x, o.y, camel.width, columnHeight), Controls::LayoutGrid::Kind6, 1, 1);

    quizSchema = createSetQuestionSchema(*set);
    // The second condition guards against a grid that returns fewer than three places.
    for (size_t i = 0; i < 3 && i < motherGrid->locations.size(); ++i) {
        Schema::RealWorldObjectSchema* mother = mothers[i];
        const Vec2 place = motherGrid->locations[i];
        auto* schema = new Schema::AttributeSpriteSchema();
        schema->imageUri = mother->imagePath;
        schema->object = mother;
        schema->position = place;
        // Far above the baby's 502, so the mother is drawn in front where the two overlap at the
        // end of her walk.
        schema->zOrder = 20000;
        schema->selector = "mother";
        schema->isSolution = static_cast<int>(i) == chosen;
        quizSchema->spriteSchemas.push_back(schema);
        // She stands on her ledge of ground, the column's semicircle, its grass at her feet: no
        // mother stands in the sky.
        auto* mound = createSpriteSchemaFromSource(semiCircle->imagePath,
                                                   place - Vec2(0.0f, 0.5f * mother->height + 0.38f * semi.height));
        // With a mother 200 high and a semicircle 100 high, centred on their positions, the
        // mound's centre lies 138 below hers. Its top is then 88 below her centre and her feet 100
        // below, so she sinks 12 into the grass. The level 499 keeps it behind her shadow at 500.
        mound->zOrder = 499;
        mound->isClickable = false;
        mound->selector = MoundSelector;
        quizSchema->spriteSchemas.push_back(mound);
        auto* shadow =
            createSpriteSchemaFromSource(ShadowImage, place - Vec2(0.1f * mother->width, 0.45f * mother->height));
        shadow->zOrder = 500;
        shadow->isClickable = false;
        shadow->selector = Utilities::format(ShadowSelector, Utilities::itos(static_cast<int>(i)));
        quizSchema->spriteSchemas.push_back(shadow);
    }
    auto* divider =
        createSpriteSchemaFromSource(DividerImage, Vec2(motherGrid->rect.getMaxX(), motherGrid->rect.getMidY()));
    divider->zOrder = 500;
    divider->isClickable = false;
    quizSchema->spriteSchemas.push_back(divider);

    auto* babySchema = createSpriteSchemaFromSource(baby->imagePath, babyGrid->locations.front());
    babySchema->selector = BabySelector;
    babySchema->zOrder = 502;
    babySchema->isClickable = false;
    // Babies of different picture sizes are given the same cell to fit.
    babySchema->fitSize = babyGrid->cellSize;
    quizSchema->spriteSchemas.push_back(babySchema);
    // bgImg is a pattern, completed with the chosen baby's key, so the background changes with the
    // answer.
    quizSchema->backgroundUri = Utilities::format(set->bgImg, baby->backgroundKey);
    return quizSchema;
}

void MumAndBabyQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void MumAndBabyQuiz::onSolutionSpriteClicked(cocos2d::Node* mother) {
    callBaseOnSolutionSpriteClicked(this, mother);
    showSparkle(mother);
    playAudioById(motherName);
    cocos2d::Node* baby = Common::DomUtils::querySelector(this, BabySelector);
    if (!baby) return;
    // She stops beside her baby, on the ground it stands on: a baby is smaller than its mother, and
    // she would hide it standing in front of it. She goes there on the ground: a mother higher up
    // the column hops down to its foot, where the lowest mother stands, and walks on from there.
    const cocos2d::Rect b = baby->getBoundingBox(), m = mother->getBoundingBox();
    // Positions are taken as sprite centres in one shared parent. For a baby whose box starts at x
    // 700, y 100 and a mother 200 by 300 the target is (610, 250): her feet are level with the
    // baby's at 100, and her right edge at 710 overlaps it by only 10.
    const Vec2 target(b.getMinX() - 0.45f * m.size.width, b.getMinY() + m.size.height / 2);
    // Starting from her own height means foot can never be above her, so down.y is zero or
    // negative.
    float foot = mother->getPositionY();
    for (cocos2d::Node* other : Common::DomUtils::querySelectorAll(this, "mother"))
        foot = std::min(foot, other->getPositionY());
    const Vec2 down(0.0f, foot - mother->getPositionY());
    // Measured from where the hop ends, so down and walk add up to the whole way to target. With
    // mothers at 500, 300 and 100 the top one first drops 400 and then walks from height 100.
    const Vec2 walk = target - (mother->getPosition() + down);
    cocos2d::Node* shadow =
        Common::DomUtils::querySelector(this, Utilities::format(ShadowSelector, Utilities::itos(chosenPlace)));
    // Builds fresh actions on each call, because one action object cannot drive two nodes. Mother
    // and shadow get the same distances and times and differ only in the height of the hop.
    auto way = [down, walk](float hop) {
        // The lowest mother has nowhere to drop, so a delay of zero takes the hop's place; a null
        // there would end the sequence's argument list before the walk.
        cocos2d::FiniteTimeAction* first =
            down.y < 0 ? static_cast<cocos2d::FiniteTimeAction*>(cocos2d::JumpBy::create(HopTime, down, hop, 1))
                       : cocos2d::DelayTime::create(0.0f);
        return cocos2d::Sequence::create(first, cocos2d::MoveBy::create(WalkTime, walk), nullptr);
    };
    runAction(cocos2d::Sequence::create(cocos2d::CallFunc::create([mother, shadow, way] {
                                            mother->runAction(way(HopHeight));
                                            // With a hop height of 0 the shadow slides straight
                                            // down while she arcs above it, and both land together
                                            // with their offset unchanged.
                                            if (shadow) shadow->runAction(way(0.0f));
                                        }),
                                        cocos2d::DelayTime::create(WalkTime), nullptr));
}

// Completion goes straight to the base and does not itself wait for the walk.
void MumAndBabyQuiz::onQuizProcessingComplete() { callBaseQuizProcessingComplete(this); }

}  // namespace Quiz
}  // namespace QvApp
