/*
 * Resolves a cursor in stages: an opened quiz set, then an object of the catalogue set which that
 * quiz set names, then a sprite of the object's picture. openCharacterPlay calls chooseCharacter,
 * which calls chooseSet, and each stage ends the chain on failure, so a caller tests one result.
 * TracingPlay carries the choice from stage to stage. Pages that follow the launch's set index
 * start at chooseLaunchSet instead, which touches no TracingCursor. The colour helpers work on the
 * shared ColorPicker instance, so a pick made there outlasts a single play.
 */
#include "games/literacy/TracingCharacter.h"

#include <climits>

#include "base/Log.h"
#include "controls/ColorPicker.h"
#include "controls/TraceableSprite.h"
#include "controls/div.h"
#include "dom/DomUtils.h"
#include "framework/QuizBaseLayer.h"
#include "framework/QuizData.h"
#include "games/literacy/TracingLaunchSet.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {
namespace Tracing {

bool chooseSet(QuizBaseLayer& layer, TracingCursor& cursor, TracingPlay& play, bool takesLinkSet) {
    // Clearing the play first means that a failed call leaves no set, character or count of an
    // earlier play behind.
    play = TracingPlay();
    const QuizPlayData opened = layer.openPlayData(cursorSetChoice(layer, cursor, takesLinkSet));
    if (!opened) return false;
    play.data = opened.data;
    play.set = opened.set;
    play.characterCount = static_cast<int>(play.set->objects.size());
    // An empty set must stop here. Further on, takeCharacterIndex would answer -1 for a count of 0
    // and also put the character cursor back to 0.
    if (play.characterCount == 0) {
        cocos2d::log("%s: set \"%s\" has no objects (\"%s\"); the quiz is skipped", layer.launchQuizName().c_str(),
                     play.set->id.c_str(), play.set->objectSrc.c_str());
        return false;
    }
    return true;
}

// Unlike chooseSet, this accepts a set without objects and returns true with characterCount 0, so
// the caller has to check the count before it picks an index.
bool chooseLaunchSet(QuizBaseLayer& layer, TracingPlay& play) {
    play = TracingPlay();
    const QuizPlayData opened = layer.openPlayData();
    if (!opened) return false;
    play.data = opened.data;
    play.set = opened.set;
    play.characterCount = static_cast<int>(play.set->objects.size());
    return true;
}

const Schema::RealWorldObjectSchema* catalogueCharacter(const std::string& quizName, const QuizSet& set, int index) {
    auto* catalogue = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet(set.objectSrc);
    // A missing catalogue set counts as size 0, so the range test below rejects every index for it
    // and the pointer is not dereferenced. A null entry inside the range ends in the same log
    // line.
    const int size = catalogue ? static_cast<int>(catalogue->objects.size()) : 0;
    const Schema::RealWorldObjectSchema* object =
        index >= 0 && index < size ? catalogue->objects[static_cast<size_t>(index)] : nullptr;
    if (!object)
        cocos2d::log("%s: set \"%s\": the catalogue set \"%s\" has no character %d (it holds %d); the quiz is skipped",
                     quizName.c_str(), set.id.c_str(), set.objectSrc.c_str(), index, size);
    return object;
}

bool chooseCharacter(QuizBaseLayer& layer, TracingCursor& cursor, TracingPlay& play, bool takesLinkSet) {
    if (!chooseSet(layer, cursor, play, takesLinkSet)) return false;
    // The cursor moves on here, before the catalogue lookup and the picture are known to succeed.
    // With 3 characters and the cursor at 1, this play takes 1 and leaves 2 even if it is then
    // skipped, so the next play does not stick on the same character. The count comes from the
    // quiz set while the index is used on the catalogue set, whose length may differ;
    // catalogueCharacter does its own range check for that reason.
    play.characterIndex = takeCharacterIndex(cursor, play.characterCount);
    play.character = catalogueCharacter(layer.launchQuizName(), *play.set, play.characterIndex);
    return play.character != nullptr;
}

Controls::TraceableSprite* openCharacterPlay(QuizBaseLayer& layer, TracingCursor& cursor, TracingPlay& play,
                                             bool takesLinkSet) {
    if (!chooseCharacter(layer, cursor, play, takesLinkSet)) return nullptr;
    const std::string quizName = layer.launchQuizName();
    // The character can be dereferenced because chooseCharacter returns true only with a non-null
    // one.
    Controls::TraceableSprite* sprite = createTracingSprite(*play.character, cocos2d::Vec2::ZERO);
    if (!sprite)
        cocos2d::log("%s: set \"%s\": no picture for the character \"%s\"; the quiz is skipped", quizName.c_str(),
                     play.set->id.c_str(), play.character->id.c_str());
    return sprite;
}

Controls::TraceableSprite* createTracingSprite(const Schema::RealWorldObjectSchema& character,
                                               const cocos2d::Vec2& position) {
    float scale = 1.0f;
    // An object without an image path gives null here without asking the sprite factory, so both
    // kinds of missing picture reach the caller as the same null.
    auto* sprite = character.imagePath.empty()
                       ? nullptr
                       : Controls::TraceableSprite::createTraceableSprite(character.imagePath, scale);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    Common::DomUtils::setSelector(sprite, TracingSpriteSelector);
    Common::DomUtils::setAttribute(sprite, CharacterAttribute, character.id);
    return sprite;
}

Controls::TraceableSprite* createPageTracingSprite(QuizBaseLayer& layer, const std::string& quizName,
                                                   const Schema::RealWorldObjectSchema& character) {
    const cocos2d::Size area = layer.getQuizAreaSize();
    // The position is half the area on each axis: an area of 1000 x 600 gives (500, 300).
    auto* sprite = createTracingSprite(character, cocos2d::Vec2(area.width / 2, area.height / 2));
    if (!sprite) cocos2d::log("%s: no picture for \"%s\"; the quiz is skipped", quizName.c_str(), character.id.c_str());
    return sprite;
}

Controls::div* addPageSquare(cocos2d::Node* layer, float side, const cocos2d::Vec2& position,
                             const cocos2d::Color3B& color, const std::string& selector,
                             std::function<void()> onClick) {
    // A null layer shares the failure path of a failed create, so no square is made without a
    // parent to hold it.
    auto* square = layer ? Controls::div::create() : nullptr;
    if (!square) return nullptr;
    square->setContentSize(cocos2d::Size(side, side));
    square->setPosition(position);
    square->setColor(color);
    square->setOpacity(255);
    Common::DomUtils::setSelector(square, selector);
    square->onClick(std::move(onClick));
    // INT_MAX is the highest local z order, so the square is drawn over siblings with a lower one,
    // such as the colour board that putColorBoard adds at 6000.
    layer->addChild(square, INT_MAX);
    return square;
}

void applyTracingParameters(Controls::TraceableSprite* sprite) {
    // Null is accepted, so the result of a failed sprite creation can be passed on unchecked.
    if (!sprite) return;
    sprite->setallowedDeviation(12);
    sprite->isDrawing = true;
    sprite->setFrontWindow(14);
    sprite->setAllowedDeviationBuffer(15);
}

cocos2d::Node* putColorBoard(cocos2d::Node* layer, Schema::AttributeQuizSchema* quiz) {
    if (!layer || !quiz) return nullptr;
    cocos2d::Node* board =
        Controls::ColorPicker::getInstance()->getColorBoardWithCustomMenu(quiz->colorBoards, cocos2d::Vec2::ZERO);
    if (board) layer->addChild(board, 6000);
    return board;
}

std::string ensurePaletteColor(const std::string& fallbackHex) {
    auto* picker = Controls::ColorPicker::getInstance();
    std::string index = picker->getColorIndexFromColor4B(picker->getColor());
    // Nothing picked yet counts as no palette colour, though the picker's resting white is one: the
    // trace would be drawn in the sprite's no-pick blue and the letter repainted in that white.
    if (index.empty() || picker->noColorSelected()) {
        picker->setColor(Common::Utilities::parseHexColor4B(fallbackHex));
        // The index is looked up again from the colour the picker now holds, because the earlier
        // one belonged to the replaced pick.
        index = picker->getColorIndexFromColor4B(picker->getColor());
    }
    return index;
}

}  // namespace Tracing
}  // namespace Quiz
}  // namespace QvApp
