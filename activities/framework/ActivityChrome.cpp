/*
 * Provides what the activity layers share around a game: score board, stored best score, hearts,
 * effects and ads. The free functions build and update nodes, finding them again by selector, and
 * ActivityChrome ties them to one layer together with its score, lives and ad state. A layer
 * constructs its chrome, calls enter when shown, reports points and hits during play, and ends
 * with over, replay and leave. The visible area must be taken before the top right board is
 * placed, and the board must exist before hearts are moved clear of it. Life counters sit in one
 * table shared by all layers, keyed by layer.
 */
#include "framework/ActivityChrome.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Label.h"
#include "2d/LayerColor.h"
#include "2d/ParticleExamples.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Log.h"
#include "common/ads/QvAd.h"
#include "controls/LayoutHelper.h"
#include "controls/QvLabel.h"
#include "controls/TouchableSprite.h"
#include "controls/div.h"
#include "dom/DomUtils.h"
#include "framework/ActivityLifeCycle.h"
#include "Playfold/ActivityLives.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "resources/AudioManager.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "services/GlobalEventHub.h"
#include "services/Instrumentation.h"
#include "services/Navigator.h"
#include "storage/DataStore.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {

using Common::DomUtils;
using Common::Utilities;

namespace {

// Asked anew on each call, so ads can become available while a layer is already running.
bool adsReady() { return Services::AppManager::get()->isUserFirstAdReady(); }

void logCode(int code) {
    if (code != 0) Common::Instrumentation::getInstance()->logEventWithName(100, Common::InstEvent::GetStringFromInstType(code));
}

// Maps a digit to its picture through the object store: 7 looks up "number_set29_large_7". An
// unknown object gives an empty path, which updateScoreBoard takes as "leave this digit as it is".
std::string digitImage(int digit) {
    RealWorld::RealWorldObjectMetaInfoStore* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    Schema::RealWorldObjectSchema* object = store->getObject(Utilities::format(kNumberSetFormat, Utilities::itos(digit)));
    return object ? object->imagePath : std::string();
}

// The layers that count lives, each with how many it has left.
std::unordered_map<const cocos2d::Node*, std::function<unsigned()>>& livesCounters() {
    // Built on first use and shared by all layers. The keys are plain addresses and own nothing,
    // so each entry has to go before its layer's address can be reused; the chrome's destructor
    // sees to that.
    static std::unordered_map<const cocos2d::Node*, std::function<unsigned()>> counters;
    return counters;
}

// Null while there is no store manager; both high score functions check for it.
Storage::DataStore* userStore() {
    Storage::DataStoreManager* stores = Services::AppManager::get()->getDataStoreManager();
    return stores ? stores->getUser() : nullptr;
}

}  // namespace

// ---- the score board

cocos2d::Sprite* createScoreLabel(const std::string& text, const std::string& image, int opacity, int fontSize,
                                  const std::string& colour, const cocos2d::Vec2& labelAt) {
    cocos2d::Sprite* board = cocos2d::Sprite::create(image);
    if (!board) {
        cocos2d::log("createScoreLabel: no board picture \"%s\"", image.c_str());
        return nullptr;
    }
    const std::string hex = colour.empty() ? "000000" : colour;
    if (cocos2d::Label* label = Controls::QvLabel::createQuizTextLabel(text, static_cast<float>(fontSize))) {
        label->setColor(Utilities::parseHexColor(hex));
        DomUtils::setSelector(label, "scoreLabel");
        const cocos2d::Size size = board->getContentSize();
        // Shares become points in the board's own space: on a board of 400 x 200 the place (0.5,
        // 0.23) is (200, 46).
        label->setPosition(cocos2d::Vec2(labelAt.x * size.width, labelAt.y * size.height));
        board->addChild(label);
    }
    // Clamped before the cast, because a byte would wrap: 300 would turn into 44.
    board->setOpacity(static_cast<uint8_t>(std::clamp(opacity, 0, 255)));
    return board;
}

// Counts in 64 bits so that the power of ten cannot overflow. Six digits give 1000000 - 1, so
// 1234567 is shown as 999999. The loop stops once the power exceeds 32 bits, when no score can be
// cut any more; zero digits give 0.
unsigned boardValue(unsigned score, unsigned digitCount) {
    unsigned long long most = 1;
    for (unsigned i = 0; i < digitCount && most <= 0xFFFFFFFFull; ++i) most *= 10;
    return static_cast<unsigned>(std::min<unsigned long long>(score, most - 1));
}

// Starts from all zeros and writes from the right until nothing is left. For 305 on six places it
// writes 5, 0 and 3 at indices 5, 4 and 3, giving "000305". The capped value makes sure the number
// does not run out of places.
std::string boardDigits(unsigned score, unsigned digitCount) {
    std::string digits(digitCount, '0');
    unsigned rest = boardValue(score, digitCount);
    for (unsigned i = digitCount; i-- > 0 && rest > 0; rest /= 10) digits[i] = static_cast<char>('0' + rest % 10);
    return digits;
}

void updateScoreBoard(cocos2d::Node* board, unsigned score, unsigned digitCount) {
    if (!board) return;
    const std::string digits = boardDigits(score, digitCount);
    for (unsigned i = 0; i < digitCount; ++i) {
        // Selectors count from 1 and the string from 0, so "digit_1" shows the most significant
        // digit. A digit without a sprite, path or texture is skipped and the others are still
        // updated.
        auto* digit = dynamic_cast<cocos2d::Sprite*>(DomUtils::querySelector(board, "digit_" + Utilities::itos(static_cast<int>(i + 1))));
        if (!digit) continue;
        const std::string image = digitImage(digits[i] - '0');
        if (image.empty()) continue;
        // Only the texture is exchanged: scale, colour and texture rectangle stay as they were, so
        // the pictures of a set need one common size.
        if (cocos2d::Texture2D* texture = cocos2d::Director::getInstance()->getTextureCache()->addImage(image)) digit->setTexture(texture);
    }
}

void showCurrentScoreOnScoreBoard(cocos2d::Node* board, unsigned score, unsigned digitCount) {
    if (!board) return;
    if (cocos2d::Node* label = DomUtils::querySelector(board, "scoreLabel")) label->setVisible(false);
    if (cocos2d::Node* digits = DomUtils::querySelector(board, "scoreDiv")) digits->setVisible(true);
    updateScoreBoard(board, score, digitCount);
}

// Builds two faces on one board: the text, visible from the start, and a row of digits that stays
// hidden until showCurrentScoreOnScoreBoard swaps them.
cocos2d::Sprite* createDigitBoard(const DigitBoardStyle& style, unsigned highScore, unsigned digitCount) {
    cocos2d::Sprite* board = createScoreLabel(Utilities::format("Hi-Score: {0}", Utilities::ui64tos(highScore)), style.image, 255, 10,
                                              style.labelColour, style.labelAt);
    if (!board) return nullptr;
    DomUtils::setSelector(board, style.selector);
    RealWorld::RealWorldObjectMetaInfoStore* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    Schema::RealWorldObjectSchema* zero = store->getObject(Utilities::format(kNumberSetFormat, "0"));
    if (!zero) {
        cocos2d::log("createDigitBoard: no digit pictures \"%s\", the board keeps its text", kNumberSetFormat);
        return board;
    }
    // The digits fit the board: never wider than nine tenths of it.
    const float boardWidth = board->getContentSize().width;
    float scale = style.digitScale;
    // Example: six digits 50 wide at scale 1 need 300; on a board 300 wide the limit is 270, so
    // the scale becomes 270 / 300 = 0.9. The zero's size stands for every digit, and the width
    // check avoids dividing by zero.
    if (zero->width > 0 && digitCount * zero->width * scale > 0.9f * boardWidth) scale = 0.9f * boardWidth / (digitCount * zero->width);
    auto* row = Controls::div::create();
    row->setContentSize(cocos2d::Size(digitCount * zero->width * scale, zero->height * scale));
    for (unsigned i = 1; i <= digitCount; ++i) {
        // These first pictures are only fillers (1, 2, 3 and so on, with 10 wrapping to 0).
        // updateScoreBoard replaces them with the score.
        cocos2d::Sprite* digit = cocos2d::Sprite::create(digitImage(static_cast<int>(i % 10)));
        if (!digit) continue;
        digit->setScale(scale);
        digit->setColor(style.digitColour);
        DomUtils::setSelector(digit, "digit_" + Utilities::itos(static_cast<int>(i)));
        row->addChildToLeft(digit);
    }
    cocos2d::Vec2 at(board->getContentSize().width * style.labelAt.x, board->getContentSize().height * style.labelAt.y);
    at.x *= style.digitsXFactor;
    // Makes the anchor count when the row is placed, so the position below is the row's middle and
    // not its lower left corner.
    row->ignoreAnchorPointForPosition(false);
    row->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    row->setPosition(at);
    row->setVisible(false);
    DomUtils::setSelector(row, "scoreDiv");
    board->addChild(row);
    return board;
}

// ---- the high score

unsigned getHighScore(const std::string& key) {
    Storage::DataStore* store = userStore();
    if (key.empty() || !store) return 0;
    // A missing key reads as 0. Negative values are raised to 0 before the cast, since -1 would
    // otherwise become the largest unsigned number and could not be beaten.
    return static_cast<unsigned>(std::max(0, store->getIntKey(key, 0)));
}

// Overwrites whatever is stored; the comparison with the old best is made in storeBest. Without a
// key or a user store nothing happens.
void setHighScore(const std::string& key, unsigned value) {
    Storage::DataStore* store = userStore();
    if (key.empty() || !store) return;
    store->setKey(key, Utilities::ui64tos(value), -1);
}

// ---- lives

void addHearts(cocos2d::Node* layer, const std::string& image, const std::string& selectorFormat, unsigned slots,
               unsigned lives, const cocos2d::Rect& rect, float scale) {
    if (!layer || slots == 0) return;
    Controls::GridSchema* grid = Controls::LayoutHelper::getLocationsInGrid(rect, Controls::LayoutGrid::Kind6, 1, static_cast<int>(slots));
    // The loop indexes one location per slot, so a shorter grid is refused as a whole.
    if (!grid || grid->locations.size() < slots) return;
    for (unsigned i = 0; i < slots; ++i) {
        cocos2d::Sprite* heart = cocos2d::Sprite::create(image);
        if (!heart) {
            cocos2d::log("addHearts: no heart picture \"%s\"", image.c_str());
            return;
        }
        heart->setScale(scale > 0 ? scale : Utilities::getScaleF(heart->getContentSize(), grid->cellSize));
        heart->setPosition(grid->locations[i]);
        // The number is the life count at which this heart is the next to go: with five slots,
        // place 0 gets 5 and place 4 gets 1. loseLife and gainLife find hearts by it.
        DomUtils::setSelector(heart, Utilities::format(selectorFormat, Utilities::itos(static_cast<int>(slots - i))));
        // With five slots and three lives, places 0 and 1 (hearts 5 and 4) start transparent; they
        // are still added so that gainLife can fade them in. The minimum keeps the unsigned
        // subtraction from wrapping when there are more lives than slots.
        if (i < slots - std::min(lives, slots)) heart->setOpacity(0);
        layer->addChild(heart, kHeartZOrder);
    }
}

cocos2d::Rect heartRowRect(const cocos2d::Vec2& origin, const cocos2d::Size& visible, const std::string& image, unsigned slots,
                           float y, float scale) {
    // Example: five hearts 40 wide make a row of 200. On a visible width of 960 from origin 0 it
    // starts at 960 - 210 = 750 and ends at 950, a gap of a twentieth of its width.
    const cocos2d::Size heart = Utilities::getSpriteDimensions(image) * scale;
    const float width = slots * heart.width;
    return cocos2d::Rect(origin.x + visible.width - width * 1.05f, y, width, heart.height);
}

// ---- effects

void particalExplosion(cocos2d::Node* layer, cocos2d::Node* target, const std::string& texture) {
    if (!layer || !target) return;
    cocos2d::ParticleFlower* burst = cocos2d::ParticleFlower::create();
    if (!burst) return;
    // Emission lasts 0.3 s at 50 particles a second, about 15 in all, and they live on for around
    // a second afterwards.
    burst->setDuration(0.3f);
    burst->setLife(1.0f);
    burst->setEmissionRate(50);
    burst->setSpeed(200);
    burst->setScale(0.4f);
    if (cocos2d::Texture2D* t = cocos2d::Director::getInstance()->getTextureCache()->addImage(texture)) burst->setTexture(t);
    // The position is used unconverted, so the target should be a direct child of this layer or
    // share its coordinate space.
    burst->setPosition(target->getPosition());
    layer->addChild(burst, kChromeTopZOrder);
}

cocos2d::Animate* frameAnimation(const std::string& format, const std::vector<int>& indices, float delay, bool restore) {
    cocos2d::Animation* animation = cocos2d::Animation::create();
    // An index may be repeated to hold its picture longer: 1, 2, 2 at 0.1 s shows the second one
    // for 0.2 s.
    for (int index : indices) animation->addSpriteFrameWithFile(Utilities::format(format, Utilities::itos(index)));
    // Callers must be ready for null here, which keeps an animation without frames from being run.
    if (animation->getFrames().empty()) return nullptr;
    animation->setDelayPerUnit(delay);
    animation->setRestoreOriginalFrame(restore);
    return cocos2d::Animate::create(animation);
}

cocos2d::Node* addReplayButton(cocos2d::Node* layer, const std::string& image, const cocos2d::Vec2& at, std::function<void()> onTap) {
    if (!layer) return nullptr;
    // The callback is copied into the button, since it has to outlast this call.
    auto* button = Controls::TouchableSprite::create(
        [onTap](cocos2d::Ref*, cocos2d::ui::Widget::TouchEventType) {
            if (onTap) onTap();
        },
        true, Controls::SpriteTouchEffect::Shrink);
    cocos2d::Texture2D* texture = cocos2d::Director::getInstance()->getTextureCache()->addImage(image);
    if (!button || !texture) {
        cocos2d::log("addReplayButton: no replay picture \"%s\"", image.c_str());
        return nullptr;
    }
    button->setTexture(texture);
    // Setting a texture does not change the sprite's rectangle, so the size is given here. The
    // touch area and the centre of the face below depend on it.
    button->setTextureRect(cocos2d::Rect(cocos2d::Vec2::ZERO, texture->getContentSize()));
    button->setPosition(at);
    // Keeps the button's zero opacity from passing down to the face. The button itself thus stays
    // a still, unseen touch target while the visible picture turns and pulses.
    button->setCascadeOpacityEnabled(false);
    button->setOpacity(0);
    DomUtils::setSelector(button, "replayButton");
    if (cocos2d::Sprite* face = cocos2d::Sprite::createWithTexture(texture)) {
        face->setPosition(cocos2d::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
        // Half a turn a second counter-clockwise, so a full turn takes 2 s.
        face->runAction(cocos2d::RepeatForever::create(cocos2d::RotateBy::create(1.0f, -180.0f)));
        DomUtils::pulseEffect(face);
        button->addChild(face);
    }
    layer->addChild(button, kChromeTopZOrder);
    return button;
}

cocos2d::Vec2 chromeReplayPlace(const cocos2d::Vec2& origin, const cocos2d::Size& visible, const std::string& image) {
    // Example: on 960 x 640 from origin 0, a button of 100 x 100 gets its centre at (530, 370),
    // which puts its lower left corner on the middle of the screen.
    const cocos2d::Size button = Utilities::getSpriteDimensions(image);
    return cocos2d::Vec2(origin.x + 0.5f * visible.width + 0.5f * button.width, origin.y + 0.5f * visible.height + 0.5f * button.height);
}

// ---- one layer's chrome

ActivityChrome::ActivityChrome(cocos2d::LayerColor* layer, ChromeValues row, int* playCounter)
    : values(std::move(row)), heartSlots(values.heartSlots), lives(values.lives), _layer(layer), _playCounter(playCounter) {
    // The row has been moved into values by now, which is declared ahead of heartSlots and lives
    // so that they can be copied from it. values is const; lives is the working count that changes
    // in play.
    logCode(values.startCode);
    Common::ConfigurationBase* config = Services::AppManager::get()->getConfigInstance();
    // Settled once, at construction: without a configuration, its full-screen support or ready
    // ads, no interstitial is created later.
    fullScreenAdsEnabled = config && config->hasActivityFullscreenAdSupport() && adsReady();
    if (values.group == InterstitialGroup::Time) {
        // Without a configuration the delay is 0, but then full-screen ads are off as well and the
        // timer's handler returns at once.
        interstitialThreshold = config ? config->getActivityFullscreenAdThresholdTime() : 0;
        // The layer is not running yet: the timer starts counting once it is entered.
        _layer->scheduleOnce([this](float) { setInterstitialAdThresholdTimePassed(); }, static_cast<float>(interstitialThreshold),
                             "interstitialAdThresholdTimePassed");
    } else {
        interstitialThreshold = config ? config->getActivityFullscreenAdThresholdStage() : 0;
    }
}

// Drops the layer's entry, whose function may have captured this chrome; livesLeftUnder would
// otherwise call into a destroyed object.
ActivityChrome::~ActivityChrome() { livesCounters().erase(_layer); }

void ActivityChrome::countLives(std::function<unsigned()> count) {
    // The default reads lives at the moment it is asked, not a copy from now. A second call for
    // the same layer replaces its counter.
    if (!count) count = [this] { return lives; };
    livesCounters()[_layer] = std::move(count);
}

// Searches depth first, the node itself before its children, and returns the first counter found.
// A result of -1 means nobody counts lives, while 0 is a real answer for a lost game, hence the
// test for zero or more.
int livesLeftUnder(const cocos2d::Node* root) {
    if (!root) return -1;
    const auto& counters = livesCounters();
    const auto found = counters.find(root);
    if (found != counters.end()) return static_cast<int>(found->second());
    for (const cocos2d::Node* child : root->getChildren()) {
        const int lives = livesLeftUnder(child);
        if (lives >= 0) return lives;
    }
    return -1;
}

void ActivityChrome::enter() {
    if (!values.music.empty()) Services::AudioManager::getInstance()->playBackgroundMusicFromFile(values.music, values.musicVolume);
    activityListenToTouches(_layer, values.className);
    // Comes before the show below, because the banner is created in here on the first entry.
    createAds();
    if (adsReady() && bannerAd) bannerAd->show();
}

// Origin and size are zero until this has run, and boards placed from them would end up in the
// wrong corner.
void ActivityChrome::takeVisibleArea() {
    origin = Utilities::getVisibleOrigin();
    visible = Utilities::getVisibleSize();
}

void ActivityChrome::addNavigation(std::function<void()> back) {
    if (cocos2d::Node* menu = Utilities::createActivityNavigationMenu(std::move(back))) _layer->addChild(menu, kChromeTopZOrder);
}

cocos2d::Sprite* ActivityChrome::addDigitBoard(const DigitBoardStyle& style, const std::function<cocos2d::Vec2(cocos2d::Sprite*)>& place) {
    // This reading is the mark that storeBest later compares the score with.
    highScore = getHighScore(values.highScoreKey);
    cocos2d::Sprite* board = createDigitBoard(style, highScore, values.digitCount);
    if (!board) return nullptr;
    board->setPosition(place(board));
    _layer->addChild(board, kChromeTopZOrder);
    _board = board;
    return board;
}

cocos2d::Sprite* ActivityChrome::addTopRightDigitBoard(const std::string& selector, const std::string& image) {
    DigitBoardStyle style;
    style.selector = selector;
    style.image = image;
    // Copied, so the placing function needs nothing from the chrome. Example: with a visible area
    // of 960 x 640 from origin 0 and a board of 200 x 100, the centre is (860, 595) and the top
    // edge lies at 645, 5 above the visible area.
    const cocos2d::Vec2 o = origin;
    const cocos2d::Size v = visible;
    return addDigitBoard(style, [o, v](cocos2d::Sprite* board) {
        return cocos2d::Vec2(o.x + v.width - 0.5f * board->getContentSize().width, o.y + v.height - 0.45f * board->getContentSize().height);
    });
}

cocos2d::Rect ActivityChrome::clearOfTheBoard(const cocos2d::Rect& row) const {
    if (!_board) return row;
    // The box is in the layer's coordinates, as the row must be too. With the board's bottom at
    // 500 and a row 40 high, the row moves to y = 500 - 42 = 458 and its top at 498 leaves a gap
    // of 2.
    const cocos2d::Rect board = _board->getBoundingBox();
    if (!board.intersectsRect(row)) return row;
    // A twentieth of the row's height between the two.
    return cocos2d::Rect(row.origin.x, board.getMinY() - 1.05f * row.size.height, row.size.width, row.size.height);
}

void ActivityChrome::scheduleBoardSwitch() {
    // The score is read when the timer fires, so points won during the 2 s are included. over and
    // leave cancel the timer if it is still waiting.
    _layer->scheduleOnce([this](float) { showCurrentScoreOnScoreBoard(_board, score, values.digitCount); }, 2.0f,
                         "scheduleScoreboardUpdateCallBack");
}

// The score itself is not capped, only its display is. The digits are kept current even while
// their row is still hidden.
void ActivityChrome::addScore(unsigned points) {
    score += points;
    refreshBoard();
}

void ActivityChrome::refreshBoard() { updateScoreBoard(_board, score, values.digitCount); }

bool ActivityChrome::loseLife(const std::string& selectorFormat, float fade) {
    // With no life left a further hit changes nothing; counting on would wrap the unsigned value.
    if (lives == 0) return true;
    // The heart is looked up before the count drops: with three lives "heartSet_3" fades and two
    // remain. A missing sprite does not stop the life from being lost.
    if (cocos2d::Node* heart = DomUtils::querySelector(_layer, Utilities::format(selectorFormat, Utilities::itos(static_cast<int>(lives)))))
        heart->runAction(cocos2d::FadeOut::create(fade));
    --lives;
    return lives == 0;
}

cocos2d::Node* ActivityChrome::gainLife(const std::string& selectorFormat) {
    if (lives >= heartSlots) return nullptr;
    // Mirrors loseLife: the count rises first, so going from two to three lives fades in
    // "heartSet_3". Null can therefore also mean that the life was added but no heart sprite was
    // found.
    ++lives;
    cocos2d::Node* heart = DomUtils::querySelector(_layer, Utilities::format(selectorFormat, Utilities::itos(static_cast<int>(lives))));
    if (heart) heart->runAction(cocos2d::FadeIn::create(1.0f));
    return heart;
}

void ActivityChrome::over() {
    logCode(values.overCode);
    gameOver = true;
    storeBest();
    // Also drops a waiting board switch and the interstitial's threshold timer.
    _layer->unscheduleAllCallbacks();
}

void ActivityChrome::replay() {
    logCode(values.replayCode);
    // Set ahead of the reload, because leave consults it through interstitialDue when the layer
    // goes.
    replayed = true;
    Services::Navigator::reloadCurrentPage();
}

void ActivityChrome::navigateBack() { activityNavigateBack(); }

void ActivityChrome::storeBest() {
    // Equalling the best stores nothing. Raising highScore afterwards means that leave, following
    // over, does not write the same score again.
    if (values.highScoreKey.empty() || score <= highScore) return;
    setHighScore(values.highScoreKey, score);
    highScore = score;
}

// For the play count group the counter has to reach the threshold: with 3, a count of 2 is not due
// and 3 is. A layer without a counter is not due in that group.
bool ActivityChrome::interstitialDue() const {
    if (!fullScreenAdsEnabled || replayed) return false;
    if (values.group == InterstitialGroup::Time) return thresholdPassed;
    return _playCounter && *_playCounter >= interstitialThreshold;
}

void ActivityChrome::leave() {
    storeBest();
    // Counted before the check, and on a replay too. With threshold 3, the third leave reaches 3
    // but has no ad, since createAds saw 2 on entering. The fourth entry creates it, and the
    // fourth leave shows it and resets the count.
    if (values.group == InterstitialGroup::PlayCount && _playCounter) ++*_playCounter;
    if (interstitialDue()) showInterstitialAd();
    _layer->unscheduleAllCallbacks();
    disposeAds();
}

void ActivityChrome::createAds() {
    if (!adsReady()) return;
    // Entering again keeps the banner that is already there.
    if (!bannerAd) {
        bannerAd = Common::QvAd::create(values.bannerId);
        if (bannerAd) _layer->addChild(bannerAd);
    }
    // Created on entering so that it is ready by the time leave wants to show it. The time group
    // gets its ad from the threshold timer instead.
    if (values.group == InterstitialGroup::PlayCount && fullScreenAdsEnabled && _playCounter && *_playCounter >= interstitialThreshold &&
        !interstitialAd)
        createInterstitialAd();
}

void ActivityChrome::createInterstitialAd() {
    if (!adsReady()) return;
    // One interstitial at a time: the previous one is taken off the layer before its pointer is
    // replaced.
    if (interstitialAd) {
        interstitialAd->removeFromParent();
        interstitialAd = nullptr;
    }
    interstitialAd = Common::QvAd::create(kInterstitialAdId);
    if (!interstitialAd) return;
    _layer->addChild(interstitialAd, kChromeTopZOrder);
    // The status reports come while the ad lives; the registration ends with it.
    interstitialAd->addGlobalEventHandle(Common::GlobalEventHub::getInstance()->registerEventType2(
        Common::GlobalEvent::InterstitialStatus, [this](int status, std::string text) { interstitialAdStatusChangedHandler(status, text); }));
}

void ActivityChrome::showInterstitialAd() {
    if (!adsReady() || !interstitialAd) return;
    interstitialAd->show();
    // Reset only after an ad has been shown; when the guard above returns early, the count stands
    // and the next entry can create the ad.
    if (values.group == InterstitialGroup::PlayCount && _playCounter) *_playCounter = 0;
}

void ActivityChrome::disposeAds() {
    if (!adsReady()) return;
    // Goes through the addresses of both members so that the members themselves are set to null,
    // and a repeated call finds nothing to do.
    for (Common::QvAd** ad : {&bannerAd, &interstitialAd}) {
        if (!*ad) continue;
        (*ad)->hide();
        _layer->removeChild(*ad, true);
        *ad = nullptr;
    }
}

void ActivityChrome::setInterstitialAdThresholdTimePassed() {
    if (!fullScreenAdsEnabled) return;
    // Marks the ad as due and creates it now, so that leave only has to show it.
    thresholdPassed = true;
    createInterstitialAd();
}

void ActivityChrome::interstitialAdStatusChangedHandler(int status, const std::string& text) {
    cocos2d::log("%s: interstitial status %d %s", values.className.c_str(), status, text.c_str());
    interstitialStatus = status;
}

}  // namespace Playfold
}  // namespace QvApp
