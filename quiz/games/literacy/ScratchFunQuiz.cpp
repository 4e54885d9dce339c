/*
 * Runs a scratch card that hides one random object, reusing the brush, canvas and touch handling
 * of ScratchPad. init picks the object and builds two cards with the same layout, a dark cover and
 * a coloured one beneath it. While building the coloured card it also lists the grid cells that
 * the object's picture fills. The base class's touch handlers then call the overridden
 * getScratchPercentage, which measures only those cells, and complete once the share passes the
 * threshold.
 */
#include "games/literacy/ScratchFunQuiz.h"

#include <algorithm>
#include <new>

#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "platform/Image.h"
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
// Added in complete to the 0.8 seconds of the pulse, so the next card comes after 2.3 seconds.
constexpr float kRevealedPictureShown = 1.5f;  // seconds the revealed picture shows whole before the card moves on
}

ScratchFunQuiz* ScratchFunQuiz::create() { return createQuizLayer<ScratchFunQuiz>(); }

bool ScratchFunQuiz::init(QuizLaunchInfo* launchInfo) {
    // Calls QuizBaseLayer directly and passes over ScratchPad::init, which would load the scratch
    // pad's own quiz file and scene. The shared steps are therefore repeated here in the same
    // order.
    QuizBaseLayer::init(launchInfo);
    initWithColor(cocos2d::Color4B(0, 0, 0, 255));
    // The card is the whole window, as the scratch pad's: laid under the top strip it leaves a black
    // band above the scene.
    applyFullBleed();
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
    // Set before anything is retained, because dispose does nothing while the flag is true. If a
    // later step fails, the destructor can still release what was retained up to then.
    isDisposed = false;
    if (!createBrush()) return false;

    AttributeQuizBaseSprite* cover = createCoverPicture(currentSet->bgImg, currentObject->imagePath);
    if (!cover) return false;
    addTextureToRelease(cover->sourceUri);
    coverSprite = cover;
    coverSprite->retain();
    coverQuizArea(coverSprite);
    // Must precede createRevealedPicture: it sizes the coverage grid, and findObjectCells reads
    // the width and height of that grid.
    if (!createCanvas()) return false;
    revealedPicture = createRevealedPicture(currentSet->bgImg, currentObject->imagePath);
    if (!revealedPicture) return false;
    revealedPicture->retain();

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
    picture->setPosition(cocos2d::Vec2(card->getContentSize().width / 2, card->getContentSize().height / 2));
    // The scale and the centred position must match those in createRevealedPicture. Otherwise the
    // silhouette would not lie over the coloured object, and the measured cells would not be the
    // ones the child sees.
    picture->setScale(0.8f);
    card->addChild(picture);
    // Black multiplies the background's colours down to nothing, and an opacity of 245 out of 255
    // leaves the card about 96 percent opaque.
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
    picture->setPosition(cocos2d::Vec2(card->getContentSize().width / 2, card->getContentSize().height / 2));
    picture->setScale(0.8f);
    card->addChild(picture);
    // The order matters here: findObjectCells reads the card's scale, set by coverQuizArea, and
    // reaches the card through the picture's parent, set by addChild.
    coverQuizArea(card);
    findObjectCells(picture);
    return card;
}

// Tests the centre of each grid cell under the picture and keeps the cell if the image pixel there
// is opaque. For an area of 1000 by 600, a card scaled by 2 and a centred picture of 100 by 100 at
// 0.8, the full scale is 1.6. The picture then spans 160 points from left 420 and bottom 220, so a
// fully opaque one gives 160 x 160 = 25600 cells. Without pixel data the list stays empty.
void ScratchFunQuiz::findObjectCells(AttributeQuizBaseSprite* picture) {
    objectCells.clear();
    cocos2d::Image* image = picture->getSourceImage();
    const cocos2d::Size size = picture->getContentSize();
    if (!image || !image->getData() || size.width <= 0 || size.height <= 0) return;
    const int iw = image->getWidth(), ih = image->getHeight(), bpp = image->getBytesPerPixel();
    // Alpha is read as the fourth byte of a pixel, so other layouts count as opaque throughout.
    const bool alpha = image->hasAlpha() && bpp == 4;
    // The grid is the quiz area point by point; the card lies over it as the cover does (centred,
    // scaled to cover), the picture on the card at the card's own scale times its own.
    const cocos2d::Node* card = picture->getParent();
    const float cardScale = card ? card->getScale() : 1.0f;
    const cocos2d::Vec2 cardCentre =
        card ? cocos2d::Vec2(card->getContentSize().width / 2, card->getContentSize().height / 2) : picture->getPosition();
    const cocos2d::Vec2 centre =
        quizAreaCentre() - getQuizAreaOrigin() + (picture->getPosition() - cardCentre) * cardScale;
    const float scale = picture->getScale() * cardScale;
    const float left = centre.x - size.width * scale / 2, bottom = centre.y - size.height * scale / 2;
    for (int y = std::max(0, static_cast<int>(bottom)); y < coverageGrid.height(); ++y) {
        const float v = (static_cast<float>(y) + 0.5f - bottom) / (size.height * scale);
        if (v >= 1.0f) break;
        // Truncation can start one cell too early: a bottom of 220.6 starts at 220, whose centre
        // 220.5 is still below the picture.
        if (v < 0.0f) continue;
        // Image rows run from the top down while grid rows run from the bottom up, hence 1 - v. A
        // v of exactly 0 would give row ih, one past the last, so the row is clamped.
        const int row = std::min(ih - 1, static_cast<int>((1.0f - v) * static_cast<float>(ih)));
        for (int x = std::max(0, static_cast<int>(left)); x < coverageGrid.width(); ++x) {
            const float u = (static_cast<float>(x) + 0.5f - left) / (size.width * scale);
            if (u >= 1.0f) break;
            if (u < 0.0f) continue;
            const int column = std::min(iw - 1, static_cast<int>(u * static_cast<float>(iw)));
            const unsigned char* p = image->getData() + (static_cast<size_t>(row) * iw + column) * bpp;
            // 128 of 255 is about half opaque; fainter edge pixels do not have to be scratched.
            if (!alpha || p[3] >= 128) objectCells.emplace_back(x, y);
        }
    }
}

float ScratchFunQuiz::getScratchPercentage() const {
    // Also avoids dividing by zero when the picture gave no cells.
    if (objectCells.empty()) return ScratchPad::getScratchPercentage();
    size_t marked = 0;
    for (const auto& [x, y] : objectCells) marked += coverageGrid.isMarked(x, y) ? 1 : 0;
    // With 25600 cells, 21760 marked ones are exactly 85 percent, and the base class asks for more
    // than its threshold, so one further cell is needed.
    return 100.0f * static_cast<float>(marked) / static_cast<float>(objectCells.size());
}

void ScratchFunQuiz::complete() {
    if (isDisposed) return;
    cocos2d::log("Calling ScratchFunQuiz::complete");
    if (currentObject) Services::AudioManager::getInstance()->playAudioFromId(currentObject->audioId);
    // The card pulses only once it exists and shows.
    if (revealedPicture && isRevealedPictureShown) {
        // The pulse grows from the card's current scale and returns to it, because coverQuizArea
        // has set a scale that is rarely 1.
        const float s = revealedPicture->getScale();
        revealedPicture->runAction(cocos2d::Sequence::create(cocos2d::ScaleTo::create(0.4f, s + 0.1f),
                                                             cocos2d::ScaleTo::create(0.4f, s), nullptr));
        // The next card waits until the child has seen the whole picture at rest after the pulse.
        setEndOfQuizDelay(0.8f + kRevealedPictureShown);
    }
    // Comes last, since it disposes of the quiz and sets revealedPicture to null. The pulse goes
    // on, as the layer still holds the card as its child.
    ScratchPad::complete();
}

}  // namespace Quiz
}  // namespace QvApp
