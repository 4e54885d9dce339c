// The crayon-board tracing quiz (LearnToWriteV2) and the hand-hint tracing quiz (LearnToWriteV4),
// played in the whole headless program: from the link to the stored score, a scribble refused, home
// leaving without a score, the crayon boards, the completion picture, the hand and the launch set.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/QuizSceneUri.h"
#include "../../framework/FrameworkTestSupport.h"
#include "2d/MenuItem.h"
#include "GameSteps.h"
#include "PlayThrough.h"
#include "TracingPlay.h"
#include "controls/ColorPicker.h"
#include "controls/QvButton.h"
#include "controls/TraceableSprite.h"
#include "dom/DomUtils.h"
#include "framework/QuizBaseLayer.h"
#include "framework/QuizEvents.h"
#include "framework/QuizManager.h"
#include "framework/QuizStatsSchema.h"
#include "games/literacy/LearnToWriteV2.h"
#include "games/literacy/LearnToWriteV4.h"
#include "games/literacy/TracingCharacter.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "renderer/TextureCache.h"
#include "base/Director.h"
#include "resources/ResourceLoader.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

using cocos2d::Vec2;
using QvApp::Common::DomUtils;
using QvApp::Controls::ColorPicker;
using QvApp::Controls::TraceableSprite;
using QvApp::Quiz::LearnToWriteV2;
using QvApp::Quiz::LearnToWriteV4;

// Plays the two quizzes in a headless session and checks them by what the scene holds: nodes found
// by name, the picked colour, sounds asked for, the stored score. A test opens its quiz either by
// link, through the controller as in the program, or by openDirect, where it sets the quiz's
// static cursor first, owns the launch record and removes the layer itself. The helpers look the
// sprite and the crayons up afresh at each call, so they follow whichever quiz is up. The cursors
// and the colour picker are shared by the whole process, so a test that needs a given set writes
// the cursor before opening.
TraceableSprite* tracingSprite(GameSession& s) {
    return dynamic_cast<TraceableSprite*>(s.waitForNode(QvApp::Quiz::Tracing::TracingSpriteSelector));
}

// An absent sprite gives an empty name, so a comparison with the expected character fails in plain
// text instead of crashing on a null pointer.
std::string character(GameSession& s) {
    auto* sprite = tracingSprite(s);
    return sprite ? DomUtils::getAttribute(sprite, QvApp::Quiz::Tracing::CharacterAttribute) : std::string();
}

// The character written stroke by stroke as a person writes it.
void traceCharacter(GameSession& s) {
    auto* sprite = tracingSprite(s);
    // A failed ASSERT here leaves only this helper, not the test that called it; the test goes on
    // and shows the miss in its own checks of completion.
    ASSERT_NE(sprite, nullptr);
    traceAlongPath(s, sprite);
}

// Crayons carry their palette index as tag, the same number pickedIndex() gives as text: tag 11
// goes with "11". Null when no menu item on show has the tag.
cocos2d::Node* crayonTagged(GameSession& s, int tag) {
    for (auto* item : s.findAll("menuItem"))
        if (item->getTag() == tag) return item;
    return nullptr;
}

// Works back from the picker's current colour to its palette index, so it tells what a stroke
// would be drawn with, whichever crayon looks chosen.
std::string pickedIndex() {
    auto* picker = ColorPicker::getInstance();
    return picker->getColorIndexFromColor4B(picker->getColor());
}

// A quiz layer made directly (not through the controller) on the running scene, with its own
// launch record: the launch URI is what the test gives.
template <class Quiz>
Quiz* openDirect(std::unique_ptr<QvApp::Quiz::QuizLaunchInfo>& launch, const std::string& name,
                 const std::string& uriTail, Quiz* quiz = nullptr) {
    // The tail follows the closing brace of q1, so "&q1_set=2" gives
    // "q1={id=LearnToWriteV2}&q1_set=2", and launchOf(0) takes the launch of that first quiz. The
    // record is held by the caller because init() gets only a raw pointer: it must outlive the
    // layer, and a second call with the same `launch` destroys the earlier record, so the earlier
    // quiz has to be removed first.
    launch = std::make_unique<QvApp::Quiz::QuizLaunchInfo>(
        QvApp::Quiz::QuizSceneUri::parse("appprotocol://scene/?id=PlayGroundPage&q1={id=" + name + "}" + uriTail)
            .launchOf(0));
    if (!quiz) quiz = Quiz::create();
    // The scene retains the layer, which keeps the returned raw pointer good until
    // removeFromParent(). The layer is already on the running scene when init() runs.
    cocos2d::Director::getInstance()->getRunningScene()->addChild(quiz);
    quiz->init(launch.get());
    return quiz;
}

// ---- LearnToWriteV2 ----

TEST(LearnToWriteV2Test, BoardCrayonDrawsAndTheCompletionPictureGrowsWithItsClips) {
    GameSession session(quizLink("LearnToWriteV2"));
    ASSERT_TRUE(session.waitUntil([&] { return session.currentQuizName() == "LearnToWriteV2"; }));
    session.wait(1.0f);
    EXPECT_EQ(character(session), "tracing_capital_alphabets_a");
    ASSERT_EQ(session.findAll("menuItem").size(), 3u) << "three crayons on the board";

    // Nothing of the board picked (white): the last board crayon's colour, and that crayon shows it.
    EXPECT_EQ(pickedIndex(), "11");
    auto* quiz = dynamic_cast<LearnToWriteV2*>(session.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(quiz->getChosenCrayon(), crayonTagged(session, 11));
    ASSERT_NE(session.find("crayonSelectedHighlight"), nullptr);
    // The highlight is a child of the crayon it marks, so its parent tells which crayon shows as
    // picked.
    EXPECT_EQ(session.find("crayonSelectedHighlight")->getParent(), crayonTagged(session, 11));

    // Picking another crayon moves the highlight and the colour to it.
    session.tapNode(crayonTagged(session, 7));
    session.step(2);
    EXPECT_EQ(pickedIndex(), "7");
    EXPECT_EQ(quiz->getChosenCrayon(), crayonTagged(session, 7));
    // One of each after the second pick: the marks left the first crayon and were not simply added
    // to the new one.
    EXPECT_EQ(session.findAll("crayonSelectedHighlight").size(), 1u);
    EXPECT_EQ(session.findAll("crayonSelectedCover").size(), 1u);

    cocos2d::Node* picture = session.find("animObject");
    ASSERT_NE(picture, nullptr) << "the letter a has its picture";
    // The picture is on the scene from the start, shrunk to nothing; the same node is read again
    // after the tracing, when it has grown.
    EXPECT_FLOAT_EQ(picture->getScale(), 0.0f);
    ASSERT_NE(quiz->getCompletionObject(), nullptr);
    EXPECT_EQ(quiz->getCompletionObject()->imageUri, "brambleton/tracing/interacting/apple.png");

    // Forgets what was asked for while the quiz opened, so the letter's name found below must come
    // from the tracing.
    session.clearSounds();
    traceCharacter(session);
    EXPECT_TRUE(quiz->isCompleted());
    EXPECT_TRUE(session.soundAskedFor("letter_a")) << "the character's name is spoken";
    // These waits add up to 2.4 s, and the next one makes 3.0 s. A growth of 1 s followed by a
    // clip at 1.6 s passes both checks if it starts no later than 1.4 s after the tracing. Longer
    // pauses in the quiz need longer waits here.
    session.wait(0.8f + 0.5f + 1.1f);  // repaint pause, then the picture grows in 1 s
    EXPECT_FLOAT_EQ(picture->getScale(), 1.0f);
    EXPECT_TRUE(session.screenshot("literacy", "LearnToWriteV2_completion_picture"));
    session.wait(0.6f);  // the third clip starts 1.6 s into the growth
    for (const char* clip : {"tracing_is_for", "tracing_word_apple"})
        EXPECT_TRUE(session.soundAskedFor(clip)) << clip;
    // Has to be read before the next wait: at 3.0 s the last clip has only just begun, and a score
    // by now would mean the quiz cut it off.
    EXPECT_FALSE(session.storedScore("LearnToWriteV2").has_value()) << "the clips play out first";
    session.wait(0.75f);
    for (auto* item : session.findAll("menuItem"))
        EXPECT_FALSE(static_cast<cocos2d::MenuItem*>(item)->isEnabled()) << "the crayons are off at the end";
    ASSERT_TRUE(session.waitForStoredScore("LearnToWriteV2"));
}

TEST(LearnToWriteV2Test, ASetWithoutPictureEndsAfterTheRepaintAndASecondAcceptanceDoesNothing) {
    // With an empty link no quiz is asked for, but openDirect needs a running scene to add its
    // layer to, hence the check that the session started.
    GameSession session("");
    ASSERT_TRUE(session.started());
    std::unique_ptr<QvApp::Quiz::QuizLaunchInfo> launch;
    // The first number is the set, the second the character in it. Written before openDirect,
    // since opening the quiz reads it.
    LearnToWriteV2::cursor() = {1, 0};  // Spanish: no completion picture, the name is spoken
    auto* quiz = openDirect<LearnToWriteV2>(launch, "LearnToWriteV2", "");
    session.wait(0.6f);
    EXPECT_EQ(character(session), "tracing_spanish_a");
    EXPECT_EQ(session.find("animObject"), nullptr);
    EXPECT_FALSE(quiz->isPanelAdWanted()) << "the Spanish letters ask for no panel ad";

    int completed = 0;
    auto* listener = cocos2d::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        QvApp::Quiz::GameLayerEvent_RaiseLevelCompleteEvent, [&](cocos2d::EventCustom* e) {
            ++completed;
            EXPECT_NE(e->getUserData(), nullptr);
        });
    traceCharacter(session);
    auto* sprite = tracingSprite(session);
    // Repeats the sprite's own acceptance by hand: the event name comes from this sprite's table
    // and the sprite travels as user data. It is sent straight after the real one, while the quiz
    // is still in its repaint pause, so a quiz that took both would raise the level's end twice.
    cocos2d::EventCustom again(sprite->eventNames[QvApp::Quiz::Tracing::TraceAcceptedEvent]);
    again.setUserData(sprite);
    cocos2d::Director::getInstance()->getEventDispatcher()->dispatchEvent(&again);
    session.wait(1.2f);
    EXPECT_EQ(completed, 1) << "ends once, right after the repaint pause";
    // A custom listener belongs to no node and would outlive the quiz; it writes to the local
    // `completed`, so it must go before the test returns.
    cocos2d::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    quiz->removeFromParent();
}

TEST(LearnToWriteV2Test, LaunchSetPicksTheSetAndFallsBackToTheFirstOutsideTheSets) {
    GameSession session("");
    ASSERT_TRUE(session.started());
    // Each row starts from a set other than the one its link names, so a leftover cursor cannot
    // pass for the link's choice. "99" from set 2 must go to the capitals, not stay with Hindi. In
    // the last two rows the link names set 1, yet the Hindi set 2 is expected: a launch after a
    // skipped or completed quiz goes on from the cursor.
    struct Row {
        const char* uriTail;
        int cursorSetBefore;
        const char* character;
        const char* logged;  // "" when nothing is logged
    } rows[] = {
        {"&q1_set=2", 0, "tracing_hindi_a", ""},
        {"&q1_set=99", 2, "tracing_capital_alphabets_a", "\"q1_set\" \"99\" names none"},
        {"&q1_set=x", 1, "tracing_capital_alphabets_a", "\"q1_set\" \"x\" names none"},
        {"&q1_set=1&quizSkipped=true", 2, "tracing_hindi_a", ""},
        {"&q1_set=1&quizCompleted=true", 2, "tracing_hindi_a", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.uriTail);
        LearnToWriteV2::cursor() = {r.cursorSetBefore, 0};
        std::unique_ptr<QvApp::Quiz::QuizLaunchInfo> launch;
        // Made anew for each row and before the quiz opens, so it holds the lines of this opening
        // alone.
        curiola::test::LogCapture log;
        auto* quiz = openDirect<LearnToWriteV2>(launch, "LearnToWriteV2", r.uriTail);
        session.step(2);
        EXPECT_EQ(character(session), r.character);
        bool logged = false;
        // `*r.logged` is the text's first character; a row expecting no line stops there, as an
        // empty text would be found in any line.
        for (const auto& line : log.lines) logged |= *r.logged && line.find(r.logged) != std::string::npos;
        EXPECT_EQ(logged, *r.logged != 0);
        // The launch record dies at the end of this pass, so the layer goes first, and the two
        // frames run while the record still exists.
        quiz->removeFromParent();
        session.step(2);
    }
    // Opening the quiz moves the cursor on by one, from 5 to 6. Had naming set 2 begun the set
    // again, the count would have started from 0.
    LearnToWriteV2::cursor() = {2, 5};
    std::unique_ptr<QvApp::Quiz::QuizLaunchInfo> launch;
    auto* quiz = openDirect<LearnToWriteV2>(launch, "LearnToWriteV2", "&q1_set=2");
    EXPECT_EQ(LearnToWriteV2::cursor().characterCursor, 6) << "naming the current set keeps the cursor";
    EXPECT_TRUE(quiz->isPanelAdWanted()) << "the Hindi letters ask for the panel ad";
    quiz->removeFromParent();
}

// The shipped interacting objects: one per capital letter, each with its picture and three clips.
TEST(LearnToWriteV2Test, EveryInteractingObjectHasItsPictureAndClips) {
    GameSession session("");
    ASSERT_TRUE(session.started());
    const auto objects = QvApp::Quiz::loadInteractingObjects(LearnToWriteV2::InteractingObjectsPath);
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(objects->objectList.size(), 26u);
    auto* loader = QvApp::Common::ResourceLoader::getInstance();
    for (const auto& o : objects->objectList) {
        // Pictures are looked up as files on the search paths, clips by their id in the resource
        // loader, where an empty answer means the id is unknown.
        EXPECT_TRUE(cocos2d::FileUtils::getInstance()->isFileExist(o.imageUri)) << o.imageUri;
        for (const std::string* clip : {&o.audioSrc1, &o.audioSrc2, &o.audioSrc3})
            EXPECT_FALSE(loader->getAudio(*clip).empty()) << o.objectId << ": " << *clip;
    }
}

// ---- LearnToWriteV4 ----

TEST(LearnToWriteV4Test, HandRunsOnceAlongTheStrokeAndTheChosenCrayonSlidesOut) {
    GameSession session(quizLink("LearnToWriteV4"));
    ASSERT_TRUE(session.waitUntil([&] { return session.currentQuizName() == "LearnToWriteV4"; }));
    auto* sprite = tracingSprite(session);
    ASSERT_NE(sprite, nullptr);
    // Looked for as soon as the quiz is current, with no settling wait as in the other tests: the
    // hand is there only while its first run lasts.
    cocos2d::Node* hand = session.find("handHint");
    ASSERT_NE(hand, nullptr) << "the hand shows the stroke when the view opens";
    EXPECT_EQ(hand->getParent(), sprite);
    // Asks by name each time, since `hand` may point to a freed node once the run ends.
    EXPECT_TRUE(session.waitUntil([&] { return session.find("handHint") == nullptr; }, 10.0f)) << "the run ends";
    session.wait(2.0f);
    EXPECT_EQ(session.find("handHint"), nullptr) << "once, then gone";

    auto* quiz = dynamic_cast<LearnToWriteV4*>(session.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    ASSERT_EQ(session.findAll("menuItem").size(), 5u);
    EXPECT_EQ(pickedIndex(), "3") << "nothing of the palette picked: yellow, by its palette index";
    cocos2d::Node* yellow = crayonTagged(session, 3);
    cocos2d::Node* blue = crayonTagged(session, 4);
    ASSERT_NE(yellow, nullptr);
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(quiz->getRaisedCrayon(), yellow);
    EXPECT_FLOAT_EQ(yellow->getPositionX(), blue->getPositionX() - 15) << "the yellow crayon slid out";

    // Both crayons rest at the same x, so the blue one, still at rest, gives the measure for both.
    // It must be read before the tap moves it 15 to the left.
    const float restX = blue->getPositionX();
    session.tapNode(blue);
    session.step(2);
    EXPECT_EQ(pickedIndex(), "4");
    EXPECT_EQ(quiz->getRaisedCrayon(), blue);
    EXPECT_FLOAT_EQ(blue->getPositionX(), restX - 15);
    EXPECT_FLOAT_EQ(yellow->getPositionX(), restX) << "the raised crayon slid back";
    EXPECT_EQ(session.findAll("crayonSelectedHighlight").size(), 1u);
    session.tapNode(blue);
    session.step(2);
    EXPECT_FLOAT_EQ(blue->getPositionX(), restX - 15) << "the same crayon again: no net change";
}

TEST(LearnToWriteV4Test, SecondCursiveScriptStandsLowerAndItsButtonOpensItsFirstCharacter) {
    GameSession session("");
    ASSERT_TRUE(session.started());
    std::unique_ptr<QvApp::Quiz::QuizLaunchInfo> launch;
    LearnToWriteV4::cursor() = {3, 0};
    auto* quiz = openDirect<LearnToWriteV4>(launch, "LearnToWriteV4", "");
    session.step(2);
    EXPECT_EQ(character(session), "tracing_cursive_alphabets_2_a");
    const float h = quiz->getQuizAreaSize().height;
    const float centre = h / 2 + QvApp::Common::Utilities::getVisibleOrigin().y;
    // With a quiz area 1000 high, this script's sprite stands 65 below the centre and the others
    // 31 below it. The tolerance takes up float rounding only.
    EXPECT_NEAR(tracingSprite(session)->getPositionY(), centre - 0.065f * h, 0.01f);
    EXPECT_FLOAT_EQ(tracingSprite(session)->brushScale, 0.45f);

    QvApp::Controls::QvButton* button = nullptr;
    for (auto* child : quiz->getChildren())
        if (auto* b = dynamic_cast<QvApp::Controls::QvButton*>(child); b && b->getButtonName() == "cursive_alphabets_2")
            button = b;
    ASSERT_NE(button, nullptr) << "the set has its button";
    // A tap sent earlier would find touches still off and the button would not answer.
    session.step(40);  // touches come on after the intro
    ASSERT_TRUE(session.tapNode(button));
    session.step(2);
    EXPECT_EQ(LearnToWriteV4::cursor().currentSetIndex, 3);
    EXPECT_EQ(LearnToWriteV4::cursor().characterCursor, 0) << "its button starts the set again, as every set's";
    quiz->removeFromParent();
    session.step(2);

    LearnToWriteV4::cursor() = {4, 0};
    quiz = openDirect<LearnToWriteV4>(launch, "LearnToWriteV4", "");
    session.step(2);
    // `centre` and `h` are those of the first quiz; both layers fill the same quiz area.
    EXPECT_NEAR(tracingSprite(session)->getPositionY(), centre - 0.031f * h, 0.01f) << "every other set";
    quiz->removeFromParent();
}

// Every script button a quiz shows opens its script: tapped where it shows, from another script, the
// quiz comes back with the first character of the button's set (the cursive capitals too).
class TracingScriptButtons : public ::testing::TestWithParam<std::string> {};

TEST_P(TracingScriptButtons, EachButtonOpensItsScriptAtItsFirstCharacter) {
    const std::string quizName = GetParam();
    GameSession session(quizLink(quizName));
    ASSERT_TRUE(session.waitUntil([&] { return session.currentQuizName() == quizName; }, 5.0f));
    session.wait(1.0f);
    const QvApp::Quiz::QuizData* data = QvApp::Quiz::QuizManager::getInstance()->getQuizData(quizName);
    ASSERT_NE(data, nullptr);
    // With a single set the loop would tap the button of the script already open and prove
    // nothing.
    ASSERT_GT(data->sets.size(), 1u);
    auto* store = QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    // Each script from the one before it; the first from the last.
    for (size_t k = 1; k <= data->sets.size(); ++k) {
        // With five sets the order is 1, 2, 3, 4, 0: the remainder brings the first set round to
        // the end, so it too is opened from another script.
        const auto& set = *data->sets[k % data->sets.size()];
        auto* catalogue = store->getSet(set.objectSrc);
        ASSERT_TRUE(catalogue && !catalogue->objects.empty()) << set.objectSrc;
        session.currentQuiz()->setName("playLeft");  // the next play may take the same address
        ASSERT_TRUE(session.tapNode(set.id)) << set.id;
        // Both halves are needed: the mark gone says the old layer has left the scene, a current
        // quiz says the new one has come.
        ASSERT_TRUE(session.waitUntil([&] { return session.currentQuiz() && !session.find("playLeft"); }, 3.0f))
            << set.id;
        session.wait(1.0f);  // touches come on after the intro
        EXPECT_EQ(character(session), catalogue->objects.front()->id) << "the button " << set.id;
    }
}

INSTANTIATE_TEST_SUITE_P(Literacy, TracingScriptButtons, ::testing::Values("LearnToWrite", "LearnToWriteV4"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// A character whose picture holds no ink and whose stroke data holds no strokes gives a sprite
// without path points: no hand (and a log line), nothing else changes. The pack's picture and
// stroke data of the first character are shadowed by such files in a folder searched first.
TEST(LearnToWriteV4Test, NoPathPointsNoHand) {
    GameSession session("");
    ASSERT_TRUE(session.started());
    std::unique_ptr<QvApp::Quiz::QuizLaunchInfo> launch;
    LearnToWriteV4::cursor() = {0, 0};
    // This first opening only tells which character stands at the cursor's start, so that its
    // files can be shadowed.
    auto* quiz = openDirect<LearnToWriteV4>(launch, "LearnToWriteV4", "");
    session.step(2);
    const std::string id = character(session);
    quiz->removeFromParent();
    session.step(2);
    auto* object = QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(id);
    ASSERT_NE(object, nullptr) << id;
    const std::string picture = object->imagePath;
    // Read before the folder is put in front, and only for its size: the blank picture gets the
    // same width and height, so the ink is all that differs.
    cocos2d::Image packed;
    ASSERT_TRUE(packed.initWithImageFile(picture)) << picture;

    std::string folder = (std::filesystem::temp_directory_path() / "strokeless-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so `folder` names the new directory from
    // here on.
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    // Keeps the picture's relative path under the folder, so the same name is found there first.
    // An absolute path would replace the folder in this join.
    const std::filesystem::path blankPicture = std::filesystem::path(folder) / picture;
    std::filesystem::create_directories(blankPicture.parent_path());
    const int w = packed.getWidth(), h = packed.getHeight();
    // Four zero bytes a pixel, so every pixel is fully transparent; a 2 x 2 picture takes 16
    // bytes.
    std::vector<unsigned char> clear(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    cocos2d::Image blank;
    ASSERT_TRUE(blank.initWithRawData(clear.data(), static_cast<ssize_t>(clear.size()), w, h, 8));
    // `false` keeps the alpha channel; without it the clear pixels would be saved as solid black,
    // which is ink.
    ASSERT_TRUE(blank.saveToFile(blankPicture.string(), false));
    std::filesystem::path strokes = blankPicture;
    // The stroke data lies beside its picture under the same stem: "a.png" goes with
    // "a.strokes.json".
    strokes.replace_extension(".strokes.json");
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // quiz reads it.
    std::ofstream(strokes) << R"({"strokes": []})";

    auto* files = cocos2d::FileUtils::getInstance();
    const std::vector<std::string> searchPaths = files->getSearchPaths();
    std::vector<std::string> shadowed = searchPaths;
    shadowed.insert(shadowed.begin(), folder + "/");
    files->setSearchPaths(shadowed);

    curiola::test::LogCapture log;
    // Back to the start, as the first opening may have moved the cursor; otherwise another
    // character with its full files could come up.
    LearnToWriteV4::cursor() = {0, 0};
    quiz = openDirect<LearnToWriteV4>(launch, "LearnToWriteV4", "");
    session.step(2);
    EXPECT_EQ(character(session), id) << "the same character";
    EXPECT_NE(tracingSprite(session), nullptr);
    EXPECT_EQ(session.find("handHint"), nullptr);
    bool logged = false;
    for (const auto& line : log.lines) logged |= line.find("no stroke points; no hand") != std::string::npos;
    EXPECT_TRUE(logged);
    quiz->removeFromParent();
    session.step(2);

    // The order matters: the name leads to the blank file only while the folder is still searched
    // first, and that full path is the texture's key in the cache. Once the paths are restored the
    // key could no longer be found this way, and the blank texture would stay cached after its
    // file is gone.
    const std::string blankKey = files->fullPathForFilename(picture);
    files->setSearchPaths(searchPaths);
    cocos2d::Director::getInstance()->getTextureCache()->removeTextureForKey(blankKey);
    std::filesystem::remove_all(folder);
}

}  // namespace

}  // namespace curiola::games
