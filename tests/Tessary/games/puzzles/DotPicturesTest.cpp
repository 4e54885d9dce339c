// Every shipped dot picture, outlined as the quizzes outline it, gives a picture a child can play:
// at least two dots, and no more than the numbers spoken (20) or the letters (26).

#include <string>
#include <vector>

#include "FacingWatch.h"
#include "OneHarnessPerProcess.h"
#include "PlayThrough.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizManager.h"
#include "games/puzzles/DotToDot.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"

namespace curiola::games {

namespace {

struct DotQuiz {
    std::string quizName;
    float spacing;
};

TEST(DotPictures, EveryShippedPictureGivesTwoToTwentyDots) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s("");
    ASSERT_TRUE(s.started());
    auto* store = QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    int pictures = 0;
    for (const DotQuiz& quiz : {DotQuiz{"ConnectTheDots", 70.0f}, DotQuiz{"ConnectTheDotsV2", 45.0f},
                                  DotQuiz{"ConnectTheDotsAndTraceQuiz", 45.0f}, DotQuiz{"ConnectTheDotsAndFillColorQuiz", 45.0f}}) {
        QvApp::Quiz::QuizData* data = QvApp::Quiz::QuizManager::getInstance()->getQuizData(quiz.quizName);
        ASSERT_TRUE(data && !data->sets.empty()) << quiz.quizName;
        for (const auto& set : data->sets) {
            QvApp::Schema::RealWorldTypeSchema* objects = store->getSet(set->objectSrc);
            ASSERT_TRUE(objects && !objects->objects.empty()) << quiz.quizName << " " << set->id;
            for (QvApp::Schema::RealWorldObjectSchema* object : objects->objects) {
                auto* picture = QvApp::Quiz::AttributeQuizBaseSprite::create();
                ASSERT_NE(picture, nullptr);
                picture->retain();
                picture->setManualTouchHandling(true);
                picture->initWithUri(object->imagePath);
                cocos2d::Vec2* points = nullptr;
                unsigned int count = 0;
                picture->generateBoundaryPath(points, count, cocos2d::Vec2::ZERO);
                const std::vector<cocos2d::Vec2> outline(points, points + count);
                delete[] points;
                picture->release();
                const int dots = static_cast<int>(QvApp::Quiz::Dots::thinOutline(outline, quiz.spacing).size());
                EXPECT_GE(dots, 2) << quiz.quizName << ": " << object->imagePath;
                EXPECT_LE(dots, 20) << quiz.quizName << ": " << object->imagePath << " (numbers are spoken to 20)";
                ++pictures;
            }
        }
    }
    EXPECT_GE(pictures, 10) << "the dot pictures are shipped";
}

// The first quiz draws its dots and its ground from the picture's habitat: every picture of a set
// stands where the set's name says (a house of the land set is not dealt under the sea).
TEST(DotPictures, EveryConnectTheDotsPictureHasItsSetsHabitat) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s("");
    ASSERT_TRUE(s.started());
    auto* store = QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    QvApp::Quiz::QuizData* data = QvApp::Quiz::QuizManager::getInstance()->getQuizData("ConnectTheDots");
    ASSERT_TRUE(data && !data->sets.empty());
    for (const auto& set : data->sets) {
        const std::string habitat = set->id.substr(set->id.find('_') + 1);
        QvApp::Schema::RealWorldTypeSchema* objects = store->getSet(set->objectSrc);
        ASSERT_TRUE(objects && !objects->objects.empty()) << set->id;
        for (QvApp::Schema::RealWorldObjectSchema* object : objects->objects)
            EXPECT_EQ(object->habitat, habitat) << set->id << ": " << object->imagePath;
    }
}

}  // namespace

// The finished picture of a "moveAnimation" set slides off the screen: to the left, or to the right
// where the second quiz's object says "moveRight". What has a front leaves head first: its picture,
// as the pack records it, does not face the other way.
TEST(DotPictures, EveryPictureThatSlidesOffFacesTheWayItGoes) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s("");
    ASSERT_TRUE(s.started());
    auto* store = QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    struct Leaving {
        std::string quizName;
        bool readsMoveRight;  // the object's "animationType" "moveRight" sends it right
    };
    int slid = 0;
    for (const Leaving& quiz : {Leaving{"ConnectTheDots", false}, Leaving{"ConnectTheDotsV2", true}}) {
        QvApp::Quiz::QuizData* data = QvApp::Quiz::QuizManager::getInstance()->getQuizData(quiz.quizName);
        ASSERT_TRUE(data && !data->sets.empty()) << quiz.quizName;
        for (const auto& set : data->sets) {
            if (set->customKey2 != "moveAnimation") continue;
            QvApp::Schema::RealWorldTypeSchema* objects = store->getSet(set->objectSrc);
            ASSERT_TRUE(objects && !objects->objects.empty()) << quiz.quizName << " " << set->id;
            for (QvApp::Schema::RealWorldObjectSchema* object : objects->objects) {
                const auto type = object->properties.find("animationType");
                const bool right = quiz.readsMoveRight && type != object->properties.end() && type->second == "moveRight";
                const std::string facing = recordedFacing(object->imagePath);
                const bool backwards = right ? (facing == "left" || facing == "up-left") : (facing == "right" || facing == "up-right");
                EXPECT_FALSE(backwards) << quiz.quizName << " " << set->id << ": " << object->imagePath << " faces " << facing
                                        << " and slides off to the " << (right ? "right" : "left");
                ++slid;
            }
        }
    }
    EXPECT_GE(slid, 6) << "the sets that slide their pictures off are shipped";
}

}  // namespace curiola::games
