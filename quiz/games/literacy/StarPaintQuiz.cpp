/*
 * Sets out a row of objects for the child to colour, paints the tapped ones and asks whether the
 * quiz is done. getData draws the object count and the colour first, since the grid and the
 * records depend on the count and every later tap on the colour. A tap then runs a short action on
 * the object: paint, pause, completion check.
 */
#include "games/literacy/StarPaintQuiz.h"

#include <algorithm>
#include <new>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ParticleSystem.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "dom/DomEffects.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/literacy/WordQuizSupport.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"

namespace QvApp {
namespace Quiz {

using Common::Utilities;

// A name serves twice in paintObject, as the ColorPicker key and as the end of the audio id ("red"
// gives "color_red"), so a new one needs both.
const char* const StarPaintQuiz::ColourNames[ColourCount] = {"red", "blue", "green", "orange", "brown", "pink",
                                                             "violet"};

StarPaintQuiz* StarPaintQuiz::create() { return createQuizLayer<StarPaintQuiz>(); }

std::string StarPaintQuiz::pickPaintColour() {
    return ColourNames[Utilities::getRandomNumberWithinRange(0, ColourCount - 1)];
}

Schema::AttributeQuizSchema* StarPaintQuiz::getData() {
    // Three to five objects; the half-open draw never gives six, nor the last colour.
    _objectCount = Utilities::getRandomNumberWithinRange(3, 6);
    _colour = pickPaintColour();
    _quizName = launchQuizName();
    _set = openPlayData().set;
    if (!_set) return nullptr;

    const std::vector<Schema::RealWorldObjectSchema*> pool = objectsOfSet(_set->objectSrc);
    if (pool.empty()) {
        logCannotBuild(_quizName, _set, "no objects to paint in \"" + _set->objectSrc + "\"");
        return nullptr;
    }
    createObjectGrid();
    // The loop below reads _objectCount entries from both this list and the grid, so neither may
    // be shorter.
    const std::vector<Schema::RealWorldObjectSchema*> objects = repeatObjects(pool, _objectCount);

    auto* quiz = createSetQuestionSchema(*_set, std::string());

    for (int i = 0; i < _objectCount; ++i) {
        auto* record = createScaledObjectSpriteSchema(objects[static_cast<size_t>(i)],
                                                      _grid->locations[static_cast<size_t>(i)]);
        record->isSolution = true;
        record->selector = "paintObject";
        quiz->spriteSchemas.push_back(record);
    }
    return quiz;
}

// Needs _objectCount already drawn: four objects give one row of four cells, starting a quarter of
// the area's height up.
void StarPaintQuiz::createObjectGrid() {
    const int columns = std::min(_objectCount, 6);
    const cocos2d::Vec2 o = getQuizAreaOrigin();
    const cocos2d::Size area = getQuizAreaSize();
    const cocos2d::Rect row(o.x, o.y + area.height / 4, area.width, 0.8f * area.height);
    _grid = Controls::LayoutHelper::getLocationsInGrid(row, Controls::LayoutGrid::Kind7, 1, columns);
}

void StarPaintQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void StarPaintQuiz::onSolutionSpriteClicked(cocos2d::Node* node) {
    if (!node) return;
    // The pause lets the paint show for 0.2 seconds before the completion check. Both callbacks
    // hold a plain this, so the layer must outlive the action.
    node->runAction(cocos2d::Sequence::create(
        cocos2d::CallFuncN::create([this](cocos2d::Node* n) { paintObject(n); }), cocos2d::DelayTime::create(0.2f),
        cocos2d::CallFunc::create([this] { checkQuizProcessingComplete(this); }), nullptr));
}

void StarPaintQuiz::paintObject(cocos2d::Node* object) {
    playAudioById("color_" + _colour);
    const cocos2d::Size size = object->getContentSize();
    // The sparkle becomes a child of the object, so its place is in the object's own coordinates:
    // a 100 by 80 object gets it at (50, 40).
    if (auto* sparkle = Common::DomEffects::createSparkleAtPosition(cocos2d::Vec2(size.width / 2, size.height / 2)))
        object->addChild(sparkle);
    object->setColor(Utilities::parseHexColor(Controls::ColorPicker::getInstance()->getColorCode(_colour)));
    Common::DomEffects::glowEffect(object);
    // The class name is needed here: a plain call would reach this class's override and start the
    // paint action again without end.
    AttributeBasedQuizLayer::onSolutionSpriteClicked(object);
}

}  // namespace Quiz
}  // namespace QvApp
