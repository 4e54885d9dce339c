#include "games/puzzles/ConnectTheDotsQuizLayer.h"

#include <memory>

#include "cocos2d.h"
#include "framework/QuizData.h"
#include "resources/AudioManager.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Common::Utilities;
using Schema::AttributeQuizSchema;

namespace {

// The dots of a habitat: waiting image, label colour, connected image.
Dots::DotLook habitatLook(const std::string& habitat) {
    Dots::DotLook look;
    look.spacing = 70.0f;
    if (habitat == "sky") {
        look.waitingImage = "common/chrome/quiz/star_dots_2.png";
        look.connectedImage = "common/chrome/quiz/star_dots.png";
        look.labelColour = Color3B::BLACK;
    } else if (habitat == "water") {
        look.waitingImage = "common/chrome/quiz/bubble_dots.png";
        look.connectedImage = "common/chrome/quiz/bubble_dots_2.png";
    } else if (habitat == "land") {
        look.waitingImage = "common/chrome/quiz/button_dots.png";
        look.connectedImage = "common/chrome/quiz/button_dots_2.png";
    } else {
        look.waitingImage = "common/chrome/app/dot_grey.png";
        look.connectedImage = "common/chrome/app/dot_pink.png";
    }
    return look;
}

}  // namespace

ConnectTheDotsQuizLayer* ConnectTheDotsQuizLayer::create() { return createQuizLayer<ConnectTheDotsQuizLayer>(); }

AttributeQuizSchema* ConnectTheDotsQuizLayer::getData() {
    quizSet = openPlayData({nullptr, /*fullBleed*/ true, /*sceneSetId*/ false}).set;
    if (!quizSet) return nullptr;
    setPanelAdWanted(true);
    const std::vector<Schema::RealWorldObjectSchema*> objects = setObjects();
    std::unique_ptr<AttributeQuizSchema> quiz(createQuizSchema(""));
    chooseObject(objects, quiz.get());
    quiz->backgroundUri = Utilities::format(quizSet->bgImg, habitat);
    return quiz.release();
}

void ConnectTheDotsQuizLayer::chooseObject(const std::vector<Schema::RealWorldObjectSchema*>& objects,
                                           AttributeQuizSchema* quiz) {
    Schema::RealWorldObjectSchema* object =
        objects[Utilities::getRandomNumberWithinRange(0, static_cast<int>(objects.size()))];
    habitat = object->habitat;
    if (habitat.empty()) {
        static const char* const kHabitats[] = {"sky", "water", "land"};
        habitat = kHabitats[Utilities::getRandomNumberWithinRange(0, 3)];
    }
    quiz->spriteSchemas.push_back(createPictureSchema(object));
}

void ConnectTheDotsQuizLayer::loadView(AttributeQuizSchema* quiz) {
    const Dots::DotKind kind = quizSet->customKey1 == "alphabet" ? Dots::DotKind::Alphabet : Dots::DotKind::Number;
    placePictureAndDots(quiz, kind, habitatLook(habitat));
}

void ConnectTheDotsQuizLayer::animatePicture() {
    if (quizSet->customKey1 == "shape" && !objectAudio.empty())
        Services::AudioManager::getInstance()->playEffect(objectAudio);
    DotPictureQuiz::animatePicture(quizSet->customKey2, 1, 3);
}

}  // namespace Quiz
}  // namespace QvApp
