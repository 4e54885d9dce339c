#include "games/puzzles/ConnectTheDotsQuizLayerV2.h"

#include <memory>
#include <vector>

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

ConnectTheDotsQuizLayerV2* ConnectTheDotsQuizLayerV2::create() { return createQuizLayer<ConnectTheDotsQuizLayerV2>(); }

LinkSetCursor& ConnectTheDotsQuizLayerV2::setCursor() {
    static LinkSetCursor cursor;
    return cursor;
}

Dots::DotLook ConnectTheDotsQuizLayerV2::styleLook(const std::string& style) {
    Dots::DotLook look;
    look.spacing = 45.0f;
    look.waitingImage = Utilities::format("common/chrome/dots/{0}.png", style);
    if (style == "star_dots_2")
        look.connectedImage = "common/chrome/dots/star_dots.png";
    else if (style == "bubble_dots")
        look.connectedImage = "common/chrome/dots/bubble_dots_2.png";
    else if (style == "button_dots")
        look.connectedImage = "common/chrome/dots/button_dots_2.png";
    else
        look.connectedImage = "common/chrome/app/dot_pink.png";
    look.labelColour = Color3B::WHITE;
    look.tinted = true;
    look.lineColour = Color4F(70 / 255.0f, 0.0f, 0.0f, 1.0f);
    look.lineRadius = 3.0f;
    return look;
}

AttributeQuizSchema* ConnectTheDotsQuizLayerV2::getData() {
    LinkSetCursor& cursor = playCursor();
    quizSet = openLinkSet(cursor);
    if (!quizSet) return nullptr;
    setPanelAdWanted(true);
    const std::vector<Schema::RealWorldObjectSchema*> objects = setObjects();
    std::unique_ptr<AttributeQuizSchema> quiz(createQuizSchema(Utilities::format(quizSet->bgImg, "")));
    Schema::RealWorldObjectSchema* object = objects[cursor.takeObject(static_cast<int>(objects.size()))];
    chooseButtonType(object->properties);
    quiz->spriteSchemas.push_back(createPictureSchema(object));
    if (objectAudioId.empty()) objectAudioId = Utilities::format("{0}_{1}", quizSet->type, object->name);
    const auto animation = object->properties.find("animationType");
    animationType = animation == object->properties.end() ? std::string() : animation->second;
    return quiz.release();
}

void ConnectTheDotsQuizLayerV2::chooseButtonType(const std::map<std::string, std::string>& properties) {
    std::vector<std::string> styles;
    for (const auto& [key, value] : properties)
        if (key.find("connect_button_type") != std::string::npos) styles.push_back(value);
    if (!styles.empty()) {
        buttonType = styles[Utilities::getRandomNumberWithinRange(0, static_cast<int>(styles.size()))];
    } else {
        static const char* const kDefaults[] = {"star_dots_2", "button_dots"};
        buttonType = kDefaults[Utilities::getRandomNumberWithinRange(0, 2)];
    }
}

void ConnectTheDotsQuizLayerV2::loadView(AttributeQuizSchema* quiz) {
    const std::string& kind = quizSet->customKey1;
    Dots::DotKind dotKind = Dots::DotKind::Number;
    if (kind == "alphabet")
        dotKind = Dots::DotKind::Alphabet;
    else if (kind == "NumberAndAlphabet" || kind == "shape")
        dotKind = Utilities::getRandomNumberWithinRange(0, 2) == 0 ? Dots::DotKind::Number : Dots::DotKind::Alphabet;
    placePictureAndDots(quiz, dotKind, styleLook(buttonType));
}

void ConnectTheDotsQuizLayerV2::animatePicture() {
    if (quizSet->customKey1 == "shape" && !objectAudio.empty())
        Services::AudioManager::getInstance()->playEffect(objectAudio);
    DotPictureQuiz::animatePicture(quizSet->customKey2, animationType == "moveRight" ? -1 : 1, 1);
}

}  // namespace Quiz
}  // namespace QvApp
