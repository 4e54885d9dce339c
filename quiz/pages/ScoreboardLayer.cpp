#include "pages/ScoreboardLayer.h"

#include <cctype>
#include <new>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Label.h"
#include "2d/LayerColor.h"
#include "2d/Sprite.h"
#include "ads/AdsManager.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerKeyboard.h"
#include "base/EventListenerTouch.h"
#include "base/Log.h"
#include "base/Touch.h"
#include "controls/QvButton.h"
#include "controls/QvLabel.h"
#include "dom/DomUtils.h"
#include "framework/QuizEvents.h"
#include "framework/QuizManager.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "services/Instrumentation.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

namespace {
Common::ConfigurationBase* config() { return Services::AppManager::get()->getConfigInstance(); }

// The pieces a theme adds and its text settings.
struct ThemeLook {
    const char* banner = nullptr;
    Vec2 bannerAt;
    const char* mainImage = "common/chrome/buttons/thumb_button.png";
    Vec2 mainAt;
    bool mainIsThumb = true;
    const char* mascot = nullptr;
    Vec2 mascotAt;
    bool mascotFlipped = false;
    bool mascotAtVisibleLeft = false;  // x is visible origin x - 200
    const char* homeButton = nullptr;
    Vec2 homeAt;
    float fontSize = 16;
    float gap = 5;
    const char* colour = "f4ae1a";
};

ThemeLook lookFor(const std::string& theme) {
    ThemeLook t;
    if (theme == "scoreboard_2") {
        t.banner = "common/chrome/scoreboard_2/text_background.png", t.bannerAt = Vec2(0, 12);
        t.mainImage = "common/chrome/scoreboard_2/green_monster_1.png", t.mainAt = Vec2(0, -40), t.mainIsThumb = false;
        t.fontSize = 22, t.gap = 51, t.colour = "ffffff";
    } else if (theme == "scoreboard_3" || theme == "scoreboard_5") {
        t.banner = "common/chrome/scoreboard_3/compliment_banner.png", t.bannerAt = Vec2(0, 90);
        t.mainImage = theme == "scoreboard_3" ? "common/chrome/scoreboard_3/scoreboard_ping_1.png"
                                              : "common/theme/halloween/ping_1.png";
        t.mainAt = Vec2(0, 0), t.mainIsThumb = false;
        t.fontSize = 22, t.gap = -10, t.colour = "ffffff";
    } else if (theme == "scoreboard_4") {
        t.banner = "common/chrome/scoreboard_4/compliment_banner.png", t.bannerAt = Vec2(0, 70);
        t.mainImage = "common/chrome/scoreboard_4/next_button.png", t.mainAt = Vec2(30, -70), t.mainIsThumb = false;
        t.mascot = "common/chrome/scoreboard_4/girl_1.png", t.mascotAt = Vec2(-45, 80);
        t.homeButton = "common/chrome/scoreboard_4/home_button.png", t.homeAt = Vec2(-30, -70);
        t.fontSize = 22, t.gap = 107, t.colour = "ffffff";
    } else if (theme == "scoreboard_6") {
        t.banner = "common/theme/christmas/compliment_banner.png", t.bannerAt = Vec2(0, 70);
        t.mainImage = "common/theme/christmas/next_button.png", t.mainAt = Vec2(30, -70), t.mainIsThumb = false;
        t.mascot = "common/theme/christmas/girl_1.png", t.mascotAt = Vec2(-49, 90);
        t.homeButton = "common/theme/christmas/home_button.png", t.homeAt = Vec2(-30, -70);
        t.fontSize = 22, t.gap = 116, t.colour = "ffffff";
    } else if (theme == "scoreboard_7") {
        t.mainImage = "common/theme/christmas/next_button.png", t.mainAt = Vec2(30, 15), t.mainIsThumb = false;
        t.mascot = "common/theme/christmas/reindeer_1_1.png", t.mascotAtVisibleLeft = true, t.mascotAt = Vec2(0, 20);
        t.mascotFlipped = true;
        t.homeButton = "common/theme/christmas/home_button.png", t.homeAt = Vec2(-30, 15);
        t.fontSize = 22, t.gap = 116, t.colour = "ffffff";
    } else if (theme == "scoreboard_8") {
        t.mainImage = "common/theme/christmas/next_button_1.png", t.mainAt = Vec2(140, -60), t.mainIsThumb = false;
        t.mascot = "common/theme/christmas/reindeer_2_1.png", t.mascotAt = Vec2(200, 110), t.mascotFlipped = true;
        t.homeButton = "common/theme/christmas/home_button_1.png", t.homeAt = Vec2(-140, -60);
        t.fontSize = 21, t.gap = 160, t.colour = "ffffff";
    }
    return t;
}

std::string upperCased(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

ScoreboardLayer* ScoreboardLayer::create() {
    auto* layer = new (std::nothrow) ScoreboardLayer();
    if (!layer) return nullptr;
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    layer->addTouchEventListener();
    return layer;
}

ScoreboardLayer::ScoreboardLayer() {
    setTag(NodeTag);
    theme = config()->getScoreboardTheme();
}

ScoreboardLayer::~ScoreboardLayer() {
    EventDispatcher* dispatcher = getEventDispatcher();
    if (_backKeyListener) {
        Services::Navigator::unuseCurrentBackkeyPriority();
        if (dispatcher) dispatcher->removeEventListener(_backKeyListener);
        _backKeyListener = nullptr;
    }
    if (dispatcher) dispatcher->removeEventListenersForTarget(this);
}

void ScoreboardLayer::setCallback(Node* target, Callback callback) {
    _callbackTarget = target;
    _callback = callback;
}

bool ScoreboardLayer::isButtonTheme() const {
    return theme == "scoreboard_4" || theme == "scoreboard_6" || theme == "scoreboard_7" || theme == "scoreboard_8";
}

void ScoreboardLayer::showResult(int stars, int score) {
    if (_shown) return;
    _shown = true;
    _backKeyListener = Common::Utilities::addBackKeyListeners(this, [this]() { onNext(); });
    buildScoreboard(stars, score);
}

void ScoreboardLayer::onNext() {
    if (_done) return;
    if (_callbackTarget && _callback) {
        _done = true;
        retain();  // the callback usually removes this layer
        (_callbackTarget->*_callback)(this);
        Common::Instrumentation::getInstance()->logEvent(906);
        release();
        return;
    }
    if (!Common::AdsManager::getInstance()->getRetryFlag()) Services::Navigator::navigateBack();
    Common::Instrumentation::getInstance()->logEvent(906);
}

// ---- touches ----

void ScoreboardLayer::addTouchEventListener() {
    if (_touchListener) return;
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
    listener->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
    listener->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    _touchListener = listener;
}

void ScoreboardLayer::pauseTouchEventListener() { getEventDispatcher()->pauseEventListenersForTarget(this); }

void ScoreboardLayer::resumeTouchEventListener() { getEventDispatcher()->resumeEventListenersForTarget(this); }

void ScoreboardLayer::removeTouchEventListener() {
    getEventDispatcher()->removeEventListenersForTarget(this);
    _touchListener = nullptr;
    _backKeyListener = nullptr;
}

bool ScoreboardLayer::isNodeTouched(Node* node, const std::vector<Touch*>& touches) const {
    if (!node || !node->getParent()) return false;
    for (Touch* touch : touches) {
        const Vec2 local = node->getParent()->convertToNodeSpace(touch->getLocation());
        if (node->getBoundingBox().containsPoint(local)) return true;
    }
    return false;
}

void ScoreboardLayer::onTouchesBegan(const std::vector<Touch*>& touches, Event* /*event*/) {
    if (isButtonTheme()) {
        if (isNodeTouched(_mainNode, touches)) {
            pressedScale = _mainNode->getScale();
            _mainNode->setScale(0.9f * pressedScale);
        } else if (isNodeTouched(_homeButton, touches)) {
            pressedScale = _homeButton->getScale();
            _homeButton->setScale(0.9f * pressedScale);
        }
    } else if (_mainNode) {
        pressedScale = _mainNode->getScale();
        _mainNode->setScale(0.9f * pressedScale);
    }
}

void ScoreboardLayer::onTouchesMoved(const std::vector<Touch*>& /*touches*/, Event* /*event*/) {
    if (pressedScale <= 0) return;
    if (_mainNode) _mainNode->setScale(pressedScale);
    if (isButtonTheme() && _homeButton) _homeButton->setScale(pressedScale);
    pressedScale = -1.0f;
}

void ScoreboardLayer::onTouchesEnded(const std::vector<Touch*>& touches, Event* /*event*/) {
    if (_done) return;
    if (isButtonTheme() && isNodeTouched(_homeButton, touches)) {
        if (pressedScale > 0) {
            _homeButton->setScale(pressedScale);
            pressedScale = -1.0f;
        }
        Common::Instrumentation::getInstance()->logEventWithName(108, Common::InstEvent::GetStringFromInstType(3511));
        _done = true;
        getEventDispatcher()->dispatchCustomEvent(GameLayerEvent_RaiseGameQuitEvent, nullptr);
        return;
    }
    if (pressedScale > 0 && _mainNode) {
        _mainNode->setScale(pressedScale);
        pressedScale = -1.0f;
    }
    onNext();
}

// ---- build ----

void ScoreboardLayer::buildScoreboard(int stars, int score) {
    Common::Instrumentation::getInstance()->logEvent(905);
    setColor(Color3B::BLACK);
    setOpacity(255);
    const Size win = Common::Utilities::getWinSize();
    const Vec2 visOrigin = Common::Utilities::getVisibleOrigin();

    // Background.
    Node* background = nullptr;
    if (!bgUri.empty()) {
        if (Sprite* image = Sprite::create(bgUri)) {
            image->setAnchorPoint(Vec2::ZERO);
            image->setPosition(Vec2::ZERO);
            image->setContentSize(win);
            background = image;
        } else {
            log("ScoreboardLayer: background %s is missing; plain background", bgUri.c_str());
        }
    }
    if (!background) {
        background = LayerColor::create(Color4B(0, 0, 0, 160), win.width, win.height);
        background->setPosition(Vec2::ZERO);
    }
    addChild(background, 0);

    // Panel.
    auto* panel = LayerColor::create(Color4B(0, 0, 0, 0), PanelWidth, PanelHeight);
    panel->setPosition(Vec2(win.width / 2 - PanelWidth / 2, win.height / 2 - PanelHeight / 2 - 10));
    addChild(panel, 0);
    _panel = panel;

    Sprite* container = Sprite::create();
    container->setAnchorPoint(Vec2::ZERO);

    const ThemeLook look = lookFor(theme);
    if (look.banner) {
        if ((_banner = Sprite::create(look.banner))) {
            _banner->setPosition(look.bannerAt);
            container->addChild(_banner, 1);
        }
    }
    if (look.mascot) {
        if ((_mascot = Sprite::create(look.mascot))) {
            _mascot->setPosition(look.mascotAtVisibleLeft ? Vec2(visOrigin.x - 200, look.mascotAt.y) : look.mascotAt);
            if (look.mascotFlipped) _mascot->setFlippedX(true);
            container->addChild(_mascot, 100);
        }
    }
    if (look.homeButton) {
        if ((_homeButton = Sprite::create(look.homeButton))) {
            _homeButton->setPosition(look.homeAt);
            container->addChild(_homeButton, 100);
        }
    }
    if (theme == "scoreboard_6" || theme == "scoreboard_7") addHangingLights(panel);
    if ((_mainNode = Sprite::create(look.mainImage))) {
        _mainNode->setPosition(look.mainAt);
        if (look.mainIsThumb) {
            _mainNode->setScale(0.8f);
            _mainNode->setColor(Color3B(80, 80, 80));
        }
        container->addChild(_mainNode, 100);
    } else {
        log("ScoreboardLayer: picture %s is missing", look.mainImage);
    }
    const Size containerSize = container->getContentSize();
    container->setPosition(Vec2((PanelWidth - containerSize.width) / 2, PanelHeight / 4));
    panel->addChild(container);

    // Praise label (none without a praise).
    Label* praise = nullptr;
    if (_praise) {
        const std::string text = upperCased(_praise->text + "!");
        const bool bold = theme == "scoreboard_2" || theme == "scoreboard_3" || theme == "scoreboard_4" ||
                          theme == "scoreboard_5" || theme == "scoreboard_6" || theme == "scoreboard_8";
        praise = bold ? Controls::QvLabel::createLabel(text, Controls::Fonts::textBold(), look.fontSize, Size::ZERO,
                                                       TextHAlignment::CENTER, TextVAlignment::CENTER)
                      : Controls::QvLabel::createTitleLabel(text, look.fontSize);
        if (praise) {
            praise->setColor(Common::Utilities::parseHexColor(look.colour));
            praise->setAnchorPoint(Vec2::ZERO);
        }
    }

    // Star row.
    auto* row = Sprite::create();
    row->setAnchorPoint(Vec2::ZERO);
    const std::string starUri = config()->getScoreboardStarsDisabledUri(theme);
    float rowWidth = 0;
    float rowHeight = 0;
    const bool ownPlacement = theme == "scoreboard_2" || theme == "scoreboard_3" || theme == "scoreboard_4" ||
                              theme == "scoreboard_6" || theme == "scoreboard_7" || theme == "scoreboard_8";
    for (int i = 0; i < 3; ++i) {
        Sprite* star = Sprite::create(starUri);
        if (!star) {
            log("ScoreboardLayer: star picture %s is missing", starUri.c_str());
            break;
        }
        const Rect box = star->getBoundingBox();
        const float W = static_cast<float>(static_cast<int>(box.size.width));
        const float H = static_cast<float>(static_cast<int>(box.size.height));
        const Size s = star->getContentSize();
        const float fi = static_cast<float>(i);
        if (theme == "scoreboard_2" || theme == "scoreboard_3" || theme == "scoreboard_7") {
            static const Vec2 d2[3] = {Vec2(15, -22), Vec2(0, 0), Vec2(-15, -22)};
            static const Vec2 d3[3] = {Vec2(15, -1), Vec2(0, 10), Vec2(-15, -1)};
            static const Vec2 d7[3] = {Vec2(15, -11), Vec2(0, 0), Vec2(-15, -11)};
            const Vec2 d = theme == "scoreboard_2" ? d2[i] : theme == "scoreboard_3" ? d3[i] : d7[i];
            star->setPosition(Vec2(fi * W + s.width / 2 + d.x, s.height / 2 + d.y));
            if (theme == "scoreboard_2") star->setRotation(i == 0 ? 24.0f : i == 2 ? -24.0f : 0.0f);
        } else if (theme == "scoreboard_4" || theme == "scoreboard_6") {
            static const float dy[3] = {-110, -50, 10};
            star->setPosition(Vec2(2.32f * W, s.height / 2 + dy[i]));
        } else if (theme == "scoreboard_8") {
            static const float dx[3] = {-15, 0, 15};
            star->setPosition(Vec2(fi * W + s.width / 2 + dx[i], s.height / 2 - 105));
        } else {
            star->setAnchorPoint(Vec2::ZERO);
            star->setPosition(Vec2(fi * W, 0));
        }
        row->addChild(star);
        rowWidth += W;
        rowHeight = H;
        if (i < stars) _litStars.push_back(star);
    }
    row->setTextureRect(Rect(0, 0, rowWidth, rowHeight));
    row->setOpacity(0);
    const float shift = ownPlacement ? 0.0f : 5.0f;
    const float rowY = PanelHeight - 0.7f * rowHeight;
    row->setPosition(Vec2((PanelWidth - rowWidth) / 2 - shift, rowY));
    panel->addChild(row);
    _starRow = row;

    const float praiseHeight = praise ? praise->getContentSize().height : 0.0f;
    if (praise && theme != "scoreboard_7") {
        praise->setPosition(Vec2((PanelWidth - praise->getContentSize().width) / 2, rowY - praiseHeight - look.gap));
        panel->addChild(praise);
        _praiseLabel = praise;
    }

    if (config()->hasScoreOnScoreBoard(theme)) {
        if (Label* scoreLabel = Controls::QvLabel::createTextLabel(Common::Utilities::itos(score), 20)) {
            scoreLabel->setAnchorPoint(Vec2::ZERO);
            const Size ss = scoreLabel->getContentSize();
            scoreLabel->setPosition(Vec2((PanelWidth - ss.width) / 2, rowY - praiseHeight - ss.height - 5));
            panel->addChild(scoreLabel);
            _scoreLabel = scoreLabel;
        }
    }

    Common::DomUtils::setSelector(this, "scoreboardLayer");
    addBrandingButton();
    pauseTouchEventListener();

    runAction(Sequence::create(DelayTime::create(FadeAt), FadeTo::create(0.2f, 160),
                               DelayTime::create(LightStarsAt - FadeAt - 0.2f), CallFunc::create([this]() { lightStars(); }),
                               DelayTime::create(BalloonsAt - LightStarsAt),
                               CallFunc::create([this]() { showBalloons(); }),
                               DelayTime::create(InteractiveAt - BalloonsAt),
                               CallFunc::create([this]() { startMascotAnimation(); }), nullptr));
}

void ScoreboardLayer::addBrandingButton() {
    auto* cfg = config();
    if (!cfg->showQVBrandingLogoOnScoreboard()) return;
    const std::string image = "common/chrome/app/qv_logo_scoreboard.png";
    Node* logo = nullptr;
    // The configuration names no website of the maker yet, so a clickable logo has no address to open.
    if (cfg->isQVBrandingLogoClickable())
        logo = Controls::QvButton::createButton("qvBrandingBtn", image, std::string());
    else
        logo = Sprite::create(image);
    if (!logo) {
        log("ScoreboardLayer: branding logo %s is missing", image.c_str());
        return;
    }
    const Vec2 origin = Common::Utilities::getVisibleOrigin();
    const Size visible = Common::Utilities::getVisibleSize();
    const Size box = logo->getBoundingBox().size;
    logo->setPosition(Vec2(origin.x + visible.width - 3 - box.width / 2, origin.y + 3 + box.height / 2));
    Common::DomUtils::setSelector(logo, "qvBrandingBtn");
    addChild(logo);
}

}  // namespace Quiz
}  // namespace QvApp
