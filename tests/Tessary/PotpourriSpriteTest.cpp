// The picture-string grammar, the kind dispatch, the parameter readers, the composers and the
// results of bad input (an empty sprite and one log line).

#include <string>

#include "SpriteKitFixture.h"
#include "sprites/PotpourriSprite.h"
#include "sprites/SpriteUri.h"
#include "utils/Url.h"

using QvApp::Common::PotpourriSprite;
using QvApp::Common::Url;
namespace SpriteUri = QvApp::Common::SpriteUri;

namespace {

// Both helper state members used below come from the base fixture: the scene that keeps the built
// sprites and logLines, the lines logged so far. A test therefore judges a URI by two outcomes,
// the node tree under the returned sprite and the text that was logged.
class PotpourriSpriteTest : public curiola::test::SpriteKitTest {
protected:
    // Expects initWithUri to return true for bad URIs as well, because the tables below pass
    // refused input through this same helper. A caller that wants to know whether something was
    // built has to look at the children or the size, not at the return value.
    PotpourriSprite* build(const std::string& uri) {
        auto* s = PotpourriSprite::create();
        EXPECT_TRUE(s->initWithUri(uri.c_str()));
        scene->addChild(s);
        return s;
    }
};

TEST_F(PotpourriSpriteTest, PlainPathIsAnImageSpriteWithoutChildren) {
    auto* s = build("common/chrome/quiz/bubble.png");
    EXPECT_NE(s->getTexture(), nullptr);
    EXPECT_EQ(s->getChildrenCount(), 0);
    EXPECT_NEAR(s->getContentSize().width, 50.0f, 0.01f);  // 120 px at content scale 2.4
    EXPECT_TRUE(logLines.empty());
}

TEST_F(PotpourriSpriteTest, BuiltSpriteHasOneTaggedChildOfItsOwnSize) {
    // The slash between the kind and the query is optional: both spellings must give the same kind
    // and the same parameter.
    for (const char* uri : {"potsprite://bubble_number/?number=7", "potsprite://bubble_number?number=7"}) {
        SCOPED_TRACE(uri);
        auto* s = build(uri);
        ASSERT_EQ(s->getChildrenCount(), 1);
        auto* child = s->getChildByTag(PotpourriSprite::kBuiltChildTag);
        ASSERT_NE(child, nullptr);
        // The outer sprite takes over the content size of what was built, so that layout code can
        // treat it like an ordinary picture.
        EXPECT_EQ(s->getContentSize(), child->getContentSize());
        EXPECT_NEAR(s->getContentSize().width, 50.0f, 0.01f);  // the bubble picture's size
        EXPECT_TRUE(s->isCascadeOpacityEnabled());
        // The child fills the sprite: it sits at half its own size.
        EXPECT_TRUE(curiola::test::near(child->getPosition(), cocos2d::Vec2(25, 25)));
    }
    EXPECT_TRUE(logLines.empty());
}

TEST_F(PotpourriSpriteTest, BadInputGivesAnEmptySpriteAndOneLogLine) {
    // Each row breaks one rule and is otherwise close to a usable URI. The limits are tested right
    // at the edge: a grid of 3 by 3 has slices 0 to 8, so index 9 is the first one outside, and
    // balloon=7 is one past the pictures 1 to 6.
    const struct {
        const char* name;
        const char* uri;
    } cases[] = {
        {"kind in other letter case", "potsprite://Bubble_Number/?number=7"},
        {"kind without builder", "potsprite://digitalclock/?h=3"},
        {"unknown kind", "potsprite://nosuchkind/?a=b"},
        {"empty kind", "potsprite:///?number=7"},
        {"missing glyph parameter", "potsprite://bubble_number/?color=ff0000"},
        {"glyph value that names no picture", "potsprite://bubble_number/?number=99"},
        {"glyph value leaving the folder", "potsprite://bubble_number/?number=../../x"},
        {"grid without rows", "potsprite://bordergrid/?ncolumn=4&w=100&h=100"},
        {"grid of zero columns", "potsprite://gridsprite/?nrow=2&ncolumn=0&w=100&h=100"},
        {"grid far too large", "potsprite://gridsprite/?nrow=100000&ncolumn=100000&w=100&h=100"},
        {"jigsaw without rows", "potsprite://jigsawsprite/?bgId=fruit_set1_apple&maskId=quizchrome_set1_swatch_round"},
        {"slice index outside the grid", "potsprite://spriteslice/?id=fruit_set1_apple&nrows=3&ncols=3&idx=9"},
        {"negative slice index", "potsprite://spriteslice/?id=fruit_set1_apple&nrows=3&ncols=3&idx=-1"},
        {"pan strip without pans", "potsprite://panstrip/?w=300&h=60"},
        {"number line without places", "potsprite://numberline/?length=300"},
        {"balloon picture number 7", "potsprite://balloon_bold_alphabet/?alphabet=A&balloon=7"},
        {"bundle box without background", "potsprite://bundlesprite/?boxId=fruit_set1_apple"},
        {"image path that does not exist", "potsprite://spriteWithFrame/?frame=no/such.png&image=no/such.png"},
        {"image path leaving the pack",
         "potsprite://spriteWithFrame/?frame=../Resources/ipad/common/chrome/quiz/card.png&image=/etc/x.png"},
        {"copies below one", "potsprite://replicatesprite/?imageRWOId=fruit_set1_apple&nInstances=-3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the lines of earlier rows would add up and the count of exactly one below
        // would fail from the second row on.
        logLines.clear();
        auto* s = build(c.uri);
        // No child and a zero size together mean that nothing half built is left behind, even when
        // the fault is found late, as with a picture that does not exist.
        EXPECT_EQ(s->getChildrenCount(), 0);
        EXPECT_EQ(s->getContentSize(), cocos2d::Size::ZERO);
        // An assertion and not an expectation, because the next line indexes the first entry. A
        // wrong count also ends the loop, so later rows are not run.
        ASSERT_EQ(logLines.size(), 1u);
        // The logged line has to quote the whole URI, which is what lets a reader of the log find
        // the faulty reference.
        EXPECT_NE(logLines[0].find(c.uri), std::string::npos) << logLines[0];
    }
}

// The URI is well formed here and its kind exists; it is the object lookup that fails. The number
// of log lines is left open, unlike in the table above, which demands exactly one.
TEST_F(PotpourriSpriteTest, UnknownCatalogueIdIsLoggedAndLeavesAnEmptySprite) {
    auto* s = build("potsprite://paramsprite/?id=no_such_object");
    EXPECT_EQ(s->getChildrenCount(), 0);
    EXPECT_EQ(s->getContentSize(), cocos2d::Size::ZERO);
    EXPECT_FALSE(logLines.empty());
}

TEST_F(PotpourriSpriteTest, KindsSelectOnlyTheirOwnRow) {
    // A new kind changes this number, the fixed rows below if it is inserted before them, and the
    // sample list, whose length is compared with kindCount() in the kind tests.
    EXPECT_EQ(SpriteUri::kindCount(), 54);
    // The round trip through name and row also catches a name entered twice, since a lookup can
    // give just one of the two rows back.
    for (int row = 0; row < SpriteUri::kindCount(); ++row)
        EXPECT_EQ(SpriteUri::findKind(SpriteUri::kindName(row)), row);
    // One name is the beginning of the other, so a lookup that compared prefixes would confuse
    // rows 9 and 10.
    EXPECT_EQ(SpriteUri::findKind("balloon_color"), 9);
    EXPECT_EQ(SpriteUri::findKind("balloon_color2"), 10);
    // Names are compared with their letter case: the capital J finds row 51 and the small j finds
    // nothing.
    EXPECT_EQ(SpriteUri::findKind("J3lrectmasksprite"), 51);
    EXPECT_EQ(SpriteUri::findKind("j3lrectmasksprite"), -1);
    EXPECT_EQ(SpriteUri::findKind("spritewithtext"), -1);
    EXPECT_EQ(SpriteUri::findKind("digitalclock"), -1);
    EXPECT_EQ(SpriteUri::findKind(""), -1);

    // Builds both neighbours to show that the dispatch keeps them apart too: the plain balloon
    // leaves the variant name empty, the outlined one stores its picture's name there.
    auto* plain = build("potsprite://balloon_color/?color=red");
    auto* outlined = build("potsprite://balloon_color2/?color=ff0000");
    EXPECT_TRUE(plain->getVariantName().empty());
    // rfind with start position 0 can match at the very beginning or not at all, which makes this
    // a test for the prefix.
    EXPECT_EQ(outlined->getVariantName().rfind("balloon_", 0), 0u);
}

// The scheme alone decides, with its exact letter case; neither a query nor a known kind is
// needed. Null and the empty string are valid arguments and give false.
TEST_F(PotpourriSpriteTest, RecognisesSpriteUris) {
    EXPECT_TRUE(PotpourriSprite::isPotSpriteUri("potsprite://scene/?id=RealWorldScene_197"));
    EXPECT_TRUE(PotpourriSprite::isPotSpriteUri("potsprite://rectangle"));
    EXPECT_FALSE(PotpourriSprite::isPotSpriteUri("common/chrome/quiz/bubble.png"));
    EXPECT_FALSE(PotpourriSprite::isPotSpriteUri("Potsprite://rectangle"));
    EXPECT_FALSE(PotpourriSprite::isPotSpriteUri("appprotocol://page?id=x"));
    EXPECT_FALSE(PotpourriSprite::isPotSpriteUri(""));
    EXPECT_FALSE(PotpourriSprite::isPotSpriteUri(nullptr));
}

TEST_F(PotpourriSpriteTest, ParameterReadersTreatEmptyAsAbsent) {
    // The key "size" is present with an empty value, which is a different case from "absent", a
    // key the URL lacks.
    Url url("potsprite://x/?size=&letters=ab&digits=12ab&f=2.5x&huge=99999999999999&neg=-7&s=text");
    // This sprite is never given a URI; it is there to call the readers on.
    auto* s = PotpourriSprite::create();
    const struct {
        const char* key;
        int expected;
    } ints[] = {{"size", 24}, {"absent", 24}, {"letters", 0}, {"digits", 12}, {"huge", 2147483647}, {"neg", -7}};
    // The default 24 stands in for an empty or absent value, not for an unreadable one: "ab" gives
    // 0. Reading stops at the first character that is no digit, so "12ab" gives 12, and a number
    // too large for an int ends at the largest int.
    for (const auto& c : ints) EXPECT_EQ(s->getIntParam(&url, c.key, 24), c.expected) << c.key;
    EXPECT_FLOAT_EQ(s->getFloatParam(&url, "f", 1.0f), 2.5f);
    EXPECT_FLOAT_EQ(s->getFloatParam(&url, "size", 1.5f), 1.5f);
    EXPECT_EQ(s->getStringParam(&url, "s", "d"), "text");
    EXPECT_EQ(s->getStringParam(&url, "size", "d"), "d");
    // The words nan and inf are accepted by common number parsers; here they give 0, which keeps
    // such values out of size and position arithmetic.
    EXPECT_EQ(SpriteUri::toFloat("nan"), 0.0f);
    EXPECT_EQ(SpriteUri::toFloat("inf"), 0.0f);
}

TEST_F(PotpourriSpriteTest, ComposersWriteUrisTheBuildersReadBack) {
    // The text "a&b=c" holds both separators of a query, so it comes back whole just when the
    // composer escapes it and the URL reader undoes the escaping. The two-argument bundle URI must
    // read back an empty boxId.
    const struct {
        std::string uri;
        const char* kind;
        std::vector<std::pair<const char*, const char*>> params;
    } cases[] = {
        {PotpourriSprite::getCountSpriteUri("bg", "num", "ff0000"),
         "countsprite",
         {{"bgid", "bg"}, {"numid", "num"}, {"numcolor", "ff0000"}}},
        {PotpourriSprite::getSpriteWithTextOnlyUri("a&b=c", "ffffff", 128, 30, "000000"),
         "spriteWithTextOnly",
         {{"text", "a&b=c"}, {"color", "ffffff"}, {"size", "30"}, {"bgOpacity", "128"}, {"fontColor", "000000"}}},
        {PotpourriSprite::getTickTockClockUri(3, 30), "ticktockclock", {{"hours", "3"}, {"minutes", "30"}}},
        {PotpourriSprite::getRectMaskSpriteUri("pic", cocos2d::Rect(10.75f, 2, 30, 40), "ff0000"),
         "rectmasksprite",
         {{"id", "pic"}, {"color", "ff0000"}, {"x", "10.75"}, {"y", "2"}, {"h", "40"}, {"w", "30"}}},
        {PotpourriSprite::getJ3lRectMaskSpriteUri("pic", cocos2d::Rect(1, 2, 3, 4), 0.5f, "00ff00"),
         "J3lrectmasksprite",
         {{"id", "pic"}, {"color", "00ff00"}, {"scaleF", "0.5"}}},
        {PotpourriSprite::getJigsawSpriteUri("bg", "mask", "L", "ff0000", "00ff00", 2, 3, 1, 2),
         "jigsawsprite",
         {{"nRows", "2"}, {"nCols", "3"}, {"rowIndex", "1"}, {"colIndex", "2"}, {"label", "L"}, {"bgcolor", "00ff00"}}},
        {PotpourriSprite::getBundleSpriteUri("bg", "img"),
         "bundlesprite",
         {{"bgId", "bg"}, {"imgId", "img"}, {"boxId", ""}}},
        {PotpourriSprite::getFishesInBubbleUri(4, "right"),
         "fishesInBubble",
         {{"numberOfFishes", "4"}, {"face", "right"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri);
        EXPECT_TRUE(PotpourriSprite::isPotSpriteUri(c.uri.c_str()));
        Url url(c.uri);
        EXPECT_EQ(url.getHostName(), c.kind);
        for (const auto& p : c.params) EXPECT_EQ(url.getParam(p.first), p.second) << p.first;
    }
    // Rectangle numbers are read with atoi, so the fraction the composer writes is dropped.
    Url rect(PotpourriSprite::getRectMaskSpriteUri("pic", cocos2d::Rect(10.75f, 0, 1, 1), ""));
    EXPECT_EQ(SpriteUri::toInt(rect.getParam("x")), 10);
}

}  // namespace
