/*
 * Shared steps for quiz layers, written as free functions: forwarding events to the base layer,
 * playing sounds, and building sprite and question schemas. The forwarding functions name
 * AttributeBasedQuizLayer explicitly, so they run its own handler even when the layer's class
 * overrides it, and an override can call them without calling itself. The schema builders return
 * new objects that nothing here frees, so ownership passes to the caller.
 */
#include "framework/QuizLayerRoutines.h"

#include "2d/Node.h"
#include "base/Director.h"
#include "base/Log.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/QuizData.h"
#include "resources/ResourceLoader.h"
#include "resources/AudioManager.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "platform/GLView.h"

namespace QvApp {
namespace Quiz {

using Schema::AttributeSpriteSchema;
using Schema::RealWorldObjectSchema;

namespace {

// The object's image; empty (with a log line naming the builder) when there is no object.
std::string imageOf(const RealWorldObjectSchema* object, const char* builder) {
    // A missing object does not stop the builder: it still returns a schema, with an empty image
    // path.
    if (object) return object->imagePath;
    cocos2d::log("%s: no object, the sprite gets no picture", builder);
    return std::string();
}

}  // namespace

// Only the layer is checked; the quiz pointer is handed on as it is.
void loadViewWithAbsolutePositions(AttributeBasedQuizLayer* layer, Schema::AttributeQuizSchema* quiz) {
    if (layer) layer->absolutePositionView(quiz);
}

// The sparkle is started before the base handler runs, so it is placed while the sprite is still
// as the child clicked it.
void onSolutionSpriteClickedWithSparkle(AttributeBasedQuizLayer* layer, cocos2d::Node* sprite) {
    if (!layer || !sprite) return;
    layer->showSparkle(sprite);
    layer->AttributeBasedQuizLayer::onSolutionSpriteClicked(sprite);
}

// Checks the layer only, so a null sprite is passed on to the base handler, unlike in the solution
// handlers.
void forwardOnNonSolutionSpriteClicked(AttributeBasedQuizLayer* layer, cocos2d::Node* sprite) {
    if (layer) layer->AttributeBasedQuizLayer::onNonSolutionSpriteClicked(sprite);
}

void callBaseOnSolutionSpriteClicked(AttributeBasedQuizLayer* layer, cocos2d::Node* sprite) {
    if (layer && sprite) layer->AttributeBasedQuizLayer::onSolutionSpriteClicked(sprite);
}

void forwardEndSpriteMoveActionToHole(AttributeBasedQuizLayer* layer, cocos2d::Node* sprite) {
    if (layer && sprite) layer->AttributeBasedQuizLayer::endSpriteMoveActionToHole(sprite);
}

// Runs the base completion at once, whatever is still pending; checkQuizProcessingComplete is the
// one that looks first.
void callBaseQuizProcessingComplete(AttributeBasedQuizLayer* layer) {
    if (layer) layer->AttributeBasedQuizLayer::onQuizProcessingComplete();
}

void checkQuizProcessingComplete(AttributeBasedQuizLayer* layer) {
    // The call is unqualified here, so a subclass's own completion handler can run. Nothing
    // records that completion has happened: each call made while pendingSolutions is empty
    // triggers it again.
    if (layer && layer->pendingSolutions.empty()) layer->onQuizProcessingComplete();
}

float scaledLabelSize(float nominal) {
    // Label sizes are given for the screen class 960 points wide.
    constexpr float kLabelDesignWidth = 960.0f;
    cocos2d::GLView* view = cocos2d::Director::getInstance()->getOpenGLView();
    // A nominal size of 30 on a design width of 1280 gives 30 * 1280 / 960 = 40. Without a GL view
    // the nominal size is returned unscaled.
    return view ? nominal * view->getDesignResolutionSize().width / kLabelDesignWidth : nominal;
}

void playAudioById(std::string audioId) { Services::AudioManager::getInstance()->playAudioFromId(audioId); }

void playEffectFromFile(std::string path) { Services::AudioManager::getInstance()->playEffect(path, false); }

void makeNodeTransparent(cocos2d::Node* node) {
    // Changes opacity only: the node stays in the scene with its visible flag untouched, and its
    // children fade with it only if it cascades opacity.
    if (node) node->setOpacity(0);
}

// Makes a fixed picture: it cannot be dragged, does not float and is no hole. No object is
// attached to it.
AttributeSpriteSchema* createSpriteSchemaFromSource(std::string source, const cocos2d::Vec2& position) {
    auto* r = new AttributeSpriteSchema();
    r->imageUri = std::move(source);
    r->position = position;
    r->isDraggable = false;
    r->floatsUp = false;
    r->isHole = false;
    return r;
}

AttributeSpriteSchema* createObjectSpriteSchema(RealWorldObjectSchema* object, const cocos2d::Vec2& position) {
    auto* r = new AttributeSpriteSchema();
    r->imageUri = imageOf(object, "createObjectSpriteSchema");
    r->position = position;
    // Stores the pointer itself, so the object must outlive the use of this schema. The two
    // builders below take only the image path and leave this field alone.
    r->object = object;
    return r;
}

// Starts from the fixed picture of createSpriteSchemaFromSource, so the result is not draggable
// either.
AttributeSpriteSchema* createScaledObjectSpriteSchema(RealWorldObjectSchema* object, const cocos2d::Vec2& position) {
    AttributeSpriteSchema* r =
        createSpriteSchemaFromSource(imageOf(object, "createScaledObjectSpriteSchema"), position);
    r->scale = 0.8f;
    r->idleEffect = 0;
    return r;
}

AttributeSpriteSchema* createSizedObjectSpriteSchema(RealWorldObjectSchema* object, const cocos2d::Vec2& position,
                                                    const cocos2d::Size& size) {
    auto* r = new AttributeSpriteSchema();
    r->imageUri = imageOf(object, "createSizedObjectSpriteSchema");
    r->position = position;
    // The start position is also entered as a home position, so the two agree when the sprite is
    // first placed.
    r->homePositions.push_back(position);
    r->fitSize = size;
    r->isDraggable = true;
    r->isClickable = true;
    r->isHole = false;
    r->zOrder = 5050;
    r->idleEffect = 2;
    return r;
}

// fill is tested for presence, not content, so an empty string still goes through format. The
// set's fields are used without a fallback, since parseSet has already put the quiz-level values
// into them.
Schema::AttributeQuizSchema* createSetQuestionSchema(const QuizSet& set, const std::optional<std::string>& fill) {
    Common::ResourceLoader* loader = Common::ResourceLoader::getInstance();
    auto* quiz = new Schema::AttributeQuizSchema();
    quiz->backgroundUri = set.bgImg;
    quiz->questionBarColor = set.qsBgColor;
    const std::string question = loader->getLocString(set.question);
    quiz->questionText = fill ? loader->format(question, *fill) : question;
    // The order differs from the text: the question is localised first and then filled, while the
    // audio name is filled first and then looked up, so each fill can select its own recording.
    quiz->questionAudio = loader->getAudio(fill ? loader->format(set.bgMusic, *fill) : set.bgMusic);
    return quiz;
}

}  // namespace Quiz
}  // namespace QvApp
