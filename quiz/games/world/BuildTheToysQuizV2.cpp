#include "games/world/BuildTheToysQuizV2.h"

#include <algorithm>

#include "controls/LayoutHelper.h"
#include "controls/div.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/world/BuildTheToysQuiz.h"
#include "games/world/WorldPlayData.h"
#include "realworld/RealWorldSceneStore.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldSceneSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

namespace {
const cocos2d::Vec2 WaitingPlace(1500, 100);
}

using cocos2d::Rect;
using cocos2d::Vec2;
using Common::Utilities;

BuildTheToysQuizV2* BuildTheToysQuizV2::create() { return createQuizLayer<BuildTheToysQuizV2>(); }

Schema::AttributeQuizSchema* BuildTheToysQuizV2::getData() {
    QuizSet* set = openPlayData(PlaySetChoice{{}, true, false}).set;
    if (!set) return nullptr;
    if (set->isFullBleed) applyFullBleed();

    World::DataCheck check(ClassName, set);
    Schema::RealWorldSceneSchema* scene = set->objectSrc.empty() ? nullptr : RealWorld::RealWorldSceneStore::getInstance()->getScene(set->objectSrc);
    if (!scene || scene->objects.size() < 2)
        return check.fail("names no toy scene with a first part and pieces \"" + set->objectSrc + "\""), nullptr;

    quizSchema = createSetQuestionSchema(*set);
    quizSchema->questionBarColor.clear();
    quizSchema->matchKeys = {HoleKeys::PegHoleHash};
    const Vec2 o = getQuizAreaOrigin();
    const cocos2d::Size visible = Utilities::getVisibleSize();
    // The tray stands whole inside the window's right edge, above the hint button's corner.
    const cocos2d::Size corner = buttonCornerSize();
    const float trayBottom = std::max(o.y + visible.height / 2 - 89, Utilities::getVisibleOrigin().y + corner.height);
    pieceBox = Rect(o.x + visible.width - 120 - 8, trayBottom, 120, 178);
    boxGrid = Controls::LayoutHelper::getLocationsInGrid(pieceBox, Controls::LayoutGrid::Kind6, 1, 1);
    if (auto* backdrop = Controls::div::create(cocos2d::Size(120, 178))) {
        backdrop->setIgnoreAnchorPointForPosition(false);
        backdrop->setAnchorPoint(Vec2(0.5f, 0.5f));
        backdrop->setPosition(boxGrid->locations.front());
        backdrop->setColor(cocos2d::Color3B::BLACK);
        backdrop->setOpacity(100);
        Common::DomUtils::setSelector(backdrop, "pieceTray");
        addChild(backdrop, 100);
    }

    // The toy's first part stands drawn where it belongs; the child builds the rest onto it. It is no
    // piece of its own: a copy of it in the box would have only a place already filled to go to.
    const Schema::RealWorldSceneObjectSchema& first = *scene->objects.front();
    auto* picture = new Schema::AttributeSpriteSchema();
    picture->imageUri = first.imagePath;
    picture->position = first.position;
    picture->isClickable = false;
    quizSchema->spriteSchemas.push_back(picture);
    for (auto it = scene->objects.begin() + 1; it != scene->objects.end(); ++it) {
        Schema::RealWorldSceneObjectSchema* object = *it;
        const int R = static_cast<int>(object->rotation);
        auto* hole = createPegHoleSchema(object->imagePath, object->id, object->position);
        // A faint shadow rather than nothing: a child sees where the piece goes.
        hole->opacity = 60;
        hole->rotation = R;
        hole->zOrder = object->zIndex;
        quizSchema->spriteSchemas.push_back(hole);
        auto* piece = createPegSpriteSchema(object->imagePath, object->id, WaitingPlace);
        piece->selector = PieceSelector;
        // In the box a piece has the size of its place on the toy, so the child sees which it fits.
        if (!object->tintColor.empty()) piece->color = Utilities::parseHexColor(object->tintColor);
        piece->rotation = R;
        piece->zOrder = object->zIndex;
        quizSchema->spriteSchemas.push_back(piece);
    }
    return quizSchema;
}

void BuildTheToysQuizV2::loadView(Schema::AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    presentNextPeg();
}

void BuildTheToysQuizV2::presentNextPeg() {
    auto* piece = dynamic_cast<AttributeQuizBaseSprite*>(Common::DomUtils::querySelector(this, PieceSelector));
    if (!piece || !boxGrid || boxGrid->locations.empty()) return;
    piece->homePositions = {boxGrid->locations.front()};
    piece->setPosition(boxGrid->locations.front());
}

void BuildTheToysQuizV2::onSolutionSpriteClicked(cocos2d::Node* piece) {
    piece->setScale(1.0f);
    Common::DomUtils::setSelector(piece, PlacedSelector);
    showSparkle(piece);
    BuildTheToysQuiz::finishPlacedPiece(this, piece);
    presentNextPeg();
}

}  // namespace Quiz
}  // namespace QvApp
