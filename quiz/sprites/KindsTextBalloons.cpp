// Text sprites, bubbles and balloons, UFO and spaceship tiles.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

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

const char* const kBubble = "common/chrome/quiz/bubble.png";
const char* const kBalloon = "common/chrome/quiz/balloon.png";
// Bubbles, simple balloons and the craft tiles use this set for digits; the outlined balloons use
// the next one.
const char* const kNumberSet3 = "common/numbers/number_set3/number_set3_{0}.png";
const char* const kNumberSet17 = "common/numbers/number_set17/number_set17_{0}.png";
const char* const kAlphabetSet1 = "common/alphabets/alphabet_set1/alphabet_set1_{0}.png";
// The outline and the fill are two pictures of one balloon, so both templates must be given the
// same number.
const char* const kBalloonOutline = "common/scenes/scene174/balloon_{0}_outline.png";
const char* const kBalloonFill = "common/scenes/scene174/balloon_{0}.png";

// These kinds are passed as plain int, because the enums live in this unnamed namespace and a
// method declared in the class header cannot name them.
enum GlyphKind { BubbleNumber, BubbleAlphabet, BubbleShape, BalloonNumber, BalloonAlphabet };
enum OutlinedKind { BoldAlphabet, BoldNumber, PlainColor2 };

Color3B black() { return Utilities::parseHexColor(SpriteKit::kBlack); }
Color3B white() { return Utilities::parseHexColor(SpriteKit::kWhite); }

// A glyph picture of the template with the value; null when the value is not a plain token.
Sprite* glyph(const char* tmpl, const std::string& value) {
    // The value is tested before it becomes part of a file path. An unacceptable value and a
    // missing picture both come back as null.
    if (!SpriteKit::isPlainToken(value)) return nullptr;
    return SpriteKit::picture(Utilities::format(tmpl, value));
}

// The caption with its first letter made upper case; an empty caption reads "no text".
std::string captionText(const Url* url) {
    std::string text = url->getParam("text");
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char holding a non-ASCII byte can have. Just the first byte is changed.
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text.empty() ? "no text" : text;
}

}  // namespace

// ---------------------------------------------------------------- text sprites

Node* PotpourriSprite::createSpriteWithText(Url* u) {
    const std::string text = captionText(u);
    const std::string colour = u->getParam("color");
    Sprite* pic = SpriteKit::objectPicture(u->getParam("id"));
    if (!pic) return SpriteKit::fail("no picture for \"id\"", u->getUri());
    const Size s = pic->getContentSize();
    pic->setPosition(s.width / 2, s.height / 2);
    // Here "color" tints the picture and the caption is white; in createSpriteWithColoredText the
    // same parameter colours the caption instead.
    if (!colour.empty()) pic->setColor(Utilities::parseHexColor(colour));
    // The font size is half the picture's height, cut to a whole number before clamping: 125 gives
    // 62.
    const float size = SpriteKit::clampFontSize(static_cast<float>(static_cast<int>(s.height / 2)));
    // Without a label the picture is returned bare; a failed caption is not treated as a failed
    // sprite.
    if (Label* label = QvLabel::createBoldTextLabel(text, size)) {
        label->setColor(Color3B(255, 255, 255));
        label->setPosition(s.width / 2, s.height / 2);
        pic->addChild(label);
    }
    return pic;
}

Node* PotpourriSprite::createSpriteWithColoredText(Url* u) {
    const int opacity = SpriteUri::intParam(u, "objOpacity", 255);
    const std::string text = captionText(u);
    Sprite* pic = SpriteKit::objectPicture(u->getParam("id"));
    if (!pic) return SpriteKit::fail("no picture for \"id\"", u->getUri());
    pic->setOpacity(static_cast<uint8_t>(opacity & 0xff));
    const Size s = pic->getContentSize();
    pic->setPosition(s.width / 2, s.height / 2);
    // The letters are smaller than in createSpriteWithText: a picture 210 high gives 60, where the
    // other would give 105, before clamping.
    const float size = SpriteKit::clampFontSize(static_cast<float>(static_cast<int>(s.height / 3.5f)));
    if (Label* label = QvLabel::createTitleLabel(text, size)) {
        label->setColor(Utilities::parseHexColor(u->getParam("color")));
        label->setPosition(s.width / 2, s.height / 2);
        // A long name is written smaller rather than run past the edges of its picture; over a
        // picture that does not show there is no edge to keep inside, and the name keeps its size.
        const float room = 0.9f * s.width;
        const float width = label->getContentSize().width;
        // On a picture 200 wide the room is 180, so a caption 240 wide is scaled by 0.75. The
        // opacity is tested by its low byte, the same value the picture was given.
        if (width > room && (opacity & 0xff) != 0) label->setScale(room / width);
        pic->addChild(label);
    }
    return pic;
}

// Puts a caption on a plain rectangle made to its measure. Both text methods below share it, and
// createNumberNamesOption uses the bold one for its caption.
Node* PotpourriSprite::buildTextOnly(Url* u, bool bold) {
    Sprite* bg = Sprite::create();
    std::string text = u->getParam("text");
    const std::string colour = u->getParam("color");
    // The background is invisible by default. The caption still shows, because the opacity of a
    // Sprite does not reach its children unless cascading is switched on.
    const int bgOpacity = SpriteUri::intParam(u, "bgOpacity", 0);
    std::string fontColour = u->getParam("fontColor");
    if (text.empty()) text = "no text";
    // "color" belongs to the background here; the letters take "fontColor", or black without it.
    if (!colour.empty()) bg->setColor(Utilities::parseHexColor(colour));
    if (fontColour.empty()) fontColour = SpriteKit::kBlack;
    const float size = SpriteKit::clampFontSize(static_cast<float>(SpriteUri::intParam(u, "size", 24)));
    Label* label = bold ? QvLabel::createQuizTextBoldLabel(text, size) : QvLabel::createQuizTextLabel(text, size);
    if (!label) return SpriteKit::fail("cannot make the caption", u->getUri());
    label->setColor(Utilities::parseHexColor(fontColour));
    DomUtils::setSelector(label, "pLabel");
    const Size l = label->getContentSize();
    // The background is sized from the finished label, so the label has to exist first. A label
    // 140 by 30 gives a rectangle 160 by 30, with 10 free at each end.
    bg->setTextureRect(Rect(0, 0, l.width + 20, l.height));
    const Size b = bg->getContentSize();
    label->setPosition(b.width / 2, b.height / 2);
    bg->addChild(label);
    bg->setOpacity(static_cast<uint8_t>(bgOpacity & 0xff));
    // With the anchor in the lower left corner and the position left at zero, the sprite starts at
    // its parent's origin without the half-size shift used elsewhere. A caller that wants it
    // centred must change the anchor.
    bg->setAnchorPoint(Vec2(0, 0));
    return bg;
}

Node* PotpourriSprite::createSpriteWithTextOnly(Url* u) { return buildTextOnly(u, false); }
Node* PotpourriSprite::createSpriteWithBoldTextOnly(Url* u) { return buildTextOnly(u, true); }

// ---------------------------------------------------------------- bubbles and balloons

Node* PotpourriSprite::buildGlyphCarrier(Url* u, int kind) {
    if (kind == BalloonAlphabet) cocos2d::log("PotpourriSprite::createBalloonAlphabet: %s", u->getUri().c_str());

    const bool balloon = kind == BalloonNumber || kind == BalloonAlphabet;
    // The name of the parameter that holds the value. Its first letter is used again below to
    // choose between digit and letter pictures, so a new name beginning with "n" would be taken
    // for a number.
    const char* key = (kind == BubbleNumber || kind == BalloonNumber) ? "number"
                      : kind == BubbleShape                           ? "id"
                                                                      : "alphabet";
    const std::string value = u->getParam(key);
    std::string colourText = u->getParam("color");
    Color3B colour;
    // Numbers fall back to white. For the other kinds the text stays empty and a random colour is
    // drawn, with the last branch reached by BalloonAlphabet alone.
    if (colourText.empty() && (kind == BubbleNumber || kind == BalloonNumber)) colourText = SpriteKit::kWhite;
    if (!colourText.empty()) {
        colour = Utilities::parseHexColor(colourText);
    } else if (kind == BubbleAlphabet) {
        colour = SpriteKit::randomDarkColor();
    } else if (kind == BubbleShape) {
        colour = SpriteKit::randomColor();
    } else {
        colour = SpriteKit::randomColorExcept(white());
    }

    Sprite* carrier = nullptr;
    if (balloon) {
        carrier = SpriteKit::picture(kBalloon);
    } else if (kind == BubbleAlphabet) {
        // Only letter bubbles may swap the bubble for another catalogue picture; the other kinds
        // use fixed files.
        carrier = SpriteKit::objectPicture(SpriteUri::stringParam(u, "bubbleRWOId", "quizchrome_set1_bubble"));
    } else {
        carrier = SpriteKit::picture(kBubble);
    }
    if (!carrier) return SpriteKit::fail("no carrier picture", u->getUri());
    const Size s = carrier->getContentSize();
    carrier->setPosition(s.width / 2, s.height / 2);
    // The colour goes to the balloon itself. For a bubble it goes to the glyph instead, and the
    // bubble keeps its own look.
    if (balloon) carrier->setColor(colour);

    Sprite* g = nullptr;
    if (kind == BubbleShape) {
        // Shapes come from the catalogue, with the value completing the id: "3" looks up
        // "shape_set2_3". An empty value is stopped here and ends in the failure below.
        g = value.empty() ? nullptr : SpriteKit::objectPicture("shape_set2_" + value);
    } else {
        g = glyph(key[0] == 'n' ? kNumberSet3 : kAlphabetSet1, value);
    }
    if (!g) return SpriteKit::fail(std::string("no glyph picture for \"") + key + "\"", u->getUri());
    if (balloon) {
        // A white balloon gets a black glyph so that the glyph stands out; on other colours it
        // keeps its own. The test is on the text, so it also catches the white that numbers
        // default to, but not a random colour, which leaves the text empty.
        if (colourText == SpriteKit::kWhite) g->setColor(black());
        // Dividing by less than 2 lifts the glyph above the middle: on a balloon 180 high it is
        // centred at y 100, not 90.
        g->setPosition(s.width / 2, s.height / 1.8f);
        g->setScale(kind == BalloonNumber ? 0.9f : 0.6f);
    } else {
        g->setColor(colour);
        g->setPosition(s.width / 2, s.height / 2);
        g->setScale(kind == BubbleNumber ? 1.0f : kind == BubbleAlphabet ? 0.8f : 0.7f);
    }
    carrier->addChild(g);
    return carrier;
}

Node* PotpourriSprite::createBubbleNumber(Url* u) { return buildGlyphCarrier(u, BubbleNumber); }
Node* PotpourriSprite::createBubbleAlphabet(Url* u) { return buildGlyphCarrier(u, BubbleAlphabet); }
Node* PotpourriSprite::createBubbleShape(Url* u) { return buildGlyphCarrier(u, BubbleShape); }
Node* PotpourriSprite::createBalloonNumber(Url* u) { return buildGlyphCarrier(u, BalloonNumber); }
Node* PotpourriSprite::createBalloonAlphabet(Url* u) { return buildGlyphCarrier(u, BalloonAlphabet); }

// Builds a balloon from two pictures, with the outline as parent and the tinted fill as a child
// behind it, plus a glyph in front for the two bold kinds.
Node* PotpourriSprite::buildOutlinedBalloon(Url* u, int kind) {
    std::string colourText = u->getParam("color");
    Color3B colour;
    // Letter balloons without a "color" get a random one other than white; the other two kinds
    // turn white.
    if (kind == BoldAlphabet) {
        colour = colourText.empty() ? SpriteKit::randomColorExcept(white()) : Utilities::parseHexColor(colourText);
    } else {
        if (colourText.empty()) colourText = SpriteKit::kWhite;
        colour = Utilities::parseHexColor(colourText);
    }
    // Six balloon pictures, numbered 1 to 6; the draw is half-open.
    const std::string given = kind == BoldAlphabet ? u->getParam("balloon") : std::string();
    // A "balloon" value that is not a number reads as 0 and is refused by the range test below.
    // The range excludes 7.
    const int n = given.empty() ? Utilities::getRandomNumberWithinRange(1, 7) : SpriteUri::toInt(given);
    if (n < 1 || n > 6) return SpriteKit::fail("balloon picture number outside 1 to 6", u->getUri());
    const std::string number = Utilities::itos(n);

    Sprite* outline = SpriteKit::picture(Utilities::format(kBalloonOutline, number));
    Sprite* fill = SpriteKit::picture(Utilities::format(kBalloonFill, number));
    if (!outline || !fill) return SpriteKit::fail("no balloon picture " + number, u->getUri());
    // Every balloon is drawn opaque: a see-through body takes the colour of what lies behind it (a
    // yellow balloon over the sky reads olive). The whole balloon fades as one when its sprite fades.
    if (kind == PlainColor2) outline->setCascadeOpacityEnabled(true);
    const Size s = outline->getContentSize();
    outline->setPosition(s.width / 2, s.height / 2);
    // Tinting the fill alone leaves the outline in its drawn colours.
    fill->setColor(colour);
    DomUtils::setSelector(fill, "balloon_fill");
    // The outline's position was set to half its own size, which is also the middle of its inner
    // space, so the same numbers centre the fill. This holds only while that position is set first
    // and keeps that value.
    fill->setPosition(outline->getPosition());
    // A child with negative order is drawn before its parent, so the outline lies over the fill.
    outline->addChild(fill, -1);

    Sprite* g = nullptr;
    if (kind != PlainColor2) {
        const bool numbers = kind == BoldNumber;
        g = glyph(numbers ? kNumberSet17 : kAlphabetSet1, u->getParam(numbers ? "number" : "alphabet"));
        if (!g) return SpriteKit::fail("no glyph picture", u->getUri());
        // As in buildGlyphCarrier, a black glyph goes on a balloon whose colour text is white; a
        // random colour leaves that text empty.
        if (colourText == SpriteKit::kWhite) g->setColor(black());
        g->setPosition(s.width / 2, s.height / 1.9f);
        g->setScale(numbers ? 0.9f : 0.6f);
        outline->addChild(g);
    }
    const std::string name = Utilities::format("balloon_{0}", number);
    // Records which of the six pictures was used. In a bunch every balloon writes it in turn, so
    // the last one's name remains.
    if (kind == PlainColor2) variantName = name;
    DomUtils::setSelector(outline, name);
    return outline;
}

Node* PotpourriSprite::createBalloonBoldAlphabet(Url* u) { return buildOutlinedBalloon(u, BoldAlphabet); }
Node* PotpourriSprite::createBalloonBoldNumber(Url* u) { return buildOutlinedBalloon(u, BoldNumber); }
// A plain balloon in "color"; or, given "colors" (codes joined by commas), a bunch of plain balloons,
// one in each colour, the picture of "all these balloons".
Node* PotpourriSprite::createBalloonColor2(Url* u) {
    const std::string colours = u->getParam("colors");
    if (colours.empty()) return buildOutlinedBalloon(u, PlainColor2);
    std::vector<std::string> codes;
    // Cuts the list at its commas and skips empty pieces, so "a,,b," gives a and b. After the last
    // piece end equals the length and start moves one past it, which ends the loop.
    for (size_t start = 0; start <= colours.size();) {
        const size_t end = std::min(colours.find(',', start), colours.size());
        if (end > start) codes.push_back(colours.substr(start, end - start));
        start = end + 1;
    }
    std::vector<Node*> balloons;
    for (const std::string& code : codes) {
        // Each colour is wrapped in a small Url of its own, because buildOutlinedBalloon reads its
        // colour from one. The picture number is drawn afresh for each balloon.
        Url single(Utilities::format("potsprite://balloon_color2/?color={0}", code));
        Node* balloon = buildOutlinedBalloon(&single, PlainColor2);
        // One balloon that cannot be made fails the whole bunch, so the picture never shows fewer
        // colours than were asked for.
        if (!balloon) return SpriteKit::fail("no balloon for colour " + code, u->getUri());
        balloons.push_back(balloon);
    }
    // Reached when the list holds nothing but commas.
    if (balloons.empty()) return SpriteKit::fail("no colour in \"colors\"", u->getUri());
    auto* bunch = Node::create();
    bunch->setCascadeOpacityEnabled(true);
    // The first balloon's size stands for all of them in the layout below.
    const Size one = balloons.front()->getContentSize();
    // The balloons stand in staggered rows, each row a little lower and in front of the one behind,
    // a balloon beside its neighbour over a quarter of its width at most and over the lower part of
    // the balloons behind only: every body shows. The rows are as many as make the bunch the most
    // like one balloon in shape, and the bunch is drawn in the room of one balloon, so that it
    // shows as large as a single balloon wherever a picture of one fits.
    const float step = 0.75f, drop = 0.45f;  // of a balloon's width, of its height
    const int n = static_cast<int>(balloons.size());
    auto extent = [&](int rows) {
        // Division rounded up, so the last row may be short. Five balloons in 2 rows need 3
        // columns and measure 1 + 0.75 * 2 + 0.375 = 2.875 widths by 1.45 heights; the 0.375 is
        // the sideways shift of the second row.
        const int columns = (n + rows - 1) / rows;
        return Size(one.width * (1.0f + step * (columns - 1) + (rows > 1 ? step / 2 : 0.0f)),
                    one.height * (1.0f + drop * (rows - 1)));
    };
    auto fit = [&](int rows) {
        const Size e = extent(rows);
        // The scale at which the whole bunch fits into the room of one balloon; the tighter
        // direction decides.
        return std::min(one.width / e.width, one.height / e.height);
    };
    // Tries each row count and keeps the one with the largest scale; a tie keeps fewer rows. For
    // five balloons, 1 to 5 rows give about 0.25, 0.35, 0.47, 0.43 and 0.36, so 3 rows win, with 2
    // columns.
    int rows = 1;
    for (int r = 2; r <= n; ++r)
        if (fit(r) > fit(rows)) rows = r;
    const int columns = (n + rows - 1) / rows;
    const Size whole = extent(rows);
    const float scale = fit(rows);
    for (int i = 0; i < n; ++i) {
        const int row = i / columns, column = i % columns;  // row 0 at the back, highest
        // Odd rows are moved right by half a step, so their balloons stand between those of the
        // row behind.
        const float x = one.width * (0.5f + step * column + (row % 2 ? step / 2 : 0.0f));
        // y runs upwards, so rows are counted down from the top. With 3 rows the whole is 1.9
        // heights and the centres stand at 1.4, 0.95 and 0.5.
        const float y = whole.height - one.height * (0.5f + drop * row);
        Node* balloon = balloons[static_cast<size_t>(i)];
        // x and y were worked out at full size, so the position must be shrunk by the same factor
        // as the balloon.
        balloon->setPosition(x * scale, y * scale);
        balloon->setScale(scale);
        // Fanned a little outwards from the middle of the bunch, as if tied below it.
        balloon->setRotation(12.0f * (x / whole.width - 0.5f) * 2.0f);
        // The order equals i, so later balloons, and with them the lower rows, are drawn in front.
        bunch->addChild(balloon, row * columns + column);
    }
    // A plain Node has no size of its own and is anchored at its lower left corner, so the size is
    // set here and no half-size position is needed. A single colour gives scale 1 and no tilt.
    bunch->setContentSize(Size(whole.width * scale, whole.height * scale));
    return bunch;
}

// Tints the one-piece balloon picture as a whole, unlike the outlined balloons, where the colour
// reaches the fill alone.
Node* PotpourriSprite::createBalloonColor(Url* u) {
    const std::string code = SpriteKit::colorCode(u->getParam("color"));
    Sprite* balloon = SpriteKit::picture(kBalloon);
    if (!balloon) return SpriteKit::fail("no balloon picture", u->getUri());
    const Size s = balloon->getContentSize();
    balloon->setPosition(s.width / 2, s.height / 2);
    balloon->setColor(Utilities::parseHexColor(code));
    return balloon;
}

// ---------------------------------------------------------------- UFO and spaceship tiles

Node* PotpourriSprite::buildCraft(Url* u, bool ufo, bool letters) {
    // The two flags are independent: ufo chooses the set of pictures and the glyph's sideways
    // place, while letters chooses the parameter, the glyph set, the glyph's scale and the default
    // colour.
    const std::string value = u->getParam(letters ? "alphabet" : "number");
    std::string colourText = u->getParam("color");
    Color3B colour;
    if (letters) {
        colour = colourText.empty() ? SpriteKit::randomColorExcept(white()) : Utilities::parseHexColor(colourText);
    } else {
        if (colourText.empty()) colourText = SpriteKit::kWhite;
        colour = Utilities::parseHexColor(colourText);
    }
    Sprite* top = SpriteKit::picture(ufo ? "common/scenes/scene162/rws162_ufo_top.png"
                                         : "common/scenes/scene205/spaceship_top.png");
    Sprite* lower = SpriteKit::picture(ufo ? "common/scenes/scene162/rws162_ufo_light.png"
                                           : "common/scenes/scene205/spaceship_bottom.png");
    Sprite* character = SpriteKit::picture(ufo ? "common/scenes/scene162/rws162_cow_frame_1.png"
                                               : "common/scenes/scene205/animation_sequence/gnome_animation_0.png");
    Sprite* g = glyph(letters ? kAlphabetSet1 : kNumberSet3, value);
    if (!top || !lower || !character) return SpriteKit::fail("no craft picture", u->getUri());
    if (!g) return SpriteKit::fail("no glyph picture", u->getUri());

    const Size t = top->getContentSize();
    top->setPosition(t.width / 2, t.height / 2);
    top->setColor(colour);
    // Cascading lets the opacity set at the end reach the lower part and the glyph, which are
    // children of the top. The character belongs to the container and stays opaque.
    top->setCascadeOpacityEnabled(true);
    const Size l = lower->getContentSize();
    lower->setPosition(l.width / 2, l.height / 2);
    DomUtils::setSelector(character, ufo ? "cow_selector" : "gnome_selector");
    character->setPosition(l.width / 2, l.height / 4);

    Sprite* container = Sprite::create();
    // The invisible container takes the size of the lower picture, not of the top one, so that is
    // what a caller measures. Its opacity of 0 is not passed on to the children.
    container->setTextureRect(Rect(0, 0, l.width, l.height));
    container->setColor(Color3B(0, 0, 0));
    container->setOpacity(0);
    container->setAnchorPoint(Vec2(0, 0));
    container->addChild(top);
    top->addChild(lower);
    // Added after the top, so the character is drawn in front of the craft and everything attached
    // to it.
    container->addChild(character);

    if (colourText == SpriteKit::kWhite) g->setColor(black());
    // The glyph on the UFO stands a little left of the middle: at width 220 it is at x 100, not
    // 110. On the spaceship it is centred.
    const float x = ufo ? static_cast<float>(static_cast<double>(t.width) / 2.2) : t.width / 2;
    // Near the upper edge of the top picture: a height of 230 gives y 200.
    g->setPosition(x, t.height / 1.15f);
    g->setScale(letters ? 0.5f : 0.7f);
    top->addChild(g);
    top->setOpacity(230);
    return container;
}

// The four tile methods differ only in the two flags: the first selects the UFO or the spaceship,
// the second a letter or a number.
Node* PotpourriSprite::createUfoNumber(Url* u) { return buildCraft(u, true, false); }
Node* PotpourriSprite::createUfoAlphabet(Url* u) { return buildCraft(u, true, true); }
Node* PotpourriSprite::createSpaceshipNumber(Url* u) { return buildCraft(u, false, false); }
Node* PotpourriSprite::createSpaceshipAlphabet(Url* u) { return buildCraft(u, false, true); }

}  // namespace Common
}  // namespace QvApp
