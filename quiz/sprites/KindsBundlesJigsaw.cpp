// Bundle and colour-ball sprites; jigsaw pieces and rectangle tiles.

#include <algorithm>
#include <cmath>

#include "cocos2d.h"
#include "controls/QvLabel.h"
#include "dom/DomUtils.h"
#include "sprites/PotpourriSprite.h"
#include "sprites/SpriteKitSupport.h"
#include "sprites/SpriteUri.h"
#include "utils/Url.h"
#include "utils/Utilities.h"

using namespace cocos2d;
using QvApp::Controls::QvLabel;

namespace QvApp {
namespace Common {

namespace {

// The smaller of the two ratios that fit `part` into `box`; 1 for an empty part.
float fitRatio(const Size& box, const Size& part) {
    // Guards the divisions below against a picture without a size.
    if (part.width <= 0 || part.height <= 0) return 1.0f;
    // A 50 by 20 part in a 100 by 60 box gives ratios 2 and 3; the result 2 makes it 100 by 40,
    // which still fits both ways.
    return std::min(box.width / part.width, box.height / part.height);
}

// A picture for an optional id: true with a null sprite for an empty id, false when the id names
// no picture.
bool optionalPicture(const std::string& id, Sprite** out) {
    *out = nullptr;
    if (id.empty()) return true;
    *out = SpriteKit::objectPicture(id);
    return *out != nullptr;
}

}  // namespace

// ---------------------------------------------------------------- bundles and colour balls

Node* PotpourriSprite::createBundleSprite(Url* u) {
    // Nests up to four layers: an empty container holds the background, the background holds the
    // box, and the picture and title go into the box or, without one, into the background.
    const std::string bgColour = u->getParam("bgColor");
    const std::string boxColour = u->getParam("boxColor");
    const std::string imgColour = u->getParam("imgColor");
    const std::string title = u->getParam("title");
    const float fontSize = SpriteKit::clampFontSize(static_cast<float>(SpriteUri::intParam(u, "titleFontSize", 24)));
    // This is taken off a scale factor, so it is not a distance in points.
    const float innerPadding = SpriteUri::floatParam(u, "innerPadding", 0.2f);

    Sprite* bg = nullptr;
    Sprite* box = nullptr;
    Sprite* pic = nullptr;
    if (!optionalPicture(u->getParam("bgId"), &bg) || !optionalPicture(u->getParam("boxId"), &box) ||
        !optionalPicture(u->getParam("imgId"), &pic))
        return SpriteKit::fail("a bundle id names no picture", u->getUri());
    // The box is added as a child of the background and is placed by its size, so it cannot stand
    // alone.
    if (box && !bg) return SpriteKit::fail("a bundle box needs a background (\"bgId\")", u->getUri());

    Sprite* container = Sprite::create();
    Size b;
    if (bg) {
        DomUtils::setSelector(bg, "bundle_background_sprite");
        b = bg->getBoundingBox().size;
        bg->setTag(8888);
        bg->setPosition(b.width / 2, b.height / 2);
        if (!bgColour.empty()) bg->setColor(Utilities::parseHexColor(bgColour));
        container->addChild(bg);
    }
    Size x;
    if (box) {
        DomUtils::setSelector(box, "bundle_inner_sprite");
        box->setTag(9898989);
        x = box->getBoundingBox().size;
        box->setPosition(b.width / 2, b.height / 2);
        if (!boxColour.empty()) box->setColor(Utilities::parseHexColor(boxColour));
        bg->addChild(box);
    }
    Size p;
    if (pic) {
        // Measured before any scaling, since a bounding box includes the node's scale and the
        // ratios below need the natural size.
        p = pic->getBoundingBox().size;
        if (!imgColour.empty()) pic->setColor(Utilities::parseHexColor(imgColour));
    }
    Label* label = nullptr;
    if (!title.empty()) {
        label = QvLabel::createBoldTextLabel(title, fontSize);
        if (label) {
            DomUtils::setSelector(label, "bundle_label_text");
            label->setColor(Utilities::parseHexColor(SpriteKit::kBlack));
        }
    }

    if (box) {
        if (pic && label) {
            // With a 100 by 100 box and padding 0.2, a 50 by 50 picture gets 2 - 0.2 = 1.8 and
            // shows 90 wide, while a 200 by 200 one gets 0.5 - 0.2 = 0.3 and shows 60 wide. The
            // padding must stay below the ratio for a positive scale.
            pic->setScale(fitRatio(x, p) - innerPadding);
            // The picture moves up 10 points and the title sits 5 points above the box's lower
            // edge, which keeps them apart.
            pic->setPosition(x.width / 2, x.height / 2 + 10);
            label->setPosition(x.width / 2, 5);
            box->addChild(pic);
            box->addChild(label);
        } else if (label) {
            label->setPosition(x.width / 2, x.height / 2);
            box->addChild(label);
        } else if (pic) {
            // Just the width decides: in a 100 wide box an 80 wide picture is scaled to 0.7 and
            // shows 56 wide, while a 60 wide one keeps its size.
            const float scale = (x.width > 0 && p.width / x.width > 0.7f) ? 0.7f : 1.0f;
            pic->setScale(scale);
            pic->setPosition(x.width / 2, x.height / 2);
            box->addChild(pic);
        }
    } else if (bg) {
        // Without a box there is room for one item: when both are given, the title is shown and
        // the picture is left out.
        if (label) {
            label->setPosition(b.width / 2, b.height / 2);
            bg->addChild(label);
        } else if (pic) {
            pic->setScale(fitRatio(b, p) - innerPadding);
            pic->setPosition(b.width / 2, b.height / 2);
            bg->addChild(pic);
        }
    }
    // Without a background the size is still zero and nothing has been attached, so the result is
    // an empty container of size zero.
    container->setContentSize(b);
    container->setPosition(b.width / 2, b.height / 2);
    return container;
}

Node* PotpourriSprite::createColorballSprite(Url* u) {
    const std::string title = u->getParam("title");
    const std::string bgColour = u->getParam("bgColor");
    const float fontSize = SpriteKit::clampFontSize(static_cast<float>(SpriteUri::toInt(u->getParam("titleFontSize"))));
    Sprite* ball = SpriteKit::objectPicture(u->getParam("bgId"));
    if (!ball) return SpriteKit::fail("no ball picture for \"bgId\"", u->getUri());
    Sprite* fg = nullptr;
    optionalPicture(u->getParam("foregroundId"), &fg);  // no foreground when it names nothing

    DomUtils::setSelector(ball, "bundle_background");
    const Size w = ball->getBoundingBox().size;
    // The word "no_color" keeps the picture's own colours; any other value, an empty one too, goes
    // to the colour parser.
    if (bgColour != "no_color") ball->setColor(Utilities::parseHexColor(bgColour));
    if (!title.empty()) {
        if (Label* label = QvLabel::createTextLabel(title, fontSize)) {
            label->setColor(Color3B::BLACK);
            // A little right of and above the exact middle: on a 200 by 200 ball the title's
            // centre is at (105, 110).
            label->setPosition(w.width * 0.525f, w.height * 0.55f);
            // The title stands in the ball's middle: at its size when it fits there, else shrunk to.
            const Size text = label->getContentSize();
            // On a 200 by 200 ball the title may take 110 by 80 points. A 220 by 40 text gives 0.5
            // and 2, so it is scaled by 0.5; the 1.0 in the list stops small titles from growing.
            if (text.width > 0 && text.height > 0)
                label->setScale(std::min({1.0f, 0.55f * w.width / text.width, 0.4f * w.height / text.height}));
            DomUtils::setSelector(label, "bundle_label_text");
            ball->addChild(label);
        }
    }
    if (fg) {
        // Added after the title at the same z order, so the foreground is drawn over it.
        fg->setPosition(w.width / 2, w.height / 2);
        DomUtils::setSelector(fg, "bundle_foreground");
        ball->addChild(fg);
    }
    // Puts the ball's lower left corner on its position; the children are placed in the ball's own
    // coordinates and do not move with the anchor.
    ball->setAnchorPoint(Vec2(0, 0));
    return ball;
}

// ---------------------------------------------------------------- jigsaw pieces

Node* PotpourriSprite::createJigsawSprite(Url* u) {
    // Cuts one piece in three stages: mask and picture are drawn into an off-screen canvas, the
    // mask's rectangle is taken from the canvas as a sprite, and that sprite goes into a holder,
    // which may be a border, with an optional title and small picture on top.
    const std::string maskId = u->getParam("maskId");
    const std::string border = u->getParam("borderId");
    const int rows = SpriteUri::toInt(u->getParam("nRows"));
    const int cols = SpriteUri::toInt(u->getParam("nCols"));
    const int rowIndex = SpriteUri::toInt(u->getParam("rowIndex"));
    const int colIndex = SpriteUri::toInt(u->getParam("colIndex"));
    const std::string labelText = u->getParam("label");
    const std::string bgColour = u->getParam("bgcolor");
    // Both counts are divisors below. The row and column indexes count from 0 and are not checked
    // against them.
    if (rows < 1 || cols < 1) return SpriteKit::fail("\"nRows\" and \"nCols\" must be at least 1", u->getUri());

    Sprite* pic = SpriteKit::objectPicture(u->getParam("bgId"));
    Sprite* mask = SpriteKit::objectPicture(maskId);
    if (!pic || !mask) return SpriteKit::fail("no picture for \"bgId\" or \"maskId\"", u->getUri());
    Sprite* holder = nullptr;
    // "borderId" works as a switch: any non-empty value asks for a border, but the picture's name
    // is built from the mask, so mask "m7" needs "m7_border".
    if (!border.empty()) {
        holder = SpriteKit::objectPicture(maskId + "_border");
        if (!holder) return SpriteKit::fail("no border picture \"" + maskId + "_border\"", u->getUri());
    }
    Sprite* img = nullptr;
    if (!optionalPicture(u->getParam("imgId"), &img)) return SpriteKit::fail("no picture for \"imgId\"", u->getUri());

    const Size b = pic->getContentSize();
    const Size m = mask->getContentSize();
    // A mask larger than its cell may be laid centred on the cell ("centred"): what it holds past
    // the cell (the knobs that reach into the neighbours) shows the neighbours' part of the picture.
    // The canvas keeps that much room round the picture, empty, so a mask never reads past it.
    // The sizes come from pixels over the screen's scale (145 points may read 144.99998): the room is
    // rounded to a whole point, not cut down, or the picture would sit a point off its mask.
    const bool centred = u->getParam("centred") == "true";
    // For a 400 wide picture in 4 columns and a 140 wide mask the room is (140 - 100) / 2 = 20 on
    // each side. A mask smaller than the cell gives 0, not a negative shift.
    const float padX = centred ? std::max(0.0f, std::round((m.width - b.width / cols) / 2)) : 0.0f;
    const float padY = centred ? std::max(0.0f, std::round((m.height - b.height / rows) / 2)) : 0.0f;
    // The mask goes to the cell's corner without the padding, which is what centres it. With the
    // sizes above, column 1 puts the mask at 100 to 240, while the picture, shifted by 20, has
    // that cell at 120 to 220.
    const float x = b.width / cols * colIndex;
    // The canvas counts upwards from its lower edge, so row 0 is the bottom row of the picture.
    const float y = b.height / rows * rowIndex;
    pic->setAnchorPoint(Vec2(0, 0));
    pic->setPosition(padX, padY);
    mask->setAnchorPoint(Vec2(0, 0));
    mask->setPosition(x, y);

    // The mask writes its alpha, then the picture keeps only what lies under it.
    mask->setBlendFunc(BlendFunc{GL_ONE, GL_ZERO});
    // Turns smoothing off for the texture itself, so other sprites that draw from the same texture
    // are affected too.
    if (mask->getTexture()) mask->getTexture()->setAliasTexParameters();
    // The picture's colour is multiplied by the alpha already on the canvas and the mask's own
    // colour is dropped: alpha 0.5 leaves half the colour, alpha 0 leaves nothing. This is why the
    // mask must be visited first.
    pic->setBlendFunc(BlendFunc{GL_DST_ALPHA, GL_ZERO});
    auto* canvas = RenderTexture::create(static_cast<int>(b.width + 2 * padX), static_cast<int>(b.height + 2 * padY));
    if (!canvas) return SpriteKit::fail("cannot make the piece canvas", u->getUri());
    canvas->begin();
    mask->visit();
    pic->visit();
    canvas->end();

    // A canvas texture is stored bottom row first, so the y used to place the mask also finds it
    // when the rectangle is cut.
    Sprite* piece = Sprite::createWithTexture(canvas->getSprite()->getTexture(), Rect(x, y, m.width, m.height), false);
    if (!piece) return SpriteKit::fail("cannot cut the piece", u->getUri());
    if (!holder) {
        // Without a border a plain sprite of the piece's size takes the holder's place, so callers
        // get the same nesting. Opacity 0 hides the holder alone, because opacity is not passed on
        // to children by default.
        holder = Sprite::create();
        holder->setTextureRect(piece->getTextureRect());
        holder->setOpacity(0);
    }
    const Size h = holder->getBoundingBox().size;
    piece->setPosition(h.width / 2, h.height / 2);
    // Turns the upside-down canvas content upright. The flip applies to the texture, so the title
    // and small picture added below are not mirrored.
    piece->setFlippedY(true);
    // The canvas holds the picture times the mask's alpha (premultiplied): drawn as such, the soft
    // rim of a piece laid over its neighbour blends into it instead of drawing a dark hairline.
    if (centred) {
        piece->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
        // With premultiplied colours a fade must lower the colour along with the alpha, or the
        // piece would look too bright while half transparent.
        piece->setOpacityModifyRGB(true);
    }
    const Size q = piece->getBoundingBox().size;
    if (!bgColour.empty()) piece->setColor(Utilities::parseHexColor(bgColour));
    if (!labelText.empty()) {
        if (Label* label = QvLabel::createBoldTextLabel(labelText, 32)) {
            label->setColor(Utilities::parseHexColor(u->getParam("color")));
            // The title is 12 points right of the middle and the small picture below is 12 left,
            // so they can share a piece: on a 140 wide mask they stand at 82 and 58.
            label->setPosition(m.width / 2 + 12, m.height / 2 + 5);
            label->setHorizontalAlignment(TextHAlignment::LEFT);
            label->setVerticalAlignment(TextVAlignment::TOP);
            piece->addChild(label);
        }
    }
    if (img) {
        const Size p = img->getBoundingBox().size;
        img->setPosition(m.width / 2 - 12, m.height / 2);
        // In a 140 by 140 piece a 100 by 100 picture gets 1.4 - 0.4 = 1 and keeps its size. The
        // ratio must be above 0.4 for the scale to stay positive.
        img->setScale(fitRatio(q, p) - 0.4f);
        piece->addChild(img);
    }
    holder->setPosition(h.width / 2, h.height / 2);
    // As a child at z order 0 the piece is drawn over the border picture.
    holder->addChild(piece);
    return holder;
}

// Cuts a rectangle out of an object picture and lays it on two stacked tiles. The mask tile is
// drawn as an ordinary picture behind the cut and does not clip it.
Node* PotpourriSprite::createJ3lRectMaskSprite(Url* u) {
    Sprite* maskTile = SpriteKit::picture("common/chrome/quiz/mask_tile.png");
    Sprite* jigsawTile = SpriteKit::picture("common/chrome/quiz/jigsaw_tile.png");
    const std::string path = SpriteKit::objectImagePath(u->getParam("id"));
    const int h = SpriteUri::toInt(u->getParam("h"));
    const int w = SpriteUri::toInt(u->getParam("w"));
    const int x = SpriteUri::toInt(u->getParam("x"));
    const int y = SpriteUri::toInt(u->getParam("y"));
    if (!maskTile || !jigsawTile) return SpriteKit::fail("no tile pictures", u->getUri());
    if (path.empty() || !FileUtils::getInstance()->isFileExist(path))
        return SpriteKit::fail("no picture for \"id\"", u->getUri());
    // A zero width would also make the scale below divide by zero.
    if (w <= 0 || h <= 0) return SpriteKit::fail("\"w\" and \"h\" must be above 0", u->getUri());
    // The rectangle counts from the picture's top left corner, with y downwards, unlike node
    // positions. It is not compared with the picture's size here.
    Sprite* rect = Sprite::create(
        path, Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)));
    if (!rect) return SpriteKit::fail("cannot cut the picture", u->getUri());
    const Size k = maskTile->getBoundingBox().size;
    const Size t = jigsawTile->getBoundingBox().size;
    jigsawTile->setPosition(t.width / 2, t.height / 2);
    maskTile->setPosition(t.width / 2, t.height / 2);
    rect->setPosition(t.width / 2, t.height / 2);
    // The width alone sets the scale and the height follows: a 50 wide cut on a 100 wide mask tile
    // gets 2 - 0.15 = 1.85 and shows 92.5 wide.
    rect->setScale(k.width / rect->getBoundingBox().size.width - 0.15f);
    maskTile->addChild(rect);
    jigsawTile->addChild(maskTile);
    return jigsawTile;
}

}  // namespace Common
}  // namespace QvApp
