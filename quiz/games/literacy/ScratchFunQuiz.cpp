#include "games/literacy/ScratchFunQuiz.h"

#include <new>

#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizManager.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

namespace {
const char* const kQuizName = "ScratchFunQuiz";
}

ScratchFunQuiz* ScratchFunQuiz::create() { return createQuizLayer<ScratchFunQuiz>(); }

bool ScratchFunQuiz::init(QuizLaunchInfo* launchInfo) {
    QuizBaseLayer::init(launchInfo);
    initWithColor(cocos2d::Color4B(0, 0, 0, 255));
    QuizData* data = QuizManager::getInstance()->getQuizData(kQuizName);
    if (!data || data->sets.empty()) {
        cocos2d::log("%s: the quiz file is missing or has no sets; the quiz is skipped", kQuizName);
        return false;
    }
    currentSet = data->sets[static_cast<size_t>(getCurrentSetIndex(static_cast<unsigned>(data->sets.size())))].get();
    Schema::RealWorldTypeSchema* objects = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet(currentSet->objectSrc);
    if (!objects || objects->objects.empty()) {
        cocos2d::log("%s: set \"%s\" names the object set \"%s\", which is unknown or empty; the quiz is skipped",
                     kQuizName, currentSet->id.c_str(), currentSet->objectSrc.c_str());
        return false;
    }
    const int pick = Common::Utilities::getRandomNumberWithinRange(0, static_cast<int>(objects->objects.size()));
    currentObject = objects->objects[static_cast<size_t>(pick)];
    isRevealedPictureShown = false;
    needsCanvasRedraw = true;
    isDisposed = false;
    if (!createBrush()) return false;

    AttributeQuizBaseSprite* cover = createCoverPicture(currentSet->bgImg, currentObject->imagePath);
    if (!cover) return false;
    addTextureToRelease(cover->sourceUri);
    coverSprite = cover;
    coverSprite->retain();
    if (!createCanvas()) return false;
    revealedPicture = createRevealedPicture(currentSet->bgImg, currentObject->imagePath);
    if (!revealedPicture) return false;
    revealedPicture->retain();
    revealedPicture->setPosition(quizAreaCentre());

    Common::ResourceLoader* loader = Common::ResourceLoader::getInstance();
    setupQuestion(loader->getLocString(currentSet->question), loader->getAudio(currentSet->bgMusic));
    startQuiz(launchInfo);
    return true;
}

AttributeQuizBaseSprite* ScratchFunQuiz::createCoverPicture(const std::string& background, const std::string& imageSource) {
    AttributeQuizBaseSprite* card = AttributeQuizBaseSprite::create();
    AttributeQuizBaseSprite* picture = AttributeQuizBaseSprite::create();
    if (!card || !picture || !card->initWithUri(background) || card->getContentSize().width <= 0) {
        cocos2d::log("%s: the card \"%s\" cannot be made; the quiz is skipped", kQuizName, background.c_str());
        return nullptr;
    }
    picture->initWithUri(imageSource);
    picture->transformToGreyScale();
    picture->setPosition(quizAreaCentre() - getQuizAreaOrigin());
    picture->setScale(0.8f);
    card->addChild(picture);
    card->setColor(cocos2d::Color3B(0, 0, 0));
    card->setOpacity(245);
    return card;
}

cocos2d::Sprite* ScratchFunQuiz::createRevealedPicture(const std::string& background, const std::string& imageSource) {
    cocos2d::Sprite* card = cocos2d::Sprite::create(background);
    AttributeQuizBaseSprite* picture = AttributeQuizBaseSprite::create();
    if (!card || !picture) {
        cocos2d::log("%s: the revealed card \"%s\" cannot be made; the quiz is skipped", kQuizName, background.c_str());
        return nullptr;
    }
    picture->initWithUri(imageSource);
    picture->setPosition(quizAreaCentre() - getQuizAreaOrigin());
    picture->setScale(0.8f);
    card->addChild(picture);
    return card;
}

void ScratchFunQuiz::complete() {
    if (isDisposed) return;
    cocos2d::log("Calling ScratchFunQuiz::complete");
    if (currentObject) Services::AudioManager::getInstance()->playAudioFromId(currentObject->audioId);
    // The card pulses only once it exists and shows.
    if (revealedPicture && isRevealedPictureShown) {
        const float s = revealedPicture->getScale();
        revealedPicture->runAction(cocos2d::Sequence::create(cocos2d::ScaleTo::create(0.4f, s + 0.1f),
                                                             cocos2d::ScaleTo::create(0.4f, s), nullptr));
    }
    ScratchPad::complete();
}

}  // namespace Quiz
}  // namespace QvApp
