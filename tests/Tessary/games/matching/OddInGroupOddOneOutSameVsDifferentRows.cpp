// The picture-choice quizzes played through the whole program: the smallest or the largest of four
// sizes of one picture, the three same pictures or the one different picture, and the odd picture
// of each row, and the one unlike its group (a row per set: bucket, fruit cart, letter pictures).
// Each quiz draws its question when it opens, so each has one row per question, seeded to open
// with it.

#include <algorithm>
#include <functional>
#include <map>

#include "MatchingRows.h"
#include "2d/Node.h"
#include "2d/Sprite.h"
#include "PlayThrough.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "renderer/Texture2D.h"
#include "games/matching/OddOneOutQuiz.h"
#include "games/matching/SameVsDifferentQuiz.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"

namespace curiola::games {

namespace {

using QvApp::Quiz::AttributeBasedQuizLayer;

const char* const kFamily = "matching";
constexpr int kLeastStars = 1;

std::string questionOf(GameSession& s) {
    auto* quiz = dynamic_cast<AttributeBasedQuizLayer*>(s.currentQuiz());
    return quiz && quiz->quizData ? quiz->quizData->questionText : "";
}

float shownArea(cocos2d::Node* node) {
    const cocos2d::Size size = node->getBoundingBox().size;
    return size.width * size.height;
}

// The picture shown the most or the fewest times, as a child compares them by eye.
Step tapBySize(const std::string& word) {
    return [word](GameSession& s) {
        ASSERT_NE(s.waitForNode("oddOneOutPicture"), nullptr);
        ASSERT_NE(dynamic_cast<QvApp::Quiz::OddOneOutQuiz*>(s.currentQuiz()), nullptr) << "\"OddOneOut\" opens OddOneOutQuiz";
        ASSERT_NE(questionOf(s).find(word), std::string::npos) << "this row's seed asks for the " << word << ": " << questionOf(s);
        s.screenshot(kFamily, "OddOneOut_" + word);
        std::vector<cocos2d::Node*> pictures = s.findAll("oddOneOutPicture");
        ASSERT_EQ(pictures.size(), 4u);
        auto bySize = [](cocos2d::Node* a, cocos2d::Node* b) { return shownArea(a) < shownArea(b); };
        cocos2d::Node* answer = word == "smallest" ? *std::min_element(pictures.begin(), pictures.end(), bySize)
                                                   : *std::max_element(pictures.begin(), pictures.end(), bySize);
        ASSERT_TRUE(s.tapNode(answer));
    };
}

// Groups the pictures by the picture they show.
std::map<std::string, std::vector<cocos2d::Node*>> picturesByImage(GameSession& s) {
    std::map<std::string, std::vector<cocos2d::Node*>> groups;
    for (cocos2d::Node* n : s.findAll("sameOrDifferentPicture"))
        if (auto* record = AttributeBasedQuizLayer::getSchema(n)) groups[record->imageUri].push_back(n);
    return groups;
}

// "same": the three pictures alike; "different": the one unlike the others.
Step tapSameOrDifferent(const std::string& mode) {
    return [mode](GameSession& s) {
        ASSERT_NE(s.waitForNode("sameOrDifferentPicture"), nullptr);
        ASSERT_NE(dynamic_cast<QvApp::Quiz::SameVsDifferentQuiz*>(s.currentQuiz()), nullptr)
            << "\"SameVsDifferent\" opens SameVsDifferentQuiz";
        ASSERT_NE(questionOf(s).find(mode), std::string::npos) << "this row's seed asks for " << mode << ": " << questionOf(s);
        s.screenshot(kFamily, "SameVsDifferent_" + mode);
        const auto groups = picturesByImage(s);
        ASSERT_EQ(groups.size(), 2u) << "two objects";
        for (const auto& [image, nodes] : groups) {
            if ((nodes.size() == 3) != (mode == "same")) continue;
            for (cocos2d::Node* n : nodes) {
                ASSERT_TRUE(s.tapNode(n));
                s.skipWaiting(0.3f);
            }
        }
    };
}

// Each row: the picture unlike its two alike neighbours (the references at the row starts do not
// take taps); each gets its green ring.
void tapTheOddPictureOfEachRow(GameSession& s) {
    ASSERT_NE(s.waitForNode("oddInRowPicture"), nullptr);
    s.screenshot(kFamily, "OddOneOutV2Quiz_rows");
    ASSERT_EQ(s.findAll("rowReference").size(), 2u);
    const auto pictures = s.findAll("oddInRowPicture");
    ASSERT_EQ(pictures.size(), 6u);
    for (cocos2d::Node* n : pictures) {
        auto* record = AttributeBasedQuizLayer::getSchema(n);
        if (!record || !record->isSolution) continue;
        ASSERT_TRUE(s.tapNode(n));
        s.skipWaiting(0.5f);
        EXPECT_NE(n->getChildByName("oddFoundRing"), nullptr) << "the odd picture is ringed as found";
    }
}

// A picture that has its twin in the row: its name is spoken and a wrong attempt counted.
void tapATwinPicture(GameSession& s) {
    ASSERT_NE(s.waitForNode("oddInRowPicture"), nullptr);
    for (cocos2d::Node* n : s.findAll("oddInRowPicture")) {
        auto* record = AttributeBasedQuizLayer::getSchema(n);
        if (!record || record->isSolution) continue;
        ASSERT_TRUE(s.tapNode(n));
        s.wait(0.3f);
        EXPECT_TRUE(s.soundAskedFor(record->objectId)) << "the tapped letter's name";
        break;
    }
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1);
}

// The window box of everything the node draws, its children's pictures too.
cocos2d::Rect drawnBox(cocos2d::Node* node) {
    cocos2d::Rect box = screenBox(node);
    for (cocos2d::Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        const cocos2d::Rect inner = drawnBox(child);
        if (inner.size.width <= 0 || inner.size.height <= 0) continue;
        box = box.size.width <= 0 || box.size.height <= 0 ? inner : box.unionWithRect(inner);
    }
    return box;
}

float overlap(const cocos2d::Rect& a, const cocos2d::Rect& b) {
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > 0 && h > 0 ? w * h : 0.0f;
}

bool showsOnScreen(cocos2d::Node* node) {
    for (cocos2d::Node* n = node; n; n = n->getParent())
        if (!n->isVisible() || n->getScaleX() == 0 || n->getScaleY() == 0 || n->getOpacity() == 0) return false;
    return true;
}

// Taps the odd picture and follows it, a few frames at a time, until it lies in the container. All the
// way it shows the picture it showed before the tap; it is never drawn over the container's front
// (the container's picture below its opening, the cart's crate); the container never drives under
// home, hint or next. It ends behind the front, in the container's width, showing.
void tapAndFollowIntoTheContainer(GameSession& s, cocos2d::Node* odd, cocos2d::Node* container) {
    auto* sprite = dynamic_cast<cocos2d::Sprite*>(odd);
    ASSERT_NE(sprite, nullptr);
    cocos2d::Texture2D* picture = sprite->getTexture();
    cocos2d::Node* front = container->getChildByName("cartBasket") ? container->getChildByName("cartBasket") : container;
    std::vector<cocos2d::Node*> buttons;
    for (const char* name : {"homeButton", "nextButton", "hintButton"})
        if (cocos2d::Node* button = s.find(name)) buttons.push_back(button);
    ASSERT_FALSE(buttons.empty());
    ASSERT_TRUE(s.tapNode(odd));
    std::map<std::string, int> faults;  // each kind once, at the first frame it shows
    // Until half a second after it went in: it has sunk to where it lies.
    int inSince = -1;
    for (int frame = 0; frame < 360 && (inSince < 0 || frame < inSince + 30); frame += 3) {
        s.step(3);
        if (inSince < 0 && odd->getParent() == container) inSince = frame;
        if (sprite->getTexture() != picture || !showsOnScreen(odd))
            faults.emplace("the odd picture does not show its own picture as it flies", frame);
        cocos2d::Rect body = screenBox(front);
        body.size.height *= 0.8f;  // the opening at its top
        if (overlap(screenBox(odd), body) > 4.0f && s.drawnAbove(odd, front))
            faults.emplace("the odd picture is drawn over the container's front", frame);
        for (cocos2d::Node* button : buttons)
            if (overlap(drawnBox(container), screenBox(button)) > 4.0f)
                faults.emplace("the container drives under " + GameSession::describe(button), frame);
    }
    for (const auto& [fault, frame] : faults) ADD_FAILURE() << fault << " (from frame " << frame << " after the tap)";
    ASSERT_EQ(odd->getParent(), container) << "the odd picture lies in the container";
    EXPECT_TRUE(showsOnScreen(odd) && sprite->getTexture() == picture) << "it shows its own picture in there";
    EXPECT_TRUE(s.drawnAbove(front, odd)) << "the container's front hides the picture inside, it is not drawn on it";
    const cocos2d::Rect box = screenBox(front);
    const cocos2d::Vec2 centre = GameSession::centreOf(odd);
    EXPECT_TRUE(centre.x > box.getMinX() && centre.x < box.getMaxX() && centre.y < box.getMaxY() &&
                screenBox(odd).getMaxY() > box.getMaxY())
        << "it sinks in through the opening, its top over the rim";
}

// The one picture unlike the group: the bucket drives under it and it drops in.
void tapTheOddOneOfTheGroup(GameSession& s) {
    ASSERT_NE(s.waitForNode("groupItem"), nullptr);
    s.screenshot(kFamily, "OddInGroupQuiz_" + std::string(s.find("rws145_bucket_0") ? "colours" : "shapes"));
    const auto items = s.findAll("groupItem");
    ASSERT_EQ(items.size(), 5u);
    cocos2d::Node* odd = nullptr;
    for (cocos2d::Node* n : items)
        if (auto* record = AttributeBasedQuizLayer::getSchema(n); record && record->isSolution) odd = n;
    ASSERT_NE(odd, nullptr);
    cocos2d::Node* bucket = s.find("rws145_bucket_0") ? s.find("rws145_bucket_0") : s.find("rws146_bucket_0");
    ASSERT_NE(bucket, nullptr) << "the scene's bucket";
    const size_t threads = s.findAll("groupItemThread").size();
    EXPECT_EQ(threads, s.find("rws146_bucket_0") ? 5u : 0u) << "the shapes, and only they, hang from threads";
    tapAndFollowIntoTheContainer(s, odd, bucket);
    // Shapes hang from threads: the one the odd shape hung from goes with it, none hangs empty.
    size_t hanging = 0;
    for (cocos2d::Node* thread : s.findAll("groupItemThread"))
        if (thread->isVisible()) ++hanging;
    EXPECT_EQ(hanging, threads == 0 ? 0 : threads - 1) << "a thread is left hanging with no shape on it";
}

// The group's pictures as the child sees them: the one shown once is the odd one.
struct GroupOnScreen {
    cocos2d::Node* odd = nullptr;
    cocos2d::Node* member = nullptr;  // one of the alike pictures
    size_t shown = 0;
};

GroupOnScreen groupOnScreen(GameSession& s) {
    GroupOnScreen group;
    std::map<std::string, std::vector<cocos2d::Node*>> byImage;
    for (cocos2d::Node* n : s.findAll("groupItem")) {
        if (auto* record = AttributeBasedQuizLayer::getSchema(n)) byImage[record->imageUri].push_back(n);
        ++group.shown;
    }
    for (const auto& [image, nodes] : byImage) {
        if (nodes.size() == 1) group.odd = nodes.front();
        else group.member = nodes.front();
    }
    return group;
}

// The pictures of the fruit the cart shows (drawn and not hidden).
std::vector<cocos2d::Node*> cartShowing(cocos2d::Node* cart, const std::string& fruit) {
    std::vector<cocos2d::Node*> shown;
    std::function<void(cocos2d::Node*)> visit = [&](cocos2d::Node* n) {
        if (!n->isVisible() || n->getScaleX() == 0 || n->getScaleY() == 0) return;
        if (auto* sprite = dynamic_cast<cocos2d::Sprite*>(n); sprite && sprite->getTexture()) {
            const std::string path = sprite->getTexture()->getPath();
            const std::string file = path.substr(path.find_last_of('/') + 1);
            if (file.find(fruit) != std::string::npos) shown.push_back(n);
        }
        for (cocos2d::Node* child : n->getChildren()) visit(child);
    };
    visit(cart);
    return shown;
}

// The fruit cart: four fruits on their stands, three alike; the cart drives under the odd fruit,
// which drops into its crate and lies in it, the one fruit the cart shows.
void tapTheOddFruitForTheCart(GameSession& s) {
    ASSERT_NE(s.waitForNode("groupItem"), nullptr);
    s.screenshot(kFamily, "OddInGroupQuiz_fruit_cart");
    const GroupOnScreen group = groupOnScreen(s);
    ASSERT_EQ(group.shown, 4u) << "four fruits in a wide window";
    ASSERT_NE(group.odd, nullptr);
    ASSERT_NE(group.member, nullptr);
    cocos2d::Node* cart = s.find("rws145_bucket_0");
    ASSERT_NE(cart, nullptr) << "the cart carries the container's name";
    ASSERT_NE(s.find("cartWheel"), nullptr);
    ASSERT_NE(s.find("rws130_cloud_0"), nullptr) << "the scene's cloud";
    const std::string oddName = AttributeBasedQuizLayer::getSchema(group.odd)->object->name;
    EXPECT_TRUE(cartShowing(cart, oddName).empty()) << "the cart carries the odd fruit before the child finds it";
    const float oddX = screenBox(group.odd).getMidX();
    tapAndFollowIntoTheContainer(s, group.odd, cart);
    EXPECT_EQ(cartShowing(cart, oddName), std::vector<cocos2d::Node*>{group.odd})
        << "the cart shows the one fruit dropped into it, no more";
    cocos2d::Node* crate = cart->getChildByName("cartBasket");
    ASSERT_NE(crate, nullptr);
    EXPECT_NEAR(screenBox(crate).getMidX(), oddX, 40.0f) << "the cart drove its crate under it";
}

// The letter pictures: the odd picture is thrown into the bin; then the group's picture grows where
// it stood and says its letter.
void tapTheOddPictureAndSeeTheGroupsLetter(GameSession& s) {
    ASSERT_NE(s.waitForNode("groupItem"), nullptr);
    s.screenshot(kFamily, "OddInGroupQuiz_letter_pictures");
    const GroupOnScreen group = groupOnScreen(s);
    ASSERT_EQ(group.shown, 5u);
    ASSERT_NE(group.odd, nullptr);
    ASSERT_NE(group.member, nullptr);
    auto* member = AttributeBasedQuizLayer::getSchema(group.member);
    ASSERT_NE(member->object, nullptr);
    const std::string letterVoice = QvApp::Common::ResourceLoader::getInstance()->getAudio(member->object->audioId);
    cocos2d::Node* bin = s.find("rws147_bucket_0");
    ASSERT_NE(bin, nullptr) << "the scene's bin";
    tapAndFollowIntoTheContainer(s, group.odd, bin);
    s.skipWaiting(3.0f);
    EXPECT_TRUE(s.soundAskedFor(letterVoice)) << "the group's picture says its letter: " << letterVoice;
}

// The quiz draws its set from the launch's set order (no link parameter names one): each row's seed
// is one whose order opens the named set first.
QuizPlay withSet(QuizPlay row, const std::string& set, uint32_t seed) {
    row.name = row.quizName + "_" + set;
    row.seed = seed;
    return row;
}

QuizPlay seeded(QuizPlay row, const std::string& name, uint32_t seed) {
    row.name = name;
    row.seed = seed;
    return row;
}

// A wrong tap: a picture of the other object.
void tapAWrongPicture(GameSession& s) {
    ASSERT_NE(s.waitForNode("sameOrDifferentPicture"), nullptr);
    for (cocos2d::Node* n : s.findAll("sameOrDifferentPicture")) {
        auto* record = AttributeBasedQuizLayer::getSchema(n);
        if (record && !record->isSolution) {
            ASSERT_TRUE(s.tapNode(n));
            break;
        }
    }
    s.wait(0.3f);
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1);
}

}  // namespace

std::vector<QuizPlay> matching::oddInGroupOddOneOutSameVsDifferentRows() {
    return {seeded(QuizPlay("OddOneOut", kFamily, tapBySize("smallest"), kLeastStars), "OddOneOut_smallest", 1),
            seeded(QuizPlay("OddOneOut", kFamily, tapBySize("largest"), kLeastStars), "OddOneOut_largest", 3),
            seeded(QuizPlay("SameVsDifferent", kFamily, tapSameOrDifferent("same"), kLeastStars), "SameVsDifferent_same", 2),
            seeded(QuizPlay("SameVsDifferent", kFamily, tapSameOrDifferent("different"), kLeastStars),
                   "SameVsDifferent_different", 1),
            QuizPlay("OddOneOutV2Quiz", kFamily, tapTheOddPictureOfEachRow, kLeastStars),
            withSet(QuizPlay("OddInGroupQuiz", kFamily, tapTheOddOneOfTheGroup, kLeastStars), "fruit_colours", 4),
            withSet(QuizPlay("OddInGroupQuiz", kFamily, tapTheOddOneOfTheGroup, kLeastStars), "shapes", 1),
            withSet(QuizPlay("OddInGroupQuiz", kFamily, tapTheOddFruitForTheCart, kLeastStars), "fruit_color_odd_2", 2),
            withSet(QuizPlay("OddInGroupQuiz", kFamily, tapTheOddPictureAndSeeTheGroupsLetter, kLeastStars),
                    "letter_pictures", 3)};
}

INSTANTIATE_TEST_SUITE_P(MatchingOddPictures, QuizWrongAnswerTest,
                         ::testing::Values(QuizWrongAnswer("SameVsDifferent", kFamily, tapAWrongPicture, "negative_ding_3"),
                                           QuizWrongAnswer("OddOneOutV2Quiz", kFamily, tapATwinPicture, "")),
                         rowName<QuizWrongAnswer>);

}  // namespace curiola::games
