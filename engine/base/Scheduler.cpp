/*
 * Drives time-based callbacks from update(), which runs per-frame updates by priority, then keyed
 * timers target by target, then functions queued by other threads. Each scheduled address has one
 * TargetEntry holding its pause flag, timers and update, and an index finds it by address.
 * Callbacks may change the schedule during a tick, since purge() tidies the lists only once the
 * outermost tick is over. Targets are raw pointers that are not kept alive here, so they must be
 * unscheduled before they die. Only the function queue is locked; everything else belongs to one
 * thread.
 */
#include "base/Scheduler.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/Log.h"
#include "base/Macros.h"

namespace cocos2d {

struct Scheduler::Timer {
    std::string key;
    ccSchedulerFunc callback;
    float interval = 0.0f;
    unsigned int repeat = 0;
    float delay = 0.0f;
    bool runForever = false;
    // True until the delayed first call has been made; from then on the timer follows its
    // interval.
    bool useDelay = false;
    // -1 until the first tick after scheduling, which only starts the clock.
    float elapsed = -1.0f;
    unsigned int timesExecuted = 0;
    bool removed = false;

    // repeat counts the calls after the first one: with repeat 2 the timer is exhausted once
    // timesExecuted is 3, and with repeat 0 after a single call.
    bool isExhausted() const { return !runForever && timesExecuted > repeat; }
};

struct Scheduler::UpdateEntry {
    void* target = nullptr;
    int priority = 0;
    uint64_t sequence = 0;
    ccSchedulerFunc callback;
    // Raw back pointer for reading the pause flag. It stays valid because an entry with a live
    // update is never purged.
    TargetEntry* owner = nullptr;
    bool removed = false;
};

// Held through unique_ptr in _targets, so its address stays the same when that vector grows. The
// index, UpdateEntry::owner and a running tick all rely on this.
struct Scheduler::TargetEntry {
    void* target = nullptr;
    bool paused = false;
    std::vector<std::shared_ptr<Timer>> timers;
    std::shared_ptr<UpdateEntry> update;

    bool hasLiveEntries() const {
        // removeUpdate() resets this pointer at once, so a non-null update is a live one; timers
        // need their flag checked.
        if (update) return true;
        for (const auto& t : timers)
            if (!t->removed) return true;
        return false;
    }
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

// ---- lookup -------------------------------------------------------------------------------------

Scheduler::TargetEntry* Scheduler::findTarget(const void* target) const {
    auto it = _targetIndex.find(target);
    return it == _targetIndex.end() ? nullptr : it->second;
}

// Finds or creates the entry for a target. The paused argument counts only for a new or emptied
// entry; a target with something live keeps its current state.
Scheduler::TargetEntry& Scheduler::targetFor(void* target, bool paused) {
    if (TargetEntry* entry = findTarget(target)) {
        // An entry whose timers and update are all gone counts as new (its address may even belong
        // to a new object by now).
        if (!entry->hasLiveEntries()) entry->paused = paused;
        return *entry;
    }
    auto entry = std::make_unique<TargetEntry>();
    entry->target = target;
    entry->paused = paused;
    TargetEntry* raw = entry.get();
    _targets.push_back(std::move(entry));
    _targetIndex[target] = raw;
    return *raw;
}

// Skips removed timers, which stay in the list until the purge, so a key can be scheduled again
// right after it was unscheduled.
Scheduler::Timer* Scheduler::findLiveTimer(const TargetEntry& entry, const std::string& key) const {
    for (const auto& t : entry.timers)
        if (!t->removed && t->key == key) return t.get();
    return nullptr;
}

// Removal only marks entries; they are dropped at the end of the next tick, so a tick in progress
// never sees its lists shrink.
void Scheduler::removeTimer(TargetEntry& /*entry*/, Timer& timer) {
    if (timer.removed) return;
    timer.removed = true;
    _needsPurge = true;
}

void Scheduler::removeUpdate(TargetEntry& entry) {
    if (!entry.update) return;
    // The flag is for _updates and for the tick's copy of it, which still hold this entry after
    // the owner lets go of it.
    entry.update->removed = true;
    entry.update.reset();
    _needsPurge = true;
}

// ---- keyed timers -------------------------------------------------------------------------------

void Scheduler::schedule(const ccSchedulerFunc& callback, void* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
    if (!target || !callback) {
        log("Scheduler::schedule: target and callback must not be null (key %s)", key.c_str());
        return;
    }
    if (key.empty()) {
        log("Scheduler::schedule: key must not be empty");
        return;
    }
    TargetEntry& entry = targetFor(target, paused);
    if (Timer* live = findLiveTimer(entry, key)) {
        // For a key that is already live only the interval changes; the new callback, repeat,
        // delay and paused values are ignored. To replace them, unschedule the key first.
        live->interval = interval;
        return;
    }
    auto timer = std::make_shared<Timer>();
    timer->key = key;
    timer->callback = callback;
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    timer->runForever = (repeat == CC_REPEAT_FOREVER);
    timer->useDelay = delay > 0.0f;
    entry.timers.push_back(std::move(timer));
}

void Scheduler::schedule(const ccSchedulerFunc& callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(callback, target, interval, CC_REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (!target) return;
    TargetEntry* entry = findTarget(target);
    if (!entry) return;
    if (Timer* t = findLiveTimer(*entry, key)) removeTimer(*entry, *t);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    if (!target) return false;
    TargetEntry* entry = findTarget(target);
    return entry && findLiveTimer(*entry, key) != nullptr;
}

// Turns the bytes of the member function pointer into a text key, two hex digits a byte (10 gives
// "0a"), so that selectors can share the string-keyed timers.
std::string Scheduler::keyForSelector(SEL_SCHEDULE selector) {
    unsigned char bytes[sizeof(SEL_SCHEDULE)];
    std::memcpy(bytes, &selector, sizeof(bytes));
    std::string key = "__selector_";
    char hex[3];
    for (unsigned char b : bytes) {
        std::snprintf(hex, sizeof(hex), "%02x", b);
        key += hex;
    }
    return key;
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused) {
    if (!selector || !target) {
        log("Scheduler::schedule: selector and target must not be null");
        return;
    }
    schedule(
        [target, selector](float dt) {
            // The timer holds no reference between calls. This one keeps the target alive if the
            // selector drops the last other reference.
            target->retain();
            (target->*selector)(dt);
            target->release();
        },
        target, interval, repeat, delay, paused, keyForSelector(selector));
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused) {
    schedule(selector, target, interval, CC_REPEAT_FOREVER, 0.0f, paused);
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) {
    if (selector) unschedule(keyForSelector(selector), target);
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const {
    return selector && isScheduled(keyForSelector(selector), target);
}

// ---- per-frame updates --------------------------------------------------------------------------

void Scheduler::schedulePerFrame(const ccSchedulerFunc& callback, void* target, int priority, bool paused) {
    if (!target || !callback) {
        log("Scheduler::scheduleUpdate: target and callback must not be null");
        return;
    }
    TargetEntry& entry = targetFor(target, paused);
    if (entry.update) {
        // The same priority means nothing to do, and the old callback stays. Another priority
        // removes the update and adds a new one, which goes behind those already at that priority.
        if (entry.update->priority == priority) return;
        removeUpdate(entry);
    }
    auto update = std::make_shared<UpdateEntry>();
    update->target = target;
    update->priority = priority;
    update->sequence = ++_updateSequence;
    update->callback = callback;
    update->owner = &entry;
    // Keeps _updates sorted by priority, then by order of scheduling. With priorities 0, 0, 5 in
    // the list, a new 0 has the highest sequence and goes in at index 2.
    auto pos = std::upper_bound(_updates.begin(), _updates.end(), update,
                                [](const std::shared_ptr<UpdateEntry>& a, const std::shared_ptr<UpdateEntry>& b) {
                                    return a->priority < b->priority ||
                                           (a->priority == b->priority && a->sequence < b->sequence);
                                });
    _updates.insert(pos, update);
    entry.update = std::move(update);
}

void Scheduler::unscheduleUpdate(void* target) {
    if (TargetEntry* entry = findTarget(target)) removeUpdate(*entry);
}

// ---- whole targets ------------------------------------------------------------------------------

void Scheduler::unscheduleAllForTarget(void* target) {
    TargetEntry* entry = findTarget(target);
    if (!entry) return;
    for (auto& t : entry->timers) removeTimer(*entry, *t);
    removeUpdate(*entry);
}

void Scheduler::unscheduleAll() {
    unscheduleAllWithMinPriority(PRIORITY_SYSTEM);
    // During a tick the purge must wait, because update() is walking _targets by index and holds
    // raw entry pointers.
    if (!_inTick) purge();
}

void Scheduler::unscheduleAllWithMinPriority(int minPriority) {
    for (auto& entry : _targets) {
        // Timers have no priority, so they are removed whatever minPriority is; only updates are
        // filtered by it.
        for (auto& t : entry->timers) removeTimer(*entry, *t);
        if (entry->update && entry->update->priority >= minPriority) removeUpdate(*entry);
    }
}

void Scheduler::pauseTarget(void* target) {
    // Does nothing for a target without an entry; the pause is not remembered for later
    // scheduling.
    if (TargetEntry* entry = findTarget(target)) entry->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    if (TargetEntry* entry = findTarget(target)) entry->paused = false;
}

bool Scheduler::isTargetPaused(void* target) {
    TargetEntry* entry = findTarget(target);
    return entry && entry->paused;
}

std::set<void*> Scheduler::pauseAllTargets() { return pauseAllTargetsWithMinPriority(PRIORITY_SYSTEM); }

// The pause flag belongs to the whole target, so one live timer is enough to pause its update as
// well, even one below minPriority. The answer includes targets that were already paused.
std::set<void*> Scheduler::pauseAllTargetsWithMinPriority(int minPriority) {
    std::set<void*> paused;
    for (auto& entry : _targets) {
        if (!entry->hasLiveEntries()) continue;
        bool hasTimers = false;
        for (const auto& t : entry->timers) hasTimers = hasTimers || !t->removed;
        if (hasTimers || (entry->update && entry->update->priority >= minPriority)) {
            entry->paused = true;
            paused.insert(entry->target);
        }
    }
    return paused;
}

void Scheduler::resumeTargets(const std::set<void*>& targets) {
    for (void* target : targets) resumeTarget(target);
}

// ---- other threads ------------------------------------------------------------------------------

void Scheduler::performFunctionInCocosThread(std::function<void()> function) {
    if (!function) return;
    // Only the queue is touched under this lock, which is what lets other threads call this
    // method.
    std::lock_guard<std::mutex> lock(_performMutex);
    _functionsToPerform.push_back(std::move(function));
}

void Scheduler::removeAllFunctionsToBePerformedInCocosThread() {
    std::lock_guard<std::mutex> lock(_performMutex);
    _functionsToPerform.clear();
}

// ---- the tick -----------------------------------------------------------------------------------

void Scheduler::runTimer(TargetEntry& entry, const std::shared_ptr<Timer>& timer, float dt) {
    Timer& t = *timer;
    // The first tick only sets the clock to 0; its dt covers time before the timer was scheduled
    // and is not counted.
    if (t.elapsed < 0.0f) {
        t.elapsed = 0.0f;
        t.timesExecuted = 0;
        return;
    }
    t.elapsed += dt;

    // The last call removes the timer before the callback runs: the callback may schedule the same
    // key again and must get a fresh timer.
    auto fire = [&](float value) {
        ++t.timesExecuted;
        if (t.isExhausted()) removeTimer(entry, t);
        t.callback(value);
    };

    // With delay 1 and interval 0.5, a tick that brings elapsed to 1.25 fires once with 1 and
    // leaves 0.25. A next tick of 1.0 makes that 1.25 again, which fires twice with 0.5 and
    // carries 0.25 over.
    if (t.useDelay) {
        if (t.elapsed < t.delay) return;
        t.useDelay = false;
        t.elapsed -= t.delay;
        fire(t.delay);
        // Without a positive interval the timer runs once a tick, so it stops here; the time left
        // over is added to the next tick.
        if (t.removed || t.interval <= 0.0f) return;
    }

    // A zero or negative interval becomes all the time elapsed, giving one call a tick. The value
    // is fixed for this loop, so an interval changed by the callback applies from the next tick.
    const float interval = t.interval > 0.0f ? t.interval : t.elapsed;
    // Catches up after a long tick with one call for each full interval. The flags are read again
    // each time because the callback may have removed the timer or paused its target.
    while (t.elapsed >= interval && !t.removed && !entry.paused) {
        t.elapsed -= interval;
        fire(interval);
        // When dt is 0, a timer without an interval has both values at 0, and the loop condition
        // would stay true without this exit.
        if (t.elapsed <= 0.0f) break;
    }
}

void Scheduler::update(float dt) {
    // A callback may call update() again; only the outermost call may clear _inTick and purge, as
    // the outer loops still use the lists.
    const bool outerTick = !_inTick;
    _inTick = true;
    dt *= _timeScale;

    // 1. per-frame updates; a copy of the list keeps entries (and their callbacks) alive while they run,
    //    and entries added during the tick start in the next one.
    if (!_updates.empty()) {
        std::vector<std::shared_ptr<UpdateEntry>> updates = _updates;
        for (const auto& u : updates) {
            // Checked just before each call, since an earlier callback in this tick may have
            // removed or paused an entry that is still in the copy.
            if (u->removed || u->owner->paused) continue;
            u->callback(dt);
        }
    }

    // 2. keyed timers; targets and timers added during the tick are reached in the same tick (their
    //    first tick only starts their clock).
    for (size_t ti = 0; ti < _targets.size(); ++ti) {
        TargetEntry* entry = _targets[ti].get();
        for (size_t i = 0; i < entry->timers.size(); ++i) {
            if (entry->paused) break;
            // The shared_ptr is copied because a callback may add timers to this target, which can
            // reallocate the vector and would leave a reference into it dangling.
            std::shared_ptr<Timer> timer = entry->timers[i];
            if (timer->removed) continue;
            runTimer(*entry, timer, dt);
        }
    }

    // 3. functions posted from other threads
    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> lock(_performMutex);
        // Swapping the queue out lets the functions run without the lock. A function may therefore
        // post another one, which waits for the next tick.
        functions.swap(_functionsToPerform);
    }
    for (auto& f : functions) f();

    if (outerTick) {
        _inTick = false;
        if (_needsPurge) purge();
    }
}

void Scheduler::purge() {
    _needsPurge = false;
    // Updates go first, so that no removed update is left pointing at an owner deleted below.
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(),
                                  [](const std::shared_ptr<UpdateEntry>& u) { return u->removed; }),
                   _updates.end());
    for (auto& entry : _targets) {
        auto& timers = entry->timers;
        timers.erase(std::remove_if(timers.begin(), timers.end(),
                                    [](const std::shared_ptr<Timer>& t) { return t->removed; }),
                     timers.end());
    }
    // Closes the gaps in place and keeps the order of targets: for live, empty, live, the third
    // entry moves to index 1 and the list is cut to 2. Emptied targets also leave the index, so a
    // later object at the same address gets a fresh entry.
    size_t kept = 0;
    for (size_t i = 0; i < _targets.size(); ++i) {
        if (_targets[i]->hasLiveEntries()) {
            if (kept != i) _targets[kept] = std::move(_targets[i]);
            ++kept;
        } else {
            _targetIndex.erase(_targets[i]->target);
            _targets[i].reset();
        }
    }
    _targets.resize(kept);
}

}  // namespace cocos2d
