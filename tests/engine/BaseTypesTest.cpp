/*
 * Checks the basic value and lifetime types: reference counting and the autorelease pool,
 * rectangle and matrix geometry, colour conversion and the log sink. A small counted object
 * increments an outside counter when destroyed, which shows the moment of its death without
 * touching freed memory. The pool and the sink are shared state, so tests that use them drain or
 * reset them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cocos2d.h"

using namespace cocos2d;

namespace {

struct Counted : Ref {
    explicit Counted(int* deaths) : deaths(deaths) {}
    ~Counted() override { ++*deaths; }
    int* deaths;
};

}  // namespace

TEST(RefTest, LastReleaseDestroysAtOnce) {
    int deaths = 0;
    auto* obj = new Counted(&deaths);
    obj->retain();
    EXPECT_EQ(obj->getReferenceCount(), 2u);
    obj->release();
    EXPECT_EQ(deaths, 0);
    obj->release();
    EXPECT_EQ(deaths, 1);
}

TEST(RefTest, AutoreleasedObjectLivesUntilThePoolDrains) {
    int deaths = 0;
    auto* obj = new Counted(&deaths);
    obj->autorelease();
    EXPECT_TRUE(PoolManager::getInstance()->isObjectInPools(obj));
    // Pool and parent now hold one reference each; clearing the pool drops only its own, leaving a
    // count of 1.
    obj->retain();  // a parent keeps it
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(obj->getReferenceCount(), 1u);
    EXPECT_FALSE(PoolManager::getInstance()->isObjectInPools(obj));
    obj->release();
    EXPECT_EQ(deaths, 1);
}

TEST(GeometryTest, RectEdgesCountAsInside) {
    // Spans x 10 to 40 and y 20 to 60, so (40, 60) is the far corner and still inside.
    Rect r(10, 20, 30, 40);
    struct Case {
        Vec2 p;
        bool inside;
    } cases[] = {{{10, 20}, true}, {{40, 60}, true}, {{25, 40}, true}, {{9.9f, 30}, false}, {{40.1f, 30}, false}};
    for (const auto& c : cases) EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_TRUE(r.intersectsRect(Rect(40, 60, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(41, 20, 5, 5)));
}

TEST(GeometryTest, MatrixInverseRoundTrip) {
    Mat4 m = Mat4::translation(12, -7, 0) * Mat4::rotationZ(0.7f) * Mat4::scaling(2, -0.5f, 1);
    Mat4 inv = m.getInversed();
    Vec2 p(3.5f, 9.25f);
    Vec2 back = inv.transformPoint(m.transformPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
    // A zero x scale makes the determinant 0, so no inverse exists.
    Mat4 singular = Mat4::scaling(0, 1, 1);
    EXPECT_FALSE(singular.inverse());
}

TEST(ColorTest, ConversionsRoundToNearestByte) {
    Color4F f(Color4B(255, 128, 0, 64));
    EXPECT_NEAR(f.g, 128 / 255.0f, 1e-6);
    EXPECT_EQ(Color4B(f), Color4B(255, 128, 0, 64));
    EXPECT_EQ(Color3B(Color4F::ORANGE), Color3B(255, 128, 0));
}

TEST(LogTest, SinkReceivesFormattedLines) {
    std::string seen;
    setLogSink([&](const std::string& line) { seen = line; });
    log("Scheduler: %s %d", "tick", 3);
    // The sink refers to the local string, so it is removed before that goes out of scope.
    setLogSink(nullptr);
    EXPECT_EQ(seen, "Scheduler: tick 3");
}
