/*
 * Plays the two jigsaw games by dragging each piece onto the place that carries the same key, and
 * checks the screen on the way. Both solvers go through placeOf to find the target and dragPieceTo
 * to move there, then let half a second pass before the next piece. The jumble also takes a
 * picture of the window before the first drag and compares it with the window after the last one.
 */
#include "JigsawPlay.h"
#include "../ScreenPixels.h"
#include "PuzzleSteps.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "utils/Utilities.h"

#include "dom/DomUtils.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "games/puzzles/JigsawJumbleQuiz.h"
#include "games/puzzles/JigsawPuzzleLayer.h"

namespace curiola::games {

using QvApp::Quiz::JigsawJumbleQuiz;
using QvApp::Quiz::JigsawPuzzleLayer;

// The key is compared as text and the first place that matches wins, so the keys must differ
// between places for each piece to get its own.
cocos2d::Node* placeOf(GameSession& s, cocos2d::Node* piece, const std::string& placeSelector) {
    const std::string key = QvApp::Common::DomUtils::getAttribute(piece, QvApp::Quiz::HoleKeys::PegHoleHash);
    for (cocos2d::Node* place : s.findAll(placeSelector))
        if (QvApp::Common::DomUtils::getAttribute(place, QvApp::Quiz::HoleKeys::PegHoleHash) == key) return place;
    return nullptr;
}

void solveJigsawPuzzle(GameSession& s) {
    // The cast also gives null when no quiz is open, so both cases stop here before a piece is
    // touched.
    ASSERT_NE(dynamic_cast<JigsawPuzzleLayer*>(s.currentQuiz()), nullptr) << "the link opens its class";
    const std::vector<cocos2d::Node*> pieces = s.findAll(JigsawPuzzleLayer::kPieceSelector);
    ASSERT_EQ(pieces.size(), 6u);
    expectClearOfTheButtons(s, pieces, "a piece");
    expectClearOfTheButtons(s, s.findAll(JigsawPuzzleLayer::kPlaceSelector), "a place");
    EXPECT_TRUE(s.screenshot("puzzles", "JigsawPuzzle_tray"));
    for (cocos2d::Node* piece : pieces) {
        cocos2d::Node* place = placeOf(s, piece);
        ASSERT_NE(place, nullptr);
        ASSERT_TRUE(dragPieceTo(s, piece, GameSession::centreOf(place)));
        s.skipWaiting(0.5f);  // the piece glides in
    }
}

bool dragPieceTo(GameSession& s, cocos2d::Node* piece, const cocos2d::Vec2& to) {
    const float distance = GameSession::centreOf(piece).distance(to);
    // The quotient is rounded down and one is added, so a piece already on its target still gets
    // one move. Two finger widths give 2 / 0.75 = 2.67, hence 3 moves of about 0.67 of a finger
    // each.
    const int moves = 1 + static_cast<int>(distance / (0.75f * GameSession::kFingerWidth));
    return s.dragNode(piece, to, moves);
}

// The four placed pieces show the whole picture: at points every few points over the picture's
// place in the box, the window shows the picture's own colour, not the faint guide under a gap
// between pieces. `guide` is the window before the first piece was dropped: a point shows the guide
// when it is far from the picture's colour there and near the colour the guide showed. A sparkle of
// the last drop over a piece is neither; a few points may still miss (the soft rim of a knob).
void expectTheWholePictureInTheBox(GameSession& s, JigsawJumbleQuiz& quiz, const ScreenPixels& guide) {
    const std::vector<cocos2d::Node*> places = s.findAll(JigsawJumbleQuiz::kPlaceSelector);
    ASSERT_EQ(places.size(), 4u);
    cocos2d::Vec2 centre;
    // The places lie in a two by two grid, so their offsets cancel in the mean and leave the
    // middle of the picture.
    for (cocos2d::Node* place : places) centre += GameSession::centreOf(place) / 4.0f;
    const cocos2d::Size size = QvApp::Common::Utilities::getSpriteDimensions(quiz.pictureImagePath);
    cocos2d::Image picture;
    ASSERT_TRUE(picture.initWithImageFile(cocos2d::FileUtils::getInstance()->fullPathForFilename(quiz.pictureImagePath)));
    ScreenPixels frame;
    ASSERT_TRUE(frame.capture(s, "puzzles", "JigsawJumbleQuiz_" + quiz.getCurrentSetId() + "_placed"));
    const int bpp = picture.getBytesPerPixel();
    int samples = 0, misses = 0;
    std::ostringstream where;
    constexpr float kStep = 4.0f;
    // Sampling starts half a step in and stays below the size, which keeps px and py inside the
    // image.
    for (float y = kStep / 2; y < size.height; y += kStep)
        for (float x = kStep / 2; x < size.width; x += kStep) {
            const int px = static_cast<int>(x / size.width * picture.getWidth());
            // Points count up from the lower left while image rows count down from the top, hence
            // the flip. At y = 35 of 140 the row is three quarters of the way down.
            const int py = static_cast<int>((1.0f - y / size.height) * picture.getHeight());
            const unsigned char* p = picture.getData() + (static_cast<size_t>(py) * picture.getWidth() + px) * bpp;
            const cocos2d::Color4B want(p[0], p[1], p[2], 255);
            const cocos2d::Vec2 point = centre - cocos2d::Vec2(size.width / 2, size.height / 2) + cocos2d::Vec2(x, y);
            const cocos2d::Vec2 pixel = ScreenPixels::pixelOf(point);
            const cocos2d::Color4B seen = frame.at(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
            ++samples;
            // A colour 120 from the picture counts as a miss if it is 30 from the guide, but not
            // if it is 60 from it.
            if (ScreenPixels::distance(want, seen) <= 90) continue;
            if (ScreenPixels::distance(guide.at(static_cast<int>(pixel.x), static_cast<int>(pixel.y)), seen) > 40) continue;
            // Every miss is counted, but only the first six are written out, to keep the message
            // short.
            if (++misses <= 6) where << " (" << x << ", " << y << ")";
        }
    // One point in fifty may miss, rounded down: a picture of 210 by 140 gives 52 * 35 = 1820
    // samples and allows 36 misses.
    EXPECT_LE(misses, samples / 50) << quiz.getCurrentSetId() << ": " << misses << " of " << samples
                                    << " points of the picture show the guide, not the placed pieces, e.g. at" << where.str()
                                    << " (points from the picture's lower left)";
}

void solveJigsawJumble(GameSession& s) {
    auto* quiz = dynamic_cast<JigsawJumbleQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr) << "the link opens its class";
    const std::vector<cocos2d::Node*> pieces = s.findAll(JigsawJumbleQuiz::kPieceSelector);
    ASSERT_EQ(pieces.size(), 4u);
    expectClearOfTheButtons(s, pieces, "a piece");
    expectClearOfTheButtons(s, s.findAll(JigsawJumbleQuiz::kPlaceSelector), "a place");
    ScreenPixels guide;
    // This must come before the first drag, while the guide still shows in all four places. The
    // set's name in the file name keeps the pictures of different sets apart.
    ASSERT_TRUE(guide.capture(s, "puzzles", "JigsawJumbleQuiz_" + quiz->getCurrentSetId() + "_strip"));
    for (cocos2d::Node* piece : pieces) {
        cocos2d::Node* place = placeOf(s, piece, JigsawJumbleQuiz::kPlaceSelector);
        ASSERT_NE(place, nullptr);
        ASSERT_TRUE(dragPieceTo(s, piece, GameSession::centreOf(place)));
        s.skipWaiting(0.5f);  // the piece glides in
    }
    // This has to run before the wait for pictureShown below, since it compares the placed pieces
    // and not the finished picture.
    expectTheWholePictureInTheBox(s, *quiz, guide);
    EXPECT_FALSE(quiz->pictureShown) << "the finished picture waits a second";
    ASSERT_TRUE(s.skipWaitingUntil([&] { return quiz->pictureShown; }, 1.5f));
    s.wait(0.1f);
    EXPECT_TRUE(s.screenshot("puzzles", "JigsawJumbleQuiz_" + quiz->getCurrentSetId() + "_done"));
}

void solveJigsawJumbleSet(GameSession& s, const std::string& setId) {
    auto* quiz = dynamic_cast<JigsawJumbleQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr) << "the link opens its class";
    // Checked before any drag, so a wrong set ends the play here with all pieces unmoved.
    ASSERT_EQ(quiz->getCurrentSetId(), setId) << "the row's seed no longer deals its picture: give the row a seed that does";
    solveJigsawJumble(s);
}

}  // namespace curiola::games
