/*
 * Checks the star strip that the quiz manager builds: how a star ratio becomes a number of filled
 * stars, which picture each star shows, and where the stars sit. The fixture sets up an offscreen
 * view and the resource pack before it initializes the manager, because the strips are judged by
 * their loaded textures and sizes. Results go in through the manager, a strip is then created for
 * that quiz, and its children are inspected: the background first, then the stars from left to
 * right.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../TessaryTestSupport.h"
#include "FrameworkTestSupport.h"
#include "cocos2d.h"
#include "framework/QuizManager.h"

using QvApp::Quiz::QuizManager;

namespace {

// The resource pack at the iPad screen class on an offscreen view, and a throw-away user store.
class StarRatingStripTest : public curiola::test::TempUserStoreTest {
protected:
    void SetUp() override {
        TempUserStoreTest::SetUp();
        auto* director = cocos2d::Director::getInstance();
        director->reset();
        view = cocos2d::GLViewOffscreen::create("stars", cocos2d::Size(256, 256));
        ASSERT_NE(view, nullptr);
        director->setOpenGLView(view);
        director->setContentScaleFactor(2.4f);
        // Makes the pack searchable and stops here if this star picture cannot be found; without
        // textures the checks below would have nothing to go by.
        ASSERT_TRUE(curiola::test::searchResourcePack("common/chrome/app/star_yellow_00.png"));
        manager = QuizManager::getInstance();
        manager->Initialize();
    }
    void TearDown() override {
        cocos2d::FileUtils::getInstance()->setSearchPaths({});
        cocos2d::Director::getInstance()->reset();
        TempUserStoreTest::TearDown();
    }

    // The picture each star of the strip shows, left to right ("filled" or "empty").
    static std::vector<std::string> stars(cocos2d::ui::Layout* strip, const std::string& filledName) {
        std::vector<std::string> out;
        const auto& children = strip->getChildren();
        for (std::size_t i = 1; i < children.size(); ++i) {  // child 0 is the background
            // A star counts as filled when its texture path contains filledName. Everything else,
            // including a child without a sprite or texture, is reported as "empty".
            auto* image = dynamic_cast<cocos2d::ui::ImageView*>(children.at(i));
            auto* sprite = image ? dynamic_cast<cocos2d::Sprite*>(image->getVirtualRenderer()) : nullptr;
            const std::string path = sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
            out.push_back(path.find(filledName) != std::string::npos ? "filled" : "empty");
        }
        return out;
    }
    // Each call adds the given stars out of 3 attainable, so two calls with 1 and 2 stars make 3
    // of 6.
    void addResult(const std::string& quizId, int stars) {
        QvApp::Common::QuizStatsSchema result;
        result.stars = stars;
        result.correctAttempts = result.totalAttempts = 1;
        manager->addQuizResult(quizId, &result, 3);
    }

    cocos2d::GLViewOffscreen* view = nullptr;
    QuizManager* manager = nullptr;
};

}  // namespace

TEST(StarRatingStripStars, RatioRoundsToTheNearestStarHalvesUp) {
    // The ratio is scaled to three stars and then rounded: 1/6 gives 0.5 and becomes 1, 5/6 gives
    // 2.5 and becomes 3, while 0.16 gives 0.48 and stays 0.
    const std::pair<float, int> cases[] = {{0.0f, 0},        {1.0f / 6.0f, 1}, {1.0f / 3.0f, 1}, {0.5f, 2},
                                           {2.0f / 3.0f, 2}, {5.0f / 6.0f, 3}, {1.0f, 3},        {0.16f, 0}};
    for (const auto& [ratio, filled] : cases) EXPECT_EQ(QuizManager::filledStarCount(ratio), filled) << ratio;
}

TEST_F(StarRatingStripTest, ShowsTheQuizRatioAsStarsSideBySide) {
    // With no results there are no attainable stars to divide by; the strip must still show three
    // empty ones.
    cocos2d::ui::Layout* none = manager->createStarRatingStrip("ColorTheObjects", 1);
    EXPECT_EQ(stars(none, "star_yellow"), (std::vector<std::string>{"empty", "empty", "empty"}));

    addResult("ColorTheObjects", 1);
    addResult("ColorTheObjects", 2);  // 3 of 6: 1.5 stars, shown as 2
    cocos2d::ui::Layout* strip = manager->createStarRatingStrip("ColorTheObjects", 1);
    EXPECT_EQ(stars(strip, "star_yellow"), (std::vector<std::string>{"filled", "filled", "empty"}));
    // The background picture sets the size of the strip, and the star positions below are measured
    // against it.
    const cocos2d::Size frame = strip->getChildren().at(0)->getContentSize();
    EXPECT_GT(frame.width, 0.0f);
    EXPECT_EQ(strip->getContentSize(), frame);
    const auto& c = strip->getChildren();
    for (std::size_t i = 1; i < c.size(); ++i) {
        EXPECT_NEAR(c.at(i)->getPositionY(), frame.height / 2, 0.01f);
        EXPECT_GT(c.at(i)->getPositionX(), 0.0f);
        EXPECT_LT(c.at(i)->getPositionX(), frame.width);
        // The first star has only the background before it, so the left-to-right comparison starts
        // with the second.
        if (i > 1) {
            EXPECT_GT(c.at(i)->getPositionX(), c.at(i - 1)->getPositionX());
        }
    }
}

TEST_F(StarRatingStripTest, TiltedStylesLowerTheMiddleStar) {
    // One result of 3 out of 3 fills every star, so the check depends on the picture names of
    // these styles and not on rounding.
    addResult("ColorTheObjectsQuizV2", 3);
    for (int style : {2, 3}) {
        cocos2d::ui::Layout* strip = manager->createStarRatingStrip("ColorTheObjectsQuizV2", style);
        EXPECT_EQ(stars(strip, "enable"), (std::vector<std::string>{"filled", "filled", "filled"})) << style;
        const auto& c = strip->getChildren();
        // Background plus three stars; fatal, because the lines below index up to child 3.
        ASSERT_EQ(c.size(), 4u);
        EXPECT_FLOAT_EQ(c.at(2)->getRotation(), 36.0f);
        // Child 2 is the middle star. The y axis points up in cocos2d, so a smaller y means lower
        // on the screen, while the outer two share one height.
        EXPECT_LT(c.at(2)->getPositionY(), c.at(1)->getPositionY());
        EXPECT_FLOAT_EQ(c.at(1)->getPositionY(), c.at(3)->getPositionY());
    }
    // An unknown style gets no stars: a single child remains and the size is zero.
    cocos2d::ui::Layout* other = manager->createStarRatingStrip("ColorTheObjectsQuizV2", 7);
    EXPECT_EQ(other->getContentSize(), cocos2d::Size::ZERO);
    EXPECT_EQ(other->getChildrenCount(), 1u);
}
