/*
 * Builds and plays a round in which one of two creatures belongs to the home on show. getData
 * takes two creatures from a shuffled set, picks one as the answer and finds its home and at-home
 * picture by name. It keeps the name and the picture's path in answerName and atHomeImage for the
 * tap and completion handlers, so it has to succeed before either runs. Both handlers look the
 * home sprite up again by selector, and their delays belong together: the tap hides the home after
 * 2.25 seconds, completion acts 2.5 seconds after its call.
 */
#include "games/world/HomeSweetHomeQuiz.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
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
// The numbers in the ids do not follow the order on screen: the upper creature stands on habitat2
// and the lower one on habitat1.
const char* const UpperHabitatId = "quizchrome_set1_semicircle_habitat2";
const char* const LowerHabitatId = "quizchrome_set1_semicircle_habitat1";
const char* const HomeHabitatId = "quizchrome_set1_semicircle_habitat3";
const char* const PathId = "quizchrome_set1_path_habitat";
const char* const HomeSelector = "homeSprite";

// The first object of the list with that name, or null.
Schema::RealWorldObjectSchema* namedObject(const std::vector<Schema::RealWorldObjectSchema*>& list, const std::string& name) {
    // The comparison is exact and the first match wins, so a second object with the same name is
    // never reached.
    for (Schema::RealWorldObjectSchema* object : list)
        if (object->name == name) return object;
    return nullptr;
}

// A creature or home: its picture, clickable unless the caller says not.
Schema::AttributeSpriteSchema* creatureSchema(Schema::RealWorldObjectSchema* object, const cocos2d::Vec2& position) {
    auto* schema = new Schema::AttributeSpriteSchema();
    schema->imageUri = object->imagePath;
    schema->object = object;
    schema->position = position;
    // Creatures and the home share this level; callers add the selector, flip and solution flag
    // themselves.
    schema->zOrder = 502;
    return schema;
}
}  // namespace

using cocos2d::Rect;
using cocos2d::Vec2;
using Common::Utilities;

HomeSweetHomeQuiz* HomeSweetHomeQuiz::create() { return createQuizLayer<HomeSweetHomeQuiz>(); }

Schema::AttributeQuizSchema* HomeSweetHomeQuiz::getData() {
    QuizSet* set = openPlayData(PlaySetChoice{{}, true, false}).set;
    if (!set) return nullptr;
    // Runs before the area's origin and size are read below, so any change it makes to them is
    // counted in the layout.
    if (set->isFullBleed) applyFullBleed();

    World::DataCheck check(ClassName, set);
    Schema::RealWorldObjectSchema* upper = check.object(UpperHabitatId);
    Schema::RealWorldObjectSchema* lower = check.object(LowerHabitatId);
    Schema::RealWorldObjectSchema* homeHabitat = check.object(HomeHabitatId);
    Schema::RealWorldObjectSchema* path = check.object(PathId);
    std::vector<Schema::RealWorldObjectSchema*> creatures = check.shuffledSet(set->customKey1, 2);
    std::vector<Schema::RealWorldObjectSchema*> homes = check.orderedSet(set->customKey2, 1);
    std::vector<Schema::RealWorldObjectSchema*> atHome = check.orderedSet(set->customKey3, 1);
    // Nothing fetched above is dereferenced or indexed before this test; the next lines rely on
    // two creatures being there.
    if (!check.ok()) return nullptr;

    const int answer = Utilities::getRandomNumberWithinRange(0, 2);
    answerName = creatures[static_cast<size_t>(answer)]->name;
    // The homes and at-home pictures were asked for with a minimum of one, so having some does not
    // mean that this creature's is among them.
    Schema::RealWorldObjectSchema* home = namedObject(homes, answerName);
    Schema::RealWorldObjectSchema* picture = namedObject(atHome, answerName);
    if (!home) check.fail("has no home named \"" + answerName + "\" in \"" + set->customKey2 + "\"");
    if (!picture) check.fail("has no at-home picture named \"" + answerName + "\" in \"" + set->customKey3 + "\"");
    // Both lookups are reported before giving up, so one run can name a missing home and a missing
    // picture together. Past this point home and picture are not null.
    if (!check.ok()) return nullptr;
    atHomeImage = picture->imagePath;

    const Vec2 o = getQuizAreaOrigin();
    const cocos2d::Size area = getQuizAreaSize();
    // Turns a rectangle into a single position by laying a grid of one row and one column over it.
    auto cell = [](const Rect& rect) {
        return Controls::LayoutHelper::getLocationsInGrid(rect, Controls::LayoutGrid::Kind6, 1, 1)->locations.front();
    };
    const cocos2d::Size upperSize = Utilities::getSpriteDimensions(upper->imagePath);
    const cocos2d::Size lowerSize = Utilities::getSpriteDimensions(lower->imagePath);
    // The rectangle's top edge lies at 95% of the area's height whatever the picture's size. With
    // an origin of 0, an area 600 high and a habitat 200 high it runs from 370 to 570.
    const Vec2 upperPoint = cell(Rect(o.x, 0.95f * area.height + o.y - upperSize.height, upperSize.width, upperSize.height));
    // The lower creature stands above the home button's strip, where a finger reaches it.
    const Vec2 lowerPoint =
        cell(Rect(o.x, o.y + World::NavigationBarClearance, lowerSize.width, lowerSize.height));

    quizSchema = createSetQuestionSchema(*set);
    quizSchema->spriteSchemas.push_back(createStaticSpriteSchema(upper->imagePath, upperPoint));
    quizSchema->spriteSchemas.push_back(createStaticSpriteSchema(lower->imagePath, lowerPoint));
    // Index 0 is the upper place and 1 the lower. The creatures come shuffled and the answer is
    // drawn separately, so neither place is tied to the right choice.
    const Vec2 creaturePoints[2] = {upperPoint, lowerPoint};
    for (int i = 0; i < 2; ++i) {
        auto* schema = creatureSchema(creatures[static_cast<size_t>(i)], creaturePoints[i]);
        schema->flipX = true;
        schema->selector = "creature";
        // True for exactly one of the two, the creature whose name went into answerName.
        schema->isSolution = i == answer;
        quizSchema->spriteSchemas.push_back(schema);
    }
    const cocos2d::Size homeSize = Utilities::getSpriteDimensions(homeHabitat->imagePath);
    // The home stands above the next button's strip and left of the hint button, all of it in sight.
    const Vec2 homePoint = cell(Rect(o.x + area.width - homeSize.width - World::NavigationBarClearance,
                                     o.y + World::NavigationBarClearance, homeSize.width, homeSize.height));
    quizSchema->spriteSchemas.push_back(createStaticSpriteSchema(homeHabitat->imagePath, homePoint));
    auto* homeSchema = creatureSchema(home, homePoint);
    // The home is only a destination; a tap on it must not count as an answer.
    homeSchema->isClickable = false;
    homeSchema->selector = HomeSelector;
    quizSchema->spriteSchemas.push_back(homeSchema);
    const cocos2d::Size pathSize = Utilities::getSpriteDimensions(path->imagePath);
    quizSchema->spriteSchemas.push_back(createStaticSpriteSchema(path->imagePath, cell(Rect(o.x, o.y, pathSize.width, pathSize.height))));
    return quizSchema;
}

void HomeSweetHomeQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    // The bar is optional, and a null one is simply left out.
    if (cocos2d::Node* bar = Utilities::getTopBarForAdsSafety("8cc729")) addChild(bar, 20000);
}

void HomeSweetHomeQuiz::onSolutionSpriteClicked(cocos2d::Node* creature) {
    callBaseOnSolutionSpriteClicked(this, creature);
    showSparkle(creature);
    // The catalogue name doubles as the audio id, so renaming a creature also changes which sound
    // is asked for.
    playAudioById(answerName);
    cocos2d::Node* home = Common::DomUtils::querySelector(this, HomeSelector);
    // Without a home only the walk is dropped; the base handling, sparkle and sound have already
    // happened.
    if (!home) return;
    // MoveTo works in the parent's coordinates, so creature and home need the same parent for this
    // position to be right.
    const Vec2 target = home->getPosition();
    runAction(cocos2d::Sequence::create(
        cocos2d::CallFunc::create([creature, target] {
            // Shrinking ends at 0.4 seconds and the walk at 1.9, which leaves the fade 0.35 of its
            // 1.5 seconds before the callback below hides the creature at 2.25. Changing one of
            // these times shifts that overlap.
            creature->runAction(cocos2d::Sequence::create(cocos2d::ScaleTo::create(0.4f, 0.7f), cocos2d::MoveTo::create(1.5f, target),
                                                          cocos2d::FadeOut::create(1.5f), nullptr));
        }),
        cocos2d::DelayTime::create(2.25f), cocos2d::CallFunc::create([home, creature] {
            // Hidden, not removed: onQuizProcessingComplete still needs this node's position for
            // the at-home picture.
            home->setVisible(false);
            creature->setVisible(false);
        }),
        nullptr));
}

void HomeSweetHomeQuiz::onQuizProcessingComplete() {
    // The wait is longer than the 2.25 seconds of the tap handler, so the home is gone before its
    // replacement appears. Shortening it below that would show both at once.
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(2.5f), cocos2d::CallFunc::create([this] {
                                            cocos2d::Node* home = Common::DomUtils::querySelector(this, HomeSelector);
                                            if (home) {
                                                if (auto* picture = cocos2d::Sprite::create(atHomeImage)) {
                                                    picture->setPosition(home->getPosition());
                                                    // Starts fully transparent, since FadeTo runs from
                                                    // the current opacity up to 255.
                                                    picture->setOpacity(0);
                                                    addChild(picture, 20000);
                                                    picture->runAction(cocos2d::FadeTo::create(0.7f, 255));
                                                }
                                            }
                                            // Called whether or not the home or picture was found,
                                            // so a failed image load cannot hold up the end of the
                                            // quiz. It does not wait for the 0.7 second fade.
                                            callBaseQuizProcessingComplete(this);
                                        }),
                                        nullptr));
}

}  // namespace Quiz
}  // namespace QvApp
