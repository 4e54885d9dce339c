#include "GameSteps.h"

#include <algorithm>
#include <filesystem>

#include "2d/Node.h"
#include "2d/Scene.h"
#include "TestEnv.h"
#include "base/Director.h"
#include "dom/DomUtils.h"
#include "framework/QuizBaseLayer.h"
#include "framework/QuizBaseScene.h"
#include "framework/QuizController.h"
#include "framework/QuizManager.h"

namespace curiola::games {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kWaitingFrame = 0.1f;
}  // namespace

std::string quizLink(const std::string& quizName) {
    return "appprotocol://scene/?id=PlayGroundPage&q1={id=" + quizName + "}";
}

std::string nodeLink(const std::string& nodeKey) { return "appprotocol://page?id=" + nodeKey; }

GameSession::GameSession(const std::string& link, int width, int height) {
    QvApp::HeadlessHarness::Options options;
    options.uri = link;
    options.width = width;
    options.height = height;
    _harness = std::make_unique<QvApp::HeadlessHarness>(options);
    if (_harness->started()) _harness->step(2);
}

GameSession::~GameSession() {
    cocos2d::Director::getInstance()->setFixedDeltaTime(kFrame);
    _harness.reset();
}

bool GameSession::started() const { return _harness->started(); }

void GameSession::skipWaiting(float seconds) {
    auto* director = cocos2d::Director::getInstance();
    director->setFixedDeltaTime(kWaitingFrame);
    _harness->step(std::max(1, static_cast<int>(seconds / kWaitingFrame + 0.5f)));
    director->setFixedDeltaTime(kFrame);
}

bool GameSession::waitUntil(const std::function<bool()>& done, float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        _harness->step();
    }
    return done();
}

cocos2d::Node* GameSession::waitForNode(const std::string& selectorOrName, float seconds) {
    cocos2d::Node* found = nullptr;
    waitUntil([&] { return (found = find(selectorOrName)) != nullptr; }, seconds);
    return found;
}

std::vector<cocos2d::Node*> GameSession::findAll(const std::string& selectorOrName) const {
    cocos2d::Scene* scene = _harness->runningScene();
    return scene ? QvApp::Common::DomUtils::querySelectorAll(scene, selectorOrName) : std::vector<cocos2d::Node*>{};
}

std::vector<cocos2d::Vec2> GameSession::toScene(cocos2d::Node* node, const std::vector<cocos2d::Vec2>& local) {
    std::vector<cocos2d::Vec2> points;
    if (!node) return points;
    for (const cocos2d::Vec2& p : local) points.push_back(node->convertToWorldSpace(p));
    return points;
}

bool GameSession::tapNode(const std::string& selectorOrName) {
    cocos2d::Node* node = waitForNode(selectorOrName, 2.0f);
    if (!node) return false;
    _harness->tapNode(node);
    return true;
}

bool GameSession::dragInto(const std::string& piece, const std::string& hole, int moves) {
    cocos2d::Node* from = waitForNode(piece, 2.0f);
    cocos2d::Node* to = find(hole);
    if (!from || !to) return false;
    _harness->drag(centreOf(from), centreOf(to), moves);
    return true;
}

void GameSession::tracePath(const std::vector<cocos2d::Vec2>& points, int movesPerSegment) {
    if (points.empty()) return;
    _harness->touchDown(points.front());
    const int moves = std::max(1, movesPerSegment);
    for (size_t i = 1; i < points.size(); ++i)
        for (int m = 1; m <= moves; ++m)
            _harness->touchMove(points[i - 1].lerp(points[i], static_cast<float>(m) / moves));
    _harness->touchUp(points.back());
}

QvApp::Quiz::QuizController* GameSession::controller() const {
    auto* scene = dynamic_cast<QvApp::Scenes::QuizBaseScene*>(_harness->runningScene());
    return scene ? scene->getController() : nullptr;
}

QvApp::Quiz::QuizBaseLayer* GameSession::currentQuiz() const {
    QvApp::Quiz::QuizController* c = controller();
    return c ? c->getCurrentLayer() : nullptr;
}

std::string GameSession::currentQuizName() const {
    QvApp::Quiz::QuizBaseLayer* quiz = currentQuiz();
    return quiz ? quiz->getOwnLaunchInfo().quizName : std::string();
}

std::optional<QvApp::Quiz::QuizScoreEntry> GameSession::storedScore(const std::string& quizName) const {
    const std::string text = _harness->userKey(QvApp::Quiz::QuizManager::ScoreRecordKey);
    QvApp::Quiz::AppScoreRecord record;
    if (text.empty() || !QvApp::Quiz::AppScoreRecord::parse(text, record)) return std::nullopt;
    const auto entry = record.quizList.find(quizName);
    if (entry == record.quizList.end()) return std::nullopt;
    return entry->second;
}

bool GameSession::waitForStoredScore(const std::string& quizName, int times, float seconds) {
    return waitUntil(
        [&] {
            const auto score = storedScore(quizName);
            return score && score->nQuizPlayed >= times;
        },
        seconds);
}

bool GameSession::screenshot(const std::string& family, const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(curiola::test::binaryDir()) / "screenshots" / family;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return _harness->saveScreenshot((folder / (name + ".png")).string());
}

bool GameSession::soundAskedFor(const std::string& idOrPath) const {
    const auto& sounds = _harness->soundsAskedFor();
    return std::find(sounds.begin(), sounds.end(), idOrPath) != sounds.end();
}

}  // namespace curiola::games
