#include "games/puzzles/DotPictureQuiz.h"

#include <memory>
#include <stdexcept>

#include "base/Log.h"
#include "cocos2d.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Common::DomUtils;
using Common::Utilities;
using Schema::AttributeQuizSchema;
using Schema::AttributeSpriteSchema;

void DotPictureQuiz::touchAt(const std::vector<Touch*>& touches) {
    if (trail.finished() || touches.empty()) return;
    trail.touch(DomUtils::getLocationFromTouches(touches));
}

void DotPictureQuiz::onTouchesBeganCustom(const std::vector<Touch*>& touches, Event*) { touchAt(touches); }

void DotPictureQuiz::onTouchesMovedCustom(const std::vector<Touch*>& touches, Event*) {
    if (trail.finished() || touches.empty()) return;
    trail.drag(DomUtils::getLocationFromTouches(touches));
}

void DotPictureQuiz::onTouchesEndedCustom(const std::vector<Touch*>& touches, Event*) { touchAt(touches); }

// A touch the system takes away ends as a lifted finger: the rubber band does not stay behind.
void DotPictureQuiz::onTouchesCancelledCustom(const std::vector<Touch*>& touches, Event*) { touchAt(touches); }

int LinkSetCursor::takeSet(const QuizLaunchInfo* launch, int setCount, const std::string& quizName) {
    int index = launch ? launch->linkSetLeadingNumber() : 0;
    if (index >= setCount) {
        log("%s: \"q1_set\" \"%s\" names none of its %d sets; playing set 0", quizName.c_str(),
            launch ? launch->linkSet.c_str() : "", setCount);
        index = 0;
    }
    if (index == lastPlayedSetIndex) {
        ++setPlayCursor;
    } else {
        lastPlayedSetIndex = index;
        setPlayCursor = 0;
    }
    return index;
}

int LinkSetCursor::takeObject(int objects) {
    if (setPlayCursor < 0 || setPlayCursor >= objects) setPlayCursor = 0;
    return setPlayCursor;
}

QuizSet* DotPictureQuiz::openLinkSet(LinkSetCursor& cursor) {
    PlaySetChoice choice;
    choice.fullBleed = true;
    choice.index = [this, &cursor](int setCount) { return cursor.takeSet(getLaunchInfo(), setCount, launchQuizName()); };
    return openPlayData(choice).set;
}

std::vector<Schema::RealWorldObjectSchema*> DotPictureQuiz::setObjects() const {
    Schema::RealWorldTypeSchema* type = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet(quizSet->objectSrc);
    if (!type || type->objects.empty())
        throw std::runtime_error("set \"" + quizSet->id + "\": no objects in \"" + quizSet->objectSrc + "\"");
    return type->objects;
}

AttributeQuizSchema* DotPictureQuiz::createQuizSchema(const std::string& background) {
    auto* quiz = new AttributeQuizSchema();
    quiz->questionText = resourceLoader->getLocString(quizSet->question);
    quiz->questionBarColor = quizSet->qsBgColor;
    quiz->questionAudio = resourceLoader->getAudio(quizSet->bgMusic);
    quiz->backgroundUri = background;
    quiz->showsQuestionBar = true;
    return quiz;
}

AttributeSpriteSchema* DotPictureQuiz::createPictureSchema(Schema::RealWorldObjectSchema* object) {
    const Vec2 origin = getQuizAreaOrigin();
    const Size area = getQuizAreaSize();
    auto* picture = new AttributeSpriteSchema();
    picture->imageUri = object->imagePath;
    picture->object = object;
    picture->position = Vec2(static_cast<float>(static_cast<int>(area.width / 2 + origin.x)),
                             static_cast<float>(static_cast<int>(area.height / 2 + origin.y)) - 0.06f * area.height);
    picture->isDraggable = false;
    picture->isHole = false;
    objectAudio = object->audioId.empty() ? std::string() : resourceLoader->getAudio(object->audioId);
    frameNameFormat = object->framePattern;
    frameCount = object->frameCount;
    objectAudioId = object->audioId;
    return picture;
}

void DotPictureQuiz::placePictureAndDots(AttributeQuizSchema* quiz, Dots::DotKind kind, const Dots::DotLook& look) {
    setColor(Color3B::WHITE);
    setOpacity(255);
    if (!quiz || quiz->spriteSchemas.empty()) throw std::runtime_error("no picture to draw");
    AttributeSpriteSchema* schema = quiz->spriteSchemas.front();
    pictureSprite = AttributeQuizBaseSprite::create();
    if (!pictureSprite) throw std::runtime_error("the picture could not be made");
    pictureSprite->setManualTouchHandling(true);  // hidden until the end: it takes no touch
    pictureSprite->initWithUri(schema->imageUri);
    pictureSprite->setPosition(schema->position);
    const float areaHeight = getQuizAreaSize().height;
    if (areaHeight > 0 && pictureSprite->getBoundingBox().size.height / areaHeight > 0.8f) pictureSprite->setScale(0.8f);
    const Size box = pictureSprite->getBoundingBox().size;
    const Vec2 corner(schema->position.x - box.width / 2, schema->position.y - box.height / 2);
    Vec2* points = nullptr;
    unsigned int count = 0;
    pictureSprite->generateBoundaryPath(points, count, corner);
    const std::unique_ptr<Vec2[]> owned(points);
    addChild(pictureSprite, Dots::kDotZOrder);
    pictureSprite->setOpacity(0);

    std::vector<Vec2> outline(points, points + count);
    trail.onDotConnected = [](const std::string& audioId) {
        if (!audioId.empty()) Services::AudioManager::getInstance()->playAudioFromId(audioId);
    };
    trail.onLastDot = [this]() { onDotsConnected(); };
    const std::string problem = trail.build(this, std::move(outline), kind, look);
    if (!problem.empty()) throw std::runtime_error("\"" + schema->imageUri + "\": " + problem);
}

void DotPictureQuiz::onDotsConnected() {
    disableTouches();
    runAction(Sequence::create(CallFunc::create([this]() { trail.fadeOutDots(); }),
                               CallFunc::create([this]() { pictureSprite->runAction(FadeIn::create(1.5f)); }),
                               DelayTime::create(2.0f), CallFunc::create([this]() { trail.removeLines(); }),
                               CallFunc::create([this]() { animatePicture(); }),
                               CallFunc::create([this]() { raiseLevelCompleteEvent(); }), nullptr));
}

FiniteTimeAction* DotPictureQuiz::pictureFrames() const {
    if (frameCount <= 0 || frameNameFormat.empty()) return nullptr;
    Animation* frames = Animation::create();
    for (int i = 1; i <= frameCount; ++i) frames->addSpriteFrameWithFile(Utilities::format(frameNameFormat, Utilities::itos(i)));
    frames->setDelayPerUnit(0.3f);
    frames->setRestoreOriginalFrame(false);
    return Animate::create(frames);
}

void DotPictureQuiz::animatePicture(const std::string& animation, int direction, int frameRepeats) {
    auto* audio = Services::AudioManager::getInstance();
    if (animation == "moveAnimation") {
        const float d = static_cast<float>(direction);
        pictureSprite->runAction(Sequence::create(MoveBy::create(0.2f, Vec2(30.0f * d, 0.0f)),
                                                  MoveBy::create(2.0f, Vec2(-1000.0f * d, 0.0f)), nullptr));
        audio->playAudioFromId("effect_whoosh");
    } else if (animation == "scaleAnimation") {
        const float s = pictureSprite->getScale();
        pictureSprite->runAction(Sequence::create(ScaleTo::create(0.5f, s + 0.1f), ScaleTo::create(0.5f, s), nullptr));
    } else if (FiniteTimeAction* play = animation == "frameAnimation" ? pictureFrames() : nullptr) {
        setEndOfQuizDelay(2.0f);
        if (frameRepeats > 1) play = Repeat::create(play, static_cast<unsigned int>(frameRepeats));
        pictureSprite->runAction(play);
        if (!objectAudioId.empty()) audio->playAudioFromId(objectAudioId);
    }
}

}  // namespace Quiz
}  // namespace QvApp
