// Counting and number sprites; clock, spaceship and fish scenes; props and letter cards.

#include <algorithm>
#include <vector>

#include "cocos2d.h"
#include "controls/LayoutHelper.h"
#include "controls/QvLabel.h"
#include "controls/div.h"
#include "dom/DomUtils.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "sprites/PotpourriSprite.h"
#include "sprites/SpriteKitSupport.h"
#include "sprites/SpriteUri.h"
#include "utils/Url.h"
#include "utils/Utilities.h"

using namespace cocos2d;
using QvApp::Controls::GridSchema;
using QvApp::Controls::LayoutGrid;
using QvApp::Controls::LayoutHelper;
using QvApp::Controls::QvLabel;
using QvApp::RealWorld::RealWorldObjectMetaInfoStore;

namespace QvApp {
namespace Common {

namespace {

// letterPicture puts the letter in place of {0}.
const char* const kAlphabetSet1 = "common/alphabets/alphabet_set1/alphabet_set1_{0}.png";

// A catalogue object with its picture, for the scenes sized by an object's recorded size.
struct ObjectPicture {
    // The catalogue entry; its recorded width and height set the size of a scene, whatever the
    // picture itself measures.
    Schema::RealWorldObjectSchema* object = nullptr;
    // Null when the object is unknown or its picture cannot be had.
    Sprite* sprite = nullptr;
};

// A sprite is set just when the object was found, so a caller that has tested the sprite may also
// use the object. The scene builders below depend on this.
ObjectPicture lookUp(const std::string& id) {
    ObjectPicture p;
    p.object = RealWorldObjectMetaInfoStore::getInstance()->getObject(id);
    if (p.object) p.sprite = SpriteKit::picture(p.object->imagePath);
    return p;
}

// The object is read without a null test, so call this after the lookup has been checked.
Sprite* sceneContainer(const Schema::RealWorldObjectSchema* sizer, bool black) {
    return SpriteKit::invisibleBox(Size(sizer->width, sizer->height), black);
}

Sprite* letterPicture(const std::string& letter) {
    // The value becomes part of a file path, so it must be a plain token before the path is
    // formed. Null therefore means either a refused value or a missing picture, and the callers
    // report both with one message.
    if (!SpriteKit::isPlainToken(letter)) return nullptr;
    return SpriteKit::picture(Utilities::format(kAlphabetSet1, letter));
}

}  // namespace

// ---------------------------------------------------------------- counting and number sprites

Node* PotpourriSprite::createCountSprite(Url* u) {
    Sprite* bg = SpriteKit::objectPicture(u->getParam("bgid"));
    Sprite* number = SpriteKit::objectPicture(u->getParam("numid"));
    if (!bg || !number) return SpriteKit::fail("no picture for \"bgid\" or \"numid\"", u->getUri());
    // The selector is how other code can find the background inside the finished counter.
    DomUtils::setSelector(bg, "counter_background_sprite");
    const Size b = bg->getBoundingBox().size;
    // The box takes the background's size, so centring both children in it lines them up. The
    // background goes in first, because children of equal order are drawn in the order they were
    // added and the number must lie on top.
    auto* box = Controls::div::create(b);
    if (!box) return SpriteKit::fail("cannot make the counter box", u->getUri());
    // A layer places its corner at its position; centre it like the other built nodes so the
    // counter fills the sprite.
    box->setIgnoreAnchorPointForPosition(false);
    box->setAnchorPoint(Vec2(0.5f, 0.5f));
    box->addChildInCenter(bg);
    number->setColor(Utilities::parseHexColor(u->getParam("numcolor")));
    number->setScale(0.8f);
    box->addChildInCenter(number);
    box->setPosition(b.width * 0.5f, b.height * 0.5f);
    return box;
}

// Writes "innerText" over the middle of the picture named by "imageId". If the label cannot be
// made, the picture is still returned without it.
Node* PotpourriSprite::createTextOnly(Url* u) {
    Sprite* pic = SpriteKit::objectPicture(u->getParam("imageId"));
    if (!pic) return SpriteKit::fail("no picture for \"imageId\"", u->getUri());
    const Size bb = pic->getBoundingBox().size;
    pic->setPosition(bb.width / 2, bb.height / 2);
    const Size s = pic->getContentSize();
    const int given = SpriteUri::toInt(u->getParam("fontSize"));
    // Without a usable "fontSize" the letters take 35 percent of the picture's height, cut to a
    // whole number: a picture 200 high gives 70. Either size then passes through clampFontSize.
    const int size = given != 0 ? given : static_cast<int>(s.height * 0.35f);
    if (Label* label = QvLabel::createQuizTextLabel(u->getParam("innerText"),
                                                    SpriteKit::clampFontSize(static_cast<float>(size)))) {
        label->setColor(Utilities::parseHexColor(u->getParam("color")));
        // The label is a child, so its place is given in the picture's own unscaled space; that is
        // why it uses the content size and not the bounding box.
        label->setPosition(s.width / 2, s.height / 2);
        pic->addChild(label);
    }
    return pic;
}

// Stacks "nInstances" copies of one picture in a column, from the bottom up, inside an invisible
// container.
Node* PotpourriSprite::createReplicateSprite(Url* u) {
    const std::string path = SpriteKit::objectImagePath(u->getParam("imageRWOId"));
    const int n = getIntParam(u, "nInstances", 1);
    const float spacing = getFloatParam(u, "spacing", 0.0f);
    if (n < 1 || n > SpriteKit::kMaxParts) return SpriteKit::fail("\"nInstances\" must be at least 1", u->getUri());
    // This first picture serves to measure and to fail early; it is not added to the container.
    Sprite* measure = SpriteKit::picture(path);
    if (!measure) return SpriteKit::fail("no picture for \"imageRWOId\"", u->getUri());
    const Size s = measure->getBoundingBox().size;
    Sprite* container = Sprite::create();
    // The texture rectangle gives the empty sprite its size, with one spacing counted per copy:
    // three copies 50 high with spacing 10 make 180. Opacity 0 hides the container alone, since
    // children do not inherit it.
    container->setTextureRect(Rect(0, 0, s.width, n * s.height + n * spacing));
    container->setColor(Color3B(0, 0, 0));
    container->setOpacity(0);
    // Half a spacing lies below the first copy and half above the last. In the same example the
    // centres stand at y 30, 90 and 150, which leaves 5 free at either end.
    Vec2 p(s.width / 2, s.height / 2 + spacing / 2);
    for (int i = 0; i < n; ++i) {
        Sprite* copy = Sprite::create(path);
        copy->setPosition(p);
        container->addChild(copy);
        p.y += s.height + spacing;
    }
    const Size c = container->getContentSize();
    container->setPosition(c.width / 2, c.height / 2);
    return container;
}

// The inner bead becomes a child of the outer one, centred on it, so the pair moves and scales as
// one sprite. Its position is in the outer bead's space, while the equal position set on the outer
// bead is in its future parent's.
Node* PotpourriSprite::createTensAndOnesBeadSprite(Url* u) {
    Sprite* outer = SpriteKit::objectPicture(u->getParam("outerImageRWOId"));
    Sprite* inner = SpriteKit::objectPicture(u->getParam("innerImageRWOId"));
    if (!outer || !inner) return SpriteKit::fail("no bead pictures", u->getUri());
    const Size o = outer->getBoundingBox().size;
    inner->setPosition(o.width / 2, o.height / 2);
    outer->addChild(inner);
    outer->setPosition(o.width / 2, o.height / 2);
    return outer;
}

// Builds a card with "number" flowers in groups of five above a caption. The caption is made by
// createSpriteWithBoldTextOnly from the same Url, so its text, size and colours travel in the
// parameters of this sprite.
Node* PotpourriSprite::createNumberNamesOption(Url* u) {
    const int n = SpriteUri::toInt(u->getParam("number"));
    // The upper limit is five times kMaxParts because one flower picture holds up to five flowers,
    // which keeps the number of groups within kMaxParts.
    if (n < 1 || n > 5 * SpriteKit::kMaxParts) return SpriteKit::fail("\"number\" must be at least 1", u->getUri());
    // The second card is taken as soon as three groups are needed: 10 still makes two groups, 11
    // makes three.
    Sprite* card = SpriteKit::objectPicture(Utilities::format("quizchrome_set1_rectangle_{0}", n > 10 ? 2 : 1));
    if (!card) return SpriteKit::fail("no card picture", u->getUri());
    const Size c = card->getBoundingBox().size;
    const float margin = 10;
    // The caption gets the lower quarter of the card and the flowers the rest, each with a margin
    // of 10 inside; y runs upwards. On a card 400 high the caption area reaches from 10 to 90 and
    // the flower area from 110 to 390.
    GridSchema* textGrid = LayoutHelper::getLocationsInGrid(
        Rect(margin, margin, c.width - 2 * margin, c.height * 0.25f - 2 * margin), LayoutGrid::Kind6, 1, 1);
    const Rect flowerArea(margin, c.height * 0.25f + margin, c.width - 2 * margin, c.height * 0.75f - 2 * margin);

    // Full groups first, then the remainder: 13 gives 5, 5, 3, and 10 gives 5, 5 with no empty
    // group after them. As n is at least 1, the list is not empty and the grid has at least one
    // column.
    std::vector<int> groups(static_cast<size_t>(n / 5), 5);
    if (n % 5 != 0) groups.push_back(n % 5);
    GridSchema* grid =
        LayoutHelper::getLocationsInGrid(flowerArea, LayoutGrid::Kind6, 1, static_cast<int>(groups.size()));
    const size_t cells = std::min(groups.size(), grid->locations.size());
    for (size_t i = 0; i < cells; ++i) {
        Sprite* flowers = SpriteKit::objectPicture(Utilities::format("quizchrome_set1_flowers_{0}", groups[i]));
        if (!flowers) return SpriteKit::fail("no flower picture", u->getUri());
        flowers->setPosition(grid->locations[i]);
        flowers->setAnchorPoint(Vec2(0.5f, 0.5f));
        // Three or four groups share the card's width: each group keeps to its own cell.
        const float width = flowers->getContentSize().width;
        // Pictures that are too wide shrink to the cell, and narrower ones keep their size: 200
        // wide in a cell of 120 gives scale 0.6.
        if (width > grid->cellSize.width && width > 0) flowers->setScale(grid->cellSize.width / width);
        card->addChild(flowers);
    }
    // The caption arrives anchored at its lower left corner, as buildTextOnly leaves it, so the
    // anchor is moved to the middle below before it can be centred on a cell. A missing caption
    // does not stop the card.
    Node* text = createSpriteWithBoldTextOnly(u);
    if (text && textGrid && !textGrid->locations.empty()) {
        const Vec2 at = textGrid->locations[0];
        text->setPosition(at.x, at.y + 10);
        text->setAnchorPoint(Vec2(0.5f, 0.5f));
        card->addChild(text);
    }
    card->setPosition(c.width * 0.5f, c.height * 0.5f);
    return card;
}

// ---------------------------------------------------------------- clock, spaceship, fish

Node* PotpourriSprite::createTickTockClock(Url* u) {
    // All six parts are looked up before anything is built, so one missing picture fails the clock
    // as a whole.
    ObjectPicture flower = lookUp("quizchrome_set1_watch_orange_flower");
    ObjectPicture face = lookUp("quizchrome_set1_watch");
    ObjectPicture cap = lookUp("quizchrome_set1_watch_circle");
    ObjectPicture hour = lookUp("quizchrome_set1_watch_hour_hand");
    ObjectPicture minute = lookUp("quizchrome_set1_watch_minute_hand");
    ObjectPicture second = lookUp("quizchrome_set1_watch_second_hand");
    for (const ObjectPicture* p : {&flower, &face, &cap, &hour, &minute, &second})
        if (!p->sprite) return SpriteKit::fail("no clock picture", u->getUri());

    // The flower's recorded size sets the scene, and its middle is the shared centre for the other
    // parts, for the pivot of the hands and for the container's own position.
    Sprite* container = sceneContainer(flower.object, true);
    const Vec2 c(flower.object->width / 2, flower.object->height / 2);
    flower.sprite->setTag(100);
    // These parts have equal order, so the list is the drawing order: flower, face, cap. The hands
    // are added afterwards and lie over them.
    for (Sprite* s : {flower.sprite, face.sprite, cap.sprite}) {
        s->setPosition(c);
        s->setAnchorPoint(Vec2(0.5f, 0.5f));
        container->addChild(s);
    }
    const int minutes = SpriteUri::toInt(u->getParam("minutes"));
    const int hours = SpriteUri::toInt(u->getParam("hours"));
    DomUtils::setSelector(second.sprite, "TickTockClockSecondHand");
    const struct {
        Sprite* hand;
        // Degrees run clockwise from twelve. The hour hand moves 30 per hour and half a degree per
        // minute, the minute hand 6 per minute: 3:30 gives 105 and 180. Hours past 12 need no
        // wrapping, since 15:30 gives 465, which points the same way as 105. The second hand
        // starts upright.
        double degrees;
    } hands[] = {{second.sprite, 0.0}, {hour.sprite, hours * 30.0 + minutes * 0.5}, {minute.sprite, minutes * 6.0}};
    for (const auto& h : hands) {
        h.hand->setPosition(c);
        // The anchor at the middle of the lower edge makes each hand turn about its end at the
        // clock's centre, not about its own middle.
        h.hand->setAnchorPoint(Vec2(0.5f, 0.0f));
        h.hand->setRotation(static_cast<float>(h.degrees));
        container->addChild(h.hand);
    }
    container->setPosition(c);
    return container;
}

Node* PotpourriSprite::createAlienSpaceship(Url* u) {
    ObjectPicture ship = lookUp("quizchrome_set1_spaceship");
    ObjectPicture beam = lookUp("quizchrome_set1_spaceship_beam");
    ObjectPicture light = lookUp("quizchrome_set1_spaceship_light_frame_1");
    if (!ship.sprite || !beam.sprite || !light.sprite) return SpriteKit::fail("no spaceship picture", u->getUri());
    Sprite* container = sceneContainer(ship.object, true);
    const Vec2 c(ship.object->width / 2, ship.object->height / 2);
    // The colour tints the ship alone; the beam and the light keep their own colours.
    ship.sprite->setColor(Utilities::parseHexColor(u->getParam("color")));
    const struct {
        Sprite* part;
        // Serves as both drawing order and tag. The beam at 99 lies behind the ship at 100, and
        // the light at 101 in front, whatever their order in this list.
        int order;
        const char* selector;
    } parts[] = {
        {ship.sprite, 100, "spaceship"}, {beam.sprite, 99, "spaceshipbeam"}, {light.sprite, 101, "spaceshiplight"}};
    for (const auto& p : parts) {
        p.part->setPosition(c);
        p.part->setAnchorPoint(Vec2(0.5f, 0.5f));
        p.part->setTag(p.order);
        DomUtils::setSelector(p.part, p.selector);
        container->addChild(p.part, p.order);
    }
    container->setPosition(c);
    return container;
}

Node* PotpourriSprite::createFishesInBubble(Url* u) {
    int n = SpriteUri::toInt(u->getParam("numberOfFishes"));
    // A count out of range is logged and brought back, not refused: 8 becomes 6 and -1 becomes 0,
    // which shows an empty bubble.
    if (n < 0 || n > 6) {
        cocos2d::log("PotpourriSprite: \"numberOfFishes\" %d kept within 0 to 6: %s", n, u->getUri().c_str());
        n = std::min(std::max(n, 0), 6);
    }
    // Pictures are mirrored unless "face" is exactly "right", so an absent value mirrors them too.
    // The bubble and the fish share this flag and turn together.
    const bool mirrored = u->getParam("face") != "right";
    ObjectPicture bubble = lookUp("quizchrome_set1_blured_ellipse");
    if (!bubble.sprite) return SpriteKit::fail("no bubble picture", u->getUri());
    const float w = bubble.object->width;
    const float h = bubble.object->height;
    Sprite* container = sceneContainer(bubble.object, false);
    const Vec2 c(w / 2, h / 2);
    // The six cells cover the middle of the bubble, 85 percent of its width and half its height.
    // For a bubble 400 by 200 that is x from 30 to 370 and y from 50 to 150.
    GridSchema* grid = LayoutHelper::getLocationsInGrid(Rect(c.x - 0.425f * w, c.y - 0.25f * h, 0.85f * w, 0.5f * h),
                                                        LayoutGrid::Kind6, 2, 3);
    bubble.sprite->setPosition(c);
    bubble.sprite->setTag(60);
    bubble.sprite->setFlippedX(mirrored);

    std::vector<std::string> fish;
    // The six places get pictures 5, 6, 7, 8, 5, 6, so two of the four kinds come twice.
    for (int i = 0; i < 6; ++i) fish.push_back(Utilities::format("sea_animal_set1_fish_{0}", i % 4 + 5));
    // The shuffle decides which picture belongs to which cell; the random numbers below decide
    // which cells are filled. The same k then indexes both lists.
    std::shuffle(fish.begin(), fish.end(), Utilities::getRandomGenerator());
    for (int k : Utilities::getNRandomNumbersV1(n, 0, 6)) {
        // Guards both lookups by k; such a place is logged and skipped, and the scene goes on with
        // fewer fish.
        if (k < 0 || k >= 6 || k >= static_cast<int>(grid->locations.size())) {
            cocos2d::log("PotpourriSprite: fish place %d is not one of the six cells", k);
            continue;
        }
        Sprite* f = SpriteKit::objectPicture(fish[static_cast<size_t>(k)]);
        if (!f) return SpriteKit::fail("no fish picture", u->getUri());
        f->setPosition(grid->locations[static_cast<size_t>(k)]);
        f->setScale(0.6f);
        f->setFlippedX(mirrored);
        container->addChild(f);
    }
    // The bubble is the fish's water, behind them: its pale see-through blue drawn over them would
    // tint every fish.
    container->addChild(bubble.sprite, -1);
    container->setPosition(c);
    return container;
}

// ---------------------------------------------------------------- props and letter cards

Node* PotpourriSprite::createWoodenLogSprite(Url* u) {
    Sprite* log = SpriteKit::picture("common/chrome/quiz/wood_log.png");
    if (!log) return SpriteKit::fail("no log picture", u->getUri());
    const int h = SpriteUri::toInt(u->getParam("h"));
    const int w = SpriteUri::toInt(u->getParam("w"));
    const std::string id = u->getParam("id");
    const Size l = log->getBoundingBox().size;
    // The log is fitted into w by h by the smaller ratio, which keeps its shape: a log 400 by 100
    // asked for at 200 by 100 gets min(0.5, 1) = 0.5. If either side is 1 or less, or absent, it
    // keeps its own size.
    if (h > 1 && w > 1 && l.width > 0 && l.height > 0) log->setScale(std::min(w / l.width, h / l.height));
    if (!id.empty()) {
        Sprite* pic = SpriteKit::objectPicture(id);
        if (!pic) return SpriteKit::fail("no picture for \"id\"", u->getUri());
        // l was read before the scaling, and that is right for children: they are placed in the
        // log's unscaled space and shrink along with it.
        pic->setPosition(l.width / 2, l.height / 2);
        // The picture on the log is the one the child matches (a colour, a fruit, a number): drawn
        // whole, not faded into the wood, so that it keeps its own colours.
        pic->setScale(0.7f);
        log->addChild(pic);
    }
    if (u->getParam("flag") == "true") {
        Sprite* flag = SpriteKit::picture("common/chrome/quiz/flag.png");
        if (!flag) return SpriteKit::fail("no flag picture", u->getUri());
        const Size f = flag->getContentSize();
        // The flag is centred on the log's right edge, with its foot 5 below the top edge. For a
        // log 100 high and a flag 60 high the centre is at y 125, so the flag starts at 95.
        flag->setPosition(l.width, l.height - 5 + f.height / 2);
        log->addChild(flag);
    }
    log->setPosition(l.width / 2, l.height / 2);
    return log;
}

// Joins a base and a tinted flower in one container. The flower is added second, so it covers the
// base where they overlap.
Node* PotpourriSprite::createFlowerPlantSprite(Url* u) {
    const std::string code = SpriteKit::colorCode(u->getParam("color"));
    Sprite* base = SpriteKit::picture("common/chrome/quiz/flower_base_0.png");
    Sprite* flower = SpriteKit::picture("common/chrome/quiz/flower_1.png");
    if (!base || !flower) return SpriteKit::fail("no flower plant picture", u->getUri());
    Sprite* container = Sprite::create();
    const Size b = base->getBoundingBox().size;
    const Size f = flower->getBoundingBox().size;
    // The container is the base plus half the flower each way. With a base 100 by 100 and a flower
    // 80 by 80 it is 140 by 140; the base is centred at (90, 50) in the lower right, and the
    // flower at (50, 90), up and to the left by half its own size.
    const Size t(f.width / 2 + b.width, f.height / 2 + b.height);
    base->setPosition(t.width - b.width / 2, b.height / 2);
    container->addChild(base);
    flower->setPosition(base->getPosition() + Vec2(-f.width / 2, f.height / 2));
    flower->setColor(Utilities::parseHexColor(code));
    container->addChild(flower);
    container->setPosition(t.width / 2, t.height / 2);
    container->setContentSize(t);
    return container;
}

// Builds a row of "n" faint pan shapes on an invisible strip of h by w, which supplies the size
// and the parent.
Node* PotpourriSprite::createPanStrip(Url* u) {
    const float h = SpriteUri::toFloat(u->getParam("h"));
    const float w = SpriteUri::toFloat(u->getParam("w"));
    const int n = SpriteUri::toInt(u->getParam("n"));
    if (n < 1 || n > SpriteKit::kMaxParts) return SpriteKit::fail("\"n\" must be at least 1", u->getUri());
    // The file is looked for once, ahead of the loop that makes a new sprite from it for each
    // cell.
    if (!FileUtils::getInstance()->isFileExist("common/chrome/quiz/top_bar_pan.png"))
        return SpriteKit::fail("no pan picture", u->getUri());
    Sprite* strip = SpriteKit::rectangle(h, w, SpriteKit::kBlack, 0);
    GridSchema* grid = LayoutHelper::getLocationsInGrid(Vec2(0, 0), h, w, LayoutGrid::Kind6, 1, n);
    // Taking 2 off the cell's width keeps neighbouring pans apart: w 300 with n 3 gives cells of
    // 100 and room for a pan of 98.
    const Size cell(grid->cellSize.width - 2, grid->cellSize.height);
    for (size_t i = 0; i < grid->locations.size(); ++i) {
        Sprite* pan = Sprite::create("common/chrome/quiz/top_bar_pan.png");
        pan->setPosition(grid->locations[i]);
        pan->setScale(Utilities::getScaleF(pan->getContentSize(), cell));
        // A black tint wipes out the picture's colours but keeps its transparency, so what remains
        // is a silhouette, shown at 75 of 255.
        pan->setColor(Utilities::parseHexColor(SpriteKit::kBlack));
        pan->setOpacity(75);
        strip->addChild(pan);
    }
    const Size s = strip->getContentSize();
    strip->setPosition(s.width / 2, s.height / 2);
    return strip;
}

Node* PotpourriSprite::createBalanceSprite(Url* u) {
    Sprite* machine = SpriteKit::picture("common/chrome/quiz/weighing_machine.png");
    if (!machine) return SpriteKit::fail("no weighing machine picture", u->getUri());
    const Size m = machine->getContentSize();
    const float w = static_cast<float>(SpriteUri::toInt(u->getParam("w")));
    const float h = static_cast<float>(SpriteUri::toInt(u->getParam("h")));
    // m is the size before scaling, which is what the fitting factor has to be computed from.
    machine->setScale(Utilities::getScaleF(m, Size(w, h)));
    machine->setPosition(m.width / 2, m.height / 2);
    return machine;
}

// Nests three pictures: the letter sits in the inner card and the inner card in the outer one.
// Each position is therefore given in the space of its direct parent.
Node* PotpourriSprite::createCardAlphabet(Url* u) {
    Sprite* inner = SpriteKit::picture("common/chrome/quiz/inner_card.png");
    Sprite* card = SpriteKit::picture("common/chrome/quiz/card.png");
    Sprite* letter = letterPicture(u->getParam("alphabet"));
    if (!inner || !card) return SpriteKit::fail("no card picture", u->getUri());
    if (!letter) return SpriteKit::fail("no letter picture for \"alphabet\"", u->getUri());
    const Size c = card->getContentSize();
    card->setPosition(c.width / 2, c.height / 2);
    const Size i = inner->getContentSize();
    // The random colour goes to the inner card and stays there, since a node does not pass its
    // colour to children by default; the letter keeps its own.
    inner->setColor(SpriteKit::randomDarkColor());
    inner->setPosition(c.width / 2, c.height / 2 + 10);
    letter->setPosition(i.width / 2, i.height / 2);
    letter->setScale(1.2f);
    card->addChild(inner);
    inner->addChild(letter);
    return card;
}

// Unlike createCardAlphabet, the letter itself takes the random dark colour and the paper stays as
// drawn.
Node* PotpourriSprite::createStickerAlphabet(Url* u) {
    Sprite* sticker = SpriteKit::picture("common/chrome/quiz/paper_sticker.png");
    Sprite* letter = letterPicture(u->getParam("alphabet"));
    if (!sticker) return SpriteKit::fail("no sticker picture", u->getUri());
    if (!letter) return SpriteKit::fail("no letter picture for \"alphabet\"", u->getUri());
    const Size s = sticker->getContentSize();
    sticker->setPosition(s.width / 2, s.height / 2);
    letter->setColor(SpriteKit::randomDarkColor());
    letter->setPosition(s.width / 2, s.height / 2);
    letter->setScale(1.2f);
    sticker->addChild(letter);
    return sticker;
}

}  // namespace Common
}  // namespace QvApp
