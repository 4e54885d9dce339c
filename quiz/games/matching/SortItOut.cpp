/*
 * Builds and draws a round of sorting pictures into two bins. getData works out the three regions,
 * shuffles the strip places, reads the quiz file, and picks a set and two of its subtypes;
 * createBinObjects turns each subtype into four draggable pieces and a bin with the same matching
 * value. loadView draws that schema with the help of members getData has filled: regions, bin
 * types, picture crops, decorations and set type. getData therefore has to run first. A file
 * without sets gives a null quiz, while a set that is too small ends in a RoundSkipped exception.
 */
#include "games/matching/SortItOut.h"

#include <algorithm>
#include <memory>

#include "2d/DrawNode.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "data/CSJsonDictionary.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "games/matching/RoundRules.h"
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
using Services::CSJsonDictionary;

namespace {

const char* const kLeftBin = "common/chrome/sortitout/common_left.png";
const char* const kRightBin = "common/chrome/sortitout/common_right.png";
const char* const kStrip = "common/chrome/sortitout/strip.png";
const char* const kShadow = "common/chrome/sortitout/shadow.png";
// This number is tied to the grids below: the strip has 4 by 2 cells for the pieces of both bins,
// and each bin has 2 by 2 landing cells. Raising it without enlarging the grids would make the
// at() calls in createBinObjects throw.
constexpr size_t kPerBin = 4;

// Each object entry of the array `key`, read by `read`; entries that are not objects are skipped.
template <class T, class Read>
std::vector<T> readEntries(const CSJsonDictionary& d, const char* key, Read read) {
    std::vector<T> out;
    const int n = d.getArrayItemCount(key);
    for (int i = 0; i < n; ++i) {
        // The entry is owned here for one pass of the loop only, so the reader has to copy out
        // whatever it keeps.
        std::unique_ptr<CSJsonDictionary> entry(d.getSubItemFromArray(key, i));
        if (entry) out.push_back(read(*entry));
    }
    return out;
}

SortItOutSubtype readSubtype(const CSJsonDictionary& d) {
    SortItOutSubtype subtype;
    subtype.type = d.getItemStringValue("type");
    subtype.background = d.getItemStringValue("background");
    subtype.extraObject = d.getItemStringValue("extraObject");
    // Without this dictionary the struct's own defaults stand, 0, 0, 100 and 100, which show the
    // whole picture. A dictionary with some keys missing falls back to the same numbers.
    if (std::unique_ptr<CSJsonDictionary> meta{d.getSubDictionary("bgTextureRectMeta")}) {
        subtype.bgTextureRectMeta.xAxisProportion = meta->getItemIntValue("xAxisProportion", 0);
        subtype.bgTextureRectMeta.yAxisProportion = meta->getItemIntValue("yAxisProportion", 0);
        subtype.bgTextureRectMeta.horizontalProportion = meta->getItemIntValue("horizontalProportion", 100);
        subtype.bgTextureRectMeta.verticalProportion = meta->getItemIntValue("verticalProportion", 100);
    }
    subtype.objects = readEntries<SortItOutObject>(d, "objects", [](const CSJsonDictionary& o) {
        return SortItOutObject{o.getItemStringValue("name"), o.getItemStringValue("path")};
    });
    return subtype;
}

SortItOutSet readSet(const CSJsonDictionary& d) {
    SortItOutSet set;
    set.type = d.getItemStringValue("type");
    set.qValue = d.getItemStringValue("qValue");
    set.bgMusicValue = d.getItemStringValue("bgMusicValue");
    set.customKey1 = d.getItemStringValue("customKey1");
    set.customKey2 = d.getItemStringValue("customKey2");
    // The readers nest: each set reads its subtypes through readSubtype, which reads its objects
    // in turn, so one call per set copies the whole tree out of the JSON.
    set.subtypes = readEntries<SortItOutSubtype>(d, "subtypes", readSubtype);
    return set;
}

// It always throws, so code after a failed check can rely on the condition without a return of its
// own.
[[noreturn]] void skipSortSet(const SortItOutSet& set, const std::string& what) {
    throw Matching::RoundSkipped("SortItOut set \"" + set.type + "\": " + what);
}

}  // namespace

SortItOut* SortItOut::create() { return createQuizLayer<SortItOut>(); }

// The result travels as a void pointer to a new SortItOutData. The receiver has to cast it back to
// exactly that type and delete it; getData does both by putting it in the data member.
void* SortItOut::parseSortItOutData(CSJsonDictionary& root) {
    auto* data = new SortItOutData();
    data->titleBGColor = root.getItemStringValue("titleBGColor");
    data->sets = readEntries<SortItOutSet>(root, "sets", readSet);
    return data;
}

void SortItOut::computeRegions() {
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    // The height is cut to whole units, so 700.8 becomes 700, and all three regions share it.
    const float h = static_cast<float>(static_cast<int>(a.height));
    // The strip takes 0.3 of the width and each bin half of the rest: a width of 1000 gives 350,
    // 300 and 350. The bins are equal in size, which placeExtraObject relies on. Filling the
    // regions anew also clears the picture and type that an earlier createBinObjects call wrote
    // into the bins.
    const float side = (1 - 0.3f) * 0.5f * a.width;
    leftBin = {o, Size(side, h), kLeftBin, 5001, ""};
    middleStrip = {Vec2(o.x + side, o.y), Size(0.3f * a.width, h), "", 0, ""};
    rightBin = {Vec2(o.x + side + 0.3f * a.width, o.y), Size(side, h), kRightBin, 5002, ""};
}

AttributeQuizSchema* SortItOut::getData() {
    objectCount = 8;
    computeRegions();
    Controls::GridSchema* strip = Controls::LayoutHelper::getLocationsInGrid(middleStrip.origin, middleStrip.size.height,
                                                                             middleStrip.size.width, Controls::LayoutGrid::Kind6, 4, 2);
    stripPositions = strip->locations;
    // The left bin's pieces take places 0 to 3 of this list and the right bin's take 4 to 7. The
    // shuffle is what mixes the two kinds in the strip; in grid order each kind would fill its own
    // half of the list.
    std::shuffle(stripPositions.begin(), stripPositions.end(), Utilities::getRandomGenerator());

    data.reset(static_cast<SortItOutData*>(requestQuizDataWithParser("SortItOut", &SortItOut::parseSortItOutData)));
    if (!data || data->sets.empty()) {
        log("SortItOut: no sets in \"%s\"; the quiz is skipped", QuizData::pathForQuiz("SortItOut").c_str());
        return nullptr;
    }
    // The sets were checked for being empty just above, so there is at least one to index. The
    // reference points into data and stays good only until data is reset.
    const SortItOutSet& set = data->sets[static_cast<size_t>(getCurrentSetIndex(static_cast<unsigned>(data->sets.size())))];
    setType = set.type;
    if (set.subtypes.size() < 2) skipSortSet(set, "fewer than two subtypes");

    auto quiz = std::make_unique<AttributeQuizSchema>();
    quiz->questionBarColor = data->titleBGColor;
    quiz->questionText = resourceLoader->format(resourceLoader->getLocString(set.qValue), set.customKey1, set.customKey2);
    quiz->questionAudio = resourceLoader->getAudio(set.bgMusicValue);
    // The first index drawn becomes the left bin and the second the right one, so a set with more
    // than two subtypes can give different pairs from play to play.
    std::vector<int> chosen;
    Utilities::getNRandomNumbers(chosen, 2, 0, static_cast<int>(set.subtypes.size()));
    const SortItOutSubtype& left = set.subtypes.at(static_cast<size_t>(chosen.at(0)));
    const SortItOutSubtype& right = set.subtypes.at(static_cast<size_t>(chosen.at(1)));
    // Both subtypes are checked before any sprite schema is created, so a skipped set leaves no
    // half-built pieces behind.
    for (const SortItOutSubtype* subtype : {&left, &right})
        if (subtype->objects.size() < kPerBin) skipSortSet(set, "subtype \"" + subtype->type + "\" has fewer than four objects");
    // The crops are copied into members because loadView needs them later and the sprite schemas
    // do not carry them.
    leftRectMeta = left.bgTextureRectMeta;
    rightRectMeta = right.bgTextureRectMeta;
    for (AttributeSpriteSchema* r : createBinObjects(left, leftBin, true)) quiz->spriteSchemas.push_back(r);
    for (AttributeSpriteSchema* r : createBinObjects(right, rightBin, false)) quiz->spriteSchemas.push_back(r);
    // Pieces and bins are compared on this key. createBinObjects stores the subtype's type under
    // it on both, so a piece of type "red" belongs to the bin of type "red".
    quiz->matchKeys.push_back(HoleKeys::DarkHoleHash);
    return quiz.release();
}

std::vector<AttributeSpriteSchema*> SortItOut::createBinObjects(const SortItOutSubtype& subtype, SortRegion& bin, bool left) {
    // bin is a reference to leftBin or rightBin, so these changes outlast the call: loadView reads
    // the type for the outline colour. The picture has to be settled before the pieces are built,
    // because each one records it under PeerUri.
    if (!subtype.background.empty()) bin.image = subtype.background;
    bin.type = subtype.type;
    (left ? leftExtraObject : rightExtraObject) = subtype.extraObject;

    auto* binSchema = new AttributeSpriteSchema();
    binSchema->imageUri = bin.image;
    binSchema->position = bin.origin;
    binSchema->fitSize = bin.size;
    binSchema->isHole = true;
    binSchema->isSolution = true;
    binSchema->isClickable = false;
    binSchema->attributes[HoleKeys::DarkHoleHash] = bin.type;
    binSchema->objectType = bin.type;
    binSchema->selector = left ? "leftBin" : "rightBin";
    // The pieces land in the bin above the button corners, so none comes to rest under home, next or hint.
    const float corner = std::max(0.0f, Utilities::getVisibleOrigin().y + buttonCornerSize().height - bin.origin.y);
    Controls::GridSchema* landing = Controls::LayoutHelper::getLocationsInGrid(
        Vec2(bin.origin.x, bin.origin.y + corner), bin.size.height - corner, bin.size.width, Controls::LayoutGrid::Kind6, 2, 2);
    // The size comes from the same 4 by 2 grid that gave the strip places, less 20 units so that
    // pieces in neighbouring rows keep a gap. A cell 175.5 high gives 155.
    const float objectSize = static_cast<float>(static_cast<int>(
        Controls::LayoutHelper::getLocationsInGrid(middleStrip.origin, middleStrip.size.height, middleStrip.size.width,
                                                   Controls::LayoutGrid::Kind6, 4, 2)->cellSize.height - 20));

    std::vector<SortItOutObject> objects = subtype.objects;
    // Shuffling a copy and taking the first four draws a random choice from a longer list and
    // leaves the loaded data in file order.
    std::shuffle(objects.begin(), objects.end(), Utilities::getRandomGenerator());
    std::vector<AttributeSpriteSchema*> out;
    for (size_t k = 0; k < kPerBin; ++k) {
        const std::string image = objects[k].path + "/" + objects[k].name;
        const Size natural = Utilities::getSpriteDimensions(image);
        auto* object = new AttributeSpriteSchema();
        object->imageUri = image;
        object->isDraggable = true;
        object->isHole = false;
        object->attributes[HoleKeys::DarkHoleHash] = subtype.type;
        object->attributes[HoleKeys::PeerUri] = bin.image;
        // The longer side is fitted to objectSize: a 310 by 200 picture with a size of 155 gets
        // the scale 0.5. A width of zero, as for a picture with no known size, gives 1 and avoids
        // a division by zero.
        object->scale = natural.width > 0 ? objectSize / std::max(natural.width, natural.height) : 1.0f;
        object->selectedScale = object->scale;
        object->zOrder = 802;
        object->zoomsOnTouch = true;
        object->selector = "sortObject";
        // The offset of kPerBin for the right bin keeps the two calls from using the same strip
        // place.
        const Vec2 at = stripPositions.at(left ? k : kPerBin + k);
        object->position = at;
        object->homePositions.push_back(at);
        // The bin gets one landing point for each piece, all from its own 2 by 2 grid, so four
        // sorted pieces have separate places to lie.
        binSchema->darkHolePoints.push_back(landing->locations.at(k));
        out.push_back(object);
    }
    out.push_back(binSchema);
    return out;
}

// The drawing order is bins at 800, dividers and decorations at 801, pieces at 802, so a piece
// passes over everything else added here while it is dragged.
void SortItOut::loadView(AttributeQuizSchema* quiz) {
    setColor(Color3B::WHITE);
    setOpacity(255);
    for (float x : {middleStrip.origin.x, middleStrip.origin.x + middleStrip.size.width}) {
        Node* divider = Node::create();
        // The shadow comes first in the list because children of equal order are drawn in the
        // order they were added, which puts the strip on top of it.
        for (const char* image : {kShadow, kStrip})
            if (Sprite* part = Sprite::create(image)) divider->addChild(part);
        divider->setPosition(x, middleStrip.origin.y + middleStrip.size.height * 0.5f);
        addChild(divider, 801);
    }
    for (AttributeSpriteSchema* record : quiz->spriteSchemas) {
        // The default right bin is drawn as the left bin's picture flipped. A subtype with a
        // background of its own has another imageUri and is shown as it is.
        const bool mirrored = record->isHole && record->imageUri == kRightBin;
        AttributeQuizBaseSprite* sprite = createAttributeSprite(record);
        if (!sprite) continue;
        if (mirrored) sprite->setTexture(kLeftBin);
        sprite->setPosition(record->position);
        if (record->isHole) {
            // The record does not say which bin it is, so the side follows from its position: the
            // left bin starts at the quiz area's left edge, the right one 65 per cent of the way
            // across.
            const bool left = record->position.x < Utilities::getVisibleOrigin().x + Utilities::getVisibleSize().width / 2;
            addTextureToRelease(record->imageUri);
            const BgTextureRectMeta& meta = left ? leftRectMeta : rightRectMeta;
            const Size box = sprite->getContentSize();
            // The crop is given in per cent of the full picture, so the content size has to be
            // read before this call, which replaces it with the size of the part shown. An x of 10
            // on a picture 400 wide starts the crop at 40.
            sprite->setTextureRect(Rect(meta.xAxisProportion * box.width / 100, meta.yAxisProportion * box.height / 100,
                                        box.width * leftRectMeta.horizontalProportion / 100,
                                        box.height * leftRectMeta.verticalProportion / 100));
            sprite->setFlippedX(mirrored);
            if (setType == "color") {
                // A colour bin is its outline in the colour of its kind.
                const std::string code = Controls::ColorPicker::getInstance()->getColorCode(left ? leftBin.type : rightBin.type);
                auto* outline = DrawNode::create();
                const Size c = sprite->getContentSize();
                outline->drawRect(Vec2(2, 2), Vec2(c.width - 2, c.height - 2), Color4F(Utilities::parseHexColor(code)));
                sprite->addChild(outline);
                // Only the bin's picture disappears. The outline is a child, and in cocos2d-x
                // opacity does not pass to children unless cascading is switched on.
                sprite->setOpacity(0);
            }
            // The record's position is the bin's lower left corner, so the anchor has to be there
            // too and not in the sprite's centre.
            sprite->setAnchorPoint(Vec2(0, 0));
            sprite->clickable = false;
            // The scale is taken from the cropped size, so it has to follow setTextureRect: a crop
            // 200 wide in a bin 350 wide gives 1.75. Each axis is scaled on its own, which fills
            // the bin even if the picture is stretched. The lower limit of 1 prevents a division
            // by zero.
            sprite->setScaleX(record->fitSize.width / std::max(1.0f, sprite->getContentSize().width));
            sprite->setScaleY(record->fitSize.height / std::max(1.0f, sprite->getContentSize().height));
            addChild(sprite, 800);
            placeExtraObject(record, left);
        } else {
            sprite->setScale(record->scale);
            addChild(sprite, 802);
        }
    }
}

void SortItOut::placeExtraObject(const AttributeSpriteSchema*, bool left) {
    // Decorations come in pairs: if either subtype has none, neither bin gets one.
    if (leftExtraObject.empty() || rightExtraObject.empty()) return;
    Sprite* extra = Sprite::create(left ? leftExtraObject : rightExtraObject);
    if (!extra) return;
    // The place is worked out for the left bin first. Letters and numbers put the decoration
    // against the bin's top edge, shapes in its centre, and colours far off the screen; a set of
    // another type leaves it at the layer's origin.
    Vec2 at(0, 0);
    if (setType == "alphanumeric")
        at = Vec2(leftBin.origin.x + leftBin.size.width * 0.5f, leftBin.origin.y + leftBin.size.height - extra->getContentSize().height * 0.5f);
    else if (setType == "shapes")
        at = Vec2(leftBin.origin.x + leftBin.size.width * 0.5f, leftBin.origin.y + leftBin.size.height * 0.5f);
    else if (setType == "color")
        at = Vec2(-1000, -1000);
    // Because the bins have equal size and height, moving by the distance between them gives the
    // same spot in the right bin. For colours only x changes, and y = -1000 still keeps the
    // decoration out of view.
    if (!left) at.x += rightBin.origin.x - leftBin.origin.x;
    extra->setPosition(at);
    extra->setOpacity(200);
    addChild(extra, 801);
}

// This handler plays the sound and nothing more; it neither moves the piece nor calls the base
// class.
void SortItOut::onIncorrectSpriteDrop(Node*) {
    // The framework counts the wrong attempt of this drop (once).
    Services::AudioManager::getInstance()->playAudioFromId("effect_card_flip");
}

// The sound is the same as for a wrong drop, so the sparkle is what tells the child that the piece
// was right. The call to the base class has to stay, or the sorted piece would not be counted.
void SortItOut::onSolutionSpriteClicked(Node* node) {
    Services::AudioManager::getInstance()->playAudioFromId("effect_card_flip");
    showSparkle(node);
    // A sorted picture is a right answer: the score counts it.
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
}

}  // namespace Quiz
}  // namespace QvApp
