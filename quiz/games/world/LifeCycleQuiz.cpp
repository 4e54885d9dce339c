#include "games/world/LifeCycleQuiz.h"

#include <algorithm>
#include <cmath>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Label.h"
#include "2d/Sprite.h"
#include "controls/LayoutHelper.h"
#include "dom/DomEffects.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/world/WorldPlayData.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "utils/Url.h"

namespace QvApp {
namespace Quiz {

namespace {
const char* const StripId = "quizchrome_set1_strip";
const char* const PlateId = "quizchrome_set1_round_edge_rectangle";
const char* const PlaceId = "shape_set3_medium_circle";
const char* const RingImage = "common/life_cycle/common/life_cycle_ring_type_1.png";
const char* const LabelSelector = "selector_{0}";
const char* const RingSelector = "life_cycle_ring";
const char* const StripSelector = "life_cycle_strip";
// The names are dark brown over pale shadows of the stage pictures, so that they read as well over
// a shadow as over the ring's cream.
const char* const NameColour = "5D4037";
const cocos2d::Color4B ShadowTone(0xD7, 0xCC, 0xC8, 255);
// The ring picture's rim, as a share of its smaller side, and the room a name keeps from it.
const float RimShare = 0.03f;
const float NameRoom = 4.0f;
const float MeasureScale = 0.8f;
const float StageScale = 0.7f;
const float Gap = 20.0f;
}  // namespace

using cocos2d::Rect;
using cocos2d::Vec2;
using Common::Utilities;

LifeCycleQuiz* LifeCycleQuiz::create() { return createQuizLayer<LifeCycleQuiz>(); }

namespace {
// The top of the home button at the window's bottom-left corner, with a fingertip's room above it.
float homeButtonTop(bool fullBleed) {
    constexpr float Edge = 5.0f, Fingertip = 6.0f;
    auto* app = Services::AppManager::get();
    auto* config = app ? app->getConfigInstance() : nullptr;
    const float home = config ? Utilities::getSpriteDimensions(config->getHomeButtonUri()).height : 40.0f;
    return Utilities::getVisibleOrigin().y + Edge + (fullBleed ? Utilities::getNavButtonsYOffset() : 0.0f) + home + Fingertip;
}
}  // namespace

Schema::AttributeQuizSchema* LifeCycleQuiz::getData() {
    QuizSet* set = openPlayData(PlaySetChoice{{}, true, false}).set;
    if (!set) return nullptr;
    if (set->isFullBleed) applyFullBleed();
    const cocos2d::Size visible = Utilities::getVisibleSize();
    const float H = visible.height - TopStripHeight;

    World::DataCheck check(ClassName, set);
    Schema::RealWorldObjectSchema* strip = check.object(StripId);
    Schema::RealWorldObjectSchema* plate = check.object(PlateId);
    Schema::RealWorldObjectSchema* place = check.object(PlaceId);
    std::vector<Schema::RealWorldObjectSchema*> stages = check.orderedSet(set->objectSrc, StageCount);
    if (!check.ok()) return nullptr;
    stages.resize(StageCount);

    quizSchema = createSetQuestionSchema(*set);
    quizSchema->matchKeys = {HoleKeys::PegHoleHash};
    const Vec2 o = getQuizAreaOrigin();
    const float W = getQuizAreaSize().width;
    const float h = H * MeasureScale;

    const cocos2d::Size stripSize = Utilities::getSpriteDimensions(strip->imagePath);
    Rect stripRect(o.x, o.y + (visible.height - 0.8f * stripSize.height) / 2, stripSize.width, 0.8f * stripSize.height);
    // The strip keeps clear of the home button under it: where it would reach down to the button its
    // plates close up a little instead.
    const float homeTop = homeButtonTop(set->isFullBleed);
    if (stripRect.getMinY() < homeTop && stripRect.getMaxY() > homeTop + stripRect.size.height / 2) {
        stripRect.size.height = stripRect.getMaxY() - homeTop;
        stripRect.origin.y = homeTop;
    }
    Controls::GridSchema* stripGrid = Controls::LayoutHelper::getLocationsInGrid(stripRect, Controls::LayoutGrid::Kind6, StageCount, 1);
    auto* stripSchema = createStaticSpriteSchema(strip->imagePath, Vec2(stripRect.getMidX(), stripRect.getMidY() + 0.01f * H));
    stripSchema->selector = StripSelector;
    stripSchema->color = cocos2d::Color3B(0, 118, 83);
    stripSchema->fitSize = stripGrid->cellSize * 4;
    quizSchema->spriteSchemas.push_back(stripSchema);
    for (const Vec2& p : stripGrid->locations) {
        auto* schema = createStaticSpriteSchema(plate->imagePath, p);
        schema->color = cocos2d::Color3B(0, 215, 198);
        schema->zOrder = 501;
        schema->opacity = 50;
        quizSchema->spriteSchemas.push_back(schema);
    }

    const Rect ring((0.9f * W + o.x - stripSize.width - Gap) / 2, (H - h + 1.2f * Gap) / 2, 1.2f * h, h);
    const Rect upper(ring.origin.x, ring.origin.y + 0.5f * h, 1.2f * h, 0.5f * h);
    const Rect lower(1.05f * ring.origin.x, 0.7f * ring.origin.y, 1.1f * h, 0.5f * h);
    // The stages go round the ring clockwise, the way its arrows point: 1 and 2 across the top from
    // the left, 3 and 4 back across the bottom from the right. Read in the lower grid's own order
    // the cycle would jump from the young stage to the adult and back.
    std::vector<Vec2> places = Controls::LayoutHelper::getLocationsInGrid(upper, Controls::LayoutGrid::Kind6, 1, 2)->locations;
    const std::vector<Vec2> bottom = Controls::LayoutHelper::getLocationsInGrid(lower, Controls::LayoutGrid::Kind6, 1, 2)->locations;
    places.insert(places.end(), bottom.rbegin(), bottom.rend());
    auto* ringSchema = createStaticSpriteSchema(RingImage, Vec2(ring.getMidX(), ring.getMidY()));
    ringSchema->rotation = 45;
    ringSchema->selector = RingSelector;
    quizSchema->spriteSchemas.push_back(ringSchema);
    firstPlace = places.front();

    std::vector<Schema::AttributeSpriteSchema*> holes;
    for (int n = 0; n < StageCount; ++n) {
        const Vec2 p = places[static_cast<size_t>(n)];
        auto* hole = createPegHoleSchema(place->imagePath, "pegId" + Utilities::itos(n), p);
        hole->opacity = 0;
        hole->scale = 2 * StageScale;
        holes.push_back(hole);
        auto* picture = new Schema::AttributeSpriteSchema();
        picture->imageUri = stages[static_cast<size_t>(n)]->imagePath;
        picture->position = p;
        picture->hasShadow = true;
        picture->shadowColor = ShadowTone;
        picture->isClickable = false;
        picture->zOrder = 501;
        picture->scale = StageScale;
        quizSchema->spriteSchemas.push_back(picture);
        Common::Url label("potsprite://spriteWithColoredText/?");
        label.addParam("text", stages[static_cast<size_t>(n)]->label);
        label.addParam("id", PlaceId);
        label.addParam("color", NameColour);
        label.addParam("objOpacity", 0);
        auto* labelSchema = createStaticSpriteSchema(label.getUri(), p);
        labelSchema->zOrder = 502;
        labelSchema->scale = StageScale;
        labelSchema->selector = Utilities::format(LabelSelector, Utilities::itos(n + 1));
        quizSchema->spriteSchemas.push_back(labelSchema);
    }
    quizSchema->spriteSchemas.insert(quizSchema->spriteSchemas.end(), holes.begin(), holes.end());

    stripPositions = stripGrid->locations;
    World::shuffleList(stripPositions);
    std::vector<Schema::AttributeSpriteSchema*> pieces;
    for (int stage = 1; stage <= StageCount; ++stage) {
        Schema::RealWorldObjectSchema* object = stages[static_cast<size_t>(stage - 1)];
        const Vec2 p = stripPositions[static_cast<size_t>(stage - 1)];
        auto* ghost = createStaticSpriteSchema(object->imagePath, p);
        ghost->color = cocos2d::Color3B(0, 118, 83);
        ghost->opacity = 63;
        ghost->zOrder = 502;
        ghost->scale = StageScale;
        quizSchema->spriteSchemas.push_back(ghost);
        auto* piece = createPegSpriteSchema(object->imagePath, "pegId" + Utilities::itos(stage - 1), p);
        piece->touchEndAudio = object->audioId;
        piece->tag = stage;
        piece->zOrder = 503;
        piece->scale = StageScale;
        piece->selector = "life_cycle_stage";
        pieces.push_back(piece);
    }
    quizSchema->spriteSchemas.insert(quizSchema->spriteSchemas.end(), pieces.begin(), pieces.end());
    return quizSchema;
}

void LifeCycleQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    fitNamesInsideRing();
    if (!stripPositions.empty()) World::showHintHand(this, stripPositions.front(), firstPlace, 20000, 0.5f);
}

namespace {
cocos2d::Label* captionOf(cocos2d::Node* node) {
    if (!node) return nullptr;
    if (auto* label = dynamic_cast<cocos2d::Label*>(node)) return label;
    for (cocos2d::Node* child : node->getChildren())
        if (cocos2d::Label* found = captionOf(child)) return found;
    return nullptr;
}
}  // namespace

void LifeCycleQuiz::fitNamesInsideRing() {
    cocos2d::Node* ring = Common::DomUtils::querySelector(this, RingSelector);
    if (!ring) return;
    const cocos2d::Size size = ring->getContentSize();
    const float rim = RimShare * std::min(size.width, size.height);
    // The inner edge of the rim, in the ring's own space, less the room a name keeps from it (the
    // ring's scale turned into its own units).
    const float room = NameRoom / std::max(0.01f, std::abs(ring->getScaleX()));
    const float a = size.width / 2 - rim - room, b = size.height / 2 - rim - room;
    if (a <= 0 || b <= 0) return;
    const Vec2 middle(size.width / 2, size.height / 2);
    auto insideRim = [&](const Vec2& world) {
        const Vec2 p = ring->convertToNodeSpace(world) - middle;
        return (p.x * p.x) / (a * a) + (p.y * p.y) / (b * b) <= 1.0f;
    };
    auto fits = [&](cocos2d::Label* name, float scale) {
        const cocos2d::Size c = name->getContentSize();
        const Vec2 centre = name->convertToWorldSpace(Vec2(c.width / 2, c.height / 2));
        for (const Vec2& corner : {Vec2(0, 0), Vec2(c.width, 0), Vec2(0, c.height), Vec2(c.width, c.height)})
            if (!insideRim(centre + (name->convertToWorldSpace(corner) - centre) * scale)) return false;
        return true;
    };
    // A name that would cross the rim moves in towards the ring's middle, at most a third of the way
    // (it stays over its stage's shadow); one that still does not fit makes all four smaller alike.
    std::vector<cocos2d::Label*> names;
    const Vec2 ringMiddle = ring->convertToWorldSpace(middle);
    for (int n = 1; n <= StageCount; ++n) {
        cocos2d::Node* place = Common::DomUtils::querySelector(this, Utilities::format(LabelSelector, Utilities::itos(n)));
        cocos2d::Label* name = captionOf(place);
        if (!name || !place->getParent()) continue;
        names.push_back(name);
        const Vec2 from = place->getPosition();
        const Vec2 towards = place->getParent()->convertToNodeSpace(ringMiddle);
        for (float t = 0.0f; t <= 1.0f / 3 && !fits(name, 1.0f); t += 0.02f) place->setPosition(from + (towards - from) * t);
        if (!fits(name, 1.0f)) place->setPosition(from);
    }
    float fit = 1.0f;
    for (cocos2d::Label* name : names)
        while (fit > 0.3f && !fits(name, fit)) fit -= 0.02f;
    if (fit < 1.0f)
        for (cocos2d::Label* name : names) name->setScale(name->getScale() * fit);
}

void LifeCycleQuiz::onSolutionSpriteClicked(cocos2d::Node* piece) {
    callBaseOnSolutionSpriteClicked(this, piece);
    if (cocos2d::Node* label = Common::DomUtils::querySelector(this, Utilities::format(LabelSelector, Utilities::itos(piece->getTag()))))
        label->setVisible(false);
}

void LifeCycleQuiz::onQuizProcessingComplete() {
    disableTouches();
    World::completeAfter(this, 0.5f);
}

}  // namespace Quiz
}  // namespace QvApp
