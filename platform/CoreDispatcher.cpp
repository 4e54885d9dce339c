/*
 * Work posted from any thread goes into one of four queues under a mutex, and the thread inside
 * processEvents takes it out and runs it. The queues are searched from High down for every item,
 * so High work posted meanwhile overtakes Low work already waiting. The option decides whether an
 * empty queue means waiting or returning.
 */
#include "CoreDispatcher.h"

#include <chrono>

namespace Platform {

namespace {
size_t queueIndex(CoreDispatcherPriority p) {
    switch (p) {
        case CoreDispatcherPriority::High:
            return 0;
        case CoreDispatcherPriority::Normal:
            return 1;
        case CoreDispatcherPriority::Low:
            return 2;
        default:
            return 3;
    }
}
}  // namespace

void CoreDispatcher::runAsync(CoreDispatcherPriority priority, Work work) {
    if (!work) return;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _queues[queueIndex(priority)].push_back(std::move(work));
    }
    _cv.notify_all();
}

// The caller must hold _mutex.
bool CoreDispatcher::popNext(Work& out) {
    for (auto& q : _queues) {
        if (!q.empty()) {
            out = std::move(q.front());
            q.pop_front();
            return true;
        }
    }
    return false;
}

void CoreDispatcher::processEvents(CoreProcessEventsOption option, const std::function<void()>& idle,
                                   int idleTimeoutMs) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _owner = std::this_thread::get_id();
        // Clears the stop of an earlier run, so the same dispatcher can be run again.
        if (option == CoreProcessEventsOption::ProcessUntilQuit) _quit = false;
    }
    bool ranOne = false;
    for (;;) {
        Work work;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            if (option == CoreProcessEventsOption::ProcessUntilQuit) {
                while (!_quit && !popNext(work)) {
                    if (idle) {
                        // The hook runs unlocked so that it can post work or stop the loop itself.
                        lock.unlock();
                        idle();
                        lock.lock();
                        // A post or stop made while the hook ran has sent its notification
                        // already; without this second look it would wait out the timeout.
                        if (_quit || popNext(work)) break;
                        _cv.wait_for(lock, std::chrono::milliseconds(idleTimeoutMs));
                    } else {
                        _cv.wait(lock);
                    }
                }
                // After a stop, work still queued stays there for a later call.
                if (_quit && !work) return;
            } else if (!popNext(work)) {
                if (option == CoreProcessEventsOption::ProcessOneAndAllPending && !ranOne) {
                    // The predicate itself takes the item, so the wait ends with work in hand.
                    // Only the first item is waited for; once one has run, an empty queue ends the
                    // call.
                    _cv.wait(lock, [&] { return popNext(work); });
                } else {
                    return;
                }
            }
        }
        // Runs without the lock, so the work may call back into this dispatcher.
        work();
        ranOne = true;
        if (option == CoreProcessEventsOption::ProcessOneIfPresent) return;
    }
}

void CoreDispatcher::stopProcessEvents() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _quit = true;
    }
    _cv.notify_all();
}

void CoreDispatcher::wake() { _cv.notify_all(); }

bool CoreDispatcher::hasThreadAccess() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _owner == std::this_thread::get_id();
}

size_t CoreDispatcher::pendingCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    size_t n = 0;
    for (const auto& q : _queues) n += q.size();
    return n;
}

}  // namespace Platform
