/*
 * Turns a scene into a quiz in which some of its smaller objects are replaced by black silhouettes
 * and offered back one at a time. getData picks the objects and writes three groups of sprite
 * records: the objects that stay, the draggable options parked off screen, and the silhouettes.
 * loadView creates the sprites and brings in the first option; each correct drop arrives in
 * endSpriteMoveActionToHole, which tidies the piece and calls showNextOption again. missingCount_
 * is both the number of options still waiting and the number of the next one. places_ must keep
 * the same order as the options, because offerPlace needs the silhouette that belongs to each.
 */
#include "games/puzzles/MissingObjects.h"

#include <algorithm>
#include <vector>

#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Log.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/PermutationShuffle.h"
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
const char* const ShadowSelector = "shadow";

cocos2d::Vec2 visibleCentre() {
    auto* director = cocos2d::Director::getInstance();
    return director->getVisibleOrigin() + cocos2d::Vec2(director->getVisibleSize().width / 2, director->getVisibleSize().height / 2);
}

// Options wait here, left of the visible area by more than any picture's width.
cocos2d::Vec2 parkingPlace() {
    auto* director = cocos2d::Director::getInstance();
    const cocos2d::Vec2 origin = director->getVisibleOrigin();
    return cocos2d::Vec2(origin.x - director->getVisibleSize().width, origin.y + director->getVisibleSize().height / 2);
}
}  // namespace

MissingObjects* MissingObjects::create() { return createQuizLayer<MissingObjects>(); }

// The basic record for an option, on which the silhouettes and the objects in place are built too.
// The image path is the matching key, so a piece and the silhouette made from the same object
// carry equal values. The record is allocated here and handed to the caller, which puts it into
// the quiz.
Schema::AttributeSpriteSchema* MissingObjects::createOptionSchema(const Schema::RealWorldSceneObjectSchema& object,
                                                                  const cocos2d::Vec2& position, const cocos2d::Vec2& home) {
    auto* schema = new Schema::AttributeSpriteSchema();
    schema->imageUri = object.imagePath;
    // An object without a sound leaves this field at its default instead of looking up an empty
    // id.
    if (!object.audioId.empty()) schema->touchEndAudio = Common::ResourceLoader::getInstance()->getAudio(object.audioId);
    schema->tapAudioId = object.audioId;
    schema->attributes[HoleKeys::PegHoleHash] = object.imagePath;
    schema->attributes[HoleKeys::PegHoleOverlap] = "1";
    schema->position = position;
    schema->homePositions = {home};
    schema->zOrder = object.zIndex;
    schema->isDraggable = true;
    schema->isHole = false;
    schema->zoomsOnTouch = false;
    schema->idleEffect = 2;
    schema->scale = object.scale;
    return schema;
}

// Starts from the option record, so the matching key and scale are the same as the piece's, then
// makes it a fixed, silent target.
Schema::AttributeSpriteSchema* MissingObjects::createShadowHoleSchema(const Schema::RealWorldSceneObjectSchema& object,
                                                                      const cocos2d::Vec2& position, const cocos2d::Vec2& home) {
    Schema::AttributeSpriteSchema* schema = createOptionSchema(object, position, home);
    schema->isDraggable = false;
    schema->isHole = true;
    schema->isSilent = true;
    schema->raisesWhileDragging = false;
    // The tint multiplies the picture's colours, so black leaves only its outline.
    schema->color = cocos2d::Color3B(0, 0, 0);
    schema->isClickable = false;
    schema->hasShadow = true;
    schema->shadowColor = cocos2d::Color4B(0, 0, 0, 255);
    return schema;
}

// Objects in place reuse the silhouette record because it can be neither dragged nor clicked; the
// shadow and the black tint are then taken back.
void MissingObjects::addSceneObjectSchemas(Schema::AttributeQuizSchema* quiz,
                                           const std::vector<Schema::RealWorldSceneObjectSchema*>& objects,
                                           const cocos2d::Vec2& home) {
    for (Schema::RealWorldSceneObjectSchema* object : objects) {
        Schema::AttributeSpriteSchema* schema = createShadowHoleSchema(*object, object->position, home);
        schema->hasShadow = false;
        // An almost white tint shows the picture practically in its own colours.
        schema->color = cocos2d::Color3B(254, 254, 254);
        // An object in place takes no missing object, not even a twin of its picture; a drop on it
        // is a miss.
        schema->attributes.erase(HoleKeys::PegHoleHash);
        quiz->spriteSchemas.push_back(schema);
    }
}

Schema::AttributeQuizSchema* MissingObjects::getData() {
    QuizPlayData play = openOwnPlayData(QuizFileName);
    if (!play) return nullptr;
    playData = play.fresh;
    const QuizSet& set = *play.set;
    setPanelAdWanted(true);
    if (set.isFullBleed) applyFullBleed();
    if (play.data && play.data->isHintOnLeft) setHintOnLeft(true);
    mode_ = "shadow";
    // Only a wish: it is cut down below when the scene has fewer suitable objects.
    int k = Common::Utilities::getRandomNumberWithinRange(2, 5);

    auto* store = RealWorld::RealWorldSceneStore::getInstance();
    const cocos2d::Vec2 origin = getQuizAreaOrigin();
    const cocos2d::Size area = getQuizAreaSize();
    Schema::RealWorldSceneSchema* scene = store->getSceneWithObjectsInRectange(set.objectSrc, origin, area.width, area.height);
    if (!scene) {
        cocos2d::log("%s: set \"%s\" names the unknown scene \"%s\"; the quiz is skipped", ClassName, set.id.c_str(),
                     set.objectSrc.c_str());
        return nullptr;
    }
    // The upper limit is 0.6 of the shorter side, so an area of 1000 x 700 gives 420. Larger
    // objects stay in the scene as part of the surroundings.
    std::vector<Schema::RealWorldSceneObjectSchema*> candidates =
        store->filterSceneObjectsBySize(scene->objects, 0.0f, 0.6f * std::min(area.width, area.height));
    if (candidates.empty()) {
        // Nothing could go missing: the quiz would never end.
        cocos2d::log("%s: scene \"%s\" of set \"%s\" has no object small enough to go missing; the quiz is skipped",
                     ClassName, set.objectSrc.c_str(), set.id.c_str());
        return nullptr;
    }
    // After the shuffle the first k candidates are the ones that go missing. The order of
    // scene->objects is not touched.
    const std::string permutation = shuffleWithPermutationId(candidates.begin(), candidates.end());
    k = std::min(k, static_cast<int>(candidates.size()));
    missingCount_ = k;
    places_.clear();
    // Entry i belongs to the option numbered i + 1.
    for (int i = 0; i < k; ++i) places_.push_back(candidates[static_cast<size_t>(i)]->position);

    auto* quiz = createSetQuestionSchema(set);
    quiz->backgroundUri = scene->backgroundImage;

    const cocos2d::Vec2 home = visibleCentre();
    // The objects of the scene that stay in place (the larger ones among them too).
    std::vector<Schema::RealWorldSceneObjectSchema*> inPlace;
    // Reaching candidates.begin() + k means the object was not chosen. The search compares
    // pointers, so a twin with the same picture stays in place. With eight objects and k = 3, five
    // remain.
    for (Schema::RealWorldSceneObjectSchema* object : scene->objects)
        if (std::find(candidates.begin(), candidates.begin() + k, object) == candidates.begin() + k) inPlace.push_back(object);
    addSceneObjectSchemas(quiz, inPlace, home);
    for (int i = 0; i < k; ++i) {
        Schema::AttributeSpriteSchema* option = createOptionSchema(*candidates[static_cast<size_t>(i)], parkingPlace(), home);
        // The scene's depth has to be saved before the next line overwrites it with the one used
        // while the option is on offer.
        option->placedZOrder = option->zOrder;
        option->zOrder = OptionZOrder;
        // The numbers run from 1 to k, which is how showNextOption finds an option from
        // missingCount_.
        option->selector = Common::Utilities::format(OptionSelector, i + 1);
        quiz->spriteSchemas.push_back(option);
    }
    for (int i = 0; i < k; ++i) {
        const auto& object = *candidates[static_cast<size_t>(i)];
        quiz->spriteSchemas.push_back(createShadowHoleSchema(object, object.position, home));
    }
    quiz->matchKeys = {HoleKeys::PegHoleHash};
    setAnalyticsIds(set.objectSrc, mode_, permutation);
    return quiz;
}

void MissingObjects::loadView(Schema::AttributeQuizSchema* quiz) {
    // The sprites must exist first, because showNextOption looks its option up among this layer's
    // nodes.
    loadViewWithAbsolutePositions(this, quiz);
    showNextOption();
}

// Takes the highest number first: with three missing objects it offers 3, 2, 1, and the next call
// returns at once.
void MissingObjects::showNextOption() {
    if (missingCount_ <= 0) return;
    const int n = missingCount_;
    --missingCount_;
    cocos2d::Node* option = Common::DomUtils::querySelector(this, Common::Utilities::format(OptionSelector, n));
    if (!option) return;
    // The size as shown on screen, since offerPlace compares it with positions in the scene.
    const cocos2d::Size size = option->getContentSize() * option->getScale();
    const cocos2d::Vec2 at = offerPlace(size, places_.at(static_cast<size_t>(n - 1)));
    option->setPosition(at);
    // A drop that misses brings it back here, not onto its silhouette.
    if (auto* piece = dynamic_cast<AttributeQuizBaseSprite*>(option)) piece->homePositions = {at};
    startPulse(option);
    addDropShadow(option);
}

// Finds where an option can wait without covering its own silhouette. The centre is preferred;
// otherwise a grid of points is searched for the free one nearest to it. If nothing is free, the
// centre is returned after all.
cocos2d::Vec2 MissingObjects::offerPlace(const cocos2d::Size& size, const cocos2d::Vec2& place) const {
    // kPulse must match the largest scale in startPulse, or a growing option could reach past its
    // box. The gap is added to the full width and height: a 100 x 100 picture gets a 130 x 130
    // box, 5 points to spare on each side at full size.
    constexpr float kPulse = 1.2f, kGap = 10.0f, kStep = 8.0f;
    const cocos2d::Vec2 centre = visibleCentre();
    const cocos2d::Size big(size.width * kPulse + kGap, size.height * kPulse + kGap);
    const cocos2d::Rect silhouette(place.x - size.width / 2, place.y - size.height / 2, size.width, size.height);
    auto boxAt = [&](const cocos2d::Vec2& p) { return cocos2d::Rect(p.x - big.width / 2, p.y - big.height / 2, big.width, big.height); };
    // For that 100 x 100 picture the two centres must be more than 115 points apart in x or in y
    // (65 + 50).
    if (!boxAt(centre).intersectsRect(silhouette)) return centre;

    auto* director = cocos2d::Director::getInstance();
    const cocos2d::Rect window(director->getVisibleOrigin(), director->getVisibleSize());
    const cocos2d::Rect area(getQuizAreaOrigin(), getQuizAreaSize());
    // The search area is the part of the quiz area that is also visible.
    const float left = std::max(area.getMinX(), window.getMinX()), bottom = std::max(area.getMinY(), window.getMinY());
    const float right = std::min(area.getMaxX(), window.getMaxX()), top = std::min(area.getMaxY(), window.getMaxY());
    const cocos2d::Size corner = buttonCornerSize();
    // Home sits in the bottom left corner, next and hint in the bottom right.
    const cocos2d::Rect leftButtons(window.getMinX(), window.getMinY(), corner.width, corner.height);
    const cocos2d::Rect rightButtons(window.getMaxX() - corner.width, window.getMinY(), corner.width, corner.height);
    cocos2d::Vec2 best = centre;
    // A negative value means that no free point has been found yet; real squared distances are
    // zero or more.
    float bestDistance = -1.0f;
    // Starting and ending half a box from the edges keeps the whole box inside: with bounds 0 to
    // 1000 and a 130 wide box, x stays within 65 to 935. A box larger than the area skips the
    // loops.
    for (float y = bottom + big.height / 2; y <= top - big.height / 2; y += kStep) {
        for (float x = left + big.width / 2; x <= right - big.width / 2; x += kStep) {
            const cocos2d::Vec2 p(x, y);
            const cocos2d::Rect box = boxAt(p);
            if (box.intersectsRect(silhouette) || box.intersectsRect(leftButtons) || box.intersectsRect(rightButtons))
                continue;
            // Squared distances sort the same way as real ones and need no root. On a tie the
            // first point found wins, which is the lower one, then the one further left.
            const float distance = p.distanceSquared(centre);
            if (bestDistance < 0.0f || distance < bestDistance) {
                best = p;
                bestDistance = distance;
            }
        }
    }
    return best;
}

// The pulse is relative to the option's own scale: 0.8 swells to 0.96 and returns, 1.5 s per
// round. The tag lets stopPulse end this action alone.
void MissingObjects::startPulse(cocos2d::Node* option) {
    const float scale = option->getScale();
    auto* pulse = cocos2d::RepeatForever::create(cocos2d::Sequence::create(
        cocos2d::ScaleTo::create(0.75f, 1.2f * scale), cocos2d::ScaleTo::create(0.75f, scale), nullptr));
    pulse->setTag(PulseTag);
    option->runAction(pulse);
}

// Stopping can catch the option at any point of the swell, so the scale is set back from its
// record.
void MissingObjects::stopPulse(cocos2d::Node* option) {
    option->stopActionByTag(PulseTag);
    Schema::AttributeSpriteSchema* record = getSchema(option);
    option->setScale(record ? record->scale : 1.0f);
    option->setOpacity(255);
}

// The shadow is a child, so it moves and pulses with the option; the negative z order puts it
// behind. It carries a selector so that removeDropShadow can find it again.
void MissingObjects::addDropShadow(cocos2d::Node* option) {
    Schema::AttributeSpriteSchema* record = getSchema(option);
    cocos2d::Sprite* shadow =
        Common::Utilities::createSpriteShadow(record ? record->imageUri : std::string(), cocos2d::Color4B(0, 0, 0, 100));
    if (!shadow) return;
    const cocos2d::Size size = option->getContentSize();
    shadow->setPosition(size.width / 2 + 5, size.height / 2 - 5);
    Common::DomUtils::setSelector(shadow, ShadowSelector);
    option->addChild(shadow, -1);
}

void MissingObjects::removeDropShadow(cocos2d::Node* option) {
    if (cocos2d::Node* shadow = Common::DomUtils::querySelector(option, ShadowSelector)) shadow->removeFromParent();
}

void MissingObjects::onIncorrectSpriteDrop(cocos2d::Node*) {
    Services::AudioManager::getInstance()->playAudioFromId("effect_card_flip");
}

// The pulse repeats forever and has to be stopped here, or the placed piece would go on swelling
// over its silhouette. The next option comes last, once this one has been dealt with; after the
// final piece that call does nothing.
void MissingObjects::endSpriteMoveActionToHole(cocos2d::Node* node) {
    stopPulse(node);
    removeDropShadow(node);
    onSolutionSpriteClicked(node);
    showNextOption();
}

// Plays the object's own sound before the inherited handling. A correct drop comes through here
// too, so a piece sounds when it lands.
void MissingObjects::onSolutionSpriteClicked(cocos2d::Node* node) {
    Schema::AttributeSpriteSchema* record = getSchema(node);
    if (record && !record->tapAudioId.empty()) Services::AudioManager::getInstance()->playAudioFromId(record->tapAudioId);
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
}

}  // namespace Quiz
}  // namespace QvApp
