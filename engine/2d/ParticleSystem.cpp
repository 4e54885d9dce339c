/*
 * Simulates a pool of particles for an emitter node. The living ones fill the front of _particles,
 * slots 0 to _particleCount - 1: addParticle() appends there, and update() fills a dead slot with
 * the last living one, so their order changes. Each frame update() emits, ages and moves
 * particles, then calls updateParticleQuads(). The texture and blend setters fit the alpha blend
 * to whether the texture's colours are premultiplied.
 */
#include "2d/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "base/Director.h"
#include "base/Log.h"
#include "base/Macros.h"
#include "platform/Image.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace cocos2d {

namespace {

// The engine's own generator: particles must not disturb the app's rand() sequence.
std::mt19937& generator() {
    // The fixed seed gives the same sequence on each run. All systems draw from this one
    // generator, so adding a system changes the numbers the others get.
    static std::mt19937 gen(0x5eed1234u);
    return gen;
}

float randomMinus1To1() {
    static std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    return dist(generator());
}

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

const char* const kDefaultTextureKey = "/__curiola_particle_dot__";

}  // namespace

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() { CC_SAFE_RELEASE(_texture); }

bool ParticleSystem::init() { return initWithTotalParticles(150); }

bool ParticleSystem::initWithTotalParticles(int numberOfParticles) {
    if (!Node::init()) return false;
    if (numberOfParticles < 0) numberOfParticles = 0;
    _totalParticles = numberOfParticles;
    _particles.assign(static_cast<size_t>(numberOfParticles), Particle());
    _particleCount = 0;
    _isActive = true;
    _elapsed = 0;
    _emitCounter = 0;
    _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    _positionType = PositionType::FREE;
    _emitterMode = Mode::GRAVITY;
    _isAutoRemoveOnFinish = false;
    return true;
}

// The pool grows when needed but does not shrink here; lowering the count only drops the living
// particles past the new limit.
void ParticleSystem::setTotalParticles(int totalParticles) {
    if (totalParticles < 0) totalParticles = 0;
    if (static_cast<size_t>(totalParticles) > _particles.size()) _particles.resize(static_cast<size_t>(totalParticles));
    _totalParticles = totalParticles;
    if (_particleCount > _totalParticles) _particleCount = _totalParticles;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Particles move after the actions of the frame have placed the emitter.
    scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

bool ParticleSystem::addParticle() {
    if (isFull()) return false;
    initParticle(&_particles[static_cast<size_t>(_particleCount)]);
    ++_particleCount;
    return true;
}

// Draws properties as base + variance × random, then turns start and end values into a change per
// second, so that update() need only add.
void ParticleSystem::initParticle(Particle* p) {
    p->timeToLive = std::max(0.0f, _life + _lifeVar * randomMinus1To1());

    p->pos.x = _sourcePosition.x + _posVar.x * randomMinus1To1();
    p->pos.y = _sourcePosition.y + _posVar.y * randomMinus1To1();

    Color4F start(clamp01(_startColor.r + _startColorVar.r * randomMinus1To1()),
                  clamp01(_startColor.g + _startColorVar.g * randomMinus1To1()),
                  clamp01(_startColor.b + _startColorVar.b * randomMinus1To1()),
                  clamp01(_startColor.a + _startColorVar.a * randomMinus1To1()));
    Color4F end(clamp01(_endColor.r + _endColorVar.r * randomMinus1To1()),
                clamp01(_endColor.g + _endColorVar.g * randomMinus1To1()),
                clamp01(_endColor.b + _endColorVar.b * randomMinus1To1()),
                clamp01(_endColor.a + _endColorVar.a * randomMinus1To1()));
    p->color = start;
    // A life of 0 would divide by zero; such a particle dies in update()'s ageing loop anyway.
    const float ttl = p->timeToLive > 0 ? p->timeToLive : 1.0f;
    // Red going from 0.76 to 0 over 3 seconds gives about −0.253 a second.
    p->deltaColor = Color4F((end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl,
                            (end.a - start.a) / ttl);

    p->size = std::max(0.0f, _startSize + _startSizeVar * randomMinus1To1());
    if (_endSize == START_SIZE_EQUAL_TO_END_SIZE) {
        p->deltaSize = 0;
    } else {
        const float endSize = std::max(0.0f, _endSize + _endSizeVar * randomMinus1To1());
        p->deltaSize = (endSize - p->size) / ttl;
    }

    const float startSpin = _startSpin + _startSpinVar * randomMinus1To1();
    const float endSpin = _endSpin + _endSpinVar * randomMinus1To1();
    p->rotation = startSpin;
    p->deltaRotation = (endSpin - startSpin) / ttl;

    // Notes where the emitter was at birth, in world space for FREE or in the parent's space for
    // RELATIVE.
    if (_positionType == PositionType::FREE) {
        p->startPos = convertToWorldSpace(Vec2::ZERO);
    } else if (_positionType == PositionType::RELATIVE) {
        p->startPos = _position;
    }

    const float a = CC_DEGREES_TO_RADIANS(_angle + _angleVar * randomMinus1To1());
    if (_emitterMode == Mode::GRAVITY) {
        const Vec2 v(std::cos(a), std::sin(a));
        const float s = _speed + _speedVar * randomMinus1To1();
        p->dir = v * s;
        p->radialAccel = _radialAccel + _radialAccelVar * randomMinus1To1();
        p->tangentialAccel = _tangentialAccel + _tangentialAccelVar * randomMinus1To1();
        // Negated because node rotation counts clockwise while the angle counts counterclockwise;
        // this replaces the starting spin.
        if (_rotationIsDir) p->rotation = -CC_RADIANS_TO_DEGREES(p->dir.getAngle());
    } else {
        const float startRadius = _startRadius + _startRadiusVar * randomMinus1To1();
        const float endRadius = _endRadius + _endRadiusVar * randomMinus1To1();
        p->radius = startRadius;
        // The marker is compared with _endRadius itself, since endRadius already has the variance
        // in it.
        p->deltaRadius = _endRadius == START_RADIUS_EQUAL_TO_END_RADIUS ? 0.0f : (endRadius - startRadius) / ttl;
        p->angle = a;
        // Holds radians a second despite its name.
        p->degreesPerSecond = CC_DEGREES_TO_RADIANS(_rotatePerSecond + _rotatePerSecondVar * randomMinus1To1());
    }
}

// Ends emission only; living particles keep moving until their time runs out.
void ParticleSystem::stopSystem() {
    _isActive = false;
    _elapsed = _duration;
    _emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    _isActive = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particleCount = 0;
}

void ParticleSystem::update(float dt) {
    if (_isActive && _emissionRate > 0.0f) {
        const float rate = 1.0f / _emissionRate;
        // Time is not saved up while the pool is full; otherwise freed slots would be refilled in
        // a burst.
        if (_particleCount < _totalParticles) _emitCounter += dt;
        if (_emitCounter < 0.0f) _emitCounter = 0.0f;
        // rate is seconds per particle. At 50 a second it is 0.02, so a frame of 0.05 gives 2
        // births and leaves 0.01 for the next frame.
        const int emitCount = std::min(_totalParticles - _particleCount, static_cast<int>(_emitCounter / rate));
        for (int i = 0; i < emitCount; ++i) addParticle();
        _emitCounter -= rate * static_cast<float>(emitCount);

        _elapsed += dt;
        if (_elapsed < 0.0f) _elapsed = 0.0f;
        if (_duration != DURATION_INFINITY && _duration < _elapsed) stopSystem();
    }

    int i = 0;
    while (i < _particleCount) {
        Particle& p = _particles[static_cast<size_t>(i)];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            // The last living particle takes this slot.
            if (i != _particleCount - 1) p = _particles[static_cast<size_t>(_particleCount - 1)];
            --_particleCount;
            // i stays put so that the particle just moved here is aged in this frame too.
            continue;
        }
        if (_emitterMode == Mode::GRAVITY) {
            Vec2 radial;
            // At the origin there is no outward direction, so radial stays zero.
            if (p.pos.x != 0.0f || p.pos.y != 0.0f) radial = p.pos.getNormalized();
            Vec2 tangential = radial;
            radial *= p.radialAccel;
            tangential = Vec2(-tangential.y, tangential.x) * p.tangentialAccel;
            // Velocity changes before position, so this frame's acceleration already counts in
            // this frame's move.
            p.dir += (radial + tangential + _gravity) * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // Position comes from angle and radius alone, which replaces the random birth
            // position; angle 0 with radius 10 lies at (−10, 0).
            p.pos.x = -std::cos(p.angle) * p.radius;
            p.pos.y = -std::sin(p.angle) * p.radius;
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    updateParticleQuads();

    if (!_isActive && _particleCount == 0 && _isAutoRemoveOnFinish) {
        unscheduleUpdate();
        // Has to stay last: the parent may hold the last reference, so no member may be used after
        // this.
        if (_parent) _parent->removeChild(this, true);
    }
}

bool ParticleSystem::isBlendAdditive() const {
    return _blendFunc.src == GL_SRC_ALPHA && _blendFunc.dst == GL_ONE;
}

// Without a texture the false case falls back to the premultiplied blend, which updateBlendFunc()
// can correct once a texture is set.
void ParticleSystem::setBlendAdditive(bool additive) {
    if (additive) {
        _blendFunc = BlendFunc::ADDITIVE;
    } else if (_texture && !_texture->hasPremultipliedAlpha()) {
        _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    } else {
        _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    }
}

void ParticleSystem::setBlendFunc(const BlendFunc& blendFunc) {
    if (_blendFunc != blendFunc) {
        _blendFunc = blendFunc;
        updateBlendFunc();
    }
}

void ParticleSystem::setTexture(Texture2D* texture) {
    if (_texture != texture) {
        CC_SAFE_RETAIN(texture);
        CC_SAFE_RELEASE(_texture);
        _texture = texture;
    }
    // Also runs when the texture is unchanged, so that a blend written directly by
    // setBlendAdditive() gets checked.
    updateBlendFunc();
}

// Only the premultiplied blend is adapted to the texture; other blends stay as set, with
// _opacityModifyRGB off.
void ParticleSystem::updateBlendFunc() {
    if (!_texture) return;
    const bool premultiplied = _texture->hasPremultipliedAlpha();
    _opacityModifyRGB = false;
    if (_blendFunc == BlendFunc::ALPHA_PREMULTIPLIED) {
        if (premultiplied) {
            _opacityModifyRGB = true;
        } else {
            _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
        }
    }
}

// Builds the dot once and later finds it in the cache by its key. Returns null if there is no
// cache or the image cannot be made; setTexture() accepts null.
Texture2D* ParticleSystem::getDefaultTexture() {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    if (!cache) return nullptr;
    if (Texture2D* tex = cache->getTextureForKey(kDefaultTextureKey)) return tex;

    // A soft white dot: full in the middle, fading to nothing at the rim. Premultiplied.
    constexpr int kSize = 32;
    std::vector<unsigned char> pixels(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Measures from pixel centres, scaled so that the rim is at 1: x = 0 gives (0.5 − 16)
            // / 16 ≈ −0.969.
            const float dx = (x + 0.5f - kSize * 0.5f) / (kSize * 0.5f);
            const float dy = (y + 0.5f - kSize * 0.5f) / (kSize * 0.5f);
            const float d = std::sqrt(dx * dx + dy * dy);
            float a = d >= 1.0f ? 0.0f : (d <= 0.3f ? 1.0f : 1.0f - (d - 0.3f) / 0.7f);
            // Smooths both ends of the fade: d = 0.825 gives a = 0.25, which becomes about 0.156
            // and a byte of 40.
            a = a * a * (3.0f - 2.0f * a);
            const auto v = static_cast<unsigned char>(std::lround(a * 255.0f));
            unsigned char* px = &pixels[static_cast<size_t>(y * kSize + x) * 4];
            // White multiplied by alpha equals alpha, so the four channels match.
            px[0] = px[1] = px[2] = px[3] = v;
        }
    }
    auto* image = new (std::nothrow) Image();
    Texture2D* tex = nullptr;
    if (image && image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), kSize, kSize, 8, true)) {
        tex = cache->addImage(image, kDefaultTextureKey);
    }
    CC_SAFE_RELEASE(image);
    return tex;
}

}  // namespace cocos2d
