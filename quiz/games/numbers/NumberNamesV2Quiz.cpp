/*
 * Puts the same question with a tap on a card as the answer. Choice of numbers and layout are
 * inherited; the two schema builders are replaced, so the cards become clickable without a hole
 * and the butterfly a plain sprite. loadView starts the flapping and the spin once the nodes
 * exist, and a right tap sends the butterfly to the card. The butterfly is looked up by its
 * selector each time instead of being kept as a pointer.
 */
#include "games/numbers/NumberNamesV2Quiz.h"

#include <algorithm>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/QuizLayerRoutines.h"
#include "resources/AudioManager.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using cocos2d::Vec2;
using Common::Utilities;
using Schema::AttributeSpriteSchema;
using Schema::RealWorldObjectSchema;

const char* const NumberNamesV2Quiz::butterflyObjectId = "quizchrome_set1_butterfly";
const char* const NumberNamesV2Quiz::butterflyFrameTemplate = "common/animation/insects/butterfly/{0}/butterfly_{1}.png";

namespace {
const char* const FrameFolders[] = {"set_0", "set_1", "set_2", "set_3"};
const char* const FlowerSelector = "counter_background_sprite";
constexpr int ButterflyFrames = 5;
constexpr float FrameDelay = 0.23f;
// One pass shows 9 frames of 0.23 s, about 2.07 s, so 1000 passes last some 34 minutes.
constexpr unsigned WingLoops = 1000;
constexpr int ButterflyZOrder = 20000;
constexpr float FlightSeconds = 2.0f;
}  // namespace

NumberNamesV2Quiz* NumberNamesV2Quiz::create() { return createQuizLayer<NumberNamesV2Quiz>(); }

// Steps up n - 1 times and then back down, which makes 2n - 1 ids: n = 5 from 0 gives 0 1 2 3 4 3
// 2 1 0. The peak appears once, so the wings don't pause there.
std::vector<std::string> NumberNamesV2Quiz::buildPingPongFrameIds(int n, int start) {
    std::vector<std::string> ids;
    if (n <= 0) return ids;
    int current = start;
    for (int added = 0; added < 2 * n - 1; ++added) {
        ids.push_back(Utilities::itos(current));
        current += added + 1 < n ? 1 : -1;
    }
    return ids;
}

std::vector<AttributeSpriteSchema*> NumberNamesV2Quiz::createOptionSchemas() {
    std::vector<RealWorldObjectSchema*> pair{numberObject_, distractorObject_};
    std::shuffle(pair.begin(), pair.end(), Utilities::getRandomGenerator());
    std::vector<AttributeSpriteSchema*> cards;
    for (size_t i = 0; i < pair.size() && i < optionGrid_->locations.size(); ++i) {
        // The card shows the word capitalised; the catalogue's word stays as it is for other quizzes.
        std::string word = pair[i]->label;
        Utilities::capitalize(word);
        auto* card = new AttributeSpriteSchema();
        card->imageUri = Common::PotpourriSprite::getNumberNamesOptionUri(pair[i]->value, word, "");
        card->position = optionGrid_->locations[i];
        card->isDraggable = false;
        card->isClickable = true;
        card->zOrder = 500;
        card->isSolution = pair[i]->value == askedValue_;
        card->selector = "numberCard";
        cards.push_back(card);
    }
    return cards;
}

AttributeSpriteSchema* NumberNamesV2Quiz::createButterflySchema() {
    // The folders have indexes 0 to 3; the clamp turns a draw of 4 into 3 instead of reading past
    // the array.
    butterflySet_ = FrameFolders[std::clamp(Utilities::getRandomNumberWithinRange(0, 4), 0, 3)];
    AttributeSpriteSchema* butterfly =
        createStaticSpriteSchema(Utilities::format(butterflyFrameTemplate, butterflySet_, "0"), sceneGrid_->locations[0]);
    butterfly->selector = butterflyObjectId;
    butterfly->fitSize = optionGrid_->cellSize * 0.5f;
    return butterfly;
}

void NumberNamesV2Quiz::loadView(Schema::AttributeQuizSchema* quiz) {
    // Must come first: the two calls after it look up nodes of the loaded view and do nothing when
    // they find none.
    absolutePositionView(quiz);
    animateButterfly();
    spinFlower();
}

void NumberNamesV2Quiz::animateButterfly() {
    cocos2d::Node* butterfly = Common::DomUtils::querySelector(this, butterflyObjectId);
    if (!butterfly) return;
    // Far above the cards' 500, so the butterfly passes in front of them on its flight.
    butterfly->setLocalZOrder(ButterflyZOrder);
    auto* animation = cocos2d::Animation::create();
    for (const std::string& id : buildPingPongFrameIds(ButterflyFrames, 0))
        animation->addSpriteFrameWithFile(Utilities::format(butterflyFrameTemplate, butterflySet_, id));
    animation->setDelayPerUnit(FrameDelay);
    animation->setLoops(WingLoops);
    butterfly->runAction(cocos2d::Animate::create(animation));
}

// Turns 10 degrees in each 0.2 s, a full round in 7.2 s.
void NumberNamesV2Quiz::spinFlower() {
    if (cocos2d::Node* flower = Common::DomUtils::querySelector(this, FlowerSelector))
        flower->runAction(cocos2d::RepeatForever::create(cocos2d::RotateBy::create(0.2f, 10.0f)));
}

void NumberNamesV2Quiz::onSolutionSpriteClicked(cocos2d::Node* card) {
    showSparkle(card);
    // Half the card's width to the right of its position, the same side the drag version lands on.
    // The lambda copies the point, since the action runs after this method has returned.
    const Vec2 target(card->getPositionX() + card->getContentSize().width / 2, card->getPositionY());
    runAction(cocos2d::Sequence::create(cocos2d::CallFunc::create([this] { playNumberAudio(); }),
                                        cocos2d::CallFunc::create([this, target] { flyButterflyTo(target); }), nullptr));
    callBaseOnSolutionSpriteClicked(this, card);
}

void NumberNamesV2Quiz::playNumberAudio() {
    Services::AudioManager::getInstance()->playAudioFromId(numberAudioId());
}

// The move runs beside the wing animation, so the wings go on flapping during the two seconds of
// flight.
void NumberNamesV2Quiz::flyButterflyTo(Vec2 target) {
    if (cocos2d::Node* butterfly = Common::DomUtils::querySelector(this, butterflyObjectId))
        butterfly->runAction(cocos2d::MoveTo::create(FlightSeconds, target));
}

}  // namespace Quiz
}  // namespace QvApp
