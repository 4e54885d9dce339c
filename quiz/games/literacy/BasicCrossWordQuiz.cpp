/*
 * Builds a small picture crossword from three short words that cross, with each first letter left
 * as a hole and a strip of up to four letter tiles to fill them from. getData checks the set and
 * the chrome pictures, picks the words, and then lays out the board before anything is placed,
 * because the words and the strip take their cells from the two grids made there. The words come
 * as an ordered triple whose positions decide both the place on the board and which letters the
 * strip must offer. Placing the view and handling a solved tile are left to shared routines.
 */
#include "games/literacy/BasicCrossWordQuiz.h"

#include <algorithm>
#include <new>

#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "controls/div.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/literacy/WordQuizSupport.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Url.h"

namespace QvApp {
namespace Quiz {

using Common::Utilities;
using Schema::RealWorldObjectSchema;
using namespace cocos2d;

namespace {
const char* const kTile = "quizchrome_set1_crossword_tile";
const char* const kStrip = "quizchrome_set1_crossword_strip";
const char* const kBorder = "quizchrome_set1_crossword_tile_border";

// The length is counted in bytes, and three is the longest word chosen for the board.
bool isShort(const RealWorldObjectSchema* o) { return wordOf(o, "english").size() <= 3; }

using LetterIndex = std::map<std::string, std::vector<RealWorldObjectSchema*>>;

// Short words by a letter field; each list is shuffled again as it grows.
LetterIndex indexObjectsByLetter(const std::vector<RealWorldObjectSchema*>& objects, bool first) {
    LetterIndex index;
    for (RealWorldObjectSchema* o : objects) {
        if (!isShort(o)) continue;
        auto& list = index[first ? o->alphabet : o->endAlphabet];
        list.push_back(o);
        shuffleList(list);
    }
    return index;
}

RealWorldObjectSchema* findObjectByLetter(const LetterIndex& index, const std::string& letter,
                                          const RealWorldObjectSchema* other) {
    auto it = index.find(letter);
    if (it == index.end()) return nullptr;
    // Words are told apart by name, not by pointer, so a second object with the same name is no
    // partner. Only the first match is returned, and the shuffled lists make it vary.
    for (RealWorldObjectSchema* o : it->second)
        if (o->name != other->name) return o;
    return nullptr;
}

std::vector<std::string> lightColours() {
    std::vector<std::string> colours = Controls::ColorPicker::getInstance()->getRandUISafeLightColorV1List();
    shuffleList(colours);
    // Callers pick with k % size, so the list must never be empty.
    if (colours.empty()) colours.push_back("ffffff");
    return colours;
}
}  // namespace

BasicCrossWordQuiz* BasicCrossWordQuiz::create() { return createQuizLayer<BasicCrossWordQuiz>(); }

// Returns b, e and g, where e shares b's first letter and g its last, or an empty list when no b
// works. For example cat, cup and hat fit: c is shared at the start and t at the end. If the g
// found for cat were cot, it would be refused for starting with c too, and the search would go on
// with the next b without trying another g.
std::vector<RealWorldObjectSchema*> BasicCrossWordQuiz::chooseWords(const std::vector<RealWorldObjectSchema*>& objects) {
    const LetterIndex byFirst = indexObjectsByLetter(objects, true);
    const LetterIndex byLast = indexObjectsByLetter(objects, false);
    for (RealWorldObjectSchema* b : objects) {
        if (!b || !isShort(b)) continue;
        RealWorldObjectSchema* e = findObjectByLetter(byFirst, b->alphabet, b);
        if (!e) continue;  // no partner E: the next word
        RealWorldObjectSchema* g = findObjectByLetter(byLast, b->endAlphabet, b);
        if (!g) continue;
        if (wordOf(g, "english").substr(0, 1) != wordOf(b, "english").substr(0, 1)) return {b, e, g};
    }
    return {};
}

std::vector<RealWorldObjectSchema*> BasicCrossWordQuiz::chooseStripLetters(
    const std::vector<RealWorldObjectSchema*>& objects, const std::vector<RealWorldObjectSchema*>& words) {
    std::vector<RealWorldObjectSchema*> chosen;
    // The second word starts with the same letter as the first, so the first and third words
    // supply the letters needed.
    if (words.size() == 3) chosen = {words[0], words[2]};
    for (RealWorldObjectSchema* o : objects) {
        if (chosen.size() >= 4) break;
        if (!o || std::find(chosen.begin(), chosen.end(), o) != chosen.end()) continue;
        bool differs = true;
        // Every tile on the strip shows a different letter. After cat and hat, cup is skipped for
        // its c, while dog and sun are taken, giving c, h, d, s. A set with too few first letters
        // leaves the strip shorter than four.
        for (RealWorldObjectSchema* c : chosen) differs = differs && c->alphabet != o->alphabet;
        if (differs) chosen.push_back(o);
    }
    // The two needed letters were put in first; without this they would stay in the first two
    // slots.
    shuffleList(chosen);
    return chosen;
}

Schema::AttributeQuizSchema* BasicCrossWordQuiz::getData() {
    _quizName = launchQuizName();
    _set = openPlayData().set;
    if (!_set) return nullptr;
    if (_set->isFullBleed) applyFullBleed();
    std::vector<RealWorldObjectSchema*> objects = objectsOfSet(_set->objectSrc);
    _letterImagePrefix = _set->customKey1;
    // The layout and placing steps use these three objects without checking them, so a missing one
    // has to end the build here.
    if (!catalogueObject(kTile) || !catalogueObject(kStrip) || !catalogueObject(kBorder)) {
        logCannotBuild(_quizName, _set, "no crossword chrome");
        return nullptr;
    }
    // chooseWords takes the first triple that fits, so the shuffle is what varies the puzzle from
    // one play to the next. The filler letters follow this order as well.
    shuffleList(objects);
    const std::vector<RealWorldObjectSchema*> words = chooseWords(objects);
    if (words.size() != 3) {
        logCannotBuild(_quizName, _set, "no three crossing words of at most three letters in \"" + _set->objectSrc + "\"");
        return nullptr;
    }

    _quiz = createSetQuestionSchema(*_set);
    _quiz->matchKeys = {HoleKeys::PegHoleHash};
    // Fills _gridCells and _stripSlots, which the next two calls read without a check.
    layoutBoard();
    placeWords(words);
    createLetterStrip(chooseStripLetters(objects, words));
    return _quiz;
}

void BasicCrossWordQuiz::layoutBoard() {
    const RealWorldObjectSchema* tileObject = catalogueObject(kTile);
    const RealWorldObjectSchema* stripObject = catalogueObject(kStrip);
    const Size tile(tileObject->width, tileObject->height);
    const Size grid(GridColumns * tile.width, GridRows * tile.height);
    const Vec2 o = getQuizAreaOrigin();
    const Size area = getQuizAreaSize();
    // A grid of one cell, over the area less one tile's width at the left, serves to find the
    // board's centre. That moves the board half a tile to the right, away from the strip.
    const Vec2 centre = Controls::LayoutHelper::getLocationsInGrid(Vec2(o.x + tile.width, o.y), area.height,
                                                                   area.width - tile.width, Controls::LayoutGrid::Kind6,
                                                                   1, 1)
                            ->locations.front();
    _gridCells = Controls::LayoutHelper::getLocationsInGrid(
        Rect(centre.x - grid.width / 2, centre.y - grid.height / 2, grid.width, grid.height), Controls::LayoutGrid::Kind6,
        GridRows, GridColumns);

    const bool fourByThree = Utilities::isAspect4by3();
    // Right of the home button's corner on any screen: the lowest tile does not wait under it.
    const float a = std::max(fourByThree ? 10.0f : 60.0f, buttonCornerSize().width);
    const float b = fourByThree ? 10.0f : 40.0f;
    // The strip takes 70% of the height and is lowered by b: with a height of 600 on a 4:3 screen
    // it starts at 300 - 210 - 10 = 80 and ends at 500.
    const Rect strip(o.x + a, area.height / 2 - 0.35f * area.height - b, stripObject->width, 0.7f * area.height);
    _stripSlots = Controls::LayoutHelper::getLocationsInGrid(strip, Controls::LayoutGrid::Kind6, 4, 1);
    // The panel is 10 taller than the strip and shares its middle, so it stands out by 5 at the
    // top and the bottom.
    if (Controls::div* panel = Controls::div::create(Size(strip.size.width, strip.size.height + 10))) {
        panel->setColor(Color3B::BLACK);
        panel->setOpacity(100);
        panel->setPosition(strip.getMidX() - strip.size.width / 2, strip.getMidY() - (strip.size.height + 10) / 2);
        addChild(panel, 5);
    }
}

std::string BasicCrossWordQuiz::tileUri(const std::string& letter, const std::string& colour) const {
    // The letter picture's name is the prefix, an underscore and the letter. The prefix is read
    // from the set in getData, so it must be set before any tile is made.
    std::string uri =
        Common::PotpourriSprite::getBundleSpriteUri(kBorder, kTile, _letterImagePrefix + "_" + letter, colour);
    uri = Common::Url::updateParam(uri, "innerPadding", "0.4f");
    return Common::Url::updateParam(uri, "imgColor", "000000");
}

void BasicCrossWordQuiz::placeWords(const std::vector<RealWorldObjectSchema*>& words) {
    // Each word starts in the cell next to its clue picture, on the side where its letters run.
    // The clue numbers are cell indices and depend on the grid's columns and rows, so they must
    // change together with the grid's size, or the words no longer cross.
    const struct {
        int clue;
        int first;
        bool vertical;
    } places[3] = {{10, Controls::LayoutHelper::getRight(_gridCells, 10), false},
                   {16, Controls::LayoutHelper::getBottom(_gridCells, 16), true},
                   {24, Controls::LayoutHelper::getLeft(_gridCells, 24), true}};
    const Size fit(_gridCells->cellSize.width - 5, _gridCells->cellSize.height - 5);
    for (int i = 0; i < 3; ++i) {
        placeWordLetters(words[static_cast<size_t>(i)], places[i].first, places[i].vertical);
        auto* clue = createObjectSpriteSchema(words[static_cast<size_t>(i)],
                                              _gridCells->locations[static_cast<size_t>(places[i].clue)]);
        clue->fitSize = fit;
        clue->isSilent = true;
        clue->isClickable = false;
        _quiz->spriteSchemas.push_back(clue);
    }
}

// For cat this makes a hole for c and fixed tiles for a and t. Each word adds records for all its
// own letters, also in a cell that another word uses.
void BasicCrossWordQuiz::placeWordLetters(RealWorldObjectSchema* word, int firstCell, bool vertical) {
    const std::string text = wordOf(word, "english");
    const std::vector<std::string> colours = lightColours();
    const Size fit(_gridCells->cellSize.width - 5, _gridCells->cellSize.height - 5);
    int cell = firstCell;
    for (size_t k = 0; k < text.size(); ++k) {
        // The neighbour lookup may lead off the board; the rest of the word is then left out.
        if (cell < 0 || cell >= static_cast<int>(_gridCells->locations.size())) break;
        const Vec2 at = _gridCells->locations[static_cast<size_t>(cell)];
        Schema::AttributeSpriteSchema* record = nullptr;
        if (k == 0) {
            // The hole carries the word's object name, and the strip's tiles carry their object
            // names in the same way.
            record = createPegHoleSchema(catalogueObject(kBorder)->imagePath, word->name, at);
        } else {
            record = createObjectSpriteSchema(word, at);
            // One byte is taken as one letter, so the words must be written in single-byte
            // characters.
            record->imageUri = tileUri(std::string(1, text[k]), colours[k % colours.size()]);
        }
        record->fitSize = fit;
        record->selector = "crosswordCell";
        _quiz->spriteSchemas.push_back(record);
        cell = vertical ? Controls::LayoutHelper::getBottom(_gridCells, cell)
                        : Controls::LayoutHelper::getRight(_gridCells, cell);
    }
}

void BasicCrossWordQuiz::createLetterStrip(const std::vector<RealWorldObjectSchema*>& letters) {
    const std::vector<std::string> colours = lightColours();
    const Size fit(_stripSlots->cellSize.width - 5, _stripSlots->cellSize.height - 5);
    const RealWorldObjectSchema* border = catalogueObject(kBorder);
    // Measured from the border picture to a board cell, not to a strip slot, so that a selected
    // tile takes the size of the hole it is meant for.
    const float selected = Utilities::getScaleF(Size(border->width, border->height),
                                                Size(_gridCells->cellSize.width - 5, _gridCells->cellSize.height - 5));
    for (size_t k = 0; k < letters.size() && k < _stripSlots->locations.size(); ++k) {
        RealWorldObjectSchema* o = letters[k];
        auto* tile = createPegSpriteSchema(tileUri(Utilities::getCanonicalName("alphabet", o->alphabet),
                                                   colours[k % colours.size()]),
                                           o->name, _stripSlots->locations[k]);
        tile->fitSize = fit;
        tile->selectedScale = selected;
        tile->selector = "letterTile";
        _quiz->spriteSchemas.push_back(tile);
    }
}

void BasicCrossWordQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void BasicCrossWordQuiz::onSolutionSpriteClicked(Node* node) { onSolutionSpriteClickedWithSparkle(this, node); }

}  // namespace Quiz
}  // namespace QvApp
