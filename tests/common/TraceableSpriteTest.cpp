// The tracing sprite judged as a child traces: real character pictures, strokes as a person writes
// them (WrittenCharacters.h), each stroke spread over 25 to 60 finger points with up to 4 points of
// wobble.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "TracingVerdicts.h"
#include "WrittenCharacters.h"
#include "base/Director.h"
#include "base/EventCustom.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "controls/TraceableSprite.h"
#include "platform/FileUtils.h"

using QvApp::Controls::TraceableSprite;
using namespace curiola::test;

namespace {

// Touch-ups a child makes on the way: a stroke drawn in two goes, and a piece of a stroke drawn again.
Strokes withTouchUps(const Strokes& strokes) {
    Strokes out;
    const Polyline& first = strokes.front();
    // the first stroke in two goes: stop halfway, then carry on from there
    Polyline a, b;
    const size_t half = first.size() / 2;
    if (first.size() == 2) {
        const cocos2d::Vec2 mid = (first[0] + first[1]) / 2;
        a = {first[0], mid};
        b = {mid, first[1]};
    } else {
        a.assign(first.begin(), first.begin() + static_cast<long>(half) + 1);
        b.assign(first.begin() + static_cast<long>(half), first.end());
    }
    out.push_back(a);
    out.push_back(b);
    // the start of the first stroke once more
    out.push_back(a);
    for (size_t i = 1; i < strokes.size(); ++i) out.push_back(strokes[i]);
    return out;
}

// A zigzag over the letter's box, and a stroke beside it.
const Strokes kScribble = {{{35, 120}, {115, 100}, {35, 85}, {115, 70}, {35, 55}, {115, 40}, {35, 30}}};
const Strokes kBeside = {{{130, 120}, {138, 30}}};

// ---- the finger ----------------------------------------------------------------------------------

float length(const Polyline& line) {
    float total = 0;
    for (size_t i = 1; i < line.size(); ++i) total += line[i - 1].distance(line[i]);
    return total;
}

// The polyline as finger points: 25 to 60 (one every ~4 points), evenly along it, each moved by up
// to 4 points either way.
Polyline fingerPoints(const Polyline& line, std::mt19937& random) {
    std::uniform_real_distribution<float> wobble(-4.0f, 4.0f);
    const float total = length(line);
    const int count = std::clamp(static_cast<int>(total / 4.0f), 25, 60);
    Polyline out;
    for (int k = 0; k < count; ++k) {
        float along = total * static_cast<float>(k) / static_cast<float>(count - 1);
        size_t i = 1;
        while (i + 1 < line.size() && along > line[i - 1].distance(line[i]))
            along -= line[i - 1].distance(line[i]), ++i;
        const float piece = std::max(1e-3f, line[i - 1].distance(line[i]));
        const cocos2d::Vec2 p = line[i - 1] + (line[i] - line[i - 1]) * std::min(1.0f, along / piece);
        out.emplace_back(p.x + wobble(random), p.y + wobble(random));
    }
    return out;
}

class TraceableSpriteTest : public curiola::test::TracingVerdicts {
protected:
    void TearDown() override {
        for (auto* s : sprites) s->release();
        TracingVerdicts::TearDown();
    }

    // A character picture as the quizzes set it up: deviation 12, front window 14, buffer 15, testing.
    TraceableSprite* character(const std::string& picture, bool pointMatcher) {
        float scale = 1.0f;
        TraceableSprite* sprite = TraceableSprite::createTraceableSprite(picture, scale);
        if (!sprite) return nullptr;
        sprite->retain();
        sprites.push_back(sprite);
        sprite->setallowedDeviation(12);
        sprite->setFrontWindow(14);
        sprite->setAllowedDeviationBuffer(15);
        sprite->isDrawing = true;
        sprite->setTestingActive();
        if (pointMatcher) sprite->setPointMatcherActive();
        return sprite;
    }

    // One stroke of the finger, in the picture's points; the sprite's answer at the lift.
    bool stroke(TraceableSprite* sprite, const Polyline& line) {
        const Polyline points = fingerPoints(line, random);
        sprite->beginTrace(points.front());
        for (size_t i = 1; i < points.size(); ++i) sprite->extendTrace(points[i]);
        return sprite->endTrace();
    }

    std::vector<TraceableSprite*> sprites;
    std::mt19937 random{20261213};
};

struct Character {
    const char* name;
    const char* picture;
    const Strokes* strokes;
    const Strokes* otherLetter;  // the strokes of another character, drawn on this one
    bool firstStrokeIsShort;     // its first stroke is well under 80% of it: alone it is not the letter
};

const Character kCharacters[] = {
    {"capital A", "common/tracing/capital_alphabets/a.png", &kCapitalA, &kCapitalC, true},
    {"capital B", "common/tracing/capital_alphabets/b.png", &kCapitalB, &kHindiKa, true},
    {"capital C", "common/tracing/capital_alphabets/c.png", &kCapitalC, &kCapitalA, false},
    {"capital E", "common/tracing/capital_alphabets/e.png", &kCapitalE, &kHindiKa, true},
    {"small a", "common/tracing/small_alphabets/a.png", &kSmallA, &kCapitalE, false},
    {"small g", "common/tracing/small_alphabets/g.png", &kSmallG, &kCapitalA, false},
    {"digit 5", "common/tracing/numbers/5.png", &kDigit5, &kCapitalA, false},
    {"cursive l", "common/tracing/cursive_alphabets/l.png", &kCursiveL, &kCapitalC, false},
    {"cursive a", "common/tracing/cursive_alphabets/a.png", &kCursiveA, &kCapitalE, true},
    {"Hindi ka", "common/tracing/hindi/ka.png", &kHindiKa, &kCapitalE, true},
    {"digit 1", "common/tracing/numbers/1.png", &kDigit1, &kCapitalC, true},
    {"digit 8", "common/tracing/numbers/8.png", &kDigit8, &kCapitalA, false},
    {"Hindi a", "common/tracing/hindi/a.png", &kHindiA, &kCapitalA, true},
};

// Each character, written stroke by stroke with touch-ups, with and without the point matcher: no
// stroke is refused, a letter of several strokes is not done by its first, and the last accepts it.
TEST_F(TraceableSpriteTest, CharactersWrittenAsAPersonWritesAreAccepted) {
    for (bool matcher : {true, false})
        for (const Character& c : kCharacters) {
            SCOPED_TRACE(std::string(c.name) + (matcher ? ", in order" : ", in any order"));
            TraceableSprite* sprite = character(c.picture, matcher);
            ASSERT_NE(sprite, nullptr);
            accepted = refused = 0;
            const Strokes strokes = withTouchUps(*c.strokes);
            for (size_t i = 0; i < strokes.size(); ++i) {
                const bool done = stroke(sprite, strokes[i]);
                EXPECT_EQ(refused, 0) << "stroke " << i << " refused";
                if (c.firstStrokeIsShort && i <= 2) {
                    EXPECT_FALSE(done) << "the first stroke alone does not make the letter";
                }
                if (done) break;
            }
            EXPECT_EQ(accepted, 1);
        }
}

// Cursive letters joined up, each written in one go without a lift (going back up a stem and down
// it again, up a stem to where the next arch begins, on from one stroke into the next), with and
// without the point matcher: the one stroke writes the letter. A joined stroke that leaves the
// letter is refused.
TEST_F(TraceableSpriteTest, JoinedUpLettersWrittenInOneGoAreAccepted) {
    const struct {
        const char* name;
        const char* picture;
        const Strokes* oneGo;
        bool accepted;
    } letters[] = {
        {"cursive a, bowl first", "common/tracing/cursive_alphabets/a.png", &kCursiveAJoined, true},
        {"cursive a, from the top", "common/tracing/cursive_alphabets/a.png", &kCursiveAFromTheTop, true},
        {"cursive d", "common/tracing/cursive_alphabets/d.png", &kCursiveDJoined, true},
        {"cursive e", "common/tracing/cursive_alphabets/e.png", &kCursiveEJoined, true},
        {"cursive o", "common/tracing/cursive_alphabets/o.png", &kCursiveOJoined, true},
        {"cursive u", "common/tracing/cursive_alphabets/u.png", &kCursiveUJoined, true},
        {"cursive n", "common/tracing/cursive_alphabets/n.png", &kCursiveNJoined, true},
        {"cursive a, off the letter", "common/tracing/cursive_alphabets/a.png", &kCursiveAOffTheLetter, false},
    };
    for (bool matcher : {true, false})
        for (const auto& l : letters) {
            SCOPED_TRACE(std::string(l.name) + (matcher ? ", in order" : ", in any order"));
            ASSERT_EQ(l.oneGo->size(), 1u);
            TraceableSprite* sprite = character(l.picture, matcher);
            ASSERT_NE(sprite, nullptr);
            accepted = refused = 0;
            EXPECT_EQ(stroke(sprite, l.oneGo->front()), l.accepted);
            EXPECT_EQ(accepted, l.accepted ? 1 : 0);
            EXPECT_EQ(refused, l.accepted ? 0 : 1) << "a stroke that is not the letter is wiped";
        }
}

// A scribble over the letter, a stroke beside it and the strokes of another letter, on the letter
// set up as the quizzes set it (point matcher on): the letter is never accepted and the finger
// hears it refused.
TEST_F(TraceableSpriteTest, StrokesThatAreNotTheCharacterAreRefused) {
    struct Wrong {
        const char* what;
        std::function<const Strokes&(const Character&)> strokes;
    } wrongs[] = {{"a scribble over it", [](const Character&) -> const Strokes& { return kScribble; }},
                  {"a stroke beside it", [](const Character&) -> const Strokes& { return kBeside; }},
                  {"another letter", [](const Character& c) -> const Strokes& { return *c.otherLetter; }}};
    for (const Character& c : kCharacters)
        for (const Wrong& w : wrongs) {
            SCOPED_TRACE(std::string(c.name) + ": " + w.what);
            TraceableSprite* sprite = character(c.picture, true);
            ASSERT_NE(sprite, nullptr);
            accepted = refused = 0;
            for (const Polyline& line : w.strokes(c)) stroke(sprite, line);
            EXPECT_EQ(accepted, 0);
            EXPECT_GE(refused, 1);
        }
}

// Each character of several strokes written with one of them left out, each in turn, with and
// without the point matcher: every stroke drawn is kept, yet however short the one left out is (the
// bar of the A, the base of the 1, the headline of the Hindi a) the character is not accepted until
// it is drawn too.
TEST_F(TraceableSpriteTest, ACharacterWithAStrokeLeftOutIsNotAccepted) {
    for (bool matcher : {true, false})
        for (const Character& c : kCharacters)
            for (size_t left = 0; c.strokes->size() > 1 && left < c.strokes->size(); ++left) {
                SCOPED_TRACE(std::string(c.name) + ", stroke " + std::to_string(left) + " left out" +
                             (matcher ? ", in order" : ", in any order"));
                TraceableSprite* sprite = character(c.picture, matcher);
                ASSERT_NE(sprite, nullptr);
                accepted = refused = 0;
                for (size_t i = 0; i < c.strokes->size(); ++i)
                    if (i != left) stroke(sprite, (*c.strokes)[i]);
                EXPECT_EQ(accepted, 0);
                EXPECT_TRUE(stroke(sprite, (*c.strokes)[left])) << "the stroke left out completes it";
                EXPECT_EQ(refused, 0);
            }
}

// Doodles across a character from the top left of its box (triangleAndCross): their strokes run
// along the character here and there; none of them writes it, drawn once or twice over.
TEST_F(TraceableSpriteTest, DoodlesAcrossACharacterAreNotAccepted) {
    const struct {
        const char* name;
        const char* picture;
        Strokes doodle;
    } doodles[] = {
        {"capital B", "common/tracing/capital_alphabets/b.png", triangleAndCross(52, 38, 98, 113)},
        {"capital A", "common/tracing/capital_alphabets/a.png", triangleAndCross(40, 35, 103, 111)},
        {"digit 8", "common/tracing/numbers/8.png", triangleAndCross(52, 38, 97, 113)},
    };
    for (bool matcher : {true, false})
        for (const auto& d : doodles) {
            SCOPED_TRACE(std::string(d.name) + (matcher ? ", in order" : ", in any order"));
            TraceableSprite* sprite = character(d.picture, matcher);
            ASSERT_NE(sprite, nullptr);
            accepted = 0;
            for (int round = 0; round < 2; ++round)  // and once more over what was kept
                for (const Polyline& line : d.doodle) stroke(sprite, line);
            EXPECT_EQ(accepted, 0);
        }
}

// A refused stroke clears what was drawn: the stroke before it no longer counts (the two legs of an
// A would make the letter), and the child writes the letter again.
TEST_F(TraceableSpriteTest, ARefusedStrokeStartsTheCharacterAgain) {
    TraceableSprite* sprite = character("common/tracing/capital_alphabets/a.png", true);
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(stroke(sprite, kCapitalA[0]));
    EXPECT_FALSE(stroke(sprite, kBeside[0]));
    EXPECT_EQ(refused, 1);
    EXPECT_FALSE(stroke(sprite, kCapitalA[1])) << "the leg drawn before the refusal is gone";
    EXPECT_FALSE(stroke(sprite, kCapitalA[2]));
    EXPECT_TRUE(stroke(sprite, kCapitalA[0]));
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(refused, 1);
}

// With the point matcher a stroke runs along the letter one way: down a leg of the A and back up it
// in one go is refused, while without the matcher the same stroke lies on the letter and is kept.
TEST_F(TraceableSpriteTest, ThePointMatcherRefusesAStrokeThatTurnsBackOnItself) {
    const Polyline downAndUp = {{74, 113}, {43, 31}, {74, 113}};
    TraceableSprite* free = character("common/tracing/capital_alphabets/a.png", false);
    ASSERT_NE(free, nullptr);
    stroke(free, downAndUp);
    EXPECT_EQ(refused, 0);
    TraceableSprite* ordered = character("common/tracing/capital_alphabets/a.png", true);
    ASSERT_NE(ordered, nullptr);
    stroke(ordered, downAndUp);
    EXPECT_EQ(refused, 1);
}

// The coefficient the test page reads: how far the last stroke lay from the path, per point.
TEST_F(TraceableSpriteTest, TheCoefficientGrowsWithTheDistanceFromTheStroke) {
    TraceableSprite* sprite = character("common/tracing/capital_alphabets/c.png", false);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getDTWCoefficient(), 0.0f) << "no stroke yet";
    std::vector<float> coefficients;
    for (float off : {0.0f, 8.0f, 16.0f}) {
        Polyline shifted = kCapitalC[0];
        for (auto& p : shifted) p.x -= off;
        stroke(sprite, shifted);
        coefficients.push_back(sprite->getDTWCoefficient());
    }
    EXPECT_LT(coefficients[0], 5.0f);
    EXPECT_LT(coefficients[0], coefficients[1]);
    EXPECT_LT(coefficients[1], coefficients[2]);
}

// Training keeps the child's stroke as the path: once trained, that stroke is what the sprite
// takes, and the character's own strokes no longer are.
TEST_F(TraceableSpriteTest, TrainingKeepsTheStrokeAsThePath) {
    TraceableSprite* sprite = character("common/tracing/capital_alphabets/e.png", false);
    ASSERT_NE(sprite, nullptr);
    sprite->setTrainingActive();
    EXPECT_FALSE(sprite->finishTraining()) << "asked before any stroke";
    const Polyline wave = {{20, 40}, {50, 90}, {80, 40}, {110, 90}, {140, 40}};
    EXPECT_TRUE(stroke(sprite, wave));
    EXPECT_TRUE(sprite->finishTraining());
    EXPECT_EQ(accepted, 0);
    EXPECT_FALSE(stroke(sprite, wave)) << "training ended: the sprite ignores touches";
    sprite->setTestingActive();
    EXPECT_TRUE(stroke(sprite, wave));
    EXPECT_FALSE(stroke(sprite, kCapitalE[0]));
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(refused, 1);
}

// A picture without stroke data still gets a path (from its trace map), with one log line.
TEST_F(TraceableSpriteTest, APictureWithoutStrokeDataStillHasAPath) {
    TraceableSprite* sprite = character("common/tracing/shapes/circle.png", true);
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->pathStrokes.empty());
    EXPECT_FALSE(sprite->pathPoints.empty());
}

}  // namespace
