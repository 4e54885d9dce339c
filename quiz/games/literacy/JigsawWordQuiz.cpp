#include "games/literacy/JigsawWordQuiz.h"

#include <cmath>
#include <new>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/literacy/WordQuizSupport.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "sprites/PotpourriSprite.h"

namespace QvApp {
namespace Quiz {

using Common::DomUtils;
using Common::Utilities;
using Schema::RealWorldObjectSchema;
using namespace cocos2d;

namespace {
const char* const kMaskTiles = "maskTiles";
const char* const kImageTiles = "imgTiles";
}  // namespace

JigsawWordQuiz* JigsawWordQuiz::create() { return createQuizLayer<JigsawWordQuiz>(); }

std::vector<RealWorldObjectSchema*> JigsawWordQuiz::chooseShortWords(const std::vector<RealWorldObjectSchema*>& objects) {
    std::vector<RealWorldObjectSchema*> out;
    for (RealWorldObjectSchema* o : objects)
        if (o && wordOf(o, "name").size() <= 3) out.push_back(o);
    return out;
}

bool JigsawWordQuiz::isPictureWhole(const std::vector<std::pair<int, Vec2>>& tiles, const std::vector<Vec2>& slots) {
    if (tiles.empty()) return false;
    for (const auto& tile : tiles) {
        if (tile.first < 0 || tile.first >= static_cast<int>(slots.size())) return false;
        const Vec2& slot = slots[static_cast<size_t>(tile.first)];
        if (std::fabs(slot.x - tile.second.x) > 0.5f || std::fabs(slot.y - tile.second.y) > 0.5f) return false;
    }
    return true;
}

Schema::AttributeQuizSchema* JigsawWordQuiz::getData() {
    _quizName = launchQuizName();
    _set = openPlayData().set;
    if (!_set) return nullptr;
    std::vector<RealWorldObjectSchema*> objects = objectsOfSet(_set->objectSrc);
    shuffleList(objects);
    std::vector<RealWorldObjectSchema*> words = chooseShortWords(objects);
    shuffleList(words);
    if (words.empty() || !catalogueObject("quizchrome_set1_jigsaw_word_swap_box") ||
        !catalogueObject("quizchrome_set1_jigsaw_word_mask_tile")) {
        logCannotBuild(_quizName, _set, "no word of at most three letters in \"" + _set->objectSrc + "\", or no jigsaw chrome");
        return nullptr;
    }
    _word = words.front();
    // The quiz ends itself once the picture is whole, never because no slice is pending.
    manualCompletion = true;

    _quiz = createSetQuestionSchema(*_set);
    layoutBoard();
    createBoard();
    createImageTiles();
    return _quiz;
}

void JigsawWordQuiz::layoutBoard() {
    RealWorldObjectSchema* tileObject = catalogueObject("quizchrome_set1_jigsaw_word_tile");
    const Size tile = Utilities::getSpriteDimensions(tileObject ? tileObject->imagePath : std::string());
    const Size board(Columns * tile.width, tile.height);
    const Vec2 o = getQuizAreaOrigin();
    const Size area = getQuizAreaSize();
    _boardCentre =
        Controls::LayoutHelper::getLocationsInGrid(Rect(o.x, o.y, area.width, area.height), Controls::LayoutGrid::Kind6, 1, 1)
            ->locations.front();
    _slotArea = Rect(_boardCentre.x - board.width / 2, _boardCentre.y - board.height / 2, board.width, board.height);
    _slotGrid = Controls::LayoutHelper::getLocationsInGrid(_slotArea, Controls::LayoutGrid::Kind6, 1, Columns);
}

void JigsawWordQuiz::createBoard() {
    _quiz->spriteSchemas.push_back(
        createStaticSpriteSchema(catalogueObject("quizchrome_set1_jigsaw_word_swap_box")->imagePath, _boardCentre));
    const std::string mask = catalogueObject("quizchrome_set1_jigsaw_word_mask_tile")->imagePath;
    for (int k = 0; k < Columns; ++k) {
        auto* record = createStaticSpriteSchema(mask, _slotGrid->locations[static_cast<size_t>(k)]);
        record->selector = kMaskTiles;
        record->tag = k;
        _quiz->spriteSchemas.push_back(record);
    }
}

void JigsawWordQuiz::computeSliceOrigins() {
    const Size picture = Utilities::getSpriteDimensions(_word->imagePath);
    const RealWorldObjectSchema* box = catalogueObject("quizchrome_set1_jigsaw_word_swap_box");
    const float aspect = box && box->height > 0 ? box->width / box->height : static_cast<float>(Columns);
    // The largest cut of the box's shape that lies inside the picture, centred on it.
    float cutW = picture.width;
    float cutH = aspect > 0 ? picture.width / aspect : picture.height;
    if (cutH > picture.height) {
        cutH = picture.height;
        cutW = picture.height * aspect;
    }
    _cut = Rect((picture.width - cutW) / 2, (picture.height - cutH) / 2, cutW, cutH);
    _sliceSize = Size(cutW / Columns, cutH);
    _sliceOrigins.clear();
    for (int i = 0; i < Columns; ++i) _sliceOrigins.emplace_back(_cut.origin.x + i * _sliceSize.width, _cut.origin.y);
}

void JigsawWordQuiz::createImageTiles() {
    computeSliceOrigins();
    _slices.clear();
    for (int i = 0; i < Columns; ++i)
        _slices.emplace_back(Common::PotpourriSprite::getJ3lRectMaskSpriteUri(
                                 _word->id, Rect(_sliceOrigins[static_cast<size_t>(i)], _sliceSize), 1.0f, "fffff"),
                             i);
    // Dealt in the solved order the picture would already be whole, with nothing to mend; two slices
    // side by side in their own order would show two thirds of the picture whole beside a piece of
    // it, the picture twice over. Deal again until every slice stands apart from its neighbour.
    auto neighboursTogether = [](const std::vector<std::pair<std::string, int>>& deal) {
        for (size_t k = 1; k < deal.size(); ++k)
            if (deal[k].second == deal[k - 1].second + 1) return true;
        return false;
    };
    std::vector<std::pair<std::string, int>> order = _slices;
    do shuffleList(order);
    while (neighboursTogether(order));
    const Size tile = Utilities::getSpriteDimensions(catalogueObject("quizchrome_set1_jigsaw_word_mask_tile")->imagePath);
    for (int k = 0; k < Columns; ++k) {
        const Vec2 slot = _slotGrid->locations[static_cast<size_t>(k)];
        auto* record = createClickableSpriteSchema(order[static_cast<size_t>(k)].first, slot, tile);
        record->zOrder = 501;
        record->isDraggable = true;
        record->isSolution = true;
        record->selector = kImageTiles;
        record->tag = k;
        record->homePositions.push_back(slot);
        _quiz->spriteSchemas.push_back(record);
    }
}

void JigsawWordQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void JigsawWordQuiz::onSolutionSpriteClicked(Node* node) { dropTile(node); }

void JigsawWordQuiz::onNonSolutionSpriteClicked(Node* node) {
    if (DomUtils::getSelector(node) == kImageTiles) dropTile(node);
}

int JigsawWordQuiz::sliceIndexOf(Node* tile) const {
    Schema::AttributeSpriteSchema* record = getSchema(tile);
    if (!record) return -1;
    for (const auto& slice : _slices)
        if (slice.first == record->imageUri) return slice.second;
    return -1;
}

void JigsawWordQuiz::moveTileTo(Node* tile, const Vec2& position) {
    tile->stopAllActions();
    tile->runAction(Sequence::create(JumpTo::create(0.5f, position, 0.0f, 1), nullptr));
    if (Schema::AttributeSpriteSchema* record = getSchema(tile)) {
        if (record->homePositions.empty()) record->homePositions.push_back(position);
        record->homePositions.front() = position;
    }
}

void JigsawWordQuiz::dropTile(Node* tile) {
    if (!tile || _whole) return;
    Schema::AttributeSpriteSchema* record = getSchema(tile);
    const Vec2 home = record && !record->homePositions.empty() ? record->homePositions.front() : tile->getPosition();
    // Any slot but the one the tile rests in now: tiles move round as they swap, so the slot a tile
    // was dealt into is as good a place to drop it as any other.
    Node* slot = nullptr;
    for (Node* mask : DomUtils::querySelectorAll(this, kMaskTiles))
        if (mask->getPosition().distance(home) > 0.5f && DomUtils::spriteOverlapPercentage(tile, mask) > 50.0f) {
            slot = mask;
            break;
        }
    Node* other = nullptr;
    if (slot)
        for (Node* n : DomUtils::querySelectorAll(this, kImageTiles))
            if (n != tile && n->getPosition().distance(slot->getPosition()) <= 0.5f) other = n;
    if (slot && other) {
        moveTileTo(tile, slot->getPosition());
        moveTileTo(other, home);
    } else {
        // No slot, the tile's own slot, or a slot with no resting tile: the tile goes home.
        moveTileTo(tile, home);
    }
    if (isPictureWhole()) {
        _whole = true;
        incrementCorrectAttempts();
        for (Node* n : DomUtils::querySelectorAll(this, kImageTiles)) removeSolutionSprite(n);
        runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] {
                                       AttributeBasedQuizLayer::onQuizProcessingComplete();
                                   }),
                                   nullptr));
    }
}

bool JigsawWordQuiz::isPictureWhole() {
    std::vector<std::pair<int, Vec2>> tiles;
    for (Node* n : DomUtils::querySelectorAll(this, kImageTiles)) {
        Schema::AttributeSpriteSchema* record = getSchema(n);
        tiles.emplace_back(sliceIndexOf(n),
                           record && !record->homePositions.empty() ? record->homePositions.front() : n->getPosition());
    }
    return isPictureWhole(tiles, _slotGrid ? _slotGrid->locations : std::vector<Vec2>());
}

}  // namespace Quiz
}  // namespace QvApp
