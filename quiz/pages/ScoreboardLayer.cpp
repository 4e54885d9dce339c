/*
 * Builds the board with a quiz's stars, score and praise, reveals it in timed steps and leads on
 * at a tap or the back key. After create, the caller sets the callback, background and praise, and
 * showResult builds everything from them once. buildScoreboard pauses the touches and queues the
 * steps, the last of which, startMascotAnimation, resumes them. From then on a touch passes
 * through the began, moved and ended handlers, which share pressedScale, and ends in onNext or, on
 * the home button, in a quit event. _done blocks a second callback or quit event.
 */
#include "pages/ScoreboardLayer.h"

#include <algorithm>
#include <cctype>
#include <new>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Label.h"
#include "2d/LayerColor.h"
#include "2d/Sprite.h"
#include "common/ads/AdsManager.h"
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
#include "pages/ScoreboardThemes.h"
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

std::string upperCased(std::string text) {
    // Works byte by byte, so "Well done!" becomes "WELL DONE!". The cast to unsigned char is
    // needed because toupper is undefined for negative values, which bytes of accented letters can
    // be where char is signed.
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
    // Handed to the autorelease pool only after init succeeded; a layer that failed is deleted
    // directly and must not be in the pool as well.
    layer->autorelease();
    layer->addTouchEventListener();
    return layer;
}

ScoreboardLayer::ScoreboardLayer() {
    setTag(NodeTag);
    // Read at construction, so a caller can use theme to look up the background before showResult.
    theme = config()->getScoreboardTheme();
}

ScoreboardLayer::~ScoreboardLayer() {
    EventDispatcher* dispatcher = getEventDispatcher();
    // The listener exists only after showResult, so a board that was never shown gives back no
    // back key priority.
    if (_backKeyListener) {
        Services::Navigator::unuseCurrentBackkeyPriority();
        if (dispatcher) dispatcher->removeEventListener(_backKeyListener);
        _backKeyListener = nullptr;
    }
    if (dispatcher) dispatcher->removeEventListenersForTarget(this);
}

// Both values must be non-null for onNext to call back; otherwise it navigates back instead.
void ScoreboardLayer::setCallback(Node* target, Callback callback) {
    _callbackTarget = target;
    _callback = callback;
}

bool ScoreboardLayer::isButtonTheme() const { return scoreboardTheme(theme).isButtonTheme(); }

void ScoreboardLayer::showResult(int stars, int score) {
    // A second call would add another panel and another back key listener on top of the first.
    if (_shown) return;
    _shown = true;
    _backKeyListener = Common::Utilities::addBackKeyListeners(this, [this]() { onNext(); });
    buildScoreboard(stars, score);
}

void ScoreboardLayer::onNext() {
    if (_done) return;
    if (_callbackTarget && _callback) {
        _done = true;
        // The extra reference keeps the layer alive through the callback and the log call until
        // release. _done is set before the callback, so a tap or key press arriving meanwhile
        // can't run it twice.
        retain();  // the callback usually removes this layer
        (_callbackTarget->*_callback)(this);
        Common::Instrumentation::getInstance()->logEvent(906);
        release();
        return;
    }
    // With the ads manager's retry flag set, the board stays where it is. _done remains false on
    // this path, so a later tap comes through here again.
    if (!Common::AdsManager::getInstance()->getRetryFlag()) Services::Navigator::navigateBack();
    Common::Instrumentation::getInstance()->logEvent(906);
}

// ---- touches ----

void ScoreboardLayer::addTouchEventListener() {
    if (_touchListener) return;
    // An all-at-once listener swallows nothing, and cocos2d-x serves it after the one-by-one
    // listeners, so a touch swallowed by one of those never gets here.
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
    // addTouchEventListener returns early while this field is set, so it has to be cleared before
    // the touches can be registered again.
    _touchListener = nullptr;
    _backKeyListener = nullptr;
}

bool ScoreboardLayer::isNodeTouched(Node* node, const std::vector<Touch*>& touches) const {
    if (!node || !node->getParent()) return false;
    for (Touch* touch : touches) {
        // The bounding box is in the parent's coordinates, so the touch is converted to the
        // parent's space, not the node's own. One touch inside is enough; a null or detached node
        // is never touched.
        const Vec2 local = node->getParent()->convertToNodeSpace(touch->getLocation());
        if (node->getBoundingBox().containsPoint(local)) return true;
    }
    return false;
}

// Tests in world coordinates. showBalloons uses it to keep balloons from being popped through the
// face, so a new piece of the face belongs in this list. Pieces that the theme or the
// configuration leaves out are null and skipped.
bool ScoreboardLayer::isOnFace(const Vec2& p) const {
    for (Node* piece : {static_cast<Node*>(_panel), static_cast<Node*>(_banner), _starRow,
                        static_cast<Node*>(_praiseLabel), static_cast<Node*>(_scoreLabel),
                        static_cast<Node*>(_mainNode), static_cast<Node*>(_homeButton)})
        if (piece && piece->getParent() && Common::DomUtils::getWorldBoundingBox(piece).containsPoint(p)) return true;
    return false;
}

void ScoreboardLayer::onTouchesBegan(const std::vector<Touch*>& touches, Event* /*event*/) {
    // In a button theme only the picture under the finger shrinks; in the others the main picture
    // reacts to a touch anywhere. pressedScale keeps the scale to return to: a thumb at 0.8
    // shrinks to 0.72 and goes back to 0.8.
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
    // Zero or less means that nothing is pressed. A move ends only the pressed look, not the tap:
    // onTouchesEnded goes on whether or not the finger moved.
    if (pressedScale <= 0) return;
    if (_mainNode) _mainNode->setScale(pressedScale);
    if (isButtonTheme() && _homeButton) _homeButton->setScale(pressedScale);
    pressedScale = -1.0f;
}

void ScoreboardLayer::onTouchesEnded(const std::vector<Touch*>& touches, Event* /*event*/) {
    if (_done) return;
    // The home button is tested first, because a touch that ends anywhere else, even beside the
    // main button, goes on to onNext.
    if (isButtonTheme() && isNodeTouched(_homeButton, touches)) {
        if (pressedScale > 0) {
            _homeButton->setScale(pressedScale);
            pressedScale = -1.0f;
        }
        Common::Instrumentation::getInstance()->logEventWithName(108, Common::InstEvent::GetStringFromInstType(3511));
        // Set before the event is dispatched, so nothing that happens during the quit can also
        // trigger onNext.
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
    // Covers both an empty address and a picture that failed to load; addChild below needs a node
    // in either case.
    if (!background) {
        background = LayerColor::create(Color4B(0, 0, 0, 160), win.width, win.height);
        background->setPosition(Vec2::ZERO);
    }
    addChild(background, 0);

    // Panel.
    auto* panel = LayerColor::create(Color4B(0, 0, 0, 0), PanelWidth, PanelHeight);
    // A LayerColor is placed by its lower left corner, so this centres the panel across the window
    // and puts its middle 10 points below the window's.
    panel->setPosition(Vec2(win.width / 2 - PanelWidth / 2, win.height / 2 - PanelHeight / 2 - 10));
    addChild(panel, FaceZ);
    _panel = panel;

    Sprite* container = Sprite::create();
    container->setAnchorPoint(Vec2::ZERO);

    const ScoreboardTheme& look = scoreboardTheme(theme);
    if (look.banner) {
        // A picture that fails to load leaves the member null, and the board is built without it;
        // later code tests these members before using them.
        if ((_banner = Sprite::create(look.banner))) {
            _banner->setPosition(look.bannerAt);
            container->addChild(_banner, 1);
        }
    }
    if (look.mascot) {
        if ((_mascot = Sprite::create(look.mascot))) {
            // Only x changes for a mascot at the visible left; y still comes from the theme. Both
            // are in the container's coordinates.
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
    if (look.hangingLights) addHangingLights(panel);
    if ((_mainNode = Sprite::create(look.mainImage))) {
        _mainNode->setPosition(look.mainAt);
        if (look.mainIsThumb) {
            // Small and dark while the board takes no taps; for a look without mascot frames or a
            // still mascot, startMascotAnimation pulses it and turns it white.
            _mainNode->setScale(0.8f);
            _mainNode->setColor(Color3B(80, 80, 80));
        }
        container->addChild(_mainNode, 100);
    } else {
        log("ScoreboardLayer: picture %s is missing", look.mainImage);
    }
    // A sprite without a texture has zero size, and children don't enlarge it. The container's
    // origin therefore lands at the middle of the panel's width, a quarter of the way up, and the
    // theme's positions count from there.
    const Size containerSize = container->getContentSize();
    container->setPosition(Vec2((PanelWidth - containerSize.width) / 2, PanelHeight / 4));
    panel->addChild(container);

    // Praise label (none without a praise).
    Label* praise = nullptr;
    if (_praise) {
        const std::string text = upperCased(_praise->text + "!");
        praise = look.boldPraise ? Controls::QvLabel::createLabel(text, Controls::Fonts::textBold(), look.fontSize, Size::ZERO,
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
    const bool ownPlacement = look.placesOwnStars();
    for (int i = 0; i < 3; ++i) {
        Sprite* star = Sprite::create(starUri);
        if (!star) {
            log("ScoreboardLayer: star picture %s is missing", starUri.c_str());
            break;
        }
        const Rect box = star->getBoundingBox();
        // The width is cut to whole points before it is used as the step: stars 60.7 wide stand 60
        // apart, and three make a row of 180.
        const float W = static_cast<float>(static_cast<int>(box.size.width));
        const float H = static_cast<float>(static_cast<int>(box.size.height));
        const Size s = star->getContentSize();
        const float fi = static_cast<float>(i);
        const Vec2& d = look.starOffsets[i];
        if (look.stars == StarPlacement::Offsets) {
            // These stars keep their centre anchor, hence the added half size, and can turn about
            // their middle. The plain row below uses a lower left anchor, which lightStars makes
            // up for when it places the lit stars.
            star->setPosition(Vec2(fi * W + s.width / 2 + d.x, s.height / 2 + d.y));
            if (look.starTurns[i] != 0.0f) star->setRotation(look.starTurns[i]);
        } else if (look.stars == StarPlacement::Column) {
            star->setPosition(Vec2(2.32f * W, s.height / 2 + d.y));
        } else {
            star->setAnchorPoint(Vec2::ZERO);
            star->setPosition(Vec2(fi * W, 0));
        }
        row->addChild(star);
        rowWidth += W;
        rowHeight = H;
        // Collects the stars that lightStars will light. Zero or a negative count lights none, and
        // 5 lights the three that exist.
        if (i < stars) _litStars.push_back(star);
    }
    // Gives the row the size that its own placement relies on. The opacity of 0 hides only the
    // row's blank rectangle: a sprite doesn't pass its opacity on to its children by default.
    row->setTextureRect(Rect(0, 0, rowWidth, rowHeight));
    row->setOpacity(0);
    const float shift = ownPlacement ? 0.0f : 5.0f;
    // Leaves the top 30% of the row above the panel's edge: a row 100 high reaches from 70 points
    // below the edge to 30 above it.
    const float rowY = PanelHeight - 0.7f * rowHeight;
    row->setPosition(Vec2((PanelWidth - rowWidth) / 2 - shift, rowY));
    panel->addChild(row);
    _starRow = row;

    // A long praise ("PHENOMENAL!") is scaled down to the banner's face (its tails left free) or the
    // panel's width; a short one keeps its size.
    if (praise) {
        const float room = _banner ? BannerFaceShare * _banner->getContentSize().width * _banner->getScaleX() : PanelWidth;
        const float width = praise->getContentSize().width;
        // Scales by the share that fits: 400 points of text in 300 points of room get 0.75. The
        // height and width read below include this scale.
        if (width > room && room > 0.0f) praise->setScale(room / width);
    }
    const float praiseHeight = praise ? praise->getContentSize().height * praise->getScaleY() : 0.0f;
    if (praise && look.showsPraise) {
        const float praiseWidth = praise->getContentSize().width * praise->getScaleX();
        praise->setPosition(Vec2((PanelWidth - praiseWidth) / 2, rowY - praiseHeight - look.gap));
        panel->addChild(praise);
        _praiseLabel = praise;
    }

    if (config()->hasScoreOnScoreBoard(theme)) {
        if (Label* scoreLabel = Controls::QvLabel::createTextLabel(Common::Utilities::itos(score), 20)) {
            scoreLabel->setAnchorPoint(Vec2::ZERO);
            const Size ss = scoreLabel->getContentSize();
            float y = rowY - praiseHeight - ss.height - 5;
            // A theme that lowers the praise by a wide gap ("scoreboard_2") would lay the word over the
            // score ("25" inside "WELL DONE!"): the score then stands 5 points under the praise.
            if (_praiseLabel) {
                const float praiseY = _praiseLabel->getPositionY();
                // With the row at 300, a praise 40 high, a gap of 10 and a score 24 high, the
                // score starts at 231 and reaches 255. The praise starts at 250, so they overlap
                // and the score moves down to 221. With a gap of 80 the praise ends at 220, and
                // the score stays above it.
                if (y < praiseY + praiseHeight && y + ss.height > praiseY) y = praiseY - ss.height - 5;
            }
            // Nor does it stand on a star: a theme that lowers its stars under the row ("scoreboard_8")
            // would put the digits on a star's points; the score then stands 5 points over the stars.
            const float x = (PanelWidth - ss.width) / 2;
            for (Node* star : row->getChildren()) {
                Rect box = star->getBoundingBox();
                // Star boxes are in the row's coordinates; the row is anchored at its lower left
                // and unscaled, so adding its position gives panel coordinates. Each later star is
                // tested against the raised score, and max never lowers it again.
                box.origin += row->getPosition();
                if (box.intersectsRect(Rect(x, y, ss.width, ss.height))) y = std::max(y, box.getMaxY() + 5);
            }
            scoreLabel->setPosition(Vec2(x, y));
            panel->addChild(scoreLabel);
            _scoreLabel = scoreLabel;
        }
    }

    Common::DomUtils::setSelector(this, "scoreboardLayer");
    addBrandingButton();
    // Holds back taps until the last step below resumes them.
    pauseTouchEventListener();

    // The constants are times from the start, so each wait is the difference from the one before,
    // less the 0.2 seconds of the fade: with FadeAt 1.0 and LightStarsAt 2.0 the second wait would
    // be 0.8. A new step that takes time must be subtracted likewise.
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
    // Puts the logo's centre so that its edges keep 3 points from the visible area's lower right
    // corner: in an area 480 wide starting at 0, a logo 60 wide is centred at 447.
    logo->setPosition(Vec2(origin.x + visible.width - 3 - box.width / 2, origin.y + 3 + box.height / 2));
    Common::DomUtils::setSelector(logo, "qvBrandingBtn");
    // Shares z order 0 with the background but is added later, so it is drawn over it.
    addChild(logo);
}

}  // namespace Quiz
}  // namespace QvApp
