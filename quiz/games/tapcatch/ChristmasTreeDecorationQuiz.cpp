/*
 * The scene runs in two stages on one layer. getData puts up a row of trees; tapping one sends it
 * to its place, and when it arrives showDecorationBoard adds the board, the tabs and a faint star
 * on the tree top. The tabs share one panel that is emptied and refilled at each change, with
 * draggable decorations aimed at the tree or with stars. A star reaches the tree by a tap or by a
 * drag, and both end in setTreeStar. The board must come after the walk, because the star is
 * placed from the tree's final bounds.
 */
#include "games/tapcatch/ChristmasTreeDecorationQuiz.h"

#include <algorithm>
#include <cmath>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/Log.h"
#include "base/Touch.h"
#include "controls/DraggableSprites.h"
#include "controls/LayoutHelper.h"
#include "controls/TouchableSprite.h"
#include "controls/div.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/tapcatch/CatchingScene.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

namespace {
const char* const ByName = "common/scenes/scene204/{0}.png";
const char* const TreeImage = "common/scenes/scene204/christmas_tree_{0}.png";
const char* const TabImage = "common/scenes/scene204/christmas_tabs_{0}.png";
const char* const TabSelectedImage = "common/scenes/scene204/christmas_tabs_{0}_selected.png";
const char* const StarImage = "common/scenes/scene204/christmas_star_{0}.png";
const char* const Target = "decorativeChristmasTree";
const char* const Tabs[] = {"ball", "candy", "socks", "stars"};
constexpr float StarDragSlop = 8.0f;  // points a finger moves before a press becomes a drag
}  // namespace

using cocos2d::Size;
using cocos2d::Vec2;
using Common::DomUtils;
using Common::Utilities;
using Controls::div;

ChristmasTreeDecorationQuiz* ChristmasTreeDecorationQuiz::create() { return createQuizLayer<ChristmasTreeDecorationQuiz>(); }

Schema::AttributeQuizSchema* ChristmasTreeDecorationQuiz::getData() {
    manualCompletion = true;
    QuizSet* set = openPlayData().set;
    if (!set) return nullptr;
    applyFullBleed();
    treeCount = 4;
    // With both tab names empty, the first showTab has no earlier tab to set back to its plain
    // picture.
    selectedTabIndex = 0;
    previousTab.clear();
    selectedTab.clear();
    auto* loader = Common::ResourceLoader::getInstance();
    quizSchema = new Schema::AttributeQuizSchema();
    quizSchema->backgroundUri = set->bgImg;
    quizSchema->questionBarColor = set->qsBgColor;
    quizSchema->showsQuestionBar = false;
    quizSchema->questionText = loader->getLocString(set->question);
    quizSchema->questionAudio = loader->getAudio(set->bgMusic);
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    // One row of four cells fills the lower nine tenths of the quiz area.
    treeGrid = Controls::LayoutHelper::getLocationsInGrid(cocos2d::Rect(o.x, o.y, a.width, 0.9f * a.height),
                                                          Controls::LayoutGrid::Kind6, 1, treeCount);
    // The trees are added straight to the layer, so the schema returned below carries the
    // background and question but no sprites.
    showTreeChoices();
    return quizSchema;
}

void ChristmasTreeDecorationQuiz::showTreeChoices() {
    // The list owns nothing. The layer keeps the trees alive as children, and the list is read in
    // onTreeChosen before any fade has ended.
    treeChoices.clear();  // plain pointers: the unchosen trees remove themselves once faded
    for (int n = 1; n <= treeCount; ++n) {
        const std::string name = Utilities::format("christmas_tree_{0}", n);
        // The name is captured by value because it has to outlive this pass of the loop. It is
        // also the tree's selector, by which onTreeChosen tells the chosen tree from the others.
        auto* tree = Controls::TouchableSprite::create(
            [this, name](cocos2d::Ref*, cocos2d::ui::Widget::TouchEventType) { onTreeChosen(name); }, true,
            Controls::SpriteTouchEffect::None);
        tree->setTexture(Utilities::format(TreeImage, n));
        tree->setPosition(treeGrid->locations[static_cast<size_t>(n - 1)]);
        tree->setScale(Utilities::getScaleF(tree->getContentSize(), treeGrid->cellSize));
        DomUtils::setSelector(tree, name);
        addChild(tree, 501);
        treeChoices.push_back(tree);
    }
}

void ChristmasTreeDecorationQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void ChristmasTreeDecorationQuiz::onSolutionSpriteClicked(cocos2d::Node* node) {
    onSolutionSpriteClickedWithSparkle(this, node);
}

void ChristmasTreeDecorationQuiz::onNonSolutionSpriteClicked(cocos2d::Node* node) {
    forwardOnNonSolutionSpriteClicked(this, node);
}

// One pass over the trees fades out those not chosen and starts the walk of the chosen one. The
// walk's duration then sets how long the board waits.
void ChristmasTreeDecorationQuiz::onTreeChosen(const std::string& name) {
    chosenTree = name;
    float d = 1.0f;
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    for (auto* node : treeChoices) {
        auto* tree = static_cast<Controls::TouchableSprite*>(node);
        // Each tree loses its listener, the chosen one too, so a second tap cannot start another
        // walk and another board.
        tree->removeClickEventListener();
        if (DomUtils::getSelector(tree) != name) {
            // A faded tree goes, so that it catches no touch meant for the board in its place.
            tree->runAction(cocos2d::Sequence::create(cocos2d::FadeOut::create(1.0f), cocos2d::RemoveSelf::create(),
                                                      nullptr));
            continue;
        }
        // The height is the unscaled one because the tree grows to scale 1 while it walks.
        const Vec2 target(o.x + 0.3f * a.width, o.y + 0.62f * tree->getContentSize().height);
        const Vec2 delta = target - tree->getPosition();
        // Speed is 120 points a second, measured on the horizontal distance alone: a tree 240
        // points away takes 2 seconds, however far it also moves up or down.
        d = std::fabs(delta.x) / 120.0f;
        tree->runAction(cocos2d::Spawn::create(cocos2d::MoveBy::create(d, delta), cocos2d::ScaleTo::create(d, 1.0f),
                                               nullptr));
        // This is the name that fillDecorationPanel gives its decorations as targetName. Later
        // lookups of the tree go by chosenTree, which holds its selector.
        tree->setName(Target);
    }
    // The wait runs on the layer and lasts as long as the walk, so the tree stands at full size
    // when showDecorationBoard measures it.
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(d),
                                        cocos2d::CallFunc::create([this] { showDecorationBoard(); }), nullptr));
}

void ChristmasTreeDecorationQuiz::showDecorationBoard() {
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    auto* board = cocos2d::Sprite::create(Utilities::format(ByName, "christmas_board"));
    // Everything that follows is measured from the board picture, so without it there are no tabs,
    // no star and no star dragging.
    if (!board) return;
    const Size b = board->getContentSize();
    // The board is placed by its centre. With a width of 400, the centre lies 220 points from the
    // right edge on a 4:3 screen, leaving a gap of 20, and 320 points on others, leaving 120.
    const float x = Utilities::isAspect4by3() ? o.x + a.width - 0.55f * b.width : o.x + a.width - 0.8f * b.width;
    board->setPosition(x, o.y + 0.75f * b.height);
    board->setOpacity(0);
    addChild(board, 5000);
    board->runAction(cocos2d::FadeIn::create(1.0f));

    auto* panel = div::create(Size(0.9f * b.width, 0.9f * b.height));
    // A div is placed by its lower left corner, so half of its 0.9 size is taken off the board's
    // centre.
    panel->setPosition(board->getPosition() - Vec2(0.45f * b.width, 0.45f * b.height));  // centred on the board
    addChild(panel, 20000);
    // The strip stays empty. It takes the top fifth of the board's height so that the items panel
    // lies below the tab buttons, which are children of the layer and not of the strip.
    auto* strip = div::create(Size(0.9f * b.width, 0.2f * b.height));
    auto* items = div::create(Size(0.9f * b.width, 0.8f * b.height));
    panel->addChildToTop(strip);
    panel->addChildToBottom(items);

    // This form of the grid call takes the height before the width.
    tabGrid = Controls::LayoutHelper::getLocationsInGrid(
        Vec2(board->getPositionX() - 0.45f * b.width, board->getPositionY() + 0.3f * b.height - 30), 0.2f * b.height,
        0.9f * b.width, Controls::LayoutGrid::Kind6, 1, 4);
    for (int i = 0; i < 4; ++i) {
        const std::string tab = Tabs[i];
        auto* picture = cocos2d::Sprite::create(Utilities::format(TabImage, tab));
        if (!picture) continue;
        picture->setScale(1.1f);
        DomUtils::setSelector(picture, Utilities::format("buttonSprite_{0}", tab));
        // The box is read after the scale is set, so the button is as large as the enlarged
        // picture: 100 points wide becomes 110.
        auto* button = div::create(picture->getBoundingBox().size);
        button->addChildInCenter(picture);
        DomUtils::setSelector(button, Utilities::format("button_{0}", tab));
        button->setImageSrc(Utilities::format(TabImage, tab), Utilities::format(TabSelectedImage, tab));
        const Size s = button->getContentSize();
        // The grid gives cell centres while a div is placed by its corner, hence the half size
        // taken off.
        button->setPosition(tabGrid->locations[static_cast<size_t>(i)] - Vec2(s.width / 2, s.height / 2));
        addChild(button, 5001);
        // The items panel can be captured as a plain pointer because changing tabs replaces its
        // children and leaves the panel itself in place.
        button->onClick([this, tab, i, items] { onTabClicked(tab, i, items); });
    }
    // Set directly and not through onTabClicked, so previousTab stays empty and the first tab is
    // only marked as selected.
    selectedTab = Tabs[selectedTabIndex];
    showTab(selectedTabIndex, items);

    auto* tree = DomUtils::querySelector(this, chosenTree);
    topStar = cocos2d::Sprite::create(Utilities::format(ByName, "christmas_star_1"));
    if (tree && topStar) {
        // At 50 of 255 the star is a faint hint of where a star belongs. setTreeStar later gives
        // it a picture and full opacity.
        topStar->setOpacity(50);
        topStar->setScale(0.6f);
        const cocos2d::Rect box = tree->getBoundingBox();
        // The offset uses the unscaled height. A star 100 high is drawn 60 high, with its centre
        // 15 above the tree's top, so it reaches from 15 below that top to 45 above it.
        topStar->setPosition(tree->getPositionX(), box.getMaxY() + 0.15f * topStar->getContentSize().height);
        DomUtils::setSelector(topStar, "treeTopStar");
        addChild(topStar, 502);
    }
    listenForStarDrags();
}

void ChristmasTreeDecorationQuiz::onTabClicked(const std::string& tab, int index, div* panel) {
    // The old name has to be saved before it is overwritten, or showTab could not set the old tab
    // back to its plain picture.
    previousTab = selectedTab;
    selectedTab = tab;
    showTab(index, panel);
}

void ChristmasTreeDecorationQuiz::showTab(int index, div* panel) {
    auto setPicture = [this](const std::string& tab, const char* tmpl) {
        if (auto* sprite = dynamic_cast<cocos2d::Sprite*>(
                DomUtils::querySelector(this, Utilities::format("buttonSprite_{0}", tab))))
            sprite->setTexture(Utilities::format(tmpl, tab));
    };
    // Unmarking comes before marking. When the open tab is tapped again both names are the same,
    // and the selected picture must be the one that stays.
    if (!previousTab.empty()) setPicture(previousTab, TabImage);
    if (!selectedTab.empty()) setPicture(selectedTab, TabSelectedImage);
    // The number passed with each template is the count of its pictures, and the last value is the
    // largest scale allowed. An index outside 0 to 3 leaves the panel as it is.
    switch (index) {
        case 0: fillDecorationPanel(panel, "common/scenes/scene204/christmas_ball_{0}.png", 9, 1.0f); break;
        case 1: fillDecorationPanel(panel, "common/scenes/scene204/christmas_candy_{0}.png", 6, 1.0f); break;
        case 2: fillDecorationPanel(panel, "common/scenes/scene204/christmas_socks_{0}.png", 10, 0.8f); break;
        case 3: showStarChoices(panel); break;
        default: break;
    }
}

// Fills the panel with up to six decorations whose picture numbers are drawn at random, so opening
// the same tab again can show others.
void ChristmasTreeDecorationQuiz::fillDecorationPanel(div* panel, const std::string& tmpl, int count,
                                                      float largestScale) {
    panel->removeAllChildrenWithCleanup(true);
    const Size p = panel->getContentSize();
    auto* holder = div::create(p);
    DomUtils::setSelector(holder, "objectDiv");
    panel->addChildInCenter(holder);
    std::vector<int> numbers;
    Utilities::getNRandomNumbers(numbers, 6, 1, count + 1);
    auto* grid = Controls::LayoutHelper::getLocationsInGrid(Vec2(0, 0), p.height - 40, p.width,
                                                            Controls::LayoutGrid::Kind6, 2, 3);
    // Only the cell size used for fitting shrinks; the locations are already worked out, so the
    // spacing stays. A cell of 100 by 80 fits pictures into 70 by 56, which leaves room between
    // neighbours.
    grid->cellSize = Size(grid->cellSize.width * 0.7f, grid->cellSize.height * 0.7f);
    cocos2d::Node* tree = DomUtils::querySelector(this, chosenTree);
    for (size_t k = 0; k < 6 && k < numbers.size() && k < grid->locations.size(); ++k) {
        auto* decoration = Controls::RespawnableDraggableSprite::create();
        decoration->imagePath = Utilities::format(tmpl, numbers[k]);
        // A picture that fails to load leaves its cell empty and the rest still appear.
        if (!decoration->initWithFile(decoration->imagePath)) continue;
        decoration->snapToTarget = true;
        decoration->homePosition = grid->locations[k];
        decoration->setPosition(grid->locations[k]);
        decoration->matchThreshold = 10.0f;
        decoration->targetName = Target;
        if (tree) decoration->targets = {tree};
        // The cap keeps small pictures from being enlarged to fill a cell: a sock that would fit
        // at 1.3 is shown at 0.8.
        const float scale = std::min(Utilities::getScaleF(decoration->getContentSize(), grid->cellSize), largestScale);
        decoration->setScale(scale);
        decoration->scaleValue = scale;
        decoration->placedScale = 0.4f;
        DomUtils::setSelector(decoration, decoration->imagePath);
        DomUtils::setAttribute(decoration, "decoration", "true");
        holder->addChild(decoration, 5050);
    }
}

// Shows six fixed stars in order, unlike the random pick of the other tabs. The selector "starDiv"
// matters beyond this method: the drag listener looks for it, so stars can be dragged only while
// this tab is open.
void ChristmasTreeDecorationQuiz::showStarChoices(div* panel) {
    panel->removeAllChildrenWithCleanup(true);
    const Size p = panel->getContentSize();
    auto* holder = div::create(p);
    DomUtils::setSelector(holder, "starDiv");
    panel->addChildInCenter(holder);
    auto* grid = Controls::LayoutHelper::getLocationsInGrid(Vec2(0, 0), p.height - 40, p.width,
                                                            Controls::LayoutGrid::Kind6, 2, 3);
    grid->cellSize = Size(grid->cellSize.width * 0.75f, grid->cellSize.height * 0.75f);
    for (int n = 1; n <= 6; ++n) {
        // The name serves as the star's selector, as the argument of its tap and, put into ByName,
        // as the path of its picture.
        const std::string name = Utilities::format("christmas_star_{0}", n);
        auto* star = Controls::TouchableSprite::create(
            [this, name](cocos2d::Ref*, cocos2d::ui::Widget::TouchEventType) { setTreeStar(name); }, true,
            Controls::SpriteTouchEffect::Dim);
        star->setTexture(Utilities::format(StarImage, n));
        star->setPosition(grid->locations[static_cast<size_t>(n - 1)]);
        star->setScale(std::min(Utilities::getScaleF(star->getContentSize(), grid->cellSize), 1.0f));
        DomUtils::setSelector(star, name);
        holder->addChild(star, 5050);
    }
}

// A star can also be carried to the tree top: a copy follows the finger and, let go over the faint
// star on the tree, crowns the tree; let go anywhere else, it is gone and the tree keeps its star.
// The stars' own tap still crowns the tree, so this listener claims the touch without swallowing it.
void ChristmasTreeDecorationQuiz::listenForStarDrags() {
    // One listener serves the layer until onExit, so a further call must not register another.
    if (starDragListener) return;
    starDragListener = cocos2d::EventListenerTouchOneByOne::create();
    starDragListener->setSwallowTouches(false);
    starDragListener->onTouchBegan = [this](cocos2d::Touch* touch, cocos2d::Event*) {
        if (draggedStar || !isVisible()) return false;
        auto* holder = DomUtils::querySelector(this, "starDiv");
        // The holder is absent while another tab is open, and the touch is then left to others.
        if (!holder || !holder->isVisible()) return false;
        for (auto* star : holder->getChildren()) {
            if (!star->isVisible()) continue;
            // A bounding box is given in the parent's space, so the touch is converted to that
            // space before the test.
            const Vec2 local = star->getParent()->convertToNodeSpace(touch->getLocation());
            if (!star->getBoundingBox().containsPoint(local)) continue;
            draggedStarName = DomUtils::getSelector(star);
            draggedStarSource = star;
            // The start is kept in world coordinates, as is the point compared with it in the move
            // handler.
            starDragStart = touch->getLocation();
            return true;
        }
        return false;
    };
    starDragListener->onTouchMoved = [this](cocos2d::Touch* touch, cocos2d::Event*) {
        const Vec2 at = convertToNodeSpace(touch->getLocation());
        if (!draggedStar) {
            // Until the finger has moved 8 points no copy is made, so a press that drifts by 5
            // remains a tap. Once the copy exists this test is skipped, and the copy keeps
            // following even back near the start.
            if (touch->getLocation().distance(starDragStart) < StarDragSlop || !draggedStarSource) return;
            draggedStar = cocos2d::Sprite::create(Utilities::format(ByName, draggedStarName));
            if (!draggedStar) return;
            draggedStar->setScale(draggedStarSource->getScale());
            addChild(draggedStar, 20001);
        }
        draggedStar->setPosition(at);
    };
    starDragListener->onTouchEnded = [this](cocos2d::Touch*, cocos2d::Event*) {
        // Both sprites are children of this layer, so their boxes can be compared directly, and
        // the slightest overlap is enough. After a plain tap there is no copy, and the star's own
        // callback does the work.
        if (draggedStar && topStar && draggedStar->getBoundingBox().intersectsRect(topStar->getBoundingBox()))
            setTreeStar(draggedStarName);
        // This comes last because it clears the name that setTreeStar has just used.
        dropStarDrag();
    };
    starDragListener->onTouchCancelled = [this](cocos2d::Touch*, cocos2d::Event*) { dropStarDrag(); };
    // Ahead of the stars' own listeners, which swallow the touches they take.
    getEventDispatcher()->addEventListenerWithFixedPriority(starDragListener, -1);
}

// Ends a drag whether or not a copy was made. The star on the board is only forgotten, not
// removed, and the cleared copy pointer lets the next touch begin.
void ChristmasTreeDecorationQuiz::dropStarDrag() {
    if (draggedStar) draggedStar->removeFromParentAndCleanup(true);
    draggedStar = nullptr;
    draggedStarSource = nullptr;
    draggedStarName.clear();
}

void ChristmasTreeDecorationQuiz::onExit() {
    // A listener with a fixed priority is not tied to a node, so the dispatcher would keep it
    // after the layer is gone, with callbacks that still point to the layer.
    if (starDragListener) getEventDispatcher()->removeEventListener(starDragListener);
    starDragListener = nullptr;
    dropStarDrag();
    AttributeBasedQuizLayer::onExit();
}

// Taps and drags both end here, and a later star simply replaces the earlier picture. Before the
// board is up there is no star to change, so the call does nothing.
void ChristmasTreeDecorationQuiz::setTreeStar(const std::string& name) {
    if (!topStar) return;
    topStar->setTexture(Utilities::format(ByName, name));
    topStar->setOpacity(255);
}

}  // namespace Quiz
}  // namespace QvApp
