// The letter tracing quiz's skip rule on data it cannot play (a layer made directly, with the quiz
// data changed under it), and the shipped tracing content (character sets, crayons' palette
// indices, a board's colours told apart). The quizzes played through the whole program are in
// LearnToWriteRowsTest.cpp.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../../../common/CommonTestSupport.h"
#include "../../TessaryTestSupport.h"
#include "../../framework/FrameworkTestSupport.h"
#include "controls/ColorPicker.h"
#include "controls/TraceableSprite.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizEvents.h"
#include "framework/QuizManager.h"
#include "framework/QuizStatsSchema.h"
#include "games/literacy/LearnToWrite.h"
#include "games/literacy/LearnToWriteTest.h"
#include "games/literacy/LearnToWriteTrain.h"
#include "games/literacy/TracingCharacter.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/ResourceLoader.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"

namespace {

using QvApp::Common::DomUtils;
using QvApp::Controls::TraceableSprite;

// CIE L*a*b* of an sRGB hex colour ("ff2020"), D65 white.
std::array<double, 3> lab(const std::string& hex) {
    auto channel = [&](size_t at) {
        const double c = std::stoi(hex.substr(at, 2), nullptr, 16) / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double r = channel(0), g = channel(2), b = channel(4);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// How different two colours look (CIEDE2000): about 2 is a difference one barely sees, red and
// orange are 26 apart, magenta and violet 13.
double colourDifference(const std::string& hexA, const std::string& hexB) {
    constexpr double kPi = 3.14159265358979323846;
    auto rad = [&](double deg) { return deg * kPi / 180.0; };
    auto deg = [&](double r) { return r * 180.0 / kPi; };
    const auto [l1, a1, b1] = lab(hexA);
    const auto [l2, a2, b2] = lab(hexB);
    const double cBar = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2.0;
    const double g = 0.5 * (1.0 - std::sqrt(std::pow(cBar, 7) / (std::pow(cBar, 7) + std::pow(25.0, 7))));
    const double a1p = (1.0 + g) * a1, a2p = (1.0 + g) * a2;
    const double c1p = std::hypot(a1p, b1), c2p = std::hypot(a2p, b2);
    auto hue = [&](double b, double ap) {
        const double h = deg(std::atan2(b, ap));
        return h < 0 ? h + 360.0 : h;
    };
    const double h1p = hue(b1, a1p), h2p = hue(b2, a2p);
    double dh = 0.0;
    if (c1p * c2p != 0.0) {
        dh = h2p - h1p;
        if (dh > 180.0) dh -= 360.0;
        if (dh < -180.0) dh += 360.0;
    }
    const double dL = l2 - l1, dC = c2p - c1p, dH = 2.0 * std::sqrt(c1p * c2p) * std::sin(rad(dh / 2.0));
    const double lBar = (l1 + l2) / 2.0, cBarP = (c1p + c2p) / 2.0;
    double hBar = h1p + h2p;
    if (c1p * c2p != 0.0) {
        if (std::fabs(h1p - h2p) <= 180.0)
            hBar /= 2.0;
        else
            hBar = hBar < 360.0 ? (hBar + 360.0) / 2.0 : (hBar - 360.0) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(rad(hBar - 30.0)) + 0.24 * std::cos(rad(2.0 * hBar)) +
                     0.32 * std::cos(rad(3.0 * hBar + 6.0)) - 0.20 * std::cos(rad(4.0 * hBar - 63.0));
    const double dTheta = 30.0 * std::exp(-std::pow((hBar - 275.0) / 25.0, 2));
    const double rC = 2.0 * std::sqrt(std::pow(cBarP, 7) / (std::pow(cBarP, 7) + std::pow(25.0, 7)));
    const double sL = 1.0 + 0.015 * std::pow(lBar - 50.0, 2) / std::sqrt(20.0 + std::pow(lBar - 50.0, 2));
    const double sC = 1.0 + 0.045 * cBarP, sH = 1.0 + 0.015 * cBarP * t;
    const double rT = -std::sin(rad(2.0 * dTheta)) * rC;
    return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2) + std::pow(dH / sH, 2) + rT * (dC / sC) * (dH / sH));
}

class TracingQuizTest : public curiola::test::TempUserStoreTest {
protected:
    void SetUp() override {
        TempUserStoreTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(stage.startStage("tracing", cocos2d::Size(1024, 576), cocos2d::Size(568, 320),
                                                 cocos2d::ResolutionPolicy::FIXED_HEIGHT));
        ASSERT_TRUE(curiola::test::searchResourcePack("json/quiz/LearnToWrite.json"));
        QvApp::Quiz::QuizManager::getInstance()->Initialize();
        auto* dispatcher = stage.director->getEventDispatcher();
        completeListener = dispatcher->addCustomEventListener(
            QvApp::Quiz::GameLayerEvent_RaiseLevelCompleteEvent, [this](cocos2d::EventCustom* e) {
                ++completed;
                EXPECT_NE(e->getUserData(), nullptr);
            });
    }
    void TearDown() override {
        stage.director->getEventDispatcher()->removeEventListener(completeListener);
        if (quiz) quiz->removeFromParent();
        stage.step();
        TempUserStoreTest::TearDown();
    }

    template <typename Quiz>
    Quiz* open(const std::string& name, bool expectPlayable = true) {
        if (quiz) quiz->removeFromParent();
        launch = std::make_unique<QvApp::Quiz::QuizLaunchInfo>();
        launch->quizName = name;
        auto* layer = Quiz::create();
        quiz = layer;
        stage.scene->addChild(layer);
        EXPECT_EQ(layer->init(launch.get()), expectPlayable) << name;
        stage.step(40);  // touches come on 0.5 s after init
        return layer;
    }
    TraceableSprite* tracingSprite() {
        return dynamic_cast<TraceableSprite*>(DomUtils::querySelector(quiz, "traceable_object"));
    }
    std::string character() {
        auto* s = tracingSprite();
        return s ? DomUtils::getAttribute(s, "character") : std::string();
    }

    curiola::test::OffscreenStage stage;
    std::unique_ptr<QvApp::Quiz::QuizLaunchInfo> launch;
    cocos2d::Node* quiz = nullptr;
    cocos2d::EventListenerCustom* completeListener = nullptr;
    int completed = 0;
};

TEST_F(TracingQuizTest, LearnToWriteSkipsWhenTheCatalogueSetIsShorterAndResetsAStaleCursor) {
    auto* data = QvApp::Quiz::QuizManager::getInstance()->getQuizData("LearnToWrite");
    ASSERT_NE(data, nullptr);
    ASSERT_FALSE(data->sets.empty());
    auto& objects = data->sets[0]->objects;
    ASSERT_EQ(objects.size(), 26u);
    objects.push_back(objects.back());  // the set's list now says 27 characters, the catalogue has 26
    auto& c = QvApp::Quiz::LearnToWrite::cursor();
    c = {0, 26};
    curiola::test::LogCapture log;
    open<QvApp::Quiz::LearnToWrite>("LearnToWrite", false);
    bool logged = false;
    for (const auto& line : log.lines) logged |= line.find("has no character 26") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_EQ(completed, 0);

    objects.pop_back();
    c = {0, 40};  // beyond the set (it was longer once)
    open<QvApp::Quiz::LearnToWrite>("LearnToWrite");
    EXPECT_EQ(character(), "tracing_capital_alphabets_a");
    c = {9, 3};  // a set index beyond the sets
    open<QvApp::Quiz::LearnToWrite>("LearnToWrite");
    EXPECT_EQ(character(), "tracing_capital_alphabets_a");
}

// The training and test pages take their set through one step: no quiz data is the skip rule with
// one log line; a set found becomes the layer's current set.
TEST_F(TracingQuizTest, TrainingAndTestPagesSkipWithoutDataAndNameTheirSet) {
    curiola::test::LogCapture log;
    open<QvApp::Quiz::LearnToWriteTrain>("NoSuchTracingPage", false);
    open<QvApp::Quiz::LearnToWriteTest>("NoSuchTracingPage", false);
    int logged = 0;
    for (const auto& line : log.lines) logged += line.find("NoSuchTracingPage: no quiz data") != std::string::npos;
    EXPECT_EQ(logged, 2);

    auto* train = open<QvApp::Quiz::LearnToWriteTrain>("LearnToWriteTrain");
    auto* data = QvApp::Quiz::QuizManager::getInstance()->getQuizData("LearnToWriteTrain");
    ASSERT_NE(data, nullptr);
    ASSERT_FALSE(data->sets.empty());
    bool named = false;
    for (const auto& set : data->sets) named |= set->id == train->getCurrentSetId();
    EXPECT_TRUE(named) << "\"" << train->getCurrentSetId() << "\" is a set of the quiz file";
    EXPECT_NE(tracingSprite(), nullptr);
    auto* test = open<QvApp::Quiz::LearnToWriteTest>("LearnToWriteTest");
    EXPECT_FALSE(test->getCurrentSetId().empty());
    EXPECT_NE(tracingSprite(), nullptr);
    EXPECT_EQ(completed, 0);
}

// The shipped character sets every tracing quiz reads.
TEST_F(TracingQuizTest, CharacterSetsHaveKindNamePictureAndSpokenName) {
    auto* store = QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    auto* loader = QvApp::Common::ResourceLoader::getInstance();
    struct Row {
        const char* set;
        const char* kind;
        size_t size;
    } rows[] = {{"tracing_capital_alphabets", "letter", 26},
                {"tracing_small_alphabets", "letter", 26},
                {"tracing_cursive_alphabets", "letter", 26},
                {"tracing_cursive_alphabets_2", "letter", 26},
                {"tracing_numbers", "number", 10},
                {"tracing_shapes", "shape", 8},
                {"tracing_shape_2", "shape", 8},
                {"tracing_spanish", "letter_spanish", 27},
                {"tracing_hindi", "letter_hindi", 43}};
    for (const Row& r : rows) {
        auto* set = store->getSet(r.set);
        ASSERT_NE(set, nullptr) << r.set;
        EXPECT_EQ(set->objects.size(), r.size) << r.set;
        for (const auto* o : set->objects) {
            EXPECT_EQ(o->kind, r.kind) << o->id;
            EXPECT_FALSE(o->name.empty()) << o->id;
            EXPECT_TRUE(cocos2d::FileUtils::getInstance()->isFileExist(o->imagePath)) << o->id;
            EXPECT_FALSE(loader->getAudio(o->name).empty()) << "spoken name of " << o->id;
        }
    }
}

// Every crayon's colour code is the palette index of its colour, so a red crayon draws red.
TEST_F(TracingQuizTest, CrayonsCarryThePaletteIndexOfTheirColour) {
    auto* store = QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    auto* picker = QvApp::Controls::ColorPicker::getInstance();
    int checked = 0;
    for (const char* name :
         {"crayon_set1", "crayon_set3", "crayon_set4", "crayon_set5", "crayon_set6", "crayon_set7"}) {
        auto* set = store->getSet(name);
        ASSERT_NE(set, nullptr) << name;
        for (const auto* o : set->objects) {
            EXPECT_EQ(picker->getColor4BFromColorIndex(o->colorCode), o->colorValue) << o->id;
            EXPECT_EQ(picker->getColorName(o->colorValue), "color_" + o->colorName) << o->id;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 6 + 4 + 3 + 4 + 5 + 4);
    // The crayon board's last crayon is the colour a board starts with when none of its own is picked.
    EXPECT_EQ(store->getObject("crayon_set4_crayon_3")->colorCode, "11");
}

// The crayons that lie together on one board are colours a child tells apart and names apart: any
// two at least kApart (CIEDE2000) from each other, as red from orange. Magenta, purple and violet
// side by side are three purples to a child.
TEST_F(TracingQuizTest, ACrayonBoardsColoursAreOnesAChildTellsApart) {
    constexpr double kApart = 25.0;
    auto* store = QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    for (const char* name :
         {"crayon_set1", "crayon_set3", "crayon_set4", "crayon_set5", "crayon_set6", "crayon_set7"}) {
        auto* set = store->getSet(name);
        ASSERT_NE(set, nullptr) << name;
        for (size_t i = 0; i < set->objects.size(); ++i)
            for (size_t j = i + 1; j < set->objects.size(); ++j) {
                const auto* a = set->objects[i];
                const auto* b = set->objects[j];
                EXPECT_GE(colourDifference(a->colorValue, b->colorValue), kApart)
                    << name << ": " << a->colorName << " (" << a->colorValue << ") and " << b->colorName << " ("
                    << b->colorValue << ") look alike";
            }
    }
}

}  // namespace
