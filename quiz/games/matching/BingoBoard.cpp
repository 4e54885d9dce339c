/*
 * Builds the rounds that BingoQuiz and BingoQuizV2 play: it filters the set's objects, shuffles
 * them into a list and chooses the called one. startBingoRound comes first, because the question,
 * the match test and the analytics id read the keys and the called object from the round it
 * returns. The quiz then turns the shown entries into picture records. The round holds plain
 * pointers to catalogue objects and deletes none of them.
 */
#include "games/matching/BingoBoard.h"

#include <cmath>

#include "framework/PermutationShuffle.h"
#include "framework/QuizData.h"
#include "games/matching/RoundRules.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {
namespace Matching {

using Common::Utilities;
using Schema::RealWorldObjectSchema;

namespace {

const char* const kNameKey = "name";

Schema::RealWorldTypeSchema* objectSet(const QuizSet* set) {
    return RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSetWithoutObjectIds(set->objectSrc, set->excludeObjectIds);
}

}  // namespace

BingoRound startBingoRound(const QuizSet* set, int rows, int columns) {
    auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    BingoRound round;
    round.propertyKey1 = set->customKey1;
    round.propertyKey2 = set->customKey2;
    Schema::RealWorldTypeSchema* type = objectSet(set);
    // The loop below uses the pointer tested here, so this relies on skipRound not returning.
    if (!type) skipRound(set, "no catalogue set \"" + set->objectSrc + "\"");
    for (RealWorldObjectSchema* object : type->objects) {
        // An empty key filters nothing; with a key given, an object without a value for it stays
        // off the board.
        if (!round.propertyKey1.empty() && store->getObjectProperty(object, round.propertyKey1).empty()) continue;
        if (!round.propertyKey2.empty() && store->getObjectProperty(object, round.propertyKey2).empty()) continue;
        round.board.insert(round.board.end(), 3, object);
    }
    if (round.board.empty())
        skipRound(set, "no object of \"" + set->objectSrc + "\" has \"" + round.propertyKey1 + "\" and \"" + round.propertyKey2 + "\"");
    round.sink = store->getObject(set->customKey3);
    if (!round.sink) skipRound(set, "no sink object \"" + set->customKey3 + "\"");
    round.permutationId = shuffleWithPermutationId(round.board.begin(), round.board.end());

    // One object gives 3 entries and a 1 x 1 board, two give 6 and a side of 2, three give 9 and a
    // side of 3. With 3 x 2 asked for, two objects make 2 x 2.
    const int side = static_cast<int>(std::sqrt(static_cast<double>(round.board.size())));
    round.rows = std::min(rows, side);
    round.columns = std::min(columns, side);
    // The bound is the count of shown cells, not the list's size: an object called from further
    // down might have no picture on the board.
    round.called = round.board[static_cast<size_t>(Utilities::getRandomNumberWithinRange(0, round.rows * round.columns))];
    round.calledValue = store->getObjectProperty(round.called, round.propertyKey1);
    return round;
}

void setBingoQuestion(Schema::AttributeQuizSchema* quiz, const QuizSet* set, const BingoRound& round) {
    Common::ResourceLoader* loader = Common::ResourceLoader::getInstance();
    Schema::RealWorldTypeSchema* type = objectSet(set);
    const std::string setName = type ? type->id : set->objectSrc;
    const std::string question = loader->getLocString(set->question);
    const std::string word = loader->getLocString("word_" + setName);
    const std::string value = loader->getLocString(round.calledValue);
    quiz->backgroundUri = set->bgImg;
    // The order of arguments decides the templates: {0} is the set's word and {1} the value for
    // "name", and the reverse for other keys.
    if (round.propertyKey1 == kNameKey) {
        quiz->questionText = Utilities::format(question, word, value);
        quiz->questionAudio = loader->getAudio(Utilities::format(set->bgMusic, round.calledValue));
    } else {
        quiz->questionText = Utilities::format(question, value, word);
        quiz->questionAudio = loader->getAudio(
            Utilities::format(set->bgMusic, Utilities::getCanonicalNameFromId(round.propertyKey1, round.calledValue), setName));
    }
    quiz->questionBarColor = set->qsBgColor;
    quiz->idleHintEnabled = true;
}

Schema::AttributeSpriteSchema* createBingoCell(RealWorldObjectSchema* object, const cocos2d::Vec2& position,
                                               const cocos2d::Size& fit) {
    auto* r = new Schema::AttributeSpriteSchema();
    r->imageUri = object->imagePath;
    r->position = position;
    r->scale = Utilities::getScaleF(cocos2d::Size(object->width, object->height), fit);
    r->fitSize = fit;
    // Both quizzes read the object's size on a right tap and skip the jump without it.
    r->object = object;
    return r;
}

// Compares properties, not pointers, so the copies of the called object match, and so can a
// different object with the same values.
bool isBingo(const BingoRound& round, const RealWorldObjectSchema* object) {
    return RealWorld::RealWorldObjectMetaInfoStore::getInstance()->matchObjectOnProperties(
        object, round.called, {round.propertyKey1, round.propertyKey2});
}

// Without a called object the name part is empty and the id ends in an underscore.
std::string bingoFlavourId(const BingoRound& round) {
    const std::string name = round.called ? round.called->name : std::string();
    return round.propertyKey2.empty() ? Utilities::format("{0}_{1}", round.propertyKey1, name)
                                      : Utilities::format("{0}_{1}_{2}", round.propertyKey1, round.propertyKey2, name);
}

}  // namespace Matching
}  // namespace Quiz
}  // namespace QvApp
