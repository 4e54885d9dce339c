/*
 * Builds a counting round from a stored scene and numbers the objects as they are tapped. getData
 * turns the scene's objects, less the set's exclusions, into sprite records and marks the ones to
 * count as solutions; loadView passes them to the shared loader for absolute positions. Each
 * solution tap then advances countedItems, which getData sets back to zero, and that counter gives
 * both the number drawn on the object and the id of the number spoken.
 */
#include "games/numbers/CountItemQuizLayer.h"

#include <string>
#include <vector>

#include "2d/Label.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "controls/QvLabel.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "realworld/RealWorldSceneStore.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldSceneSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

namespace {
const char* const CountCircleImagePath = "common/chrome/quiz/circle_small_0.png";
const char* const MatchKey = "count_objects_in_scene";
constexpr int CountCircleZOrder = 1001;
constexpr float CountLabelSize = 24.0f;
constexpr float SparkleVolume = 0.4f;
}  // namespace

CountItemQuizLayer* CountItemQuizLayer::create() { return createQuizLayer<CountItemQuizLayer>(); }

// The record is allocated here and handed to the caller as a raw pointer; getData deletes the ones
// it has made when it gives up the round.
Schema::AttributeSpriteSchema* CountItemQuizLayer::createSceneObjectSpriteSchema(
    Schema::RealWorldSceneObjectSchema* object, const cocos2d::Vec2& position) {
    auto* schema = new Schema::AttributeSpriteSchema();
    schema->imageUri = object->imagePath;
    schema->selector = object->id;
    schema->position = position;
    schema->zOrder = object->zIndex;
    schema->isHole = false;
    schema->raisesWhileDragging = false;
    return schema;
}

Schema::AttributeQuizSchema* CountItemQuizLayer::getData() {
    QuizPlayData play = openOwnPlayData(QuizFileName);
    if (!play) return nullptr;
    // Held in a member so that the file read for this play outlives the local `play`.
    quizData = play.fresh;
    const QuizSet& set = *play.set;
    countedItems = 0;

    Schema::RealWorldSceneSchema* scene = RealWorld::RealWorldSceneStore::getInstance()->getScene(set.objectSrc);
    // Checked before anything is allocated, so this return has nothing to free.
    if (!scene) {
        cocos2d::log("%s: set \"%s\" names the unknown scene \"%s\"; the quiz is skipped", ClassName, set.id.c_str(),
                     set.objectSrc.c_str());
        return nullptr;
    }
    std::vector<std::string> excluded;
    for (const auto& entry : set.sceneExclusionList) excluded.push_back(entry.objectId);
    const auto objects =
        RealWorld::RealWorldSceneStore::getInstance()->filterSceneObjectsWithExclusionList(scene->objects, excluded);

    auto* loader = Common::ResourceLoader::getInstance();
    auto* quiz = new Schema::AttributeQuizSchema();
    quiz->backgroundUri = scene->backgroundImage;
    // The audio id is filled in with the raw key and then looked up, whereas the text below is
    // localised first, sentence and word separately, and joined afterwards.
    quiz->questionAudio = loader->getAudio(loader->format(set.bgMusic, set.customKey2));
    quiz->questionBarColor = set.qsBgColor;
    quiz->questionText = loader->format(loader->getLocString(set.question), loader->getLocString(set.customKey2));

    // Scenery larger than this cannot be tapped, so it never counts as a wrong answer.
    const cocos2d::Size area = getQuizAreaSize();
    const float tallest = area.height / 2;
    const float widest = area.width / 3;
    int toCount = 0;
    for (Schema::RealWorldSceneObjectSchema* object : objects) {
        Schema::AttributeSpriteSchema* schema = createSceneObjectSpriteSchema(object, object->position);
        // A substring test: a key "cat" would match "cat_1" and "black_cat" alike. The size limits
        // are tested only when it fails, so an object to count stays tappable however large it is.
        if (object->id.find(set.customKey1) != std::string::npos) {
            schema->isSolution = true;
            ++toCount;
            // The first match becomes the question picture as a clone, a record separate from the
            // one in spriteSchemas.
            if (!quiz->questionImage) quiz->questionImage = schema->clone();
        } else if (object->height > tallest || object->width > widest) {
            schema->isClickable = false;
        }
        quiz->spriteSchemas.push_back(schema);
    }
    if (toCount == 0) {
        // Nothing to count: a wrong tap would end the round with a score.
        cocos2d::log("%s: set \"%s\" has no object \"%s\" to count in \"%s\"; the quiz is skipped", ClassName,
                     set.id.c_str(), set.customKey1.c_str(), set.objectSrc.c_str());
        for (auto* schema : quiz->spriteSchemas) delete schema;
        delete quiz->questionImage;
        delete quiz;
        return nullptr;
    }
    quiz->matchKeys = {MatchKey};
    setAnalyticsIds(set.objectSrc, set.customKey2, "");
    return quiz;
}

void CountItemQuizLayer::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void CountItemQuizLayer::onSolutionSpriteClicked(cocos2d::Node* node) {
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
    // Raised before it is used, so the first object shows 1 and plays "number_1".
    ++countedItems;
    const std::string number = Common::Utilities::itos(countedItems);
    const cocos2d::Size objectSize = node->getContentSize();
    cocos2d::Sprite* circle = cocos2d::Sprite::create(CountCircleImagePath);
    // Without the circle picture the tap still counts, speaks and sparkles; only the badge is left
    // out.
    if (circle) {
        circle->setName("countCircle");
        // The circle becomes a child of the tapped node, so its position is in that node's own
        // coordinates: on a 120 by 80 object the centre is (60, 40).
        circle->setPosition(objectSize.width / 2, objectSize.height / 2);
        if (cocos2d::Label* label = Controls::QvLabel::createTextLabel(number, scaledLabelSize(CountLabelSize))) {
            const cocos2d::Size circleSize = circle->getContentSize();
            label->setPosition(circleSize.width / 2, circleSize.height / 2);
            circle->addChild(label);
        }
    }
    Services::AudioManager::getInstance()->playAudioFromId("number_" + number);
    showSparkleWithVolume(node, SparkleVolume);
    if (circle) node->addChild(circle, CountCircleZOrder);
}

}  // namespace Quiz
}  // namespace QvApp
