/*
 * Deals a board of nine picture cards, six from the current set's theme and three from other sets,
 * and crumples a theme card when it is tapped. getData opens the set, creates the question, works
 * out the board and gathers the objects, and only a full board is turned into card schemas. The
 * layout has to come before the gathering, because it sets the card counts as well as the grid.
 * Which cards are solutions is decided by object type, not by the list they were drawn from.
 */
#include "games/tapcatch/ThemeBingoQuiz.h"

#include <algorithm>

#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/tapcatch/CatchingScene.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

namespace {
const char* const OuterBox = "quizchrome_set1_outter_box_bingo";
const char* const InnerBox = "quizchrome_set1_box_bingo";
const char* const BoxColours[] = {"00AEEF", "E2507A", "F7941E"};
const char* const CrumpleFrames = "animation_set1";
const char* const CrumpleSound = "voice_paper_crumbled";
}  // namespace

using Common::Utilities;
using RealWorld::RealWorldObjectMetaInfoStore;

ThemeBingoQuiz* ThemeBingoQuiz::create() { return createQuizLayer<ThemeBingoQuiz>(); }

Schema::AttributeQuizSchema* ThemeBingoQuiz::getData() {
    const QuizPlayData play = openPlayData();
    data = play.data;
    currentSet = play.set;
    if (!currentSet) return nullptr;
    // The type is kept because createBoardSchemas compares each card's object with it to find the
    // solutions.
    setType = currentSet->type;
    if (currentSet->isFullBleed) applyFullBleed();
    createQuizSchema();
    computeBoardLayout();
    const auto objects = collectBoardObjects();
    if (objects.size() < static_cast<size_t>(themeCells)) {
        cocos2d::log("%s: set \"%s\" fills %d of the %d cards; the quiz is skipped", ClassName,
                     currentSet->id.c_str(), static_cast<int>(objects.size()), themeCells);
        // The question schema already exists at this point and will not be returned, so it is
        // freed here and the member cleared to leave no dangling pointer.
        delete quizSchema;
        quizSchema = nullptr;
        return nullptr;
    }
    createBoardSchemas(objects);
    return quizSchema;
}

void ThemeBingoQuiz::createQuizSchema() {
    auto* loader = Common::ResourceLoader::getInstance();
    quizSchema = new Schema::AttributeQuizSchema();
    quizSchema->backgroundUri = currentSet->bgImg;
    quizSchema->questionText = loader->getLocString(currentSet->question);
    quizSchema->questionAudio = loader->getAudio(currentSet->bgMusic);
    quizSchema->questionBarColor = currentSet->qsBgColor;
    quizSchema->idleHintEnabled = true;
    quizSchema->showsQuestionBar = true;
}

void ThemeBingoQuiz::computeBoardLayout() {
    // Three by three makes 9 cells; one row's worth, 3, goes to distractors, which leaves 6 for
    // the theme.
    rows = columns = 3;
    themeCells = rows * columns;
    distractorCount = columns;
    themeCount = themeCells - distractorCount;
    const float gap = 10.0f;
    // These sizes hold only when the store does not know the box picture.
    float boxW = 90.0f, boxH = 90.0f;
    if (auto* box = RealWorldObjectMetaInfoStore::getInstance()->getObject(OuterBox)) {
        boxW = box->width;
        boxH = box->height;
    }
    // Gaps lie only between cards: with boxes 90 wide, 3 * 90 + 2 * 10 = 290.
    const float cardW = columns * boxW + (columns - 1) * gap;
    const float cardH = rows * boxH + (rows - 1) * gap;
    const cocos2d::Vec2 origin = getQuizAreaOrigin();
    const cocos2d::Size area = getQuizAreaSize();
    // A grid of one cell is used just to get a centre point for the board, with the area's origin
    // lowered by 10 points.
    auto* centreGrid = Controls::LayoutHelper::getLocationsInGrid(cocos2d::Vec2(origin.x, origin.y - 10), area.height,
                                                                  area.width, Controls::LayoutGrid::Kind6, 1, 1);
    const cocos2d::Vec2 centre = centreGrid->locations.front();
    boardRect.setRect(centre.x - cardW / 2, centre.y - cardH / 2, cardW, cardH);
    gridLocations = Controls::LayoutHelper::getLocationsInGrid(boardRect, Controls::LayoutGrid::Kind6, rows, columns);
}

std::vector<Schema::RealWorldObjectSchema*> ThemeBingoQuiz::collectBoardObjects() {
    auto* store = RealWorldObjectMetaInfoStore::getInstance();
    auto& random = Utilities::getRandomGenerator();
    std::vector<Schema::RealWorldObjectSchema*> list;
    if (auto* theme = store->getSet(currentSet->objectSrc)) {
        // The list is copied so that shuffling does not disturb the order held in the store.
        std::vector<Schema::RealWorldObjectSchema*> objects = theme->objects;
        std::shuffle(objects.begin(), objects.end(), random);
        // A theme with fewer than six objects gives what it has; getData then finds the board too
        // small and skips the round.
        for (size_t i = 0; i < objects.size() && i < static_cast<size_t>(themeCount); ++i) list.push_back(objects[i]);
    }
    int taken = 0;
    // The other sets are taken in the order of the quiz data, not at random; chance only decides
    // which object of each set is shown.
    for (size_t i = 0; i < data->sets.size() && taken < distractorCount; ++i) {
        QuizSet* other = data->sets[i].get();
        if (other == currentSet) continue;
        ++taken;
        auto* set = store->getSet(other->objectSrc);
        if (!set || set->objects.empty()) continue;
        std::vector<Schema::RealWorldObjectSchema*> objects = set->objects;
        std::shuffle(objects.begin(), objects.end(), random);
        list.push_back(objects.front());
    }
    // Until now the theme objects come first and the distractors last; without this shuffle the
    // odd ones would sit together at the end of the board.
    std::shuffle(list.begin(), list.end(), random);
    return list;
}

void ThemeBingoQuiz::createBoardSchemas(const std::vector<Schema::RealWorldObjectSchema*>& objects) {
    std::vector<std::string> colours(std::begin(BoxColours), std::end(BoxColours));
    std::shuffle(colours.begin(), colours.end(), Utilities::getRandomGenerator());
    // One colour is drawn per round and used for the whole board, so colour gives no clue to the
    // right cards.
    const std::string colour = colours.front();
    // The picture is kept 10 points smaller than its cell each way: a cell of 90 by 90 gives 80 by
    // 80.
    const cocos2d::Size fit(gridLocations->cellSize.width - 10, gridLocations->cellSize.height - 10);
    auto* store = RealWorldObjectMetaInfoStore::getInstance();
    for (size_t i = 0; i < gridLocations->locations.size() && i < objects.size(); ++i) {
        Schema::RealWorldObjectSchema* object = objects[i];
        auto* schema = createObjectSpriteSchema(object, gridLocations->locations[i]);
        schema->imageUri = Common::PotpourriSprite::getBundleSpriteUri(OuterBox, InnerBox, object->id, colour);
        schema->fitSize = fit;
        schema->wiggles = false;
        schema->selector = "bingoCard";
        // An object from another set also counts as a solution if its type is the same as the
        // current set's.
        if (store->getObjectTypeFromId(object->id) == setType) {
            schema->isSolution = true;
            schema->selector = "bingoThemeCard";
        }
        quizSchema->spriteSchemas.push_back(schema);
    }
}

void ThemeBingoQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void ThemeBingoQuiz::onSolutionSpriteClicked(cocos2d::Node* node) {
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
    // The card's children are removed after the base handling, so anything that attached to the
    // card goes too and nothing covers the crumpling frames.
    node->removeAllChildrenWithCleanup(true);
    std::vector<Schema::RealWorldObjectSchema*> frames;
    // If the store has no such frame set the list stays empty: the sound still plays, but no
    // animation runs.
    if (auto* set = RealWorldObjectMetaInfoStore::getInstance()->getSet(CrumpleFrames)) frames = set->objects;
    Services::AudioManager::getInstance()->playAudioFromId(CrumpleSound);
    if (!frames.empty()) node->runAction(Utilities::createAnimateFromFrameList(frames, 0.1f, 1, false));
}

}  // namespace Quiz
}  // namespace QvApp
