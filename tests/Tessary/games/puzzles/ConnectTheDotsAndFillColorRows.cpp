// The dots-and-colour rows: the child draws from dot to dot, waits for the canvas and the colour
// board to come in, picks a colour and taps every area the colour file marks on the drawing (the
// file's fill targets, as the row knows the answer from the data). The bar asks for the colours
// once they come in. One row per "q1_set"; a filled
// area counts no attempt.

#include "DotsPlay.h"
#include "PuzzleSteps.h"
#include "PuzzlesRows.h"
#include "data/CSJsonDictionary.h"
#include "framework/ColorQuizData.h"
#include "games/puzzles/ConnectTheDotsAndFillColorQuiz.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "platform/FileUtils.h"
#include "renderer/Texture2D.h"

namespace curiola::games {

using QvApp::Quiz::ColorQuizData;
using QvApp::Quiz::ConnectTheDotsAndFillColorQuiz;

namespace {

const char* const kFamily = "puzzles";
const char* const kQuiz = "ConnectTheDotsAndFillColorQuiz";

}  // namespace

// Gives null when the file is missing, empty or not readable as JSON, so a caller must test the
// result. The caller owns the data. The static_cast is unchecked: it relies on parseColorQuizData
// building a ColorQuizData.
std::unique_ptr<ColorQuizData> shippedColourFile(const std::string& name) {
    QvApp::Services::CSJsonDictionary root;
    const std::string text = cocos2d::FileUtils::getInstance()->getStringFromFile("json/quiz/" + name + ".json");
    if (text.empty() || !root.initWithDescription(text)) return nullptr;
    return std::unique_ptr<ColorQuizData>(static_cast<ColorQuizData*>(QvApp::Quiz::parseColorQuizData(root)));
}

// The flag alone is not enough: the drawing and the board must also exist and have no action
// running, because colourTheDrawing works out its taps from where the drawing stands. Both nodes
// are looked up again on each poll, since they may not be there when the wait begins.
bool waitForColouring(GameSession& s, ConnectTheDotsAndFillColorQuiz* quiz) {
    return s.skipWaitingUntil(
        [&] {
            cocos2d::Node* drawing = s.find("quiz");
            cocos2d::Node* board = s.find("colorMenu");
            return quiz->colouringShown && drawing && board && drawing->getNumberOfRunningActions() == 0 &&
                   board->getNumberOfRunningActions() == 0;
        },
        10.0f);
}

// Call it only after waitForColouring has succeeded. The picture's audio id picks the colour
// object, and the first colour on the board serves for every tap. A failed ASSERT leaves this
// function only, so connectAndColour still goes on to its last screenshot.
void colourTheDrawing(GameSession& s, ConnectTheDotsAndFillColorQuiz* quiz, const std::string& colourFile) {
    const std::unique_ptr<ColorQuizData> data = shippedColourFile(colourFile);
    ASSERT_NE(data, nullptr) << "the shipped colour file " << colourFile;
    const QvApp::Quiz::ColorQuizObject* object = ConnectTheDotsAndFillColorQuiz::colourObjectFor(*data, quiz->pictureAudioId());
    ASSERT_NE(object, nullptr) << "no colour object for " << quiz->pictureAudioId();
    cocos2d::Node* drawing = s.find("quiz");
    ASSERT_NE(drawing, nullptr);
    std::vector<cocos2d::Node*> colours = s.findAll("menuItem");
    ASSERT_FALSE(colours.empty()) << "the colour board shows no colour";
    expectClearOfTheButtons(s, colours, "a colour");
    ASSERT_TRUE(s.tapNode(colours.front()));
    for (const QvApp::Quiz::ColorQuizImage& image : object->images) {
        // Stops at the first image that is no fill target, so the file must list its targets
        // first: target, target, other gives two taps.
        if (!image.isFillTarget()) break;
        // The image's x and y are offsets from the drawing's position, in its parent's space: a
        // drawing at (500, 300) with an image at (-40, 25) is tapped at (460, 325), then converted
        // to world space.
        const cocos2d::Vec2 at = drawing->getParent()->convertToWorldSpace(
            drawing->getPosition() + cocos2d::Vec2(static_cast<float>(image.x), static_cast<float>(image.y)));
        ASSERT_TRUE(s.tapAt(at, drawing)) << "an area of the drawing at " << image.x << "," << image.y;
        s.step();
    }
}

namespace {

// The connected picture has risen out of the window whole: no part of it (a tree's trunk) stays
// at the top edge over the colouring page.
void pictureGoneFromTheWindow(GameSession& s) {
    auto* director = cocos2d::Director::getInstance();
    const cocos2d::Rect window(director->getVisibleOrigin(), director->getVisibleSize());
    int pictures = 0;
    std::vector<cocos2d::Node*> stack{s.currentQuiz()};
    while (!stack.empty()) {
        cocos2d::Node* node = stack.back();
        stack.pop_back();
        // Skips the node's whole subtree too, as a hidden parent hides its children; a picture
        // under it is not counted.
        if (!node->isVisible()) continue;
        auto* sprite = dynamic_cast<cocos2d::Sprite*>(node);
        if (sprite && sprite->getTexture() && sprite->getTexture()->getPath().find("/objects/dots/") != std::string::npos) {
            ++pictures;
            const cocos2d::Rect box = screenBox(sprite);
            // Passes when the picture is fully transparent, parents' opacity included, or lies
            // outside the window. Touching edges count as meeting: over a window whose top is 768,
            // a box starting at 768 fails and one at 769 passes.
            EXPECT_FALSE(sprite->getDisplayedOpacity() > 0 && box.intersectsRect(window))
                << "the risen picture " << sprite->getTexture()->getPath() << " still shows from (" << box.getMinX() << ", "
                << box.getMinY() << ") to (" << box.getMaxX() << ", " << box.getMaxY() << ")";
        }
        for (cocos2d::Node* child : node->getChildren()) stack.push_back(child);
    }
    // Without this count, a walk that found no picture would pass unnoticed.
    EXPECT_EQ(pictures, 1) << "the connected picture";
}

// The id is captured by value because the step runs after this function has returned.
Step connectAndColour(const std::string& setId) {
    return [setId](GameSession& s) {
        auto* quiz = dynamic_cast<ConnectTheDotsAndFillColorQuiz*>(s.currentQuiz());
        ASSERT_NE(quiz, nullptr) << "the link opens its class";
        EXPECT_EQ(quiz->getCurrentSetId(), setId) << "the link's set plays";
        ASSERT_TRUE(connectAllDots(s));
        ASSERT_TRUE(waitForColouring(s, quiz)) << "the canvas, the colour board and the drawing come in";
        pictureGoneFromTheWindow(s);
        EXPECT_TRUE(s.soundAskedFor(quiz->pictureAudioId())) << "the picture's name is said as it rises";
        EXPECT_EQ(questionOnShow(s), "pick a colour and tap the picture to colour it!")
            << "the bar asks for what the child must do now";
        EXPECT_TRUE(s.screenshot(kFamily, std::string(kQuiz) + "_" + setId + "_canvas"));
        colourTheDrawing(s, quiz, "ConnectTheDotsAndFillColorQuizColours");
        EXPECT_TRUE(s.screenshot(kFamily, std::string(kQuiz) + "_" + setId + "_coloured"));
    };
}

}  // namespace

std::vector<QuizPlay> connectTheDotsAndFillColorRows() {
    std::vector<QuizPlay> rows;
    // The link carries the index and the step expects the name, so this order must match the
    // shipped sets: index 1 opens "&q1_set=1" and must play "colour_sea".
    const char* const sets[] = {"colour_home", "colour_sea"};
    for (int set = 0; set < 2; ++set) {
        QuizPlay row = traced(kQuiz, kFamily, connectAndColour(sets[set]));
        row.linkQuery = "&q1_set=" + std::to_string(set);
        row.name = std::string(kQuiz) + "_q1_set_" + std::to_string(set);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace curiola::games
