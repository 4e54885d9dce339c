/*
 * Fills the inherited emitter fields for a set of particle effects and leaves the motion to
 * ParticleSystem::update(). Both factories of a class end in its initWithTotalParticles(),
 * create() by way of init(). There the base set-up comes first, then the preset values. Angles are
 * in degrees from the x axis, so 90 shoots up and -90 down, and a Var field is the largest
 * deviation to either side of its base value.
 */
#include "2d/ParticleExamples.h"

#include "base/Director.h"

namespace cocos2d {

// The virtual init() supplies the particle count. If it fails, the object was never autoreleased
// and is deleted here; after a failed allocation the delete acts on null and does nothing. The
// caller must retain the result or add it to a parent to keep it.
ParticleFire* ParticleFire::create() {
    auto* ps = new (std::nothrow) ParticleFire();
    if (ps && ps->init()) {
        ps->autorelease();
        return ps;
    }
    delete ps;
    return nullptr;
}

ParticleFire* ParticleFire::createWithTotalParticles(int numberOfParticles) {
    auto* ps = new (std::nothrow) ParticleFire();
    if (ps && ps->initWithTotalParticles(numberOfParticles)) {
        ps->autorelease();
        return ps;
    }
    delete ps;
    return nullptr;
}

// A narrow upward stream: directions stay within 80 to 100 degrees, and at the mean speed of 60 a
// particle climbs 60 × 3 = 180 units in its life.
bool ParticleFire::initWithTotalParticles(int numberOfParticles) {
    // Has to come first: ParticleSystem's set-up writes the count, emitter mode and blend
    // function, and would undo values set earlier. It also turns a negative count into 0, and the
    // rate below uses the corrected _totalParticles.
    if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
    const Size winSize = Director::getInstance()->getWinSize();
    _duration = DURATION_INFINITY;
    _emitterMode = Mode::GRAVITY;
    _gravity = Vec2(0, 0);
    _radialAccel = 0; _radialAccelVar = 0;
    _speed = 60; _speedVar = 20;
    _angle = 90; _angleVar = 10;
    setPosition(winSize.width / 2, 60);
    _posVar = Vec2(40, 20);
    _life = 3; _lifeVar = 0.25f;
    _startSize = 54; _startSizeVar = 10;
    _endSize = START_SIZE_EQUAL_TO_END_SIZE;
    // Count over mean life keeps the pool about full: 250 / 3 gives about 83 births a second, each
    // living about 3 seconds. _life must be set before this line.
    _emissionRate = _totalParticles / _life;
    _startColor = Color4F(0.76f, 0.25f, 0.12f, 1.0f);
    _startColorVar = Color4F(0, 0, 0, 0);
    // Fading to black suits the additive blend, where black adds nothing to the picture, so
    // particles die out without a visible cut although alpha stays 1.
    _endColor = Color4F(0, 0, 0, 1);
    _endColorVar = Color4F(0, 0, 0, 0);
    setTexture(getDefaultTexture());
    setBlendAdditive(true);
    return true;
}

ParticleFireworks* ParticleFireworks::create() {
    auto* ps = new (std::nothrow) ParticleFireworks();
    if (ps && ps->init()) {
        ps->autorelease();
        return ps;
    }
    delete ps;
    return nullptr;
}

ParticleFireworks* ParticleFireworks::createWithTotalParticles(int numberOfParticles) {
    auto* ps = new (std::nothrow) ParticleFireworks();
    if (ps && ps->initWithTotalParticles(numberOfParticles)) {
        ps->autorelease();
        return ps;
    }
    delete ps;
    return nullptr;
}

// Throws sparks up and lets gravity bring them back. One going straight up at 180 slows by 90 a
// second, so it peaks after 2 seconds, 180 units up, and falls for the rest of its life.
bool ParticleFireworks::initWithTotalParticles(int numberOfParticles) {
    if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
    const Size winSize = Director::getInstance()->getWinSize();
    _duration = DURATION_INFINITY;
    _emitterMode = Mode::GRAVITY;
    _gravity = Vec2(0, -90);
    _radialAccel = 0; _radialAccelVar = 0;
    _speed = 180; _speedVar = 50;
    setPosition(winSize.width / 2, winSize.height / 2);
    _angle = 90; _angleVar = 20;
    _life = 3.5f; _lifeVar = 1;
    _emissionRate = _totalParticles / _life;
    _startColor = Color4F(0.5f, 0.5f, 0.5f, 1.0f);
    // Red, green and blue are drawn separately from 0 to 1, so sparks get mixed hues; alpha is
    // drawn from 0.9 to 1.1 and initParticle() clamps it to 1.
    _startColorVar = Color4F(0.5f, 0.5f, 0.5f, 0.1f);
    _endColor = Color4F(0.1f, 0.1f, 0.1f, 0.2f);
    _endColorVar = Color4F(0.1f, 0.1f, 0.1f, 0.2f);
    _startSize = 8; _startSizeVar = 2;
    _endSize = START_SIZE_EQUAL_TO_END_SIZE;
    setTexture(getDefaultTexture());
    // Needs the texture in place: the non-additive branch picks the premultiplied or the plain
    // alpha blend from the texture it finds.
    setBlendAdditive(false);
    return true;
}

ParticleSun* ParticleSun::create() {
    auto* ps = new (std::nothrow) ParticleSun();
    if (ps && ps->init()) {
        ps->autorelease();
        return ps;
    }
    delete ps;
    return nullptr;
}

ParticleSun* ParticleSun::createWithTotalParticles(int numberOfParticles) {
    auto* ps = new (std::nothrow) ParticleSun();
    if (ps && ps->initWithTotalParticles(numberOfParticles)) {
        ps->autorelease();
        return ps;
    }
    delete ps;
    return nullptr;
}

// A compact glow: particles leave in all directions, and the fastest, longest-lived ones get no
// further than 25 × 1.5 = 37.5 units from their start.
bool ParticleSun::initWithTotalParticles(int numberOfParticles) {
    if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
    const Size winSize = Director::getInstance()->getWinSize();
    // May come before setTexture(), unlike the false case, because updateBlendFunc() leaves an
    // additive blend as it is.
    setBlendAdditive(true);
    _duration = DURATION_INFINITY;
    _emitterMode = Mode::GRAVITY;
    _gravity = Vec2(0, 0);
    _radialAccel = 0; _radialAccelVar = 0;
    _tangentialAccel = 0; _tangentialAccelVar = 0;
    _speed = 20; _speedVar = 5;
    _angle = 90; _angleVar = 360;
    setPosition(winSize.width / 2, winSize.height / 2);
    _posVar = Vec2::ZERO;
    _life = 1; _lifeVar = 0.5f;
    _startSize = 30; _startSizeVar = 10;
    _endSize = START_SIZE_EQUAL_TO_END_SIZE;
    _emissionRate = _totalParticles / _life;
    _startColor = Color4F(0.76f, 0.25f, 0.12f, 1.0f);
    _startColorVar = Color4F(0, 0, 0, 0);
    _endColor = Color4F(0, 0, 0, 1);
    _endColorVar = Color4F(0, 0, 0, 0);
    setTexture(getDefaultTexture());
    return true;
}

ParticleGalaxy* ParticleGalaxy::create() {
    auto* ps = new (std::nothrow) ParticleGalaxy();
    if (ps && ps->init()) {
        ps->autorelease();
        return ps;
    }
    delete ps;
    return nullptr;
}

ParticleGalaxy* ParticleGalaxy::createWithTotalParticles(int numberOfParticles) {
    auto* ps = new (std::nothrow) ParticleGalaxy();
    if (ps && ps->initWithTotalParticles(numberOfParticles)) {
        ps->autorelease();
        return ps;
    }
    delete ps;
    return nullptr;
}

// A turning disc: particles start outward in all directions, the negative radial value pulls them
// back toward the emitter's origin and the equally strong tangential value pushes them sideways.
bool ParticleGalaxy::initWithTotalParticles(int numberOfParticles) {
    if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
    const Size winSize = Director::getInstance()->getWinSize();
    _duration = DURATION_INFINITY;
    _emitterMode = Mode::GRAVITY;
    _gravity = Vec2(0, 0);
    _speed = 60; _speedVar = 10;
    _radialAccel = -80; _radialAccelVar = 0;
    // Positive values push counterclockwise: update() turns the outward direction (1, 0) into (0,
    // 1).
    _tangentialAccel = 80; _tangentialAccelVar = 0;
    _angle = 90; _angleVar = 360;
    setPosition(winSize.width / 2, winSize.height / 2);
    _posVar = Vec2::ZERO;
    _life = 4; _lifeVar = 1;
    _startSize = 37; _startSizeVar = 10;
    _endSize = START_SIZE_EQUAL_TO_END_SIZE;
    _emissionRate = _totalParticles / _life;
    _startColor = Color4F(0.12f, 0.25f, 0.76f, 1.0f);
    _startColorVar = Color4F(0, 0, 0, 0);
    _endColor = Color4F(0, 0, 0, 1);
    _endColorVar = Color4F(0, 0, 0, 0);
    setTexture(getDefaultTexture());
    setBlendAdditive(true);
    return true;
}

ParticleFlower* ParticleFlower::create() {
    auto* ps = new (std::nothrow) ParticleFlower();
    if (ps && ps->init()) {
        ps->autorelease();
        return ps;
    }
    delete ps;
    return nullptr;
}

ParticleFlower* ParticleFlower::createWithTotalParticles(int numberOfParticles) {
    auto* ps = new (std::nothrow) ParticleFlower();
    if (ps && ps->initWithTotalParticles(numberOfParticles)) {
        ps->autorelease();
        return ps;
    }
    delete ps;
    return nullptr;
}

// Same scheme as ParticleGalaxy, but the sideways push is only a quarter of the inward pull (15
// against 60), so paths bend less and run mostly out and back.
bool ParticleFlower::initWithTotalParticles(int numberOfParticles) {
    if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
    const Size winSize = Director::getInstance()->getWinSize();
    _duration = DURATION_INFINITY;
    _emitterMode = Mode::GRAVITY;
    _gravity = Vec2(0, 0);
    _speed = 80; _speedVar = 10;
    _radialAccel = -60; _radialAccelVar = 0;
    _tangentialAccel = 15; _tangentialAccelVar = 0;
    _angle = 90; _angleVar = 360;
    setPosition(winSize.width / 2, winSize.height / 2);
    _posVar = Vec2::ZERO;
    _life = 4; _lifeVar = 1;
    _startSize = 30; _startSizeVar = 10;
    _endSize = START_SIZE_EQUAL_TO_END_SIZE;
    _emissionRate = _totalParticles / _life;
    _startColor = Color4F(0.5f, 0.5f, 0.5f, 1.0f);
    // Red, green and blue each cover 0 to 1. Alpha is drawn from 0.5 to 1.5 and clamped, so about
    // half of the particles start fully opaque and the rest between 0.5 and 1.
    _startColorVar = Color4F(0.5f, 0.5f, 0.5f, 0.5f);
    _endColor = Color4F(0, 0, 0, 1);
    _endColorVar = Color4F(0, 0, 0, 0);
    setTexture(getDefaultTexture());
    setBlendAdditive(true);
    return true;
}

ParticleMeteor* ParticleMeteor::create() {
    auto* ps = new (std::nothrow) ParticleMeteor();
    if (ps && ps->init()) {
        ps->autorelease();
        return ps;
    }
    delete ps;
    return nullptr;
}

ParticleMeteor* ParticleMeteor::createWithTotalParticles(int numberOfParticles) {
    auto* ps = new (std::nothrow) ParticleMeteor();
    if (ps && ps->initWithTotalParticles(numberOfParticles)) {
        ps->autorelease();
        return ps;
    }
    delete ps;
    return nullptr;
}

// The emitter stays put; gravity makes the tail. Starting speeds are only 10 to 20, so the pull of
// (-200, 200) soon dominates: within 1 second it adds 200 leftward and 200 upward.
bool ParticleMeteor::initWithTotalParticles(int numberOfParticles) {
    if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
    const Size winSize = Director::getInstance()->getWinSize();
    _duration = DURATION_INFINITY;
    _emitterMode = Mode::GRAVITY;
    _gravity = Vec2(-200, 200);
    _speed = 15; _speedVar = 5;
    _radialAccel = 0; _radialAccelVar = 0;
    _tangentialAccel = 0; _tangentialAccelVar = 0;
    _angle = 90; _angleVar = 360;
    setPosition(winSize.width / 2, winSize.height / 2);
    _posVar = Vec2::ZERO;
    _life = 2; _lifeVar = 1;
    _startSize = 60; _startSizeVar = 10;
    _endSize = START_SIZE_EQUAL_TO_END_SIZE;
    _emissionRate = _totalParticles / _life;
    _startColor = Color4F(0.2f, 0.4f, 0.7f, 1.0f);
    _startColorVar = Color4F(0, 0, 0.2f, 0.1f);
    _endColor = Color4F(0, 0, 0, 1);
    _endColorVar = Color4F(0, 0, 0, 0);
    setTexture(getDefaultTexture());
    setBlendAdditive(true);
    return true;
}

ParticleSpiral* ParticleSpiral::create() {
    auto* ps = new (std::nothrow) ParticleSpiral();
    if (ps && ps->init()) {
        ps->autorelease();
        return ps;
    }
    delete ps;
    return nullptr;
}

ParticleSpiral* ParticleSpiral::createWithTotalParticles(int numberOfParticles) {
    auto* ps = new (std::nothrow) ParticleSpiral();
    if (ps && ps->initWithTotalParticles(numberOfParticles)) {
        ps->autorelease();
        return ps;
    }
    delete ps;
    return nullptr;
}

// Speed, angle, life and size have no variance, so particles follow one another along practically
// the same path, and that chain draws the curve. Variance in speed or angle would blur it.
bool ParticleSpiral::initWithTotalParticles(int numberOfParticles) {
    if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
    const Size winSize = Director::getInstance()->getWinSize();
    _duration = DURATION_INFINITY;
    _emitterMode = Mode::GRAVITY;
    _gravity = Vec2(0, 0);
    _speed = 150; _speedVar = 0;
    _radialAccel = -380; _radialAccelVar = 0;
    _tangentialAccel = 45; _tangentialAccelVar = 0;
    _angle = 90; _angleVar = 0;
    setPosition(winSize.width / 2, winSize.height / 2);
    _posVar = Vec2::ZERO;
    _life = 12; _lifeVar = 0;
    _startSize = 20; _startSizeVar = 0;
    _endSize = START_SIZE_EQUAL_TO_END_SIZE;
    _emissionRate = _totalParticles / _life;
    _startColor = Color4F(0.5f, 0.5f, 0.5f, 1.0f);
    _startColorVar = Color4F(0.5f, 0.5f, 0.5f, 0.0f);
    _endColor = Color4F(0.5f, 0.5f, 0.5f, 1.0f);
    // Start and end colours are drawn independently, so each particle drifts from one random hue
    // to another, fully opaque throughout.
    _endColorVar = Color4F(0.5f, 0.5f, 0.5f, 0.0f);
    setTexture(getDefaultTexture());
    setBlendAdditive(false);
    return true;
}

ParticleExplosion* ParticleExplosion::create() {
    auto* ps = new (std::nothrow) ParticleExplosion();
    if (ps && ps->init()) {
        ps->autorelease();
        return ps;
    }
    delete ps;
    return nullptr;
}

ParticleExplosion* ParticleExplosion::createWithTotalParticles(int numberOfParticles) {
    auto* ps = new (std::nothrow) ParticleExplosion();
    if (ps && ps->initWithTotalParticles(numberOfParticles)) {
        ps->autorelease();
        return ps;
    }
    delete ps;
    return nullptr;
}

// A single burst: after 0.1 seconds update() calls stopSystem(), and the particles already born
// live on for 3 to 7 seconds. The base set-up turns auto-removal off, so a caller who wants the
// spent node removed must turn it on.
bool ParticleExplosion::initWithTotalParticles(int numberOfParticles) {
    if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
    const Size winSize = Director::getInstance()->getWinSize();
    _duration = 0.1f;
    _emitterMode = Mode::GRAVITY;
    _gravity = Vec2(0, 0);
    _speed = 70; _speedVar = 40;
    _radialAccel = 0; _radialAccelVar = 0;
    _tangentialAccel = 0; _tangentialAccelVar = 0;
    _angle = 90; _angleVar = 360;
    setPosition(winSize.width / 2, winSize.height / 2);
    _posVar = Vec2::ZERO;
    _life = 5.0f; _lifeVar = 2;
    _startSize = 15.0f; _startSizeVar = 10.0f;
    _endSize = START_SIZE_EQUAL_TO_END_SIZE;
    // Divides by the duration, not the life, so that the whole pool can be born in the burst: 700
    // / 0.1 = 7000 a second. Count over life would give 140 a second, about 14 particles in all.
    _emissionRate = _totalParticles / _duration;
    _startColor = Color4F(0.7f, 0.1f, 0.2f, 1.0f);
    _startColorVar = Color4F(0.5f, 0.5f, 0.5f, 0.0f);
    _endColor = Color4F(0.5f, 0.5f, 0.5f, 0.0f);
    _endColorVar = Color4F(0.5f, 0.5f, 0.5f, 0.0f);
    setTexture(getDefaultTexture());
    setBlendAdditive(false);
    return true;
}

ParticleSmoke* ParticleSmoke::create() {
    auto* ps = new (std::nothrow) ParticleSmoke();
    if (ps && ps->init()) {
        ps->autorelease();
        return ps;
    }
    delete ps;
    return nullptr;
}

ParticleSmoke* ParticleSmoke::createWithTotalParticles(int numberOfParticles) {
    auto* ps = new (std::nothrow) ParticleSmoke();
    if (ps && ps->initWithTotalParticles(numberOfParticles)) {
        ps->autorelease();
        return ps;
    }
    delete ps;
    return nullptr;
}

// A slow column from the bottom edge: directions stay within 85 to 95 degrees, and 25 units a
// second over a mean life of 4 seconds makes it about 100 units high.
bool ParticleSmoke::initWithTotalParticles(int numberOfParticles) {
    if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
    const Size winSize = Director::getInstance()->getWinSize();
    _duration = DURATION_INFINITY;
    _emitterMode = Mode::GRAVITY;
    _gravity = Vec2(0, 0);
    _radialAccel = 0; _radialAccelVar = 0;
    _speed = 25; _speedVar = 10;
    _angle = 90; _angleVar = 5;
    setPosition(winSize.width / 2, 0);
    _posVar = Vec2(20, 0);
    _life = 4; _lifeVar = 1;
    _startSize = 60.0f; _startSizeVar = 10.0f;
    _endSize = START_SIZE_EQUAL_TO_END_SIZE;
    _emissionRate = _totalParticles / _life;
    _startColor = Color4F(0.8f, 0.8f, 0.8f, 1.0f);
    _startColorVar = Color4F(0.02f, 0.02f, 0.02f, 0.0f);
    _endColor = Color4F(0, 0, 0, 1);
    _endColorVar = Color4F(0, 0, 0, 0);
    setTexture(getDefaultTexture());
    setBlendAdditive(false);
    return true;
}

ParticleSnow* ParticleSnow::create() {
    auto* ps = new (std::nothrow) ParticleSnow();
    if (ps && ps->init()) {
        ps->autorelease();
        return ps;
    }
    delete ps;
    return nullptr;
}

ParticleSnow* ParticleSnow::createWithTotalParticles(int numberOfParticles) {
    auto* ps = new (std::nothrow) ParticleSnow();
    if (ps && ps->initWithTotalParticles(numberOfParticles)) {
        ps->autorelease();
        return ps;
    }
    delete ps;
    return nullptr;
}

// Flakes sink from just above the window. With speed 5 and gravity -1, a mean life of 45 seconds
// takes one down about 5 × 45 + ½ × 45² ≈ 1240 units.
bool ParticleSnow::initWithTotalParticles(int numberOfParticles) {
    if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
    const Size winSize = Director::getInstance()->getWinSize();
    _duration = DURATION_INFINITY;
    _emitterMode = Mode::GRAVITY;
    _gravity = Vec2(0, -1);
    _speed = 5; _speedVar = 1;
    // A zero mean with a variance of 1 gives each flake its own slight push, which breaks up the
    // parallel fall.
    _radialAccel = 0; _radialAccelVar = 1;
    _tangentialAccel = 0; _tangentialAccelVar = 1;
    setPosition(winSize.width / 2, winSize.height + 10);
    _posVar = Vec2(winSize.width / 2, 0);
    _angle = -90; _angleVar = 5;
    _life = 45; _lifeVar = 15;
    _startSize = 10.0f; _startSizeVar = 5.0f;
    _endSize = START_SIZE_EQUAL_TO_END_SIZE;
    // Fixed, so the count acts only as a cap. At most about 10 × 60 = 600 flakes live at once,
    // below the preset 700; with a count of 100 the pool fills in about 10 seconds and later
    // births wait for deaths.
    _emissionRate = 10;
    _startColor = Color4F(1.0f, 1.0f, 1.0f, 1.0f);
    _startColorVar = Color4F(0, 0, 0, 0);
    _endColor = Color4F(1.0f, 1.0f, 1.0f, 0.0f);
    _endColorVar = Color4F(0, 0, 0, 0);
    setTexture(getDefaultTexture());
    setBlendAdditive(false);
    return true;
}

ParticleRain* ParticleRain::create() {
    auto* ps = new (std::nothrow) ParticleRain();
    if (ps && ps->init()) {
        ps->autorelease();
        return ps;
    }
    delete ps;
    return nullptr;
}

ParticleRain* ParticleRain::createWithTotalParticles(int numberOfParticles) {
    auto* ps = new (std::nothrow) ParticleRain();
    if (ps && ps->initWithTotalParticles(numberOfParticles)) {
        ps->autorelease();
        return ps;
    }
    delete ps;
    return nullptr;
}

// Fast drops from the top edge, leaning right: in 4.5 seconds one falls about 130 × 4.5 + ½ × 10 ×
// 4.5² ≈ 686 units while gravity moves it about 101 sideways.
bool ParticleRain::initWithTotalParticles(int numberOfParticles) {
    if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
    const Size winSize = Director::getInstance()->getWinSize();
    _duration = DURATION_INFINITY;
    _emitterMode = Mode::GRAVITY;
    _gravity = Vec2(10, -10);
    _radialAccel = 0; _radialAccelVar = 1;
    _tangentialAccel = 0; _tangentialAccelVar = 1;
    _speed = 130; _speedVar = 30;
    _angle = -90; _angleVar = 5;
    setPosition(winSize.width / 2, winSize.height);
    _posVar = Vec2(winSize.width / 2, 0);
    _life = 4.5f; _lifeVar = 0;
    _startSize = 4.0f; _startSizeVar = 2.0f;
    _endSize = START_SIZE_EQUAL_TO_END_SIZE;
    // About 20 × 4.5 = 90 drops live at once, far below the preset count of 1000, so denser rain
    // takes a higher rate, not a higher count.
    _emissionRate = 20;
    _startColor = Color4F(0.7f, 0.8f, 1.0f, 1.0f);
    _startColorVar = Color4F(0, 0, 0, 0);
    _endColor = Color4F(0.7f, 0.8f, 1.0f, 0.5f);
    _endColorVar = Color4F(0, 0, 0, 0);
    setTexture(getDefaultTexture());
    setBlendAdditive(false);
    return true;
}

}  // namespace cocos2d
