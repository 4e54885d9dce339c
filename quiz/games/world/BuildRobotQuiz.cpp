/*
 * Builds a shape-matching quiz in which pieces from a tray are dragged into the holes of a robot
 * picked at random from the set's robot file. getData checks the data before it makes any schema,
 * then lays out gears, racks, robot, holes, boundaries and pieces; loadView colours and animates
 * the nodes made from them. Selectors and tags are the link between the two stages: a boundary
 * carries twice its hole's tag, and this is how a placed piece finds the boundary to calm. The
 * chosen robot and the hint shape are kept as members because later callbacks read them after the
 * file data is gone.
 */
#include "games/world/BuildRobotQuiz.h"

#include <algorithm>
#include <memory>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/ParticleExamples.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Log.h"
#include "renderer/TextureCache.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "data/DataController.h"
#include "dom/DomEffects.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/world/WorldPlayData.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "sprites/PotpourriSprite.h"

namespace QvApp {
namespace Quiz {

namespace {
const char* const SceneImage = "common/scenes/scene173/{0}.png";
// The first slot takes the robot's name, the second the frame number: frame 1 is the resting hand,
// and the frames from 2 on make the wave.
const char* const HandFrame = "common/scenes/scene173/{0}_{1}.png";
const char* const Boundary = "holeBoundary";
// Hole tags run from 41 to 139, so the doubled boundary tags run from 82 to 278. The two ranges
// overlap from 82 to 139, which is why holeTags has to rule out doubles.
const int FirstTag = 41;
const int TagLimit = 140;
}  // namespace

using cocos2d::Rect;
using cocos2d::Vec2;
using Common::Utilities;

BuildRobotQuiz* BuildRobotQuiz::create() { return createQuizLayer<BuildRobotQuiz>(); }

std::vector<int> BuildRobotQuiz::holeTags(size_t count) {
    std::vector<int> tags;
    auto taken = [&tags](int t) {
        // Both directions are tested because tags come in random order: with 50 taken, a later 100
        // would equal the boundary tag of 50, and with 100 taken, a later 50 would give its
        // boundary the tag 100.
        for (int other : tags)
            if (t == other || t == 2 * other || 2 * t == other) return true;
        return false;
    };
    while (tags.size() < count) {
        // A taken number steps up by one and wraps from 139 to 41, since 41 + 99 % 99 is 41. A tag
        // rules out at most two numbers of the range, itself and its double or its half, so for a
        // robot's one to four holes a free number is soon found.
        int t = Utilities::getRandomNumberWithinRange(FirstTag, TagLimit);
        while (taken(t)) t = FirstTag + (t - FirstTag + 1) % (TagLimit - FirstTag);
        tags.push_back(t);
    }
    return tags;
}

std::vector<Schema::RealWorldObjectSchema*> BuildRobotQuiz::choosePieces(const std::vector<Schema::RealWorldObjectSchema*>& candidates,
                                                                          const std::vector<RobotHole>& holes, size_t count) {
    std::vector<Schema::RealWorldObjectSchema*> taken;
    // Counted in signed numbers, so more holes than places gives a negative spare and no filler
    // pieces, where an unsigned difference would wrap to a huge value.
    int spare = static_cast<int>(count) - static_cast<int>(holes.size());
    for (Schema::RealWorldObjectSchema* candidate : candidates) {
        // A shape that occurs in two holes brings its candidate in twice. With holes star, star,
        // circle and a count of 4, spare is 1: the star goes in twice, the circle once, and one
        // candidate that fits no hole fills up.
        const long matches = std::count_if(holes.begin(), holes.end(), [candidate](const RobotHole& hole) { return hole.shape == candidate->shapeKey; });
        for (long m = 0; m < matches; ++m) taken.push_back(candidate);
        if (matches == 0 && spare > 0) {
            taken.push_back(candidate);
            --spare;
        }
    }
    // The cut to count comes after the shuffle, so what falls away is random when several
    // candidates share a shape and the list grows too long. getData therefore looks again for a
    // piece for each hole.
    World::shuffleList(taken);
    if (taken.size() > count) taken.resize(count);
    return taken;
}

Schema::AttributeQuizSchema* BuildRobotQuiz::getData() {
    QuizSet* set = openPlayData(PlaySetChoice{{}, true, false}).set;
    if (!set) return nullptr;
    setPanelAdWanted(true);
    if (set->isFullBleed) applyFullBleed();

    World::DataCheck check(ClassName, set);
    std::vector<Schema::RealWorldObjectSchema*> candidates = check.shuffledSet(set->objectSrc, 1);
    if (!check.ok()) return nullptr;
    Services::Query query(RobotObjectData::pathForSet(set->id), parseRobotObjectData);
    // The result is owned here and freed when getData returns, so the chosen robot is copied into
    // the member instead of being pointed to.
    std::unique_ptr<RobotObjectData> file(static_cast<RobotObjectData*>(Services::DataController::getInstance()->Request(&query)));
    if (!file || file->robots.empty())
        return check.fail("has no robot in \"" + RobotObjectData::pathForSet(set->id) + "\""), nullptr;
    robot = file->robots[static_cast<size_t>(Utilities::getRandomNumberWithinRange(0, static_cast<int>(file->robots.size())))];
    // At least one hole is needed for the random hint below, and no more holes than the tray has
    // pieces could be filled.
    if (robot.holes.empty() || robot.holes.size() > static_cast<size_t>(PieceCount))
        return check.fail("has a robot \"" + robot.name + "\" with " + std::to_string(robot.holes.size()) + " holes (1 to 4 fit)"), nullptr;

    const std::vector<Schema::RealWorldObjectSchema*> pieces = choosePieces(candidates, robot.holes, PieceCount);
    for (const RobotHole& hole : robot.holes)
        if (std::none_of(pieces.begin(), pieces.end(), [&hole](Schema::RealWorldObjectSchema* piece) { return piece->shapeKey == hole.shape; }))
            return check.fail("has no piece for the robot's \"" + hole.shape + "\" hole"), nullptr;
    std::vector<Schema::RealWorldObjectSchema*> holeObjects;
    // Kept in the order of robot.holes, as the layout loop reads both lists with the same index.
    for (const RobotHole& hole : robot.holes) holeObjects.push_back(check.object(Utilities::format("{0}_{1}", set->customKey3, hole.shape)));
    // A piece is drawn from two pictures, outer and inner, so both are looked up before anything
    // is built on them.
    for (Schema::RealWorldObjectSchema* piece : pieces) {
        check.object(Utilities::format("{0}_{1}", set->customKey2, piece->shapeKey));
        check.object(Utilities::format("{0}_{1}", set->customKey1, piece->shapeKey));
    }
    if (!check.ok()) return nullptr;
    // Drawn from the holes, not from the pieces: a filler piece has no hole to point at, while
    // each hole's shape is known by now to have a piece.
    hintShape = robot.holes[static_cast<size_t>(Utilities::getRandomNumberWithinRange(0, static_cast<int>(robot.holes.size())))].shape;

    quizSchema = createSetQuestionSchema(*set);
    quizSchema->matchKeys = {HoleKeys::PegHoleHash};
    const Vec2 o = getQuizAreaOrigin();
    const float W = getQuizAreaSize().width, H = getQuizAreaSize().height;
    // The tray takes the left 27% of the quiz area, from 30% to 75% of its height, and its 2 by 2
    // grid gives one place to each of the four pieces.
    const Rect tray(o.x, 0.3f * H + o.y, 0.27f * W, 0.45f * H);
    Controls::GridSchema* trayGrid = Controls::LayoutHelper::getLocationsInGrid(tray, Controls::LayoutGrid::Kind6, 2, 2);

    // Adds a picture that takes no part in the play, neither clickable nor sounding. The schema is
    // returned so that the caller can still change it, as the boundaries do to get their tag.
    auto still = [this](const std::string& image, const Vec2& at, const char* selector, int z) {
        auto* schema = createSpriteSchemaFromSource(image, at);
        schema->selector = selector;
        schema->zOrder = z;
        schema->isSilent = true;
        schema->isClickable = false;
        quizSchema->spriteSchemas.push_back(schema);
        return schema;
    };
    const Vec2 visibleOrigin = Utilities::getVisibleOrigin();
    still(Utilities::format(SceneImage, "gear_1"), Vec2(0.34f * W + visibleOrigin.x, 0.86f * H + visibleOrigin.y), "gear_1", 100);
    still(Utilities::format(SceneImage, "gear_2"), Vec2(0.3f * W + visibleOrigin.x, 0.77f * H + visibleOrigin.y), "gear_2", 100);
    // Heights grow upwards, so the rack with the selector "top_rack" stands lower on the screen.
    // For H = 640 the tray's middle is 336 above the area's origin and the racks lie at 208 and
    // about 355.
    still(Utilities::format(SceneImage, "rack"), Vec2(tray.getMidX(), tray.getMidY() - H / 5), "top_rack", 100);
    still(Utilities::format(SceneImage, "rack"), Vec2(tray.getMidX(), tray.getMidY() + H / 33), "bottom_rack", 100);
    // Robot, hand and holes are all placed from this one point, and the hole offsets in the robot
    // file count from it. Moving the robot means changing only this. Layers go up from robot 500
    // through boundaries 501 and pieces 502 to the hand at 510, so the hand passes over the
    // pieces.
    const Vec2 R(W / 2 + o.x + 90, H / 2 + o.y - 20);
    still(robot.imageUri, R, "robot", 500);
    still(Utilities::format(HandFrame, robot.name, "1"), R, "robot_hand", 510);

    const std::vector<int> tags = holeTags(robot.holes.size());
    for (size_t i = 0; i < robot.holes.size(); ++i) {
        const RobotHole& hole = robot.holes[i];
        const std::string holeImage = Utilities::strReplace(holeObjects[i]->imagePath, set->customKey2, set->customKey3);
        const Vec2 at = R + Vec2(hole.x, hole.y);
        auto* holeSchema = createPegHoleSchema(holeImage, hole.shape, at);
        holeSchema->selector = "hole_" + hole.shape;
        holeSchema->isSilent = true;
        holeSchema->raisesWhileDragging = false;
        holeSchema->tag = tags[i];
        holeSchema->touchEndAudio = holeObjects[i]->audioId;
        quizSchema->spriteSchemas.push_back(holeSchema);
        // The boundary lies exactly on its hole, one layer above the robot. Its tag must stay the
        // double of the hole's, as onSolutionSpriteClicked works it out again: hole 50, boundary
        // 100.
        auto* boundary = still(Utilities::strReplace(holeImage, set->customKey3, set->customKey1), at, Boundary, 501);
        boundary->tag = 2 * tags[i];
    }

    std::vector<Vec2> places = trayGrid->locations;
    World::shuffleList(places);
    // There is a first piece, because the robot has a hole and each hole has been found a piece.
    // Its size is the common measure to which the others are scaled.
    const cocos2d::Size firstSize(pieces.front()->width, pieces.front()->height);
    for (size_t i = 0; i < pieces.size() && i < places.size(); ++i) {
        Schema::RealWorldObjectSchema* piece = pieces[i];
        const std::string uri = Common::PotpourriSprite::getSpriteInsideSpriteUri(
            Utilities::format("{0}_{1}", set->customKey2, piece->shapeKey), Utilities::format("{0}_{1}", set->customKey1, piece->shapeKey));
        auto* schema = createPegSpriteSchema(uri, piece->shapeKey, places[i]);
        // Two pieces of one shape share this selector and the same match key, so either fits
        // either hole of that shape; the hint simply takes the one that the query returns.
        schema->selector = "peg_" + piece->shapeKey;
        schema->zOrder = 502;
        schema->isDraggable = true;
        schema->touchEndAudio = piece->audioId;
        schema->fitSize = firstSize;
        schema->scale = Utilities::getScaleF(cocos2d::Size(piece->width, piece->height), firstSize);
        schema->object = piece;
        quizSchema->spriteSchemas.push_back(schema);
    }
    return quizSchema;
}

void BuildRobotQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    // Must come first, since the queries below look for the nodes it creates.
    absolutePositionView(quiz);
    static const std::string* const palette[] = {
        &Controls::ColorPicker::GREEN,   &Controls::ColorPicker::GOLD,   &Controls::ColorPicker::INDIGO,  &Controls::ColorPicker::PINK,
        &Controls::ColorPicker::ORANGE,  &Controls::ColorPicker::TURQUOISE, &Controls::ColorPicker::BROWN, &Controls::ColorPicker::BLUE,
        &Controls::ColorPicker::CYAN,    &Controls::ColorPicker::RED,    &Controls::ColorPicker::CRIMSON, &Controls::ColorPicker::MAGENTA,
        &Controls::ColorPicker::YELLOW,  &Controls::ColorPicker::MAUVE,  &Controls::ColorPicker::OLIVE,   &Controls::ColorPicker::VIOLET,
        &Controls::ColorPicker::PURPLE,  &Controls::ColorPicker::LIMEGREEN};
    const std::vector<cocos2d::Node*> outers = Common::DomUtils::querySelectorAll(this, "objectOut");
    // The upper limit 18 is the length of the palette and is itself not drawn. It has to change
    // together with the table, or an index could run past the end.
    const std::vector<int> picks = Utilities::getNRandomNumbersV1(static_cast<int>(outers.size()), 0, 18);
    for (size_t i = 0; i < outers.size() && i < picks.size(); ++i) outers[i]->setColor(Utilities::parseHexColor(*palette[picks[i]]));

    cocos2d::Node* peg = Common::DomUtils::querySelector(this, "peg_" + hintShape);
    cocos2d::Node* hole = Common::DomUtils::querySelector(this, "hole_" + hintShape);
    if (peg && hole) World::showHintHand(this, peg->getPosition(), hole->getPosition(), 5050, 0.0f, Vec2(0, 1));
    // The gears turn a quarter turn a second in opposite directions, as two meshing wheels do.
    if (cocos2d::Node* gear = Common::DomUtils::querySelector(this, "gear_1"))
        gear->runAction(cocos2d::RepeatForever::create(cocos2d::RotateBy::create(1.0f, 90.0f)));
    if (cocos2d::Node* gear = Common::DomUtils::querySelector(this, "gear_2"))
        gear->runAction(cocos2d::RepeatForever::create(cocos2d::RotateBy::create(1.0f, -90.0f)));
    // Tints of zero duration switch the colour at once, and each colour is held for 0.2 seconds,
    // giving a cycle of 0.6 seconds. It repeats until onSolutionSpriteClicked stops it.
    for (cocos2d::Node* boundary : Common::DomUtils::querySelectorAll(this, Boundary))
        boundary->runAction(cocos2d::RepeatForever::create(cocos2d::Sequence::create(
            cocos2d::TintTo::create(0.0f, 255, 82, 82), cocos2d::DelayTime::create(0.2f), cocos2d::TintTo::create(0.0f, 255, 215, 64),
            cocos2d::DelayTime::create(0.2f), cocos2d::TintTo::create(0.0f, 178, 255, 92), cocos2d::DelayTime::create(0.2f), nullptr)));
}

void BuildRobotQuiz::endSpriteMoveActionToHole(cocos2d::Node* piece) {
    cocos2d::log("endSpriteMoveActionToHole:s");
    // The placement is handled first, which stops the boundary's blinking, and the sound and
    // sparkle follow.
    onSolutionSpriteClicked(piece);
    playAudioById("effect_puzzle_piece_drop");
    piece->setOpacity(255);
    auto* sparkle = cocos2d::ParticleFlower::createWithTotalParticles(100);
    if (sparkle) {
        sparkle->setDuration(0.3f);
        sparkle->setTexture(cocos2d::Director::getInstance()->getTextureCache()->addImage("common/chrome/app/star_sparkle.png"));
        // The middle of the bounding box is the visible centre of the piece whatever its anchor
        // point or scale.
        const Rect box = piece->getBoundingBox();
        sparkle->setPosition(Vec2(box.getMidX(), box.getMidY()));
        addChild(sparkle, TopZOrder);
    }
    cocos2d::log("endSpriteMoveActionToHole:e");
}

void BuildRobotQuiz::onSolutionSpriteClicked(cocos2d::Node* piece) {
    auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(piece);
    if (sprite && sprite->boundHole)
        if (cocos2d::Node* boundary = getChildByTag(2 * sprite->boundHole->getTag())) {
            // The endless tint has to stop before the colour is set, or its next step would
            // overwrite it. White leaves the picture in its own colours. A piece without a bound
            // hole skips this but still reaches the base handling.
            boundary->stopAllActions();
            boundary->setColor(cocos2d::Color3B::WHITE);
        }
    callBaseOnSolutionSpriteClicked(this, piece);
}

void BuildRobotQuiz::onQuizProcessingComplete() {
    // Touches stop now because the completion itself comes 1.5 seconds later, and nothing should
    // be dragged while the hand waves.
    disableTouches();
    runAction(cocos2d::Sequence::create(cocos2d::CallFunc::create([this] {
                                            cocos2d::Node* hand = Common::DomUtils::querySelector(this, "robot_hand");
                                            // Leaves only this step of the sequence: a robot with
                                            // a single hand frame does not wave, but the pause and
                                            // the completion still follow.
                                            if (!hand || robot.handFrames < 2) return;
                                            auto* animation = cocos2d::Animation::create();
                                            for (int k = 2; k <= robot.handFrames; ++k)
                                                animation->addSpriteFrameWithFile(Utilities::format(HandFrame, robot.name, Utilities::itos(k)));
                                            animation->setDelayPerUnit(0.25f);
                                            // With four frames a wave shows 2, 3 and 4 for 0.25
                                            // seconds each, so 0.75 seconds in all, and two waves
                                            // fit before completion. The 50 repeats keep the hand
                                            // moving well beyond that.
                                            hand->runAction(cocos2d::Repeat::create(cocos2d::Animate::create(animation), 50));
                                        }),
                                        cocos2d::DelayTime::create(1.5f),
                                        cocos2d::CallFunc::create([this] { callBaseQuizProcessingComplete(this); }), nullptr));
}

}  // namespace Quiz
}  // namespace QvApp
