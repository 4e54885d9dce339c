// The world quizzes' rules a child meets, played through the whole program: wrong answers of each
// kind, the overlap a drop needs, parts that come one at a time, like pieces in either like hole,
// objects tried in the water that each count, a mother who walks to her baby with her shadow,
// and names that sit inside their boards.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../PlayThrough.h"
#include "../ScreenPixels.h"
#include "WorldPlay.h"
#include "2d/Label.h"
#include "2d/Sprite.h"
#include "cocos2d.h"
#include "data/DataController.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "games/world/BodyPartsQuizData.h"
#include "games/world/BodyPartsV2Quiz.h"
#include "pages/ScoreboardLayer.h"
#include "renderer/Texture2D.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

namespace curiola::games {
namespace {

using QvApp::Quiz::AttributeQuizBaseSprite;

const char* const kFamily = "world";

bool openQuiz(GameSession& s, const char* name, float settle = 1.0f) {
    if (!s.waitUntil([&] { return s.currentQuizName() == name; }, 5.0f)) return false;
    s.wait(settle);
    return true;
}

// A clickable sprite with the selector that is not a pending answer, tapped where a finger finds it.
void tapAWrong(GameSession& s, const char* selector) {
    for (cocos2d::Node* node : s.findAll(selector)) {
        cocos2d::Vec2 p;
        if (!isPending(s, node) && clearPointOn(s, node, &p)) {
            s.tapAt(p, node);
            return;
        }
    }
    FAIL() << "no wrong " << selector;
}

// The percent of the smaller box that the two boxes share, as the drop test measures it.
float overlapPercent(const cocos2d::Rect& a, const cocos2d::Rect& b) {
    const float w = std::max(0.0f, std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX()));
    const float h = std::max(0.0f, std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY()));
    const float smaller = std::min(a.size.width * a.size.height, b.size.width * b.size.height);
    return smaller > 0 ? 100.0f * w * h / smaller : 0.0f;
}

// The point to carry the piece's centre to so that, moved down off the hole's centre (where no other
// plate or place of the same kind lies), it shares about `percent` of the smaller box with the hole.
cocos2d::Vec2 dropWithOverlap(cocos2d::Node* piece, cocos2d::Node* hole, float percent) {
    const cocos2d::Rect p = screenBox(piece), h = screenBox(hole);
    const cocos2d::Vec2 centre(h.getMidX(), h.getMidY());
    for (float dy = 0; dy < p.size.height + h.size.height; dy += 0.5f) {
        cocos2d::Rect moved = p;
        moved.origin = centre - cocos2d::Vec2(0, dy) - cocos2d::Vec2(p.size.width / 2, p.size.height / 2);
        if (overlapPercent(moved, h) <= percent) return centre - cocos2d::Vec2(0, dy);
    }
    return centre;
}

// Picks the piece up by a free point of it and, measured as it is held (a held piece may change its
// size), carries it so that it shares about `percent` with the hole, then lets go.
void carryWithOverlap(GameSession& s, cocos2d::Node* piece, cocos2d::Node* hole, float percent) {
    cocos2d::Vec2 from;
    ASSERT_TRUE(clearPointOn(s, piece, &from)) << GameSession::describe(piece);
    ASSERT_TRUE(s.press(from, piece));
    s.wait(0.3f);
    const cocos2d::Vec2 to = dropWithOverlap(piece, hole, percent) + (from - GameSession::centreOf(piece));
    const int moves = 1 + static_cast<int>(from.distance(to) / 30.0f);
    for (int i = 1; i <= moves; ++i) {
        ASSERT_TRUE(s.moveTo(from + (to - from) * (static_cast<float>(i) / moves)));
        s.step();
    }
    s.lift();
}

// A stage dropped on another stage's place goes home.
void dropOnAnotherPlace(GameSession& s) {
    s.skipWaiting(3.6f);  // the hint hand's show
    cocos2d::Node* piece = nullptr;
    for (cocos2d::Node* node : s.findAll("life_cycle_stage"))
        if (isPending(s, node)) piece = node;
    ASSERT_NE(piece, nullptr);
    cocos2d::Node* other = nullptr;
    for (cocos2d::Node* hole : attributeQuiz(s)->holes)
        if (world::attributeOf(hole, "pegholehash") != world::attributeOf(piece, "pegholehash")) other = hole;
    ASSERT_NE(other, nullptr);
    const cocos2d::Vec2 home = GameSession::centreOf(piece);
    ASSERT_TRUE(world::carryInto(s, piece, other));
    s.wait(0.6f);
    EXPECT_LT(GameSession::centreOf(piece).distance(home), 2.0f) << "the stage went home";
    EXPECT_TRUE(isPending(s, piece));
}

// A word put in the box joined to another part goes back to the strip.
void putAWordInAnotherBox(GameSession& s) {
    cocos2d::Node* card = s.find("body_parts_word");
    ASSERT_NE(card, nullptr);
    cocos2d::Node* other = nullptr;
    for (cocos2d::Node* box : s.findAll("body_parts_box"))
        if (world::attributeOf(box, "pegholehash") != world::attributeOf(card, "pegholehash")) other = box;
    ASSERT_NE(other, nullptr);
    const cocos2d::Vec2 strip = GameSession::centreOf(card);
    ASSERT_TRUE(world::carryInto(s, card, other));
    s.wait(0.6f);
    EXPECT_LT(GameSession::centreOf(card).distance(strip), 2.0f) << "the word went back to the strip";
}

// An unhealthy food put on a plate goes back to its rack.
void serveUnhealthyFood(GameSession& s) {
    cocos2d::Node* food = nullptr;
    for (cocos2d::Node* node : s.findAll("health_food"))
        if (world::attributeOf(node, "pegholehash") == "unhealthy") food = node;
    ASSERT_NE(food, nullptr);
    cocos2d::Node* plate = s.find("rws196_plate1");
    ASSERT_NE(plate, nullptr);
    const cocos2d::Vec2 rack = GameSession::centreOf(food);
    ASSERT_TRUE(world::carryInto(s, food, plate));
    s.wait(0.6f);
    EXPECT_LT(GameSession::centreOf(food).distance(rack), 2.0f) << "the food went back to its rack";
}

void tapAnotherMother(GameSession& s) { tapAWrong(s, "mother"); }

// A wrong object shows its name flying up from it, in ink a child can read on the pale scene, whole
// for the first second of its flight.
void tapAnotherSense(GameSession& s) {
    tapAWrong(s, "sense_option");
    s.wait(0.1f);
    const cocos2d::Label* name = nullptr;
    cocos2d::Node* tapped = nullptr;
    for (cocos2d::Node* option : s.findAll("sense_option"))
        for (cocos2d::Node* child : option->getChildren())
            if (auto* label = dynamic_cast<cocos2d::Label*>(child)) {
                name = label;
                tapped = option;
            }
    ASSERT_NE(name, nullptr) << "the tapped object's name flies up";
    // It flies above its bubble, never written across the bubble's rim.
    EXPECT_GE(screenBox(const_cast<cocos2d::Label*>(name)).getMinY(), screenBox(tapped).getMaxY())
        << "the name is drawn over the top of its bubble";
    EXPECT_FALSE(name->getString().empty());
    const cocos2d::Color4B ink = name->getTextColor();
    const cocos2d::Color3B tint = name->getColor();
    const float luminance = (0.299f * ink.r * tint.r + 0.587f * ink.g * tint.g + 0.114f * ink.b * tint.b) / 255.0f;
    EXPECT_LT(luminance, 110.0f) << "the name is drawn dark enough to read on the pale pink scene";
    // It flies at full strength long enough for a child to read it, not fading from the start.
    EXPECT_EQ(name->getDisplayedOpacity(), 255) << "the name as it sets off";
    s.wait(0.8f);
    EXPECT_EQ(name->getDisplayedOpacity(), 255) << "the name nearly a second after the tap";
}

QuizWrongAnswer wrong(const char* quiz, Step answer, const char* sound) { return QuizWrongAnswer(quiz, kFamily, std::move(answer), sound); }

}  // namespace

INSTANTIATE_TEST_SUITE_P(World, QuizWrongAnswerTest,
                         ::testing::Values(wrong("MumAndBabyQuiz", tapAnotherMother, "negative_ding_3"),
                                           wrong("LifeCycleQuiz", dropOnAnotherPlace, "negative_ding_3"),
                                           wrong("HealthIsWealthQuiz", serveUnhealthyFood, "negative_ding_3"),
                                           wrong("FiveSensesQuiz", tapAnotherSense, "negative_ding_3"),
                                           wrong("BodyPartsQuiz", putAWordInAnotherBox, "negative_ding_3")),
                         rowName<QuizWrongAnswer>);

// Each object tapped counts: a wrong one one wrong attempt (it drops and speaks its own name), the
// right one a right attempt, and the right one ends the quiz after its drop. The score the
// scoreboard shows follows them: the time's score (within 5 s per level of complexity the full 50,
// within 10 s 40, else 25) plus 5 for the right answer and less 5 for each wrong one, never below a
// third of the full score.
class FloatSinkGame : public ::testing::TestWithParam<int> {};

TEST_P(FloatSinkGame, EveryTapCountsAndAWrongObjectSpeaksItsName) {
    const int wrongFirst = GetParam();
    QvApp::Common::Utilities::setRandomSeed(kRowSeed);
    GameSession s(quizLink("FloatSinkQuiz"));
    ASSERT_TRUE(openQuiz(s, "FloatSinkQuiz"));
    auto* quiz = attributeQuiz(s);
    ASSERT_NE(quiz, nullptr);
    const int complexity = quiz->getComplexity();
    std::vector<cocos2d::Node*> others;
    for (cocos2d::Node* node : s.findAll("float_sink_object"))
        if (!isPending(s, node)) others.push_back(node);
    ASSERT_EQ(others.size(), 2u);
    // Dropped, an object rests clear of the names (one of the wrong ones floats on the water).
    const auto clearOfTheNames = [&s](cocos2d::Node* object) {
        const std::vector<cocos2d::Node*> names = s.findAll("float_sink_name");
        EXPECT_EQ(names.size(), 3u);
        for (cocos2d::Node* label : names)
            EXPECT_FALSE(screenBox(object).intersectsRect(screenBox(label))) << "a dropped object stops over a name";
    };
    for (int n = 0; n < wrongFirst; ++n) {
        cocos2d::Node* other = others[static_cast<size_t>(n)];
        auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(other);
        ASSERT_TRUE(sprite && sprite->getSchema() && sprite->getSchema()->object);
        const std::string name = sprite->getSchema()->object->audioId;
        cocos2d::Vec2 p;
        ASSERT_TRUE(clearPointOn(s, other, &p));
        s.clearSounds();
        s.tapAt(p, other);
        EXPECT_TRUE(s.soundAskedFor(name)) << "the tapped object's own name: " << name;
        s.skipWaiting(7.0f);  // the drop
        clearOfTheNames(other);
    }
    cocos2d::Node* answer = nullptr;
    for (cocos2d::Node* node : s.findAll("float_sink_object"))
        if (isPending(s, node)) answer = node;
    ASSERT_NE(answer, nullptr);
    ASSERT_TRUE(tapPendingAnswers(s, "float_sink_object"));
    s.skipWaiting(4.5f);
    clearOfTheNames(answer);
    ASSERT_TRUE(s.waitForStoredScore("FloatSinkQuiz", 1, 12.0f));
    const auto record = s.storedScore("FloatSinkQuiz");
    EXPECT_EQ(record->wrongAttempts, wrongFirst);
    EXPECT_EQ(record->correctAttempts, 1);
    ASSERT_TRUE(s.skipWaitingUntil([&] { return s.find("scoreboardLayer") != nullptr; }, 5.0f));
    auto* board = dynamic_cast<QvApp::Quiz::ScoreboardLayer*>(s.find("scoreboardLayer"));
    ASSERT_TRUE(board && board->getScoreLabel());
    const int seconds = record->totalTimeSpent;
    const int full = 50 * complexity;
    const int timed = seconds <= 5 * complexity ? full : seconds <= 10 * complexity ? full * 4 / 5 : full / 2;
    EXPECT_EQ(board->getScoreLabel()->getString(), std::to_string(std::max(full / 3, timed + 5 * (1 - wrongFirst))))
        << seconds << " s, " << wrongFirst << " wrong first";
}

INSTANTIATE_TEST_SUITE_P(World, FloatSinkGame, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return std::to_string(info.param) + "_wrong_first"; });

// Naming the face's parts: each card in the strip shows its word, dark on the white card, and says
// it when touched. A word dropped in a box joined to another part goes back to the strip and counts
// one wrong answer; each word carried into the box joined to its part stays there, and the third
// ends the round: the scoreboard comes and the stored result counts the three words and the miss.
TEST(BodyPartsGame, EachWordGoesInTheBoxJoinedToItsPart) {
    QvApp::Common::Utilities::setRandomSeed(kRowSeed);
    GameSession s(quizLink("BodyPartsQuiz"));
    ASSERT_TRUE(openQuiz(s, "BodyPartsQuiz"));
    const std::vector<cocos2d::Node*> cards = s.findAll("body_parts_word");
    ASSERT_EQ(cards.size(), 3u) << "three words to place";
    ASSERT_EQ(s.findAll("body_parts_box").size(), 3u);
    for (cocos2d::Node* card : cards) {
        const cocos2d::Label* word = nullptr;
        for (cocos2d::Node* child : card->getChildren())
            if (auto* label = dynamic_cast<cocos2d::Label*>(child)) word = label;
        ASSERT_NE(word, nullptr) << "a card shows no word";
        EXPECT_FALSE(word->getString().empty());
        const cocos2d::Color4B ink = word->getTextColor();
        EXPECT_LT(0.299f * ink.r + 0.587f * ink.g + 0.114f * ink.b, 110.0f) << word->getString() << " is written pale on a white card";
        EXPECT_TRUE(screenBox(card).containsPoint(GameSession::centreOf(const_cast<cocos2d::Label*>(word))));
    }

    cocos2d::Node* card = cards.front();
    cocos2d::Vec2 p;
    ASSERT_TRUE(clearPointOn(s, card, &p));
    s.clearSounds();
    s.tapAt(p, card);
    // A word's voice is named as its text: "text_body_hair" says "body_hair".
    EXPECT_TRUE(s.soundAskedFor("body_" + world::attributeOf(card, "pegholehash").substr(10))) << "a touched card says its word";
    s.wait(0.5f);

    cocos2d::Node* other = nullptr;
    for (cocos2d::Node* box : s.findAll("body_parts_box"))
        if (world::attributeOf(box, "pegholehash") != world::attributeOf(card, "pegholehash")) other = box;
    ASSERT_NE(other, nullptr);
    const cocos2d::Vec2 home = GameSession::centreOf(card);
    ASSERT_TRUE(world::carryInto(s, card, other));
    s.wait(0.6f);
    EXPECT_LT(GameSession::centreOf(card).distance(home), 2.0f) << "the word went back to the strip";
    EXPECT_TRUE(isPending(s, card));
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1);

    world::carryThePieces("body_parts_word", "pegholehash", 0.3f)(s);
    for (cocos2d::Node* placed : s.findAll("body_parts_word")) {
        cocos2d::Node* box = nullptr;
        for (cocos2d::Node* b : s.findAll("body_parts_box"))
            if (screenBox(b).containsPoint(GameSession::centreOf(placed))) box = b;
        ASSERT_NE(box, nullptr) << "a word left outside the boxes";
        EXPECT_EQ(world::attributeOf(box, "pegholehash"), world::attributeOf(placed, "pegholehash"));
    }
    ASSERT_TRUE(s.waitForStoredScore("BodyPartsQuiz"));
    const auto record = s.storedScore("BodyPartsQuiz");
    EXPECT_EQ(record->wrongAttempts, 1);
    EXPECT_EQ(record->correctAttempts, 3);
    EXPECT_TRUE(s.skipWaitingUntil([&] { return s.find("scoreboardLayer") != nullptr; }, 5.0f)) << "the scoreboard comes";
}

// The parts come one at a time: k body parts of the set and four more (eyes, hair, spectacles,
// dress); only the presented one is on the screen.
TEST(BodyPartsV2Game, PartsComeOneAtATime) {
    QvApp::Common::Utilities::setRandomSeed(kRowSeed);
    GameSession s(quizLink("BodyPartsV2Quiz"));
    ASSERT_TRUE(openQuiz(s, "BodyPartsV2Quiz"));
    auto* quiz = dynamic_cast<QvApp::Quiz::BodyPartsV2Quiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    QvApp::Services::Query query("json/quiz/BodyPartsV2Quiz.json", QvApp::Quiz::parseBodyPartsQuizData);
    std::unique_ptr<QvApp::Quiz::BodyPartsQuizData> file(
        static_cast<QvApp::Quiz::BodyPartsQuizData*>(QvApp::Services::DataController::getInstance()->Request(&query)));
    ASSERT_NE(file, nullptr);
    bool kPlusFour = false;
    for (const auto& set : file->sets) kPlusFour |= quiz->getPartCount() == static_cast<int>(set.objects.size()) + 4;
    EXPECT_TRUE(kPlusFour) << quiz->getPartCount() << " parts";

    const cocos2d::Size visible = cocos2d::Director::getInstance()->getVisibleSize();
    for (int n = 1; n <= quiz->getPartCount(); ++n) {
        s.skipWaiting(0.6f);
        for (int m = 1; m <= quiz->getPartCount(); ++m) {
            cocos2d::Node* part = s.find("bodyparts_item_" + std::to_string(m));
            ASSERT_NE(part, nullptr);
            const bool onScreen = GameSession::centreOf(part).x < visible.width;
            EXPECT_EQ(onScreen, m <= n) << "part " << m << " while part " << n << " is presented";
        }
        cocos2d::Node* part = s.find("bodyparts_item_" + std::to_string(n));
        ASSERT_TRUE(world::carryInto(s, part, world::holeFor(s, part, "pegholehash")));
        s.wait(0.5f);
    }
    EXPECT_TRUE(s.waitForStoredScore("BodyPartsV2Quiz"));
}

// The shoes go on the figure's feet: their place lies in the lowest tenth of the figure's picture,
// where its feet stand, not up its shins.
TEST(BodyPartsV2Game, TheShoesGoOnTheFeet) {
    QvApp::Common::Utilities::setRandomSeed(kRowSeed);
    GameSession s(quizLink("BodyPartsV2Quiz"));
    ASSERT_TRUE(openQuiz(s, "BodyPartsV2Quiz"));
    auto* quiz = dynamic_cast<QvApp::Quiz::BodyPartsV2Quiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    cocos2d::Node* figure = s.find("rws208_body_parts_figure_grey");
    ASSERT_NE(figure, nullptr);
    const cocos2d::Rect body = screenBox(figure);
    cocos2d::Node* place = nullptr;
    for (int n = 1; n <= quiz->getPartCount() && !place; ++n) {
        cocos2d::Node* part = s.find("bodyparts_item_" + std::to_string(n));
        ASSERT_NE(part, nullptr);
        const std::string image = world::attributeOf(part, "pegholehash");
        if (image.size() >= 9 && image.compare(image.size() - 9, 9, "shoes.png") == 0)
            place = world::holeFor(s, part, "pegholehash");
    }
    ASSERT_NE(place, nullptr) << "no place for the shoes";
    const cocos2d::Rect shoes = screenBox(place);
    EXPECT_LT((shoes.getMidY() - body.getMinY()) / body.size.height, 0.12f)
        << "the shoes at " << shoes.getMidY() << ", the figure from " << body.getMinY() << " to " << body.getMaxY();
    EXPECT_GE(shoes.getMinY(), body.getMinY() - 2.0f) << "the shoes below the figure's picture";
}

struct OverlapCase {
    const char* quiz;
    const char* piece;    // selector of the piece carried
    const char* settles;  // how long the piece takes to come
    float percent;
    bool accepted;
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.quiz << " " << c.percent << "%"; }

class WorldDropOverlap : public ::testing::TestWithParam<OverlapCase> {};

// A part needs a quarter of it over its place, a food a fifth over a plate: a little more is taken,
// a little less goes back.
TEST_P(WorldDropOverlap, APieceIsTakenOnlyFromItsOverlapOn) {
    const OverlapCase& c = GetParam();
    QvApp::Common::Utilities::setRandomSeed(kRowSeed);
    GameSession s(quizLink(c.quiz));
    ASSERT_TRUE(openQuiz(s, c.quiz));
    s.skipWaiting(std::atof(c.settles));
    cocos2d::Node* piece = nullptr;
    for (cocos2d::Node* node : s.findAll(c.piece))
        if (isPending(s, node) && world::holeFor(s, node, "pegholehash")) {
            cocos2d::Vec2 p;
            if (clearPointOn(s, node, &p)) piece = node;
        }
    ASSERT_NE(piece, nullptr);
    cocos2d::Node* hole = world::holeFor(s, piece, "pegholehash");
    const cocos2d::Vec2 home = GameSession::centreOf(piece);
    carryWithOverlap(s, piece, hole, c.percent);
    s.wait(0.6f);
    EXPECT_EQ(!isPending(s, piece), c.accepted) << c.percent << " percent over its place";
    if (!c.accepted) {
        EXPECT_LT(GameSession::centreOf(piece).distance(home), 2.0f) << "back where it came from";
    }
}

INSTANTIATE_TEST_SUITE_P(World, WorldDropOverlap,
                         ::testing::Values(OverlapCase{"BodyPartsV2Quiz", "bodyparts_item_1", "0.6", 35.0f, true},
                                           OverlapCase{"BodyPartsV2Quiz", "bodyparts_item_1", "0.6", 15.0f, false},
                                           OverlapCase{"HealthIsWealthQuiz", "health_food", "0", 30.0f, true},
                                           OverlapCase{"HealthIsWealthQuiz", "health_food", "0", 10.0f, false}),
                         [](const auto& info) {
                             return std::string(info.param.quiz) + (info.param.accepted ? "_taken" : "_returned");
                         });

// The two like pieces fit either like hole: each is carried into the hole the other would take.
TEST(FillShapeHolesGame, LikePiecesFitEitherLikeHole) {
    QvApp::Common::Utilities::setRandomSeed(kRowSeed);
    GameSession s(quizLink("FillShapeHolesQuiz"));
    ASSERT_TRUE(openQuiz(s, "FillShapeHolesQuiz"));
    s.skipWaiting(3.6f);  // the hint hand's show
    auto* quiz = attributeQuiz(s);
    ASSERT_NE(quiz, nullptr);
    std::vector<cocos2d::Node*> pieces;
    for (cocos2d::Node* node : s.findAll("shape_piece")) pieces.push_back(node);
    ASSERT_EQ(pieces.size(), 3u);
    // The like pair: the two pieces with one hole value.
    cocos2d::Node* a = nullptr;
    cocos2d::Node* b = nullptr;
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j)
            if (world::attributeOf(pieces[i], "darkholehash") == world::attributeOf(pieces[j], "darkholehash")) {
                a = pieces[i];
                b = pieces[j];
            }
    ASSERT_TRUE(a && b) << "two like pieces";
    std::vector<cocos2d::Node*> likeHoles;
    for (cocos2d::Node* hole : quiz->holes)
        if (world::attributeOf(hole, "darkholehash") == world::attributeOf(a, "darkholehash")) likeHoles.push_back(hole);
    ASSERT_EQ(likeHoles.size(), 2u);
    for (auto [piece, hole] : {std::pair<cocos2d::Node*, cocos2d::Node*>{a, likeHoles[1]}, {b, likeHoles[0]}}) {
        ASSERT_TRUE(world::carryInto(s, piece, hole));
        s.wait(1.0f);
        EXPECT_FALSE(isPending(s, piece)) << GameSession::describe(piece) << " sits in " << GameSession::describe(hole);
    }
    EXPECT_EQ(quiz->getWrongAttempts(), 0);
}

namespace {

// The share of box b that box a covers.
float coveredShareOf(const cocos2d::Rect& b, const cocos2d::Rect& a) {
    const float w = std::max(0.0f, std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX()));
    const float h = std::max(0.0f, std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY()));
    const float area = b.size.width * b.size.height;
    return area > 0 ? w * h / area : 0.0f;
}

// The shadow nearest below the mother: the one she stands on.
cocos2d::Node* shadowUnder(GameSession& s, cocos2d::Node* mother) {
    cocos2d::Node* nearest = nullptr;
    for (int place = 0; place < 3; ++place)
        if (cocos2d::Node* shadow = s.find("motherShadow_" + std::to_string(place)))
            if (!nearest || GameSession::centreOf(shadow).distance(GameSession::centreOf(mother)) <
                                GameSession::centreOf(nearest).distance(GameSession::centreOf(mother)))
                nearest = shadow;
    return nearest;
}

}  // namespace

// The baby is smaller than its mother, and each mother stands on her mound in the column. Tapped,
// she goes over with her shadow under her, leaving no shadow where she stood: down to the foot of
// the column if she stands higher, then along the ground (never above the line from the column's
// foot to her baby's feet), and stops beside her baby on the ground it stands on, not in front of
// it. Dealt from several seeds, so that a mother at each height of the column goes.
TEST(MumAndBabyGame, TheMotherWalksOnTheGroundWithHerShadowToStandBesideHerSmallerBaby) {
    GameSession s(quizLink("MumAndBabyQuiz"));
    ASSERT_TRUE(openQuiz(s, "MumAndBabyQuiz"));
    std::set<int> heights;
    for (uint32_t seed = 1; seed <= 20 && heights.size() < 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        QvApp::Common::Utilities::setRandomSeed(seed);
        if (cocos2d::Node* before = s.currentQuiz()) before->setName("dealt");
        QvApp::Services::Navigator::reloadCurrentPage();
        ASSERT_TRUE(s.waitUntil([&] { return s.currentQuiz() && s.currentQuiz()->getName() != "dealt"; }, 5.0f));
        cocos2d::Node* baby = s.find("mumSprite");
        ASSERT_NE(baby, nullptr);
        cocos2d::Node* mother = nullptr;
        std::vector<cocos2d::Node*> mothers = s.findAll("mother");
        for (cocos2d::Node* node : mothers)
            if (isPending(s, node)) mother = node;
        ASSERT_NE(mother, nullptr);
        const cocos2d::Rect b = screenBox(baby), m = screenBox(mother);
        EXPECT_LT(b.size.width, 0.85f * m.size.width) << "the baby is " << b.size.width << " wide, its mother " << m.size.width;
        EXPECT_LT(b.size.height, 0.85f * m.size.height) << "the baby is " << b.size.height << " tall, its mother " << m.size.height;
        float footOfColumn = m.getMinY();
        int height = 0;
        for (cocos2d::Node* other : mothers) {
            const cocos2d::Rect o = screenBox(other);
            footOfColumn = std::min(footOfColumn, o.getMinY());
            if (o.getMinY() < m.getMinY() - 1.0f) ++height;
            bool onMound = false;
            for (cocos2d::Node* mound : s.findAll("motherMound")) {
                const cocos2d::Rect r = screenBox(mound);
                onMound = onMound || (r.getMinX() < o.getMidX() && o.getMidX() < r.getMaxX() && std::fabs(r.getMaxY() - o.getMinY()) < 0.4f * r.size.height);
            }
            EXPECT_TRUE(onMound) << GameSession::describe(other) << " stands on no mound";
        }
        heights.insert(height);
        cocos2d::Node* shadow = shadowUnder(s, mother);
        ASSERT_NE(shadow, nullptr) << "the mother stands on her shadow";
        const cocos2d::Vec2 underHer = GameSession::centreOf(shadow) - GameSession::centreOf(mother);
        const cocos2d::Vec2 stood = GameSession::centreOf(shadow);
        // The ground she may walk on: the line from the column's foot (at her own x) to her baby's feet.
        const cocos2d::Vec2 from(m.getMidX(), footOfColumn), to(b.getMinX(), b.getMinY());
        auto groundAt = [&](float x) { return from.y + (to.y - from.y) * std::clamp((x - from.x) / (to.x - from.x), 0.0f, 1.0f); };

        cocos2d::Vec2 p;
        ASSERT_TRUE(clearPointOn(s, mother, &p));
        s.tapAt(p, mother);
        // The scoreboard may come before she is there: where she stops is where her pace, seen on
        // her way, takes her by the end of her walk.
        const float hop = height > 0 ? 0.4f : 0.0f;
        cocos2d::Vec2 early, late;
        for (int k = 1; k <= 6; ++k) {
            s.wait(0.25f);
            ASSERT_EQ(s.find("mumSprite"), baby) << "the quiz still shows the two";
            const cocos2d::Rect now = screenBox(mother);
            if (0.25f * k > hop + 0.05f) {
                EXPECT_LE(now.getMinY(), groundAt(now.getMidX()) + 8.0f)
                    << "she walks in the air " << now.getMinY() - groundAt(now.getMidX()) << " above the ground after " << 0.25f * k << " s";
            }
            if (k == 2) early = GameSession::centreOf(mother);
            if (k == 6) late = GameSession::centreOf(mother);
        }
        EXPECT_LT((GameSession::centreOf(shadow) - late - underHer).length(), 1.0f) << "her shadow goes with her";
        EXPECT_GT(GameSession::centreOf(shadow).distance(stood), 20.0f) << "no shadow is left where she stood";
        cocos2d::Rect m2 = m;  // her box where she stops: moved on by her pace to the end of her walk
        m2.origin = late - cocos2d::Vec2(m.size.width, m.size.height) / 2 + (late - early) * ((hop + 2.25f - 1.5f) / 1.0f);
        const cocos2d::Rect b2 = screenBox(baby);
        EXPECT_LE(coveredShareOf(b2, m2), 0.15f) << "the mother stops in front of her baby";
        EXPECT_LT(m2.getMidX(), b2.getMidX()) << "she stops on the baby's side that she comes from";
        EXPECT_NEAR(m2.getMinY(), b2.getMinY(), 2.0f) << "she stops on the ground her baby stands on";
    }
    EXPECT_EQ(heights.size(), 3u) << "the deals did not send a mother from each height of the column";
}

// Each station's name stands inside its board with room above and below its letters, not on the
// board's edge.
TEST(StatesOfMatterGame, EachNameSitsInsideItsBoard) {
    QvApp::Common::Utilities::setRandomSeed(kRowSeed);
    GameSession s(quizLink("StatesOfMatterQuiz"));
    ASSERT_TRUE(openQuiz(s, "StatesOfMatterQuiz"));
    s.skipWaiting(1.0f);  // the truck drives in
    std::vector<cocos2d::Label*> names;
    std::function<void(cocos2d::Node*)> collect = [&](cocos2d::Node* node) {
        for (cocos2d::Node* child : node->getChildren()) collect(child);
        auto* label = dynamic_cast<cocos2d::Label*>(node);
        if (label && !label->getString().empty() && dynamic_cast<cocos2d::Sprite*>(label->getParent())) names.push_back(label);
    };
    collect(s.currentQuiz());
    int boards = 0;
    for (cocos2d::Node* object : s.findAll("solutionObject")) {
        const cocos2d::Rect o = screenBox(object);
        cocos2d::Label* name = nullptr;
        for (cocos2d::Label* label : names) {
            const cocos2d::Rect l = screenBox(label);
            if (l.getMidX() > o.getMinX() && l.getMidX() < o.getMaxX() && l.getMidY() < o.getMinY() &&
                (!name || l.getMidY() > screenBox(name).getMidY()))
                name = label;
        }
        ASSERT_NE(name, nullptr) << "a name under " << GameSession::describe(object);
        ++boards;
        const cocos2d::Rect text = screenBox(name), board = screenBox(name->getParent());
        // A line's box holds its font's leading above and below the letters.
        const cocos2d::Rect letters(text.getMinX(), text.getMinY() + 0.1f * text.size.height, text.size.width, 0.8f * text.size.height);
        const float room = 0.15f * letters.size.height;
        EXPECT_GE(letters.getMinY() - board.getMinY(), room) << "\"" << name->getString() << "\" sits on its board's bottom edge";
        EXPECT_GE(board.getMaxY() - letters.getMaxY(), room) << "\"" << name->getString() << "\" sits on its board's top edge";
        EXPECT_GE(letters.getMinX(), board.getMinX()) << "\"" << name->getString() << "\" runs off its board";
        EXPECT_LE(letters.getMaxX(), board.getMaxX()) << "\"" << name->getString() << "\" runs off its board";
    }
    EXPECT_EQ(boards, 3) << "three stations";
}

namespace {

// The states-of-matter truck's tank, where a box is loaded: left, bottom, width and height as shares
// of the truck's picture (its cab takes the left end, its tyres stand under it).
constexpr float kTankBox[4] = {0.24f, 0.15f, 0.76f, 0.8f};

cocos2d::Node* truckOf(GameSession& s) {
    for (cocos2d::Node* child : s.currentQuiz()->getChildren()) {
        auto* sprite = dynamic_cast<cocos2d::Sprite*>(child);
        if (sprite && sprite->getTexture() && sprite->getTexture()->getPath().find("rws151_truck_") != std::string::npos)
            return sprite;
    }
    return nullptr;
}

// The share of the box's pixels that two frames show alike.
float alike(const ScreenPixels& a, const ScreenPixels& b, const cocos2d::Rect& box) {
    const ScreenPixels::Box p = ScreenPixels::boxOf(box);
    int same = 0, all = 0;
    for (int y = p.top; y < p.bottom; ++y)
        for (int x = p.left; x < p.right; ++x, ++all) same += ScreenPixels::distance(a.at(x, y), b.at(x, y)) < 24;
    return all ? static_cast<float>(same) / all : 1.0f;
}

struct LoadCase {
    uint32_t seed;
    int station;  // 0 to 2 from the left: the one holding the right answer in this deal
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << "station " << c.station; }

class StatesOfMatterLoading : public ::testing::TestWithParam<LoadCase> {};

}  // namespace

// The right answer's box is seen going down into the truck's tank and rides away in it: while it
// goes in it shows over the tank's top, and neither then nor as the truck drives off does anything
// show under the tank, between the tyres, where the road is. The stations that must first carry
// their box over to the truck (the left two) and the one above it alike.
TEST_P(StatesOfMatterLoading, TheBoxGoesIntoTheTankAndRidesAwayInIt) {
    const LoadCase& c = GetParam();
    QvApp::Common::Utilities::setRandomSeed(c.seed);
    GameSession s(quizLink("StatesOfMatterQuiz"));
    ASSERT_TRUE(openQuiz(s, "StatesOfMatterQuiz", 0.2f));
    s.skipWaiting(1.5f);  // the truck drives in
    std::vector<cocos2d::Node*> answers = s.findAll("solutionObject");
    ASSERT_EQ(answers.size(), 3u);
    std::sort(answers.begin(), answers.end(),
              [](cocos2d::Node* a, cocos2d::Node* b) { return GameSession::centreOf(a).x < GameSession::centreOf(b).x; });
    const auto right = std::find_if(answers.begin(), answers.end(), [&](cocos2d::Node* a) { return isPending(s, a); });
    ASSERT_EQ(right - answers.begin(), c.station) << "the deal of seed " << c.seed << " puts the right answer elsewhere";
    cocos2d::Node* truck = truckOf(s);
    ASSERT_NE(truck, nullptr);
    cocos2d::Node* rear = truck->getChildByTag(0);
    cocos2d::Node* front = truck->getChildByTag(1);
    ASSERT_TRUE(rear && front) << "the truck's tyres";
    // Under the tank between the tyres (round, turning as the truck drives): the road, and above it
    // the bottom of the truck's picture.
    const auto underTheTank = [&] {
        const cocos2d::Rect t = screenBox(truck);
        const cocos2d::Vec2 a = GameSession::centreOf(rear), b = GameSession::centreOf(front);
        const float r = rear->getContentSize().width / 2 + 2;
        const float floor = t.getMinY() + kTankBox[1] * t.size.height;
        return cocos2d::Rect(a.x + r, a.y - r, b.x - a.x - 2 * r, floor - 2 - (a.y - r));
    };
    const cocos2d::Rect t = screenBox(truck);
    const cocos2d::Rect overTheTank(t.getMinX() + (kTankBox[0] + 0.1f * kTankBox[2]) * t.size.width,
                                    t.getMinY() + (kTankBox[1] + kTankBox[3]) * t.size.height + 2, 0.8f * kTankBox[2] * t.size.width, 16);
    const cocos2d::Rect under = underTheTank();
    ScreenPixels before;
    ASSERT_TRUE(before.capture(s, "world", "StatesOfMatterQuiz_loading_before"));

    cocos2d::Vec2 p;
    ASSERT_TRUE(clearPointOn(s, *right, &p));
    s.tapAt(p, *right);
    // The station above the truck lowers its box at once; the others carry theirs over in 2 s first.
    // Lowering takes 1.8 s, and the truck leaves 2 s after it began.
    const float lowering = c.station == 2 ? 0.0f : 2.0f;
    s.skipWaiting(lowering + 1.55f);
    ScreenPixels going;
    ASSERT_TRUE(going.capture(s, "world", "StatesOfMatterQuiz_loading_going_in"));
    EXPECT_LT(alike(before, going, overTheTank), 0.5f) << "the box is not seen going into the tank";
    EXPECT_GT(alike(before, going, under), 0.99f) << "the box shows under the tank while it goes in";
    s.skipWaiting(0.35f);
    ScreenPixels loaded;
    ASSERT_TRUE(loaded.capture(s, "world", "StatesOfMatterQuiz_loading_loaded"));
    EXPECT_LT(screenBox(truck).getMinX() - t.getMinX(), 1.0f) << "the truck still stands under the station";
    EXPECT_GT(alike(before, loaded, under), 0.99f) << "the box shows under the tank, between the tyres";
    s.skipWaiting(1.4f);  // the truck drives off, well past where it stood
    ASSERT_GT(t.getMinX() - screenBox(truck).getMaxX(), 0.0f) << "the truck is on its way";
    ScreenPixels leaving;
    ASSERT_TRUE(leaving.capture(s, "world", "StatesOfMatterQuiz_loading_leaving"));
    const cocos2d::Rect underLeaving = underTheTank();
    EXPECT_GT(alike(before, leaving, underLeaving), 0.99f)
        << "the box shows under the tank as the truck drives off, between (" << underLeaving.getMinX() << ", "
        << underLeaving.getMinY() << ") and (" << underLeaving.getMaxX() << ", " << underLeaving.getMaxY() << ")";
    EXPECT_GT(alike(before, leaving, overTheTank), 0.99f) << "the box is left in the air where the truck stood";
}

INSTANTIATE_TEST_SUITE_P(World, StatesOfMatterLoading,
                         ::testing::Values(LoadCase{4, 0}, LoadCase{2, 1}, LoadCase{3, 2}),
                         [](const auto& info) { return "station_" + std::to_string(info.param.station); });

}  // namespace curiola::games

namespace curiola::games {

// A cut-out piece let go where it was picked up is no attempt; each piece placed counts one
// correct attempt, not two.
TEST(BuildTheToysGame, APlacedPieceCountsOnceAndAReleaseWithoutAMoveNotAtAll) {
    QvApp::Common::Utilities::setRandomSeed(kRowSeed);
    GameSession s(quizLink("BuildTheToysQuiz"));
    ASSERT_TRUE(openQuiz(s, "BuildTheToysQuiz"));
    auto* quiz = attributeQuiz(s);
    ASSERT_NE(quiz, nullptr);
    std::vector<cocos2d::Node*> pieces = s.findAll("toy_piece");
    ASSERT_FALSE(pieces.empty());
    cocos2d::Vec2 p;
    ASSERT_TRUE(clearPointOn(s, pieces.front(), &p));
    s.tapAt(p, pieces.front());
    s.wait(0.5f);
    EXPECT_EQ(quiz->getWrongAttempts(), 0) << "a tap is no attempt";
    int placed = 0;
    for (cocos2d::Node* piece : pieces) {
        cocos2d::Node* hole = world::holeFor(s, piece, "darkholehash");
        if (!hole || !isPending(s, piece)) continue;
        ASSERT_TRUE(world::carryInto(s, piece, hole));
        s.wait(0.9f);
        ++placed;
        EXPECT_EQ(quiz->getCorrectAttempts(), placed) << "one correct attempt per piece";
    }
    EXPECT_EQ(quiz->getWrongAttempts(), 0);
}

}  // namespace curiola::games
