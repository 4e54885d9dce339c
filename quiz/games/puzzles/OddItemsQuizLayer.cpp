/*
 * Turns one quiz set into a scene question whose answers are things that do not belong in the
 * scene. getData looks up the scene and the misfits, keeps the misfits that have a catalogue
 * picture, shuffles them and describes the first four together with the scene's own objects as
 * sprite schemas. It answers null when the set, the scene or enough misfits are lacking. loadView
 * then lays those schemas out at absolute positions, so the window adjustment of a misfit has to
 * be finished in getData.
 */
#include "games/puzzles/OddItemsQuizLayer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/Log.h"
#include "framework/PermutationShuffle.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "realworld/RealWorldSceneStore.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldSceneSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

OddItemsQuizLayer* OddItemsQuizLayer::create() { return createQuizLayer<OddItemsQuizLayer>(); }

// The schema is allocated with new and belongs to the caller; getData hands it on to the quiz's
// sprite list. createOddItemSchema starts from this one too, so a change here reaches the misfits
// as well.
Schema::AttributeSpriteSchema* OddItemsQuizLayer::createSceneItemSchema(const Schema::RealWorldSceneObjectSchema& object,
                                                                        const cocos2d::Vec2& position) {
    auto* schema = new Schema::AttributeSpriteSchema();
    schema->imageUri = object.imagePath;
    schema->position = position;
    schema->zOrder = object.zIndex;
    schema->scale = object.scale;
    schema->zoomsOnTouch = false;
    // Nothing sways by itself: a swaying misfit would give the answer away.
    schema->idleEffect = 2;
    schema->isClickable = true;
    schema->raisesWhileDragging = false;
    return schema;
}

// Takes the picture from entry.imagePath, which getData has already replaced with the catalogue's
// path.
Schema::AttributeSpriteSchema* OddItemsQuizLayer::createOddItemSchema(const Schema::RealWorldSceneObjectSchema& entry,
                                                                      const cocos2d::Vec2& position) {
    Schema::AttributeSpriteSchema* schema = createSceneItemSchema(entry, position);
    schema->isSolution = true;
    schema->zoomsOnTouch = true;
    schema->raisesWhileDragging = true;
    schema->selector = MisfitSelector;
    return schema;
}

cocos2d::Vec2 OddItemsQuizLayer::withinReach(const Schema::RealWorldSceneObjectSchema& entry, cocos2d::Vec2 position) {
    // The scenes are drawn for the widest window: on a narrower one a misfit near the edge would be
    // cut off, or sit under the buttons of a bottom corner. It moves in just far enough.
    const cocos2d::Size picture = Common::Utilities::getSpriteDimensions(entry.imagePath);
    // Half the drawn size plus 2 units of margin: a 100 by 80 picture at scale 1 gives 52 by 42.
    const cocos2d::Size half(picture.width * entry.scale / 2 + 2, picture.height * entry.scale / 2 + 2);
    const cocos2d::Vec2 origin = Common::Utilities::getVisibleOrigin();
    const cocos2d::Size visible = Common::Utilities::getVisibleSize();
    const cocos2d::Size corner = buttonCornerSize();
    // On a window 1024 wide with origin 0, a half width of 52 moves x = 1010 to 972. std::clamp
    // needs its lower bound to be no greater than the upper one, so the scaled picture and its
    // margins must fit the window.
    position.x = std::clamp(position.x, origin.x + half.width, origin.x + visible.width - half.width);
    position.y = std::clamp(position.y, origin.y + half.height, origin.y + visible.height - half.height);
    // Tested with the clamped x, because moving a misfit in from the edge decides which columns it
    // covers.
    const bool inCornerColumn = position.x - half.width < origin.x + corner.width ||
                                position.x + half.width > origin.x + visible.width - corner.width;
    // Only ever raises the misfit: with a corner 120 high and a half height of 42, y = 42 becomes
    // 162.
    if (inCornerColumn) position.y = std::max(position.y, origin.y + corner.height + half.height);
    return position;
}

Schema::AttributeQuizSchema* OddItemsQuizLayer::getData() {
    QuizPlayData play = openOwnPlayData(QuizFileName);
    if (!play) return nullptr;
    playData = play.fresh;
    const QuizSet& set = *play.set;
    setPanelAdWanted(true);
    applyFullBleed();

    auto* store = RealWorld::RealWorldSceneStore::getInstance();
    Schema::RealWorldSceneSchema* scene = store->getScene(set.objectSrc);
    if (!scene) {
        cocos2d::log("%s: set \"%s\" names the unknown scene \"%s\"; the quiz is skipped", ClassName, set.id.c_str(),
                     set.objectSrc.c_str());
        return nullptr;
    }
    // Every misfit shown must be one the child can find: its picture comes from the catalogue.
    auto* catalogue = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    std::vector<Schema::RealWorldSceneObjectSchema> misfits;
    for (const auto& entry : set.sceneInclusionList) {
        const Schema::RealWorldObjectSchema* object = catalogue->getObject(entry.objectId);
        // A misfit with an unknown id or without a picture is dropped here, before the count
        // below.
        if (!object || object->imagePath.empty()) continue;
        // The set is read-only, so the picture path is changed in a copy.
        Schema::RealWorldSceneObjectSchema misfit = entry;
        misfit.imagePath = object->imagePath;
        misfits.push_back(misfit);
    }
    // The loop below indexes the first four without a further check. Five listed misfits of which
    // two have no picture leave three, and the quiz is skipped.
    if (misfits.size() < static_cast<size_t>(MisfitCount)) {
        cocos2d::log("%s: set \"%s\" has %d misfits with a catalogue picture, fewer than %d; the quiz is skipped",
                     ClassName, set.id.c_str(), static_cast<int>(misfits.size()), MisfitCount);
        return nullptr;
    }
    std::vector<std::string> excluded;
    for (const auto& entry : set.sceneExclusionList) excluded.push_back(entry.objectId);
    const auto objects = store->filterSceneObjectsWithExclusionList(scene->objects, excluded);
    // Shuffled before the first four are taken, so a longer list can show different misfits each
    // time, not just the same ones in another order.
    const std::string permutation = shuffleWithPermutationId(misfits.begin(), misfits.end());

    auto* quiz = createSetQuestionSchema(set, Common::ResourceLoader::getInstance()->getLocString("number_four"));
    quiz->backgroundUri = scene->backgroundImage;
    quiz->idleHintEnabled = true;
    const float shift = Common::Utilities::getVisibleWidthAdjustmentFactor();
    for (int i = 0; i < MisfitCount; ++i) {
        const auto& entry = misfits[static_cast<size_t>(i)];
        // The shift comes first and the fitting second, since withinReach compares the position
        // with the limits of the visible window.
        quiz->spriteSchemas.push_back(createOddItemSchema(entry, withinReach(entry, entry.position + cocos2d::Vec2(shift, 0))));
    }
    for (Schema::RealWorldSceneObjectSchema* object : objects)
        quiz->spriteSchemas.push_back(createSceneItemSchema(*object, object->position));
    setAnalyticsIds(set.objectSrc, "", permutation);
    return quiz;
}

void OddItemsQuizLayer::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void OddItemsQuizLayer::onSolutionSpriteClicked(cocos2d::Node* node) {
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
    showSparkle(node);
    addHighlightDot(node);
}

}  // namespace Quiz
}  // namespace QvApp
