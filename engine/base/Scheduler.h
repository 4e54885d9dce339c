#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"

namespace cocos2d {

// Timer callbacks get the time since their previous call (the interval for interval timers).
using ccSchedulerFunc = std::function<void(float)>;
// Member-function timers, as in `schedule(CC_SCHEDULE_SELECTOR(MyLayer::tick), 1.0f)`.
typedef void (Ref::*SEL_SCHEDULE)(float);
#define CC_SCHEDULE_SELECTOR(_SELECTOR) static_cast<cocos2d::SEL_SCHEDULE>(&_SELECTOR)
#define schedule_selector(_SELECTOR) CC_SCHEDULE_SELECTOR(_SELECTOR)

// Drives everything that happens over time. Each tick (update) runs, in this order:
//   1. per-frame updates by priority (lowest first; equal priorities in order of scheduling),
//   2. keyed timers, target by target in order of first scheduling, timers in order of scheduling,
//   3. functions posted with performFunctionInCocosThread.
// Targets are opaque pointers; pausing is per target. A timer's first tick after scheduling only
// starts its clock, so its delay and interval count from the following tick.
//
// Keys: scheduling a key that is live on the target only changes the interval of the existing
// timer. A timer on its last call (a once-timer, or the final repeat) is removed before its callback
// runs, so a callback that schedules its own key again gets a fresh timer.
class Scheduler : public Ref {
public:
    static constexpr int PRIORITY_SYSTEM = INT_MIN;
    static constexpr int PRIORITY_NON_SYSTEM_MIN = PRIORITY_SYSTEM + 1;

    Scheduler();
    ~Scheduler() override;

    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float timeScale) { _timeScale = timeScale; }

    // One tick: dt in seconds (scaled by the time scale).
    void update(float dt);

    // ---- keyed timers ---------------------------------------------------------------------------
    // interval 0 = every tick; repeat = extra calls after the first (CC_REPEAT_FOREVER = forever);
    // delay = time before the first call. `paused` applies only when the target is new.
    void schedule(const ccSchedulerFunc& callback, void* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(const ccSchedulerFunc& callback, void* target, float interval, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Member-function timers of a Ref target, keyed by the function's address. The target is
    // retained while its function runs.
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay, bool paused);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused);
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;
    static std::string keyForSelector(SEL_SCHEDULE selector);

    // ---- per-frame updates ----------------------------------------------------------------------
    // Calls target->update(dt) every tick. A Ref target is retained for the length of each call.
    template <class T>
    void scheduleUpdate(T* target, int priority, bool paused) {
        if constexpr (std::is_base_of_v<Ref, T>) {
            schedulePerFrame(
                [target](float dt) {
                    target->retain();
                    target->update(dt);
                    target->release();
                },
                target, priority, paused);
        } else {
            schedulePerFrame([target](float dt) { target->update(dt); }, target, priority, paused);
        }
    }
    // A per-frame callback; re-scheduling a target with a different priority replaces its entry.
    void schedulePerFrame(const ccSchedulerFunc& callback, void* target, int priority, bool paused);
    void unscheduleUpdate(void* target);

    // ---- whole targets --------------------------------------------------------------------------
    void unscheduleAllForTarget(void* target);
    // Everything, including system entries such as the action manager's update.
    void unscheduleAll();
    void unscheduleAllWithMinPriority(int minPriority);

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target);
    std::set<void*> pauseAllTargets();
    std::set<void*> pauseAllTargetsWithMinPriority(int minPriority);
    void resumeTargets(const std::set<void*>& targets);

    // ---- other threads --------------------------------------------------------------------------
    // Thread-safe: the function runs on the engine's thread at the end of the next tick.
    void performFunctionInCocosThread(std::function<void()> function);
    void removeAllFunctionsToBePerformedInCocosThread();

private:
    struct Timer;
    struct UpdateEntry;
    struct TargetEntry;

    TargetEntry* findTarget(const void* target) const;
    TargetEntry& targetFor(void* target, bool paused);
    Timer* findLiveTimer(const TargetEntry& entry, const std::string& key) const;
    void removeTimer(TargetEntry& entry, Timer& timer);
    void removeUpdate(TargetEntry& entry);
    void runTimer(TargetEntry& entry, const std::shared_ptr<Timer>& timer, float dt);
    void purge();

    float _timeScale = 1.0f;
    bool _inTick = false;

    // Every target with timers or an update; timers run in the order of this list.
    std::vector<std::unique_ptr<TargetEntry>> _targets;
    std::unordered_map<const void*, TargetEntry*> _targetIndex;
    // Per-frame updates sorted by priority, then order of scheduling.
    std::vector<std::shared_ptr<UpdateEntry>> _updates;
    uint64_t _updateSequence = 0;
    bool _needsPurge = false;

    std::mutex _performMutex;
    std::vector<std::function<void()>> _functionsToPerform;
};

}  // namespace cocos2d
