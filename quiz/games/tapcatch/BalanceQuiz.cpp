/*
 * Sets up a weighing puzzle and keeps a drawn machine in step with the number of copies in each
 * pan. getData picks the counts and sizes first, then builds records for the pans, the strip of
 * draggable copies and the machine. loadView turns them into sprites, attaches the beam, pan and
 * needle pictures and sets the tipped pose. When a copy lands, leftCount or rightCount goes up and
 * tipTowardsTheHeavierPan moves the parts to the pose panLift derives from those counts. Lifts are
 * fractions of height because the pan boxes and the machine's pieces use different coordinates.
 */
#include "games/tapcatch/BalanceQuiz.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "cocos2d.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/tapcatch/QuizSetChoice.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Common::Utilities;
using Schema::AttributeQuizSchema;
using Schema::AttributeSpriteSchema;
using Schema::RealWorldObjectSchema;

namespace {

// Pans and strip copies carry this same value under DarkHoleHash, the one match key, so it makes
// no difference which copy is dragged.
const char* const kDarkHole = "sameTosameDarkHole";

std::string whole(float v) { return Utilities::itos(static_cast<int>(v)); }

// The machine picture's moving pieces, each drawn on the whole picture's canvas, and where they turn
// (parts of the picture's size from its bottom-left corner): the beam about its pin on the column,
// the needle about the dial's centre.
const char* const kBeamPicture = "common/chrome/quiz/weighing_machine_beam.png";
const char* const kPanPictures[2] = {"common/chrome/quiz/weighing_machine_pan_left.png",
                                     "common/chrome/quiz/weighing_machine_pan_right.png"};
const char* const kNeedlePicture = "common/chrome/quiz/weighing_machine_needle.png";
const Vec2 kBeamPin(0.5f, 0.5494f);
const Vec2 kDialCentre(0.5f, 0.8444f);
// How far a pan rises or sinks from level when the machine tips (part of the picture's height), how
// far each pan's middle lies from the pin (part of its width), and how much more the needle turns
// than the beam.
constexpr float kTip = 0.12f;
constexpr float kPanReach = 0.2744f;
constexpr float kNeedleTurn = 3.0f;
constexpr float kTipSeconds = 0.6f;

// Looks at the node itself, then through its children depth first, and returns the first one
// tagged as built. A null node or a tree without the tag gives null.
Node* builtPicture(Node* node) {
    if (!node) return nullptr;
    if (node->getTag() == Common::PotpourriSprite::kBuiltChildTag) return node;
    for (Node* child : node->getChildren())
        if (Node* found = builtPicture(child)) return found;
    return nullptr;
}

}  // namespace

BalanceQuiz* BalanceQuiz::create() { return createQuizLayer<BalanceQuiz>(); }

void BalanceQuiz::setupBalanceLayout() {
    auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    panColor = Controls::ColorPicker::WHITE;
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    RealWorldObjectSchema* machine = store->getObject("quizchrome_set1_weighing_machine");
    RealWorldObjectSchema* bar = store->getObject("quizchrome_set1_top_bar_pan_0");
    if (!machine || !bar || machine->width <= 0 || machine->height <= 0 || bar->width <= 0)
        TapCatch::skipQuestion(currentSet, "no \"quizchrome_set1_weighing_machine\" or \"quizchrome_set1_top_bar_pan_0\"");
    // The smaller ratio wins, so the picture keeps its proportions and fits both limits. In a 1000
    // x 600 area a 500 x 400 picture gets min(980 / 500, 280 / 400) = 0.7 and becomes 350 x 280.
    const float s = std::min((a.width - 20) / machine->width, (a.height / 2 - 20) / machine->height);
    machineSize = Size(machine->width * s, machine->height * s);
    machinePosition = Vec2(o.x + a.width / 2 - machineSize.width / 2, o.y);

    const float panWidth = 0.3972f * machineSize.width;
    panSize = Size(panWidth, panWidth * a.height / a.width);
    const float y = machinePosition.y + 0.8644f * machineSize.height;
    const float middle = machinePosition.x + machineSize.width / 2;
    // These are the bottom-left corners of the level pans. The 0.0758 gap plus half of 0.3972 puts
    // each pan's middle 0.2744 of the machine's width from the centre, which is kPanReach; change
    // one and the others must follow.
    leftPanPosition = Vec2(middle - 0.0758f * machineSize.width - panWidth, y);
    rightPanPosition = Vec2(middle + 0.0758f * machineSize.width, y);

    // Upper bounds are exclusive: heavyCount is 2 to 5 and d is 1 to heavyCount - 1, so the
    // lighter pan starts with at least one copy and lacks at least one. The largest d is 4, which
    // the strip's 4 copies just cover. With heavyCount 5, d 3 and side 0 the pans hold 2 and 5.
    heavyCount = Utilities::getRandomNumberWithinRange(2, 6);
    stripColumns = 4;
    const int d = Utilities::getRandomNumberWithinRange(1, heavyCount);
    const int side = Utilities::getRandomNumberWithinRange(0, 2);
    leftCount = side == 0 ? heavyCount - d : heavyCount;
    rightCount = side == 1 ? heavyCount - d : heavyCount;
    // The cap of 1 lets the bar shrink to its column but not grow: a column of 250 and a bar of
    // 300 x 90 give a height of 75.
    stripBarHeight = bar->height * std::min((a.width / stripColumns) / bar->width, 1.0f);
}

AttributeQuizSchema* BalanceQuiz::getData() {
    currentSet = openPlayData({nullptr, /*fullBleed*/ false, /*sceneSetId*/ false}).set;
    if (!currentSet) return nullptr;
    setupBalanceLayout();
    // The pans weigh copies of one picture the child counts: the set leaves out pictures of several things.
    std::vector<RealWorldObjectSchema*> objects = TapCatch::setObjects(currentSet);
    weightObject = objects[Utilities::getRandomNumberWithinRange(0, static_cast<int>(objects.size()))];

    auto quiz = std::make_unique<AttributeQuizSchema>();
    // Pans come first: createPanSchemas sets panUri and panCellSize, and the strip's copies need
    // both.
    for (const char* side : {"left", "right"})
        for (AttributeSpriteSchema* r : createPanSchemas(side)) quiz->spriteSchemas.push_back(r);
    for (AttributeSpriteSchema* r : createChoiceStripSchemas()) quiz->spriteSchemas.push_back(r);
    quiz->spriteSchemas.push_back(createBalanceSchema());

    quiz->questionText = resourceLoader->getLocString(currentSet->question);
    quiz->questionBarColor = currentSet->qsBgColor;
    quiz->questionAudio = resourceLoader->getAudio(currentSet->bgMusic);
    quiz->backgroundUri = currentSet->bgImg;
    quiz->matchKeys.push_back(HoleKeys::DarkHoleHash);
    return quiz.release();
}

std::vector<AttributeSpriteSchema*> BalanceQuiz::createPanSchemas(const std::string& side) {
    panUri = Utilities::format(
        "potsprite://gridsprite/?nrow={0}&ncolumn={1}&bgcolor={2}&boxcolor={3}&h={4}&w={5}&padding=0&opacity=1&bgopacity=80",
        "1", "1", panColor, Controls::ColorPicker::WHITE, whole(panSize.height), whole(panSize.width));
    // The pans stand where the tipped machine holds them: the fuller one low, the lighter one high.
    const int index = side == "left" ? 0 : 1;
    // Recording the starting lift here means the first tipTowardsTheHeavierPan finds no difference
    // and leaves the boxes where they are; otherwise they would be shifted twice.
    _panLift[index] = panLift(index);
    const Vec2 corner = (side == "left" ? leftPanPosition : rightPanPosition) + Vec2(0, _panLift[index] * machineSize.height);
    auto* pan = new AttributeSpriteSchema();
    pan->imageUri = panUri;
    pan->position = corner + Vec2(panSize.width / 2, panSize.height / 2);
    pan->isClickable = false;
    pan->isHole = true;
    pan->zOrder = 500;
    pan->attributes[HoleKeys::DarkHoleHash] = kDarkHole;
    const int count = side == "left" ? leftCount : rightCount;
    pan->isSolution = count != heavyCount;

    // Both pans are divided for heavyCount, not for their own count, so their cells are the same
    // size. Rounding up gives 5 copies 2 rows of 3, with the sixth cell unused.
    Controls::GridSchema* grid = Controls::LayoutHelper::getLocationsInGrid(
        corner, panSize.height, panSize.width, Controls::LayoutGrid::Kind6, 2, (heavyCount + 1) / 2);
    panCellSize = Size(grid->cellSize.width - 15, grid->cellSize.height - 15);
    std::vector<AttributeSpriteSchema*> list;
    for (int i = 0; i < heavyCount && i < static_cast<int>(grid->locations.size()); ++i) {
        // The first count cells hold copies and the rest up to heavyCount become free places: 2 of
        // 5 gives copies in cells 0 and 1 and free places at 2, 3 and 4.
        if (i < count) {
            AttributeSpriteSchema* copy = createWeightSchema(weightObject, grid->locations[i], panCellSize);
            copy->isClickable = false;
            copy->isDraggable = false;
            list.push_back(copy);
        } else {
            pan->darkHolePoints.push_back(grid->locations[i]);
        }
    }
    list.push_back(pan);
    return list;
}

std::vector<AttributeSpriteSchema*> BalanceQuiz::createChoiceStripSchemas() {
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    Controls::GridSchema* grid = Controls::LayoutHelper::getLocationsInGrid(
        Vec2(o.x, o.y + a.height - stripBarHeight), stripBarHeight, a.width, Controls::LayoutGrid::Kind6, 1, stripColumns);
    const Size cell(grid->cellSize.width - 15, grid->cellSize.height - 15);
    std::vector<AttributeSpriteSchema*> list;
    for (int i = 0; i < stripColumns && i < static_cast<int>(grid->locations.size()); ++i) {
        AttributeSpriteSchema* copy = createWeightSchema(weightObject, grid->locations[i], cell);
        // Fitted to a pan cell rather than a strip cell, so the copy matches the size of those
        // already in the pans.
        copy->selectedScale = Utilities::getScaleF(Size(weightObject->width, weightObject->height), panCellSize);
        copy->attributes[HoleKeys::DarkHoleHash] = kDarkHole;
        copy->selector = "balance_weight";
        list.push_back(copy);
    }
    list.push_back(createStripSchema());
    return list;
}

AttributeSpriteSchema* BalanceQuiz::createWeightSchema(RealWorldObjectSchema* object, const Vec2& location,
                                                       const Size& cellSize) {
    auto* r = new AttributeSpriteSchema();
    r->imageUri = object->imagePath;
    r->object = object;
    r->position = location;
    r->homePositions.push_back(location);
    r->isDraggable = true;
    r->isClickable = true;
    r->isHole = false;
    r->scale = Utilities::getScaleF(Size(object->width, object->height), cellSize);
    r->attributes[HoleKeys::PeerUri] = panUri;
    r->zOrder = 5050;
    r->idleEffect = 2;
    return r;
}

AttributeSpriteSchema* BalanceQuiz::createStripSchema() {
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    auto* r = new AttributeSpriteSchema();
    r->imageUri = Utilities::format("potsprite://panstrip/?id=chrome_pan&n={0}&w={1}&h={2}", Utilities::itos(stripColumns),
                                    whole(a.width), whole(stripBarHeight));
    r->position = Vec2(o.x + a.width / 2, o.y + a.height - stripBarHeight / 2 + 1);
    r->isClickable = false;
    r->idleEffect = 2;
    return r;
}

AttributeSpriteSchema* BalanceQuiz::createBalanceSchema() {
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    auto* r = new AttributeSpriteSchema();
    // buildMovingParts finds the machine's sprite by the start of this string, so the two must
    // change together.
    r->imageUri = Utilities::format("potsprite://balancesprite/?id=chrome_pan&n={0}&w={1}&h={2}", Utilities::itos(heavyCount),
                                    whole(machineSize.width), whole(machineSize.height));
    r->position = Vec2(o.x + a.width / 2, o.y + machineSize.height / 2);
    r->isClickable = false;
    r->idleEffect = 2;
    return r;
}

void BalanceQuiz::loadView(AttributeQuizSchema* quiz) {
    loadViewWithAbsolutePositions(this, quiz);
    // The parts need the sprites that the load creates, and the tip needs the parts. This first
    // tip is not animated, so the machine appears already leaning.
    buildMovingParts();
    tipTowardsTheHeavierPan(false);
}

void BalanceQuiz::buildMovingParts() {
    Node* machine = nullptr;
    for (Node* sprite : sprites) {
        AttributeSpriteSchema* schema = getSchema(sprite);
        if (schema && schema->imageUri.rfind("potsprite://balancesprite", 0) == 0) machine = builtPicture(sprite);
    }
    // Both pans share panUri, so the side is read from which half of the machine the box stands
    // in.
    for (Node* pan : holes) {
        AttributeSpriteSchema* schema = getSchema(pan);
        if (schema && schema->imageUri == panUri)
            _panBoxes[pan->getPosition().x < machinePosition.x + machineSize.width / 2 ? 0 : 1] = pan;
    }
    // Without a machine picture _beam stays null, which makes tipTowardsTheHeavierPan return at
    // once.
    if (!machine) return;
    const Size m = machine->getContentSize();
    auto place = [&](const std::string& picture, const Vec2& pivot) -> Node* {
        Sprite* piece = Sprite::create(picture);
        if (!piece) return nullptr;
        // Anchor and position use the same fraction, which lays the piece's canvas over the
        // machine's and makes it turn about that point: the pin of a 500 x 400 picture is at (250,
        // 219.76).
        piece->setAnchorPoint(pivot);
        piece->setPosition(m.width * pivot.x, m.height * pivot.y);
        machine->addChild(piece);
        return piece;
    };
    _beam = place(kBeamPicture, kBeamPin);
    for (int side = 0; side < 2; ++side) _panPictures[side] = place(kPanPictures[side], Vec2(0.5f, 0.5f));
    _needle = place(kNeedlePicture, kDialCentre);
}

// The lift depends on which pan is fuller, not by how much: 2 against 5 and 4 against 5 both give
// -0.12 for the heavier side and 0.12 for the lighter. The machine therefore holds still until the
// last missing copy lands.
float BalanceQuiz::panLift(int side) const {
    if (leftCount == rightCount) return 0.0f;
    const int heavier = leftCount > rightCount ? 0 : 1;
    return side == heavier ? -kTip : kTip;
}

void BalanceQuiz::tipTowardsTheHeavierPan(bool animated) {
    Node* machine = _beam ? _beam->getParent() : nullptr;
    if (!machine) return;
    const Size m = machine->getContentSize();
    for (int side = 0; side < 2; ++side) {
        const float lift = panLift(side);
        if (Node* pan = _panPictures[side]) {
            const Vec2 to(m.width / 2, m.height * (0.5f + lift));
            if (animated)
                pan->runAction(MoveTo::create(kTipSeconds, to));
            else
                pan->setPosition(to);
        }
        // The boxes stand outside the machine's picture, so their step is scaled by machineSize,
        // not by m. When the pans level at a machine height of 280, the heavier side moves up 33.6
        // and the lighter one down 33.6.
        const Vec2 step(0, (lift - _panLift[side]) * machineSize.height);
        _panLift[side] = lift;
        Node* box = _panBoxes[side];
        if (step.y == 0.0f || !box) continue;
        // The copies standing on this pan ride with it; so do its free places.
        std::vector<Node*> riders{box};
        const Rect area = box->getBoundingBox();
        for (Node* sprite : sprites) {
            auto* copy = dynamic_cast<AttributeQuizBaseSprite*>(sprite);
            AttributeSpriteSchema* schema = getSchema(sprite);
            // Copies that can still be dragged stay out, as does a sprite that shows another
            // object.
            if (!copy || sprite == box || !schema || schema->object != weightObject || copy->draggable) continue;
            if (area.containsPoint(sprite->getPosition())) riders.push_back(sprite);
        }
        if (AttributeSpriteSchema* panRecord = getSchema(box))
            for (Vec2& free : panRecord->darkHolePoints) free += step;
        for (Node* rider : riders) {
            if (animated)
                rider->runAction(MoveBy::create(kTipSeconds, step));
            else
                rider->setPosition(rider->getPosition() + step);
        }
    }
    // The beam leans down towards the right pan for a positive angle (the engine turns clockwise).
    const float angle = CC_RADIANS_TO_DEGREES(std::atan2((panLift(0) - panLift(1)) / 2 * m.height, kPanReach * m.width));
    // For a 500 x 400 picture the angle is atan(0.12 x 400 / (0.2744 x 500)), about 19 degrees,
    // and the needle turns about 58. Both are negative when the left pan is heavier and zero when
    // level.
    if (animated) {
        _beam->runAction(RotateTo::create(kTipSeconds, angle));
        if (_needle) _needle->runAction(RotateTo::create(kTipSeconds, kNeedleTurn * angle));
    } else {
        _beam->setRotation(angle);
        if (_needle) _needle->setRotation(kNeedleTurn * angle);
    }
}

// The round ends once the machine has come to rest level, so the child sees both sides weigh the same.
void BalanceQuiz::onQuizProcessingComplete() {
    runAction(Sequence::create(DelayTime::create(kTipSeconds), CallFunc::create([this]() { callBaseQuizProcessingComplete(this); }),
                               nullptr));
}

void BalanceQuiz::endSpriteMoveActionToHole(Node* node) {
    forwardEndSpriteMoveActionToHole(this, node);
    // The copy has landed in the lighter pan (the only one with free places): one more there.
    if (node && node->getPosition().x < machinePosition.x + machineSize.width / 2)
        ++leftCount;
    else
        ++rightCount;
    // The count has to change first, since panLift reads it. With 4 and 5, a copy landing on the
    // left makes 5 and 5, and the parts move to level.
    tipTowardsTheHeavierPan(true);
}

void BalanceQuiz::onSolutionSpriteClicked(Node* node) { onSolutionSpriteClickedWithSparkle(this, node); }

}  // namespace Quiz
}  // namespace QvApp
