#pragma once
// A fixture quiz with one answer of each kind a game asks for, to show the play-through table and
// prove the shared solving steps: tap the right card ("fixtureRight", not "fixtureWrong"), drag the
// piece ("fixturePiece") into its hole ("fixtureHole"), trace the stroke of "fixtureTrace" through its
// three checkpoints (fixtureTracePath(), in the node's own space). Each wrong answer (the wrong card,
// a drop away from the hole, a stroke that misses a checkpoint) counts one wrong attempt and asks
// for the wrong-answer sound; a cancelled drag puts the piece back with no attempt counted. The
// three done, the quiz ends with a play time of 3 s (inside the fastest band), so its stars do not
// depend on the machine's speed.
//
// InstallGameFixtureQuiz puts it in through the controller's layer-creator seam for every quiz name.

#include <gtest/gtest-spi.h>

#include <functional>
#include <string>
#include <vector>

#include "2d/Node.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/Touch.h"
#include "controls/div.h"
#include "dom/DomUtils.h"
#include "framework/QuizBaseLayer.h"
#include "framework/QuizController.h"
#include "resources/AudioManager.h"
#include "utils/Utilities.h"

namespace curiola::games {

constexpr const char* kFixtureWrongSound = "negative_ding_3";

inline std::vector<cocos2d::Vec2> fixtureTracePath() { return {{10, 10}, {90, 50}, {10, 90}}; }

class GameFixtureQuiz : public QvApp::Quiz::QuizBaseLayer {
public:
    static GameFixtureQuiz* make() {
        auto* quiz = new GameFixtureQuiz();
        quiz->LayerColor::init();
        quiz->autorelease();
        return quiz;
    }

    bool init(QvApp::Quiz::QuizLaunchInfo* info) override {
        QuizBaseLayer::init(info);
        setOwnLaunchInfo(*info);
        setComplexity(info->complexity);
        addCard("fixtureRight", cocos2d::Vec2(150, 160), [this] { done(_tapped); });
        addCard("fixtureWrong", cocos2d::Vec2(300, 160), [this] { wrong(); });
        _hole = addBox("fixtureHole", cocos2d::Vec2(480, 240), cocos2d::Size(120, 120), 1);
        _piece = addBox("fixturePiece", cocos2d::Vec2(420, 90), cocos2d::Size(80, 80), 5);
        _pieceHome = _piece->getPosition();
        _trace = addBox("fixtureTrace", cocos2d::Vec2(250, 255), cocos2d::Size(100, 100), 1);
        listenForTouches();
        createNavigationMenu("tap, drag and trace", "", "", true);
        startQuizTimer();
        raiseGameLoadEvent();
        return true;
    }

    bool tapped() const { return _tapped; }
    bool placed() const { return _placed; }
    bool traced() const { return _traced; }

private:
    cocos2d::Node* addBox(const std::string& selector, const cocos2d::Vec2& at, const cocos2d::Size& size, int z) {
        auto* box = QvApp::Controls::div::create(size);
        box->setColor(cocos2d::Color3B(90, 160, 220));
        box->setOpacity(255);
        box->setPosition(at - cocos2d::Vec2(size.width / 2, size.height / 2));
        QvApp::Common::DomUtils::setSelector(box, selector);
        addChild(box, z);
        return box;
    }
    void addCard(const std::string& selector, const cocos2d::Vec2& at, std::function<void()> onTap) {
        auto* card = static_cast<QvApp::Controls::div*>(addBox(selector, at, cocos2d::Size(100, 100), 10));
        card->onClick([this, onTap = std::move(onTap)] {
            if (areTouchesEnabled()) onTap();
        });
    }

    static bool inside(cocos2d::Node* node, const cocos2d::Vec2& scenePoint) {
        const cocos2d::Vec2 p = node->convertToNodeSpace(scenePoint);
        const cocos2d::Size s = node->getContentSize();
        return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
    }

    // The piece follows the finger and counts when its centre lands in the hole; the trace counts
    // when the stroke passes every checkpoint (within 25 points) in order.
    void listenForTouches() {
        auto* listener = cocos2d::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](cocos2d::Touch* touch, cocos2d::Event*) {
            if (!areTouchesEnabled()) return false;
            _gesture = Gesture::None;
            if (!_placed && inside(_piece, touch->getLocation())) {
                _gesture = Gesture::Drag;
            } else if (!_traced && inside(_trace, touch->getLocation())) {
                _gesture = Gesture::Trace;
                _checkpoint = 0;
                reach(touch->getLocation());
            }
            return _gesture != Gesture::None;
        };
        listener->onTouchMoved = [this](cocos2d::Touch* touch, cocos2d::Event*) {
            if (_gesture == Gesture::Drag) _piece->setPosition(_piece->getPosition() + touch->getDelta());
            if (_gesture == Gesture::Trace) reach(touch->getLocation());
        };
        listener->onTouchEnded = [this](cocos2d::Touch*, cocos2d::Event*) {
            if (_gesture == Gesture::Drag) {
                if (inside(_hole, centre(_piece))) {
                    _piece->setPosition(_hole->getPosition() + cocos2d::Vec2(20, 20));
                    done(_placed);
                } else {
                    _piece->setPosition(_pieceHome);
                    wrong();
                }
            } else if (_gesture == Gesture::Trace) {
                if (_checkpoint == fixtureTracePath().size()) {
                    done(_traced);
                } else {
                    wrong();
                }
            }
            _gesture = Gesture::None;
        };
        listener->onTouchCancelled = [this](cocos2d::Touch*, cocos2d::Event*) {
            if (_gesture == Gesture::Drag) _piece->setPosition(_pieceHome);
            _gesture = Gesture::None;
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    }

    static cocos2d::Vec2 centre(cocos2d::Node* node) {
        const cocos2d::Size s = node->getContentSize();
        return node->convertToWorldSpace(cocos2d::Vec2(s.width / 2, s.height / 2));
    }

    void reach(const cocos2d::Vec2& scenePoint) {
        const auto path = fixtureTracePath();
        if (_checkpoint < path.size() && _trace->convertToNodeSpace(scenePoint).distance(path[_checkpoint]) <= 25.0f)
            ++_checkpoint;
    }

    void wrong() {
        incrementWrongAttempts();
        QvApp::Services::AudioManager::getInstance()->playAudioFromId(kFixtureWrongSound);
    }

    void done(bool& part) {
        if (part) return;
        part = true;
        incrementCorrectAttempts();
        if (_tapped && _placed && _traced) {
            _startTicks = QvApp::Common::Utilities::getTicks() - 3000;
            raiseLevelCompleteEvent();
        }
    }

    enum class Gesture { None, Drag, Trace };
    Gesture _gesture = Gesture::None;
    cocos2d::Node* _piece = nullptr;
    cocos2d::Node* _hole = nullptr;
    cocos2d::Node* _trace = nullptr;
    cocos2d::Vec2 _pieceHome;
    size_t _checkpoint = 0;
    bool _tapped = false;
    bool _placed = false;
    bool _traced = false;
};

// Puts the fixture in for every quiz name while it lives.
struct InstallGameFixtureQuiz {
    InstallGameFixtureQuiz() {
        QvApp::Quiz::QuizController::setQuizLayerCreator(
            [](const std::string&) -> QvApp::Quiz::QuizBaseLayer* { return GameFixtureQuiz::make(); });
    }
    ~InstallGameFixtureQuiz() { QvApp::Quiz::QuizController::setQuizLayerCreator(nullptr); }
};

// A watcher's own tests play the fixture and judge what the watcher reported: the failures `act`
// makes, each one's message, kept out of the running test.
inline std::vector<std::string> failuresOf(const std::function<void()>& act) {
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter intercept(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                                                              &failures);
        act();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < failures.size(); ++i) messages.push_back(failures.GetTestPartResult(i).message());
    return messages;
}

// The lines one after another, each ended by a newline.
inline std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

}  // namespace curiola::games
