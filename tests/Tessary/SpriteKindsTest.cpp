// One or more URIs per sprite kind, each checked for the tree it builds: children, tags,
// selectors, sizes, positions, tints and opacities. A few are drawn offscreen and their colours read.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "SpriteKindSamples.h"
#include "SpriteKitFixture.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "sprites/PotpourriSprite.h"
#include "sprites/SpriteUri.h"
#include "utils/Url.h"

using cocos2d::Color3B;
using cocos2d::Node;
using cocos2d::Size;
using cocos2d::Sprite;
using cocos2d::Vec2;
using curiola::test::near;
using QvApp::Common::DomUtils;
using QvApp::Common::PotpourriSprite;

namespace {

// One row of a test table. runTable builds the URI, makes the checks that hold for every row and
// then hands the result to the row's own check.
struct KindCase {
    const char* name;
    // A string of its own and not a pointer, because many rows get their URI from a composer that
    // returns a temporary.
    std::string uri;
    // Receives the outer sprite first and the node built inside it second. Sizes and variant names
    // are read from the first, tints and children mostly from the second. As a std::function it
    // also takes lambdas that capture the fixture or a local.
    std::function<void(PotpourriSprite*, Node*)> check;
};

// Finds a part by its selector name, which does not depend on the order of the children. The
// result can be null, so several checks assert on it before using it.
Node* sel(Node* root, const char* selector) { return DomUtils::querySelector(root, selector); }

// Plain values for colours that a URI gives as hex digits. White also means "not tinted", since
// cocos2d multiplies a picture by its node colour.
const Color3B kRed(255, 0, 0), kGreen(0, 255, 0), kBlack(0, 0, 0), kWhite(255, 255, 255);
// Colours given by name come from the app's palette.
const Color3B kNamedRed = QvApp::Common::Utilities::parseHexColor(QvApp::Controls::ColorPicker::RED);
// A URI with color=blue is compared with the palette's blue and not with 0000ff, as the palette
// may define the name differently.
const Color3B kNamedBlue = QvApp::Common::Utilities::parseHexColor(QvApp::Controls::ColorPicker::BLUE);
// The replacement colour that the rectangle case expects when white is asked for.
const Color3B kPaletteCyan = QvApp::Common::Utilities::parseHexColor(QvApp::Controls::ColorPicker::CYAN);

// The only child of a node (asserting there is exactly one).
Node* onlyChild(Node* n) {
    // An expectation, because the asserting macros return without a value and cannot be used in a
    // function that returns a node.
    EXPECT_EQ(n->getChildrenCount(), 1);
    // With several children the first one is returned, after the failure has been noted; with none
    // the result is null.
    return n->getChildrenCount() > 0 ? n->getChildren().at(0) : nullptr;
}

// Gives the tests two ways in: build for a single sprite, and runTable for rows that share the
// basic checks. Built sprites stay in the scene until the test ends, so sprites of earlier rows
// are still there when a later row is checked.
class SpriteKindsTest : public curiola::test::SpriteKitTest {
protected:
    // The result of initWithUri is not looked at here. A refused URI shows up in the checks on the
    // children, which lets the same helper serve the tests for refused input.
    PotpourriSprite* build(const std::string& uri) {
        auto* s = PotpourriSprite::create();
        s->initWithUri(uri.c_str());
        scene->addChild(s);
        return s;
    }

    // An assertion that fails in this method leaves it, so the remaining rows are skipped. An
    // assertion that fails inside a row's check leaves just that lambda, and the loop goes on with
    // the next row.
    void runTable(const std::vector<KindCase>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ": " + c.uri);
            // Done before the build so that a check can count the lines of its own row, as the
            // letter balloon does.
            logLines.clear();
            PotpourriSprite* s = build(c.uri);
            ASSERT_EQ(s->getChildrenCount(), 1);
            // The tag, not the position, identifies the built node. It must exist before the check
            // runs, because the checks use it without testing for null.
            Node* built = s->getChildByTag(PotpourriSprite::kBuiltChildTag);
            ASSERT_NE(built, nullptr);
            // Content sizes ignore a node's own scale. A picture of 56 points scaled to 0.5 still
            // reports 56 here, and so does the sprite around it.
            EXPECT_TRUE(near(s->getContentSize(), built->getContentSize()));
            EXPECT_GT(s->getContentSize().width, 0);
            c.check(s, built);
        }
    }
};

TEST_F(SpriteKindsTest, EveryKindBuildsFromThePack) {
    const auto& samples = curiola::samples::spriteKindSamples();
    // Has to be an assertion: the loop below runs over the kind table and uses the same index in
    // the samples, so a shorter list would be read past its end.
    ASSERT_EQ(static_cast<int>(samples.size()), QvApp::Common::SpriteUri::kindCount());
    for (int row = 0; row < QvApp::Common::SpriteUri::kindCount(); ++row) {
        SCOPED_TRACE(samples[row].uri);
        // Checks the order as well as the names; two samples that changed places would fail here
        // although both can be built.
        EXPECT_STREQ(samples[row].kind, QvApp::Common::SpriteUri::kindName(row));
        logLines.clear();
        PotpourriSprite* s = build(samples[row].uri);
        EXPECT_EQ(s->getChildrenCount(), 1);
        // The product is zero when either side is zero, so one expectation covers both.
        EXPECT_GT(s->getContentSize().width * s->getContentSize().height, 0);
        // The kit logs only for the letter balloon, by design: its URI.
        const auto own = std::count_if(logLines.begin(), logLines.end(),
                                       [](const std::string& l) { return l.rfind("PotpourriSprite", 0) == 0; });
        // Lines are counted by their prefix, so output that does not begin with the class name has
        // no effect on the result.
        EXPECT_EQ(own, std::string(samples[row].kind) == "balloon_alphabet" ? 1 : 0);
    }
    // At this point the scene still holds one sprite of each kind, so the step covers them
    // together.
    step(2);
}

// The built node is the bubble or balloon and its child is the number, letter or shape. The colour
// goes to different places: a bubble passes it to the child and stays white, while a balloon takes
// it itself.
TEST_F(SpriteKindsTest, BubblesAndBalloons) {
    runTable({
        {"white number on a bubble", "potsprite://bubble_number/?number=7",
         [](PotpourriSprite*, Node* b) {
             Node* g = onlyChild(b);
             // Without a colour in the URI the number is left untinted.
             EXPECT_EQ(g->getColor(), kWhite);
             EXPECT_FLOAT_EQ(g->getScale(), 1.0f);
             EXPECT_EQ(b->getColor(), kWhite);  // the bubble itself is never tinted
         }},
        {"white balloon, black number", "potsprite://balloon_number/?number=5",
         [](PotpourriSprite*, Node* b) {
             const Size s = b->getContentSize();
             Node* g = onlyChild(b);
             EXPECT_EQ(b->getOpacity(), 255);  // a see-through balloon takes the colour behind it
             // The pair depends on the colour: a balloon without one is white and needs a black
             // number, while the red one in the next row leaves the number white, that is, in the
             // picture's own colours.
             EXPECT_EQ(g->getColor(), kBlack);
             EXPECT_FLOAT_EQ(g->getScale(), 0.9f);
             // Dividing by 1.8 puts the number a little above the middle: on a balloon 90 points
             // high it sits at 50 instead of 45.
             EXPECT_TRUE(near(g->getPosition(), Vec2(s.width / 2, s.height / 1.8f)));
         }},
        {"red balloon keeps the number's colours", "potsprite://balloon_number/?number=5&color=ff0000",
         [](PotpourriSprite*, Node* b) {
             // The colour parameter lands on the balloon, the parent, and must not reach the
             // number.
             EXPECT_EQ(b->getColor(), kRed);
             EXPECT_EQ(onlyChild(b)->getColor(), kWhite);
         }},
        {"letter bubble", "potsprite://bubble_alphabet/?alphabet=a&color=00ff00",
         [](PotpourriSprite*, Node* b) {
             EXPECT_EQ(onlyChild(b)->getColor(), kGreen);
             // The glyph's scale depends on the kind: 1.0 for a number in a bubble, 0.8 for a
             // letter, 0.7 for a shape.
             EXPECT_FLOAT_EQ(onlyChild(b)->getScale(), 0.8f);
         }},
        {"shape bubble", "potsprite://bubble_shape/?id=star",
         [](PotpourriSprite*, Node* b) { EXPECT_FLOAT_EQ(onlyChild(b)->getScale(), 0.7f); }},
        {"letter balloon is never white", "potsprite://balloon_alphabet/?alphabet=B",
         [this](PotpourriSprite*, Node* b) {
             // The URI names no colour, so the builder chooses one. The test rules out white and
             // does not fix the choice.
             EXPECT_NE(b->getColor(), kWhite);
             EXPECT_EQ(onlyChild(b)->getColor(), kWhite);  // the letter keeps its own colours
             EXPECT_FLOAT_EQ(onlyChild(b)->getScale(), 0.6f);
             // Asserted first because the next line reads entry 0. This kind logs its URI even
             // though the build succeeds.
             ASSERT_EQ(logLines.size(), 1u);
             EXPECT_EQ(logLines[0], "PotpourriSprite::createBalloonAlphabet: potsprite://balloon_alphabet/?alphabet=B");
         }},
        {"outlined letter balloon 3", "potsprite://balloon_bold_alphabet/?alphabet=C&balloon=3&color=ffffff",
         [](PotpourriSprite* p, Node* b) {
             // The selector follows the balloon parameter, so balloon=3 gives balloon_3. The
             // variant name stays empty here, unlike for balloon_color2 further down, which
             // reports its picture through both.
             EXPECT_EQ(DomUtils::getSelector(b), "balloon_3");
             EXPECT_TRUE(p->getVariantName().empty());
             EXPECT_EQ(b->getOpacity(), 255);
             ASSERT_EQ(b->getChildrenCount(), 2);
             Node* fill = b->getChildren().at(0);
             // In cocos2d a child with a negative z order is drawn before its parent's own
             // picture, so the colour lies behind the outline. With zero or more it would cover
             // the outline.
             EXPECT_EQ(fill->getLocalZOrder(), -1);
             EXPECT_EQ(fill->getColor(), kWhite);
             Node* g = b->getChildren().at(1);
             // White was asked for and went to the fill, so the letter turns black to stay
             // readable.
             EXPECT_EQ(g->getColor(), kBlack);
             EXPECT_TRUE(
                 near(g->getPosition(), Vec2(b->getContentSize().width / 2, b->getContentSize().height / 1.9f)));
         }},
        {"outlined number balloon", "potsprite://balloon_bold_number/?number=4&color=ff0000",
         [](PotpourriSprite*, Node* b) {
             ASSERT_EQ(b->getChildrenCount(), 2);
             // The colour tints the fill behind the outline, while the built node itself carries
             // the outline picture.
             EXPECT_EQ(b->getChildren().at(0)->getColor(), kRed);
             EXPECT_FLOAT_EQ(b->getChildren().at(1)->getScale(), 0.9f);
         }},
        {"balloon tinted by a colour name", "potsprite://balloon_color/?color=red",
         [](PotpourriSprite*, Node* b) {
             EXPECT_EQ(b->getColor(), kNamedRed);
             EXPECT_EQ(b->getOpacity(), 255);
             // This balloon is a single picture that is tinted directly; it has neither a glyph
             // nor a separate fill.
             EXPECT_EQ(b->getChildrenCount(), 0);
         }},
        {"plain outlined balloon names its picture", "potsprite://balloon_color2/?color=00ff00",
         [](PotpourriSprite* p, Node* b) {
             EXPECT_EQ(p->getVariantName(), DomUtils::getSelector(b));
             // Skips the eight characters of "balloon_" and reads the number behind them, so
             // "balloon_3" gives 3. Text without a number gives 0 and fails the lower bound.
             const int n = std::atoi(p->getVariantName().c_str() + 8);
             EXPECT_GE(n, 1);
             EXPECT_LE(n, 6);
             EXPECT_EQ(b->getOpacity(), 255);
             // Needed because the fill is a child: without cascading, fading the balloon would
             // fade the outline and leave the colour standing.
             EXPECT_TRUE(b->isCascadeOpacityEnabled());
             EXPECT_EQ(onlyChild(b)->getColor(), kGreen);
         }},
    });
}

TEST_F(SpriteKindsTest, OutlinedBalloonPictureNumberStaysWithinOneToSix) {
    // The URI names no picture, so the builder chooses one itself. A number out of range might not
    // turn up in a single build; repeating the build makes it far more likely to show.
    for (int i = 0; i < 60; ++i) {
        auto* s = build("potsprite://balloon_color2/");
        const int n = std::atoi(s->getVariantName().c_str() + 8);
        // Stops at the first number out of range instead of reporting the same fault up to sixty
        // times.
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 6);
    }
}

TEST_F(SpriteKindsTest, ABunchWithoutAColourIsRefusedWithALogLine) {
    // The plural parameter is a list separated by commas. Here it is present but has nothing
    // between the commas, once with one separator and once with three.
    for (const char* uri : {"potsprite://balloon_color2/?colors=,", "potsprite://balloon_color2/?colors=,,,"}) {
        SCOPED_TRACE(uri);
        logLines.clear();
        PotpourriSprite* s = build(uri);
        // Looks up the built node by its tag, which must be missing: a bunch with no balloons is
        // refused as a whole.
        EXPECT_EQ(s->getChildByTag(PotpourriSprite::kBuiltChildTag), nullptr);
        // Any of the lines may carry the message, so further lines about the refused URI do not
        // disturb the test.
        EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(),
                                [](const std::string& l) { return l.find("no colour in \"colors\"") != std::string::npos; }));
    }
}

TEST_F(SpriteKindsTest, UfoAndSpaceshipTiles) {
    // Makes a check for one craft, since the four kinds share a tree: the built node holds the
    // upper part and the character, and the upper part holds the lower picture and the glyph. The
    // inner lambda copies its arguments, because it runs after this one has returned and
    // references to them would be dangling.
    auto craft = [](const char* character, float glyphScale, bool ufo) {
        return [=](PotpourriSprite*, Node* c) {
            ASSERT_EQ(c->getChildrenCount(), 2);
            Node* top = c->getChildren().at(0);
            Node* who = c->getChildren().at(1);
            EXPECT_EQ(DomUtils::getSelector(who), character);
            EXPECT_EQ(who->getOpacity(), 255);
            // The upper part is slightly see-through, 230 of 255, while the character keeps its
            // full opacity.
            EXPECT_EQ(top->getOpacity(), 230);
            ASSERT_EQ(top->getChildrenCount(), 2);
            Node* lower = top->getChildren().at(0);
            Node* glyph = top->getChildren().at(1);
            // The finished sprite has the lower picture's size.
            EXPECT_TRUE(near(c->getContentSize(), lower->getContentSize()));
            // The outer node draws nothing of its own and just holds the parts together. Its
            // opacity of 0 must not be passed on, or the character would vanish as well.
            EXPECT_EQ(c->getOpacity(), 0);
            EXPECT_TRUE(
                near(who->getPosition(), Vec2(lower->getContentSize().width / 2, lower->getContentSize().height / 4)));
            const Size t = top->getContentSize();
            // The UFO's glyph sits left of the middle: for an upper part 110 points wide it is at
            // 50, where the spaceship has it at 55. In both it is near the top; a height of 115
            // gives 100.
            EXPECT_TRUE(near(glyph->getPosition(), Vec2(ufo ? t.width / 2.2f : t.width / 2, t.height / 1.15f)));
            EXPECT_FLOAT_EQ(glyph->getScale(), glyphScale);
        };
    };
    // Numbers are drawn at 0.7 and letters at 0.5 on either craft, and the character is the cow
    // for a UFO and the gnome for a spaceship.
    runTable({
        {"white UFO with black 3", "potsprite://ufo_number/?number=3", craft("cow_selector", 0.7f, true)},
        {"UFO letter", "potsprite://ufo_alphabet/?alphabet=D", craft("cow_selector", 0.5f, true)},
        {"spaceship number", "potsprite://spaceship_number/?number=2&color=ff0000",
         craft("gnome_selector", 0.7f, false)},
        {"spaceship letter is never white", "potsprite://spaceship_alphabet/?alphabet=E",
         craft("gnome_selector", 0.5f, false)},
    });
    // The shared check above leaves colours out, so they are tested on two more sprites. Neither
    // URI gives a colour: the UFO number then comes in white with a black glyph, while the
    // spaceship letter gets a colour other than white and keeps its glyph untinted.
    auto* white = build("potsprite://ufo_number/?number=3");
    Node* top = white->getChildByTag(PotpourriSprite::kBuiltChildTag)->getChildren().at(0);
    EXPECT_EQ(top->getColor(), kWhite);
    EXPECT_EQ(top->getChildren().at(1)->getColor(), kBlack);
    auto* letter = build("potsprite://spaceship_alphabet/?alphabet=E");
    top = letter->getChildByTag(PotpourriSprite::kBuiltChildTag)->getChildren().at(0);
    EXPECT_NE(top->getColor(), kWhite);
    EXPECT_EQ(top->getChildren().at(1)->getColor(), kWhite);
}

// The body is the built node and carries the tint; eyes and wings are children found by their
// selectors. A colorCode given together with a colour name takes precedence, so red with 00ff00
// gives green.
TEST_F(SpriteKindsTest, Bugs) {
    runTable({
        {"scene-161 bug flaps its wings", "potsprite://bug_color/?sceneId=161&color=red",
         [](PotpourriSprite*, Node* b) {
             EXPECT_EQ(b->getColor(), kNamedRed);
             Node* wings = sel(b, "eye_and_wings");
             ASSERT_NE(wings, nullptr);
             // The tint stays on the body: opacity is passed on to the children, colour is not.
             EXPECT_EQ(wings->getColor(), kWhite);
             // The single running action is the flapping. The still bug further down has the same
             // part with no action on it.
             EXPECT_EQ(wings->getNumberOfRunningActions(), 1);
             EXPECT_TRUE(b->isCascadeOpacityEnabled());
         }},
        {"colour code wins over the name", "potsprite://bug_color/?sceneId=161&color=red&colorCode=00ff00",
         [](PotpourriSprite*, Node* b) { EXPECT_EQ(b->getColor(), kGreen); }},
        {"still bug", "potsprite://bug2_color/?color=blue",
         [](PotpourriSprite*, Node* b) {
             EXPECT_EQ(b->getColor(), kNamedBlue);
             ASSERT_NE(sel(b, "eye_and_wings"), nullptr);
             EXPECT_EQ(sel(b, "eye_and_wings")->getNumberOfRunningActions(), 0);
         }},
        {"designed bug", "potsprite://bug3_color/?sceneId=190&color=red",
         [](PotpourriSprite*, Node* b) {
             ASSERT_EQ(b->getChildrenCount(), 3);
             // The z orders build the bug up in depth: the back wing at -1 is behind the body, the
             // front wing at 2 is over it and the eye at 3 is on top.
             EXPECT_EQ(sel(b, "bug_eye")->getLocalZOrder(), 3);
             EXPECT_EQ(sel(b, "bug_wing_front")->getLocalZOrder(), 2);
             EXPECT_EQ(sel(b, "bug_wing_back")->getLocalZOrder(), -1);
             // The parts move independently, so each needs an action of its own; one shared by the
             // body would not be counted here.
             for (const char* part : {"bug_eye", "bug_wing_front", "bug_wing_back"})
                 EXPECT_EQ(sel(b, part)->getNumberOfRunningActions(), 1) << part;
         }},
    });
}

TEST_F(SpriteKindsTest, ObjectComposites) {
    runTable({
        {"home background scene", "potsprite://scene/?id=RealWorldScene_197",
         [](PotpourriSprite* p, Node* b) {
             // The tolerance allows for whole pixels: 568 points at a content scale of 2.4 are
             // 1363.2 pixels, which no picture can have exactly.
             EXPECT_TRUE(near(p->getContentSize(), Size(568, 320), 0.5f));
             // Half the size in each direction, so a node anchored at its centre covers the sprite
             // from corner to corner.
             EXPECT_TRUE(near(b->getPosition(), Vec2(284, 160), 0.5f));
         }},
        {"maths symbol on its button", "potsprite://symbol_math_button/?id=addition",
         [](PotpourriSprite*, Node* b) {
             EXPECT_TRUE(near(onlyChild(b)->getPosition(),
                              Vec2(b->getContentSize().width / 2, b->getContentSize().height / 2)));
         }},
        {"swatch by colour code", "potsprite://colorsprite/?id=quizchrome_set1_swatch_round&colorcode=00ff00",
         [](PotpourriSprite*, Node* b) {
             EXPECT_EQ(b->getColor(), kGreen);
             // With no opacity in the URI the swatch is fully opaque.
             EXPECT_EQ(b->getOpacity(), 255);
         }},
        {"invisible swatch by colour name",
         "potsprite://colorsprite?color=red&id=quizchrome_set1_swatch_round&opacity=0",
         [](PotpourriSprite*, Node* b) {
             EXPECT_EQ(b->getColor(), kNamedRed);
             // A zero that is written out counts as a value and must not be replaced by the
             // default of 255.
             EXPECT_EQ(b->getOpacity(), 0);
         }},
        {"image in a frame",
         "potsprite://spriteWithFrame/?frame=common/chrome/quiz/card.png&image=common/objects/fruits/apple.png",
         [](PotpourriSprite*, Node* b) {
             Node* img = onlyChild(b);
             // The image is reduced to 0.8 of its size and centred, which leaves the frame visible
             // around it.
             EXPECT_FLOAT_EQ(img->getScale(), 0.8f);
             EXPECT_TRUE(near(img->getPosition(), Vec2(b->getContentSize().width / 2, b->getContentSize().height / 2)));
         }},
        {"object in a bubble",
         "potsprite://spriteInsideBubble/?bubbleUri=common/chrome/quiz/"
         "bubble.png&spriteObjId=fruit_set1_apple&spriteColor=ff0000",
         [](PotpourriSprite*, Node* b) {
             Node* bubble = sel(b, "bubble");
             Node* obj = sel(b, "objectInsideBubble");
             ASSERT_TRUE(bubble && obj);
             // The z orders, not the order of adding, put the object at 100 over the bubble at 20.
             EXPECT_EQ(bubble->getLocalZOrder(), 20);
             EXPECT_EQ(obj->getLocalZOrder(), 100);
             // The object is a little transparent, 200 of 255, although the URI asks for no
             // opacity.
             EXPECT_EQ(obj->getOpacity(), 200);
             EXPECT_EQ(obj->getColor(), kRed);
             EXPECT_FLOAT_EQ(obj->getScale(), 1.0f);
             // The composite is measured by its bubble; the object inside has no influence on the
             // size.
             EXPECT_TRUE(near(b->getContentSize(), bubble->getContentSize()));
         }},
        {"bubble from the catalogue",
         PotpourriSprite::getSpriteInsideBubbleUri("quizchrome_set1_bubble", "fruit_set1_apple", ""),
         [](PotpourriSprite*, Node* b) { EXPECT_EQ(sel(b, "objectInsideBubble")->getColor(), kWhite); }},
        {"shadow in front",
         PotpourriSprite::getSpriteInsideSpriteUri("quizchrome_set1_rectangle_1", "fruit_set1_apple") +
             "&ShadowCoreElement=true",
         [](PotpourriSprite*, Node* b) {
             Node* in = sel(b, "objectIn");
             ASSERT_NE(in, nullptr);
             // A shadow is the inner picture tinted black at opacity 100 of 255. The flag is
             // compared as exact text, so the next row with "True" leaves the picture at full
             // opacity.
             EXPECT_EQ(in->getColor(), kBlack);
             EXPECT_EQ(in->getOpacity(), 100);
             EXPECT_EQ(sel(b, "objectOut")->getLocalZOrder(), 20);
         }},
        {"only the exact text true makes a shadow",
         PotpourriSprite::getSpriteInsideSpriteUri("quizchrome_set1_rectangle_1", "fruit_set1_apple") +
             "&ShadowCoreElement=True",
         [](PotpourriSprite*, Node* b) { EXPECT_EQ(sel(b, "objectIn")->getOpacity(), 255); }},
    });
}

TEST_F(SpriteKindsTest, GridsNumberLineAndArrow) {
    // Kept in a variable because the first row uses it twice, to build the sprite and to compute
    // the expected cells. The lambda may hold a reference to it, as runTable finishes before this
    // test returns.
    const std::string grid =
        "potsprite://gridsprite/?nrow=2&ncolumn=3&bgcolor=ffffff&boxcolor=ff0000&h=200&w=300&padding=10";
    runTable({
        {"grid of six boxes", grid,
         [&grid](PotpourriSprite* p, Node* b) {
             EXPECT_TRUE(near(p->getContentSize(), Size(300, 200)));
             ASSERT_EQ(b->getChildrenCount(), 6);
             QvApp::Common::Url url(grid);
             // Asks the layout function for the same URL, so the boxes are compared with the
             // positions that other code would get from it.
             auto* cells = PotpourriSprite::getGridLocations(&url);
             ASSERT_NE(cells, nullptr);
             EXPECT_TRUE(near(cells->rect.origin, Vec2(7.5f, 7.5f)));
             // Box i has to be the child at index i; the children must therefore be added in the
             // order in which the cells are listed.
             for (int i = 0; i < 6; ++i) {
                 Node* box = b->getChildren().at(i);
                 EXPECT_TRUE(near(box->getPosition(), cells->locations[i]));
                 // A box is 5 points smaller than its cell in both directions, which makes the gap
                 // between neighbours.
                 EXPECT_TRUE(near(box->getContentSize(), cells->cellSize - Size(5, 5)));
                 EXPECT_EQ(box->getColor(), kRed);
                 EXPECT_EQ(box->getOpacity(), 255);
             }
         }},
        {"nearly invisible boxes",
         "potsprite://gridsprite/?nrow=1&ncolumn=1&h=50&w=50&padding=0&opacity=1&bgopacity=80",
         [](PotpourriSprite*, Node* b) {
             // Background and boxes have separate opacities: bgopacity goes to the built node and
             // opacity to the boxes. The value 1 must survive as it is, neither rounded to nothing
             // nor replaced by a default.
             EXPECT_EQ(b->getOpacity(), 80);
             EXPECT_EQ(onlyChild(b)->getOpacity(), 1);
         }},
        {"grid lines", "potsprite://bordergrid/?nrow=2&ncolumn=4&bgcolor=000000&h=60&w=102",
         [](PotpourriSprite* p, Node* b) {
             EXPECT_TRUE(near(p->getContentSize(), Size(102, 60)));
             // One line for each column and each row, 4 + 2, where a grid closed on all sides
             // would need 5 + 3.
             EXPECT_EQ(b->getChildrenCount(), 6);  // four vertical and two horizontal lines
         }},
        {"number line", "potsprite://numberline/?length=300&n=10",
         [](PotpourriSprite* p, Node* b) {
             EXPECT_TRUE(near(p->getContentSize(), Size(300, 4)));
             // The parameter n sets the number of marks, one child for each. The next row repeats
             // this with 4, fewer than the ten digits.
             ASSERT_EQ(b->getChildrenCount(), 10);
             EXPECT_EQ(b->getChildren().at(0)->getContentSize().width, 2);
         }},
        {"number line with fewer places than numbers", "potsprite://numberline/?length=300&n=4",
         [](PotpourriSprite*, Node* b) { EXPECT_EQ(b->getChildrenCount(), 4); }},
        {"arrow bar", "potsprite://arrowsprite/?length=120",
         [](PotpourriSprite* p, Node* b) {
             // The URI gives just the length; the height of 4 points comes from the builder.
             EXPECT_TRUE(near(p->getContentSize(), Size(120, 4)));
             EXPECT_EQ(b->getColor(), kBlack);
         }},
    });
}

TEST_F(SpriteKindsTest, ShapesMasksAndSlices) {
    runTable({
        {"scaled, rotated picture", "potsprite://spriteop/?id=fruit_set1_apple&scale=0.5&rotate=90",
         [](PotpourriSprite*, Node* b) {
             EXPECT_FLOAT_EQ(b->getScale(), 0.5f);
             EXPECT_FLOAT_EQ(b->getRotation(), 90.0f);
             // The position follows the scaled size: 56 points at 0.5 make 28, and half of that is
             // 14. With the unscaled size it would be 28.
             EXPECT_TRUE(near(b->getPosition(), Vec2(14, 14), 0.1f));
             EXPECT_EQ(b->getColor(), kWhite);
         }},
        {"plain picture", "potsprite://paramsprite/?id=fruit_set1_apple",
         [](PotpourriSprite* p, Node*) { EXPECT_TRUE(near(p->getContentSize(), Size(56, 56), 0.5f)); }},
        {"white rectangle turns cyan", "potsprite://rectangle?h=40&w=101&color=ffffff&opacity=0",
         [](PotpourriSprite* p, Node* b) {
             EXPECT_TRUE(near(p->getContentSize(), Size(101, 40)));
             Node* rect = b->getChildByTag(9898989);
             ASSERT_NE(rect, nullptr);
             // A white rectangle is replaced by the palette's cyan, whereas the next row's red
             // stays as given.
             EXPECT_EQ(rect->getColor(), kPaletteCyan);
             // Opacity 0 is turned into 255 for this kind, unlike for colorsprite, where 0 is
             // kept. The value 128 in the next row passes unchanged.
             EXPECT_EQ(rect->getOpacity(), 255);
             // Half of 101 is taken without its fraction, 50 and not 50.5.
             EXPECT_TRUE(near(rect->getPosition(), Vec2(50, 20)));
         }},
        {"rectangle keeps its colour and carries a picture",
         PotpourriSprite::getRectangleUri(Size(60, 80), "ff0000", 128, "fruit_set1_apple"),
         [](PotpourriSprite*, Node* b) {
             EXPECT_EQ(b->getChildByTag(9898989)->getColor(), kRed);
             EXPECT_EQ(b->getChildByTag(9898989)->getOpacity(), 128);
             // The rectangle and the picture are siblings, so the rectangle's tint and opacity do
             // not reach the picture.
             EXPECT_EQ(b->getChildrenCount(), 2);
         }},
        {"circle of the smaller side", "potsprite://circlesprite/?id=&color=3B3131&h=80&w=60",
         [](PotpourriSprite* p, Node* b) {
             // The smaller of the two sides becomes the diameter: 80 by 60 gives a circle of 60.
             EXPECT_TRUE(near(p->getContentSize(), Size(60, 60)));
             // An empty id means a circle without a picture and is not an error.
             EXPECT_EQ(b->getChildrenCount(), 1);
         }},
        {"large picture shrinks into a circle", "potsprite://circlesprite/?id=fruit_set1_apple&h=40&w=40",
         [](PotpourriSprite*, Node* b) {
             ASSERT_EQ(b->getChildrenCount(), 2);
             // The picture gets 10 points less than the circle: 40 leaves 30, and a picture 56
             // points wide is scaled to about 0.54. The row with 200 points shows that a picture
             // which already fits is not enlarged.
             EXPECT_NEAR(b->getChildren().at(1)->getScale(), 30.0f / b->getChildren().at(1)->getContentSize().width,
                         1e-4);
         }},
        {"small picture keeps its size in a circle", "potsprite://circlesprite/?id=fruit_set1_apple&h=200&w=200",
         [](PotpourriSprite*, Node* b) { EXPECT_FLOAT_EQ(b->getChildren().at(1)->getScale(), 1.0f); }},
        {"rectangle cut of a picture",
         PotpourriSprite::getRectMaskSpriteUri("fruit_set1_apple", cocos2d::Rect(10.75f, 5, 21, 30), "ff0000"),
         [](PotpourriSprite* p, Node* b) {
             EXPECT_TRUE(near(p->getContentSize(), Size(21, 30)));
             // This is half of the cut-out's own size, 21 by 30, with the fraction dropped from
             // 10.5. The place of the cut in the source picture plays no part in it.
             EXPECT_TRUE(near(b->getPosition(), Vec2(10, 15)));
         }},
        {"picture cut to a mask",
         PotpourriSprite::getMaskSpriteUri("fruit_set1_apple", "quizchrome_set1_swatch_round", Vec2(1, 2), "ff0000"),
         [](PotpourriSprite* p, Node* b) {
             EXPECT_TRUE(near(p->getContentSize(), Size(44, 44), 0.5f));  // the mask's size plus 4
             EXPECT_EQ(b->getColor(), kRed);
             EXPECT_TRUE(static_cast<Sprite*>(b)->isFlippedY());
         }},
        {"framed slice", "potsprite://spriteslice/?id=fruit_set1_apple&nrows=2&ncols=2&idx=3",
         [](PotpourriSprite* p, Node* b) {
             // The picture of 56 points is divided into two rows and two columns, which gives
             // slices of 28 by 28.
             EXPECT_TRUE(near(p->getContentSize(), Size(28, 28), 0.5f));
             EXPECT_EQ(b->getChildrenCount(), 1);  // the frame
             // Index 3 is the last of 0 to 3 and lands in the upper right cell, so the slices are
             // numbered from the bottom row upwards, against the direction of texture coordinates.
             const cocos2d::Rect r = static_cast<Sprite*>(b)->getTextureRect();
             EXPECT_TRUE(near(r.origin, Vec2(28, 0), 0.5f));  // upper right cell: texture y runs from the top
         }},
        {"unframed slice",
         "potsprite://spriteslice/?id=fruit_set1_apple&nrows=3&ncols=3&idx=0&border=false&opacity=128",
         [](PotpourriSprite*, Node* b) {
             // The frame is the slice's one child, so border=false leaves none. The opacity is set
             // on the slice itself.
             EXPECT_EQ(b->getChildrenCount(), 0);
             EXPECT_EQ(b->getOpacity(), 128);
         }},
    });
}

// A bundle is a tree of up to three levels: the background under the tag 8888, in it an optional
// box under the tag 9898989, and in that the picture and the title. The background comes from the
// first composer argument. A colour ball is flatter: the ball itself is the built node, with title
// and picture directly in it.
TEST_F(SpriteKindsTest, BundlesAndColourBalls) {
    runTable({
        {"picture fitted on a background",
         PotpourriSprite::getBundleSpriteUri("quizchrome_set1_rectangle_1", "fruit_set1_apple"),
         [](PotpourriSprite* p, Node* b) {
             EXPECT_TRUE(near(p->getContentSize(), Size(90, 90)));  // the small number card
             Node* bg = b->getChildByTag(8888);
             ASSERT_NE(bg, nullptr);
             EXPECT_EQ(DomUtils::getSelector(bg), "bundle_background_sprite");
             Node* pic = onlyChild(bg);
             // The padding is taken off the scale and not off the size in points: a picture 56
             // points wide on a card of 90 gets 90 / 56 - 0.2, about 1.41.
             EXPECT_NEAR(pic->getScale(), 90.0f / pic->getContentSize().width - 0.2f, 1e-3);
         }},
        {"no padding fills one side",
         PotpourriSprite::getBundleSpriteUri("quizchrome_set1_rectangle_1", "fruit_set1_apple") + "&innerPadding=0",
         [](PotpourriSprite*, Node* b) {
             // Reads the bounding box, which includes the scale, to show that without padding the
             // picture spans the full 90 points.
             EXPECT_NEAR(onlyChild(b->getChildByTag(8888))->getBoundingBox().size.width, 90.0f, 0.05f);
         }},
        {"title wins over the picture without a box",
         PotpourriSprite::getBundleSpriteUri("quizchrome_set1_rectangle_1", "", "fruit_set1_apple", "apple", ""),
         [](PotpourriSprite*, Node* b) {
             // Picture and title are both in the URI, but without a box there is room for one of
             // them, and onlyChild proves that the picture is left out.
             Node* label = onlyChild(b->getChildByTag(8888));
             EXPECT_EQ(DomUtils::getSelector(label), "bundle_label_text");
             EXPECT_EQ(label->getColor(), kBlack);
         }},
        {"picture and title in a box",
         PotpourriSprite::getBundleSpriteUri("quizchrome_set1_rectangle_2", "quizchrome_set1_rectangle_1",
                                             "fruit_set1_apple", "apple", "ff0000"),
         [](PotpourriSprite*, Node* b) {
             Node* box = b->getChildByTag(8888)->getChildByTag(9898989);
             ASSERT_NE(box, nullptr);
             // With a box present the colour tints the box, not the background behind it.
             EXPECT_EQ(box->getColor(), kRed);
             ASSERT_EQ(box->getChildrenCount(), 2);
             const Size x = box->getContentSize();
             // The picture is moved up 10 points from the middle to make room for the title, whose
             // centre is 5 points above the lower edge. In a box 90 points high they are at 55 and
             // 5.
             EXPECT_TRUE(near(box->getChildren().at(0)->getPosition(), Vec2(x.width / 2, x.height / 2 + 10)));
             EXPECT_TRUE(near(box->getChildren().at(1)->getPosition(), Vec2(x.width / 2, 5)));
         }},
        {"wide picture in a box shrinks to 0.7",
         PotpourriSprite::getBundleSpriteUri("quizchrome_set1_rectangle_2", "quizchrome_set1_rectangle_1",
                                             "quizchrome_set1_rectangle_2"),
         [](PotpourriSprite*, Node* b) {
             // Inside a box the fitted scale is not computed from the padding as above; this
             // picture gets a fixed 0.7.
             EXPECT_FLOAT_EQ(onlyChild(b->getChildByTag(8888)->getChildByTag(9898989))->getScale(), 0.7f);
         }},
        {"tinted ball with title and picture",
         PotpourriSprite::getColorballSpriteUri("quizchrome_set1_swatch_round", "red", "fruit_set1_apple", "ff0000",
                                                20),
         [](PotpourriSprite*, Node* b) {
             EXPECT_EQ(DomUtils::getSelector(b), "bundle_background");
             EXPECT_EQ(b->getColor(), kRed);
             // The ball is anchored at its lower left corner, so code that places it must not
             // count on the usual centre anchor.
             EXPECT_EQ(b->getAnchorPoint(), Vec2(0, 0));
             // The title is added before the picture, and the two checks that follow depend on
             // that order.
             ASSERT_EQ(b->getChildrenCount(), 2);
             EXPECT_EQ(DomUtils::getSelector(b->getChildren().at(0)), "bundle_label_text");
             EXPECT_EQ(DomUtils::getSelector(b->getChildren().at(1)), "bundle_foreground");
         }},
        {"untinted ball without picture",
         PotpourriSprite::getColorballSpriteUri("quizchrome_set1_swatch_round", "red", "", "no_color", 20),
         [](PotpourriSprite*, Node* b) {
             // The word no_color takes the place of hex digits and leaves the ball in its own
             // colours.
             EXPECT_EQ(b->getColor(), kWhite);
             // An empty foreground id drops the picture; the title remains as the one child.
             EXPECT_EQ(b->getChildrenCount(), 1);
         }},
    });
}

TEST_F(SpriteKindsTest, JigsawPiecesAndRectangleTiles) {
    runTable({
        {"labelled piece",
         PotpourriSprite::getJigsawSpriteUri("quizchrome_set1_rectangle_2", "quizchrome_set1_swatch_round", "7",
                                             "ff0000", "00ff00", 2, 2, 1, 1),
         [](PotpourriSprite* p, Node* holder) {
             // The sprite is as large as the mask, 40 by 40, although a quarter of the background
             // would be 72.5 by 55.
             EXPECT_TRUE(near(p->getContentSize(), Size(40, 40), 0.5f));  // the mask's size
             Node* piece = onlyChild(holder);
             EXPECT_EQ(piece->getColor(), kGreen);
             EXPECT_TRUE(static_cast<Sprite*>(piece)->isFlippedY());
             // The row and column choose where in the background the piece starts: 1 * 145 / 2
             // across and 1 * 110 / 2 down. Row 0, column 0 of the next case starts at the origin.
             const cocos2d::Rect r = static_cast<Sprite*>(piece)->getTextureRect();
             EXPECT_TRUE(near(r.origin, Vec2(72.5f, 55), 0.5f));  // offset of row 1, column 1 of 145 x 110
             Node* label = onlyChild(piece);
             EXPECT_EQ(label->getColor(), kRed);
             // The label is moved from the middle of the piece, 20 by 20, by 12 to the right and 5
             // up.
             EXPECT_TRUE(near(label->getPosition(), Vec2(20 + 12, 20 + 5), 0.5f));
         }},
        {"first piece at the origin",
         PotpourriSprite::getJigsawSpriteUri("quizchrome_set1_rectangle_2", "quizchrome_set1_swatch_round", 3, 2, 0, 0),
         [](PotpourriSprite*, Node* holder) {
             EXPECT_TRUE(near(static_cast<Sprite*>(onlyChild(holder))->getTextureRect().origin, Vec2(0, 0)));
         }},
        {"rectangle tile",
         PotpourriSprite::getJ3lRectMaskSpriteUri("fruit_set1_apple", cocos2d::Rect(0, 0, 28, 28), 1.0f, "ff0000"),
         [](PotpourriSprite*, Node* tile) {
             // The nodes are nested, tile, then mask, then picture, so the picture's scale is
             // measured against the mask that holds it.
             Node* mask = onlyChild(tile);
             Node* rect = onlyChild(mask);
             // The picture is fitted to the mask's width and then reduced by 0.15: in a mask 42
             // points wide, a cut of 28 would get 1.5 - 0.15 = 1.35.
             EXPECT_NEAR(rect->getScale(), mask->getContentSize().width / 28.0f - 0.15f, 1e-3);
         }},
    });
}

TEST_F(SpriteKindsTest, CountingAndNumberSprites) {
    runTable({
        {"counter", PotpourriSprite::getCountSpriteUri("quizchrome_set1_swatch_round", "number_set4_3", "ff0000"),
         [](PotpourriSprite*, Node* b) {
             ASSERT_EQ(b->getChildrenCount(), 2);
             EXPECT_EQ(DomUtils::getSelector(b->getChildren().at(0)), "counter_background_sprite");
             // The colour belongs to the number; the background picture in front of it in the
             // child list is not meant to take it.
             EXPECT_EQ(b->getChildren().at(1)->getColor(), kRed);
             EXPECT_FLOAT_EQ(b->getChildren().at(1)->getScale(), 0.8f);
             // The counter box fills the sprite: its lower left corner is the sprite's origin.
             EXPECT_TRUE(near(b->getBoundingBox().origin, Vec2(0, 0)));
         }},
        {"text on a picture", PotpourriSprite::getTextOnlyUri("quizchrome_set1_rectangle_1", "3:30", "ff0000", 0),
         [](PotpourriSprite*, Node* b) {
             auto* label = static_cast<cocos2d::Label*>(onlyChild(b));
             // The colon has to come through the composer and the reader unchanged.
             EXPECT_EQ(label->getString(), "3:30");
             EXPECT_EQ(label->getColor(), kRed);
         }},
        {"three copies with spacing",
         "potsprite://replicatesprite/?imageRWOId=fruit_set1_apple&nInstances=3&spacing=10",
         [](PotpourriSprite* p, Node* b) {
             ASSERT_EQ(b->getChildrenCount(), 3);
             const Size s = b->getChildren().at(0)->getContentSize();
             // The copies are stacked upwards, and each takes its own height plus the spacing. At
             // 56 points with a spacing of 10 that is 66 each, 198 in all, with centres at 33, 99
             // and 165.
             EXPECT_TRUE(near(p->getContentSize(), Size(s.width, 3 * (s.height + 10))));
             for (int i = 0; i < 3; ++i)
                 EXPECT_NEAR(b->getChildren().at(i)->getPositionY(), (i + 0.5f) * (s.height + 10), 0.01f);
         }},
        {"one copy by default", "potsprite://replicatesprite/?imageRWOId=fruit_set1_apple",
         [](PotpourriSprite* p, Node* b) {
             // Without the parameters there is one copy and no spacing, so the sprite is as large
             // as the picture.
             EXPECT_TRUE(near(p->getContentSize(), Size(56, 56), 0.5f));
             EXPECT_EQ(b->getChildrenCount(), 1);
         }},
        {"bead in a bead",
         PotpourriSprite::getTensAndOnesBeadSpriteUri("quizchrome_set1_bubble", "quizchrome_set1_swatch_round",
                                                      "ff0000"),
         [](PotpourriSprite*, Node* b) {
             EXPECT_TRUE(near(onlyChild(b)->getPosition(), Vec2(30, 30), 0.5f));
             // The composer was given red, yet the inner bead must keep its own colours.
             EXPECT_EQ(onlyChild(b)->getColor(), kWhite);
         }},
        {"seven as flower groups", PotpourriSprite::getNumberNamesOptionUri("7", "seven", "ffffff"),
         [](PotpourriSprite* p, Node* b) {
             // The number decides the card: 7 fits on the small one of 90 by 90, while 11 in the
             // next row needs the one of 145 by 110.
             EXPECT_TRUE(near(p->getContentSize(), Size(90, 90)));  // card 1
             // Groups hold up to five flowers and the remainder makes the last group. Eleven gives
             // 5, 5 and 1, which with the text makes the four children expected in the next row.
             ASSERT_EQ(b->getChildrenCount(), 3);                   // groups of 5 and 2, then the text
             EXPECT_EQ(DomUtils::getSelector(b->getChildren().at(2)->getChildren().at(0)), "pLabel");
         }},
        {"eleven on the large card", PotpourriSprite::getNumberNamesOptionUri("11", "eleven", "ffffff"),
         [](PotpourriSprite* p, Node* b) {
             EXPECT_TRUE(near(p->getContentSize(), Size(145, 110)));
             EXPECT_EQ(b->getChildrenCount(), 4);
         }},
        {"twenty's four groups side by side within the card", PotpourriSprite::getNumberNamesOptionUri("20", "twenty", ""),
         [](PotpourriSprite*, Node* b) {
             ASSERT_EQ(b->getChildrenCount(), 5);  // four groups of 5, then the text
             float right = 0;
             for (int i = 0; i < 4; ++i) {
                 // The bounding box is in the card's coordinates and includes the group's scale,
                 // so it can be compared directly with the card's width.
                 const cocos2d::Rect group = b->getChildren().at(i)->getBoundingBox();
                 // Half a point of overlap is tolerated. For the first group the limit is -0.5,
                 // which is why the next line also asks for 0.
                 EXPECT_GE(group.getMinX(), right - 0.5f) << "group " << i << " clear of the one before";
                 EXPECT_GE(group.getMinX(), 0.0f) << i;
                 EXPECT_LE(group.getMaxX(), b->getContentSize().width) << i;
                 // Carries the right edge over to the next round; the groups are therefore
                 // expected from left to right in child order.
                 right = group.getMaxX();
             }
         }},
    });
}

TEST_F(SpriteKindsTest, ClockSpaceshipAndFish) {
    runTable({
        {"half past three", PotpourriSprite::getTickTockClockUri(3, 30),
         [](PotpourriSprite* p, Node* b) {
             EXPECT_TRUE(near(p->getContentSize(), Size(120, 120)));
             ASSERT_EQ(b->getChildrenCount(), 6);
             EXPECT_EQ(b->getChildren().at(0)->getTag(), 100);
             EXPECT_EQ(DomUtils::getSelector(b->getChildren().at(3)), "TickTockClockSecondHand");
             // The hour hand turns 30 degrees an hour and half a degree a minute: 3 * 30 + 30 / 2
             // = 105. Hours are not reduced to twelve, so the next row's 15 gives 450, which looks
             // the same as 90.
             EXPECT_FLOAT_EQ(b->getChildren().at(4)->getRotation(), 105.0f);
             // Six degrees a minute, so 30 minutes are 180.
             EXPECT_FLOAT_EQ(b->getChildren().at(5)->getRotation(), 180.0f);
             // The hand is anchored at the middle of its lower end and so turns about its foot
             // instead of its centre.
             EXPECT_EQ(b->getChildren().at(5)->getAnchorPoint(), Vec2(0.5f, 0.0f));
         }},
        {"fifteen hours", PotpourriSprite::getTickTockClockUri(15, 0),
         [](PotpourriSprite*, Node* b) { EXPECT_FLOAT_EQ(b->getChildren().at(4)->getRotation(), 450.0f); }},
        {"tinted spaceship", PotpourriSprite::getAlienSpaceshipUri("ff0000"),
         [](PotpourriSprite* p, Node* b) {
             EXPECT_TRUE(near(p->getContentSize(), Size(160, 110)));
             // The tint is for the hull alone; the beam is checked to stay white below.
             EXPECT_EQ(sel(b, "spaceship")->getColor(), kRed);
             EXPECT_EQ(sel(b, "spaceship")->getLocalZOrder(), 100);
             EXPECT_EQ(sel(b, "spaceshipbeam")->getTag(), 99);
             // One above the hull's 100, so the light is drawn over the ship.
             EXPECT_EQ(sel(b, "spaceshiplight")->getLocalZOrder(), 101);
             EXPECT_EQ(sel(b, "spaceshipbeam")->getColor(), kWhite);
         }},
        {"six fish facing right, in front of their bubble", PotpourriSprite::getFishesInBubbleUri(6, "right"),
         [](PotpourriSprite*, Node* b) {
             // Six fish and the bubble. A request for 40 fish gives the same seven children, so
             // the number is capped at six, and 0 leaves the bubble alone.
             ASSERT_EQ(b->getChildrenCount(), 7);
             Node* bubble = b->getChildByTag(60);
             ASSERT_NE(bubble, nullptr);
             // The picture faces right as it is; "left" mirrors it, as the row with the bubble
             // alone shows.
             EXPECT_FALSE(static_cast<Sprite*>(bubble)->isFlippedX());
             std::vector<Vec2> places;
             for (Node* fish : b->getChildren()) {
                 if (fish == bubble) continue;
                 EXPECT_FLOAT_EQ(fish->getScale(), 0.6f);
                 // The bubble's see-through blue drawn over a fish would tint it.
                 EXPECT_LT(bubble->getLocalZOrder(), fish->getLocalZOrder()) << "the bubble is drawn over a fish";
                 // Compares each fish with those before it, so that no two may share a cell.
                 for (const Vec2& other : places) EXPECT_FALSE(near(other, fish->getPosition()));
                 places.push_back(fish->getPosition());
             }
             EXPECT_EQ(places.size(), 6u);
         }},
        {"bubble alone, mirrored", PotpourriSprite::getFishesInBubbleUri(0, "left"),
         [](PotpourriSprite*, Node* b) { EXPECT_TRUE(static_cast<Sprite*>(onlyChild(b))->isFlippedX()); }},
        {"too many fish keep to six cells", PotpourriSprite::getFishesInBubbleUri(40, "right"),
         [](PotpourriSprite*, Node* b) { EXPECT_EQ(b->getChildrenCount(), 7); }},
    });
}

TEST_F(SpriteKindsTest, PropsAndLetterCards) {
    runTable({
        {"log fitted to a size", "potsprite://woodenlogsprite/?h=10&w=300&flag=true&id=fruit_set1_apple",
         [](PotpourriSprite*, Node* b) {
             const Size l = b->getContentSize();
             // The smaller ratio is taken so that the log fits in both directions. A log of 200 by
             // 50 would get min(1.5, 0.2) = 0.2 and end up 40 by 10.
             EXPECT_NEAR(b->getScale(), std::min(300 / l.width, 10 / l.height), 1e-4);
             EXPECT_TRUE(near(b->getPosition(), Vec2(l.width / 2, l.height / 2)));  // the unscaled halves
             // The two children appear because flag is the exact text "true"; "TRUE" in the next
             // row gives none.
             ASSERT_EQ(b->getChildrenCount(), 2);
             EXPECT_EQ(b->getChildren().at(0)->getOpacity(), 255);  // drawn whole, in its own colours
             EXPECT_FLOAT_EQ(b->getChildren().at(0)->getScale(), 0.7f);
         }},
        {"log without scaling or flag", "potsprite://woodenlogsprite/?h=1&w=300&flag=TRUE",
         [](PotpourriSprite*, Node* b) {
             // A height of 1 means that no size was asked for, so the width of 300 is ignored as
             // well.
             EXPECT_FLOAT_EQ(b->getScale(), 1.0f);
             EXPECT_EQ(b->getChildrenCount(), 0);
         }},
        {"flower plant", "potsprite://flowerplantsprite/?color=red",
         [](PotpourriSprite*, Node* b) {
             ASSERT_EQ(b->getChildrenCount(), 2);
             // The flower is the second child and the one that takes the colour.
             EXPECT_EQ(b->getChildren().at(1)->getColor(), kNamedRed);
             const Node* base = b->getChildren().at(0);
             // The base has to end exactly at the sprite's right edge; the bounding box is used so
             // that its scale and anchor are taken into account.
             EXPECT_NEAR(base->getBoundingBox().getMaxX(), b->getContentSize().width, 0.01f);
         }},
        {"three pans", "potsprite://panstrip/?id=chrome_pan&n=3&w=300&h=60",
         [](PotpourriSprite* p, Node* b) {
             EXPECT_TRUE(near(p->getContentSize(), Size(300, 60)));
             // The strip itself is invisible and just gives the size, while the pans on it are
             // black at opacity 75.
             EXPECT_EQ(b->getOpacity(), 0);
             ASSERT_EQ(b->getChildrenCount(), 3);
             for (int i = 0; i < 3; ++i) {
                 Node* pan = b->getChildren().at(i);
                 EXPECT_EQ(pan->getOpacity(), 75);
                 EXPECT_EQ(pan->getColor(), kBlack);
                 // The width is shared equally: 300 for three pans makes cells of 100 with centres
                 // at 50, 150 and 250.
                 EXPECT_TRUE(near(pan->getPosition(), Vec2(50 + 100 * i, 30)));
                 // A pan may be at most 98 wide in a cell of 100, which keeps neighbours apart.
                 // The extra 0.01 is for rounding.
                 EXPECT_LE(pan->getBoundingBox().size.width, 98.01f);
             }
         }},
        {"balance fitted to a size", "potsprite://balancesprite/?id=chrome_pan&n=2&w=100&h=100",
         [](PotpourriSprite*, Node* b) {
             // The content size would not show the fitting, so the scaled bounding box is compared
             // with the requested size.
             EXPECT_LE(b->getBoundingBox().size.width, 100.01f);
             EXPECT_LE(b->getBoundingBox().size.height, 100.01f);
         }},
        {"letter card", "potsprite://card_alphabet/?alphabet=A",
         [](PotpourriSprite*, Node* b) {
             Node* inner = onlyChild(b);
             EXPECT_TRUE(
                 near(inner->getPosition(), Vec2(b->getContentSize().width / 2, b->getContentSize().height / 2 + 10)));
             // On the card the chosen colour goes to the inner picture that holds the letter. The
             // sticker below has no such layer, and there the letter itself is coloured.
             EXPECT_NE(inner->getColor(), kWhite);
             EXPECT_FLOAT_EQ(onlyChild(inner)->getScale(), 1.2f);
         }},
        {"letter sticker", "potsprite://sticker_alphabet/?alphabet=b",
         [](PotpourriSprite*, Node* b) {
             EXPECT_NE(onlyChild(b)->getColor(), kWhite);
             EXPECT_FLOAT_EQ(onlyChild(b)->getScale(), 1.2f);
         }},
    });
}

// The kinds differ in what the colour means: spriteWithText tints the picture and keeps a white
// caption, spriteWithColoredText colours the caption. An objOpacity above 255 keeps its low eight
// bits, so 300 becomes 300 - 256 = 44.
TEST_F(SpriteKindsTest, TextSprites) {
    runTable({
        {"caption with a capital", "potsprite://spriteWithText/?text=apple&id=quizchrome_set1_rectangle_1&color=ff0000",
         [](PotpourriSprite*, Node* b) {
             EXPECT_EQ(b->getColor(), kRed);
             auto* label = static_cast<cocos2d::Label*>(onlyChild(b));
             // This kind raises the first letter. The text-only kind further down leaves "apple"
             // as it is.
             EXPECT_EQ(label->getString(), "Apple");
             EXPECT_EQ(label->getColor(), kWhite);
         }},
        {"absent caption", "potsprite://spriteWithText/?id=quizchrome_set1_rectangle_1",
         [](PotpourriSprite*, Node* b) {
             EXPECT_EQ(static_cast<cocos2d::Label*>(onlyChild(b))->getString(), "no text");
         }},
        {"coloured caption at half opacity",
         "potsprite://spriteWithColoredText/?text=pear&id=quizchrome_set1_rectangle_1&color=00ff00&objOpacity=128",
         [](PotpourriSprite*, Node* b) {
             // The opacity applies to the picture, and the colour in the same URI to the caption.
             EXPECT_EQ(b->getOpacity(), 128);
             EXPECT_EQ(onlyChild(b)->getColor(), kGreen);
         }},
        {"a long coloured caption kept inside its picture",
         "potsprite://spriteWithColoredText/?text=hippopotamus%20and%20crocodile&id=quizchrome_set1_rectangle_1&color=000000",
         [](PotpourriSprite*, Node* b) {
             Node* label = onlyChild(b);
             // The caption is far wider than the picture at its normal size, so it must have been
             // fitted. Both edges are tested in the picture's coordinates.
             EXPECT_GE(label->getBoundingBox().getMinX(), 0.0f);
             EXPECT_LE(label->getBoundingBox().getMaxX(), b->getContentSize().width);
         }},
        {"opacity uses the low eight bits",
         "potsprite://spriteWithColoredText/?id=quizchrome_set1_rectangle_1&objOpacity=300",
         [](PotpourriSprite*, Node* b) { EXPECT_EQ(b->getOpacity(), 44); }},
        {"text alone, unchanged", "potsprite://spriteWithTextOnly/?text=apple&color=ffffff",
         [](PotpourriSprite* p, Node* b) {
             auto* label = static_cast<cocos2d::Label*>(onlyChild(b));
             EXPECT_EQ(label->getString(), "apple");
             EXPECT_EQ(DomUtils::getSelector(label), "pLabel");
             // The colour parameter is for the background, and the text falls back to black when
             // no fontColor is given.
             EXPECT_EQ(label->getColor(), kBlack);
             // Without bgOpacity the background is invisible, and the label must still be shown.
             EXPECT_EQ(b->getOpacity(), 0);
             EXPECT_EQ(b->getAnchorPoint(), Vec2(0, 0));
             // The sprite is 20 points wider than its label, so its width depends on the text.
             EXPECT_NEAR(p->getContentSize().width, label->getContentSize().width + 20, 0.01f);
         }},
    });
}

// Drawn offscreen: the colours a child sees.
TEST_F(SpriteKindsTest, DrawsTheColoursItIsGiven) {
    // Anchors each sprite at its lower left corner, so that a point inside it is the given
    // position plus an offset and can be read off directly below.
    auto place = [this](const std::string& uri, float x, float y) {
        auto* s = build(uri);
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(x, y);
        return s;
    };
    // Text and background get the same red, so the pixel read later is red whether or not the
    // letter covers it.
    place("potsprite://spriteWithTextOnly/?text=W&bgOpacity=255&color=ff0000&fontColor=ff0000", 0, 0);
    place("potsprite://rectangle?h=40&w=60&color=0000ff&opacity=255", 100, 0);
    place("potsprite://gridsprite/?nrow=1&ncolumn=1&bgcolor=000000&boxcolor=00ff00&h=60&w=60&padding=0", 180, 0);
    place("potsprite://colorsprite/?id=quizchrome_set1_swatch_round&colorcode=ffff00", 0, 120);
    // The scene has to be stepped before pixels are read, or the sprites just placed would not be
    // in the picture.
    step(2);
    EXPECT_TRUE(curiola::test::rgbNear(pixel(2, 2), kRed));                   // solid red rectangle behind the text
    // The middle of a rectangle of 60 by 40 whose corner is at (100, 0).
    EXPECT_TRUE(curiola::test::rgbNear(pixel(130, 20), Color3B(0, 0, 255)));  // the blue rectangle
    EXPECT_TRUE(curiola::test::rgbNear(pixel(210, 30), kGreen));              // the box over the black grid
    // One point in from the grid's corner at (180, 0), so still within the margin, where the black
    // background shows. The pixel read above is the middle of the same grid.
    EXPECT_TRUE(curiola::test::rgbNear(pixel(181, 1), kBlack));               // the 2.5-point margin of the box
    const cocos2d::Color4B swatch = pixel(20, 140);                           // the swatch's middle, tinted yellow
    // Wide limits are used because the tint is multiplied with the swatch's own shades: yellow
    // keeps red and green high and takes the blue away.
    EXPECT_GT(swatch.r, 150);
    EXPECT_GT(swatch.g, 150);
    EXPECT_LT(swatch.b, 60);
}

}  // namespace

namespace {

// Masks and jigsaw pieces keep the picture only where the mask is opaque: drawn over a green
// backdrop, a piece's corner (outside the round mask) shows the backdrop and its middle the tint.
TEST_F(SpriteKindsTest, MasksCutThePictureToTheMaskShape) {
    // The z order of -1 puts the backdrop behind the sprites, which are added at 0. Green is used
    // for neither sprite, so a green pixel can only mean that nothing was drawn there.
    scene->addChild(cocos2d::LayerColor::create(cocos2d::Color4B(0, 255, 0, 255), kSide, kSide), -1);
    auto place = [this](const std::string& uri, float x, float y) {
        auto* s = PotpourriSprite::create();
        s->initWithUri(uri.c_str());
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(x, y);
        scene->addChild(s);
        return s;
    };
    // The source is an almost white card, so after tinting its colour is close to pure red.
    auto* masked = place(PotpourriSprite::getMaskSpriteUri("quizchrome_set1_rectangle_2",
                                                           "quizchrome_set1_swatch_round", Vec2(0, 0), "ff0000"),
                         10, 10);
    // This form of the composer takes no label; a label could cover the middle, where the piece's
    // blue is read.
    auto* piece = place(PotpourriSprite::getJigsawSpriteUri("quizchrome_set1_rectangle_2",
                                                            "quizchrome_set1_swatch_round", "0000ff", 2, 2, 0, 0),
                        100, 10);
    step(2);
    // The sizes are read from the sprites, as the mask adds a margin of 4 points and the jigsaw
    // piece does not: 44 against 40.
    const Size m = masked->getContentSize();
    const Size p = piece->getContentSize();
    // Two points in from the corner is clearly outside the circle: in a sprite of 44 the point is
    // about 28 from the middle, and the mask's radius is 20.
    EXPECT_TRUE(curiola::test::rgbNear(pixel(10 + 2, 10 + 2), kGreen, 8));
    EXPECT_TRUE(curiola::test::rgbNear(pixel(10 + int(m.width / 2), 10 + int(m.height / 2)), kRed,
                                       24));  // the card is a little off white
    EXPECT_TRUE(curiola::test::rgbNear(pixel(100 + 1, 10 + 1), kGreen, 8));
    // For a piece of 40 points this is (120, 30), the middle, where the mask is opaque.
    EXPECT_TRUE(curiola::test::rgbNear(pixel(100 + int(p.width / 2), 10 + int(p.height / 2)), Color3B(0, 0, 255), 24));
}

}  // namespace
