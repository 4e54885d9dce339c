// The question bar holds its question between the home and next buttons: one line when it fits,
// else two lines, shrunk when two lines at full size do not fit. Measured with the bar's own font
// from the resource pack; the pack check reads every question of every quiz file and set.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../TessaryTestSupport.h"
#include "2d/Label.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "controls/QvLabel.h"
#include "data/CSJsonDictionary.h"
#include "dom/DomUtils.h"
#include "framework/QuizBaseLayer.h"

namespace {

using QvApp::Common::DomUtils;
using QvApp::Quiz::QuizBaseLayer;
using QvApp::Services::CSJsonDictionary;

// A quiz with nothing but what the base layer brings. make() returns an autoreleased object, so
// the caller has to add it to a scene, which then holds it past the pool's next clearing.
class BareQuiz : public QuizBaseLayer {
public:
    static BareQuiz* make() {
        auto* quiz = new BareQuiz();
        quiz->init();
        quiz->autorelease();
        return quiz;
    }
};

// Gives the expected spelling, since the bar shows its question in capitals. The cast to unsigned
// char is needed because toupper is undefined for a negative char, as the bytes of an accented
// letter can be.
std::string upper(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The window widths a quiz is played at: the design's 568 x 320 and the narrow 4:3 screen.
const float kWidths[] = {568.0f, 320.0f * 4 / 3};

// Needs the resource pack with the quiz title font, because the measured sizes depend on the real
// letters. SetUp builds no scene; a test calls stage() with a width before it measures.
class QuestionBarFit : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(curiola::test::searchResourcePack(QvApp::Controls::Fonts::quizTitle()));
    }
    void TearDown() override {
        cocos2d::Director::getInstance()->reset();
        cocos2d::FileUtils::getInstance()->setSearchPaths({});
    }
    // Starts over with a window of the given width and an empty scene, dropping what the last case
    // left behind. The frame at the end is needed because runWithScene only queues the scene;
    // getRunningScene() gives it after the director's next loop.
    static void stage(float width) {
        auto* director = cocos2d::Director::getInstance();
        director->reset();
        director->setWinSize(cocos2d::Size(width, 320));
        director->setContentScaleFactor(2.4f);  // the pack's iPad pictures at their point size
        director->runWithScene(cocos2d::Scene::create());
        director->mainLoop(1.0f / 60);
    }
    static void frames(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) cocos2d::Director::getInstance()->mainLoop(1.0f / 60);
    }
};

// Searches depth first, the node itself before its children, and stops at the first label met;
// null when the subtree has none.
cocos2d::Label* labelIn(cocos2d::Node* node) {
    if (auto* label = dynamic_cast<cocos2d::Label*>(node)) return label;
    for (cocos2d::Node* child : node->getChildren())
        if (cocos2d::Label* label = labelIn(child)) return label;
    return nullptr;
}

std::string describe(const cocos2d::Rect& r) {
    std::ostringstream out;
    out << "(" << r.getMinX() << ".." << r.getMaxX() << ", " << r.getMinY() << ".." << r.getMaxY() << ")";
    return out.str();
}

// Half a point of slack on each side takes up rounding: against an outer right edge of 480, an
// inner edge of 480.4 passes and 480.6 does not.
bool within(const cocos2d::Rect& inner, const cocos2d::Rect& outer) {
    const float slack = 0.5f;
    return inner.getMinX() >= outer.getMinX() - slack && inner.getMaxX() <= outer.getMaxX() + slack &&
           inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

TEST_F(QuestionBarFit, TheShownQuestionStaysOnItsBarBetweenTheButtons) {
    struct Case {
        const char* what;
        std::string title;
        int lines;  // how many lines the title takes at the design width (0: not checked)
    };
    const Case cases[] = {
        {"a short question", "Find the cat!", 1},
        {"a question wider than the bar", "Which number do you get when you subtract? Drag it into the frame!", 2},
        {"a question that needs a smaller face",
         "Is the left group of pictures greater than, equal to or less than the right group of pictures? Count "
         "both groups first, then tap the sign!",
         2},
    };
    for (const float width : kWidths) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " on a window " + std::to_string(static_cast<int>(width)) + " wide");
            stage(width);
            auto* quiz = BareQuiz::make();
            cocos2d::Director::getInstance()->getRunningScene()->addChild(quiz);
            quiz->createNavigationMenu(c.title, "question_audio", "", true);
            // The bar waits below the window until a question is played, so it has to be asked for
            // and given half a second to rise before its box means anything. The menu comes first
            // because it builds the bar.
            quiz->playQuestion("question_audio");
            frames(0.5f);
            cocos2d::Node* bar = quiz->getQuestionBar();
            ASSERT_NE(bar, nullptr);
            cocos2d::Label* label = labelIn(bar);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), upper(c.title)) << "the bar shows the whole question";
            // Only the design width has a fixed line count: the narrower window may need a second
            // line for the same title. The limit of two lines holds at both.
            if (width == kWidths[0]) {
                EXPECT_EQ(label->getStringNumLines(), c.lines);
            }
            EXPECT_LE(label->getStringNumLines(), 2);
            EXPECT_GE(label->getFontSize(), QuizBaseLayer::QuestionTitleMinFontSize);

            const cocos2d::Rect barBox = DomUtils::getWorldBoundingBox(bar);
            const cocos2d::Rect textBox = DomUtils::getWorldBoundingBox(label);
            EXPECT_TRUE(within(textBox, barBox)) << "the text " << describe(textBox) << " runs off its bar "
                                                 << describe(barBox);
            EXPECT_TRUE(within(barBox, cocos2d::Rect(0, 0, width, 320))) << "the bar " << describe(barBox);
            // Shown size over natural size is the scale on that axis, and the two must agree. A
            // label of 400 x 30 shown at 300 x 22.5 gives 0.75 both ways; 300 x 30 would give 0.75
            // and 1.
            EXPECT_NEAR(textBox.size.width / label->getContentSize().width,
                        textBox.size.height / label->getContentSize().height, 0.01f)
                << "the letters are not stretched";
            for (const std::string button : {"homeButton", "nextButton", "hintButton"}) {
                cocos2d::Node* node = DomUtils::querySelector(quiz, button);
                // A button goes by its "disabled" name until it is activated, and the layout must
                // hold in either state, so both names are tried.
                if (!node) node = DomUtils::querySelector(quiz, "disabled" + button);
                ASSERT_NE(node, nullptr) << button;
                const cocos2d::Rect box = DomUtils::getWorldBoundingBox(node);
                EXPECT_FALSE(box.intersectsRect(textBox))
                    << "the text " << describe(textBox) << " runs under the " << button << " " << describe(box);
                EXPECT_FALSE(box.intersectsRect(barBox))
                    << "the bar " << describe(barBox) << " lies under the " << button << " " << describe(box);
            }
            EXPECT_NEAR(quiz->questionBarTop(), barBox.getMaxY(), 0.5f);
            quiz->removeFromParent();
        }
    }
}

// ---- the pack check ----

// The texts of the pack by id.
std::map<std::string, std::string> packTexts() {
    std::map<std::string, std::string> texts;
    const std::string data = cocos2d::FileUtils::getInstance()->getStringFromFile("json/texts/en.json");
    CSJsonDictionary root;
    if (!root.initWithDescription(data)) return texts;
    std::unique_ptr<CSJsonDictionary> store(root.getSubDictionary("texts"));
    if (store)
        store->forEachMember([&](const std::string& id, const CSJsonDictionary& value) {
            texts[id] = value.getItemStringValue("");
        });
    return texts;
}

// Every string under a "question" or "qValue" key of the file, at any depth (the quiz's own, each
// set's, a quiz format's own set records).
void collectQuestions(const CSJsonDictionary& node, std::vector<std::string>& out) {
    if (node.isObject()) {
        node.forEachMember([&](const std::string& name, const CSJsonDictionary& value) {
            if (name == "question" || name == "qValue") {
                const std::string q = value.getItemStringValue("");
                if (!q.empty()) out.push_back(q);
            }
            // The value is searched further even under a matching key, so a question nested inside
            // a "question" object is found too.
            collectQuestions(value, out);
        });
        return;
    }
    // Anything that is not an object is read as an array; a count of 0 ends the recursion.
    const int n = node.getArrayItemCount("");
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<CSJsonDictionary> item(node.getSubItemFromArray("", i));
        if (item) collectQuestions(*item, out);
    }
}

// The texts a question names: its text; for an id with a fill ("question_maths_{0}"), every text
// whose id it matches; a question written out in the file ("Which cupcake says {0}?") itself.
std::vector<std::pair<std::string, std::string>> textsOf(const std::string& question,
                                                         const std::map<std::string, std::string>& texts) {
    auto found = texts.find(question);
    if (found != texts.end()) return {{question, found->second}};
    // A space marks a written-out question. This test comes before the pattern step, or "Which
    // cupcake says {0}?" would be taken for an id pattern and be reported as naming no text.
    if (question.find(' ') != std::string::npos) return {{question, question}};
    std::vector<std::pair<std::string, std::string>> out;
    if (question.find('{') != std::string::npos) {
        // "question_maths_{0}" becomes "question_maths_[^ ]+", which matches "question_maths_add"
        // but not "question_maths_", since the fill needs at least one character. regex_match
        // compares the whole id, not a part of it.
        const std::regex pattern(std::regex_replace(question, std::regex(R"(\{\d\})"), "[^ ]+"));
        for (const auto& [id, text] : texts)
            if (std::regex_match(id, pattern)) out.emplace_back(id, text);
    }
    return out;
}

// A question filled in with a word ("Pop the balloon with {0}!"): as wide as the widest fill the
// quizzes use, an object's or colour's name.
std::string filled(std::string text) {
    static const std::regex fill(R"(\{\d\})");
    return std::regex_replace(text, fill, "strawberries");
}

// Measures labels without putting a quiz on stage, so the whole pack can be tried at both widths.
// A text that does not fit is a non-fatal failure, so one run lists the other misfits too.
TEST_F(QuestionBarFit, EveryQuestionOfThePackFitsItsBar) {
    stage(kWidths[0]);
    const std::map<std::string, std::string> texts = packTexts();
    ASSERT_FALSE(texts.empty()) << "the pack's texts";
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(curiola::test::resourcePack() + "/json/quiz"))
        files.push_back("json/quiz/" + entry.path().filename().string());
    // directory_iterator promises no order; sorting keeps the failure list the same from run to
    // run.
    std::sort(files.begin(), files.end());
    // Questions the quiz code asks for by id, beside those of the quiz files.
    std::vector<std::pair<std::string, std::string>> questions = {{"JigsawPuzzleQuiz", "caption_put_pieces_back"},
                                                                  {"FloatingBubblesQuiz", "caption_burst_all_balloons"}};
    for (const std::string& path : files) {
        if (path.size() < 5 || path.compare(path.size() - 5, 5, ".json") != 0) continue;
        CSJsonDictionary root;
        if (!root.initWithDescription(cocos2d::FileUtils::getInstance()->getStringFromFile(path))) continue;
        std::vector<std::string> found;
        collectQuestions(root, found);
        // Takes the name between the last slash and ".json": "json/quiz/Foo.json" has 18
        // characters and its slash at 9, so 18 - 9 - 6 = 3 characters from position 10 give "Foo".
        const std::string quiz = path.substr(path.rfind('/') + 1, path.size() - path.rfind('/') - 6);
        for (const std::string& q : found) questions.emplace_back(quiz, q);
    }
    // Files that cannot be parsed are skipped above, so this floor catches a pack that was barely
    // read.
    ASSERT_GE(questions.size(), 100u) << "the quiz files' questions";

    int measured = 0;
    for (const float width : kWidths) {
        const cocos2d::Size box = QuizBaseLayer::questionTitleBox(width);
        for (const auto& [quiz, question] : questions) {
            const auto named = textsOf(question, texts);
            EXPECT_FALSE(named.empty()) << quiz << ": the question \"" << question << "\" names no text";
            for (const auto& [id, text] : named) {
                const std::string shown = upper(filled(text));
                // Fitting may shrink the letters, so each text starts with a new label at both
                // widths.
                cocos2d::Label* label = QvApp::Controls::QvLabel::createQuizTitleLabel(shown, 13);
                ASSERT_NE(label, nullptr);
                ++measured;
                EXPECT_TRUE(QuizBaseLayer::fitQuestionTitle(label, box))
                    << quiz << ": \"" << shown << "\" (" << id << ") does not fit two lines of "
                    << box.width << " x " << box.height / 2 << " points on a window " << width << " wide";
            }
        }
    }
    // Counts both widths, and an id pattern once for each text it matches. Without this floor, a
    // loop that measured next to nothing would pass.
    EXPECT_GT(measured, 200);
}

}  // namespace
