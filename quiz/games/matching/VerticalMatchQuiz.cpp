/*
 * Plays a round in which picture cards in the left column are dragged to the slots beside their
 * words in the right column. getData picks objects with short words, gives each a colour and hands
 * one list to both columns, reordering it in between. layoutColumns must run first, as the cards
 * and rows are placed in the cells it stores. A picture and its slot are made with the same object
 * name, and a picture and its word share the colour kept in cardColors. When a card lands,
 * onSolutionSpriteClicked shows a sparkle and then has the word spoken.
 */
#include "games/matching/VerticalMatchQuiz.h"

#include <algorithm>
#include <memory>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/PermutationShuffle.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/matching/RoundRules.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Url.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Common::PotpourriSprite;
using Common::Utilities;
using Schema::AttributeQuizSchema;
using Schema::AttributeSpriteSchema;
using Schema::RealWorldObjectSchema;

namespace {

const char* const kFrame = "quizchrome_set1_vertical_match_frame";
const char* const kCardBackground = "quizchrome_set1_vertical_match_bg";
const char* const kLeftMask = "quizchrome_set1_jigsawmask_0_0";
const char* const kRightMask = "quizchrome_set1_jigsawmask_0_1";
const char* const kSlotColor = "C0C0C0";
const char* const kWordKind = "english";
// The word is written dark: the cards share the pictures' light colours, on which white would not read.
const char* const kWordColor = "3b2a57";
constexpr size_t kLongestWord = 3;

// The jigsaw piece's URI with the outline of its mask.
std::string withBorder(const std::string& uri, const std::string& mask) {
    // For the left mask this adds a borderId of "quizchrome_set1_jigsawmask_0_0_border", so the
    // outline drawn is that of the mask which cuts the piece.
    Common::Url url(uri);
    url.addParam("borderId", mask + "_border");
    return url.getUri();
}

}  // namespace

VerticalMatchQuiz* VerticalMatchQuiz::create() { return createQuizLayer<VerticalMatchQuiz>(); }

AttributeQuizSchema* VerticalMatchQuiz::getData() {
    PlaySetChoice choice;
    choice.fullBleed = true;
    currentSet = openPlayData(choice).set;
    if (!currentSet) return nullptr;
    const std::string kind = currentSet->type;
    wordAudioPrefix = currentSet->customKey1;

    auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    Schema::RealWorldTypeSchema* type = store->getSet(currentSet->objectSrc);
    // The line below reads type->objects with no further check, so this path counts on skipRound
    // not coming back.
    if (!type) Matching::skipRound(currentSet, "no catalogue set \"" + currentSet->objectSrc + "\"");
    std::vector<RealWorldObjectSchema*> candidates = type->objects;
    std::shuffle(candidates.begin(), candidates.end(), Utilities::getRandomGenerator());
    std::vector<std::string> colors = Controls::ColorPicker::getInstance()->getRandUISafeLightColorV1List();
    std::shuffle(colors.begin(), colors.end(), Utilities::getRandomGenerator());

    // Fills pictureCells and wordCells, which createPictureCards and createWordRows read further
    // down.
    layoutColumns();
    std::unique_ptr<AttributeQuizSchema> quiz(createSetQuestionSchema(*currentSet));
    // Longer than the 0.8 seconds that onSolutionSpriteClicked waits before it plays the word.
    setEndOfQuizDelay(2.0f);
    quiz->matchKeys.push_back(HoleKeys::PegHoleHash);

    // The first three objects with a short word, each with its own colour.
    std::vector<RealWorldObjectSchema*> picked;
    // Drops the colours of an earlier round, so the map holds just the objects picked now.
    cardColors.clear();
    for (RealWorldObjectSchema* object : candidates) {
        if (static_cast<int>(picked.size()) >= rowCount) break;
        // A name of three characters stays and one of four is passed over. size() counts bytes, so
        // an accented letter in UTF-8 counts for more than one.
        if (Utilities::getCanonicalName(kind, object->name).size() > kLongestWord) continue;
        // The next line indexes colors by the number already picked, so the picking has to end
        // when the colours run out.
        if (picked.size() >= colors.size()) break;
        cardColors[object->id] = colors[picked.size()];
        picked.push_back(object);
    }
    Matching::requireObjects(currentSet, picked.size(), static_cast<size_t>(rowCount), "three-row (words of three letters)");

    std::shuffle(picked.begin(), picked.end(), Utilities::getRandomGenerator());
    // Has to come before the reordering below, which changes the same list in place. If the
    // pictures stand as A, B, C, the words may then follow as B, C, A.
    createPictureCards(quiz.get(), picked);
    // The words, row by row, never in the pictures' order: each picture would stand by its word.
    shuffleOutOfOrder(picked.begin(), picked.end());
    createWordRows(quiz.get(), picked);
    return quiz.release();
}

void VerticalMatchQuiz::layoutColumns() {
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    RealWorldObjectSchema* frame = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(kFrame);
    // The sprite serves only to measure the frame's picture; it is not added to the layer.
    Sprite* frameSprite = frame ? Sprite::create(frame->imagePath) : nullptr;
    if (!frameSprite) Matching::skipRound(currentSet, std::string("no picture for \"") + kFrame + "\"");
    // The word column keeps to the quiz area, whatever the frame's width.
    const float frameWidth = std::min(frameSprite->getBoundingBox().size.width, a.width / 2);
    // In an area 568 wide with a frame of 300, frameWidth is held to 284. The words then span 304
    // to 548 from the origin and the pictures 20 to 264, which leaves 40 between the columns and
    // 20 at either edge.
    wordArea = Rect(o.x + 20 + a.width / 2, o.y + 10, frameWidth - 40, a.height - 40);
    pictureArea = Rect(o.x + 20, o.y + 10, a.width / 2 - 40, a.height - 40);
    pictureCells = Controls::LayoutHelper::getLocationsInGrid(pictureArea, Controls::LayoutGrid::Kind6, rowCount, 1)->locations;
    // Same height, same bottom and same number of rows as the picture grid, so the rows of the two
    // columns line up. The two cells of a row are the slot and the word.
    wordCells = Controls::LayoutHelper::getLocationsInGrid(wordArea, Controls::LayoutGrid::Kind6, rowCount, 2)->locations;
}

void VerticalMatchQuiz::createPictureCards(AttributeQuizSchema* quiz, const std::vector<RealWorldObjectSchema*>& picked) {
    for (size_t i = 0; i < pictureCells.size() && i < picked.size(); ++i) {
        RealWorldObjectSchema* object = picked[i];
        const std::string uri = withBorder(
            PotpourriSprite::getJigsawSpriteUri(kCardBackground, kLeftMask, object->id, cardColors[object->id], 1, 2, 0, 0), kLeftMask);
        // The name passed here is also given to the slot in createWordRows; it is what the two
        // have in common, since the slot is grey and carries no picture.
        AttributeSpriteSchema* card = createPegSpriteSchema(uri, object->name, pictureCells[i]);
        card->tapAudioId = object->name;
        card->selector = "pictureCard";
        quiz->spriteSchemas.push_back(card);
    }
}

void VerticalMatchQuiz::createWordRows(AttributeQuizSchema* quiz, const std::vector<RealWorldObjectSchema*>& picked) {
    // A row needs two cells, 2 * row for the slot and 2 * row + 1 for the word, so the third row
    // needs cells 4 and 5. A row without both is left out.
    for (size_t row = 0; row < picked.size() && 2 * row + 1 < wordCells.size(); ++row) {
        RealWorldObjectSchema* object = picked[row];
        // Cut with the same left mask as the picture card, so the card's outline fits the slot,
        // while the word takes the right mask and forms the other half of the piece.
        const std::string slotUri = withBorder(PotpourriSprite::getJigsawSpriteUri(kCardBackground, kLeftMask, kSlotColor, 1, 2, 0, 0), kLeftMask);
        AttributeSpriteSchema* slot = createPegHoleSchema(slotUri, object->name, wordCells[2 * row]);
        slot->selector = "wordSlot";
        quiz->spriteSchemas.push_back(slot);

        auto* word = new AttributeSpriteSchema();
        word->tapAudioId = object->name;
        word->imageUri = withBorder(PotpourriSprite::getJigsawSpriteUri(kCardBackground, kRightMask,
                                                                         Utilities::getCanonicalName(kWordKind, object->name),
                                                                         kWordColor, cardColors[object->id], 1, 2, 0, 0),
                                    kRightMask);
        word->position = wordCells[2 * row + 1];
        // The word is a label beside the slot: it can't be dragged or tapped, and it takes no
        // card.
        word->isDraggable = false;
        word->isHole = false;
        word->isSilent = true;
        word->isClickable = false;
        word->zOrder = 50;
        word->selector = "wordCard";
        quiz->spriteSchemas.push_back(word);
    }
}

void VerticalMatchQuiz::loadView(AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void VerticalMatchQuiz::onSolutionSpriteClicked(Node* node) {
    // A card that has found its place no longer answers to taps.
    if (auto* card = dynamic_cast<AttributeQuizBaseSprite*>(node)) card->clickable = false;
    AttributeSpriteSchema* record = getSchema(node);
    // Worked out now and captured by value, so the delayed step needs neither the record nor the
    // node. A prefix "p" and the word "cat" ask for the clip "p_cat".
    const std::string clip =
        record ? resourceLoader->getAudio(wordAudioPrefix + "_" + Utilities::getCanonicalName(kWordKind, record->tapAudioId))
               : std::string();
    // runAction only queues the steps, so the framework's handler below runs before the sparkle
    // appears; the clip follows 0.8 seconds after the sparkle.
    runAction(Sequence::create(CallFunc::create([this, node] { showSparkle(node); }), DelayTime::create(0.8f),
                               CallFunc::create([clip] { playEffectFromFile(clip); }), nullptr));
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
}

}  // namespace Quiz
}  // namespace QvApp
