/*
 * Builds a tap question around one sense and plays that sense's picture when the right object is
 * tapped. getData shuffles the objects, makes the first one the answer and takes the sense from
 * its category; distractorSenses then limits which objects may stand beside it. The chosen sense
 * stays in targetSense, from which the tap handler later forms the picture's id and its frame
 * files. Scene nodes supply the places of the bubbles and of the sense picture.
 */
#include "games/world/FiveSensesQuiz.h"

#include <map>

#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "dom/DomEffects.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/world/WorldPlayData.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldSceneSchema.h"

namespace QvApp {
namespace Quiz {

namespace {
const char* const PlaceholderId = "rws195_bubble_placeholder_{0}";
// Filled with the answer's category, so a category needs a scene node named after it to be
// playable.
const char* const SensePictureId = "rws195_{0}_sense_1";
const char* const SenseFrame = "common/scenes/scene195/rws195_{0}_sense_{1}.png";
const int PlaceholderCount = 5;

// A still sprite record of a scene node: its picture where the scene puts it.
Schema::AttributeSpriteSchema* sceneNodeSchema(const Schema::RealWorldSceneObjectSchema& node) {
    auto* schema = new Schema::AttributeSpriteSchema();
    // The node id becomes the selector, which is how onSolutionSpriteClicked finds the sense
    // picture again.
    schema->selector = node.id;
    schema->imageUri = node.imagePath;
    schema->position = node.position;
    schema->opacity = static_cast<uint8_t>(node.opacity);
    schema->isClickable = false;
    return schema;
}
// The option's name flies up from it (kept off the picture itself, where a child would see it drawn).
void showOptionName(cocos2d::Node* node) {
    auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(node);
    if (sprite && sprite->getSchema() && sprite->getSchema()->object)
        Common::DomEffects::showFlyingMessageOnNode(node, sprite->getSchema()->object->label);
}
}  // namespace

using Common::Utilities;

FiveSensesQuiz* FiveSensesQuiz::create() { return createQuizLayer<FiveSensesQuiz>(); }

// The table is not symmetric: a touch object may stand beside a sight answer, but no sight object
// beside a touch answer. No sense lists itself, and getData relies on that to keep a single right
// option.
const std::vector<std::string>& FiveSensesQuiz::distractorSenses(const std::string& target) {
    // One word for hearing everywhere: the catalogue writes "hear", the sense picture is named so.
    static const std::map<std::string, std::vector<std::string>> table = {
        {"sight", {"smell", "hear", "touch"}}, {"hear", {"sight", "smell", "taste"}},
        {"smell", {"sight", "hear", "touch"}}, {"touch", {"smell", "hear"}},
        {"taste", {"sight", "hear", "touch"}}};
    // Static, because the function returns a reference that has to outlive the call.
    static const std::vector<std::string> none;
    auto found = table.find(target);
    return found == table.end() ? none : found->second;
}

Schema::AttributeQuizSchema* FiveSensesQuiz::getData() {
    QuizSet* set = openPlayData(PlaySetChoice{{}, true, false}).set;
    if (!set) return nullptr;
    if (set->isFullBleed) applyFullBleed();

    World::DataCheck check(ClassName, set);
    std::vector<Schema::RealWorldSceneObjectSchema*> placeholders;
    for (int n = 1; n <= PlaceholderCount; ++n)
        placeholders.push_back(check.sceneObject(SceneId, Utilities::format(PlaceholderId, Utilities::itos(n))));
    std::vector<Schema::RealWorldObjectSchema*> pool = check.shuffledSet(set->objectSrc, 1);
    if (!check.ok()) return nullptr;

    Schema::RealWorldObjectSchema* answer = pool.front();
    // Must be set before the picture lookup and the choice of distractors, which both depend on
    // it.
    targetSense = answer->category;
    Schema::RealWorldSceneObjectSchema* sensePicture =
        check.sceneObject(SceneId, Utilities::format(SensePictureId, targetSense));
    if (!sensePicture) return nullptr;

    std::vector<Schema::RealWorldObjectSchema*> chosen = {answer};
    const std::vector<std::string>& others = distractorSenses(targetSense);
    // For a pool of bell (hear), drum (hear), rose (smell) and lamp (sight), the bell is the
    // answer, the drum is passed over and rose and lamp join it. The answer cannot be added twice,
    // as its own category is not in the list. With few fitting objects some bubbles stay empty.
    for (Schema::RealWorldObjectSchema* object : pool) {
        if (chosen.size() >= static_cast<size_t>(PlaceholderCount)) break;
        if (std::find(others.begin(), others.end(), object->category) != others.end()) chosen.push_back(object);
    }
    // The answer was put in first, so without this shuffle it would stand in the first bubble each
    // time.
    World::shuffleList(chosen);

    quizSchema = createSetQuestionSchema(*set);
    placeholderPositions.clear();
    for (Schema::RealWorldSceneObjectSchema* placeholder : placeholders) {
        quizSchema->spriteSchemas.push_back(sceneNodeSchema(*placeholder));
        placeholderPositions.push_back(placeholder->position);
    }
    // chosen holds at most PlaceholderCount objects and there is one position per placeholder, so
    // k stays in range for both.
    for (size_t k = 0; k < chosen.size(); ++k) {
        auto* option = createStaticSpriteSchema(chosen[k]->imagePath, placeholderPositions[k]);
        option->object = chosen[k];
        option->selector = "sense_option";
        option->isClickable = true;
        option->isSilent = false;
        option->isSolution = chosen[k]->category == targetSense;
        quizSchema->spriteSchemas.push_back(option);
    }
    quizSchema->spriteSchemas.push_back(sceneNodeSchema(*sensePicture));
    return quizSchema;
}

void FiveSensesQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void FiveSensesQuiz::onSolutionSpriteClicked(cocos2d::Node* node) {
    setEndOfQuizDelay(1.0f);
    // If the picture is not found, only the animation is skipped and the answer still counts.
    if (cocos2d::Node* picture = Common::DomUtils::querySelector(this, Utilities::format(SensePictureId, targetSense))) {
        auto* animation = cocos2d::Animation::create();
        for (const char* frame : {"1", "2"}) animation->addSpriteFrameWithFile(Utilities::format(SenseFrame, targetSense, frame));
        animation->setDelayPerUnit(0.25f);
        // Two frames of 0.25 s make half a second, so four rounds last 2 s.
        picture->runAction(cocos2d::Repeat::create(cocos2d::Animate::create(animation), 4));
    }
    showOptionName(node);
    showSparkle(node);
    callBaseOnSolutionSpriteClicked(this, node);
}

void FiveSensesQuiz::onNonSolutionSpriteClicked(cocos2d::Node* node) {
    forwardOnNonSolutionSpriteClicked(this, node);
    showOptionName(node);
}

}  // namespace Quiz
}  // namespace QvApp
