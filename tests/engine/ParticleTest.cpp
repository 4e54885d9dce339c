// Particle systems: preset defaults, emission and its end, drawing, no auto-remove.

#include <cstdlib>
#include <functional>

#include "RenderTestSupport.h"

using namespace cocos2d;
using curiola::test::OffscreenTest;

namespace {

// Each test adds its own system to the offscreen scene, advances frames with step() and then
// checks either the live particle count or the picture. litPixels() answers whether anything was
// drawn without depending on where random motion carried the particles.
class ParticleTest : public OffscreenTest {
protected:
    // Counts pixels whose red, green and blue add up to more than 30, so a sum of exactly 30 still
    // counts as dark. Alpha is ignored.
    int litPixels() {
        std::vector<unsigned char> px;
        EXPECT_TRUE(utils::readFramebuffer(0, 0, kWidth, kHeight, &px));
        int n = 0;
        for (size_t i = 0; i < px.size(); i += 4) n += (px[i] + px[i + 1] + px[i + 2] > 30) ? 1 : 0;
        return n;
    }
};

// The rows below fill this by position, so the field order must match them. `make` is a function
// so that each system is created inside the loop, under its own trace.
struct PresetCase {
    const char* name;
    std::function<ParticleSystem*()> make;
    int total;
    float duration, life, lifeVar, speed, speedVar, angle, angleVar, startSize, emissionRate;
    Vec2 gravity;
    bool additive;
};

}  // namespace

// In most rows the expected rate is total / life, such as 250 / 4 for the flower. Snow (10) and
// rain (20) have rates of their own, and the explosion's 250 is 25 particles over 0.1 s.
TEST_F(ParticleTest, PresetsCarryTheirDefaults) {
    const float inf = ParticleSystem::DURATION_INFINITY;
    const std::vector<PresetCase> cases = {
        {"flower", [] { return ParticleFlower::create(); }, 250, inf, 4, 1, 80, 10, 90, 360, 30, 250 / 4.0f,
         Vec2(0, 0), true},
        {"flower of 100", [] { return ParticleFlower::createWithTotalParticles(100); }, 100, inf, 4, 1, 80, 10, 90,
         360, 30, 25, Vec2(0, 0), true},
        {"snow", [] { return ParticleSnow::create(); }, 700, inf, 45, 15, 5, 1, -90, 5, 10, 10, Vec2(0, -1), false},
        {"explosion of 25", [] { return ParticleExplosion::createWithTotalParticles(25); }, 25, 0.1f, 5, 2, 70, 40,
         90, 360, 15, 250, Vec2(0, 0), false},
        {"fireworks", [] { return ParticleFireworks::create(); }, 1500, inf, 3.5f, 1, 180, 50, 90, 20, 8,
         1500 / 3.5f, Vec2(0, -90), false},
        {"sun", [] { return ParticleSun::create(); }, 350, inf, 1, 0.5f, 20, 5, 90, 360, 30, 350, Vec2(0, 0), true},
        {"galaxy", [] { return ParticleGalaxy::create(); }, 200, inf, 4, 1, 60, 10, 90, 360, 37, 50, Vec2(0, 0),
         true},
        {"meteor", [] { return ParticleMeteor::create(); }, 150, inf, 2, 1, 15, 5, 90, 360, 60, 75,
         Vec2(-200, 200), true},
        {"spiral", [] { return ParticleSpiral::create(); }, 500, inf, 12, 0, 150, 0, 90, 0, 20, 500 / 12.0f,
         Vec2(0, 0), false},
        {"smoke", [] { return ParticleSmoke::create(); }, 200, inf, 4, 1, 25, 10, 90, 5, 60, 50, Vec2(0, 0), false},
        {"rain", [] { return ParticleRain::create(); }, 1000, inf, 4.5f, 0, 130, 30, -90, 5, 4, 20, Vec2(10, -10),
         false},
        {"fire", [] { return ParticleFire::create(); }, 250, inf, 3, 0.25f, 60, 20, 90, 10, 54, 250 / 3.0f,
         Vec2(0, 0), true},
    };
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = c.make();
        ASSERT_NE(ps, nullptr);
        EXPECT_EQ(ps->getTotalParticles(), c.total);
        EXPECT_FLOAT_EQ(ps->getDuration(), c.duration);
        EXPECT_FLOAT_EQ(ps->getLife(), c.life);
        EXPECT_FLOAT_EQ(ps->getLifeVar(), c.lifeVar);
        EXPECT_FLOAT_EQ(ps->getSpeed(), c.speed);
        EXPECT_FLOAT_EQ(ps->getSpeedVar(), c.speedVar);
        EXPECT_FLOAT_EQ(ps->getAngle(), c.angle);
        EXPECT_FLOAT_EQ(ps->getAngleVar(), c.angleVar);
        EXPECT_FLOAT_EQ(ps->getStartSize(), c.startSize);
        // Compared with a tolerance because some rates are inexact quotients, such as 1500 / 3.5.
        EXPECT_NEAR(ps->getEmissionRate(), c.emissionRate, 1e-3);
        EXPECT_EQ(ps->getGravity(), c.gravity);
        EXPECT_EQ(ps->isBlendAdditive(), c.additive);
        EXPECT_EQ(ps->getPositionType(), ParticleSystem::PositionType::FREE);
        EXPECT_FALSE(ps->isAutoRemoveOnFinish());
        EXPECT_TRUE(ps->isActive());
        EXPECT_NE(ps->getTexture(), nullptr);
    }
    // The rate stays what creation made it when life changes afterwards.
    ParticleFlower* flower = ParticleFlower::createWithTotalParticles(100);
    // Creation gave 100 / 4 = 25 per second. A rate worked out again from the new life would be
    // 100 / 0.5 = 200.
    flower->setLife(0.5f);
    EXPECT_FLOAT_EQ(flower->getEmissionRate(), 25.0f);
}

TEST_F(ParticleTest, ABurstEmitsForItsDurationThenDiesOutAndStays) {
    // The sparkle: 100 flower particles for 0.3 s emit 25 per second, about 7.
    ParticleFlower* sparkle = ParticleFlower::createWithTotalParticles(100);
    sparkle->setDuration(0.3f);
    sparkle->setPosition(48, 32);
    scene->addChild(sparkle, INT_MAX);

    // Births are counted as rises in the live count. This works because flower lives are 4 ± 1 s,
    // so nothing dies during these 30 frames to hide a birth.
    int emitted = 0, previous = 0;
    for (int frame = 0; frame < 30; ++frame) {
        step();
        const int alive = sparkle->getParticleCount();
        if (alive > previous) emitted += alive - previous;
        previous = alive;
        // Four frames at 60 per second are about 0.067 s, and at 25 per second the first particle
        // is due after 0.04 s.
        if (frame == 3) {
            EXPECT_GT(litPixels(), 0);
        }
    }
    // 25 × 0.3 is 7.5, and the range leaves room for how emission falls on frame boundaries.
    EXPECT_GE(emitted, 6);
    EXPECT_LE(emitted, 8);
    EXPECT_FALSE(sparkle->isActive());

    step(60 * 5 + 10);  // the longest life is 5 s
    EXPECT_EQ(sparkle->getParticleCount(), 0);
    // A finished system stays in the scene, because auto-remove is off by default.
    EXPECT_EQ(sparkle->getParent(), scene);
    EXPECT_EQ(litPixels(), 0);
}

TEST_F(ParticleTest, ShorteningTheDurationOfARunningSystemEndsEmission) {
    ParticleFlower* trail = ParticleFlower::create();  // forever
    // Only the mean life changes: the variation stays 1 s, so a particle can last up to 1.5 s, or
    // 90 frames. The wait of 100 frames below depends on that.
    trail->setLife(0.5f);
    scene->addChild(trail);
    step(30);
    EXPECT_TRUE(trail->isActive());
    trail->setDuration(0.1f);  // already past: the next frame ends it
    step();
    EXPECT_FALSE(trail->isActive());
    const int alive = trail->getParticleCount();
    step(5);
    EXPECT_LE(trail->getParticleCount(), alive);  // no new particles
    step(100);  // life 0.5 ± 1 s
    EXPECT_EQ(trail->getParticleCount(), 0);

    // A reset starts the (now 0.1 s) emission again.
    trail->resetSystem();
    // Three frames are 0.05 s, inside the 0.1 s duration. The six after them bring it to 0.15 s,
    // past the end.
    step(3);
    EXPECT_TRUE(trail->isActive());
    EXPECT_GT(trail->getParticleCount(), 0);
    step(6);
    EXPECT_FALSE(trail->isActive());
}

TEST_F(ParticleTest, FreeParticlesStayWhereTheyWereEmitted) {
    // One slow particle emitted at (20, 32); then the emitter jumps far away.
    ParticleSystemQuad* ps = ParticleSystemQuad::createWithTotalParticles(1);
    ps->setTexture(curiola::test::makeSolidTexture(Color4B::WHITE));
    ps->setDuration(ParticleSystem::DURATION_INFINITY);
    // The first particle is due within one frame, and the total of 1 together with the 10 s life
    // keeps a second from appearing during the test.
    ps->setEmissionRate(100);
    ps->setLife(10);
    ps->setStartSize(6);
    ps->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
    ps->setStartColor(Color4F(1, 1, 1, 1));
    ps->setEndColor(Color4F(1, 1, 1, 1));
    ps->setPosition(20, 32);
    scene->addChild(ps);
    step(3);
    ASSERT_EQ(ps->getParticleCount(), 1);
    EXPECT_GT(pixel(20, 32).r, 200);

    // Were the particle tied to its emitter, it would leave the view with it and the pixel would
    // turn black.
    ps->setPosition(-10000, -10000);
    step();
    EXPECT_GT(pixel(20, 32).r, 200);
    EXPECT_EQ(ps->getParticleCount(), 1);
}

// Seeding twice with the same value makes the next rand() repeat `first`, unless something in
// between has drawn from that sequence.
TEST_F(ParticleTest, ParticlesLeaveTheCLibraryRandomSequenceAlone) {
    std::srand(1234);
    const int first = std::rand();
    std::srand(1234);
    ParticleExplosion* boom = ParticleExplosion::create();
    scene->addChild(boom);
    step(5);
    // Without live particles the comparison below would prove nothing.
    EXPECT_GT(boom->getParticleCount(), 0);
    EXPECT_EQ(std::rand(), first);
}
