/*
 * Builds and runs the crayon-box colouring page. getData turns the parsed file into a question
 * holding palette entries and picture records, and loadView makes the nodes from that question.
 * After that, the colour-change event moves the crayons and tints the character, and the ending
 * sends the picture to the character. getData has to run first, since it sets the scene variant
 * that names the flap image. The shared ColorPicker holds the current colour and the crayon last
 * pulled out, so the page clears that crayon when it starts and when it is destroyed.
 */
#include "games/literacy/ColorTheObjectsQuizV2.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <new>
#include <stdexcept>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "base/EventCustom.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "base/Log.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/QuizLayerRoutines.h"
#include "framework/ColorPageSupport.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using Common::DomUtils;
using Common::Utilities;
using Controls::ColorPicker;
using cocos2d::Vec2;

namespace {
const char* const kQuizName = "ColorTheObjectsQuizV2";
const char* const kBackground = "common/scenes/scene187/fill_the_colors_background_{0}.png";
const char* const kFlap = "common/scenes/scene187/flap_{0}.png";
const char* const kBody = "rws187_character_body";
const char* const kEye = "rws187_character_eye";
const char* const kRestingPlace = "DefaultPositions";
constexpr int kCharacterZOrder = 501;

// Both counters live outside the class, so the turn order carries on when one page is destroyed
// and the next is created.
int objectCursor = 0;
int objectCount = -1;  // fixed by the first play of the run
}  // namespace

// Steps first and wraps after: with n = 3 the calls return 1, 2, 0, 1. Once the count is fixed,
// later values of n are ignored, so a run begun with 5 objects can return 4 for a file of 3; the
// remainder in getData turns that into 1.
int ColorTheObjectsQuizV2::nextObjectIndex(int n) {
    if (objectCount < 0) objectCount = n;
    objectCursor += 1;
    if (objectCursor >= objectCount) objectCursor = 0;
    return objectCursor;
}

ColorTheObjectsQuizV2* ColorTheObjectsQuizV2::create() { return createQuizLayer<ColorTheObjectsQuizV2>(); }

// The picker is a singleton that outlives the page, and without this it would keep a pointer to a
// crayon destroyed with the layer.
ColorTheObjectsQuizV2::~ColorTheObjectsQuizV2() { ColorPicker::getInstance()->setPreviouslyActiveItem(nullptr); }

Schema::AttributeQuizSchema* ColorTheObjectsQuizV2::getData() {
    ColorPicker::getInstance()->setPreviouslyActiveItem(nullptr);
    // The unique_ptr owns the parsed file, so a repeated call frees the previous one. The
    // references set and object below point into it.
    colorData.reset(static_cast<ColorQuizData*>(requestQuizDataWithParser(kQuizName, &parseColorQuizDataShort)));
    if (!colorData || !isColorQuizPlayable(*colorData, kQuizName)) return nullptr;

    // The set comes from the base layer's set index while the object comes from the turn counter,
    // so the scene and the picture advance independently.
    const ColorQuizSet& set =
        colorData->sets[static_cast<size_t>(getCurrentSetIndex(static_cast<unsigned>(colorData->sets.size())))];
    setPanelAdWanted(true);
    if (set.isFullBleed) applyFullBleed();
    // The object count of the run is the first file's; an index past this file's list wraps.
    const size_t index = static_cast<size_t>(nextObjectIndex(static_cast<int>(colorData->objects.size()))) %
                         colorData->objects.size();
    const ColorQuizObject& object = colorData->objects[index];
    quizSchema = ColorPages::createQuestion(*colorData, set);
    // Kept as a member because createColorBoards measures the flap of this variant and createFlap
    // shows it; it must be set before either runs.
    sceneVariant = set.customKey1;
    quizSchema->backgroundUri = Utilities::format(kBackground, sceneVariant);

    const cocos2d::Size area = getQuizAreaSize();
    const Vec2 o = getQuizAreaOrigin();
    const float h = set.isFullBleed ? area.height - 18.0f : area.height;
    Controls::GridSchema* grid = Controls::LayoutHelper::getLocationsInGrid(cocos2d::Rect(o.x, o.y, area.width, h),
                                                                            Controls::LayoutGrid::Kind6, 1, 1);
    // The one-by-one grid supplies a single place for the picture. If there is no grid or it is
    // empty, the centre of the same rectangle serves: a full-bleed area of 1000 by 600 at the
    // origin gives (500, 291), because 18 was taken off the height.
    const Vec2 anchor = grid && !grid->locations.empty() ? grid->locations.front()
                                                         : Vec2(o.x + area.width / 2, o.y + h / 2);
    createColorBoards(*colorData);
    std::vector<Schema::AttributeSpriteSchema*> records =
        ColorPages::createSpriteSchemas(this, colorData->directory, object.images, anchor, false);
    quizSchema->spriteSchemas.insert(quizSchema->spriteSchemas.end(), records.begin(), records.end());
    return quizSchema;
}

void ColorTheObjectsQuizV2::createColorBoards(const ColorQuizData& data) {
    const float W = getQuizAreaSize().width;
    const float fw = Utilities::getSpriteDimensions(Utilities::format(kFlap, sceneVariant)).width;
    const float e = ColorPages::isNarrowScreen() ? -15.0f : 0.0f;
    // An offset from the centre of the quiz area, since loadView places the board there: the left
    // edge plus the flap's width. An area 1000 wide and a flap 120 wide give -380, or -395 on a
    // narrow screen. The cast drops any fraction, and all crayons share this x.
    const float x = static_cast<float>(static_cast<int>(-0.5f * W + fw + e));
    for (const Schema::ColorBoardSchema& entry : data.colorSets)
        quizSchema->colorBoards.push_back(ColorPages::copyBoard(entry, x, false));
}

void ColorTheObjectsQuizV2::loadView(Schema::AttributeQuizSchema* quiz) {
    initWithColor(cocos2d::Color4B(255, 255, 255, 255));
    ColorPicker* picker = ColorPicker::getInstance();
    picker->resetColor();
    if (ColorPages::addColourSprites(this, quiz, "FillableSprite", kQuizName) == 0)
        throw std::runtime_error("no picture of the object can be coloured");
    if (cocos2d::Node* board = picker->getCrayonsColorBoard(quiz->colorBoards)) {
        board->setPosition(ColorPages::quizAreaCentre(this));  // the entries' places are offsets from it
        addChild(board, ColorPages::kPaletteZOrder);
    }
    // The listener is added further down, so this first choice does not pass through
    // onColorChanged. That is why the starting crayon is pulled out by hand below and
    // createCharacter paints its own red.
    picker->setColor(Utilities::parseHexColor4B(ColorPicker::RED));
    // The places must be recorded before any crayon is pulled out. Each node keeps a pointer into
    // restingPlaces, which works because a deque leaves its elements where they are on push_back;
    // a vector could move them and leave the pointers dangling.
    for (cocos2d::Node* item : DomUtils::querySelectorAll(this, "menuItem")) {
        restingPlaces.push_back(item->getPosition());
        DomUtils::setData(item, kRestingPlace, &restingPlaces.back());
    }
    // The crayon pulled out at the start is the one of the colour the page starts with (red): a
    // palette item's tag is its colour's index in common's palette, so the tag is looked up, not
    // written down.
    const std::string redIndex = picker->getColorIndexFromColor4B(picker->getColor());
    cocos2d::Node* first = nullptr;
    // An empty index must not reach atoi, which would return 0 and match a crayon tagged 0. With
    // no match, no crayon starts pulled out.
    for (cocos2d::Node* item : DomUtils::querySelectorAll(this, "menuItem"))
        if (!first && !redIndex.empty() && item->getTag() == std::atoi(redIndex.c_str())) first = item;
    if (first) {
        pullOutCrayon(first);
        picker->setPreviouslyActiveItem(first);
    }
    auto* listener = cocos2d::EventListenerCustom::create("menuItemColorChanged",
                                                          [this](cocos2d::EventCustom* event) { onColorChanged(event); });
    // Tied to the layer in the scene graph, so the listener is removed with the layer and the
    // captured pointer is not used afterwards.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    if (cocos2d::Node* flap = createFlap()) addChild(flap, flap->getLocalZOrder());
    if (cocos2d::Node* body = createCharacter()) addChild(body, kCharacterZOrder);
}

cocos2d::Node* ColorTheObjectsQuizV2::createFlap() {
    cocos2d::Sprite* flap = cocos2d::Sprite::create(Utilities::format(kFlap, sceneVariant));
    if (!flap) {
        cocos2d::log("%s: no flap for the scene variant \"%s\"", kQuizName, sceneVariant.c_str());
        return nullptr;
    }
    const cocos2d::Size box = flap->getBoundingBox().size;
    const Vec2 o = getQuizAreaOrigin();
    // A sprite is placed by its centre, so half its size puts its lower left corner on the area's
    // origin: a flap of 200 by 100 at (0, 0) goes to (100, 50).
    flap->setPosition(Vec2(box.width / 2 + o.x, box.height / 2 + o.y));
    flap->setLocalZOrder(INT_MAX);
    return flap;
}

// Returns null when the catalogue body or the sprite is missing; character then stays null, which
// tintCharacter and the ending both allow for.
cocos2d::Node* ColorTheObjectsQuizV2::createCharacter() {
    const Schema::RealWorldObjectSchema* body = objectStore ? objectStore->getObject(kBody) : nullptr;
    Common::PotpourriSprite* sprite = Common::PotpourriSprite::create();
    if (!body || !sprite) {
        cocos2d::log("%s: the character cannot be shown", kQuizName);
        return nullptr;
    }
    sprite->initWithUri(Common::PotpourriSprite::getSpriteInsideSpriteUri(kBody, kEye).c_str());
    const float e = ColorPages::isNarrowScreen() ? 0.0f : 35.0f;
    // The body's right edge stands 35 inside the area, or on its edge on narrow screens: an area
    // 1000 wide and a body 200 wide give 865 or 900.
    sprite->setPosition(Vec2(getQuizAreaOrigin().x + getQuizAreaSize().width - body->width / 2 - e, 80.0f));
    if (cocos2d::Node* outside = DomUtils::querySelector(sprite, "objectOut")) outside->setColor(cocos2d::Color3B::RED);
    character = sprite;
    return sprite;
}

void ColorTheObjectsQuizV2::onColorChanged(cocos2d::EventCustom*) {
    // Every crayon but the picked one stands in the box.
    for (cocos2d::Node* item : DomUtils::querySelectorAll(this, "menuItem")) {
        // The sparkles child marks the picked crayon. It is made invisible because here the
        // pulled-out position shows the choice.
        cocos2d::Node* sparkles = item->getChildByTag(ColorPicker::colorMenuItemSparkelsTag);
        if (!sparkles) {
            if (auto* home = static_cast<Vec2*>(DomUtils::getData(item, kRestingPlace))) item->setPosition(*home);
            continue;
        }
        sparkles->setOpacity(0);
        pullOutCrayon(item);
    }
    const cocos2d::Color4B picked = ColorPicker::getInstance()->getColor();
    tintCharacter(cocos2d::Color3B(picked.r, picked.g, picked.b));
}

// Sends the previous crayon home before moving this one. If both are the same crayon, it goes from
// 68 back to 50 and out to 68 again, so repeated picks do not push it further.
void ColorTheObjectsQuizV2::pullOutCrayon(cocos2d::Node* item) {
    if (!item) return;
    if (cocos2d::Node* previous = ColorPicker::getInstance()->getPreviouslyActiveItem())
        if (auto* home = static_cast<Vec2*>(DomUtils::getData(previous, kRestingPlace))) previous->setPosition(*home);
    item->setPosition(Vec2(item->getPositionX() + 18.0f, item->getPositionY()));
}

void ColorTheObjectsQuizV2::tintCharacter(const cocos2d::Color3B& colour) {
    if (!character) return;
    if (cocos2d::Node* outside = DomUtils::querySelector(character, "objectOut"))
        outside->runAction(cocos2d::TintTo::create(1.0f, colour));
}

void ColorTheObjectsQuizV2::onSolutionSpriteClicked(cocos2d::Node*) { cocos2d::log(" "); }

void ColorTheObjectsQuizV2::onQuizProcessingComplete() {
    // The coloured picture flies to the character, who takes it: it ends in front of the character,
    // as wide as the character and still plain to see. Without a character it stays where it was
    // coloured.
    cocos2d::Node* picture = DomUtils::querySelector(this, "FillableSprite");
    cocos2d::Node* taker = character;
    auto flyAway = cocos2d::CallFunc::create([picture, taker]() {
        if (!picture || !taker || !picture->getParent() || !taker->getParent()) return;
        // World boxes let the two be compared although their parents may differ; the target is
        // then converted back, because MoveTo works in the parent's coordinates.
        const cocos2d::Rect held = DomUtils::getWorldBoundingBox(taker);
        const cocos2d::Rect drawn = DomUtils::getWorldBoundingBox(picture);
        if (drawn.size.width <= 0.0f || drawn.size.height <= 0.0f) return;
        // The smaller ratio keeps the whole picture within the character's box. For a character of
        // 200 by 300 and a picture of 400 by 400 it is 0.5, so the picture arrives at 0.6 of its
        // size and then shrinks to 0.5.
        const float fit = std::min(held.size.width / drawn.size.width, held.size.height / drawn.size.height);
        const Vec2 to = picture->getParent()->convertToNodeSpace(Vec2(held.getMidX(), held.getMidY()));
        // On its way it keeps over half its width; only over the character does it shrink to fit.
        const float sx = picture->getScaleX(), sy = picture->getScaleY();
        const float onTheWay = std::max(fit, 0.6f);
        picture->runAction(cocos2d::Sequence::create(
            cocos2d::Spawn::create(cocos2d::ScaleTo::create(1.0f, sx * onTheWay, sy * onTheWay),
                                   cocos2d::MoveTo::create(1.0f, to), nullptr),
            cocos2d::ScaleTo::create(0.3f, sx * fit, sy * fit), nullptr));
    });
    // The flight runs on the picture, so the layer has to wait for it by time: 0.75 s, then 1.3 s
    // for the move (1.0) and the last shrink (0.3), then 0.75 s to look at it. Touches stay off
    // for these 2.8 s, and the base ending comes last. A change to the flight's durations needs
    // the same change here.
    runAction(cocos2d::Sequence::create(
        cocos2d::CallFunc::create([this]() { pauseTouchEventListener(); }), cocos2d::DelayTime::create(0.75f), flyAway,
        cocos2d::DelayTime::create(1.3f + 0.75f), cocos2d::CallFunc::create([this]() { resumeTouchEventListener(); }),
        cocos2d::CallFunc::create([this]() { callBaseQuizProcessingComplete(this); }), nullptr));
}

}  // namespace Quiz
}  // namespace QvApp
