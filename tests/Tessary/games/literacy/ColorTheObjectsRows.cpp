// Play-through rows of the colouring pages: a colour picked in the palette, then a tap on every
// region the picture marks, until the quiz ends. A colouring page counts no right answers (only a
// tap that fills nothing counts a wrong one), so its rows go through the no-attempt table, which
// checks the stored entry and stars by time.

#include <cstdlib>

#include "OneHarnessPerProcess.h"
#include "LiteracyRows.h"
#include "TracingPlay.h"

#include "2d/Node.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "games/literacy/ColorTheObjectsQuiz.h"
#include "games/literacy/ColorTheObjectsQuizV3.h"
#include "../ScreenPixels.h"
#include "platform/Image.h"
#include "pixels/PixelSchemas.h"

namespace curiola::games {

namespace {

using QvApp::Quiz::AttributeQuizBaseSprite;

const char* const kFamily = "literacy";

// The pictures still to colour: the attribute sprites that are fillable.
std::vector<AttributeQuizBaseSprite*> picturesToColour(GameSession& session) {
    std::vector<AttributeQuizBaseSprite*> pictures;
    if (!session.currentQuiz()) return pictures;
    std::vector<cocos2d::Node*> stack{session.currentQuiz()};
    while (!stack.empty()) {
        cocos2d::Node* node = stack.back();
        stack.pop_back();
        if (auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(node); sprite && sprite->fillable)
            pictures.push_back(sprite);
        for (cocos2d::Node* child : node->getChildren()) stack.push_back(child);
    }
    return pictures;
}

// A fill target's point in scene points (targets are kept in the picture's pixels, rows top first).
cocos2d::Vec2 targetPoint(AttributeQuizBaseSprite* sprite, const QvApp::Schema::FloodFillCoordSchema* target) {
    const cocos2d::Size size = sprite->getContentSize();
    cocos2d::Image* image = sprite->getSourceImage();
    const float s = image && size.width > 0 ? static_cast<float>(image->getWidth()) / size.width : 1.0f;
    const cocos2d::Vec2 local((static_cast<float>(target->x) + 0.5f) / s, size.height - (static_cast<float>(target->y) + 0.5f) / s);
    return sprite->convertToWorldSpace(local);
}

// Picks the first colour of the palette.
void pickColour(GameSession& session) { ASSERT_TRUE(session.tapNode("menuItem")) << "no palette item"; }

// Taps every region of every picture, a mid-game screenshot after the first region.
Step colourEveryRegion(const std::string& shot) {
    return [shot](GameSession& session) {
        pickColour(session);
        bool shotTaken = false;
        for (int guard = 0; guard < 20; ++guard) {
            std::vector<AttributeQuizBaseSprite*> pictures = picturesToColour(session);
            if (pictures.empty()) break;
            AttributeQuizBaseSprite* picture = pictures.front();
            ASSERT_FALSE(picture->remainingFillTargets.empty()) << "a picture left with nothing to fill";
            session.tapAt(targetPoint(picture, picture->remainingFillTargets.front()), picture);
            session.step();
            if (!shotTaken) {
                EXPECT_TRUE(session.screenshot(kFamily, shot));
                shotTaken = true;
            }
        }
        EXPECT_TRUE(picturesToColour(session).empty()) << "pictures left uncoloured";
        session.skipWaiting(3.0f);
    };
}

// A region tapped twice: the second tap fills nothing more and counts one wrong attempt.
Step tapOneRegionTwice() {
    return [](GameSession& session) {
        pickColour(session);
        std::vector<AttributeQuizBaseSprite*> pictures = picturesToColour(session);
        ASSERT_FALSE(pictures.empty());
        AttributeQuizBaseSprite* picture = pictures.front();
        ASSERT_GE(picture->remainingFillTargets.size(), 2u) << "the wrong tap needs a picture of two regions";
        const cocos2d::Vec2 point = targetPoint(picture, picture->remainingFillTargets.front());
        session.tapAt(point, picture);
        session.step();
        EXPECT_EQ(session.currentQuiz()->getWrongAttempts(), 0) << "a tap that fills counts nothing";
        session.tapAt(point, picture);
        session.step();
    };
}

// The fox of the page with the fox stands in sight: no home, next or hint button lies over it.
Step foxInSightThen(Step play) {
    return [play](GameSession& session) {
        cocos2d::Node* fox = session.find("foxSprite");
        ASSERT_NE(fox, nullptr) << "the fox stands on a wide screen";
        const cocos2d::Rect box = screenBox(fox);
        for (const char* button : {"homeButton", "nextButton", "hintButton"})
            for (cocos2d::Node* shown : session.findAll(button))
                EXPECT_FALSE(shown->isVisible() && screenBox(shown).intersectsRect(box)) << "the " << button << " lies over the fox";
        play(session);
    };
}

// A picture that leaves to the left passes the palette's column: as it crosses a swatch, the child
// sees the finished picture go over the swatch, not slide in under the colour buttons. Where a
// region coloured with the picked colour comes to lie over the middle of a swatch of another
// colour, the window shows the picked colour there.
Step leavesOverThePalette() {
    return [](GameSession& session) {
        auto* quiz = dynamic_cast<QvApp::Quiz::ColorTheObjectsQuizV3*>(session.currentQuiz());
        ASSERT_NE(quiz, nullptr);
        ASSERT_EQ(quiz->completion().animationType, "moveLeft") << "the seed opens the picture that leaves to the left";
        std::vector<cocos2d::Node*> swatches = session.findAll("menuItem");
        ASSERT_FALSE(swatches.empty());
        std::vector<cocos2d::Vec2> middles;
        for (cocos2d::Node* swatch : swatches) {
            const cocos2d::Rect box = screenBox(swatch);
            middles.emplace_back(box.getMidX(), box.getMidY());
        }
        auto pixelAt = [](const ScreenPixels& frame, const cocos2d::Vec2& point) {
            const cocos2d::Vec2 at = ScreenPixels::pixelOf(point);
            return frame.at(static_cast<int>(at.x), static_cast<int>(at.y));
        };
        ScreenPixels before;
        ASSERT_TRUE(before.capture(session, kFamily, "ColorTheObjectsQuizV3_palette"));
        std::vector<cocos2d::Color4B> swatchColours;
        for (const cocos2d::Vec2& middle : middles) swatchColours.push_back(pixelAt(before, middle));
        ASSERT_TRUE(session.tapNode(swatches.front())) << "no palette item";
        const cocos2d::Color4B picked = swatchColours.front();

        std::vector<AttributeQuizBaseSprite*> pictures = picturesToColour(session);
        ASSERT_EQ(pictures.size(), 1u);
        cocos2d::Node* picture = pictures.front();
        cocos2d::Vec2 standing;
        for (int guard = 0; guard < 20 && !picturesToColour(session).empty(); ++guard) {
            AttributeQuizBaseSprite* next = picturesToColour(session).front();
            if (next->remainingFillTargets.size() == 1) {
                // Before the last region: the picture as it stands, its first regions coloured.
                ASSERT_TRUE(before.capture(session, kFamily, "ColorTheObjectsQuizV3_filled"));
                standing = picture->convertToWorldSpace(cocos2d::Vec2::ZERO);
            }
            session.tapAt(targetPoint(next, next->remainingFillTargets.front()), next);
            session.step();
        }
        ASSERT_TRUE(picturesToColour(session).empty()) << "pictures left uncoloured";
        auto alike = [](const cocos2d::Color4B& a, const cocos2d::Color4B& b) {
            return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 60;
        };
        int crossings = 0;
        for (int frame = 0; frame < 90; ++frame) {
            session.step();
            const cocos2d::Vec2 moved = picture->convertToWorldSpace(cocos2d::Vec2::ZERO) - standing;
            for (size_t i = 0; i < middles.size(); ++i) {
                // The part of the picture now over this swatch's middle, as it stood before leaving.
                if (alike(swatchColours[i], picked) || !alike(pixelAt(before, middles[i] - moved), picked)) continue;
                ++crossings;
                ScreenPixels shown;
                ASSERT_TRUE(shown.capture(session, kFamily, "ColorTheObjectsQuizV3_leaving"));
                const cocos2d::Color4B seen = pixelAt(shown, middles[i]);
                EXPECT_TRUE(alike(seen, picked)) << "the leaving picture slides under swatch " << i << ": (" << int(seen.r) << ", "
                                                 << int(seen.g) << ", " << int(seen.b) << ") shows where its region ("
                                                 << int(picked.r) << ", " << int(picked.g) << ", " << int(picked.b) << ") passes";
            }
            if (crossings >= 3) break;
        }
        EXPECT_GT(crossings, 0) << "the picture never crossed a swatch of another colour on its way out";
        session.skipWaiting(3.0f);
    };
}

// A filled region counts no attempt: the stars come from the time alone.
QuizPlay row(const std::string& quizName, Step solve) {
    QuizPlay play = traced(quizName, kFamily, std::move(solve));
    play.settle = 0.8f;
    return play;
}

// The page whose finished picture leaves to the left, reached through the seed of the object order.
QuizPlay leavingRow(uint32_t seed) {
    QuizPlay play = row("ColorTheObjectsQuizV3", leavesOverThePalette());
    play.seed = seed;
    play.name = "ColorTheObjectsQuizV3_leaving_left";
    return play;
}

QuizWrongAnswer wrongRow(const std::string& quizName, Step wrong) {
    QuizWrongAnswer play(quizName, kFamily, std::move(wrong), "");
    play.settle = 0.8f;
    return play;
}

}  // namespace

std::vector<QuizPlay> colorTheObjectsRows() {
    return {row("ColorTheObjects", colourEveryRegion("ColorTheObjects")),
            row("ColorTheObjectsQuizV2", colourEveryRegion("ColorTheObjectsQuizV2")),
            row("ColorTheObjectsQuizV3", foxInSightThen(colourEveryRegion("ColorTheObjectsQuizV3"))),
            leavingRow(8)};
}

INSTANTIATE_TEST_SUITE_P(Colouring, QuizWrongAnswerTest,
                         ::testing::Values(wrongRow("ColorTheObjects", tapOneRegionTwice())), rowName<QuizWrongAnswer>);

// On a 4:3 screen the pages leave out the blob character, the vase and the fox, and still play to
// their stored score.
class NarrowColouringPage : public ::testing::TestWithParam<std::string> {};

TEST_P(NarrowColouringPage, PlaysWithoutCharacterVaseOrFox) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const std::string quiz = GetParam();
    GameSession session(quizLink(quiz), 1024, 768);
    ASSERT_TRUE(session.waitUntil([&] { return session.currentQuizName() == quiz; }, 5.0f));
    session.wait(0.8f);
    if (quiz == "ColorTheObjects") {
        EXPECT_NE(dynamic_cast<QvApp::Quiz::ColorTheObjectsQuiz*>(session.currentQuiz()), nullptr)
            << "the quiz name ColorTheObjects opens the class ColorTheObjectsQuiz";
    }
    EXPECT_EQ(session.find("blobCharacter"), nullptr);
    EXPECT_EQ(session.find("vase"), nullptr);
    EXPECT_EQ(session.find("foxSprite"), nullptr);
    ASSERT_FALSE(session.findAll("menuItem").empty()) << "the palette shows";
    colourEveryRegion(quiz + "_4x3")(session);
    EXPECT_TRUE(session.waitForStoredScore(quiz));
}

INSTANTIATE_TEST_SUITE_P(Colouring, NarrowColouringPage, ::testing::Values("ColorTheObjects", "ColorTheObjectsQuizV3"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace curiola::games
