/*
 * Checks how dynamically typed values and engine strings convert, copy and compare. Tables of
 * inputs drive the conversion checks, so a new case is one more row. The container test builds a
 * nested map, then changes, reassigns and moves it to show which objects share state. The string
 * test leaves its objects in the autorelease pool and empties that pool itself at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "EventTestSupport.h"
#include "cocos2d.h"

using namespace cocos2d;

TEST(ValueTest, ScalarConversions) {
    // Each row pairs a value with the result of every conversion. Float to int drops the fraction,
    // so 2.75 gives 2 and -0.5 gives 0, yet -0.5 is still true because it is not zero. Strings are
    // read as a leading number, so "12.5px" gives 12 and 12.5. As a bool, only "0" and "false" are
    // false among the strings here; the empty string is true.
    struct Case {
        Value v;
        Value::Type type;
        int i;
        float f;
        bool b;
        std::string s;
    } cases[] = {
        {Value(), Value::Type::NONE, 0, 0.0f, false, ""},
        {Value(static_cast<unsigned char>(200)), Value::Type::BYTE, 200, 200.0f, true, "200"},
        {Value(-7), Value::Type::INTEGER, -7, -7.0f, true, "-7"},
        {Value(7u), Value::Type::UNSIGNED, 7, 7.0f, true, "7"},
        {Value(2.75f), Value::Type::FLOAT, 2, 2.75f, true, "2.7500000"},
        {Value(-0.5), Value::Type::DOUBLE, 0, -0.5f, true, "-0.5000000000000000"},
        {Value(true), Value::Type::BOOLEAN, 1, 1.0f, true, "true"},
        {Value(false), Value::Type::BOOLEAN, 0, 0.0f, false, "false"},
        {Value("12.5px"), Value::Type::STRING, 12, 12.5f, true, "12.5px"},
        {Value("0"), Value::Type::STRING, 0, 0.0f, false, "0"},
        {Value("false"), Value::Type::STRING, 0, 0.0f, false, "false"},
        {Value(""), Value::Type::STRING, 0, 0.0f, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(c.v.getType(), c.type);
        EXPECT_EQ(c.v.asInt(), c.i);
        EXPECT_FLOAT_EQ(c.v.asFloat(), c.f);
        EXPECT_EQ(c.v.asBool(), c.b);
        EXPECT_EQ(c.v.asString(), c.s);
    }
}

TEST(ValueTest, ContainersCopyDeeplyAndCompareByContent) {
    ValueMap params{{"fields", Value("id,name")}, {"limit", Value(25)}};
    params["nested"] = Value(ValueVector{Value(1), Value(ValueMap{{"k", Value("v")}})});
    Value original(params);
    Value copy = original;
    EXPECT_EQ(copy, original);
    // Writing through the copy must leave the original's limit at 25, which fails if the two share
    // one map.
    copy.asValueMap()["limit"] = Value(26);
    EXPECT_NE(copy, original);
    EXPECT_EQ(original.asValueMap().at("limit").asInt(), 25);

    // Assigning a value from inside its own container must not read freed storage.
    Value inner = original.asValueMap().at("nested");
    inner = inner.asValueVector()[1];
    EXPECT_EQ(inner.asValueMap().at("k").asString(), "v");

    Value moved(std::move(copy));
    // Reading copy after the move is deliberate: a moved-from value has to be null.
    EXPECT_TRUE(copy.isNull());
    // The three keys are fields, limit and nested.
    EXPECT_EQ(moved.asValueMap().size(), 3u);

    // Capture starts here so that the count below covers just the two mismatched reads.
    LogCapture logs;
    EXPECT_TRUE(Value(5).asValueMap().empty());  // not a map: empty, one log line, no crash
    EXPECT_TRUE(Value("x").asValueVector().empty());
    EXPECT_EQ(logs.lines.size(), 2u);
}

TEST(StringTest, CreateFormatAndRead) {
    auto* s = __String::createWithFormat("%s-%d", "track", 12);
    EXPECT_STREQ(s->getCString(), "track-12");
    EXPECT_EQ(s->length(), 8);
    EXPECT_EQ(s->compare("track-12"), 0);
    EXPECT_LT(s->compare("zzz"), 0);
    EXPECT_TRUE(PoolManager::getInstance()->isObjectInPools(s));

    // Unlike the value table above, an empty string is false here.
    struct Case {
        const char* text;
        int i;
        float f;
        bool b;
    } cases[] = {{"42", 42, 42.0f, true}, {"3.5", 3, 3.5f, true},    {"abc", 0, 0.0f, true},
                 {"0", 0, 0.0f, false},   {"false", 0, 0.0f, false}, {"", 0, 0.0f, false}};
    for (const auto& c : cases) {
        auto* v = __String::create(c.text);
        EXPECT_EQ(v->intValue(), c.i) << c.text;
        EXPECT_FLOAT_EQ(v->floatValue(), c.f) << c.text;
        EXPECT_EQ(v->boolValue(), c.b) << c.text;
    }
    // No main loop runs in this test, so the pool is cleared by hand; s must not be used after
    // this.
    PoolManager::getInstance()->getCurrentPool()->clear();
}
