#pragma once
// A fixture quiz for end-to-end runs of the quiz scene: one right answer ("fixtureRight") and one
// wrong one ("fixtureWrong") over the base layer's navigation menu and question bar. The right
// answer ends it with a play time of 3 s (well inside the fast band), so its score does not depend
// on how fast the test machine runs. InstallFixtureQuiz puts it in through the controller's
// layer-creator seam under every catalogue name for the life of the object.

#include <functional>
#include <map>
#include <string>

#include "2d/ActionInstant.h"
#include "base/Log.h"
#include "controls/div.h"
#include "dom/DomUtils.h"
#include "framework/QuizBaseLayer.h"
#include "framework/QuizController.h"
#include "utils/Utilities.h"

namespace curiola {
namespace test {

// How the fixture quiz of a name behaves.
enum class FixtureMode { Play, FailInit, CompleteInInit, FailAfterInit };

inline std::map<std::string, FixtureMode>& fixtureModes() {
    static std::map<std::string, FixtureMode> modes;
    return modes;
}

class FixtureQuiz : public QvApp::Quiz::QuizBaseLayer {
public:
    static FixtureQuiz* make() {
        auto* quiz = new FixtureQuiz();
        quiz->LayerColor::init();
        quiz->autorelease();
        return quiz;
    }

    bool init(QvApp::Quiz::QuizLaunchInfo* info) override {
        QuizBaseLayer::init(info);
        auto& modes = fixtureModes();
        const FixtureMode mode = modes.count(info->quizName) ? modes[info->quizName] : FixtureMode::Play;
        if (mode == FixtureMode::FailInit) {
            cocos2d::log("FixtureQuiz: %s has no question set", info->quizName.c_str());
            return false;
        }
        setOwnLaunchInfo(*info);
        setComplexity(info->complexity);
        if (mode == FixtureMode::CompleteInInit) {  // an older quiz's way to give up: end at once
            raiseLevelCompleteEvent();
            return true;
        }
        addAnswer("fixtureRight", cocos2d::Vec2(150, 160), [this]() {
            if (!areTouchesEnabled()) return;
            incrementCorrectAttempts();
            _startTicks = QvApp::Common::Utilities::getTicks() - 3000;
            raiseLevelCompleteEvent();
        });
        addAnswer("fixtureWrong", cocos2d::Vec2(400, 160), [this]() {
            if (areTouchesEnabled()) incrementWrongAttempts();
        });
        createNavigationMenu("find the right one", "", "", true);
        startQuizTimer();
        raiseGameLoadEvent();
        if (mode == FixtureMode::FailAfterInit) {
            runAction(cocos2d::CallFunc::create([this]() { raiseQuizFailedEvent(); }));
        }
        return true;
    }

private:
    void addAnswer(const std::string& selector, const cocos2d::Vec2& at, std::function<void()> onTap) {
        auto* answer = QvApp::Controls::div::create(cocos2d::Size(100, 100));
        answer->setPosition(at - cocos2d::Vec2(50, 50));
        QvApp::Common::DomUtils::setSelector(answer, selector);
        answer->onClick(std::move(onTap));
        addChild(answer, 10);
    }
};

struct InstallFixtureQuiz {
    InstallFixtureQuiz() {
        QvApp::Quiz::QuizController::setQuizLayerCreator(
            [](const std::string&) -> QvApp::Quiz::QuizBaseLayer* { return FixtureQuiz::make(); });
    }
    ~InstallFixtureQuiz() {
        QvApp::Quiz::QuizController::setQuizLayerCreator(nullptr);
        fixtureModes().clear();
    }
};

}  // namespace test
}  // namespace curiola
