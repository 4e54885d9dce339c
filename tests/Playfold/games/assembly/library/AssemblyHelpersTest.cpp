// The shared activity helpers without the program: the overlap measure the parts snap by, the
// silhouettes made from part pictures (any picture format), and the set and object file readers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../../../common/CommonTestSupport.h"
#include "BareDirector.h"
#include "assembly/AssemblySchemas.h"
#include "data/CSJsonDictionary.h"
#include "framework/ActivityLifeCycle.h"
#include "renderer/Texture2D.h"

namespace {

using QvApp::Playfold::AssemblyReadOptions;

// Measures, silhouettes and file readers are checked here with nodes and files made on the spot.
// SetUp starts the bare director and hangs `root` under its running scene, because the overlap
// measure works on nodes that have a parent. Pictures and broken files are written into `folder`
// and passed on by path, while well-formed texts go through parse() straight to the parsing
// functions. Tables of cases hold the expected numbers, and their first field names the row in a
// failure message.
class AssemblyHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        curiola::test::startBareDirector(cocos2d::Size(568, 320));
        root = cocos2d::Node::create();
        cocos2d::Director::getInstance()->getRunningScene()->addChild(root);
    }
    // A node of that size at that position, anchored at `anchor`, under the scene.
    cocos2d::Node* box(float x, float y, float w, float h, cocos2d::Vec2 anchor = cocos2d::Vec2(0.5f, 0.5f)) {
        // create() returns an autoreleased node, and being added to `root` keeps it alive for the
        // rest of the test. Boxes pile up there from row to row, which does no harm since the
        // measure looks at just the two nodes it is given.
        auto* n = cocos2d::Node::create();
        n->setContentSize(cocos2d::Size(w, h));
        n->setAnchorPoint(anchor);
        n->setPosition(cocos2d::Vec2(x, y));
        root->addChild(n);
        return n;
    }
    cocos2d::Node* root = nullptr;
    curiola::test::TempFolder folder;
};

// The parts snap when the measure is above 50; letter, car and ship parts are the size of their
// shadows, so the share of the shadow the part covers decides.
TEST_F(AssemblyHelpers, OverlapAroundTheSnapThreshold) {
    struct Case {
        const char* what;
        float dx, dy;  // the part's offset from the shadow (both 100 x 60)
        bool snaps;
    };
    // The rows close in on the limit from both sides. At 49.9 across, 50.1 x 60 of the 100 x 60
    // shadow stays covered, which is 50.1 % and snaps; at 50 it is exactly 50 %, which the strict
    // comparison below turns down.
    const Case cases[] = {
        {"on the shadow", 0, 0, true},
        {"half across: exactly 50 does not snap", 50, 0, false},
        {"a little more than half across", 49.9f, 0, true},
        {"half up", 0, 30, false},
        {"just under half up", 0, 29.9f, true},
        {"a quarter across and a quarter up", 25, 15, true},   // 0.75 x 0.75 = 56 %
        {"a third across and a third up", 33.4f, 20, false},  // 0.666 x 0.666 = 44 %
        {"apart", 200, 0, false},
    };
    for (const Case& c : cases) {
        cocos2d::Node* shadow = box(200, 150, 100, 60);
        cocos2d::Node* part = box(200 + c.dx, 150 + c.dy, 100, 60);
        const float overlap = QvApp::Playfold::nodeOverlapPercentage(shadow, part);
        EXPECT_EQ(overlap > 50.0f, c.snaps) << c.what << ": " << overlap;
    }
}

TEST_F(AssemblyHelpers, OverlapComparesBoxesAsIfAnchoredAtTheCornerAndKeepsTheAnchors) {
    // Same size, same position: the same rectangles whatever the anchors, so 100 %.
    cocos2d::Node* a = box(100, 100, 40, 40, cocos2d::Vec2(0.5f, 0.5f));
    // Drawn with these anchors, `a` covers 80 to 120 on both axes and `b` 100 to 140, so only a
    // quarter of each would overlap. A result of 100 therefore shows that the anchors are left out
    // of the measure.
    cocos2d::Node* b = box(100, 100, 40, 40, cocos2d::Vec2(0, 0));
    EXPECT_FLOAT_EQ(QvApp::Playfold::nodeOverlapPercentage(a, b), 100.0f);
    // The anchors are read back because a measure that left them changed would make the part jump
    // on screen.
    EXPECT_EQ(a->getAnchorPoint(), cocos2d::Vec2(0.5f, 0.5f));
    EXPECT_EQ(b->getAnchorPoint(), cocos2d::Vec2(0, 0));
    // In a moved and scaled parent the boxes are compared in world space.
    auto* parent = cocos2d::Node::create();
    parent->setPosition(cocos2d::Vec2(50, 20));
    root->addChild(parent);
    auto* inner = cocos2d::Node::create();
    inner->setContentSize(cocos2d::Size(40, 40));
    // The parent's (50, 20) plus this (50, 80) gives (100, 100) in the scene, the position of
    // `outside`. Comparing the local positions instead would put the boxes apart.
    inner->setPosition(cocos2d::Vec2(50, 80));
    parent->addChild(inner);
    cocos2d::Node* outside = box(100, 100, 40, 40, cocos2d::Vec2(0, 0));
    EXPECT_FLOAT_EQ(QvApp::Playfold::nodeOverlapPercentage(inner, outside), 100.0f);
    // A node without a parent measures nothing instead of failing.
    auto* loose = cocos2d::Node::create();
    loose->setContentSize(cocos2d::Size(40, 40));
    EXPECT_FLOAT_EQ(QvApp::Playfold::nodeOverlapPercentage(loose, a), 0.0f);
}

// Silhouettes of a fully opaque picture: the colour everywhere, alpha from the member's factor.
TEST_F(AssemblyHelpers, SilhouettesOfAnyPicture) {
    const std::string rgba = folder.path() + "/part_rgba.png";
    const std::string rgb = folder.path() + "/part_rgb.png";
    ASSERT_TRUE(curiola::test::writePng(rgba, 8, 6));
    {
        // Four bytes a pixel, all 255: an opaque white picture of 8 x 6.
        std::vector<unsigned char> px(8 * 6 * 4, 255);
        auto* image = new cocos2d::Image();
        ASSERT_TRUE(image->initWithRawData(px.data(), static_cast<ssize_t>(px.size()), 8, 6, 8));
        ASSERT_TRUE(image->saveToFile(rgb, true));  // 24 bits, no alpha
        // An image made with `new` starts with one reference owned here, so this release frees it.
        image->release();
        auto* check = new cocos2d::Image();
        ASSERT_TRUE(check->initWithImageFile(rgb));
        // Guards the test itself: if the file had kept its alpha, the loop below would try the
        // same format twice and prove nothing about 24-bit pictures.
        EXPECT_EQ(check->getBitPerPixel(), 24);
        check->release();
    }
    struct Case {
        const char* who;
        cocos2d::Color3B colour;
        float factor;
        int alpha;
    };
    // The expected alpha is 255 times the factor, cut down and not rounded: 255 x 0.5 = 127.5
    // gives 127, and 255 x 0.3 = 76.5 gives 76.
    const Case cases[] = {{"car", cocos2d::Color3B(255, 255, 255), 0.5f, 127},
                          {"ship", cocos2d::Color3B(0, 0, 0), 0.3f, 76},
                          {"letter", cocos2d::Color3B(0, 0, 0), 0.0f, 0}};
    for (const std::string& path : {rgba, rgb}) {
        for (const Case& c : cases) {
            const auto shadow = QvApp::Playfold::makeShadowPixels(path, c.colour, c.factor);
            EXPECT_EQ(shadow.width, 8);
            EXPECT_EQ(shadow.height, 6);
            // The result has four bytes a pixel, 192 in all, even when the source has three. The
            // size is asserted first because the loop below indexes by it.
            ASSERT_EQ(shadow.rgba.size(), 8u * 6u * 4u) << c.who << " " << path;
            for (size_t i = 0; i < shadow.rgba.size(); i += 4) {
                // The colour is not multiplied by the alpha: the car row expects 255 here next to
                // an alpha of 127.
                ASSERT_EQ(shadow.rgba[i], c.colour.r) << c.who;
                ASSERT_EQ(shadow.rgba[i + 2], c.colour.b) << c.who;
                ASSERT_EQ(shadow.rgba[i + 3], c.alpha) << c.who << " " << path;
            }
            cocos2d::Texture2D* texture = QvApp::Playfold::makeShadowTexture(path, c.colour, c.factor);
            ASSERT_NE(texture, nullptr) << c.who << " " << path;
            EXPECT_EQ(texture->getPixelsWide(), 8);
            // The texture comes with a reference that the caller has to give back.
            texture->release();
        }
    }
    // No picture, or something that is not one: no shadow.
    EXPECT_EQ(QvApp::Playfold::makeShadowTexture(folder.path() + "/none.png", cocos2d::Color3B::BLACK, 0.3f), nullptr);
    const std::string junk = folder.path() + "/junk.png";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // next line reads it.
    std::ofstream(junk) << "not a picture";
    EXPECT_EQ(QvApp::Playfold::makeShadowTexture(junk, cocos2d::Color3B::BLACK, 0.3f), nullptr);
}

// A failed parse is only reported, since ASSERT macros cannot be used in a function that returns a
// value; the test then goes on with whatever the dictionary holds.
QvApp::Services::CSJsonDictionary parse(const std::string& text) {
    QvApp::Services::CSJsonDictionary d;
    EXPECT_TRUE(d.initWithDescription(text)) << text;
    return d;
}

// The wheel gives `x` and `flipX` as strings to check that they are read like a number and a bool,
// and the last part has nothing but its id, so it shows the defaults.
const char* const kSetText = R"({"name":"vehicle_set3","background":"bg.png","finishSoundEffect":"",
  "flag":"flag.png","flagX":100,"flagY":200,
  "partsList":[{"objectId":"body","imageUri":"body.png","x":10,"y":20,"isShadow":false},
               {"objectId":"wheel","imageUri":"wheel.png","type":"tyre","dropAudioFile":"clunk.mp3","x":"30","y":40,
                "zorder":3,"isShadow":true,"flipX":"true","animationType":["rotate","blink"],"rotationAngle":-36},
               {"objectId":"bare"}]})";

// What each activity reads of the same file.
TEST_F(AssemblyHelpers, SetFilesAsEachActivityReadsThem) {
    AssemblyReadOptions car;
    // The adjustment is added to the flag as well as to the parts: 100 becomes 105 and the wheel's
    // 30 becomes 35.
    car.xAdjustment = 5;
    AssemblyReadOptions ship;
    ship.readFlag = false;
    // The forced sound wins over the wheel's own clunk.mp3 and also fills in the part that names
    // none.
    ship.forcedDropAudioFile = "activities/ships_activity/drop.mp3";
    AssemblyReadOptions letter;
    letter.readTypeAndDropSound = false;
    struct Case {
        const char* who;
        AssemblyReadOptions options;
        std::string flag;
        float flagX, wheelX;
        std::string wheelType, wheelDrop, bareDrop;
    };
    const Case cases[] = {
        {"car", car, "flag.png", 105, 35, "tyre", "clunk.mp3", ""},
        {"ship", ship, "", 0, 30, "tyre", "activities/ships_activity/drop.mp3", "activities/ships_activity/drop.mp3"},
        {"letter", letter, "flag.png", 100, 30, "", "", ""},
    };
    for (const Case& c : cases) {
        auto set = QvApp::Playfold::parseAssemblySet(parse(kSetText), c.options);
        // Asserted, not expected, because the lines below index parts 1 and 2.
        ASSERT_EQ(set->partsList.size(), 3u) << c.who;
        EXPECT_EQ(set->flag, c.flag) << c.who;
        EXPECT_FLOAT_EQ(set->flagX, c.flagX) << c.who;
        const auto& wheel = set->partsList[1];
        EXPECT_FLOAT_EQ(wheel.x, c.wheelX) << c.who;
        EXPECT_EQ(wheel.type, c.wheelType) << c.who;
        EXPECT_EQ(wheel.dropAudioFile, c.wheelDrop) << c.who;
        EXPECT_EQ(set->partsList[2].dropAudioFile, c.bareDrop) << c.who;
        EXPECT_TRUE(wheel.isShadow && wheel.flipX && !wheel.flipY) << c.who;
        EXPECT_EQ(wheel.zorder, 3);
        EXPECT_EQ(wheel.animationType, (std::vector<std::string>{"rotate", "blink"}));
        const auto& bare = set->partsList[2];
        EXPECT_EQ(bare.zorder, 1) << "default z-order";
        EXPECT_FLOAT_EQ(bare.frameInterval, 0.2f) << "default frame interval";
        EXPECT_FALSE(bare.isShadow);
    }
}

TEST_F(AssemblyHelpers, MissingOrMalformedFilesGiveNothing) {
    const std::string bad = folder.path() + "/bad.json";
    // The list is never closed, so the text breaks off in the middle of the JSON.
    std::ofstream(bad) << "{\"partsList\": [";
    const std::string notThere = folder.path() + "/none.json";
    EXPECT_EQ(QvApp::Playfold::loadAssemblySet(bad, {}), nullptr);
    EXPECT_EQ(QvApp::Playfold::loadAssemblySet(notThere, {}), nullptr);
    EXPECT_EQ(QvApp::Playfold::loadAlphabetObjectSet(bad), nullptr);
    EXPECT_EQ(QvApp::Playfold::loadAlphabetObjectSet(notThere), nullptr);
    // Wrongly typed lists are empty, not a failure.
    auto odd = QvApp::Playfold::parseAssemblySet(parse(R"({"partsList": 7})"), {});
    EXPECT_TRUE(odd->partsList.empty());
}

TEST_F(AssemblyHelpers, ObjectFileFindsTheFirstObjectOfAnId) {
    auto set = QvApp::Playfold::parseAlphabetObjectSet(parse(R"({"objectList":[
        {"objectId":"alphabet_a","imageUri":"apple.png","audioSrc1":"alphabet_a","audioSrc3":"alphabet_object_a"},
        {"objectId":"alphabet_a","imageUri":"second.png"},
        {"objectId":"alphabet_b"}]})"));
    // Both objects with the same id stay in the list; it is find() that settles on the earlier
    // one.
    ASSERT_EQ(set->objectList.size(), 3u);
    const auto* a = set->find("alphabet_a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->imageUri, "apple.png");
    EXPECT_EQ(a->audioSrc3, "alphabet_object_a");
    // The file gives no frame count, and a missing one reads as 1.
    EXPECT_EQ(a->frameCount, 1);
    EXPECT_EQ(set->find("alphabet_c"), nullptr);
    EXPECT_EQ(set->find("Alphabet_a"), nullptr) << "ids compare exactly";
}

}  // namespace
