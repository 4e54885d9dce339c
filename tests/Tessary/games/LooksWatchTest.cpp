// The looks watch (LooksWatch.h) on the fixture quiz, with pictures of the pack put on it: a file
// asked for and not found fails the play, naming it, unless the test took it away on purpose; a
// picture the child names fails when a colour falls on it (its own or a parent's) or a translucent
// coloured picture, layer or drawing is drawn over its middle; what a game may do to it is no fault.


#include <functional>
#include <string>
#include <vector>

#include "2d/DrawNode.h"
#include "2d/LayerColor.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "GameFixtureQuiz.h"
#include "GameSteps.h"
#include "LooksWatch.h"
#include "OneHarnessPerProcess.h"
#include "base/Director.h"
#include "dom/DomUtils.h"
#include "platform/FileUtils.h"

namespace curiola::games {

namespace {

using cocos2d::Color3B;
using cocos2d::Node;
using cocos2d::Sprite;

const char* const kStrawberry = "common/objects/fruits/strawberry.png";  // a fruit of the catalogue
const char* const kWhiteLetter = "common/alphabets/alphabet_set34/a.png";  // white throughout, to be coloured
const char* const kBubble = "common/scenes/scene182/bubble_1.png";        // pale blue and see-through, not named
const char* const kInkedNumber = "common/numbers/number_set17/number_set17_5.png";  // white, a dark outline
const char* const kScoreDigit = "common/numbers/number_set29/5.png";        // a white digit on an orange tile
const char* const kSolidButton = "common/chrome/buttons/home_button.png";    // blue and solid, not named

Sprite* picture(Node* on, const char* path, int z = 1) {
    Sprite* sprite = Sprite::create(path);
    on->addChild(sprite, z);
    return sprite;
}

// A plain box of the colour and opacity over the middle of what lies at (0, 0).
Sprite* box(Node* on, const Color3B& colour, uint8_t opacity) {
    Sprite* sprite = Sprite::create();
    sprite->setTextureRect(cocos2d::Rect(0, 0, 80, 80));
    sprite->setColor(colour);
    sprite->setOpacity(opacity);
    on->addChild(sprite, 2);
    return sprite;
}

// A disc drawn over the fruit's middle (a glow), as wide as the fruit is high, in a colour given as
// it is and blended as `blend` says.
cocos2d::DrawNode* disc(Node* on, const cocos2d::Color4B& colour, const cocos2d::BlendFunc& blend) {
    Sprite* fruit = picture(on, kStrawberry);
    const cocos2d::Size size = fruit->getContentSize();
    auto* drawing = cocos2d::DrawNode::create();
    drawing->drawDot(cocos2d::Vec2(size.width / 2, size.height / 2), 0.6f * size.height, cocos2d::Color4F(colour));
    drawing->setBlendFunc(blend);
    fruit->addChild(drawing);
    return drawing;
}

struct LookCase {
    const char* what;
    std::function<void(Node* spot)> arrange;  // the pictures, put on a node in the middle of the window
    const char* found;                        // in what the watch reports; "" = nothing to report
};

std::vector<LookCase> lookCases() {
    const Color3B teal(0x55, 0xff, 0xee);
    return {
        {"a fruit tinted by its own colour", [=](Node* spot) { picture(spot, kStrawberry)->setColor(teal); },
         "showing \"strawberry.png\") is drawn tinted 55ffee"},
        {"a fruit in a holder that cascades its colour",
         [=](Node* spot) {
             spot->setCascadeColorEnabled(true);
             spot->setColor(Color3B(0xfa, 0xff, 0x94));
             picture(spot, kStrawberry);
         },
         "is drawn tinted faff94, the colour of"},
        {"a bubble drawn over the fruit",
         [](Node* spot) {
             picture(spot, kStrawberry, 1);
             picture(spot, kBubble, 2);
         },
         "showing \"bubble_1.png\", drawn over its middle in 4cc8f0 at 27% opacity"},
        {"a see-through red box over the fruit",
         [](Node* spot) {
             picture(spot, kStrawberry);
             box(spot, Color3B(255, 0, 0), 100);
         },
         "), drawn over its middle in ff0000"},
        {"a see-through blue layer over the window",
         [](Node* spot) {
             picture(spot, kStrawberry);
             auto* layer = cocos2d::LayerColor::create(cocos2d::Color4B(0, 0, 255, 90));
             layer->setPosition(-spot->getPosition());
             spot->addChild(layer, 3);
         },
         "is tinted by a layer"},

        {"a faint blue glow over the fruit, its colour added at full strength",
         [](Node* spot) { disc(spot, cocos2d::Color4B(0, 0, 255, 25), cocos2d::BlendFunc::ALPHA_PREMULTIPLIED); },
         "), drawn over its middle in 0000ff at 100% strength, letting 90% of it through"},
        {"a see-through green disc over the fruit",
         [](Node* spot) { disc(spot, cocos2d::Color4B(0, 200, 0, 110), cocos2d::BlendFunc::ALPHA_NON_PREMULTIPLIED); },
         "drawn over its middle in 00c800 at 43% strength, letting 57% of it through"},

        {"a faint blue glow over the fruit, blended as its alpha says",
         [](Node* spot) { disc(spot, cocos2d::Color4B(0, 0, 255, 25), cocos2d::BlendFunc::ALPHA_NON_PREMULTIPLIED); }, ""},
        {"an opaque drawn disc over the fruit, hiding it",
         [](Node* spot) { disc(spot, cocos2d::Color4B(0, 0, 255, 255), cocos2d::BlendFunc::ALPHA_PREMULTIPLIED); }, ""},
        {"a thick red line drawn across the fruit's middle",
         [](Node* spot) {
             picture(spot, kStrawberry);
             auto* line = cocos2d::DrawNode::create();
             line->drawSegment(cocos2d::Vec2(-100, 0), cocos2d::Vec2(100, 0), 3, cocos2d::Color4F(1, 0, 0, 0.5f));
             spot->addChild(line, 2);
         },
         ""},
        {"the fruit in front of a bubble",
         [](Node* spot) {
             picture(spot, kBubble, 1);
             picture(spot, kStrawberry, 2);
         },
         ""},
        {"a fruit faded", [](Node* spot) { picture(spot, kStrawberry)->setOpacity(120); }, ""},
        {"a fruit nearly faded out as it leaves, tinted on its way",
         [=](Node* spot) {
             Sprite* fruit = picture(spot, kStrawberry);
             fruit->setOpacity(40);
             fruit->setColor(teal);
         },
         ""},
        {"a fruit drawn black: its shadow", [](Node* spot) { picture(spot, kStrawberry)->setColor(Color3B::BLACK); }, ""},
        {"a white letter coloured red", [](Node* spot) { picture(spot, kWhiteLetter)->setColor(Color3B(230, 30, 30)); }, ""},
        {"an opaque card over the fruit, hiding it",
         [](Node* spot) {
             picture(spot, kStrawberry);
             box(spot, Color3B(255, 0, 0), 255);
         },
         ""},
        {"a see-through shadow over the fruit",
         [](Node* spot) {
             picture(spot, kStrawberry);
             box(spot, Color3B(0x3d, 0x2c, 0x5e), 60);
         },
         ""},
        {"a grey veil over the fruit",
         [](Node* spot) {
             picture(spot, kStrawberry);
             box(spot, Color3B(0, 0, 0), 110);
         },
         ""},
        {"a picture the child does not name, tinted", [=](Node* spot) { picture(spot, kBubble)->setColor(teal); }, ""},
        {"a fruit dimmed a little, done", [](Node* spot) { picture(spot, kStrawberry)->setColor(Color3B(220, 220, 220)); }, ""},
        {"a fruit dimmed to nearly black", [](Node* spot) { picture(spot, kStrawberry)->setColor(Color3B(80, 80, 80)); },
         "is drawn tinted 505050"},
        {"a white number with a dark outline coloured",
         [=](Node* spot) { picture(spot, kInkedNumber)->setColor(Color3B(0xca, 0x4b, 0x9c)); }, ""},
        {"a coloured digit of a score board",
         [](Node* spot) {
             Node* board = Node::create();
             QvApp::Common::DomUtils::setSelector(board, "scoreDiv");
             spot->addChild(board);
             picture(board, kScoreDigit)->setColor(Color3B(255, 255, 0));
         },
         ""},
        {"a coloured digit anywhere else", [](Node* spot) { picture(spot, kScoreDigit)->setColor(Color3B(255, 255, 0)); },
         "is drawn tinted ffff00"},
        {"a thin see-through line across the fruit's middle",
         [](Node* spot) {
             picture(spot, kStrawberry);
             box(spot, Color3B(0, 0xe5, 0xff), 200)->setTextureRect(cocos2d::Rect(0, 0, 200, 3));
         },
         ""},
        {"a solid picture fading out over the fruit",
         [](Node* spot) {
             picture(spot, kStrawberry);
             picture(spot, kSolidButton, 2)->setOpacity(120);
         },
         ""},
        {"another fruit passing over the fruit, faded",
         [](Node* spot) {
             picture(spot, kStrawberry);
             picture(spot, kStrawberry, 2)->setOpacity(120);
         },
         ""},
    };
}

}  // namespace

TEST(LooksWatch, FailsAPlayThatAsksForAMissingFileOrTintsAPictureTheChildNames) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    InstallGameFixtureQuiz fixture;
    GameSession session(quizLink("ScratchTheItems"));
    ASSERT_TRUE(session.waitUntil([&] { return session.currentQuizName() == "ScratchTheItems"; }));
    Node* quiz = session.currentQuiz();
    ASSERT_NE(quiz, nullptr);
    Node* scene = session.harness().runningScene();
    EXPECT_EQ(joined(picturesOutOfTheirColours(scene)), "") << "the fixture alone shows no picture out of its colours";
    const cocos2d::Size window = cocos2d::Director::getInstance()->getWinSize();

    for (const LookCase& c : lookCases()) {
        SCOPED_TRACE(c.what);
        Node* spot = Node::create();
        spot->setPosition(window.width / 2, window.height / 2);
        quiz->addChild(spot, 50);
        c.arrange(spot);
        const std::string found = joined(picturesOutOfTheirColours(scene));
        if (*c.found)
            EXPECT_NE(found.find(c.found), std::string::npos) << found;
        else
            EXPECT_EQ(found, "");
        spot->removeFromParent();
    }

    // The watch reports what it finds as failures of the play, once each, naming the page.
    Node* spot = Node::create();
    spot->setPosition(window.width / 2, window.height / 2);
    quiz->addChild(spot, 50);
    picture(spot, kStrawberry)->setColor(Color3B(0x55, 0xff, 0xee));
    std::vector<std::string> failures = failuresOf([&] { session.step(30); });
    ASSERT_EQ(failures.size(), 1u) << joined(failures);
    EXPECT_NE(failures[0].find("ScratchTheItems"), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find("\"common/objects/fruits/strawberry.png\" (a sprite at "), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find("is drawn tinted 55ffee"), std::string::npos) << failures[0];
    spot->removeFromParent();

    auto* files = cocos2d::FileUtils::getInstance();
    failures = failuresOf([&] {
        files->fullPathForFilename("common/objects/fruits/strawberry_-1.png");
        files->getStringFromFile("common/objects/fruits/strawberry_-1.png");
        session.step();
    });
    ASSERT_EQ(failures.size(), 1u) << joined(failures);
    EXPECT_NE(failures[0].find("asked for \"common/objects/fruits/strawberry_-1.png\", a file the pack lacks"),
              std::string::npos)
        << failures[0];
    EXPECT_EQ(joined(failuresOf([&] {
                  files->isFileExist("common/objects/fruits/strawberry_-2.png");  // a question, not a need
                  MissingOnPurpose takenAway("json/quiz/Damaged");
                  files->getStringFromFile("json/quiz/DamagedQuiz.json");
                  session.step();
              })),
              "");
}

}  // namespace curiola::games
