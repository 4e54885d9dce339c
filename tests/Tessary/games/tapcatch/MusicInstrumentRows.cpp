// The two music instruments played through the whole program: free play with no answers and no
// completion. Every key, black key, button and the dog asks for its own sound; a held key looks
// pressed; the dancing notes in the sky show whole; no quiz music starts under them; home and next
// leave; nothing is scored.

#include <string>
#include <utility>
#include <vector>

#include "PlayThrough.h"
#include "TapCatchRows.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "dom/DomUtils.h"
#include "framework/QuizController.h"
#include "games/tapcatch/MusicInstrumentQuiz.h"
#include "renderer/Texture2D.h"

namespace curiola::games {

namespace {

const char* const kFamily = "tapcatch";

bool showsPicture(cocos2d::Node* node, const std::string& picture) {
    auto* sprite = dynamic_cast<cocos2d::Sprite*>(node);
    if (!sprite || !sprite->getTexture()) return false;
    const std::string& path = sprite->getTexture()->getPath();
    return path.size() >= picture.size() && path.compare(path.size() - picture.size(), picture.size(), picture) == 0;
}

// Every sprite under `node` showing a picture whose path holds `part`.
void collectShowing(cocos2d::Node* node, const std::string& part, std::vector<cocos2d::Node*>& out) {
    if (auto* sprite = dynamic_cast<cocos2d::Sprite*>(node))
        if (sprite->getTexture() && sprite->getTexture()->getPath().find(part) != std::string::npos) out.push_back(node);
    for (cocos2d::Node* child : node->getChildren()) collectShowing(child, part, out);
}

// The notes dancing in the sky over the instrument (not those a press sends up) lie wholly in the
// window: none is cut by its top edge.
void expectSkyNotesInSight(GameSession& s) {
    std::vector<cocos2d::Node*> notes;
    collectShowing(s.currentQuiz(), "background_note_", notes);
    int sky = 0;
    const cocos2d::Vec2 o = cocos2d::Director::getInstance()->getVisibleOrigin();
    const cocos2d::Size v = cocos2d::Director::getInstance()->getVisibleSize();
    const cocos2d::Rect window(o.x, o.y, v.width, v.height);
    for (cocos2d::Node* note : notes) {
        if (QvApp::Common::DomUtils::getSelector(note) == "risingNote") continue;
        ++sky;
        const cocos2d::Rect box = screenBox(note);
        EXPECT_TRUE(window.containsPoint(box.origin) && window.containsPoint(cocos2d::Vec2(box.getMaxX(), box.getMaxY())))
            << "a note in the sky runs out of the window: " << box.origin.x << "," << box.origin.y << " "
            << box.size.width << "x" << box.size.height;
    }
    EXPECT_GE(sky, 1) << "notes dance in the sky";
}

// Plays on: keys (and the rest) ask for their sounds with no quiz music under them.
void expectNoQuizMusic(GameSession& s) {
    s.skipWaiting(10.0f);
    EXPECT_FALSE(s.soundAskedFor("background_quiz")) << "no quiz music under an instrument";
}

void playThePiano(GameSession& s) {
    auto* quiz = dynamic_cast<QvApp::Quiz::MusicInstrumentQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    const std::string instrument = quiz->getInstrument();
    ASSERT_TRUE(instrument == "piano" || instrument == "piano_2") << instrument;
    expectSkyNotesInSight(s);
    const char* notes[] = {"do", "re", "mi", "fa", "sol", "la", "ti", "doo"};
    for (int n = 1; n <= 8; ++n) {
        const std::string key = "pianoKey_" + std::to_string(n);
        s.clearSounds();
        auto* node = s.waitForNode(key);
        ASSERT_NE(node, nullptr) << key;
        ASSERT_TRUE(s.press(GameSession::centreOf(node), node)) << key;
        EXPECT_TRUE(showsPicture(node, "key_on_" + std::to_string(n) + ".png")) << key << " looks pressed while held";
        if (n == 3) s.screenshot(kFamily, "MusicInstrumentQuiz");
        s.lift();
        EXPECT_TRUE(s.soundAskedFor(instrument + "_" + notes[n - 1])) << key;
    }
    s.clearSounds();
    ASSERT_TRUE(s.tapNode("pianoDog"));
    EXPECT_TRUE(s.soundAskedFor("party_horn"));
    EXPECT_EQ(quiz->getKeyAudioId(9), "piano_do");
    expectNoQuizMusic(s);
}

void playTheKeyboard(GameSession& s) {
    expectSkyNotesInSight(s);
    for (int n = 1; n <= 10; ++n) {
        const std::string key = "whiteKey_" + std::to_string(n);
        s.clearSounds();
        auto* node = s.waitForNode(key);
        ASSERT_NE(node, nullptr) << key;
        // Below the black keys, where a white key shows alone.
        const cocos2d::Rect box = QvApp::Common::DomUtils::getWorldBoundingBox(node);
        const cocos2d::Vec2 at(box.getMidX(), box.getMinY() + 0.12f * box.size.height);
        ASSERT_TRUE(s.press(at, node)) << key;
        EXPECT_TRUE(showsPicture(node, "white_key_on.png")) << key << " looks pressed while held";
        if (n == 5) s.screenshot(kFamily, "MusicInstrumentV2Quiz");
        s.lift();
        EXPECT_TRUE(s.soundAskedFor("keyboard_white_" + std::to_string(n))) << key;
    }
    std::vector<std::pair<std::string, std::string>> presses;
    for (int j = 1; j <= 7; ++j) presses.emplace_back("blackKey_" + std::to_string(j), "keyboard_black_" + std::to_string(j));
    for (int i = 1; i <= 5; ++i) presses.emplace_back("musicButton_" + std::to_string(i), "keyboard_effect_" + std::to_string(i));
    for (const auto& [node, sound] : presses) {
        s.clearSounds();
        ASSERT_TRUE(s.tapNode(node)) << node;
        EXPECT_TRUE(s.soundAskedFor(sound)) << node;
    }
    EXPECT_GE(s.findAll("risingNote").size(), 1u) << "presses release notes";
    s.skipWaiting(2.5f);
    EXPECT_EQ(s.findAll("risingNote").size(), 0u) << "a note goes once it has faded";
    expectNoQuizMusic(s);
}

}  // namespace

// Free play: every key, the dog and the buttons, then home or next leaves with nothing stored.
std::vector<QuizPlay> musicInstrumentRows() {
    std::vector<QuizPlay> rows;
    for (Ending leave : {Ending::FreePlayLeftByHome, Ending::FreePlayLeftByNext}) {
        rows.push_back(leftByButton("MusicInstrumentQuiz", kFamily, playThePiano, leave));
        rows.push_back(leftByButton("MusicInstrumentV2Quiz", kFamily, playTheKeyboard, leave));
    }
    return rows;
}

}  // namespace curiola::games
