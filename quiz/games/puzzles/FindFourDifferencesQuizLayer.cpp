/*
 * Shows one picture twice, side by side, with some objects hidden in the right copy for the player
 * to find. getData picks the next set and describes each object once per column; buildView places
 * the left copy, chooses among the objects visible enough there, then places the right copy with
 * their twins hidden. onTouchesEndedCustom marks a hidden twin under the lifted finger, and
 * onSolutionSpriteClicked reveals it and fills an indicator. maxDifference_ passes from getData to
 * buildView, so getData must run before loadView.
 */
#include "games/puzzles/FindFourDifferencesQuizLayer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "2d/DrawNode.h"
#include "2d/Label.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "controls/QvLabel.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/PermutationShuffle.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

namespace {
// Lives outside the layer, so that the next layer goes on with the next set. Being unsigned, it
// wraps to 0 on overflow and cannot give a negative index.
unsigned int setRotationCounter = 0;
// For each column, the object type of its background, then that of its objects. buildView places
// nothing from the third column.
const char* const Columns[3][2] = {{"bgLeft", "left"}, {"bgRight", "right"}, {"dummy", "ref"}};
}  // namespace

FindFourDifferencesQuizLayer* FindFourDifferencesQuizLayer::create() {
    return createQuizLayer<FindFourDifferencesQuizLayer>();
}

// Three sets are played 0, 1, 2, 0 and so on. An empty list gives -1 and leaves the counter as it
// was; getData rules that case out first, as it uses the answer as an index.
int FindFourDifferencesQuizLayer::takeSetIndex(int setCount) {
    if (setCount <= 0) return -1;
    return static_cast<int>(setRotationCounter++ % static_cast<unsigned int>(setCount));
}

void FindFourDifferencesQuizLayer::resetSetRotation() { setRotationCounter = 0; }

Schema::AttributeQuizSchema* FindFourDifferencesQuizLayer::getData() {
    std::unique_ptr<FindDifferencesQuizData> data(
        static_cast<FindDifferencesQuizData*>(requestQuizDataWithParser(QuizFileName, &parseFindDifferencesData)));
    if (!data) {
        cocos2d::log("%s: the quiz file \"%s\" cannot be read; the quiz is skipped", ClassName, QuizFileName);
        return nullptr;
    }
    if (data->sets.empty()) {
        cocos2d::log("%s: the quiz file \"%s\" has no sets; the quiz is skipped", ClassName, QuizFileName);
        return nullptr;
    }
    const DifferenceSet set = data->sets[static_cast<size_t>(takeSetIndex(static_cast<int>(data->sets.size())))];
    if (data->isFullBleed) applyFullBleed();
    // A negative limit becomes 0, and with 0 nothing is hidden, so buildView throws. The click
    // count below is provisional: buildView sets it again from the number of objects it hid.
    maxDifference_ = std::max(0, set.maxDifference);
    solutionClicksLeft_ = 2 * maxDifference_;
    setCurrentSetId(set.name);

    auto* quiz = new Schema::AttributeQuizSchema();
    quiz->questionBarColor = data->titleBGColor;
    std::vector<size_t> order(set.objects.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // One shuffled order serves all three columns, so the same k means the same object in each.
    // Shuffling the columns separately would break the pairs, as k becomes the key that joins the
    // twins.
    const std::string permutation = shuffleWithPermutationId(order.begin(), order.end());
    for (int column = 0; column < 3; ++column) {
        // k = 0 is the background and the objects start at 1, hence order[k - 1]: five objects
        // give six records a column, 18 in all.
        for (size_t k = 0; k <= order.size(); ++k) {
            auto* schema = new Schema::AttributeSpriteSchema();
            if (k == 0) {
                schema->imageUri = data->directory + set.background;
                if (column == 0) addTextureToRelease(schema->imageUri);
                schema->text.clear();
                schema->objectType = Columns[column][0];
            } else {
                const DifferenceObject& object = set.objects[order[k - 1]];
                schema->imageUri = data->directory + "/" + set.name + "/" + object.name;
                schema->position = cocos2d::Vec2(static_cast<float>(object.x), static_cast<float>(object.y));
                schema->zOrder = object.order;
                schema->objectType = Columns[column][1];
            }
            schema->wiggles = false;
            schema->isDraggable = false;
            schema->floatsUp = false;
            schema->isHole = column == 2;
            schema->scale = 1.0f;
            schema->attributes[HoleKeys::Partner] = Common::Utilities::itos(static_cast<int>(k));
            if (column == 2) schema->position = cocos2d::Vec2(-1000, -1000);
            quiz->spriteSchemas.push_back(schema);
        }
    }
    auto* loader = Common::ResourceLoader::getInstance();
    quiz->questionText = loader->getLocString(data->question);
    quiz->questionAudio = loader->getAudio(data->bgMusic);
    quiz->matchKeys = {HoleKeys::Partner};
    setAnalyticsIds(set.name, "", permutation);
    return quiz;
}

void FindFourDifferencesQuizLayer::loadView(Schema::AttributeQuizSchema* quiz) {
    try {
        buildView(quiz);
    } catch (const std::exception& e) {
        cocos2d::log("FindFourDifferencesQuizLayer::Load Error: %s", e.what());
        throw;
    }
}

// Throws when a picture or an object cannot be loaded or when nothing can be hidden. The order of
// the steps counts: backgrounds first, since objects are placed and cut relative to them, then
// left before right, since the left copy decides what may be hidden.
void FindFourDifferencesQuizLayer::buildView(Schema::AttributeQuizSchema* quiz) {
    initWithColor(cocos2d::Color4B(38, 50, 56, 255));
    const float a = Common::Utilities::getVisWidthAdjIf19by9();
    const cocos2d::Size visible = Common::Utilities::getVisibleSize();
    const cocos2d::Vec2 origin = Common::Utilities::getVisibleOrigin();
    const float w = visible.width - 2 * a;
    const float h = visible.height;
    const cocos2d::Size picture((w - Gap) / 2, h);
    // On a screen wider than 16:9 the pictures keep 2a apart for the indicator strip.
    const float leftX = std::trunc(origin.x);
    // Comes to origin.x + 2a + (w + Gap) / 2. As the left copy ends (w - Gap) / 2 from the origin,
    // the copies lie 2a + Gap apart and the right one ends at the edge of the visible area, apart
    // from the truncation.
    const float rightX = std::trunc(origin.x + 2 * a + (w - 3 * Gap) / 2 + 2 * Gap);
    const float bottom = std::trunc(origin.y);

    // Each copy shows the middle of the picture, its top rows cut. A copy's objects stand where
    // they stand in the picture, less the columns cut on the left.
    struct Copy {
        cocos2d::Sprite* background = nullptr;
        float offX = 0;
    };
    auto placeBackground = [&](const std::string& uri, float x, int tag) {
        Copy copy;
        auto* whole = cocos2d::Sprite::create(uri);
        if (!whole || whole->getContentSize().width < 1 || whole->getContentSize().height < 1)
            throw std::runtime_error("the picture \"" + uri + "\" cannot be loaded");
        const cocos2d::Size full = whole->getContentSize();
        // A picture 1200 wide in a copy 900 wide loses 150 columns on each side; a narrower one
        // gives 0 and keeps its full width.
        copy.offX = std::max(0.0f, std::trunc((full.width - picture.width) / 2));
        // A texture rectangle counts y from the top, so a picture 800 high in a copy 720 high
        // starts at row 80. The bottom edge stays, which is why objects need no such correction in
        // y.
        const float offY = std::max(0.0f, std::trunc(full.height - h));
        copy.background = cocos2d::Sprite::create(
            uri, cocos2d::Rect(copy.offX, offY, std::min(picture.width, full.width), std::min(h, full.height)));
        if (!copy.background) throw std::runtime_error("the picture \"" + uri + "\" cannot be cut");
        copy.background->setTag(tag);
        copy.background->setName(tag == 122 ? "bgLeft" : "bgRight");
        copy.background->setAnchorPoint(cocos2d::Vec2::ZERO);
        copy.background->setPosition(x, bottom);
        addChild(copy.background, 800);
        return copy;
    };

    std::vector<Schema::AttributeSpriteSchema*> records(quiz->spriteSchemas.begin(), quiz->spriteSchemas.end());
    std::shuffle(records.begin(), records.end(), Common::Utilities::getRandomGenerator());
    Schema::AttributeSpriteSchema* leftBackground = nullptr;
    Schema::AttributeSpriteSchema* rightBackground = nullptr;
    for (auto* record : records) {
        if (record->objectType == "bgLeft") leftBackground = record;
        if (record->objectType == "bgRight") rightBackground = record;
    }
    if (!leftBackground || !rightBackground) throw std::runtime_error("the question has no pictures");
    const Copy left = placeBackground(leftBackground->imageUri, leftX, 122);
    const Copy right = placeBackground(rightBackground->imageUri, rightX, 123);

    // One object of a copy, cut to the part of it inside the copy; null when nothing of it shows.
    auto placeObject = [&](Schema::AttributeSpriteSchema* record, const Copy& copy, bool* visibleEnough) {
        const cocos2d::Size size = Common::Utilities::getSpriteDimensions(record->imageUri);
        if (size.width <= 0 || size.height <= 0) throw std::runtime_error("the object \"" + record->imageUri + "\" cannot be loaded");
        const cocos2d::Size shown = copy.background->getContentSize();
        // With 150 columns cut, an object at 400 stands at 250 in the copy, and one at 100 gets
        // -50, so it begins outside.
        const int x = static_cast<int>(record->position.x - copy.offX);
        const int y = static_cast<int>(record->position.y);
        cocos2d::Rect kept;
        *visibleEnough = computeOverlapRect(kept, 0, x, y, shown.width, shown.height, size.width, size.height);
        if (kept.size.width <= 0 || kept.size.height <= 0) return static_cast<AttributeQuizBaseSprite*>(nullptr);
        AttributeQuizBaseSprite* sprite = createAttributeSprite(record);
        if (!sprite) return sprite;
        sprite->setTextureRect(kept);
        sprite->setAnchorPoint(cocos2d::Vec2::ZERO);
        // The sprite holds only the kept part, so its lower-left corner moves right by the columns
        // cut from its left: with x = -50 and 50 columns dropped it starts at the copy's left
        // edge.
        sprite->setPosition(copy.background->getPositionX() + static_cast<float>(x) + kept.origin.x,
                            copy.background->getPositionY() + static_cast<float>(y));
        // Lies above the backgrounds at 800 for any order over -200. It is set before addChild,
        // which takes the node's own z-order.
        sprite->setLocalZOrder(record->zOrder + 1000);
        sprite->matchKeys = quiz->matchKeys;
        addChild(sprite);
        return sprite;
    };

    // Pass 1: the left copy; an object at least 70 % visible may be hidden on the right.
    std::vector<std::string> candidates;
    for (auto* record : records) {
        if (record->objectType != "left") continue;
        bool visibleEnough = false;
        if (placeObject(record, left, &visibleEnough) && visibleEnough)
            candidates.push_back(record->attributes[HoleKeys::Partner]);
    }
    std::shuffle(candidates.begin(), candidates.end(), Common::Utilities::getRandomGenerator());
    // The smallest of the three limits, so resize can only shorten the list: with two candidates
    // and a maxDifference_ of 4, at most two are hidden. The shuffle above makes the choice
    // random.
    const size_t toHide = std::min({candidates.size(), static_cast<size_t>(MostHidden), static_cast<size_t>(maxDifference_)});
    candidates.resize(toHide);

    // Pass 2: the right copy, the chosen twins hidden (found ones appear).
    hiddenCount_ = 0;
    for (auto* record : records) {
        if (record->objectType != "right") continue;
        const bool hide = std::find(candidates.begin(), candidates.end(), record->attributes[HoleKeys::Partner]) != candidates.end();
        if (hide) {
            // Written to the record before placeObject, because the sprite is created from the
            // record there.
            record->isHole = true;
            record->isSolution = true;
            record->opacity = 0;
        }
        bool visibleEnough = false;
        AttributeQuizBaseSprite* sprite = placeObject(record, right, &visibleEnough);
        if (!sprite) continue;
        if (hide) {
            // Nothing shows there: the page takes the tap and the lift finds the difference
            // (onTouchesEndedCustom).
            sprite->setVisible(false);
            sprite->clickable = false;
            // Counts only twins that were really placed, so the holders and the click count match
            // what can be found.
            ++hiddenCount_;
        }
    }
    if (hiddenCount_ == 0) throw std::runtime_error("no object of the set can be hidden");

    if (auto* label = Controls::QvLabel::createTextLabel("", 12)) {
        label->setTextColor(cocos2d::Color4B(255, 0, 0, 255));
        label->setTag(121);
        label->setPosition(w / 2 + origin.x, h / 2 + origin.y);
        addChild(label, INT_MAX);
    }
    pauseTouchEventListener();

    if (a > 0) {
        const int s = Common::Utilities::getRandomNumberWithinRange(0, 2) + 1;
        auto* strip = cocos2d::Sprite::create(Common::Utilities::format("playground/strips/strip_{0}.png", s));
        const cocos2d::Vec2 areaOrigin = getQuizAreaOrigin();
        const cocos2d::Size area = getQuizAreaSize();
        if (strip) {
            strip->setPosition(areaOrigin.x + area.width / 2, areaOrigin.y + area.height / 2);
            addChild(strip, 0);
        }
        // One holder per difference hidden, never more than can be filled.
        const int holders = std::min(maxDifference_, hiddenCount_);
        // A band 2a wide around the middle of the quiz area, with a tenth of the height left free
        // at top and bottom: an area 1000 high from 0 gives 100 to 900.
        const cocos2d::Rect band(areaOrigin.x + area.width / 2 - a, areaOrigin.y + 0.1f * area.height, 2 * a, 0.8f * area.height);
        Controls::GridSchema* grid = Controls::LayoutHelper::getLocationsInGrid(band, Controls::LayoutGrid::Kind6, holders, 1);
        for (int i = 0; i < holders && grid && i < static_cast<int>(grid->locations.size()); ++i) {
            auto* holder = cocos2d::Sprite::create(Common::Utilities::format("playground/strips/button_holder_{0}.png", s));
            if (!holder) continue;
            holder->setPosition(grid->locations[static_cast<size_t>(i)]);
            Common::DomUtils::setSelector(holder, Common::Utilities::format(IndicatorSelector, i));
            addChild(holder, 100000);
        }
    }
    // The holders are numbered from the last difference found (0) to the first.
    solutionClicksLeft_ = 2 * hiddenCount_;
}

// Hidden twins are not clickable, so the lift is tested here against their boxes. Those already
// shown are passed over, and the break marks one twin at most for each lift. The mark is set
// before the base class handles the same touch, and the base class gets the touch whether or not a
// twin was hit.
void FindFourDifferencesQuizLayer::onTouchesEndedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    if (areTouchesEnabled() && !touches.empty()) {
        const cocos2d::Vec2 at = Common::DomUtils::getLocationFromTouches(touches);
        for (cocos2d::Node* node : pendingSolutions) {
            auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(node);
            if (sprite && !sprite->isVisible() && sprite->getBoundingBox().containsPoint(at)) {
                sprite->touched = true;
                break;
            }
        }
    }
    AttributeBasedQuizLayer::onTouchesEndedCustom(touches, event);
}

void FindFourDifferencesQuizLayer::onSolutionSpriteClicked(cocos2d::Node* node) {
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
    node->setVisible(true);
    if (auto* dot = cocos2d::DrawNode::create(2.0f)) {
        const cocos2d::Size size = node->getContentSize();
        dot->drawDot(cocos2d::Vec2(size.width / 2, size.height / 2), 8, cocos2d::Color4F(cocos2d::Color4B(224, 102, 255, 127)));
        node->addChild(dot);
    }
    showSparkle(node);
    // The count starts at two for each hidden object, and a holder is filled only when it becomes
    // even. With three hidden it starts at 6: the first call gives 5 and fills nothing, the second
    // gives 4 and fills holder 2, the sixth gives 0 and fills holder 0.
    --solutionClicksLeft_;
    const int n = solutionClicksLeft_ / 2;
    cocos2d::Node* holder = Common::DomUtils::querySelector(this, Common::Utilities::format(IndicatorSelector, n));
    if (holder && solutionClicksLeft_ % 2 == 0) {
        if (auto* thumb = cocos2d::Sprite::create("common/chrome/buttons/thumb_button.png")) {
            thumb->setScale(0.6f);
            const cocos2d::Size box = holder->getContentSize();
            thumb->setPosition(0.5f * box.width, 0.535f * box.height);
            holder->addChild(thumb);
        }
    }
}

}  // namespace Quiz
}  // namespace QvApp
