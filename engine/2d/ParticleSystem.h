#pragma once

#include <vector>

#include "2d/Node.h"
#include "base/Protocols.h"
#include "base/Types.h"

namespace cocos2d {

class Texture2D;

// One live particle. Positions are relative to the emitter origin at the time of emission.
struct Particle {
    Vec2 pos;
    Vec2 startPos;  // where the emitter was (world space for FREE, parent space for RELATIVE)
    Color4F color;
    Color4F deltaColor;
    float size = 0;
    float deltaSize = 0;
    float rotation = 0;
    float deltaRotation = 0;
    float timeToLive = 0;

    // gravity mode
    Vec2 dir;
    float radialAccel = 0;
    float tangentialAccel = 0;

    // radius mode
    float angle = 0;
    float degreesPerSecond = 0;
    float radius = 0;
    float deltaRadius = 0;
};

// Emits, moves and ages particles; ParticleSystemQuad draws them.
//
// Each frame (while running in the scene): when active, particles are emitted at emissionRate per
// second (at most totalParticles alive), the elapsed time grows and, once it passes the duration,
// emission stops (duration −1 = forever; shortening the duration of a running system ends emission at
// the next frame). Living particles age by dt and move: in GRAVITY mode by speed along the angle,
// plus gravity, radial and tangential acceleration; in RADIUS mode around the origin. Colour, size
// and spin go linearly from their start to their end values over each particle's life.
// Position type FREE (the default): particles stay where they were emitted when the emitter moves.
// A finished system stays in the tree unless setAutoRemoveOnFinish(true).
// Random variances use the engine's own generator, never the C library's rand().
class ParticleSystem : public Node, public TextureProtocol {
public:
    enum class Mode { GRAVITY, RADIUS };
    enum class PositionType { FREE, RELATIVE, GROUPED };
    enum {
        DURATION_INFINITY = -1,
        START_SIZE_EQUAL_TO_END_SIZE = -1,
        START_RADIUS_EQUAL_TO_END_RADIUS = -1,
    };

    bool init() override;  // 150 particles
    virtual bool initWithTotalParticles(int numberOfParticles);

    bool addParticle();
    void stopSystem();
    // Kills every particle and starts emitting again from elapsed time 0.
    void resetSystem();
    bool isFull() const { return _particleCount >= _totalParticles; }
    bool isActive() const { return _isActive; }

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    // ---- properties ----
    int getParticleCount() const { return _particleCount; }
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    float getElapsed() const { return _elapsed; }
    const Vec2& getSourcePosition() const { return _sourcePosition; }
    void setSourcePosition(const Vec2& pos) { _sourcePosition = pos; }
    const Vec2& getPosVar() const { return _posVar; }
    void setPosVar(const Vec2& pos) { _posVar = pos; }
    float getLife() const { return _life; }
    void setLife(float life) { _life = life; }
    float getLifeVar() const { return _lifeVar; }
    void setLifeVar(float lifeVar) { _lifeVar = lifeVar; }
    float getAngle() const { return _angle; }
    void setAngle(float angle) { _angle = angle; }
    float getAngleVar() const { return _angleVar; }
    void setAngleVar(float angleVar) { _angleVar = angleVar; }
    Mode getEmitterMode() const { return _emitterMode; }
    void setEmitterMode(Mode mode) { _emitterMode = mode; }

    // gravity mode
    const Vec2& getGravity() const { return _gravity; }
    void setGravity(const Vec2& g) { _gravity = g; }
    float getSpeed() const { return _speed; }
    void setSpeed(float speed) { _speed = speed; }
    float getSpeedVar() const { return _speedVar; }
    void setSpeedVar(float speed) { _speedVar = speed; }
    float getTangentialAccel() const { return _tangentialAccel; }
    void setTangentialAccel(float t) { _tangentialAccel = t; }
    float getTangentialAccelVar() const { return _tangentialAccelVar; }
    void setTangentialAccelVar(float t) { _tangentialAccelVar = t; }
    float getRadialAccel() const { return _radialAccel; }
    void setRadialAccel(float t) { _radialAccel = t; }
    float getRadialAccelVar() const { return _radialAccelVar; }
    void setRadialAccelVar(float t) { _radialAccelVar = t; }
    bool getRotationIsDir() const { return _rotationIsDir; }
    void setRotationIsDir(bool t) { _rotationIsDir = t; }

    // radius mode
    float getStartRadius() const { return _startRadius; }
    void setStartRadius(float v) { _startRadius = v; }
    float getStartRadiusVar() const { return _startRadiusVar; }
    void setStartRadiusVar(float v) { _startRadiusVar = v; }
    float getEndRadius() const { return _endRadius; }
    void setEndRadius(float v) { _endRadius = v; }
    float getEndRadiusVar() const { return _endRadiusVar; }
    void setEndRadiusVar(float v) { _endRadiusVar = v; }
    float getRotatePerSecond() const { return _rotatePerSecond; }
    void setRotatePerSecond(float v) { _rotatePerSecond = v; }
    float getRotatePerSecondVar() const { return _rotatePerSecondVar; }
    void setRotatePerSecondVar(float v) { _rotatePerSecondVar = v; }

    float getStartSize() const { return _startSize; }
    void setStartSize(float v) { _startSize = v; }
    float getStartSizeVar() const { return _startSizeVar; }
    void setStartSizeVar(float v) { _startSizeVar = v; }
    float getEndSize() const { return _endSize; }
    void setEndSize(float v) { _endSize = v; }
    float getEndSizeVar() const { return _endSizeVar; }
    void setEndSizeVar(float v) { _endSizeVar = v; }
    const Color4F& getStartColor() const { return _startColor; }
    void setStartColor(const Color4F& c) { _startColor = c; }
    const Color4F& getStartColorVar() const { return _startColorVar; }
    void setStartColorVar(const Color4F& c) { _startColorVar = c; }
    const Color4F& getEndColor() const { return _endColor; }
    void setEndColor(const Color4F& c) { _endColor = c; }
    const Color4F& getEndColorVar() const { return _endColorVar; }
    void setEndColorVar(const Color4F& c) { _endColorVar = c; }
    float getStartSpin() const { return _startSpin; }
    void setStartSpin(float v) { _startSpin = v; }
    float getStartSpinVar() const { return _startSpinVar; }
    void setStartSpinVar(float v) { _startSpinVar = v; }
    float getEndSpin() const { return _endSpin; }
    void setEndSpin(float v) { _endSpin = v; }
    float getEndSpinVar() const { return _endSpinVar; }
    void setEndSpinVar(float v) { _endSpinVar = v; }
    float getEmissionRate() const { return _emissionRate; }
    void setEmissionRate(float rate) { _emissionRate = rate; }
    int getTotalParticles() const { return _totalParticles; }
    virtual void setTotalParticles(int totalParticles);

    PositionType getPositionType() const { return _positionType; }
    void setPositionType(PositionType type) { _positionType = type; }
    bool isAutoRemoveOnFinish() const { return _isAutoRemoveOnFinish; }
    void setAutoRemoveOnFinish(bool value) { _isAutoRemoveOnFinish = value; }
    bool isBlendAdditive() const;
    void setBlendAdditive(bool additive);
    bool isOpacityModifyRGB() const override { return _opacityModifyRGB; }
    void setOpacityModifyRGB(bool value) override { _opacityModifyRGB = value; }

    // TextureProtocol
    Texture2D* getTexture() const override { return _texture; }
    void setTexture(Texture2D* texture) override;
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }
    void setBlendFunc(const BlendFunc& blendFunc) override;

    const std::vector<Particle>& getParticles() const { return _particles; }

protected:
    ParticleSystem();
    ~ParticleSystem() override;

    void initParticle(Particle* particle);
    // Picks the blend and colour handling that fit the texture's alpha.
    void updateBlendFunc();
    // Called after the particles moved; ParticleSystemQuad rebuilds its quads.
    virtual void updateParticleQuads() {}
    // The built-in soft white dot the presets start with.
    static Texture2D* getDefaultTexture();

    std::vector<Particle> _particles;  // the first _particleCount are alive
    int _particleCount = 0;
    int _totalParticles = 0;
    bool _isActive = true;
    float _elapsed = 0;
    float _emitCounter = 0;
    float _duration = 0;

    Vec2 _sourcePosition;
    Vec2 _posVar;
    float _life = 0, _lifeVar = 0;
    float _angle = 0, _angleVar = 0;
    Mode _emitterMode = Mode::GRAVITY;
    Vec2 _gravity;
    float _speed = 0, _speedVar = 0;
    float _tangentialAccel = 0, _tangentialAccelVar = 0;
    float _radialAccel = 0, _radialAccelVar = 0;
    bool _rotationIsDir = false;
    float _startRadius = 0, _startRadiusVar = 0;
    float _endRadius = 0, _endRadiusVar = 0;
    float _rotatePerSecond = 0, _rotatePerSecondVar = 0;
    float _startSize = 0, _startSizeVar = 0;
    float _endSize = 0, _endSizeVar = 0;
    Color4F _startColor, _startColorVar, _endColor, _endColorVar;
    float _startSpin = 0, _startSpinVar = 0, _endSpin = 0, _endSpinVar = 0;
    float _emissionRate = 0;

    PositionType _positionType = PositionType::FREE;
    bool _isAutoRemoveOnFinish = false;
    bool _opacityModifyRGB = false;
    Texture2D* _texture = nullptr;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace cocos2d
