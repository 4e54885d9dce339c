/*
 * Carries a quiz play from launch to result. The launch record given at set-up names the quiz, the
 * opening methods turn that name into data and one chosen set, and the menu methods build the
 * buttons, the question bar and the hint from what the caller passes on. While the child plays, a
 * flag keeps a question from being asked twice at once, and counters and two clock readings
 * collect what the score needs. The closing methods freeze the clock, compute the result and send
 * it out as custom events through the event dispatcher.
 */
#include "framework/QuizBaseLayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Label.h"
#include "2d/Sprite.h"
#include "common/ads/AdsManager.h"
#include "common/ads/QvAdSchema.h"
#include "audio/SimpleAudioEngine.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "controls/QvLabel.h"
#include "controls/div.h"
#include "dom/DomEffects.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizManager.h"
#include "base/Log.h"
#include "renderer/TextureCache.h"
#include "resources/AudioManager.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "services/Constants.h"
#include "services/Instrumentation.h"
#include "services/Navigator.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

namespace {
const char* const kHintButtonImage = "common/chrome/quiz/button_hint.png";
const char* const kHintBubbleImage = "common/chrome/quiz/hint_bubble_small.png";
// Shared by the bar's picture, the hint button's picture and the fade that shows the bar, so all
// three look equally dark: 170 of 255 is two thirds.
const uint8_t kBarOpacity = 170;

// Works byte by byte. The cast to unsigned char is needed because std::toupper is undefined for
// negative values, which bytes of accented letters can be where char is signed.
std::string upperCased(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Loads the picture into a sprite that joins no parent, only to read its size. A missing picture
// gives a zero size, which callers must expect before they divide by it or lay out with it.
Size imageSize(const std::string& path) {
    Sprite* probe = Sprite::create(path);
    return probe ? probe->getContentSize() : Size::ZERO;
}
}  // namespace

// The origin is the lower left corner, so taking the strip off the height frees the top of the
// screen. The separate width, height, x and y repeat the size and the origin; a change to one must
// be made to the other as well, as applyFullBleed does.
QuizBaseLayer::QuizBaseLayer() {
    _quizAreaOrigin = Common::Utilities::getVisibleOrigin();
    _quizAreaSize = Common::Utilities::getVisibleSize();
    _quizAreaSize.height -= TopStripHeight;
    _quizAreaHeight = _quizAreaSize.height;
    _quizAreaWidth = _quizAreaSize.width;
    _quizAreaX = _quizAreaOrigin.x;
    _quizAreaY = _quizAreaOrigin.y;
}

QuizBaseLayer::~QuizBaseLayer() {
    // This silences every effect of the app's one audio engine, not only those that this layer
    // started.
    CocosDenshion::SimpleAudioEngine::getInstance()->stopAllEffects();
    if (auto* cache = Director::getInstance()->getTextureCache()) {
        // Only the cache's own reference is dropped. A texture still used by a sprite stays alive
        // until that sprite goes too, so the child nodes that still exist here are not harmed.
        for (const auto& key : _texturesToRelease) cache->removeTextureForKey(key);
    }
    _texturesToRelease.clear();
    stopQuizTimer();
    if (auto* dispatcher = getEventDispatcher()) dispatcher->removeEventListenersForTarget(this);
}

void QuizBaseLayer::pauseTouchEventListener() {
    // The call does not reach down to child nodes, so their own listeners stay active. That is why
    // onNavigationButtonClicked tests _touchesEnabled as well.
    if (auto* dispatcher = getEventDispatcher()) dispatcher->pauseEventListenersForTarget(this);
}

void QuizBaseLayer::resumeTouchEventListener() {
    if (auto* dispatcher = getEventDispatcher()) dispatcher->resumeEventListenersForTarget(this);
}

void QuizBaseLayer::removeTouchEventListener() {
    if (auto* dispatcher = getEventDispatcher()) dispatcher->removeEventListenersForTarget(this);
    // The dispatcher lets go of the listener when it is removed, so a kept pointer could dangle.
    _touchListener = nullptr;
}

void QuizBaseLayer::onTouchesBeganCustom(const std::vector<Touch*>& touches, Event* event) {
    // Counts once per call, so several fingers reported together make one interaction.
    incrementInteractions();
    BaseLayer::onTouchesBeganCustom(touches, event);
}

void QuizBaseLayer::onTouchesMovedCustom(const std::vector<Touch*>& touches, Event* event) {
    BaseLayer::onTouchesMovedCustom(touches, event);
}

void QuizBaseLayer::onTouchesEndedCustom(const std::vector<Touch*>& touches, Event* event) {
    BaseLayer::onTouchesEndedCustom(touches, event);
}

void QuizBaseLayer::onTouchesCancelledCustom(const std::vector<Touch*>& touches, Event* event) {
    BaseLayer::onTouchesCancelledCustom(touches, event);
}

bool QuizBaseLayer::setUp(QuizLaunchInfo* launchInfo) {
    // A named local, so that it lasts until init has returned; an unnamed temporary would already
    // be gone before init ran.
    Schema::RecordArena::Building building(_recordsBuiltInSetUp);
    return init(launchInfo);
}

bool QuizBaseLayer::init(QuizLaunchInfo* launchInfo) {
    // Keeps the pointer, not a copy, so the record must outlive the layer's use of it. Null is
    // allowed: the methods that read it then turn to _ownLaunchInfo.
    _launchInfo = launchInfo;
    return true;
}

std::string QuizBaseLayer::getTopBannerAdId() { return "QVAdId_QuizPage_Top"; }

void QuizBaseLayer::onEnter() { BaseLayer::onEnter(); }

// ---- set-up ----

void QuizBaseLayer::setComplexity(std::string complexity) {
    // Any other text, the empty one included, means 1. The value scales both the time limits and
    // the maximum score, which is 50, 100 or 150.
    if (complexity == "medium")
        _complexity = 2;
    else if (complexity == "high")
        _complexity = 3;
    else
        _complexity = 1;
}

// Gives the top strip back to the quiz area; origin and width stay as they are. It has to come
// before anything is laid out by the area and before createNavigationMenu, which reads _fullBleed
// to place its buttons.
void QuizBaseLayer::applyFullBleed() {
    _fullBleed = true;
    _quizAreaSize = Common::Utilities::getVisibleSize();
    _quizAreaHeight = _quizAreaSize.height;
}

void QuizBaseLayer::setAnalyticsIds(std::string setId, std::string flavorId, std::string permId) {
    _setId = std::move(setId);
    _flavorId = std::move(flavorId);
    _permId = std::move(permId);
}

std::unique_ptr<QuizData> QuizBaseLayer::requestQuizData(std::string quizName) {
    // The cast holds only because parseQuizData is the parser passed along with it; the two must
    // change together.
    return std::unique_ptr<QuizData>(static_cast<QuizData*>(requestQuizDataWithParser(std::move(quizName), parseQuizData)));
}

void* QuizBaseLayer::requestQuizDataWithParser(std::string quizName, Services::JsonParser parser) {
    // The query lives on this stack frame, so its address is good only during the call. The parser
    // decides the real type behind the returned void*, and the caller has to cast to that type.
    Services::Query query(QuizData::pathForQuiz(quizName), parser);
    return Services::DataController::getInstance()->Request(&query, parser);
}

// ---- navigation menu, question bar, hint ----

Node* QuizBaseLayer::createNavigationButton(const std::string& imageUri, const std::string& activeSelector,
                                            int appearSeconds, int activationSeconds) {
    // Without its picture the button still gets a box of 40 by 40 points, so it can be tapped.
    Sprite* image = Sprite::create(imageUri);
    Size size = image ? image->getContentSize() : Size(40, 40);
    auto* button = Controls::div::create(size);
    if (image) {
        image->setPosition(Vec2(size.width / 2, size.height / 2));
        button->addChild(image);
    }
    // Until it is activated the button carries a name such as "disabledhomeButton".
    // onNavigationButtonClicked matches neither of its two names then, so an early tap does
    // nothing.
    Common::DomUtils::setSelector(button, "disabled" + activeSelector);
    button->setDivTouchEffect(0);
    button->onClick([this, button]() { onNavigationButtonClicked(button); });

    // An appear time of 3 and an activation time of 2 give a wait of 3 seconds, a fade of 1, and a
    // working button after 6. With an appear time of zero or less the picture shows without wait
    // or fade, and a negative activation time counts as zero.
    const float fade = appearSeconds > 0 ? 1.0f : 0.0f;
    const float appear = appearSeconds > 0 ? static_cast<float>(appearSeconds) : 0.0f;
    const float activation = activationSeconds > 0 ? static_cast<float>(activationSeconds) : 0.0f;
    // The picture fades in; the container itself stays clear (a div's own opacity is its fill).
    if (image) {
        image->setOpacity(0);
        image->runAction(Sequence::create(DelayTime::create(appear), FadeIn::create(fade), nullptr));
    }
    // Runs on the button itself, so the action ends with the button and the captured pointer
    // cannot outlive it.
    button->runAction(Sequence::create(DelayTime::create(appear + fade + activation),
                                       CallFunc::create([button, activeSelector]() {
                                           Common::DomUtils::setSelector(button, activeSelector);
                                       }),
                                       nullptr));
    return button;
}

void QuizBaseLayer::createNavigationMenu(std::string title, std::string questionAudioId, std::string hintPicture,
                                         bool showQuestionBar) {
    const std::string upperTitle = upperCased(title);
    auto* config = Services::AppManager::get()->getConfigInstance();
    const Size visible = Common::Utilities::getVisibleSize();

    auto* menu = Controls::div::create(visible);
    menu->setOpacity(0);
    Common::DomUtils::setSelector(menu, "NavigationMenu");
    auto* bar = Controls::div::create(Size(static_cast<float>(static_cast<int>(visible.width - 10)), 39));
    bar->setOpacity(0);

    bar->addChildToLeft(createNavigationButton(config->getHomeButtonUri(), "homeButton",
                                               config->getHomeButtonAppearTime(),
                                               config->getHomeButtonActivationTime()));
    bar->addChildToRight(createNavigationButton(config->getQuizButtonUri(), "nextButton",
                                                config->getSkipButtonAppearTime(),
                                                config->getSkipButtonActivationTime()));

    menu->addChildToBottom(bar);
    // Adds to the height that addChildToBottom has just given the bar, so it must follow that
    // call.
    bar->setPositionY(bar->getPositionY() + 5 + (_fullBleed ? Common::Utilities::getNavButtonsYOffset() : 0.0f));
    const Size win = Common::Utilities::getWinSize();
    // Centres the visible area in the window: a window 1000 wide with 900 visible puts the menu at
    // x = 50.
    menu->setPosition(Vec2((win.width - visible.width) / 2, (win.height - visible.height) / 2));
    addChild(menu, TopZOrder);
    _navigationMenu = menu;

    // The order matters: the bubble takes its place from the hint button, so the button must exist
    // first. Without a question bar there is neither a hint button nor a bubble.
    if (showQuestionBar) {
        createQuestionBar(upperTitle, questionAudioId);
        createHintButton(questionAudioId);
        if (!hintPicture.empty()) createHintBubble(hintPicture);
    }
}

Vec2 QuizBaseLayer::questionBarHiddenPosition() const {
    const Size visible = Common::Utilities::getVisibleSize();
    const float height = _questionBar ? _questionBar->getContentSize().height : 0.0f;
    // The bar is placed by its centre, so a whole height below the visible bottom hides it with
    // room to spare: with a height of 40 and the bottom at 0, the centre is at -40 and the top
    // edge at -20.
    return Vec2(visible.width / 2, Common::Utilities::getVisibleOrigin().y - height);
}

namespace {
// Room kept between the title and the bar's rounded ends, and above and below two lines.
constexpr float kTitleSidePadding = 14.0f;
constexpr float kTitleTopPadding = 2.0f;
// The bar's bottom edge above the visible bottom while it shows.
constexpr float kBarLift = 5.0f;

float barImageHeight() {
    // A missing picture measures 0, and 30 points stand in so that the bar keeps some height.
    const float h = imageSize(Common::AssetStore::Image_Common_Button_QuizQsBar).height;
    return h > 0 ? h : 30.0f;
}
}  // namespace

// The bar is centred, so 60 points stay free on each side for the buttons: 480 gives 360. A screen
// narrower than 120 gives 0, not a negative width.
float QuizBaseLayer::questionBarWidth(float visibleWidth) { return std::max(visibleWidth - 120.0f, 0.0f); }

Size QuizBaseLayer::questionTitleBox(float visibleWidth) {
    // Two lines of the full-size title: the height the bar grows to at most.
    Label* probe = Controls::QvLabel::createQuizTitleLabel("A", QuestionTitleFontSize);
    const float twoLines = probe ? 2.0f * probe->getLineHeight() : 2.0f * barImageHeight();
    // For a visible width of 480 the box is 360 - 28 = 332 points wide.
    return Size(std::max(questionBarWidth(visibleWidth) - 2 * kTitleSidePadding, 0.0f), twoLines);
}

// Looks for the largest face that fits, in steps of half a point, trying one line before two at
// each size. The label is changed in place. True means a face of at least the minimum size fits;
// false means the label is null or had to be scaled down.
bool QuizBaseLayer::fitQuestionTitle(Label* label, const Size& box) {
    if (!label) return false;
    const std::string font = label->getTTFConfig().fontFilePath;
    auto fits = [&](int maxLines) {
        const Size s = label->getContentSize();
        return label->getStringNumLines() <= maxLines && s.width <= box.width && s.height <= box.height;
    };
    label->setScale(1.0f);
    for (float size = QuestionTitleFontSize; size >= QuestionTitleMinFontSize; size -= 0.5f) {
        label->setTTFConfig(TTFConfig(font, size));
        // Zero turns wrapping off, so the true one-line width is measured. Without it the wrap
        // width set for the previous size would still apply.
        label->setMaxLineWidth(0);
        if (fits(1)) return true;
        label->setMaxLineWidth(box.width);
        if (fits(2)) return true;
    }
    // Too long for the smallest face: two lines as wide as they need, scaled down into the box, so
    // the text still never leaves its bar.
    label->setMaxLineWidth(0);
    const float oneLine = label->getContentSize().width;
    // Two lines need at least half the one-line width each. Lines break between words, so that
    // half may still give three lines, and the loop widens by 5% a turn: 500, 525 and so on for a
    // text 1000 wide. It ends at the full one-line width at the latest.
    float width = std::max(oneLine / 2, box.width);
    label->setMaxLineWidth(width);
    while (label->getStringNumLines() > 2 && width < oneLine) {
        width *= 1.05f;
        label->setMaxLineWidth(width);
    }
    const Size s = label->getContentSize();
    // The smaller ratio keeps the proportions and fits both ways: 525 by 40 in a box of 332 by 40
    // is scaled by about 0.63. The test avoids a division by zero for an empty text.
    if (s.width > 0 && s.height > 0) label->setScale(std::min(box.width / s.width, box.height / s.height));
    return false;
}

// Gives the corner room that the buttons take up, measured from the edges of the visible area.
// kEdge and kHintRaise repeat the 5 and 48 that createNavigationMenu and createHintButton use, so
// they must change together. With home and next 40 square and the hint 32 square, the result is 5
// + 40 + 6 = 51 wide and 48 + 32 + 6 = 86 high.
Size QuizBaseLayer::buttonCornerSize() {
    constexpr float kEdge = 5.0f, kHintRaise = 48.0f, kFingertip = 6.0f;
    auto* config = Services::AppManager::get() ? Services::AppManager::get()->getConfigInstance() : nullptr;
    const Size home = config ? imageSize(config->getHomeButtonUri()) : Size(40, 40);
    const Size next = config ? imageSize(config->getQuizButtonUri()) : Size(40, 40);
    Size hint = imageSize(kHintButtonImage);
    if (hint.width <= 0) hint = Size(32, 32);
    const float width = std::max({home.width, next.width, hint.width});
    const float height = std::max({home.height + kEdge, next.height + kEdge, kHintRaise + hint.height});
    return Size(kEdge + width + kFingertip, height + kFingertip);
}

// Answers for the bar in its shown place even while it is hidden, as it uses the bar's size and
// not its position.
float QuizBaseLayer::questionBarTop() const {
    const float bottom = Common::Utilities::getVisibleOrigin().y;
    return _questionBar ? bottom + kBarLift + _questionBar->getContentSize().height : bottom;
}

Label* QuizBaseLayer::createQuestionTitle(const std::string& title, float visibleWidth) {
    const std::string upperTitle = upperCased(title);
    Label* label = Controls::QvLabel::createQuizTitleLabel(upperTitle, QuestionTitleFontSize);
    // A title that does not fit is only logged; the label is still returned, scaled down by
    // fitQuestionTitle.
    if (label && !fitQuestionTitle(label, questionTitleBox(visibleWidth)))
        log("QuizBaseLayer: the question \"%s\" does not fit its bar", upperTitle.c_str());
    return label;
}

Size QuizBaseLayer::questionBarSize(Label* title, float visibleWidth) {
    // The bar spans the room between the buttons and grows to hold a title of two lines.
    Size size(questionBarWidth(visibleWidth), barImageHeight());
    // With a picture 30 high, a title of 24 leaves the bar at 30, while one of 50 raises it to 54.
    if (title) size.height = std::max(size.height, title->getContentSize().height + 2 * kTitleTopPadding);
    return size;
}

// Measures with a throwaway label through the same helpers that build the real bar, so a view can
// be laid out before the bar exists and still agree with questionBarTop later.
float QuizBaseLayer::questionBarTopFor(const std::string& title) {
    const float width = Common::Utilities::getVisibleSize().width;
    return Common::Utilities::getVisibleOrigin().y + kBarLift +
           questionBarSize(createQuestionTitle(title, width), width).height;
}

void QuizBaseLayer::createQuestionBar(const std::string& upperTitle, const std::string& /*questionAudioId*/) {
    const std::string& barImage = Common::AssetStore::Image_Common_Button_QuizQsBar;
    Sprite* image = Sprite::create(barImage);
    const Size imageBox = image ? image->getContentSize() : Size::ZERO;
    const float visibleWidth = Common::Utilities::getVisibleSize().width;
    Label* label = createQuestionTitle(upperTitle, visibleWidth);
    // The picture stretches to the bar; the title keeps its own proportions.
    const Size size = questionBarSize(label, visibleWidth);
    // A plain container: the fades reach the picture and the title, and the container draws nothing.
    auto* bar = Node::create();
    bar->setContentSize(size);
    if (image) {
        // The colour multiplies the picture's own, so black darkens every pixel and leaves only
        // the picture's shape.
        image->setColor(Color3B(0, 0, 0));
        image->setOpacity(kBarOpacity);
        if (imageBox.width > 0 && imageBox.height > 0) {
            image->setScaleX(size.width / imageBox.width);
            image->setScaleY(size.height / imageBox.height);
        }
        image->setPosition(Vec2(size.width / 2, size.height / 2));
        bar->addChild(image);
    }
    if (label) {
        label->setColor(Color3B::WHITE);
        // The title starts clear and waits off screen with the bar; the fade in playQuestion
        // brings it up.
        label->setOpacity(0);
        label->setPosition(Vec2(size.width / 2, size.height / 2));
        bar->addChild(label, 1);
    }
    bar->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Must be set before the next line, because questionBarHiddenPosition reads the height from
    // it. With a null bar the height would be 0 and the upper half of the bar would show at the
    // screen's edge.
    _questionBar = bar;
    bar->setPosition(questionBarHiddenPosition());
    addChild(bar, TopZOrder);
}

void QuizBaseLayer::createHintButton(const std::string& questionAudioId) {
    Sprite* image = Sprite::create(kHintButtonImage);
    Size size = image ? image->getContentSize() : Size(32, 32);
    auto* button = Controls::div::create(size);
    button->setOpacity(0);
    if (image) {
        image->setOpacity(kBarOpacity);
        image->setPosition(Vec2(size.width / 2, size.height / 2));
        button->addChild(image);
    }
    // Makes the position mean the button's centre; were the anchor ignored, it would mean the
    // lower left corner.
    button->setIgnoreAnchorPointForPosition(false);
    button->setAnchorPoint(Vec2(0.5f, 0.5f));
    const Vec2 origin = Common::Utilities::getVisibleOrigin();
    const Size visible = Common::Utilities::getVisibleSize();
    // With a visible width of 480 from x = 0 and a button 32 wide, the centre lies at 21 on the
    // left or at 459 on the right.
    const float x = _hintOnLeft ? origin.x + 5 + size.width / 2 : origin.x + visible.width - 5 - size.width / 2;
    button->setPosition(Vec2(x, origin.y + 48 + size.height / 2));
    Common::DomUtils::setSelector(button, "hintButton");
    _hintAudioId = questionAudioId;
    // Reads _hintAudioId at the time of the tap, so askNewQuestion can change what the button says
    // without building it again.
    button->onClick([this]() { playQuestion(_hintAudioId); });
    addChild(button, TopZOrder);
    _hintButton = button;
}

void QuizBaseLayer::createHintBubble(const std::string& picture) {
    Sprite* bubble = Sprite::create(kHintBubbleImage);
    if (!bubble) {
        log("QuizBaseLayer: hint bubble image %s is missing", kHintBubbleImage);
        return;
    }
    Node* content = nullptr;
    if (Common::PotpourriSprite::isPotSpriteUri(picture.c_str())) {
        auto* pot = Common::PotpourriSprite::create();
        pot->initWithUri(picture.c_str());
        content = pot;
    } else {
        content = Sprite::create(picture);
    }
    const Size bubbleSize = bubble->getContentSize();
    if (content) {
        const Size c = content->getContentSize();
        content->setPosition(Vec2(bubbleSize.width / 2, bubbleSize.height / 2 + 4));
        if (c.width > 0 && c.height > 0)
            content->setScale(std::min(bubbleSize.width / c.width - 0.2f, bubbleSize.height / c.height - 0.2f));
        bubble->addChild(content);
    } else {
        log("QuizBaseLayer: hint picture %s cannot be shown", picture.c_str());
    }
    if (_hintButton) {
        // Above the hint button's corner, over the button as far as the window lets it: whole in the
        // window and clear of the home, next and hint buttons.
        const Vec2 p = _hintButton->getPosition();
        const Vec2 origin = Common::Utilities::getVisibleOrigin();
        const Size visible = Common::Utilities::getVisibleSize();
        const Size box = bubble->getBoundingBox().size;
        constexpr float kMargin = 4.0f;
        // A bubble 100 wide over a button at x = 459 moves in to 426 when 480 points are visible
        // from 0. The upper limit is raised to the lower one where needed, because std::clamp is
        // undefined when its limits cross, as they would for a bubble wider than the window.
        const float x = std::clamp(p.x, origin.x + kMargin + box.width / 2,
                                   std::max(origin.x + kMargin + box.width / 2, origin.x + visible.width - kMargin - box.width / 2));
        bubble->setPosition(Vec2(x, origin.y + buttonCornerSize().height + kMargin + box.height / 2));
    }
    addChild(bubble, TopZOrder);
    _hintBubble = bubble;
}

void QuizBaseLayer::playQuestion(std::string audioId) {
    // While a question is showing, further requests are dropped, so neither the sound nor the
    // fades pile up.
    if (_questionShowing) return;
    Services::AudioManager::getInstance()->playQuestionEffect(audioId);
    _questionShowing = true;
    if (!_questionBar) {
        // Without a bar the question is only heard; it may be asked again once it has been said.
        runAction(Sequence::create(DelayTime::create(5.0f), CallFunc::create([this]() { _questionShowing = false; }),
                                   nullptr));
        return;
    }
    const Vec2 origin = Common::Utilities::getVisibleOrigin();
    const Size visible = Common::Utilities::getVisibleSize();
    _questionBar->stopAllActions();
    _questionBar->setPosition(
        Vec2(origin.x + visible.width / 2, origin.y + kBarLift + _questionBar->getContentSize().height / 2));
    Common::DomEffects::fadeTo(_questionBar, 0.2f, kBarOpacity);
    Node* bar = _questionBar;
    // The bar stays 4 seconds, fades for 1, and only then moves away and frees the flag, 5 seconds
    // in all as in the case without a bar. The sequence runs on the bar, so it dies when that bar
    // is removed and cannot move a later one.
    bar->runAction(Sequence::create(DelayTime::create(4.0f),
                                    CallFunc::create([bar]() { Common::DomEffects::fadeTo(bar, 1.0f, 0); }),
                                    DelayTime::create(1.0f), CallFunc::create([this]() {
                                        _questionBar->setPosition(questionBarHiddenPosition());
                                        _questionShowing = false;
                                    }),
                                    nullptr));
}

void QuizBaseLayer::askNewQuestion(const std::string& title, const std::string& questionAudioId) {
    if (!_questionBar) return;
    // The old bar goes with its fade; the new one is made hidden, as at the start, then asked.
    _questionBar->removeFromParent();
    _questionBar = nullptr;
    // Removing the old bar also stopped the sequence that would have cleared this flag. Left set,
    // it would make the playQuestion call below return at once.
    _questionShowing = false;
    createQuestionBar(upperCased(title), questionAudioId);
    _hintAudioId = questionAudioId;
    playQuestion(questionAudioId);
}

// ---- the opening of a play ----

std::string QuizBaseLayer::launchQuizName() const {
    const QuizLaunchInfo* launch = _launchInfo ? _launchInfo : &_ownLaunchInfo;
    return launch->quizName;
}

// The empty file name asks for the data that QuizManager holds, not for a fresh read.
QuizPlayData QuizBaseLayer::openPlayData(const PlaySetChoice& choice) { return openPlayDataFrom("", choice); }

QuizPlayData QuizBaseLayer::openOwnPlayData(const std::string& fileName, const PlaySetChoice& choice) {
    // Replaces an empty name with the quiz's own, so that this path reads a fresh copy and does
    // not fall back to QuizManager.
    return openPlayDataFrom(fileName.empty() ? launchQuizName() : fileName, choice);
}

// Every failure logs its reason and returns an empty QuizPlayData, so callers must test the data
// pointer before they use the set.
QuizPlayData QuizBaseLayer::openPlayDataFrom(const std::string& freshFile, const PlaySetChoice& choice) {
    const std::string quizName = launchQuizName();
    auto cannotPlay = [&quizName](const std::string& reason) {
        log("%s: %s; the quiz is skipped", quizName.empty() ? "(unnamed quiz)" : quizName.c_str(), reason.c_str());
        return QuizPlayData();
    };
    if (quizName.empty()) return cannotPlay("the launch record names no quiz");
    QuizPlayData play;
    if (freshFile.empty()) {
        play.data = QuizManager::getInstance()->getQuizData(quizName);
    } else {
        play.fresh = requestQuizData(freshFile);
        // data only points into what fresh owns, so the caller must keep the returned record for
        // as long as it uses the data or the set.
        play.data = play.fresh.get();
    }
    const std::string path = QuizData::pathForQuiz(freshFile.empty() ? quizName : freshFile);
    if (!play.data) return cannotPlay("no quiz data \"" + path + "\"");
    const int count = static_cast<int>(play.data->sets.size());
    if (count == 0) return cannotPlay("has no sets in \"" + path + "\"");
    play.setIndex = choice.index ? choice.index(count) : getCurrentSetIndex(static_cast<unsigned>(count));
    // The index may come from the caller's own function, so it is checked before use; an empty
    // slot in the list is refused in the same way.
    if (play.setIndex < 0 || play.setIndex >= count || !play.data->sets[static_cast<size_t>(play.setIndex)])
        return cannotPlay("set " + std::to_string(play.setIndex) + " is not one of its " + std::to_string(count) +
                          " sets");
    play.set = play.data->sets[static_cast<size_t>(play.setIndex)].get();
    // Full bleed is settled by the set chosen by index. The search below replaces only play.set
    // and play.setIndex.
    if (choice.fullBleed && play.set->isFullBleed) applyFullBleed();
    const QuizLaunchInfo* launch = _launchInfo ? _launchInfo : &_ownLaunchInfo;
    // If no set has the launch record's id, the set chosen by index stays.
    if (choice.sceneSetId && !launch->setId.empty()) {
        for (int i = 0; i < count; ++i) {
            QuizSet* named = play.data->sets[static_cast<size_t>(i)].get();
            if (named && named->id == launch->setId) {
                play.set = named;
                play.setIndex = i;
                break;
            }
        }
    }
    // Comes last, so that the recorded id is that of the set finally chosen.
    setCurrentSetId(play.set->id);
    return play;
}

// ---- during play ----

void QuizBaseLayer::disableTouches() {
    _touchesEnabled = false;
    pauseTouchEventListener();
}

void QuizBaseLayer::enableTouches() {
    _touchesEnabled = true;
    resumeTouchEventListener();
}

// Walks through a shuffled order kept in the launch record, so plays that share the record and
// step its setIndex meet each set once before a repeat. With the order 2, 0, 1 and a setIndex of
// 4, the place is 4 % 3 = 1 and the answer is 0. The method does not advance setIndex itself. The
// early return avoids a remainder by zero.
int QuizBaseLayer::getCurrentSetIndex(unsigned n) {
    if (n == 0) return 0;
    QuizLaunchInfo* info = _launchInfo ? _launchInfo : &_ownLaunchInfo;
    if (info->setOrder.size() < n) {
        // A kept order of another length (the quiz's sets changed) is drawn afresh.
        info->setOrder.clear();
        for (unsigned i = 0; i < n; ++i) info->setOrder.push_back(static_cast<int>(i));
        info->setCount = static_cast<int>(n);
        std::shuffle(info->setOrder.begin(), info->setOrder.end(), Common::Utilities::getRandomGenerator());
        if (_quizInfo) _quizInfo->setOrder = info->setOrder;
    }
    const unsigned index = static_cast<unsigned>(info->setIndex) % n;
    const int chosen = info->setOrder[index];
    // A kept order longer than n is not drawn again, so it can name a set past the end; that
    // becomes 0. With 3, 1, 0, 2 and n = 3, place 0 holds 3 and gives 0.
    return (chosen >= 0 && static_cast<unsigned>(chosen) < n) ? chosen : 0;
}

void QuizBaseLayer::startQuizTimer() { _startTicks = Common::Utilities::getTicks(); }

void QuizBaseLayer::stopQuizTimer() { _stopTicks = Common::Utilities::getTicks(); }

// A play left before it ended (home, skip) has no stop of its own yet: its time runs to now, not to
// a stop of zero or of an earlier play.
int64_t QuizBaseLayer::getElapsedTime() const {
    const uint64_t stop = _stopTicks >= _startTicks && _stopTicks != 0 ? _stopTicks : Common::Utilities::getTicks();
    return static_cast<int64_t>(stop) - static_cast<int64_t>(_startTicks);
}

// ---- at the end ----

float QuizBaseLayer::computeTimeFactor() {
    // The limits are in milliseconds and grow with the complexity: at 2, up to 10 seconds gives
    // 1.0, up to 20 gives 0.8, and anything slower gives 0.5.
    const int64_t elapsed = getElapsedTime();
    if (elapsed <= 5000LL * _complexity)
        _timeFactor = 1.0f;
    else if (elapsed <= 10000LL * _complexity)
        _timeFactor = 0.8f;
    else
        _timeFactor = 0.5f;
    return _timeFactor;
}

int QuizBaseLayer::computeScore() {
    const float factor = computeTimeFactor();
    // Kept in a member because computeStars divides by it after calling this method.
    _maxScore = 50 * _complexity;
    // At complexity 2, after 15 seconds with 4 right and 1 wrong, this is 100 * 0.8 + 5 * 3 = 95.
    // Many right answers can lift it above _maxScore.
    const float raw = std::floor(static_cast<float>(_maxScore) * factor +
                                 5.0f * static_cast<float>(_correctAttempts - _wrongAttempts));
    int score = static_cast<int>(raw);
    // A third of the maximum is the least a finished play gets: at complexity 1, a raw score of 5
    // is raised to 50 / 3 = 16.
    const int floorScore = _maxScore / 3;
    if (score < floorScore) score = floorScore;
    return score;
}

int QuizBaseLayer::computeStars() {
    const int score = computeScore();
    constexpr int most = Common::QuizStatsSchema::MaxStars;
    // Whole-number division rounds down, so the top count needs the full score. The limits below
    // give at least one star and hold a score above the maximum to the top count.
    int stars = _maxScore > 0 ? (score * most) / _maxScore : 1;
    if (stars <= 0) stars = 1;
    if (stars > most) stars = most;
    return stars;
}

std::unique_ptr<Common::QuizStatsSchema> QuizBaseLayer::createScoreRecord() {
    auto record = std::make_unique<Common::QuizStatsSchema>();
    // Each computation reads the elapsed time anew. Only with the timer stopped beforehand, as
    // raiseLevelCompleteEvent does, do score, stars and time surely belong to the same moment.
    record->score = computeScore();
    record->stars = computeStars();
    record->correctAttempts = _correctAttempts;
    record->wrongAttempts = _wrongAttempts;
    record->totalAttempts = _correctAttempts + _wrongAttempts;
    // Rounds up, so 4200 milliseconds count as 5 seconds.
    record->timeSeconds = static_cast<int>(std::ceil(static_cast<float>(getElapsedTime()) / 1000.0f));
    return record;
}

std::unique_ptr<QuizScoreSummary> QuizBaseLayer::createScoreSummary() {
    auto summary = std::make_unique<QuizScoreSummary>();
    summary->score = computeScore();
    summary->stars = computeStars();
    return summary;
}

void QuizBaseLayer::raiseGameLoadEvent() {
    // An empty id stands for a play without a top banner. The record lives on the stack and the
    // dispatch is synchronous, so a listener must copy what it wants to keep.
    Common::QvAdSchema schema(_topBannerAdWanted ? getTopBannerAdId() : std::string());
    getEventDispatcher()->dispatchCustomEvent(GameLayerEvent_RaiseGameLoadEvent, &schema);
}

void QuizBaseLayer::raiseLevelCompleteEvent() {
    disableTouches();
    // Stops the clock before the record is made, so that the time spent in listeners does not
    // count.
    stopQuizTimer();
    const std::unique_ptr<const Common::QuizStatsSchema> record = createScoreRecord();
    // The record is freed when this method returns, so listeners may not keep the pointer. The
    // cast only satisfies the void* parameter.
    getEventDispatcher()->dispatchCustomEvent(GameLayerEvent_RaiseLevelCompleteEvent,
                                              const_cast<Common::QuizStatsSchema*>(record.get()));
}

void QuizBaseLayer::raiseQuizFailedEvent() {
    disableTouches();
    stopQuizTimer();
    // Carries no record, so a listener must not read the event's user data.
    getEventDispatcher()->dispatchCustomEvent(GameLayerEvent_RaiseQuizFailedEvent, nullptr);
}

void QuizBaseLayer::onNavigationButtonClicked(Ref* sender) {
    if (Common::AdsManager::getInstance()->getRetryFlag()) return;
    // A call without a sender goes straight back. It comes before the _touchesEnabled test, so it
    // works even while touches are disabled, and it sends no quit event.
    if (!sender) {
        Services::Navigator::navigateBack();
        return;
    }
    if (!_touchesEnabled) return;
    auto* node = dynamic_cast<Node*>(sender);
    const std::string selector = node ? Common::DomUtils::getSelector(node) : std::string();
    auto* instrumentation = Common::Instrumentation::getInstance();
    if (selector == "homeButton") {
        instrumentation->logEventWithName(108, Common::InstEvent::GetStringFromInstType(1011));
        getEventDispatcher()->dispatchCustomEvent(GameLayerEvent_RaiseGameQuitEvent, nullptr);
    } else if (selector == "nextButton") {
        instrumentation->logEventWithName(108, Common::InstEvent::GetStringFromInstType(1010));
        getEventDispatcher()->dispatchCustomEvent(GameLayerEvent_RaiseGameSkipEvent, nullptr);
    }
}

}  // namespace Quiz
}  // namespace QvApp
