#pragma once

#include "2d/ParticleSystemQuad.h"

namespace cocos2d {

// The ready-made particle systems. Each sets every property of the system (values below in the
// .cpp); create() uses the preset's own particle count, createWithTotalParticles(n) another one. The
// emission rate is fixed at creation from the count (count / life, or count / duration for the
// explosion; snow and rain have fixed rates) and does not follow later changes of life or count.
// Each starts with a built-in soft white dot texture and is placed relative to the window size.

class ParticleFire : public ParticleSystemQuad {
public:
    static ParticleFire* create();
    static ParticleFire* createWithTotalParticles(int numberOfParticles);
    bool init() override { return initWithTotalParticles(250); }
    bool initWithTotalParticles(int numberOfParticles) override;

protected:
    ParticleFire() = default;
};

class ParticleFireworks : public ParticleSystemQuad {
public:
    static ParticleFireworks* create();
    static ParticleFireworks* createWithTotalParticles(int numberOfParticles);
    bool init() override { return initWithTotalParticles(1500); }
    bool initWithTotalParticles(int numberOfParticles) override;

protected:
    ParticleFireworks() = default;
};

class ParticleSun : public ParticleSystemQuad {
public:
    static ParticleSun* create();
    static ParticleSun* createWithTotalParticles(int numberOfParticles);
    bool init() override { return initWithTotalParticles(350); }
    bool initWithTotalParticles(int numberOfParticles) override;

protected:
    ParticleSun() = default;
};

class ParticleGalaxy : public ParticleSystemQuad {
public:
    static ParticleGalaxy* create();
    static ParticleGalaxy* createWithTotalParticles(int numberOfParticles);
    bool init() override { return initWithTotalParticles(200); }
    bool initWithTotalParticles(int numberOfParticles) override;

protected:
    ParticleGalaxy() = default;
};

class ParticleFlower : public ParticleSystemQuad {
public:
    static ParticleFlower* create();
    static ParticleFlower* createWithTotalParticles(int numberOfParticles);
    bool init() override { return initWithTotalParticles(250); }
    bool initWithTotalParticles(int numberOfParticles) override;

protected:
    ParticleFlower() = default;
};

class ParticleMeteor : public ParticleSystemQuad {
public:
    static ParticleMeteor* create();
    static ParticleMeteor* createWithTotalParticles(int numberOfParticles);
    bool init() override { return initWithTotalParticles(150); }
    bool initWithTotalParticles(int numberOfParticles) override;

protected:
    ParticleMeteor() = default;
};

class ParticleSpiral : public ParticleSystemQuad {
public:
    static ParticleSpiral* create();
    static ParticleSpiral* createWithTotalParticles(int numberOfParticles);
    bool init() override { return initWithTotalParticles(500); }
    bool initWithTotalParticles(int numberOfParticles) override;

protected:
    ParticleSpiral() = default;
};

class ParticleExplosion : public ParticleSystemQuad {
public:
    static ParticleExplosion* create();
    static ParticleExplosion* createWithTotalParticles(int numberOfParticles);
    bool init() override { return initWithTotalParticles(700); }
    bool initWithTotalParticles(int numberOfParticles) override;

protected:
    ParticleExplosion() = default;
};

class ParticleSmoke : public ParticleSystemQuad {
public:
    static ParticleSmoke* create();
    static ParticleSmoke* createWithTotalParticles(int numberOfParticles);
    bool init() override { return initWithTotalParticles(200); }
    bool initWithTotalParticles(int numberOfParticles) override;

protected:
    ParticleSmoke() = default;
};

class ParticleSnow : public ParticleSystemQuad {
public:
    static ParticleSnow* create();
    static ParticleSnow* createWithTotalParticles(int numberOfParticles);
    bool init() override { return initWithTotalParticles(700); }
    bool initWithTotalParticles(int numberOfParticles) override;

protected:
    ParticleSnow() = default;
};

class ParticleRain : public ParticleSystemQuad {
public:
    static ParticleRain* create();
    static ParticleRain* createWithTotalParticles(int numberOfParticles);
    bool init() override { return initWithTotalParticles(1000); }
    bool initWithTotalParticles(int numberOfParticles) override;

protected:
    ParticleRain() = default;
};

}  // namespace cocos2d
