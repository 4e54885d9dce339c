/*
 * Shared macros for deleting and reference counting, asserts, two-phase creation, bound member
 * callbacks, angle conversion and accessor generation. They are plain text substitution, so
 * arguments with side effects need care where a macro uses them more than once.
 */
#pragma once

#include <functional>
#include <new>

// The argument is evaluated twice and must be assignable. The do/while wrapper makes the macro a
// single statement, so it works in an if/else without braces.
#define CC_SAFE_DELETE(p) \
    do {                  \
        delete (p);       \
        (p) = nullptr;    \
    } while (0)
#define CC_SAFE_DELETE_ARRAY(p) \
    do {                        \
        delete[] (p);           \
        (p) = nullptr;          \
    } while (0)
// Leaves the pointer unchanged; where it stays in use afterwards, CC_SAFE_RELEASE_NULL also clears
// it.
#define CC_SAFE_RELEASE(p) \
    do {                   \
        if (p) (p)->release(); \
    } while (0)
#define CC_SAFE_RELEASE_NULL(p) \
    do {                        \
        if (p) {                \
            (p)->release();     \
            (p) = nullptr;      \
        }                       \
    } while (0)
#define CC_SAFE_RETAIN(p) \
    do {                  \
        if (p) (p)->retain(); \
    } while (0)
// Has no do/while wrapper, because break would then leave only that wrapper and not the caller's
// loop.
#define CC_BREAK_IF(cond) \
    if (cond) break
#define CC_UNUSED_PARAM(x) (void)(x)
// With NDEBUG defined the condition is not evaluated at all, so it must have no side effects.
#define CC_ASSERT(cond) assert(cond)
#define CCASSERT(cond, msg) assert((cond) && msg)

// Two-phase creation: new, init(), autorelease; null when init fails.
#define CREATE_FUNC(__TYPE__)                      \
    static __TYPE__* create() {                    \
        __TYPE__* pRet = new (std::nothrow) __TYPE__(); \
        if (pRet && pRet->init()) {                \
            pRet->autorelease();                   \
            return pRet;                           \
        }                                          \
        delete pRet;                               \
        return nullptr;                            \
    }

// The number in the name counts the arguments supplied at call time; extra macro arguments are
// bound after them. CC_CALLBACK_1(A::f, obj, 7) called with x runs obj->f(x, 7). A raw pointer
// target is stored without being retained.
#define CC_CALLBACK_0(__selector__, __target__, ...) std::bind(&__selector__, __target__, ##__VA_ARGS__)
#define CC_CALLBACK_1(__selector__, __target__, ...) \
    std::bind(&__selector__, __target__, std::placeholders::_1, ##__VA_ARGS__)
#define CC_CALLBACK_2(__selector__, __target__, ...) \
    std::bind(&__selector__, __target__, std::placeholders::_1, std::placeholders::_2, ##__VA_ARGS__)
#define CC_CALLBACK_3(__selector__, __target__, ...)                                                  \
    std::bind(&__selector__, __target__, std::placeholders::_1, std::placeholders::_2, \
              std::placeholders::_3, ##__VA_ARGS__)

#define CC_DEGREES_TO_RADIANS(__ANGLE__) ((__ANGLE__)*0.01745329252f)
#define CC_RADIANS_TO_DEGREES(__ANGLE__) ((__ANGLE__)*57.29577951f)

// A reserved marker, not a count: Scheduler compares the repeat value with it for equality.
#define CC_REPEAT_FOREVER (UINT_MAX - 1)
#define kRepeatForever CC_REPEAT_FOREVER

// Leaves the access level at public, so members declared after it are public too.
// CC_SYNTHESIZE(int, _hp, Hp) declares _hp with getHp() and setHp().
#define CC_SYNTHESIZE(varType, varName, funName)           \
protected:                                                 \
    varType varName;                                       \
                                                           \
public:                                                    \
    virtual varType get##funName(void) const { return varName; } \
    virtual void set##funName(varType var) { varName = var; }

#define NS_CC_BEGIN namespace cocos2d {
#define NS_CC_END }
#define USING_NS_CC using namespace cocos2d
