/*
 * Builds and runs a puzzle in which a missing letter is dragged into a three-letter word, after
 * which a monkey jumps to a banana. getData collects sprite records in _quiz, and loadView turns
 * them into nodes and keeps the letters on the tilted tiles upright. The building steps depend on
 * each other: layoutBoard makes the grids, createWord records the missing letter, and createScene
 * shifts the branch points that createLetterTiles then hangs the tiles from. When the right tile
 * is placed, onSolutionSpriteClicked starts the monkey's run, and the end of that run ends the
 * quiz.
 */
#include "games/literacy/MonkeyQuiz.h"

#include <new>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/literacy/WordQuizSupport.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Url.h"

namespace QvApp {
namespace Quiz {

using Common::DomUtils;
using Common::Utilities;
using Schema::RealWorldObjectSchema;
using namespace cocos2d;

namespace {
const char* const kLeaves = "common/scenes/scene139/rws139_leafs.png";
// Shared by the word's picture, its letter boxes and the hanging tiles, so a search for it returns
// them all.
const char* const kWordSelector = "word0";

// Gives an empty path when the catalogue does not know the id.
std::string imageOf(const std::string& id) {
    RealWorldObjectSchema* o = catalogueObject(id);
    return o ? o->imagePath : std::string();
}

// Gives a zero size for an unknown id, so positions worked out from it simply lose that offset.
Size sizeOf(const std::string& id) {
    RealWorldObjectSchema* o = catalogueObject(id);
    return o ? Size(o->width, o->height) : Size::ZERO;
}
}  // namespace

MonkeyQuiz* MonkeyQuiz::create() { return createQuizLayer<MonkeyQuiz>(); }

// Takes the first match, so the variety comes from the shuffle that getData does beforehand.
RealWorldObjectSchema* MonkeyQuiz::chooseWord(const std::vector<RealWorldObjectSchema*>& objects) {
    for (RealWorldObjectSchema* o : objects)
        if (wordOf(o, "english").size() == 3) return o;
    return nullptr;
}

Schema::AttributeQuizSchema* MonkeyQuiz::getData() {
    _quizName = launchQuizName();
    _set = openPlayData().set;
    if (!_set) return nullptr;
    if (_set->isFullBleed) applyFullBleed();
    std::vector<RealWorldObjectSchema*> objects = objectsOfSet(_set->objectSrc);
    shuffleList(objects);
    RealWorldObjectSchema* word = chooseWord(objects);
    if (!word) {
        // Nothing has been created at this point, so there is no record to discard.
        logCannotBuild(_quizName, _set, "no three-letter word in \"" + _set->objectSrc + "\"");
        return nullptr;
    }

    _quiz = createSetQuestionSchema(*_set);
    _quiz->matchKeys = {HoleKeys::PegHoleHash};
    layoutBoard();
    // Must be set before createWord and createLetterTiles, which build their letter ids from it.
    _letterImagePrefix = _set->customKey1;
    // createWord appends to this list and createLetterTiles reads its front, so an entry left from
    // an earlier call would ask for the wrong letter.
    _neededLetters.clear();
    createWord(word);
    createScene();
    if (!createLetterTiles()) {
        logCannotBuild(_quizName, _set, "no distractor letter in \"" + _letterImagePrefix + "\"");
        discardQuestion(_quiz);  // its records are not the layer's yet
        return nullptr;
    }
    return _quiz;
}

void MonkeyQuiz::layoutBoard() {
    const Vec2 o = getQuizAreaOrigin();
    const Size area = getQuizAreaSize();
    // Four cells, one for the picture and three for the letters. In an area of 1000 by 800 with
    // its origin at 0 the row starts at (125, 200) and measures 750 by 200.
    _boxGrid = Controls::LayoutHelper::getLocationsInGrid(
        Rect(o.x + area.width / 8, o.y + area.height / 4, 0.75f * area.width, 0.25f * area.height),
        Controls::LayoutGrid::Kind6, 1, 4);
    const float leaves = Utilities::getSpriteDimensions(kLeaves).height;
    // One cell more than there are branches, because createScene moves each branch half a cell to
    // the right. With cells 200 wide centred at 100, 300, 500 and 700, the branches land at 200,
    // 400, 600 and 800, evenly placed in a width of 1000.
    _leafGrid = Controls::LayoutHelper::getLocationsInGrid(Rect(o.x, o.y + area.height - leaves, area.width, leaves),
                                                           Controls::LayoutGrid::Kind6, 1, BranchCount + 1);
    // A copy, so the later shifting of the points leaves the grid's own locations untouched.
    _leafPoints = _leafGrid->locations;
    _branchSize = sizeOf("rws139_branch");
}

// The given letters and the draggable tiles both get their picture here, so a placed tile matches
// its neighbours.
std::string MonkeyQuiz::letterTileUri(const std::string& letterId) const {
    const std::string uri = Common::PotpourriSprite::getBundleSpriteUri("rws139_box_empty", "rws139_box_full", letterId);
    return Common::Url::updateParam(uri, "innerPadding", "0.4f");
}

void MonkeyQuiz::createWord(RealWorldObjectSchema* word) {
    // Five units less than the cell on each axis leave a gap between neighbouring boxes.
    const Size box(_boxGrid->cellSize.width - 5, _boxGrid->cellSize.height - 5);
    auto* picture = createStaticSpriteSchema(word->imagePath, _boxGrid->locations[0]);
    picture->selector = kWordSelector;
    _quiz->spriteSchemas.push_back(picture);

    const std::string text = wordOf(word, "english");
    // The missing letter: the half-open draw keeps it one of the three.
    const int missing = Utilities::getRandomNumberWithinRange(0, 3);
    // Cell 0 holds the picture. The step to the right comes before each letter is placed, so the
    // letters take cells 1 to 3.
    int cell = 0;
    for (int k = 0; k < static_cast<int>(text.size()); ++k) {
        cell = Controls::LayoutHelper::getRight(_boxGrid, cell);
        if (cell < 0 || cell >= static_cast<int>(_boxGrid->locations.size())) break;
        // With prefix P the word "cat" gives P_c, P_a and P_t. The tiles use the same form of id,
        // which is what ties a tile to its box.
        const std::string letterId = _letterImagePrefix + "_" + std::string(1, text[static_cast<size_t>(k)]);
        const Vec2 at = _boxGrid->locations[static_cast<size_t>(cell)];
        Schema::AttributeSpriteSchema* record = nullptr;
        if (k == missing) {
            // The missing letter becomes a hole that shows the empty box but carries the letter's
            // id; the other two are plain pictures that cannot take a tile.
            record = createPegHoleSchema(imageOf("rws139_box_empty"), letterId, at);
            _neededLetters.push_back(letterId);
        } else {
            record = createStaticSpriteSchema(letterTileUri(letterId), at);
        }
        record->selector = kWordSelector;
        record->fitSize = box;
        _quiz->spriteSchemas.push_back(record);
    }
}

void MonkeyQuiz::createScene() {
    const Rect strip = _leafGrid->rect;
    _quiz->spriteSchemas.push_back(createStaticSpriteSchema(kLeaves, Vec2(strip.getMidX(), strip.getMidY())));
    const float cellWidth = _leafGrid->cellSize.width;
    for (int i = 0; i < BranchCount; ++i) {
        Vec2& p = _leafPoints[static_cast<size_t>(i)];
        // Changes the stored point through the reference, so the monkey, the banana and the letter
        // tiles are all placed from the shifted branches.
        p = Vec2(p.x + cellWidth / 2, p.y - _branchSize.height / 4);
        auto* branch = createStaticSpriteSchema(imageOf("rws139_branch"), p);
        branch->zOrder = 1;
        _quiz->spriteSchemas.push_back(branch);
    }
    // The monkey sits on the first branch, his seat (the foot of his picture) on the branch's middle
    // line; he jumps from branch to branch at that height. The banana hangs under the last branch.
    const Vec2 start = _leafPoints[0] + Vec2(0, 0.5f * MonkeyScale * sizeOf("rws139_monkey_1").height);
    // Half a branch height below the branch's middle, so the banana is centred on the lower edge
    // of the last branch.
    const Vec2 banana = _leafPoints[BranchCount - 1] - Vec2(0, _branchSize.height / 2);

    // The monkey first appears a quarter of his picture's width to the left of his first home
    // position.
    auto* monkey = createStaticSpriteSchema(imageOf("rws139_monkey_1"),
                                            start - Vec2(sizeOf("rws139_monkey_1").width / 4, 0));
    monkey->homePositions.push_back(start);
    // The branches are one cell apart, so steps of one cell width put each home position over its
    // own branch. Index 0 is the start, and the run uses indexes 1 to 3.
    for (int k = 1; k < BranchCount; ++k) monkey->homePositions.push_back(start + Vec2(k * cellWidth, 0));
    monkey->selector = "monkey";
    monkey->scale = MonkeyScale;
    _quiz->spriteSchemas.push_back(monkey);

    auto* fruit = createStaticSpriteSchema(imageOf("fruit_set1_banana"), banana);
    fruit->zOrder = 1;
    fruit->scale = 0.5f;
    _quiz->spriteSchemas.push_back(fruit);
}

bool MonkeyQuiz::createLetterTiles() {
    const float cellWidth = _leafGrid->cellSize.width;
    // The tiles hang half a cell to the left of the third and fourth branch points: with points at
    // 600 and 800 and cells 200 wide, at x = 500 and 700.
    const Vec2 spots[2] = {_leafPoints[2] - Vec2(cellWidth / 2, 0.75f * _branchSize.height),
                           _leafPoints[3] - Vec2(cellWidth / 2, 0.75f * _branchSize.height)};
    // Leaving out the needed letter ensures that the second tile is a different one; two right
    // tiles would make the choice pointless.
    Schema::RealWorldTypeSchema* others =
        RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSetWithoutObjectIds(_letterImagePrefix,
                                                                                       _neededLetters);
    std::vector<RealWorldObjectSchema*> letters;
    if (others)
        for (auto* o : others->objects)
            if (o) letters.push_back(o);
    // Checked before the front of either list is read. On false, getData discards the question.
    if (letters.empty() || _neededLetters.empty()) return false;
    shuffleList(letters);
    std::vector<std::string> ids = {_neededLetters.front(),
                                    _letterImagePrefix + "_" + Utilities::getCanonicalName("alphabet", letters[0]->name)};
    // Mixes the two ids so that the right letter is not always on the same branch.
    shuffleList(ids);
    const Size box(_boxGrid->cellSize.width - 5, _boxGrid->cellSize.height - 5);
    for (int k = 0; k < 2; ++k) {
        auto* tile = createPegSpriteSchema(letterTileUri(ids[static_cast<size_t>(k)]), ids[static_cast<size_t>(k)],
                                           spots[k]);
        tile->fitSize = Size(box.width * 0.75f, box.height * 0.75f);
        tile->selectedScale = 0.9f;
        // Hangs tilted and turns straight in the box. The non-zero rotation is also how loadView
        // tells tiles from the other sprites with the same selector.
        tile->rotation = -45;
        tile->placedRotation = 0;
        tile->selector = kWordSelector;
        _quiz->spriteSchemas.push_back(tile);
    }
    return true;
}

void MonkeyQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    loadViewWithAbsolutePositions(this, quiz);
    // The tiles hang turned from their branches; the letters on them are read upright all the time:
    // on the branch, in the finger and in the box.
    releaseTileLetters();
    // The picture and the word's boxes match this selector too; their records have no rotation, so
    // the check below passes them over.
    for (Node* tile : DomUtils::querySelectorAll(this, kWordSelector)) {
        const Schema::AttributeSpriteSchema* record = getSchema(tile);
        if (!record || record->rotation == 0) continue;
        Node* box = DomUtils::querySelector(tile, "bundle_inner_sprite");
        if (!box || box->getChildren().empty()) continue;
        // Kept alive while listed: a tile taken off the layer must not leave a freed letter here.
        box->getChildren().front()->retain();
        _tileLetters.push_back(box->getChildren().front());
    }
    // Called once directly so that the letters are already upright before the first scheduled
    // update, then again on every frame, since a tile's rotation changes when it is placed.
    keepLettersUpright();
    schedule([this](float) { keepLettersUpright(); }, "upright_letters");
}

MonkeyQuiz::~MonkeyQuiz() { releaseTileLetters(); }

// Balances the retain in loadView. The list is emptied afterwards, so a later call, such as the
// one from the destructor, does not release a letter twice.
void MonkeyQuiz::releaseTileLetters() {
    for (Node* letter : _tileLetters) letter->release();
    _tileLetters.clear();
}

void MonkeyQuiz::keepLettersUpright() {
    for (Node* letter : _tileLetters) {
        float turned = 0;
        // Adds up the turns from the letter's parent up to the layer, which is left out. A tile at
        // -45 gives the letter +45, so it reads level; once the tile is at 0 the letter is at 0
        // too.
        for (Node* n = letter->getParent(); n && n != this; n = n->getParent()) turned += n->getRotation();
        letter->setRotation(-turned);
    }
}

void MonkeyQuiz::animateMonkey(Node* monkey) {
    std::vector<RealWorldObjectSchema*> frames = objectsOfSet("animation_set5");
    // When no animation can be built from the frames, the monkey still jumps, just without moving
    // his limbs.
    if (Animate* a = Utilities::createAnimateFromFrameList(frames, 0.2f, 1, true)) monkey->runAction(a);
}

void MonkeyQuiz::onSolutionSpriteClicked(Node* node) {
    // Blocks further dragging while the monkey is on his way.
    disableTouches();
    Node* monkey = DomUtils::querySelector(this, "monkey");
    Schema::AttributeSpriteSchema* record = monkey ? getSchema(monkey) : nullptr;
    if (monkey && record) {
        std::vector<FiniteTimeAction*> run;
        for (size_t k = 1; k < record->homePositions.size(); ++k) {
            // Each jump lasts 1 s and starts together with the frame animation, and a rest of 0.5
            // s follows. Three jumps therefore take 4.5 s before the quiz ends.
            run.push_back(Spawn::create(JumpTo::create(1.0f, record->homePositions[k], 30.0f, 1),
                                        CallFuncN::create([this](Node* n) { animateMonkey(n); }), nullptr));
            run.push_back(DelayTime::create(0.5f));
        }
        // Goes through the base class on purpose: this class overrides onQuizProcessingComplete
        // with an empty body, so calling that would end nothing.
        run.push_back(CallFunc::create([this] { callBaseQuizProcessingComplete(this); }));
        monkey->runAction(Sequence::create(run));
    } else {
        // Without a monkey there is no run to wait for, so the quiz is ended at once instead of
        // staying locked with touches off.
        callBaseQuizProcessingComplete(this);
    }
    // Runs straight away, while the monkey is still jumping; the actions above have only been
    // started by then.
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
}

}  // namespace Quiz
}  // namespace QvApp
