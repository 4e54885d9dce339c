// Grids, number line and arrow; shapes, masks and slices.

#include <algorithm>

#include "cocos2d.h"
#include "controls/LayoutHelper.h"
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

namespace QvApp {
namespace Common {

namespace {

// Rows and columns of at least 1 whose product stays within the kit's limit.
bool usableGrid(int rows, int cols) {
    // The product is taken in long long, so huge requests cannot wrap: 50000 by 50000 is 2.5
    // billion, past a 32-bit int. Code after this check may divide by rows or cols and multiply
    // them as plain ints, as createBorderGrid and createSpriteSlice do.
    return rows >= 1 && cols >= 1 && static_cast<long long>(rows) * cols <= SpriteKit::kMaxParts;
}

// An opacity read with atoi where 0 (also what an absent value reads as) means fully opaque.
int opacityOr255(const Url* u, const char* key) {
    const int v = SpriteUri::toInt(u->getParam(key));
    // Values outside 1 to 255 come back as they are; createRectangleSprite keeps just their low
    // byte with & 0xff.
    return v == 0 ? 255 : v;
}

// Empty, white and black fill colours are replaced by cyan.
std::string fillColour(const std::string& colour) {
    // The comparison is on the exact text, so a white written differently from kWhite passes
    // through as its own colour.
    if (colour.empty() || colour == SpriteKit::kWhite || colour == SpriteKit::kBlack) return SpriteKit::cyan();
    return colour;
}

}  // namespace

// ---------------------------------------------------------------- grids, number line, arrow

GridSchema* PotpourriSprite::getGridLocations(Url* u) {
    // Null stands for both a null Url and an unusable row or column count; createGridSprite turns
    // it into its failure message.
    if (!u) return nullptr;
    const int rows = SpriteUri::toInt(u->getParam("nrow"));
    const int cols = SpriteUri::toInt(u->getParam("ncolumn"));
    if (!usableGrid(rows, cols)) return nullptr;
    // One and a half times "padding" comes off each dimension, half of it on each side. With
    // padding 20, h 300 and w 400, p is 30 and the grid covers 370 by 270 starting at (15, 15).
    // The factor is applied in double, so an odd padding keeps its fraction: 5 gives 7.5.
    const double p = SpriteUri::toInt(u->getParam("padding")) * 1.5;
    const float h = static_cast<float>(SpriteUri::toInt(u->getParam("h")) - p);
    const float w = static_cast<float>(SpriteUri::toInt(u->getParam("w")) - p);
    return LayoutHelper::getLocationsInGrid(Vec2(static_cast<float>(p / 2), static_cast<float>(p / 2)), h, w,
                                            LayoutGrid::Kind6, rows, cols);
}

// Builds a background rectangle with one box child per cell. The cells come from getGridLocations,
// which reads the counts, the padding and the size again from the same Url, so both methods must
// agree on the parameter names.
Node* PotpourriSprite::createGridSprite(Url* u) {
    const std::string bgColour = u->getParam("bgcolor");
    const std::string boxColour = u->getParam("boxcolor");
    const float h = static_cast<float>(SpriteUri::toInt(u->getParam("h")));
    const float w = static_cast<float>(SpriteUri::toInt(u->getParam("w")));
    const int opacity = opacityOr255(u, "opacity");
    const int bgOpacity = opacityOr255(u, "bgopacity");
    GridSchema* grid = getGridLocations(u);
    if (!grid)
        return SpriteKit::fail("\"nrow\" and \"ncolumn\" must be at least 1 (and the grid at most 1024 cells)",
                               u->getUri());
    // Child positions are measured from the background's lower left corner, and getGridLocations
    // measures its centres from the same corner with the padding already added, so they can be
    // used below without a shift.
    Sprite* bg = SpriteKit::rectangle(h, w, bgColour, bgOpacity);
    const Size cell = grid->cellSize;
    for (const Vec2& centre : grid->locations) {
        // Each box is 5 smaller than its cell both ways, which leaves a gap of 5 between
        // neighbours: a cell 60 wide and 40 high holds a box 55 wide and 35 high.
        Sprite* box = SpriteKit::rectangle(cell.height - 5, cell.width - 5, boxColour, opacity);
        box->setPosition(centre);
        bg->addChild(box);
    }
    const Size s = bg->getContentSize();
    // A Sprite is anchored at its middle by default, so a position of half its size puts its lower
    // left corner on the parent's origin. The other builders here place their result in the same
    // manner.
    bg->setPosition(s.width / 2, s.height / 2);
    return bg;
}

// Draws lines instead of boxes: a vertical one at the left edge of each column and a horizontal
// one at the lower edge of each row. With w 300 and 3 columns the vertical lines stand at x 0, 100
// and 200.
Node* PotpourriSprite::createBorderGrid(Url* u) {
    const int h = SpriteUri::toInt(u->getParam("h"));
    const int w = SpriteUri::toInt(u->getParam("w"));
    const int rows = SpriteUri::toInt(u->getParam("nrow"));
    const int cols = SpriteUri::toInt(u->getParam("ncolumn"));
    if (!usableGrid(rows, cols))
        return SpriteKit::fail("\"nrow\" and \"ncolumn\" must be at least 1 (and the grid at most 1024 cells)",
                               u->getUri());
    const Color4F colour = Utilities::parseHexColor4F(u->getParam("bgcolor"));
    // Both divisions are between ints, so the steps are whole numbers: w 100 with 3 columns gives
    // a step of 33. usableGrid has already ruled out a zero divisor.
    const float colStep = static_cast<float>(w / cols);
    const float rowStep = static_cast<float>(h / rows);
    Sprite* container = Sprite::create();
    // A Sprite made without a picture has no size, and children do not enlarge it, so the size
    // must be set by hand for whoever measures or scales the grid later.
    container->setContentSize(Size(static_cast<float>(w), static_cast<float>(h)));
    for (int i = 0; i < cols; ++i) {
        auto* line = DrawNode::create(2.0f);
        line->drawSegment(Vec2(i * colStep, 0), Vec2(i * colStep, static_cast<float>(h)), 2.0f, colour);
        container->addChild(line);
    }
    for (int j = 0; j < rows; ++j) {
        auto* line = DrawNode::create(2.0f);
        line->drawSegment(Vec2(0, j * rowStep), Vec2(static_cast<float>(w), j * rowStep), 2.0f, colour);
        container->addChild(line);
    }
    container->setPosition(w / 2.0f, h / 2.0f);
    return container;
}

// Builds a black bar 4 high and "length" wide, crossed by ticks. The objects of "number_set4"
// supply the tick heights and limit their number; their pictures are not drawn.
Node* PotpourriSprite::createNumberLine(Url* u) {
    const float length = static_cast<float>(SpriteUri::toInt(u->getParam("length")));
    const int n = SpriteUri::toInt(u->getParam("n"));
    // Asking about a grid of one row holds n between 1 and kMaxParts.
    if (!usableGrid(1, n)) return SpriteKit::fail("\"n\" must be at least 1", u->getUri());
    auto* set = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet("number_set4");
    if (!set) return SpriteKit::fail("no set \"number_set4\"", u->getUri());
    Sprite* line = SpriteKit::rectangle(4, length, SpriteKit::kBlack, 255);
    // The grid covers the bar itself, so every tick is centred on the bar's height and stands in
    // the middle of one of n equal cells: length 500 with n 5 makes cells 100 wide.
    GridSchema* grid = LayoutHelper::getLocationsInGrid(Vec2(0, 0), 4, length, LayoutGrid::Kind6, 1, n);
    // One tick per number picture, as long as there are places for them.
    const size_t ticks = std::min(set->objects.size(), grid->locations.size());
    for (size_t i = 0; i < ticks; ++i) {
        // The tick follows the recorded height of its number object, less 4. An object 64 high
        // gives a tick 60 high, which reaches 28 beyond the bar above and below.
        Sprite* tick = SpriteKit::rectangle(set->objects[i]->height - 4, 2, SpriteKit::kBlack, 255);
        tick->setPosition(grid->locations[i]);
        line->addChild(tick);
    }
    const Size s = line->getContentSize();
    line->setPosition(s.width / 2, s.height / 2);
    return line;
}

// Builds a plain black bar 4 high and "length" wide, the same rectangle that createNumberLine
// starts from, without ticks.
Node* PotpourriSprite::createArrowSprite(Url* u) {
    Sprite* bar =
        SpriteKit::rectangle(4, static_cast<float>(SpriteUri::toInt(u->getParam("length"))), SpriteKit::kBlack, 255);
    const Size s = bar->getContentSize();
    bar->setPosition(s.width / 2, s.height / 2);
    return bar;
}

// ---------------------------------------------------------------- shapes, masks, slices

Node* PotpourriSprite::createSpriteOp(Url* u) {
    Sprite* pic = SpriteKit::objectPicture(u->getParam("id"));
    if (!pic) return SpriteKit::fail("no picture for \"id\"", u->getUri());
    // The scale has to be set before the bounding box is read, because that box includes it. A
    // picture 200 wide at scale 0.5 measures 100 and is placed at x 50; measured first, it would
    // land at x 100.
    pic->setScale(getFloatParam(u, "scale", 1.0f));
    const Size s = pic->getBoundingBox().size;
    pic->setPosition(s.width / 2, s.height / 2);
    // A tint multiplies the picture's own colours, so the white default leaves them unchanged.
    pic->setColor(Utilities::parseHexColor(getStringParam(u, "color", SpriteKit::kWhite)));
    const int rotate = getIntParam(u, "rotate", 0);
    // The turn comes after the measuring, so the placement uses the upright size and the picture
    // then rotates about its middle, clockwise for positive degrees.
    if (rotate != 0) pic->setRotation(static_cast<float>(rotate));
    return pic;
}

Node* PotpourriSprite::createParamSprite(Url* u) {
    Sprite* pic = SpriteKit::objectPicture(u->getParam("id"));
    if (!pic) return SpriteKit::fail("no picture for \"id\"", u->getUri());
    // The bounding box counts a scale, so the placement still holds if the picture arrives already
    // scaled.
    const Size s = pic->getBoundingBox().size;
    pic->setPosition(s.width / 2, s.height / 2);
    return pic;
}

Node* PotpourriSprite::createRectangleSprite(Url* u) {
    const std::string colour = fillColour(u->getParam("color"));
    const int h = SpriteUri::toInt(u->getParam("h"));
    const int w = SpriteUri::toInt(u->getParam("w"));
    const int opacity = opacityOr255(u, "opacity");
    const std::string id = u->getParam("id");
    Sprite* pic = nullptr;
    // An absent "id" is fine and gives a bare rectangle; an "id" that leads to no picture fails
    // the whole sprite. The lookup runs inside the condition, after the empty test, and comes
    // before anything is built.
    if (!id.empty() && !(pic = SpriteKit::objectPicture(id)))
        return SpriteKit::fail("no picture for \"id\"", u->getUri());

    Sprite* container = Sprite::create();
    Sprite* rect = SpriteKit::rectangle(static_cast<float>(h), static_cast<float>(w), colour, opacity & 0xff);
    // The tag lets code that holds the container fetch the coloured rectangle with getChildByTag,
    // apart from the picture.
    rect->setTag(9898989);
    container->setContentSize(Size(static_cast<float>(w), static_cast<float>(h)));
    rect->setPosition(static_cast<float>(w / 2), static_cast<float>(h / 2));
    container->addChild(rect);
    if (pic) {
        pic->setPosition(w / 2.0f, h / 2.0f);
        container->addChild(pic);
    }
    container->setPosition(w / 2.0f, h / 2.0f);
    // A Sprite does not pass its opacity on to children by default, so the rectangle was given the
    // same value itself, and the picture keeps its own.
    container->setOpacity(static_cast<uint8_t>(opacity & 0xff));
    return container;
}

Node* PotpourriSprite::createCircleSprite(Url* u) {
    // The diameter is the smaller of the two sides, so the circle fits the requested area: h 80
    // and w 120 give 80. The outer max turns a negative size into 0.
    const float d =
        std::max(0.0f, std::min(SpriteUri::toFloat(u->getParam("h")), SpriteUri::toFloat(u->getParam("w"))));
    const std::string colour = fillColour(u->getParam("color"));
    const std::string id = u->getParam("id");
    Sprite* pic = nullptr;
    if (!id.empty() && !(pic = SpriteKit::objectPicture(id)))
        return SpriteKit::fail("no picture for \"id\"", u->getUri());

    Sprite* container = Sprite::create();
    auto* dot = DrawNode::create(2.0f);
    dot->drawDot(Vec2(d / 2, d / 2), d / 2, Utilities::parseHexColor4F(colour));
    container->setContentSize(Size(d, d));
    container->addChild(dot);
    if (pic) {
        pic->setPosition(d / 2, d / 2);
        // The picture is kept within three quarters of the diameter and is shrunk but not
        // enlarged. For d 100 the room is 75 square: a picture 150 square gets scale 0.5, while
        // one 60 square would get 1.25 and is left as it is.
        const float s = Utilities::getScaleF(pic->getContentSize(), Size(0.75f * d, 0.75f * d));
        if (s < 1) pic->setScale(s);
        container->addChild(pic);
    }
    container->setPosition(d / 2, d / 2);
    return container;
}

// Shows a window of the picture instead of the whole. It works from the file path, because
// Sprite::create cuts the window while loading, and it looks for the file first.
Node* PotpourriSprite::createRectMaskSprite(Url* u) {
    const std::string path = SpriteKit::objectImagePath(u->getParam("id"));
    const int x = SpriteUri::toInt(u->getParam("x"));
    const int y = SpriteUri::toInt(u->getParam("y"));
    const int w = SpriteUri::toInt(u->getParam("w"));
    const int h = SpriteUri::toInt(u->getParam("h"));
    if (path.empty() || !FileUtils::getInstance()->isFileExist(path))
        return SpriteKit::fail("no picture for \"id\"", u->getUri());
    if (w <= 0 || h <= 0) return SpriteKit::fail("\"w\" and \"h\" must be above 0", u->getUri());
    // The window is given in texture coordinates, which start at the top left and run downwards: y
    // 20 with h 40 takes the rows from 20 to 60 below the top edge.
    Sprite* pic = Sprite::create(
        path, Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)));
    if (!pic) return SpriteKit::fail("cannot cut the picture", u->getUri());
    pic->setPosition(static_cast<float>(w / 2), static_cast<float>(h / 2));
    return pic;
}

Node* PotpourriSprite::createMaskSprite(Url* u) {
    Sprite* pic = SpriteKit::objectPicture(u->getParam("bgid"));
    Sprite* mask = SpriteKit::objectPicture(u->getParam("maskid"));
    if (!pic || !mask) return SpriteKit::fail("no picture for \"bgid\" or \"maskid\"", u->getUri());
    const Size b = pic->getContentSize();
    // The canvas is 4 larger than the mask each way, which leaves a margin of 2 around it. A mask
    // 100 by 80 gets a canvas of 104 by 84 and is centred at (52, 42). The picture is placed by
    // its own size, with its lower left corner on the canvas corner.
    const Size m = mask->getContentSize() + Size(4, 4);
    pic->setPosition(b.width / 2, b.height / 2);
    mask->setPosition(m.width / 2, m.height / 2);
    auto* canvas = RenderTexture::create(static_cast<int>(m.width), static_cast<int>(m.height));
    if (!canvas) return SpriteKit::fail("cannot make the mask canvas", u->getUri());
    // The mask overwrites the canvas, alpha included. The picture then replaces what is there with
    // its own colours multiplied by the alpha already stored, so it vanishes where the mask is
    // transparent and shows in full where the mask is opaque. This depends on the mask being drawn
    // first.
    mask->setBlendFunc(BlendFunc{GL_ONE, GL_ZERO});
    pic->setBlendFunc(BlendFunc{GL_DST_ALPHA, GL_ZERO});
    // What is visited between begin and end is drawn into the canvas texture, not on the screen.
    // Neither sprite gets a parent; the result is a new sprite that holds on to the texture.
    canvas->begin();
    mask->visit();
    pic->visit();
    canvas->end();
    Sprite* result = Sprite::createWithTexture(canvas->getSprite()->getTexture());
    if (!result) return SpriteKit::fail("cannot make the masked picture", u->getUri());
    result->setPosition(m.width / 2, m.height / 2);
    result->setColor(Utilities::parseHexColor(getStringParam(u, "color", SpriteKit::kWhite)));
    // The texture of a RenderTexture is stored upside down, so the sprite is flipped to show it
    // upright.
    result->setFlippedY(true);
    return result;
}

Node* PotpourriSprite::createSpriteSlice(Url* u) {
    const int rows = SpriteUri::toInt(u->getParam("nrows"));
    const int cols = SpriteUri::toInt(u->getParam("ncols"));
    const int idx = SpriteUri::toInt(u->getParam("idx"));
    const int opacity = SpriteUri::intParam(u, "opacity", 255);
    std::string colour = u->getParam("color");
    const std::string border = u->getParam("border");
    if (!usableGrid(rows, cols)) return SpriteKit::fail("\"nrows\" and \"ncols\" must be at least 1", u->getUri());
    // Cells are numbered from 0: a grid of 2 rows and 3 columns accepts 0 to 5.
    if (idx < 0 || idx >= rows * cols) return SpriteKit::fail("\"idx\" outside the grid", u->getUri());

    std::string path = SpriteKit::objectImagePath(u->getParam("id"));
    if (SpriteUri::isSpriteUri(path)) {
        // A catalogue picture that is itself a sprite URI: slice the plain picture it names.
        Url inner(path);
        path = SpriteKit::objectImagePath(inner.getParam("id"));
        // The colour named inside the catalogue URI takes the place of the "color" given to the
        // slice.
        colour = SpriteKit::colorCode(inner.getParam("color"));
    }
    Sprite* pic = SpriteKit::picture(path);
    if (!pic) return SpriteKit::fail("no picture for \"id\"", u->getUri());
    const Size p = pic->getContentSize();
    GridSchema* grid = LayoutHelper::getLocationsInGrid(Vec2(0, 0), p.height, p.width, LayoutGrid::Kind6, rows, cols);
    // The layout helper may return no grid or fewer cells than asked for, so the index is tested
    // again against what it delivered.
    if (!grid || idx >= static_cast<int>(grid->locations.size()))
        return SpriteKit::fail("\"idx\" outside the grid", u->getUri());
    const Vec2 c = grid->locations[static_cast<size_t>(idx)];
    const Size cell = grid->cellSize;
    // Grid centres are measured from the bottom, texture rectangles from the top, so y is turned
    // over. In a picture 300 high with cells 100 high, a centre at y 250 gives 300 - 250 - 50 = 0,
    // the top strip, and a centre at y 50 gives 200, the bottom one.
    pic->setTextureRect(Rect(c.x - cell.width / 2, p.height - c.y - cell.height / 2, cell.width, cell.height));
    pic->setContentSize(cell);
    pic->setOpacity(static_cast<uint8_t>(opacity & 0xff));
    pic->setPosition(cell.width / 2, cell.height / 2);
    if (!colour.empty()) pic->setColor(Utilities::parseHexColor(colour));
    // The frame is on by default: an absent "border" counts as "true", and another value, such as
    // "false", leaves it off.
    if (border.empty() || border == "true") SpriteKit::frameNode(pic, "e6e6e6", 60);
    return pic;
}

}  // namespace Common
}  // namespace QvApp
