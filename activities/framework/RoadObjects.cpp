#include "framework/RoadObjects.h"

#include <algorithm>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "controls/InfiniteParallaxNodeV2.h"
#include "framework/ActivityChrome.h"
#include "resources/AudioManager.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {

using Common::Utilities;

namespace {
std::vector<int> upTo(int last) {
    std::vector<int> out;
    for (int i = 0; i <= last; ++i) out.push_back(i);
    return out;
}
void play(const char* id) { Services::AudioManager::getInstance()->playAudioFromId(id); }

// Road objects move so many points a frame at the road's 60 frames a second, by time as the road
// strip does: what lies on the road keeps to it, and the cars keep their pace, when frames come slower.
float pointsIn(float perFrame, float dt) { return Controls::InfiniteParallaxNodeV2::pointsPerSecond(perFrame) * dt; }
}  // namespace

// ---- GameObjects

GameObjects* GameObjects::create(const std::string& image) { return finish(new GameObjects(image)); }

GameObjects::GameObjects(std::string image) : imageSrc(std::move(image)) {
    laneCount = 2;
    laneIndex = (Utilities::getRandomNumberWithinRange(0, 2) + 1) % laneCount;
}

GameObjects::~GameObjects() = default;

void GameObjects::initialize() {
    cocos2d::Sprite* sprite = cocos2d::Sprite::create(imageSrc);
    if (!sprite) return;
    setContentSize(sprite->getContentSize());
    addChildInCenter(sprite);
}

void GameObjects::start() {
    schedule([this](float dt) { move(dt); }, "Pothole::move");
}

void GameObjects::move(float dt) { setPositionX(getPositionX() - pointsIn(5.0f, dt)); }

void GameObjects::stopAllAnimations() {
    stopAllActions();
    for (cocos2d::Node* part : animatedParts) part->stopAllActions();
    unscheduleAllCallbacks();
}

cocos2d::Node* GameObjects::addFrameEffect(cocos2d::Node* parent, const std::string& frames, int count, const cocos2d::Vec2& at, int z,
                                           float lifetime) {
    cocos2d::Sprite* sprite = cocos2d::Sprite::create(Utilities::format(frames, "0"));
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    cocos2d::Animate* animation = frameAnimation(frames, upTo(count - 1), 0.03f, false);
    // Each effect goes on its own: an action on the sprite itself, never a shared key.
    std::vector<cocos2d::FiniteTimeAction*> steps;
    if (animation) steps.push_back(animation);
    if (lifetime > 0) steps.push_back(cocos2d::DelayTime::create(std::max(0.0f, lifetime - (animation ? animation->getDuration() : 0.0f))));
    steps.push_back(cocos2d::RemoveSelf::create());
    sprite->runAction(cocos2d::Sequence::create(steps));
    return sprite;
}

// A pothole hit: a splash (mud or water) in the middle of it for half a second; the pothole goes on.
void GameObjects::reactToCollision(crDataSchema* record) {
    const bool mud = record && record->getObjectType() == "mudhole";
    const cocos2d::Size size = getContentSize();
    if (cocos2d::Node* splash = addFrameEffect(this, mud ? RoadPictures::mudFrames : RoadPictures::waterFrames, 15,
                                               cocos2d::Vec2(size.width / 2, size.height / 2), 4, 0.5f))
        splash->setScale(0.7f);
    play("effect_water_splash");
}

void GameObjects::reactToPassingBy() { play("effect_car_passing_by"); }

// ---- collected items

namespace {
void flyToMeter(GameObjects* item, crDataSchema* record, float dx, float scale) {
    item->unscheduleAllCallbacks();
    cocos2d::Node* box = record ? record->getPairNode() : nullptr;
    if (!box || !box->getParent() || !item->getParent()) return;
    const cocos2d::Vec2 world = box->getParent()->convertToWorldSpace(box->getPosition());
    const cocos2d::Vec2 target = item->getParent()->convertToNodeSpace(world) + cocos2d::Vec2(dx, 0);
    item->runAction(cocos2d::Spawn::create(cocos2d::MoveTo::create(0.8f, target), cocos2d::ScaleTo::create(0.8f, scale), nullptr));
}
}  // namespace

fuelCan* fuelCan::create(const std::string& image) { return finish(new fuelCan(image)); }

void fuelCan::reactToCollision(crDataSchema* record) {
    flyToMeter(this, record, 50.0f, 0.4f);
    play("effect_collect_fuel");
}

CurrencyCoin* CurrencyCoin::create(const std::string& image) { return finish(new CurrencyCoin(image)); }

void CurrencyCoin::reactToCollision(crDataSchema* record) {
    flyToMeter(this, record, 25.0f, 0.5f);
    play("effect_coin_collect");
}

// ---- cars

void Car::rotateWheels() {
    for (cocos2d::Node* wheel : wheels) {
        wheel->runAction(cocos2d::RepeatForever::create(cocos2d::RotateBy::create(0.0f, 17.0f)));
        animatedParts.push_back(wheel);
    }
}

void Car::start() {
    rotateWheels();
    schedule([this](float dt) { move(dt); }, "Car::move");
}

void Car::move(float dt) { setPositionX(getPositionX() - pointsIn(3.0f, dt)); }

// A new shift takes over from one still under way: two moves at once add up, the later one
// reckoned from where the car was before the earlier one's next step, and the car ends off its target.
void Car::shift(const cocos2d::Vec2& target) {
    stopActionByTag(kShiftTag);
    cocos2d::Action* move = cocos2d::MoveTo::create(0.4f, target);
    move->setTag(kShiftTag);
    runAction(move);
    for (cocos2d::Node* wheel : wheels) addSmokeAnimationUnderWheel(wheel);
}

// The smoke puffs behind the wheel, in the car's own space, and goes after a second.
void Car::addSmokeAnimationUnderWheel(cocos2d::Node* wheel) {
    const cocos2d::Vec2 at = wheel->getPosition() + cocos2d::Vec2(-30.0f, -5.0f);
    addFrameEffect(this, RoadPictures::smokeFrames, 19, at, 4, 1.0f);
}

// A road car hit by the child's car: pushed forward, rocking, honking; its crash cloud, tinted with
// its colour, plays once where it was hit and goes.
void Car::reactToCollision(crDataSchema*) {
    const cocos2d::Vec2 p = getPosition();
    runAction(cocos2d::Sequence::create(cocos2d::MoveTo::create(0.3f, cocos2d::Vec2(p.x + 70.0f, p.y)), cocos2d::RotateBy::create(0.3f, 5.0f),
                                        cocos2d::RotateBy::create(0.3f, -5.0f), nullptr));
    play("effect_car_honk");
    play("effect_car_crash");
    if (!getParent()) return;
    if (cocos2d::Node* crash = addFrameEffect(getParent(), RoadPictures::carCrashFrames, 27,
                                              cocos2d::Vec2(p.x - getBoundingBox().size.width / 2, p.y), 100, 0.0f))
        crash->setColor(bodyColor);
}

float Car::wheelDepth() const {
    // The wheels are round, so their height is their extent whatever way they have turned.
    float lowest = 0.0f;
    for (const cocos2d::Node* wheel : wheels)
        lowest = std::min(lowest, wheel->getPositionY() - 0.5f * wheel->getContentSize().height * wheel->getScaleY());
    return (getAnchorPoint().y * getContentSize().height - lowest) * getScaleY();
}

void Car::buildCar(float leftOffset, float rightOffset, float drop) {
    cocos2d::Sprite* body = cocos2d::Sprite::create(bodyImageSrc);
    cocos2d::Sprite* right = cocos2d::Sprite::create(wheelImageSrc);
    cocos2d::Sprite* left = cocos2d::Sprite::create(wheelImageSrc);
    if (!body || !right || !left) return;
    wheels = {right, left};
    setContentSize(body->getContentSize());
    addChildInCenter(body);
    addChildToBottomLeft(left);
    addChildToBottonRight(right);
    left->setPositionX(left->getPositionX() + leftOffset);
    right->setPositionX(right->getPositionX() - rightOffset);
    left->setPositionY(left->getPositionY() - drop);
    right->setPositionY(right->getPositionY() - drop);
    setScale(0.6f);
}

void PoliceCar::initialize() { buildCar(22, 22, 0); }
void Texi::initialize() { buildCar(35, 33, 10); }
void BlueCar::initialize() { buildCar(13, 20, 5); }
void Mustang::initialize() { buildCar(42, 25, 10); }

}  // namespace Playfold
}  // namespace QvApp
