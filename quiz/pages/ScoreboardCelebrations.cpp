// The animated steps of the scoreboard's reveal: the earned stars lighting up with a sparkle, the
// balloons that rise forever and can be popped, the blinking hanging lights of two Christmas themes,
// and the mascot animation that starts when the scoreboard takes taps.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Label.h"
#include "2d/ParticleExamples.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Log.h"
#include "controls/TouchableSprite.h"
#include "dom/DomEffects.h"
#include "dom/DomUtils.h"
#include "pages/ScoreboardLayer.h"
#include "pages/ScoreboardThemes.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "resources/AudioManager.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

namespace {
Common::ConfigurationBase* config() { return Services::AppManager::get()->getConfigInstance(); }

// Frames first..last of a "{0}" pattern, delay seconds each, not going back to the first frame.
Animation* frameAnimation(const std::string& pattern, int first, int last, float delay) {
    auto* animation = Animation::create();
    for (int i = first; i <= last; ++i)
        animation->addSpriteFrameWithFile(Common::Utilities::format(pattern, Common::Utilities::itos(i)));
    animation->setDelayPerUnit(delay);
    animation->setRestoreOriginalFrame(false);
    return animation;
}

float riseStartY() {
    const float r = static_cast<float>(Common::Utilities::getRandomNumberWithinRange(0, 40));
    return Common::Utilities::getVisibleOrigin().y - (Common::Utilities::getWinSize().height * 0.2f + r);
}

// A balloon keeps this far (points) from what must stay readable and from the window's edges.
constexpr float kBalloonClearance = 4.0f;

// The x of each balloon's lane (world points). A balloon carries a digit or a letter and rises the
// whole height of the window, so a lane through the score or the stars would pass its character behind
// them ("25" over a balloon "8" reads "825"). The lanes are spaced at a fifth of the window as long as
// none runs through the columns in `keepOut`; otherwise they are spread evenly, in the same order, over
// the visible width left free. `left` and `right` are how far a balloon's picture reaches either side of
// its x.
std::vector<float> balloonLanes(size_t count, float left, float right, const std::vector<std::pair<float, float>>& keepOut) {
    const Vec2 origin = Common::Utilities::getVisibleOrigin();
    const Size win = Common::Utilities::getWinSize();
    const Size visible = Common::Utilities::getVisibleSize();
    std::vector<float> lanes;
    for (size_t i = 0; i < count; ++i) lanes.push_back(origin.x + static_cast<float>(i + 1) * win.width * 0.2f + 55);

    // The x a balloon must not take: its picture would reach into a kept column.
    std::vector<std::pair<float, float>> barred;
    for (const auto& column : keepOut)
        barred.emplace_back(column.first - right - kBalloonClearance, column.second + left + kBalloonClearance);
    std::sort(barred.begin(), barred.end());
    const auto isBarred = [&barred](float x) {
        for (const auto& b : barred)
            if (x > b.first && x < b.second) return true;
        return false;
    };
    if (std::none_of(lanes.begin(), lanes.end(), isBarred)) return lanes;

    // The free stretches of x, left to right.
    std::vector<std::pair<float, float>> free;
    float from = origin.x + left + kBalloonClearance;
    const float end = origin.x + visible.width - right - kBalloonClearance;
    for (const auto& b : barred) {
        if (b.first > from) free.emplace_back(from, std::min(b.first, end));
        from = std::max(from, b.second);
    }
    if (from < end) free.emplace_back(from, end);
    float room = 0.0f;
    for (const auto& f : free) room += std::max(0.0f, f.second - f.first);
    if (room <= 0.0f) return lanes;  // no free column in so narrow a window

    for (size_t i = 0; i < count; ++i) {
        float along = room * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        for (const auto& f : free) {
            const float length = std::max(0.0f, f.second - f.first);
            if (along <= length) {
                lanes[i] = f.first + along;
                break;
            }
            along -= length;
        }
    }
    return lanes;
}
}  // namespace

std::vector<std::pair<float, float>> ScoreboardLayer::readableColumns() const {
    std::vector<std::pair<float, float>> columns;
    if (_scoreLabel && _scoreLabel->getParent()) {
        const Rect box = Common::DomUtils::getWorldBoundingBox(_scoreLabel);
        columns.emplace_back(box.getMinX(), box.getMaxX());
    }
    // A star may turn (or grow from nothing): it is kept clear of the whole circle it turns in.
    std::vector<Sprite*> stars = _litStarSprites;
    if (_starRow)
        for (Node* child : _starRow->getChildren())
            if (auto* star = dynamic_cast<Sprite*>(child)) stars.push_back(star);
    for (Sprite* star : stars) {
        if (!star->getParent()) continue;
        const Size size = star->getContentSize();
        const Vec2& anchor = star->getAnchorPoint();
        const Vec2 centre = star->getPosition() + Vec2((0.5f - anchor.x) * size.width, (0.5f - anchor.y) * size.height);
        const float reach = 0.5f * std::sqrt(size.width * size.width + size.height * size.height);
        Node* parent = star->getParent();
        const float a = parent->convertToWorldSpace(centre - Vec2(reach, 0)).x;
        const float b = parent->convertToWorldSpace(centre + Vec2(reach, 0)).x;
        columns.emplace_back(std::min(a, b), std::max(a, b));
    }
    return columns;
}

void ScoreboardLayer::lightStars() {
    const std::string litUri = config()->getScoreboardStarsEnabledUri(theme);
    const ScoreboardTheme& look = scoreboardTheme(theme);
    const bool ownPlacement = look.placesOwnStars();
    Animation* halloween = nullptr;
    if (look.litStars == LitStarEffect::Halloween) halloween = frameAnimation("common/theme/halloween/star_animation/star_{0}.png", 1, 35, 0.06f);

    for (size_t i = 0; i < _litStars.size(); ++i) {
        Sprite* unlit = _litStars[i];
        Sprite* lit = Sprite::create(litUri);
        if (!lit) {
            log("ScoreboardLayer: lit star picture %s is missing", litUri.c_str());
            return;
        }
        const float fi = static_cast<float>(i);
        lit->setRotation(unlit->getRotation());
        Vec2 at = unlit->getPosition();
        if (!ownPlacement) at += Vec2(lit->getContentSize().width / 2, lit->getContentSize().height / 2);
        lit->setPosition(at);
        lit->setScale(0.0f);
        unlit->getParent()->addChild(lit);
        _litStarSprites.push_back(lit);
        lit->runAction(Sequence::create(DelayTime::create(fi * 0.3f), ScaleTo::create(0.1f, 1.0f),
                                        CallFunc::create([this, lit]() { onStarLit(lit); }), nullptr));
        if (look.litStars == LitStarEffect::Spin) {
            auto* spin = RepeatForever::create(RotateBy::create(0.5f, 50.0f));
            lit->runAction(spin);
            unlit->runAction(spin->clone());
        } else if (look.litStars == LitStarEffect::Halloween) {
            if (halloween && !halloween->getFrames().empty())
                lit->runAction(Sequence::create(DelayTime::create(fi * 0.6f), Animate::create(halloween), nullptr));
            unlit->setOpacity(0);
        } else if (look.litStars == LitStarEffect::HideUnlit) {
            unlit->setOpacity(0);
        }
    }
}

void ScoreboardLayer::onStarLit(Sprite* star) {
    Services::AudioManager::getInstance()->playAudioFromId("effect_sparkle");
    if (scoreboardTheme(theme).candyBursts) {
        const int n = Common::Utilities::getRandomNumberWithinRange(1, 6);
        const std::string image = Common::Utilities::format("common/theme/christmas/candy_{0}.png", Common::Utilities::itos(n));
        auto* burst = ParticleExplosion::createWithTotalParticles(25);
        if (!burst) return;
        if (Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(image)) burst->setTexture(texture);
        burst->setLife(0.7f);
        burst->setSpeed(-50.0f);
        burst->setDuration(1.0f);
        burst->setPosition(Vec2(star->getContentSize().width / 2, star->getContentSize().height / 2));
        star->addChild(burst, 11);
    } else if (auto* sparkle = Common::DomEffects::createSparkleAtPosition(
                   convertToNodeSpace(star->getParent()->convertToWorldSpace(star->getPosition())))) {
        // The sparkle bursts from the star behind the face, so its bits never cover the stars or the score.
        addChild(sparkle, FaceZ - 1);
    }
}

void ScoreboardLayer::showBalloons() {
    if (!config()->hasBalloonsOnScoreboard()) return;
    static const char* const kSets[2] = {"number_balloon_set0", "alphabet_balloon_set0"};
    const int setIndex = std::min(1, std::max(0, Common::Utilities::getRandomNumberWithinRange(0, 2)));
    Schema::RealWorldTypeSchema* set = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet(kSets[setIndex]);
    if (!set || set->objects.empty()) {
        log("ScoreboardLayer: balloon set %s is missing or empty; no balloons", kSets[setIndex]);
        return;
    }
    std::vector<Schema::RealWorldObjectSchema*> objects = set->objects;
    std::shuffle(objects.begin(), objects.end(), Common::Utilities::getRandomGenerator());

    const size_t count = std::min<size_t>(3, objects.size());
    Texture2D* balloonTexture = Director::getInstance()->getTextureCache()->addImage("common/chrome/quiz/balloon.png");
    const float balloonWidth = balloonTexture ? balloonTexture->getContentSize().width : 0.0f;
    std::vector<Common::PotpourriSprite*> contents;
    float contentWidth = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        auto* content = Common::PotpourriSprite::create();
        content->initWithUri(objects[i]->imagePath.c_str());
        content->setAnchorPoint(Vec2::ZERO);
        contentWidth = std::max(contentWidth, content->getContentSize().width);
        contents.push_back(content);
    }
    // The picture hangs from the balloon's lower left corner: it reaches from half the balloon's width
    // left of the balloon's x to its own width further right.
    const float left = balloonWidth / 2;
    const std::vector<float> lanes = balloonLanes(count, left, contentWidth - left, readableColumns());

    for (size_t i = 0; i < count; ++i) {
        const std::string selector = Common::Utilities::format("balloon_{0}", Common::Utilities::itos(static_cast<int>(i) + 1));
        Common::PotpourriSprite* content = contents[i];

        // Not swallowing: a tap that lands on a balloon pops it and reaches the board too, which goes
        // on as it does for a tap anywhere. A balloon rising behind the face is not popped by a tap
        // there: the child meant the board.
        auto* balloon = Controls::TouchableSprite::create(
            [this, selector](Ref*, ui::Widget::TouchEventType) { onBalloonTapped(selector); }, false,
            Controls::SpriteTouchEffect::None);
        balloon->setTouchArea([this](const Vec2& p) { return !isOnFace(p); });
        if (balloonTexture)
            balloon->setTexture(balloonTexture), balloon->setTextureRect(Rect(Vec2::ZERO, balloonTexture->getContentSize()));
        balloon->setCascadeOpacityEnabled(false);
        balloon->setOpacity(0);
        balloon->setPosition(Vec2(lanes[i], riseStartY()));
        balloon->addChild(content);
        addChild(balloon, FaceZ - 1);  // rising behind the face
        Common::DomUtils::setSelector(balloon, selector);
        launchBalloon(balloon);
    }
}

void ScoreboardLayer::launchBalloon(Node* balloon) {
    if (!balloon) return;
    const Vec2 origin = Common::Utilities::getVisibleOrigin();
    const Size win = Common::Utilities::getWinSize();
    balloon->setPositionY(riseStartY());
    const int k = Common::Utilities::getRandomNumberWithinRange(8, 13);
    const float duration = static_cast<float>(100 / std::max(1, k));
    balloon->runAction(Sequence::create(MoveTo::create(duration, Vec2(balloon->getPositionX(), win.height * 1.3f + origin.y)),
                                        CallFunc::create([this, balloon]() { launchBalloon(balloon); }), nullptr));
}

void ScoreboardLayer::onBalloonTapped(const std::string& selector) {
    Node* balloon = Common::DomUtils::querySelector(this, selector);
    if (!balloon) return;
    Services::AudioManager::getInstance()->playAudioFromId("effect_balloon_pop_1");
    balloon->stopAllActions();
    launchBalloon(balloon);
}

void ScoreboardLayer::addHangingLights(Node* panel) {
    const ScoreboardTheme& look = scoreboardTheme(theme);
    if (!look.hangingLights) return;
    const std::string pattern = look.hangingLights;
    Sprite* lights = Sprite::create(Common::Utilities::format(pattern, "1"));
    if (!lights) {
        log("ScoreboardLayer: hanging lights %s are missing", pattern.c_str());
        return;
    }
    lights->setPosition(look.hangingLightsAt);
    panel->addChild(lights, -1);
    lights->runAction(RepeatForever::create(Animate::create(frameAnimation(pattern, 1, 2, 0.75f))));
}

void ScoreboardLayer::startMascotAnimation() {
    resumeTouchEventListener();
    _interactive = true;
    const ScoreboardTheme& look = scoreboardTheme(theme);
    if (look.stillMascot) return;
    if (look.mascotFrames) {
        Sprite* node = look.mascotFramesOnMain ? _mainNode : _mascot;
        if (!node) return;
        Animation* animation = frameAnimation(look.mascotFrames, 1, 2, look.mascotDelay);
        if (animation->getFrames().empty()) return;
        FiniteTimeAction* step = Animate::create(animation);
        if (look.mascotJumps) step = Spawn::create(step, JumpTo::create(0.6f, node->getPosition(), 20.0f, 1), nullptr);
        node->runAction(Repeat::create(step, 500));
        return;
    }
    // The plain look: the thumb pulses and turns white.
    if (_mainNode) {
        Common::DomEffects::pulseEffect(_mainNode);
        _mainNode->setColor(Color3B(255, 255, 255));
    }
}

}  // namespace Quiz
}  // namespace QvApp
