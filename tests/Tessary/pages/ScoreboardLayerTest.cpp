#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "../TessaryTestSupport.h"
#include "../framework/FrameworkTestSupport.h"
#include "2d/Label.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "base/Director.h"
#include "base/EventCustom.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "base/EventTouch.h"
#include "base/Touch.h"
#include "dom/DomUtils.h"
#include "framework/QuizEvents.h"
#include "framework/QuizManager.h"
#include "pages/ScoreboardLayer.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "utils/Utilities.h"

using namespace cocos2d;
using QvApp::Common::DomUtils;
using QvApp::Quiz::PraiseEntry;
using QvApp::Quiz::ScoreboardLayer;

namespace {

// Receives the scoreboard's continue callback.
class CallbackTarget : public Node {
public:
    static CallbackTarget* make() {
        auto* t = new CallbackTarget();
        t->init();
        t->autorelease();
        return t;
    }
    void onDone(Node* board) {
        ++calls;
        lastBoard = board;
    }
    int calls = 0;
    Node* lastBoard = nullptr;
};

// A window-sized stage with the resource pack at the iPad class, a praise and a callback target.
class ScoreboardLayerTest : public curiola::test::TempUserStoreTest {
protected:
    void SetUp() override {
        TempUserStoreTest::SetUp();
        auto* director = curiola::test::resetDirectorToDesignSize();
        director->setContentScaleFactor(2.4f);
        ASSERT_TRUE(curiola::test::searchResourcePack("common/chrome/scoreboard/star_disabled.png"));
        // The balloons take their pictures from the object catalogue; earlier cases may have loaded another.
        QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance()->load(
            QvApp::RealWorld::RealWorldObjectMetaInfoStore::catalogueFile);
        QvApp::Quiz::QuizManager::getInstance()->Initialize();
        director->runWithScene(Scene::create());
        director->mainLoop(1.0f / 60);
        target = CallbackTarget::make();
        director->getRunningScene()->addChild(target);
        praise.text = "Well done";
        praise.audioId = "praise_welldone";
    }
    void TearDown() override {
        FileUtils::getInstance()->setSearchPaths({});
        Director::getInstance()->reset();
        TempUserStoreTest::TearDown();
    }

    ScoreboardLayer* show(int stars, int score, const std::string& theme = "", bool withPraise = true) {
        ScoreboardLayer* board = ScoreboardLayer::create();
        if (!theme.empty()) board->theme = theme;
        board->setCallback(target, static_cast<ScoreboardLayer::Callback>(&CallbackTarget::onDone));
        target->addChild(board);
        board->setPraise(withPraise ? &praise : nullptr);
        board->showResult(stars, score);
        return board;
    }
    static void frames(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) Director::getInstance()->mainLoop(1.0f / 60);
    }
    // One touch through the dispatcher, as the window would send it (GL points in, view points out).
    static void touch(EventTouch::EventCode code, const Vec2& gl) {
        static Touch* finger = nullptr;
        if (!finger) finger = new Touch();
        finger->setTouchInfo(0, gl.x, Director::getInstance()->getWinSize().height - gl.y);
        EventTouch event;
        event.setEventCode(code);
        event.setTouches({finger});
        Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    }
    static void tapAt(const Vec2& gl) {
        touch(EventTouch::EventCode::BEGAN, gl);
        touch(EventTouch::EventCode::ENDED, gl);
    }
    static Vec2 worldCentre(Node* node) {
        const Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY()));
    }

    CallbackTarget* target = nullptr;
    PraiseEntry praise;
};

TEST_F(ScoreboardLayerTest, EarnedStarsLightInOrder) {
    struct Case {
        int stars;
        size_t lit;
    };
    for (const Case c : {Case{0, 0}, Case{2, 2}, Case{5, 3}}) {
        ScoreboardLayer* board = show(c.stars, 50);
        EXPECT_EQ(board->getTag(), ScoreboardLayer::NodeTag);
        ASSERT_EQ(board->getLitStars().size(), c.lit) << c.stars << " stars";
        ASSERT_NE(board->getStarRow(), nullptr);
        for (size_t i = 0; i < c.lit; ++i) EXPECT_EQ(board->getLitStars()[i], board->getStarRow()->getChildren()[i]);

        frames(1.5f + 0.05f);  // the first star pops in at 1.5 s
        EXPECT_EQ(board->getLitStarSprites().size(), c.lit);
        frames(0.7f);          // the third at 2.1 s, each grown within 0.1 s
        for (Sprite* lit : board->getLitStarSprites()) EXPECT_FLOAT_EQ(lit->getScale(), 1.0f);
        for (Sprite* unlit : board->getLitStars()) EXPECT_EQ(unlit->getOpacity(), 0) << "scoreboard_5 hides the unlit star";
        board->removeFromParent();
    }
}

TEST_F(ScoreboardLayerTest, ThemeFiveLayout) {
    ScoreboardLayer* board = show(3, 75, "scoreboard_5");
    ASSERT_NE(board->getBanner(), nullptr);
    EXPECT_EQ(board->getBanner()->getPosition(), Vec2(0, 90));
    ASSERT_NE(board->getMainNode(), nullptr);
    EXPECT_EQ(board->getMainNode()->getPosition(), Vec2::ZERO);
    EXPECT_EQ(board->getHomeButton(), nullptr);

    Node* row = board->getStarRow();
    const float rowWidth = row->getContentSize().width;
    EXPECT_FLOAT_EQ(row->getPositionX(), (ScoreboardLayer::PanelWidth - rowWidth) / 2 - 5) << "shifted 5 to the left";

    Label* label = board->getPraiseLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "WELL DONE!");
    EXPECT_EQ(label->getColor(), Color3B::WHITE);
    EXPECT_NEAR(label->getPositionY() + label->getContentSize().height, row->getPositionY() + 10, 0.01f)
        << "top edge 10 above the star row";
    ASSERT_NE(board->getScoreLabel(), nullptr);
    EXPECT_EQ(board->getScoreLabel()->getString(), "75");
    EXPECT_EQ(DomUtils::getSelector(board), "scoreboardLayer");
}

TEST_F(ScoreboardLayerTest, NoPraiseShowsNoPraiseLabel) {
    ScoreboardLayer* board = show(1, 16, "scoreboard_5", /*withPraise=*/false);
    EXPECT_EQ(board->getPraiseLabel(), nullptr);
    ASSERT_NE(board->getScoreLabel(), nullptr);
    frames(3.5f);
    EXPECT_TRUE(board->isInteractive());
}

TEST_F(ScoreboardLayerTest, TapsContinueOnlyAfterTheReveal) {
    ScoreboardLayer* board = show(3, 75);
    tapAt(Vec2(100, 100));
    frames(3.0f);
    tapAt(Vec2(100, 100));
    EXPECT_EQ(target->calls, 0) << "touches are ignored during the reveal";
    frames(0.4f);
    tapAt(Vec2(100, 100));
    EXPECT_EQ(target->calls, 1);
    EXPECT_EQ(target->lastBoard, board);
    tapAt(Vec2(100, 100));
    EXPECT_EQ(target->calls, 1) << "continues once";
}

TEST_F(ScoreboardLayerTest, ButtonThemeHomeQuitsAndElsewhereContinues) {
    int quits = 0;
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    auto* listener = dispatcher->addCustomEventListener(QvApp::Quiz::GameLayerEvent_RaiseGameQuitEvent,
                                                        [&quits](EventCustom*) { ++quits; });
    ScoreboardLayer* board = show(2, 60, "scoreboard_4");
    ASSERT_NE(board->getHomeButton(), nullptr);
    ASSERT_NE(board->getMascot(), nullptr);
    frames(3.4f);
    const Vec2 home = worldCentre(board->getHomeButton());

    // Pressed on home, dragged away, released elsewhere: the scale comes back and the board continues.
    const float rest = board->getHomeButton()->getScale();
    touch(EventTouch::EventCode::BEGAN, home);
    EXPECT_FLOAT_EQ(board->getHomeButton()->getScale(), 0.9f * rest);
    touch(EventTouch::EventCode::MOVED, Vec2(20, 300));
    EXPECT_FLOAT_EQ(board->getHomeButton()->getScale(), rest);
    touch(EventTouch::EventCode::ENDED, Vec2(20, 300));
    EXPECT_EQ(target->calls, 1);
    EXPECT_EQ(quits, 0);

    ScoreboardLayer* second = show(2, 60, "scoreboard_4");
    frames(3.4f);
    tapAt(worldCentre(second->getHomeButton()));
    EXPECT_EQ(quits, 1) << "the home button leaves the quizzes";
    EXPECT_EQ(target->calls, 1) << "and does not continue";
    dispatcher->removeEventListener(listener);
}

// The praise word stands on its ribbon: the banner picture (one for both themes) is opaque under the
// middle of the word.
TEST_F(ScoreboardLayerTest, PraiseSitsOnItsRibbon) {
    for (const char* theme : {"scoreboard_5", "scoreboard_3"}) {
        ScoreboardLayer* board = show(3, 75, theme);
        Sprite* banner = board->getBanner();
        Label* label = board->getPraiseLabel();
        ASSERT_NE(banner, nullptr) << theme;
        ASSERT_NE(label, nullptr) << theme;
        const Vec2 at = banner->convertToNodeSpace(worldCentre(label));
        const Size size = banner->getContentSize();
        ASSERT_TRUE(Rect(0, 0, size.width, size.height).containsPoint(at))
            << theme << ": the word's centre " << at.x << "," << at.y << " is off the banner";
        auto* picture = new Image();
        ASSERT_TRUE(picture->initWithImageFile(FileUtils::getInstance()->fullPathForFilename("common/chrome/scoreboard_3/compliment_banner.png")));
        const int px = static_cast<int>(at.x * picture->getWidth() / size.width);
        const int py = static_cast<int>((size.height - at.y) * picture->getHeight() / size.height);
        const int bpp = picture->hasAlpha() ? 4 : 3;
        const unsigned char alpha =
            bpp == 4 ? picture->getData()[(static_cast<size_t>(py) * picture->getWidth() + px) * 4 + 3] : 255;
        EXPECT_GT(alpha, 200) << theme << ": no ribbon under the word";
        picture->release();
        board->removeFromParent();
    }
}

// A long praise is fitted to the ribbon's face: both ends of the word lie inside it, off the tails.
TEST_F(ScoreboardLayerTest, LongPraiseFitsTheRibbonFace) {
    for (const char* text : {"Well done", "Phenomenal", "Extraordinary work"}) {
        praise.text = text;
        for (const char* theme : {"scoreboard_3", "scoreboard_4", "scoreboard_6"}) {
            ScoreboardLayer* board = show(3, 75, theme);
            Sprite* banner = board->getBanner();
            Label* label = board->getPraiseLabel();
            ASSERT_NE(banner, nullptr) << theme;
            ASSERT_NE(label, nullptr) << theme;
            const Rect lb = label->getBoundingBox();
            const Vec2 left = label->getParent()->convertToWorldSpace(Vec2(lb.getMinX(), lb.getMidY()));
            const Vec2 right = label->getParent()->convertToWorldSpace(Vec2(lb.getMaxX(), lb.getMidY()));
            const Rect bb = banner->getBoundingBox();
            const Vec2 bannerLeft = banner->getParent()->convertToWorldSpace(Vec2(bb.getMinX(), bb.getMidY()));
            const Vec2 bannerRight = banner->getParent()->convertToWorldSpace(Vec2(bb.getMaxX(), bb.getMidY()));
            // The face of our banner pictures runs from 11 % to 89 % of their width.
            const float tail = 0.11f * (bannerRight.x - bannerLeft.x);
            EXPECT_GE(left.x, bannerLeft.x + tail) << theme << " \"" << text << "\" starts on the ribbon's tail";
            EXPECT_LE(right.x, bannerRight.x - tail) << theme << " \"" << text << "\" runs past the ribbon's face";
            board->removeFromParent();
        }
    }
}

TEST_F(ScoreboardLayerTest, BalloonsRiseForeverAndRestartWhenPopped) {
    ScoreboardLayer* board = show(3, 75);
    frames(2.4f);
    std::vector<Node*> balloons;
    for (const char* s : {"balloon_1", "balloon_2", "balloon_3"}) {
        Node* b = DomUtils::querySelector(board, s);
        ASSERT_NE(b, nullptr) << s;
        balloons.push_back(b);
    }
    const float startY = balloons[0]->getPositionY();
    EXPECT_LT(startY, 0.0f) << "they start below the screen";
    frames(2.0f);
    const float risen = balloons[0]->getPositionY();
    EXPECT_GT(risen, startY);
    board->onBalloonTapped("balloon_1");
    EXPECT_LT(balloons[0]->getPositionY(), 0.0f) << "a popped balloon starts again from below";
    frames(15.0f);  // longer than any rise: they are launched again
    for (Node* b : balloons) {
        EXPECT_EQ(b->getParent(), board);
        EXPECT_GT(b->getNumberOfRunningActions(), 0u);
    }
}

// Whether the node shows: it and every parent visible, some of it not transparent, not scaled to nothing.
bool shows(Node* node) {
    for (Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    const Rect box = DomUtils::getWorldBoundingBox(node);
    return node->getDisplayedOpacity() > 0 && box.size.width > 0 && box.size.height > 0;
}

// Whether the drawn node carries a digit or a letter: a text with one, or a picture of the pack's digits
// and letters (the pack keeps them under common/numbers/ and common/alphabets/).
bool carriesADigitOrALetter(Node* node) {
    if (auto* label = dynamic_cast<Label*>(node)) {
        for (unsigned char c : label->getString())
            if (std::isalnum(c)) return true;
        return false;
    }
    auto* sprite = dynamic_cast<Sprite*>(node);
    Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
    if (!texture) return false;
    std::string path = Director::getInstance()->getTextureCache()->getTextureFilePath(texture);
    if (path.empty()) path = texture->getPath();
    return path.find("common/numbers/") != std::string::npos || path.find("common/alphabets/") != std::string::npos;
}

// The box a star's picture fills, turned or not: its points reach no further from its middle than
// half its width (a turning star's box would reach into its corners).
Rect starBox(Node* star) {
    const Size size = star->getContentSize();
    const Vec2 middle = star->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    const float scale = star->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)).distance(
                            star->convertToWorldSpace(Vec2(0, size.height / 2))) /
                        std::max(1.0f, size.width / 2);
    return Rect(middle.x - scale * size.width / 2, middle.y - scale * size.height / 2, scale * size.width,
                scale * size.height);
}

void collect(Node* node, std::vector<Node*>& out) {
    out.push_back(node);
    for (Node* child : node->getChildren()) collect(child, out);
}

// What a child reads on the board stays readable while the board celebrates: on every theme, on a wide
// and a 4:3 window, from the reveal through a whole rise of every balloon (the slowest takes 12 s),
// nothing drawn that carries a digit or a letter (a balloon's number or letter, a text) overlaps the
// drawn box of the score or of a star, the score none of the stars. The praise, the board's own word,
// keeps clear of the score; its line box may reach into the stars' boxes (its letters stand under their
// points). Sampled every twentieth of a second.
TEST_F(ScoreboardLayerTest, NothingWithADigitOrALetterCrossesTheScoreOrTheStars) {
    const float step = 1.0f / 20;
    const Size wide(568, 320), narrow(426.67f, 320);
    for (const Size& window : {wide, narrow}) {
        Director::getInstance()->setWinSize(window);
        for (const char* theme : {"", "scoreboard_2", "scoreboard_3", "scoreboard_4", "scoreboard_5", "scoreboard_6",
                                  "scoreboard_7", "scoreboard_8"}) {
            SCOPED_TRACE(std::string("theme \"") + theme + "\", window " + std::to_string(static_cast<int>(window.width)) +
                         " x 320");
            ScoreboardLayer* board = show(3, 25, theme);
            bool crossed = false;
            for (float t = 0; t < ScoreboardLayer::BalloonsAt + 12.5f && !crossed; t += step) {
                Director::getInstance()->mainLoop(step);
                std::vector<std::pair<std::string, Rect>> readable;
                if (Label* score = board->getScoreLabel(); score && shows(score))
                    readable.emplace_back("the score", DomUtils::getWorldBoundingBox(score));
                std::vector<Node*> stars(board->getLitStarSprites().begin(), board->getLitStarSprites().end());
                if (board->getStarRow())
                    for (Node* unlit : board->getStarRow()->getChildren()) stars.push_back(unlit);
                for (Node* star : stars)
                    if (shows(star)) readable.emplace_back("a star", starBox(star));
                std::vector<Node*> drawn;
                collect(board, drawn);
                for (Node* node : drawn) {
                    if (!shows(node) || !carriesADigitOrALetter(node)) continue;
                    const Rect box = DomUtils::getWorldBoundingBox(node);
                    for (const auto& r : readable) {
                        // Boxes that only touch (a turning star's box grazing the score's corner) leave both readable.
                        Rect inner = r.second;
                        inner.origin += Vec2(1, 1), inner.size = inner.size - Size(2, 2);
                        if (!box.intersectsRect(inner) || (node == board->getScoreLabel() && r.first == "the score")) continue;
                        if (node == board->getPraiseLabel() && r.first != "the score") continue;
                        const Label* label = dynamic_cast<Label*>(node);
                        ADD_FAILURE() << (label ? "the text \"" + label->getString() + "\"" : DomUtils::getSelector(node->getParent()))
                                      << " at " << box.getMinX() << ".." << box.getMaxX() << " x " << box.getMinY() << ".."
                                      << box.getMaxY() << " overlaps " << r.first << " at " << r.second.getMinX() << ".."
                                      << r.second.getMaxX() << " x " << r.second.getMinY() << ".." << r.second.getMaxY()
                                      << ", " << t << " s into the board";
                        crossed = true;
                        break;
                    }
                }
            }
            board->removeFromParent();
        }
    }
    Director::getInstance()->setWinSize(wide);
}

// Whether `first` is drawn before `second` (so under it where they meet): the scene walked in the
// engine's order, children below z 0, the node, the other children.
bool drawnBefore(Node* first, Node* second) {
    int index = 0, a = -1, b = -1;
    std::function<void(Node*)> visit = [&](Node* node) {
        node->sortAllChildren();
        const auto& children = node->getChildren();
        size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(children[i]);
        if (node == first) a = index;
        if (node == second) b = index;
        ++index;
        for (; i < children.size(); ++i) visit(children[i]);
    };
    visit(Director::getInstance()->getRunningScene());
    return a >= 0 && b >= 0 && a < b;
}

// The balloons rise behind the face: the stars and the score are drawn over a balloon passing behind
// it. Once the board takes taps, a tap anywhere but on a home button goes on, a tap that lands on a
// rising balloon too: away from the face it also pops the balloon (it starts again from below); on the
// face, with a balloon behind it, the balloon stays as it is.
TEST_F(ScoreboardLayerTest, ATapOnARisingBalloonGoesOnAndPopsItOnlyAwayFromTheFace) {
    const struct {
        const char* where;
        bool onTheFace;
    } cases[] = {{"a balloon away from the face", false}, {"the face with a balloon behind it", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        ScoreboardLayer* board = show(3, 75, "scoreboard_5");
        const int callsBefore = target->calls;
        frames(3.4f);
        ASSERT_TRUE(board->isInteractive());
        Label* score = board->getScoreLabel();
        ASSERT_NE(score, nullptr);
        std::vector<Node*> balloons;
        for (const char* s : {"balloon_1", "balloon_2", "balloon_3"}) balloons.push_back(DomUtils::querySelector(board, s));
        for (Node* b : balloons) ASSERT_NE(b, nullptr);

        // The balloon to tap, and where: wholly on the screen and clear of the face, or behind the face.
        const Size win = Director::getInstance()->getWinSize();
        Node* balloon = nullptr;
        Vec2 at;
        for (int f = 0; f < 15 * 60 && !balloon; ++f) {
            for (Node* b : balloons) {
                const Rect box = DomUtils::getWorldBoundingBox(b);
                if (c.onTheFace && board->isOnFace(worldCentre(b))) {
                    balloon = b, at = worldCentre(b);
                } else if (!c.onTheFace && box.getMinY() > 0 && box.getMaxY() < win.height &&
                           !board->isOnFace(worldCentre(b))) {
                    balloon = b, at = worldCentre(b);
                }
            }
            if (!balloon) frames(1.0f / 60);
        }
        ASSERT_NE(balloon, nullptr) << "no balloon rose there in 15 s";
        if (c.onTheFace) {
            EXPECT_TRUE(drawnBefore(balloon, score)) << "the balloon covers the score";
            for (Sprite* star : board->getLitStarSprites()) EXPECT_TRUE(drawnBefore(balloon, star)) << "the balloon covers a star";
        }
        const float y = balloon->getPositionY();
        tapAt(at);
        EXPECT_EQ(target->calls, callsBefore + 1) << "the tap did not go on";
        if (c.onTheFace)
            EXPECT_FLOAT_EQ(balloon->getPositionY(), y) << "the tap popped the balloon behind the face";
        else
            EXPECT_LT(DomUtils::getWorldBoundingBox(balloon).getMaxY(), 0.0f) << "the balloon did not pop";
        board->removeFromParent();
    }
}

}  // namespace
