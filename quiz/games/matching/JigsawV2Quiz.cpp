/*
 * Builds a drag-and-drop round around one randomly drawn object and replaces the usual ending with
 * an animation. getData picks the object, has createLayout compute both areas and their grids,
 * then turns the grids into records for pieces and holes that share keys. loadView creates the
 * nodes from those records and afterwards corrects the size a piece takes when placed. Placed
 * slices gather in placedPieces; at completion onQuizProcessingComplete raises the background
 * picture, and celebrate calls the base completion as its last step. The members object, the two
 * grids and the two rectangles are filled in getData and read by the later steps, so getData has
 * to run first.
 */
#include "games/matching/JigsawV2Quiz.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/matching/PictureSlices.h"
#include "games/matching/RoundRules.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Common::Utilities;
using Schema::AttributeSpriteSchema;
using Schema::RealWorldObjectSchema;

namespace {

const char* const kGrey = "background_fullbleed_set1_background_grey";
// Ties the background record made in getData to the lookup in onQuizProcessingComplete; if the two
// differed, the round would end without its celebration.
const char* const kSolutionBackground = "solBg";
const char* const kAlphabetObjects = "alphabet_object_set6_large";

}  // namespace

JigsawV2Quiz* JigsawV2Quiz::create() { return createQuizLayer<JigsawV2Quiz>(); }

// Returns null when no set could be opened. Otherwise the caller takes over the returned schema,
// which a unique_ptr holds until the final release so that an early exit does not leak it.
Schema::AttributeQuizSchema* JigsawV2Quiz::getData() {
    PlaySetChoice choice;
    choice.fullBleed = true;
    currentSet = openPlayData(choice).set;
    if (!currentSet) return nullptr;
    const std::vector<RealWorldObjectSchema*> objects = Matching::setObjects(currentSet->objectSrc);
    Matching::requireObjects(currentSet, objects.size(), 1, "picture puzzle");
    // The list's size is passed as the upper bound, so the draw relies on a range that leaves out
    // its end: with 3 objects the index is 0, 1 or 2. The check above guarantees at least one
    // object.
    const size_t index =
        static_cast<size_t>(Utilities::getRandomNumberWithinRange(0, static_cast<int>(objects.size())));
    object = objects[index];

    // The faint picture behind the holes: the object's own, or its counterpart in "customKey3".
    std::string backgroundImage = object->imagePath;
    // On the 0 to 255 scale, 50 keeps the object's own picture faint. A counterpart from
    // customKey3 is shown at full strength instead, and its texture is exchanged for the object's
    // own at the end.
    uint8_t backgroundOpacity = 50;
    // Counterparts are paired by position: object 2 of objectSrc belongs to object 2 of
    // customKey3. Both sets must therefore list their objects in the same order, and neither list
    // may be shuffled before this lookup.
    if (!currentSet->customKey3.empty()) {
        const std::vector<RealWorldObjectSchema*> counterparts = Matching::setObjects(currentSet->customKey3);
        if (index >= counterparts.size())
            Matching::skipRound(currentSet,
                                "no counterpart of \"" + object->id + "\" in \"" + currentSet->customKey3 + "\"");
        backgroundImage = counterparts[index]->imagePath;
        backgroundOpacity = 255;
    }

    // Has to come before the slice and panel records, which read the grids and rectangles it
    // fills.
    createLayout();
    std::unique_ptr<Schema::AttributeQuizSchema> quiz(createSetQuestionSchema(*currentSet));
    quiz->title = resourceLoader->getLocString(currentSet->title);
    quiz->matchKeys.push_back(HoleKeys::PegHoleHash);
    // Both calls use the same object and the same slice indices, so piece i and hole i end up with
    // equal keys although their positions come from different grids.
    addSliceSchemas(quiz.get(), piecesGrid, true);
    addSliceSchemas(quiz.get(), solutionGrid, false);

    if (currentSet->id != "alphabet_2")
        for (const Rect& panel : {piecesRect, solutionRect}) {
            auto* grey = createSpriteSchemaFromSource(Common::PotpourriSprite::getRectMaskSpriteUri(kGrey, panel, ""),
                                                      Vec2(panel.getMidX(), panel.getMidY()));
            grey->isClickable = false;
            grey->idleEffect = 2;
            grey->zOrder = 1;
            // Inserting at the front puts the panels ahead of the slice records already in the
            // list. The panel for solutionRect is inserted last and so ends up first.
            quiz->spriteSchemas.insert(quiz->spriteSchemas.begin(), grey);
        }

    // Sized as the two slices stand together, so the faint picture lies exactly under the holes.
    AttributeSpriteSchema* whole =
        createDecorationSchema(backgroundImage, Vec2(solutionRect.getMidX(), solutionRect.getMidY()));
    whole->scale = pieceScale;
    // One cell wide and two cells high: a cell of 300 x 200 gives a picture box of 300 x 400.
    whole->fitSize = Size(solutionGrid->cellSize.width, solutionGrid->cellSize.height * Rows);
    whole->opacity = backgroundOpacity;
    whole->selector = kSolutionBackground;
    whole->idleEffect = 2;
    quiz->spriteSchemas.push_back(whole);
    return quiz.release();
}

// Splits the quiz area into a narrow column for the pieces and a wider one for the holes, then
// lays the same 2 x 1 grid into both. Only the grid of the pieces is shuffled; the solution grid
// keeps its order, so its cell i stays the right place for slice i.
void JigsawV2Quiz::createLayout() {
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    // The pieces start right of the home button's corner, so none waits under it.
    const float left = std::max(40.0f, Utilities::getVisibleOrigin().x + buttonCornerSize().width - o.x);
    // With an area 1000 x 700 at the origin and left at 40, the pieces span x 40 to 340 and the
    // solution 390 to 960; both are 630 high. A larger left value pushes the pieces to the right
    // and narrows the gap of 50.
    piecesRect = Rect(o.x + left, o.y + 20, 0.3f * a.width, a.height - 70);
    solutionRect = Rect(o.x + 40 + 0.35f * a.width, o.y + 20, 0.65f * a.width - 80, a.height - 70);
    solutionGrid = Controls::LayoutHelper::getLocationsInGrid(solutionRect, Controls::LayoutGrid::Kind6, Rows, Columns);
    piecesGrid = Controls::LayoutHelper::getLocationsInGrid(piecesRect, Controls::LayoutGrid::Kind6, Rows, Columns);
    // Kept to detect a shuffle that changed nothing. For two cells, [A, B] is rotated to [B, A],
    // while a shuffle that already gave [B, A] is left alone.
    const std::vector<Vec2> inOrder = piecesGrid->locations;
    std::shuffle(piecesGrid->locations.begin(), piecesGrid->locations.end(), Utilities::getRandomGenerator());
    // The pieces never wait in the order they fit in: stacked so, they would show the whole picture
    // (the two halves of a letter touching, one finished letter) before the child has done anything.
    if (piecesGrid->locations.size() > 1 && piecesGrid->locations == inOrder)
        std::rotate(piecesGrid->locations.begin(), piecesGrid->locations.begin() + 1, piecesGrid->locations.end());
}

// Runs once per grid. The slice index goes into both the image and the key, so locations[i]
// decides just where slice i lies, not which slice it is. Holes use the same image at opacity 0,
// which keeps them invisible but gives them the shape of their slice.
void JigsawV2Quiz::addSliceSchemas(Schema::AttributeQuizSchema* quiz, Controls::GridSchema* grid, bool asPieces) {
    for (size_t i = 0; i < grid->locations.size(); ++i) {
        const int idx = static_cast<int>(i);
        const std::string uri = Matching::sliceUri(object->id, idx, Rows, Columns, asPieces ? 255 : 0, "0");
        const std::string key = Matching::sliceKey(object->id, idx);
        AttributeSpriteSchema* slice = asPieces ? createPegSpriteSchema(uri, key, grid->locations[i])
                                                : createPegHoleSchema(uri, key, grid->locations[i]);
        // A starting value; for the pieces, loadView replaces it with the real scale of the
        // matching hole.
        slice->selectedScale = pieceScale;
        slice->fitSize = grid->cellSize;
        slice->selector = asPieces ? "jigsawSlice" : "jigsawHole";
        if (asPieces) slice->idleEffect = 2;
        quiz->spriteSchemas.push_back(slice);
    }
}

// The nodes must exist before the loop below, because a hole's final scale is read from its node
// and not from its record.
void JigsawV2Quiz::loadView(Schema::AttributeQuizSchema* quiz) {
    loadViewWithAbsolutePositions(this, quiz);
    // A slice waits at the size of its column's cell; placed, it takes the size of its hole, so the
    // two slices cover the faint picture exactly.
    const std::vector<Node*> holes = Common::DomUtils::querySelectorAll(this, "jigsawHole");
    for (Node* slice : Common::DomUtils::querySelectorAll(this, "jigsawSlice")) {
        AttributeSpriteSchema* sliceRecord = getSchema(slice);
        if (!sliceRecord) continue;
        for (Node* hole : holes) {
            AttributeSpriteSchema* holeRecord = getSchema(hole);
            if (holeRecord &&
                holeRecord->attributes[HoleKeys::PegHoleHash] == sliceRecord->attributes[HoleKeys::PegHoleHash])
                sliceRecord->selectedScale = hole->getScale();
        }
    }
}

// The slice is recorded before the base handler runs, so a completion started from there already
// finds it in placedPieces.
void JigsawV2Quiz::onSolutionSpriteClicked(Node* slice) {
    if (auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(slice)) sprite->clickable = false;
    placedPieces.push_back(slice);
    AttributeBasedQuizLayer::onSolutionSpriteClicked(slice);
}

// Holds back the base completion until the animation is over. The celebrating flag lets a repeated
// call return at once, so the animation and the base completion are started a single time. Without
// a background node there is nothing to animate and the quiz completes directly.
void JigsawV2Quiz::onQuizProcessingComplete() {
    if (celebrating) return;
    celebrating = true;
    const std::vector<Node*> backgrounds = Common::DomUtils::querySelectorAll(this, kSolutionBackground);
    if (backgrounds.empty()) {
        callBaseQuizProcessingComplete(this);
        return;
    }
    for (Node* slice : placedPieces) slice->removeAllChildren();
    Node* background = backgrounds.front();
    // Lifts the picture from beneath the slices to above them, so that its fade and pulse are
    // visible.
    background->setLocalZOrder(20000);
    if (!currentSet->customKey3.empty())
        if (auto* sprite = dynamic_cast<Sprite*>(background)) sprite->setTexture(object->imagePath);
    celebrate(background);
}

// Fades the picture to full opacity, enlarges it by 0.2 and returns it to its starting scale, for
// example 0.8 to 1.0 and back. Touches are disabled first, so nothing can be dragged meanwhile.
void JigsawV2Quiz::celebrate(Node* background) {
    disableTouches();
    const float s = background->getScale();
    const bool showObject = currentSet->customKey2 == "showObject";
    if (showObject) showAlphabetObject(Vec2(piecesRect.getMidX(), piecesRect.getMidY()));
    const std::string name = object->name;
    // Goes into whichever of the two sequences runs, as its last step. That is 2.2 seconds after
    // the start with showObject and 1.8 seconds without; in the second case the name is spoken
    // after 1.1 seconds.
    auto finish = CallFunc::create([this] { callBaseQuizProcessingComplete(this); });
    if (showObject)
        background->runAction(Sequence::create(FadeIn::create(0.5f), DelayTime::create(0.1f),
                                               ScaleTo::create(0.5f, s + 0.2f), DelayTime::create(0.1f),
                                               ScaleTo::create(0.5f, s), DelayTime::create(0.5f), finish, nullptr));
    else
        background->runAction(
            Sequence::create(FadeIn::create(0.5f), DelayTime::create(0.1f), ScaleTo::create(0.5f, s + 0.2f),
                             CallFunc::create([name] { playAudioById(name); }), DelayTime::create(0.1f),
                             ScaleTo::create(0.5f, s), DelayTime::create(0.1f), finish, nullptr));
}

// Finds the object whose "alphabet" property equals the current object's name and lets it grow
// over the pieces column while two clips play one second apart. If the object or its image is
// missing, it returns without sound, and the celebration still finishes because its closing step
// belongs to the background's own sequence.
void JigsawV2Quiz::showAlphabetObject(const Vec2& position) {
    RealWorldObjectSchema* item =
        objectStore->queryObject(Matching::setObjects(kAlphabetObjects), "alphabet", object->name);
    if (!item) {
        log("JigsawV2Quiz: no object of \"%s\" for \"%s\"", kAlphabetObjects, object->name.c_str());
        return;
    }
    Sprite* picture = Sprite::create(item->imagePath);
    if (!picture) return;
    picture->setPosition(position);
    picture->setScale(0);
    addChild(picture, 100);
    picture->runAction(ScaleTo::create(1.0f, 1.0f));
    const std::string first = resourceLoader->getAudio(item->audioId1);
    const std::string second = resourceLoader->getAudio(item->audioId2);
    runAction(Sequence::create(CallFunc::create([first] { playEffectFromFile(first); }), DelayTime::create(1.0f),
                               CallFunc::create([second] { playEffectFromFile(second); }), nullptr));
}

}  // namespace Quiz
}  // namespace QvApp
