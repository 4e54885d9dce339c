/*
 * Runs a jigsaw whose rectangular pieces are dragged from a tray on the left to a darkened board
 * on the right. getData chooses a picture from the quiz file and makes one record per piece and
 * one per place, paired by number. buildView then measures the picture, asks JigsawLayout::of for
 * the geometry and creates the sprites, each showing one cut of the same picture. Index k means
 * the same cell in the records, the cuts and the board cells, and only the tray slots are
 * shuffled. Failures are thrown from getData and loadView.
 */
#include "games/puzzles/JigsawPuzzleLayer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "cocos2d.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "games/puzzles/JigsawPuzzleData.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Common::Utilities;
using Schema::AttributeQuizSchema;
using Schema::AttributeSpriteSchema;

namespace {
constexpr float kGap = 1.0f;
constexpr float kSideMargin = 40.0f;
constexpr float kRowAllowance = 20.0f;
constexpr float kOrnamentStep = 53.0f;
constexpr float kOrnamentLift = 5.0f;
constexpr float kThumbnailScale = 0.48f;
constexpr float kButtonClearance = 40.0f;
constexpr int kPieces = JigsawPuzzleLayer::kRows * JigsawPuzzleLayer::kColumns;
const char* const kSlotColour = "F2F2F2";
const char* const kCardSound = "effect_card_flip";
}  // namespace

JigsawLayout JigsawLayout::of(const Size& visible, const Vec2& origin, float picW, float picH) {
    const int rows = JigsawPuzzleLayer::kRows, columns = JigsawPuzzleLayer::kColumns;
    JigsawLayout l;
    // Rounding down keeps every cut inside the picture: 640 points over 3 columns give pieces 213
    // wide, and the last point is left out.
    l.piece = Size(std::floor(picW / columns), std::floor(picH / rows));
    // With a visible width of 1000, m is 960 and the layout starts 20 points in from the left. In
    // height a picture too tall for the area starts at its bottom edge instead of below it.
    const float m = static_cast<float>(static_cast<int>(visible.width - kSideMargin));
    const float u = static_cast<float>(static_cast<int>(rows * kRowAllowance + picH));
    // Whole points, so a piece sent home lands exactly where it was laid out.
    l.start = Vec2(std::floor(origin.x + (visible.width - m) / 2),
                   std::floor(origin.y + std::max(0.0f, (visible.height - u) / 2)));
    // Texture rectangles count y from the top of the picture, while the cells below count from the
    // bottom of the screen. Running the rows backwards makes cut k and cell k the same part: with
    // 2 rows, 3 columns and pieces of 200 by 150, cut 0 starts at (0, 150) and belongs to cell 0
    // at the lower left.
    for (int row = rows - 1; row >= 0; --row)
        for (int c = 0; c < columns; ++c)
            l.cuts.emplace_back(c * l.piece.width, row * l.piece.height, l.piece.width, l.piece.height);
    // The board ends a button's width from the right edge: the hint and next buttons stand there.
    const float offsetX = static_cast<float>(static_cast<int>(m - picW - kButtonClearance));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            l.cells.emplace_back(l.start.x + offsetX + kGap + c * (l.piece.width + kGap),
                                 l.start.y + r * (l.piece.height + kGap));
    // The tray is the board turned on its side, as many slots across as the board has rows and as
    // many up as it has columns. It thus holds exactly one slot per piece and stays narrower when
    // there are more columns than rows.
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j)
            l.slots.emplace_back(l.start.x + kGap + j * (l.piece.width + kGap), l.start.y + i * (l.piece.height + kGap));
    // The ornaments stand level with the top row of the tray, starting at the board's left edge.
    const float y = l.start.y + (columns - 1) * (l.piece.height + kGap) + kOrnamentLift;
    for (int t = 0; t < 3; ++t) l.ornaments.emplace_back(l.cells.front().x + kOrnamentStep * t, y);
    return l;
}

JigsawPuzzleLayer* JigsawPuzzleLayer::create() { return createQuizLayer<JigsawPuzzleLayer>(); }

AttributeQuizSchema* JigsawPuzzleLayer::getData() {
    auto quiz = std::make_unique<AttributeQuizSchema>();
    quiz->backgroundUri.clear();
    requestedSetId = getLaunchInfo() ? getLaunchInfo()->setId : std::string();
    quiz->questionAudio = resourceLoader->getAudio("caption_put_pieces_back");
    quiz->questionText = resourceLoader->getLocString("caption_put_pieces_back");
    // The parser's object belongs to this method and goes away on return, so the folder, name and
    // colour must be taken from it before then.
    std::unique_ptr<JigsawPuzzleData> data(
        static_cast<JigsawPuzzleData*>(requestQuizDataWithParser(kQuizFile, &parseJigsawPuzzleData)));
    if (!data) throw std::runtime_error(std::string("the quiz file \"") + kQuizFile + "\" cannot be read");
    if (data->images.empty()) throw std::runtime_error(std::string("the quiz file \"") + kQuizFile + "\" lists no image");
    const int index = getCurrentSetIndex(static_cast<unsigned>(data->images.size()));
    const JigsawPuzzleImage& image = data->images[static_cast<size_t>(index)];
    const std::string picture = data->directory + "/" + image.name;
    quiz->questionBarColor = image.titleBGColor;
    // The first half of the records are the pieces, the second half their places. With six pieces,
    // i = 7 is a place numbered 7 - 6 = 1 and takes piece 1.
    for (int i = 0; i < 2 * kPieces; ++i) {
        const bool piece = i < kPieces;
        auto* record = new AttributeSpriteSchema();
        record->imageUri = picture;
        record->alternateImageUri = picture;
        record->attributes[HoleKeys::PegHoleHash] = Utilities::itos(piece ? i : i - kPieces);
        if (piece) record->attributes[HoleKeys::PegHoleOverlap] = "55";
        record->isDraggable = piece;
        record->isHole = !piece;
        record->selector = piece ? kPieceSelector : kPlaceSelector;
        record->wiggles = false;
        record->floatsUp = false;
        record->scale = 1.0f;
        quiz->spriteSchemas.push_back(record);
    }
    quiz->matchKeys.push_back(HoleKeys::PegHoleHash);
    return quiz.release();
}

void JigsawPuzzleLayer::loadView(AttributeQuizSchema* quiz) {
    try {
        buildView(quiz);
    } catch (const std::exception& e) {
        log("JigsawPuzzleLayer::loadView error: %s", e.what());
        // The exception is passed on after the log line, so the caller learns that the view is
        // incomplete.
        throw;
    }
}

void JigsawPuzzleLayer::buildView(AttributeQuizSchema* quiz) {
    setColor(Color3B::WHITE);
    setOpacity(255);
    const std::vector<AttributeSpriteSchema*> pieces = AttributeQuizSchema::getNonReferenceData(quiz);
    const std::vector<AttributeSpriteSchema*> places = AttributeQuizSchema::getReferenceData(quiz);
    // The loops below index both lists, the cuts and the cells up to kPieces, so the counts must
    // be right first. They also need each list to keep the order in which getData added its
    // records.
    if (pieces.size() != static_cast<size_t>(kPieces) || places.size() != static_cast<size_t>(kPieces))
        throw std::runtime_error("the question does not hold six pieces and six places");
    const std::string picture = quiz->spriteSchemas.front()->imageUri;
    // This sprite is only there to check and measure the picture; it is not added to the layer.
    Sprite* whole = Sprite::create(picture);
    if (!whole || !whole->getTexture() || whole->getContentSize().width < kColumns ||
        whole->getContentSize().height < kRows)
        throw std::runtime_error("the picture \"" + picture + "\" cannot be loaded");
    const Size pic = whole->getContentSize();
    const JigsawLayout layout =
        JigsawLayout::of(Utilities::getVisibleSize(), Utilities::getVisibleOrigin(), pic.width, pic.height);
    const Vec2 half(layout.piece.width / 2, layout.piece.height / 2);

    std::vector<Vec2> slots = layout.slots;
    std::shuffle(slots.begin(), slots.end(), Utilities::getRandomGenerator());

    for (int k = 0; k < kPieces; ++k) {
        AttributeSpriteSchema* record = pieces[static_cast<size_t>(k)];
        const Vec2 centre = slots[static_cast<size_t>(k)] + half;
        // The slot, the piece and the place it returns to all use this one rounded point, so a
        // piece sent home covers its slot exactly.
        const Vec2 home(std::floor(centre.x), std::floor(centre.y));
        record->position = home;
        record->homePositions = {home};
        record->zoomsOnTouch = true;  // press: a little zoom; release: back
        record->idleEffect = 2;
        record->zOrder = kPieceZOrder - 100;
        // A sprite without a picture but with a texture rectangle draws as a plain coloured area.
        // It stays behind and marks the slot once the piece has left.
        Sprite* slot = Sprite::create();
        slot->setTextureRect(Rect(0, 0, layout.piece.width, layout.piece.height));
        slot->setColor(Utilities::parseHexColor(kSlotColour));
        slot->setPosition(home);
        addChild(slot);
        AttributeQuizBaseSprite* sprite = createAttributeSprite(record);
        if (!sprite) throw std::runtime_error("a piece could not be made");
        // The sprite is made from the whole picture; this narrows it to its own cut and gives it
        // the size of one piece.
        sprite->setTextureRect(layout.cuts[static_cast<size_t>(k)]);
        sprite->matchKeys = quiz->matchKeys;
        addChild(sprite, kPieceZOrder);
    }
    for (int k = 0; k < kPieces; ++k) {
        AttributeSpriteSchema* record = places[static_cast<size_t>(k)];
        record->position = layout.cells[static_cast<size_t>(k)] + half;
        record->isClickable = false;
        record->raisesWhileDragging = false;
        record->idleEffect = 2;
        record->zOrder = kHoleZOrder - 100;
        AttributeQuizBaseSprite* sprite = createAttributeSprite(record);
        if (!sprite) throw std::runtime_error("a place could not be made");
        sprite->setTextureRect(layout.cuts[static_cast<size_t>(k)]);
        // The tint multiplies the picture's colours, leaving about a fifth of their brightness (50
        // of 255), so the board shows a dark version of the picture to aim for.
        sprite->setColor(Color3B(50, 50, 50));
        sprite->matchKeys = quiz->matchKeys;
        addChild(sprite, kHoleZOrder);
    }
    const char* const ornaments[] = {"playground/blocks_arrangement/arrow.png", "playground/blocks_arrangement/boy.png"};
    for (int t = 0; t < 3; ++t) {
        // The third ornament is the picture itself, made small as a model. An ornament that cannot
        // be loaded is left out without stopping the quiz.
        Sprite* ornament = t < 2 ? Sprite::create(ornaments[t]) : Sprite::create(picture);
        if (!ornament) continue;
        ornament->setAnchorPoint(Vec2::ZERO);
        ornament->setPosition(layout.ornaments[static_cast<size_t>(t)]);
        if (t == 2) ornament->setScale(kThumbnailScale);
        addChild(ornament);
    }
    addTextureToRelease(picture);
}

void JigsawPuzzleLayer::onIncorrectSpriteDrop(Node*) { Services::AudioManager::getInstance()->playAudioFromId(kCardSound); }

void JigsawPuzzleLayer::onSolutionSpriteClicked(Node* node) {
    // A right drop makes the same card sound as a wrong one, and the base class then does its own
    // handling of the match.
    Services::AudioManager::getInstance()->playAudioFromId(kCardSound);
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
}

}  // namespace Quiz
}  // namespace QvApp
