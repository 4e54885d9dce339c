/*
 * Builds a feeding game in which pizza slices are dragged to a monster's mouth until it has eaten
 * the asked fraction of a four-slice pizza. getData opens the play set, has layOutScene check the
 * scene and measure the positions, and only then creates the schemas, which read those
 * measurements without checking again. loadView places the sprites and arms a drag hint from a
 * remaining slice to the mouth point stored while the monster schema was made. Each accepted slice
 * raises a shared eaten count, which decides when the hint stops and which chewing frames follow
 * the slice's fade.
 */
#include "games/numbers/FractionalPizzaQuiz.h"

#include <algorithm>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/numbers/LinkedPlaySet.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "realworld/RealWorldSceneStore.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldSceneSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using Common::Utilities;

namespace {
const char* const Monster = "animation_set2_monster_{0}";
const char* const MonsterFrames = "animation_set2";
const char* const Shelf = "rws180_kitchen_shelf";
const char* const Plate = "rws180_pizza_plate";
const char* const Slice = "rws180_pizza_{0}";
const char* const Quarter = "quarter";
const char* const ChewSound = "voice_paper_crumbled";
constexpr int SliceCount = 4;
// The plate and slices add their scene zIndex to a base one above the monster's, so with a zIndex
// of 0 or more they are drawn in front of it.
constexpr int MonsterZOrder = 500;
constexpr int PieceZOrder = 501;
constexpr float FractionHeightFactor = 0.17f;
constexpr float FractionGap = 10.0f;
constexpr int HintZOrder = 20000;
const char* const DragHintHand = "dragHintHand";
}  // namespace

FractionalPizzaQuiz* FractionalPizzaQuiz::create() { return createQuizLayer<FractionalPizzaQuiz>(); }

// Counts the slices of a pizza cut in four: "quarter" gives 1, and every other value, not just a
// half, gives 2. The fraction's denominator in createFractionSchemas follows the same split, so a
// new fraction has to be added in both places.
int FractionalPizzaQuiz::slicesFor(const std::string& fraction) { return fraction == Quarter ? 1 : 2; }

// Looks up all that the schema builders need and computes the positions they share. It returns
// false as soon as a piece is missing, and getData then gives up before it allocates a quiz.
bool FractionalPizzaQuiz::layOutScene() {
    scene_ = sceneStore->getScene(SceneId);
    if (!scene_) return false;
    // The shelf, plate and slice builders dereference these lookups without a null check, so an id
    // they use must be tested here first.
    for (const char* id : {Shelf, Plate})
        if (!sceneStore->getSceneObjectById(scene_->objects, id)) return false;
    for (int i = 1; i <= SliceCount; ++i)
        if (!sceneStore->getSceneObjectById(scene_->objects, Utilities::format(Slice, Utilities::itos(i))))
            return false;
    // createMonsterSchema fetches the same object again and relies on this check.
    Schema::RealWorldObjectSchema* monster = objectStore->getObject(Utilities::format(Monster, "1"));
    if (!monster) return false;
    monsterImage_ = monster->imagePath;
    const cocos2d::Vec2 o = getQuizAreaOrigin();
    const cocos2d::Size area = getQuizAreaSize();
    const float s =
        Utilities::getSpriteDimensions(sceneStore->getSceneObjectById(scene_->objects, Shelf)->imagePath).width;
    // The shelf keeps its picture's width but is stretched to the full height of the quiz area.
    shelfSize_ = cocos2d::Size(s, area.height);
    tableCentre_ = cocos2d::Vec2(o.x + s / 2 + (area.width - s) / 2, o.y + area.height / 2);
    // The fraction stands right of the monster, about half as tall as the monster, so a child reads it
    // and still sees whom to feed; monster and fraction together stand in the middle of the table.
    const float height = FractionHeightFactor * area.height;
    // The fraction takes three square cells: digit, stroke, digit. With an area 320 high, height
    // is 54.4 and the fraction 163.2 wide; a monster 100 wide makes the group 273.2. The monster's
    // centre then lies 86.6 left of the table centre, the fraction starts 26.6 left of it, and the
    // group ends 136.6 to its right, as far as it reaches to the left.
    const float groupWidth = monster->width + FractionGap + 3 * height;
    monsterCentre_ = cocos2d::Vec2(tableCentre_.x - groupWidth / 2 + monster->width / 2, tableCentre_.y);
    const float left = monsterCentre_.x + monster->width / 2 + FractionGap;
    fractionRect_ = cocos2d::Rect(left, tableCentre_.y - height / 2, 3 * height, height);
    eatenCount_ = 0;
    // The monster and all the slices carry this one value, which is what pairs a slice with the
    // mouth.
    darkHoleValue_ = Utilities::format("pizza_{0}", std::string(HoleKeys::DarkHoleHash));
    return true;
}

Schema::AttributeQuizSchema* FractionalPizzaQuiz::getData() {
    setPanelAdWanted(true);
    QuizPlayData opened = openPlayData(linkedPlaySet(*this, true));
    if (!opened) return nullptr;
    currentSet_ = opened.set;
    if (!layOutScene()) {
        cocos2d::log(
            "%s: the scene \"%s\" with its shelf, plate and four slices, or the monster, is missing; the quiz "
            "is skipped",
            ClassName, SceneId);
        return nullptr;
    }
    auto* quiz = new Schema::AttributeQuizSchema();
    // Names the attribute to match on; createMonsterSchema stores darkHoleValue_ under the same
    // key.
    quiz->matchKeys.push_back(HoleKeys::DarkHoleHash);
    quiz->backgroundUri = currentSet_->bgImg;
    quiz->questionBarColor = currentSet_->qsBgColor;
    // One id, the question pattern filled with the fraction's name, selects both the text and the
    // audio, so the two cannot ask for different fractions.
    const std::string id = Utilities::format(currentSet_->question, currentSet_->customKey1);
    quiz->questionText = resourceLoader->getLocString(id);
    quiz->questionAudio = resourceLoader->getAudio(id);
    quiz->spriteSchemas.push_back(createMonsterSchema());
    quiz->spriteSchemas.push_back(createShelfSchema());
    quiz->spriteSchemas.push_back(createPlateSchema());
    for (const auto& part : {createSliceSchemas(), createFractionSchemas()})
        quiz->spriteSchemas.insert(quiz->spriteSchemas.end(), part.begin(), part.end());
    quiz->showsQuestionBar = true;
    setAnalyticsIds(currentSet_->id, currentSet_->customKey1, "");
    return quiz;
}

Schema::AttributeSpriteSchema* FractionalPizzaQuiz::createMonsterSchema() {
    Schema::RealWorldObjectSchema* monster = objectStore->getObject(Utilities::format(Monster, "1"));
    const float w = monster->width;
    const float h = monster->height;
    // monsterAnchor_ is a share of the picture's size measured from its lower left corner: (0.5,
    // 0.5) would be the monster's centre. The point is also kept in mouth_, because loadView needs
    // it as the target of the drag hint.
    const cocos2d::Vec2 mouth(monsterCentre_.x - w / 2 + w * monsterAnchor_.x,
                              monsterCentre_.y - h / 2 + h * monsterAnchor_.y);
    mouth_ = mouth;
    auto* schema = new Schema::AttributeSpriteSchema();
    schema->imageUri = monsterImage_;
    schema->position = monsterCentre_;
    schema->attributes[HoleKeys::DarkHoleHash] = darkHoleValue_;
    // One entry per slice of the share, all at the same mouth: one for a quarter, two otherwise.
    schema->darkHolePoints.assign(static_cast<size_t>(slicesFor(currentSet_->customKey1)), mouth);
    schema->isDraggable = false;
    schema->isClickable = false;
    schema->isHole = true;
    schema->isSolution = true;
    schema->zOrder = MonsterZOrder;
    schema->selector = "monster";
    return schema;
}

Schema::AttributeSpriteSchema* FractionalPizzaQuiz::createShelfSchema() {
    auto* shelf = sceneStore->getSceneObjectById(scene_->objects, Shelf);
    auto* schema = createClickableSpriteSchema(shelf->imagePath, shelf->position, shelfSize_);
    schema->isClickable = false;
    return schema;
}

Schema::AttributeSpriteSchema* FractionalPizzaQuiz::createPlateSchema() {
    auto* plate = sceneStore->getSceneObjectById(scene_->objects, Plate);
    auto* schema = createClickableSpriteSchema(plate->imagePath, plate->position,
                                               Utilities::getSpriteDimensions(plate->imagePath));
    schema->zOrder = PieceZOrder + plate->zIndex;
    schema->isClickable = false;
    return schema;
}

std::vector<Schema::AttributeSpriteSchema*> FractionalPizzaQuiz::createSliceSchemas() {
    std::vector<Schema::AttributeSpriteSchema*> slices;
    for (int i = 1; i <= SliceCount; ++i) {
        auto* slice = sceneStore->getSceneObjectById(scene_->objects, Utilities::format(Slice, Utilities::itos(i)));
        // Every slice gets the same match value, so it does not matter which of the four the child
        // picks, only how many.
        auto* schema = createDarkHolePegSchema(slice->imagePath, darkHoleValue_, monsterImage_, slice->position);
        // The plate uses the same base, so plate and slices keep the stacking order the scene
        // gives them.
        schema->zOrder = PieceZOrder + slice->zIndex;
        schema->selectedScale = 0.7f;
        schema->selector = "slice";
        slices.push_back(schema);
    }
    return slices;
}

std::vector<Schema::AttributeSpriteSchema*> FractionalPizzaQuiz::createFractionSchemas() {
    const bool quarter = currentSet_->customKey1 == Quarter;
    // Reads from top to bottom as 1, stroke, then 4 for a quarter or 2 for anything else.
    const std::vector<std::string> ids = {"number_set20_medium_1", "symbols_math_set2_mod",
                                          Utilities::format("number_set20_medium_{0}", quarter ? "4" : "2")};
    Controls::GridSchema* grid =
        Controls::LayoutHelper::getLocationsInGrid(fractionRect_, Controls::LayoutGrid::Kind6, 1, 3);
    std::vector<Schema::AttributeSpriteSchema*> parts;
    for (size_t i = 0; i < ids.size(); ++i) {
        Schema::RealWorldObjectSchema* object = objectStore->getObject(ids[i]);
        // A missing picture leaves its own cell empty; the others stay in place because the
        // location is taken by i, not by the number of parts added.
        if (!object) continue;
        // Digits and stroke are one size, in their own colours: a tint would close the white-rimmed
        // digits into solid blots.
        auto* schema = createClickableSpriteSchema(object->imagePath, grid->locations[i], grid->cellSize);
        // The fraction is to read, not to tap: a tap on it is no answer and no mistake.
        schema->isClickable = false;
        schema->isSilent = true;
        schema->selector = "fraction";
        parts.push_back(schema);
    }
    return parts;
}

void FractionalPizzaQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    loadViewWithAbsolutePositions(this, quiz);
    // Only the question says what to do: when the child waits, a hand takes a slice into the mouth.
    slicesLeft_ = Common::DomUtils::querySelectorAll(this, "slice");
    cocos2d::Node* monster = Common::DomUtils::querySelector(this, "monster");
    // Without a slice or a monster there is nothing to demonstrate, so the view stays as placed
    // and no hint is armed.
    if (slicesLeft_.empty() || !monster || !monster->getParent()) return;
    hintLayer_ = cocos2d::Node::create();
    hintLayer_->setContentSize(getContentSize());
    addChild(hintLayer_, HintZOrder);
    // mouth_ is in the coordinates of the monster's parent. It goes through world space here, and
    // the target callback below brings it into the hint layer's own space.
    const cocos2d::Vec2 mouth = monster->getParent()->convertToWorldSpace(mouth_);
    dragHint_.watchDrag(
        this, hintLayer_, DragHintHand,
        [this]() -> cocos2d::Node* {
            // Reads the current state, so an eaten slice is not offered as the start; once the
            // share is complete, or no slice is left, there is no start node.
            return eatenCount_ < slicesFor(currentSet_->customKey1) && !slicesLeft_.empty() ? slicesLeft_.front()
                                                                                         : nullptr;
        },
        [this, mouth] { return hintLayer_->convertToNodeSpace(mouth); });
}

void FractionalPizzaQuiz::onTouchesBeganCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    AttributeBasedQuizLayer::onTouchesBeganCustom(touches, event);
    dragHint_.tapped();
}

void FractionalPizzaQuiz::onTouchesMovedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    AttributeBasedQuizLayer::onTouchesMovedCustom(touches, event);
    dragHint_.tapped();  // a slice held: the child is busy
}

void FractionalPizzaQuiz::onSolutionSpriteClicked(cocos2d::Node* slice) {
    // The slice leaves the list before anything else happens, so the hint cannot pick one that is
    // already shrinking away.
    slicesLeft_.erase(std::remove(slicesLeft_.begin(), slicesLeft_.end(), slice), slicesLeft_.end());
    showSparkle(slice);
    callBaseOnSolutionSpriteClicked(this, slice);
    ++eatenCount_;
    // The child hears a running count: "number_1" for the first slice, "number_2" for the second.
    playAudioById(Utilities::format("number_{0}", Utilities::itos(eatenCount_)));
    // Fixed now and passed along by value, because the chewing starts a second later and another
    // slice may have raised the count by then. For a half, the first slice gives 1 >= 2, false,
    // and the second 2 >= 2, true.
    const bool shareEaten = eatenCount_ >= slicesFor(currentSet_->customKey1);
    if (shareEaten) dragHint_.stop();
    eatSlice(slice, shareEaten);
}

void FractionalPizzaQuiz::eatSlice(cocos2d::Node* slice, bool shareEaten) {
    // The shrink to a fiftieth and the fade run alongside the sequence below, whose delay equals
    // their one second, so the chewing starts when the slice has vanished. The callback belongs to
    // the slice's own action: if the slice is removed with cleanup or its actions are stopped
    // earlier, the monster does not chew.
    slice->runAction(
        cocos2d::Spawn::create(cocos2d::ScaleBy::create(1.0f, 0.02f), cocos2d::FadeOut::create(1.0f), nullptr));
    slice->runAction(cocos2d::Sequence::create(
        cocos2d::DelayTime::create(1.0f),
        cocos2d::CallFunc::create([this, slice, shareEaten] { playMonsterChew(slice, shareEaten); }), nullptr));
}

// The monster's frames: first its mouth open wide, waiting to be fed; then chewing: closed in a smile,
// half open, closed in a smile. It smiles only over the slice that completes its share; over a slice
// before that it chews with its mouth open and half open and is left open wide, still hungry.
void FractionalPizzaQuiz::playMonsterChew(cocos2d::Node* slice, bool shareEaten) {
    auto* piece = dynamic_cast<AttributeQuizBaseSprite*>(slice);
    // The monster is reached through the hole the slice was bound to; a node of another type, or a
    // slice without a hole, ends the method at the check below.
    cocos2d::Node* monster = piece ? piece->boundHole : nullptr;
    Schema::RealWorldTypeSchema* frames = objectStore->getSet(MonsterFrames);
    // Indexes 0 to 2 are used below, so fewer than three frames means no animation, and no chewing
    // sound either.
    if (!monster || !frames || frames->objects.size() < 3) return;
    const auto& all = frames->objects;
    // The completed share plays everything from the second frame on, skipping the wide-open first
    // one. An earlier slice plays the third frame and then the first, so the open mouth comes
    // last.
    const std::vector<Schema::RealWorldObjectSchema*> chew =
        shareEaten ? std::vector<Schema::RealWorldObjectSchema*>(all.begin() + 1, all.end())
                   : std::vector<Schema::RealWorldObjectSchema*>{all[2], all[0]};
    playAudioById(ChewSound);
    monster->runAction(Utilities::createAnimateFromFrameList(chew, 0.2f, 5, true));
}

}  // namespace Quiz
}  // namespace QvApp
