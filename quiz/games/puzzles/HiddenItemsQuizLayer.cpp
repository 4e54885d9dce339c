/*
 * Builds a search game in which objects of a scene are tapped and a side panel pictures the ones
 * to look for. getData picks up to three objects at random, makes a panel record for each and a
 * scene record for every object, and gives both kinds the image path as match value. loadView
 * places the records and then adds the panel. When a right object is tapped,
 * onSolutionSpriteClicked marks it and, through its boundHole, the panel picture. If the scene is
 * unknown or offers nothing to ask for, getData returns null.
 */
#include "games/puzzles/HiddenItemsQuizLayer.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "dom/DomEffects.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "realworld/RealWorldSceneStore.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldSceneSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

HiddenItemsQuizLayer* HiddenItemsQuizLayer::create() { return createQuizLayer<HiddenItemsQuizLayer>(); }

Schema::AttributeSpriteSchema* HiddenItemsQuizLayer::createSceneObjectSchema(
    const Schema::RealWorldSceneObjectSchema& object, const cocos2d::Vec2& position) {
    auto* schema = new Schema::AttributeSpriteSchema();
    schema->imageUri = object.imagePath;
    // The image path doubles as the match value; createPanelItemSchema sets the same one, so an
    // object and its panel picture pair up.
    schema->attributes[MatchKey] = object.imagePath;
    schema->position = position;
    schema->homePositions = {position};
    schema->zOrder = object.zIndex;
    schema->scale = object.scale;
    schema->isHole = false;
    schema->raisesWhileDragging = false;
    schema->zoomsOnTouch = false;
    // Nothing sways by itself: a swaying object would give the answer away.
    schema->idleEffect = 2;
    return schema;
}

Schema::AttributeSpriteSchema* HiddenItemsQuizLayer::createPanelItemSchema(const Schema::RealWorldSceneObjectSchema& object,
                                                                           const cocos2d::Vec2& place, float panelWidth) {
    auto* schema = new Schema::AttributeSpriteSchema();
    schema->imageUri = object.imagePath;
    schema->attributes[MatchKey] = object.imagePath;
    schema->position = place;
    schema->homePositions = {place};
    schema->zOrder = 5050;
    schema->isHole = true;
    schema->raisesWhileDragging = true;
    const float width = object.scale > 0 ? object.width / object.scale : object.width;  // the picture's own
    // The factor only ever shrinks, and a width of zero gives 1 instead of a division by zero. An
    // object 120 wide at scale 0.5 has a picture 240 wide; in a panel of 126 that gives 120 / 240
    // = 0.5.
    schema->scale = width > 0 ? std::min(1.0f, std::trunc(panelWidth - 6) / width) : 1.0f;
    schema->isDraggable = false;
    schema->isClickable = false;
    schema->isSilent = true;
    schema->hasFrame = true;
    schema->selector = PanelSelector;
    return schema;
}

int HiddenItemsQuizLayer::countOccurrences(const std::list<std::string>& ids, const std::string& id) {
    return static_cast<int>(std::count(ids.begin(), ids.end(), id));
}

std::vector<std::string> HiddenItemsQuizLayer::findRepeatedIds(std::vector<Schema::RealWorldSceneObjectSchema*> objects) {
    std::list<std::string> ids;
    for (const auto* object : objects)
        if (object) ids.push_back(object->objectId);
    ids.sort();
    std::vector<std::string> repeated;
    for (auto it = ids.begin(); it != ids.end();) {
        // After the sort equal ids stand side by side, so the count over the whole list is also
        // the length of the run that starts here, and advancing by it lands on the next different
        // id. For a, a, b the count is 2, a is reported once and the step goes straight to b.
        const int c = countOccurrences(ids, *it);
        if (c > 1) repeated.push_back(*it);
        std::advance(it, c);
    }
    return repeated;
}

Schema::AttributeQuizSchema* HiddenItemsQuizLayer::getData() {
    QuizPlayData play = openOwnPlayData(QuizFileName);
    if (!play) return nullptr;
    playData = play.fresh;
    const QuizSet& set = *play.set;
    const float m = std::trunc(panelWidth);
    const cocos2d::Vec2 origin = getQuizAreaOrigin();
    const cocos2d::Size area = getQuizAreaSize();

    auto* store = RealWorld::RealWorldSceneStore::getInstance();
    // The width passed leaves out the panel's share, so the scene is asked for only the room
    // beside it.
    Schema::RealWorldSceneSchema* scene = store->getSceneWithObjectsInRectange(set.objectSrc, origin, area.width - m, area.height);
    if (!scene) {
        cocos2d::log("%s: set \"%s\" names the unknown scene \"%s\"; the quiz is skipped", ClassName, set.id.c_str(),
                     set.objectSrc.c_str());
        return nullptr;
    }
    // The size limits follow the area: at a height of 600, s is 200 and the limits passed are 40
    // and 200.
    const float s = area.height / 3;
    std::vector<Schema::RealWorldSceneObjectSchema*> candidates = store->filterSceneObjectsBySize(scene->objects, 0.2f * s, s);
    std::shuffle(candidates.begin(), candidates.end(), Common::Utilities::getRandomGenerator());
    const std::vector<std::string> repeated = findRepeatedIds(candidates);
    std::vector<Schema::RealWorldSceneObjectSchema*> asked;
    // The candidates are already shuffled, so the first three that remain are a random choice;
    // fewer are accepted too. Repeated ids are passed over because the child could not tell which
    // of the objects is meant.
    for (Schema::RealWorldSceneObjectSchema* candidate : candidates) {
        if (std::find(repeated.begin(), repeated.end(), candidate->objectId) != repeated.end()) continue;
        asked.push_back(candidate);
        if (asked.size() == static_cast<size_t>(ItemsToFind)) break;
    }
    if (asked.empty()) {
        // Nothing to find: the quiz could never end.
        cocos2d::log("%s: scene \"%s\" of set \"%s\" has no object of a size to find; the quiz is skipped", ClassName,
                     set.objectSrc.c_str(), set.id.c_str());
        return nullptr;
    }

    auto* quiz = createSetQuestionSchema(set);
    quiz->backgroundUri = scene->backgroundImage;
    // The panel has one row per object asked for, so every picture fits its row; the rows keep
    // above the hint and next buttons in the panel's lower corner.
    const float clear = 0.32f * area.height;
    // At a height of 600 the lower 192 points stay free and the rows share the other 408.
    Controls::GridSchema* grid = Controls::LayoutHelper::getLocationsInGrid(
        cocos2d::Vec2(origin.x + area.width - m, origin.y + clear), area.height - clear, m, Controls::LayoutGrid::Kind6,
        static_cast<int>(asked.size()), 1);
    std::vector<std::string> panelPictures;
    for (size_t i = 0; i < asked.size(); ++i) {
        // The first asked takes the top row.
        const cocos2d::Vec2 place = grid->locations[asked.size() - 1 - i];
        quiz->spriteSchemas.push_back(createPanelItemSchema(*asked[i], place, m));
        panelPictures.push_back(asked[i]->imagePath);
    }
    // Every object of the scene goes in, not just those asked for: the others are the wrong
    // answers.
    for (Schema::RealWorldSceneObjectSchema* object : scene->objects) {
        Schema::AttributeSpriteSchema* schema = createSceneObjectSchema(*object, object->position);
        schema->zoomsOnTouch =
            std::find(panelPictures.begin(), panelPictures.end(), object->imagePath) != panelPictures.end();
        quiz->spriteSchemas.push_back(schema);
    }
    quiz->matchKeys = {MatchKey};
    return quiz;
}

void HiddenItemsQuizLayer::loadView(Schema::AttributeQuizSchema* quiz) {
    loadViewWithAbsolutePositions(this, quiz);
    createRightPanel("FFFFFF", 220);
}

void HiddenItemsQuizLayer::onSolutionSpriteClicked(cocos2d::Node* node) {
    auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(node);
    // A node of another type, or one without a bound hole, still gets its sparkle, frame and dot;
    // only the panel part is left out.
    cocos2d::Node* panelPicture = sprite ? sprite->boundHole : nullptr;
    // Found: finding counts no right answer (the score is the time's alone), and a found object
    // takes no further tap, so tapping it again is no wrong answer either.
    if (sprite) {
        sprite->done = true;
        sprite->clickable = false;
    }
    showSparkle(node);
    Common::DomEffects::wrapNodeWithRectangle(node, "D80073", 255);
    if (panelPicture) {
        panelPicture->setColor(cocos2d::Color3B(0, 0, 0));
        panelPicture->setOpacity(100);
        Common::DomEffects::wrapNodeWithRectangle(panelPicture, "000000", 255);
    }
    addHighlightDot(node);
}

}  // namespace Quiz
}  // namespace QvApp
