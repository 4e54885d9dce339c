/*
 * Builds a drag-and-drop question in which a row of pictures repeats with a short period and one
 * cell hides behind a question mark. getData opens the quiz data, has createPatternItems shuffle
 * the pictures and place them, then turns the list into sprite records: framed cells first,
 * draggable options after them. Cells and options meet through one attribute, the image path under
 * PegHoleHash, which among the cells just the gap carries. cellSize_ is set during the layout, so
 * the layout has to come before the records are made.
 */
#include "games/puzzles/WhatComesNextQuizLayer.h"

#include <algorithm>
#include <cmath>

#include "2d/ActionInterval.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

WhatComesNextQuizLayer* WhatComesNextQuizLayer::create() { return createQuizLayer<WhatComesNextQuizLayer>(); }

void WhatComesNextQuizLayer::createPattern(std::vector<LaidOutObject> objects, int n, int k,
                                           std::vector<LaidOutObject>& pattern, std::vector<LaidOutObject>& options) {
    pattern.clear();
    options.clear();
    if (static_cast<int>(objects.size()) < n || n <= 0) {
        pattern = objects;
        return;
    }
    // The upper bound is exclusive: for n = 5 the range is 1 to 3 and d comes out as 1 or 2.
    // Keeping d at n / 2 or less lets the cycle show at least twice, so the child can see it
    // repeat.
    const int d = Common::Utilities::getRandomNumberWithinRange(1, n / 2 + 1);
    // objects is the function's own copy, so shuffling leaves the caller's list in order.
    std::shuffle(objects.begin(), objects.end(), Common::Utilities::getRandomGenerator());
    for (int i = 0; i < n; ++i) pattern.push_back(objects[static_cast<size_t>(i % d)]);
    // Options come from the same front end of the shuffled list as the pattern, so the hidden
    // picture is among them as long as k is at least d. With n = 5 and k = 3, d = 2 leaves one
    // distractor and d = 1 leaves two.
    for (int i = 0; i < k && i < static_cast<int>(objects.size()); ++i) options.push_back(objects[static_cast<size_t>(i)]);
}

std::vector<WhatComesNextQuizLayer::LaidOutObject> WhatComesNextQuizLayer::createPatternItems(const QuizSet& set, int n,
                                                                                               int& optionCount) {
    std::vector<LaidOutObject> objects;
    for (const QuizObject& object : set.objects) {
        // The record builders divide by the width, so an entry without a positive one must not get
        // through.
        if (object.imgSrc.empty() || object.w <= 0) continue;
        objects.push_back({object.imgSrc, static_cast<float>(object.w), static_cast<float>(object.h), {}});
    }
    if (static_cast<int>(objects.size()) < n) return {};
    const cocos2d::Vec2 o = Common::Utilities::getVisibleOrigin();
    const cocos2d::Size area = getQuizAreaSize();
    const float p = panelWidth;
    Controls::GridSchema* cells = Controls::LayoutHelper::getLocationsInGrid(
        cocos2d::Vec2(o.x + 20, o.y), area.height, area.width - p - 2 * 20, Controls::LayoutGrid::Kind6, 1, n);
    cellSize_ = cocos2d::Size(cells->cellSize.width - 3, cells->cellSize.height - 3);
    const int m = std::min(static_cast<int>(objects.size()), n);
    // Five pictures give m / 2 = 2, which the floor raises to 3 options.
    const int k = std::max(m / 2, 3);
    std::vector<LaidOutObject> pattern, options;
    createPattern(objects, m, k, pattern, options);
    // The option column keeps clear of the next and hint buttons in the panel's lower corner: it
    // takes the panel above the lowest third.
    Controls::GridSchema* column = Controls::LayoutHelper::getLocationsInGrid(
        cocos2d::Vec2(o.x + area.width - p, o.y + 0.32f * area.height), 0.66f * area.height, p, Controls::LayoutGrid::Kind6, k, 1);
    std::vector<cocos2d::Vec2> places = column->locations;
    // Without this shuffle the pattern's own pictures, which lead the options, would stand in the
    // first places of the column every time.
    std::shuffle(places.begin(), places.end(), Common::Utilities::getRandomGenerator());
    std::vector<LaidOutObject> items;
    // The pattern goes in first because getData tells cells from options by index alone: 0 to 4
    // are cells, 5 onwards are options.
    for (size_t i = 0; i < pattern.size(); ++i) {
        pattern[i].position = cells->locations[i];
        items.push_back(pattern[i]);
    }
    for (size_t j = 0; j < options.size() && j < places.size(); ++j) {
        options[j].position = places[j];
        items.push_back(options[j]);
    }
    optionCount = static_cast<int>(items.size()) - static_cast<int>(pattern.size());
    return items;
}

Schema::AttributeSpriteSchema* WhatComesNextQuizLayer::createOptionSchema(const LaidOutObject& object,
                                                                          const cocos2d::Vec2& position) {
    auto* schema = new Schema::AttributeSpriteSchema();
    schema->imageUri = object.imagePath;
    schema->attributes[HoleKeys::PegHoleHash] = object.imagePath;
    schema->position = position;
    schema->homePositions = {position};
    schema->isHole = false;
    schema->isDraggable = true;
    schema->zoomsOnTouch = true;
    schema->idleEffect = 2;
    schema->scale = std::trunc(panelWidth - 6) / object.width;
    // This scale gives the picture a cell's width less 10: a picture 200 wide and a cellSize_
    // width of 130 make 0.6.
    schema->selectedScale = (cellSize_.width - 10) / object.width;
    schema->zOrder = 5050;
    schema->selector = OptionSelector;
    return schema;
}

// Starts from an option record and switches off what makes it draggable. Clearing the attributes
// drops the image path, so an ordinary cell has nothing to match an option by; getData puts the
// path back for the gap alone.
Schema::AttributeSpriteSchema* WhatComesNextQuizLayer::createPatternSchema(const LaidOutObject& object,
                                                                           const cocos2d::Vec2& position) {
    Schema::AttributeSpriteSchema* schema = createOptionSchema(object, position);
    schema->isHole = true;
    schema->isDraggable = false;
    schema->zoomsOnTouch = false;
    schema->raisesWhileDragging = false;
    schema->fitSize = cocos2d::Size(cellSize_.width - 10, cellSize_.height - 10);
    schema->attributes.clear();
    schema->hasFrame = true;
    schema->selectedScale = -1.0f;
    schema->zOrder = 0;
    schema->selector = CellSelector;
    return schema;
}

Schema::AttributeQuizSchema* WhatComesNextQuizLayer::getData() {
    QuizPlayData play = openOwnPlayData(QuizFileName);
    if (!play) return nullptr;
    // The layer keeps its own share of the data, since play ends with this call.
    playData = play.fresh;
    const QuizSet& set = *play.set;
    mode_ = "shadow";
    int optionCount = 0;
    const std::vector<LaidOutObject> items = createPatternItems(set, PatternLength, optionCount);
    if (items.size() < static_cast<size_t>(PatternLength) + 1) {
        // Five cells and at least one option are needed, or the pattern would hold options.
        cocos2d::log("%s: set \"%s\" has fewer than %d pictures in \"%s\"; the quiz is skipped", ClassName,
                     set.id.c_str(), PatternLength, set.objectSrc.c_str());
        return nullptr;
    }
    auto* quiz = createSetQuestionSchema(set, Common::ResourceLoader::getInstance()->getLocString("word_object"));
    quiz->backgroundUri.clear();
    const int gap = Common::Utilities::getRandomNumberWithinRange(0, PatternLength);
    for (int i = 0; i < PatternLength; ++i) {
        const LaidOutObject& item = items[static_cast<size_t>(i)];
        Schema::AttributeSpriteSchema* cell = createPatternSchema(item, item.position);
        if (i == gap) {
            cell->color = cocos2d::Color3B(0, 0, 0);
            // For A B A B A with the gap at index 3, the cell shows the question mark but carries
            // B's path, the same value that option B carries.
            cell->attributes[HoleKeys::PegHoleHash] = item.imagePath;
            cell->imageUri = QuestionMark;
            cell->selector = GapSelector;
        }
        quiz->spriteSchemas.push_back(cell);
    }
    for (size_t j = PatternLength; j < items.size(); ++j) quiz->spriteSchemas.push_back(createOptionSchema(items[j], items[j].position));
    quiz->matchKeys = {HoleKeys::PegHoleHash};
    setAnalyticsIds(set.objectSrc, mode_, "");
    return quiz;
}

void WhatComesNextQuizLayer::loadView(Schema::AttributeQuizSchema* quiz) {
    loadViewWithAbsolutePositions(this, quiz);
    createRightPanel("000000", 200);
}

void WhatComesNextQuizLayer::onIncorrectSpriteDrop(cocos2d::Node*) {}

void WhatComesNextQuizLayer::endSpriteMoveActionToHole(cocos2d::Node* node) {
    auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(node);
    if (sprite && sprite->boundHole) {
        // The question mark fades; the cell's frame stays round the picture that fills it, as every
        // other cell of the row keeps its own.
        sprite->boundHole->setCascadeOpacityEnabled(false);
        sprite->boundHole->runAction(cocos2d::FadeOut::create(0.6f));
    }
    AttributeBasedQuizLayer::endSpriteMoveActionToHole(node);
}

void WhatComesNextQuizLayer::onSolutionSpriteClicked(cocos2d::Node*) {}

}  // namespace Quiz
}  // namespace QvApp
