/*
 * Deals a deck of picture pairs and runs the matching with a short list of open cards. buildGame
 * fixes the number of columns first, because loadCardSet collects that many pictures; it then
 * doubles and shuffles them and lays out a back and a face sprite per card. A touch adds a card to
 * openCards_, and the second one schedules checkPair, which empties the list and either keeps the
 * two cards or turns them back. openCards_ holds plain pointers into cards_, so cards_ must not
 * change while a round is running. matchedCount_ counts cards, not pairs, and leads to
 * onGameCompleted when the whole deck is matched.
 */
#include "games/puzzles/MemoryGame.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "2d/ActionCamera.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ParticleExamples.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "dom/DomUtils.h"
#include "framework/PermutationShuffle.h"
#include "framework/QuizData.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "renderer/TextureCache.h"
#include "base/Director.h"
#include "base/Touch.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

namespace {
// Seconds for half a turn. A full flip takes 0.5 s, so the second card is fully open before
// checkPair runs one second after the tap.
constexpr float FlipHalf = 0.25f;
constexpr float Gap = 10.0f;
}  // namespace

MemoryGame* MemoryGame::create() { return createQuizLayer<MemoryGame>(); }

MemoryGame::~MemoryGame() = default;

// The pointers are borrowed from cards_ and go stale when buildGame clears it.
std::vector<const MemoryCard*> MemoryGame::getCards() const {
    std::vector<const MemoryCard*> cards;
    if (isGameFinished()) return cards;
    for (const auto& card : cards_) cards.push_back(card.get());
    return cards;
}

// Returns exactly cardColumns_ definitions or none at all, and buildGame takes an empty result as
// failure. It also fills the question, audio and background members that buildGame reads
// afterwards.
std::vector<MemoryGame::CardDefinition> MemoryGame::loadCardSet() {
    PlaySetChoice choice;
    choice.fullBleed = true;
    QuizPlayData play = openOwnPlayData(QuizFileName, choice);
    if (!play) return {};
    const QuizSet& set = *play.set;
    setPanelAdWanted(true);
    std::vector<std::string> ids;
    for (const QuizObject& object : set.objects) ids.push_back(object.objectId);
    // The shuffle comes before the selection, so a set with more pictures than pairs can offer
    // different ones from game to game.
    const std::string permutation = shuffleWithPermutationId(ids.begin(), ids.end());
    questionId_ = play.data->question;
    questionAudioId_ = play.data->bgMusic;
    barColor_ = set.qsBgColor;
    backgroundImage_ = set.bgImg;
    std::vector<CardDefinition> definitions;
    auto* catalogue = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    for (const std::string& id : ids) {
        const std::string image = catalogue->getObjectProperty(id, "imageUri");
        // An object without a picture is passed over and does not count, so later ids take its
        // place. With three columns and five ids, one of them without a picture, the loop still
        // reaches three.
        if (image.empty()) continue;
        definitions.push_back({image, set.customKey1});
        if (static_cast<int>(definitions.size()) == cardColumns_) break;
    }
    if (static_cast<int>(definitions.size()) < cardColumns_) {
        // Fewer pictures than pairs: some cards would have no twin and the game could not end.
        cocos2d::log("%s: set \"%s\" has %d pictures for %d pairs; the quiz is skipped", ClassName, set.id.c_str(),
                     static_cast<int>(definitions.size()), cardColumns_);
        return {};
    }
    setAnalyticsIds(set.objectSrc, set.customKey2, permutation);
    return definitions;
}

bool MemoryGame::buildGame(QuizLaunchInfo*) {
    cocos2d::Size vis = Common::Utilities::getVisibleSize();
    // Only the height shrinks and the origin stays, so the grid is centred between the bottom edge
    // and the top strip.
    vis.height -= TopStripHeight;
    const cocos2d::Vec2 origin = Common::Utilities::getVisibleOrigin();
    matchedCount_ = 0;
    cards_.clear();
    openCards_.clear();
    cardColumns_ = Common::Utilities::getRandomNumberWithinRange(2, 4);
    cardRows_ = 2;
    // Two rows of n columns hold 2n cards, which makes n pairs. This equality depends on cardRows_
    // being 2.
    pairCount_ = cardColumns_;
    const std::vector<CardDefinition> definitions = loadCardSet();
    if (definitions.empty()) return false;

    backgroundSprite_ = cocos2d::Sprite::create(backgroundImage_);
    if (backgroundSprite_) {
        backgroundSprite_->setAnchorPoint(cocos2d::Vec2::ZERO);
        backgroundSprite_->setPosition(origin);
        addChild(backgroundSprite_, 0);
    }
    std::vector<CardDefinition> deck;
    // Each pass adds every picture once, so two passes give each its twin: three pairs make 0 1 2
    // 0 1 2 before the shuffle.
    for (int r = 0; r < cardRows_; ++r)
        for (int p = 0; p < pairCount_; ++p) deck.push_back(definitions[static_cast<size_t>(p)]);
    std::shuffle(deck.begin(), deck.end(), Common::Utilities::getRandomGenerator());

    int k = 0;
    for (int r = 0; r < cardRows_; ++r) {
        for (int c = 0; c < cardColumns_; ++c) {
            const CardDefinition& definition = deck[static_cast<size_t>(cardColumns_ * r + c)];
            auto card = std::make_unique<MemoryCard>();
            card->matchKey = definition.imagePath;
            card->faceImage = definition.imagePath;
            card->backImage = definition.backImage;
            card->backSprite = cocos2d::Sprite::create(card->backImage);
            card->faceSprite = cocos2d::Sprite::create(card->faceImage);
            // A missing background is tolerated above, but a card without one of its sprites could
            // not be played, so the build stops here.
            if (!card->backSprite || !card->faceSprite) {
                cocos2d::log("%s: the card pictures \"%s\" and \"%s\" cannot be shown; the quiz is skipped", ClassName,
                             card->backImage.c_str(), card->faceImage.c_str());
                return false;
            }
            const cocos2d::Size size = card->backSprite->getContentSize();
            const float w = size.width, h = size.height;
            // There is one gap fewer than there are columns: three cards 200 wide take 3 * 200 + 2
            // * 10 = 620. In a visible width of 1000 with origin 0, the first centre lies at 190 +
            // 100 = 290, the next ones at 500 and 710.
            const float totalW = std::floor(cardColumns_ * w + (cardColumns_ - 1) * Gap);
            // Written for two rows, so it has to change together with cardRows_.
            const float totalH = std::floor(2 * h + Gap);
            const cocos2d::Vec2 start((vis.width - totalW) / 2 + origin.x + w / 2, (vis.height - totalH) / 2 + origin.y + h / 2);
            const cocos2d::Vec2 at(start.x + c * (Gap + w), start.y + r * (Gap + h));
            card->backSprite->setPosition(at);
            Common::DomUtils::setSelector(card->backSprite, CardBackSelector);
            addChild(card->backSprite, k + 10);
            if (cocos2d::Sprite* shadow = Common::Utilities::createSpriteShadow(card->backImage, cocos2d::Color4B(0, 0, 0, 100))) {
                // The shadow is a child of the back, so it turns and hides with it. The negative z
                // order draws it behind its parent, and the offset moves it right and down.
                shadow->setPosition(w / 2 + 2.5f, h / 2 - 2.5f);
                card->backSprite->addChild(shadow, -100);
            }
            // The face fills the card.
            const cocos2d::Size face = card->faceSprite->getContentSize();
            // The smaller ratio keeps the whole picture inside the card without distortion: a 400
            // x 400 picture on a 200 x 300 card gets min(0.5, 0.75) = 0.5. The check avoids
            // dividing by zero.
            if (face.width > 0 && face.height > 0) card->faceSprite->setScale(std::min(w / face.width, h / face.height));
            card->faceSprite->setPosition(at);
            Common::DomUtils::setSelector(card->faceSprite, CardFaceSelector);
            addChild(card->faceSprite, k + 10);
            card->faceSprite->setVisible(false);
            cards_.push_back(std::move(card));
            ++k;
        }
    }
    auto* loader = Common::ResourceLoader::getInstance();
    createNavigationMenu(loader->getLocString(questionId_), loader->getAudio(questionAudioId_), "", true);
    Services::AudioManager::getInstance()->playAudioFromId(questionAudioId_);
    return true;
}

void MemoryGame::onTouchesBeganCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    QuizBaseLayer::onTouchesBeganCustom(touches, event);
    if (isGameFinished() || touches.empty() || !areTouchesEnabled()) return;
    // View coordinates count y from the top and node positions from the bottom, hence the
    // conversion. Only the first touch is used.
    const cocos2d::Vec2 p = cocos2d::Director::getInstance()->convertToGL(touches.front()->getLocationInView());
    for (const auto& card : cards_) {
        // The back sprite serves as the hit area for both sides, as the two share one centre. Its
        // box still answers while it is hidden, so the next line has to rule out open cards.
        if (!card->backSprite->getBoundingBox().containsPoint(p)) continue;
        if (card->isFaceUp || card->isMatched) continue;
        if (openCards_.size() <= 1) {
            Services::AudioManager::getInstance()->playAudioFromId("effect_card_flip");
            openCards_.push_back(card.get());
            card->isFaceUp = true;
            flipToFace(card.get());
            // The delay runs as an action of this layer, which ties the captured pointer to the
            // layer's own life.
            if (openCards_.size() == 2)
                runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(1.0f),
                                                    cocos2d::CallFunc::create([this] { checkPair(); }), nullptr));
        }
        return;
    }
}

// The back turns from 0 to 90 degrees and hides when edge-on. The face waits just as long, appears
// at 270 and turns on to 360, where it lies flat. Both halves must use the same duration, or the
// sides would overlap or leave a gap.
void MemoryGame::flipToFace(MemoryCard* card) {
    card->backSprite->runAction(cocos2d::Sequence::create(cocos2d::OrbitCamera::create(FlipHalf, 1, 0, 0, 90, 0, 0),
                                                          cocos2d::Hide::create(), nullptr));
    card->faceSprite->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(FlipHalf), cocos2d::Show::create(),
                                                          cocos2d::OrbitCamera::create(FlipHalf, 1, 0, 270, 90, 0, 0), nullptr));
}

void MemoryGame::flipToBack(MemoryCard* card) {
    card->faceSprite->runAction(cocos2d::Sequence::create(cocos2d::OrbitCamera::create(FlipHalf, 1, 0, 0, 90, 0, 0),
                                                          cocos2d::Hide::create(), nullptr));
    card->backSprite->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(FlipHalf), cocos2d::Show::create(),
                                                          cocos2d::OrbitCamera::create(FlipHalf, 1, 0, 270, 90, 0, 0), nullptr));
}

// Runs one second after the second card was opened. The list is emptied before the comparison, so
// new taps are accepted whatever the result; the two cards stay valid because cards_ owns them.
void MemoryGame::checkPair() {
    if (openCards_.size() != 2 || isGameFinished()) return;
    MemoryCard* a = openCards_[0];
    MemoryCard* b = openCards_[1];
    openCards_.clear();
    if (a->matchKey == b->matchKey) {
        a->isMatched = true;
        b->isMatched = true;
        showPairSparkle(a->faceSprite);
        showPairSparkle(b->faceSprite);
        // With three columns the count goes 2, 4, 6, and 6 ends the game.
        matchedCount_ += 2;
        if (matchedCount_ == 2 * cardColumns_) onGameCompleted();
        return;
    }
    incrementWrongAttempts();
    flipToBack(a);
    flipToBack(b);
    // Clearing the flag makes the card tappable again; matched cards keep theirs.
    a->isFaceUp = false;
    b->isFaceUp = false;
}

void MemoryGame::showPairSparkle(cocos2d::Node* face) {
    Services::AudioManager::getInstance()->playAudioFromId("effect_sparkle");
    auto* flower = cocos2d::ParticleFlower::create();
    if (!flower) return;
    // A burst of 0.2 s at 40 particles a second gives about eight, and the node then removes
    // itself.
    flower->setDuration(0.2f);
    flower->setEmissionRate(40);
    flower->setSpeed(300);
    flower->setScale(0.5f);
    flower->setStartColor(cocos2d::Color4F::YELLOW);
    flower->setStartColorVar(cocos2d::Color4F(0, 0, 0, 0));
    flower->setEndColor(cocos2d::Color4F::GREEN);
    flower->setEndColorVar(cocos2d::Color4F(0, 0, 0, 0));
    if (auto* texture = cocos2d::Director::getInstance()->getTextureCache()->addImage("common/chrome/stickerboard/star_filled.png"))
        flower->setTexture(texture);
    // The sparkle is a child of the face, so its centre is given in the face's unscaled size and
    // it shrinks or grows with the face.
    const cocos2d::Size size = face->getContentSize();
    flower->setPosition(size.width / 2, size.height / 2);
    flower->setAutoRemoveOnFinish(true);
    face->addChild(flower, INT_MAX);
}

void MemoryGame::onGameCompleted() {
    openCards_.clear();
    // The listener goes before the game is finished, so no further tap reaches the cards.
    removeTouchEventListener();
    finishGame();
}

}  // namespace Quiz
}  // namespace QvApp
