#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Platform {

enum class CoreDispatcherPriority { Idle = -2, Low = -1, Normal = 0, High = 1 };
enum class CoreProcessEventsOption { ProcessOneAndAllPending, ProcessOneIfPresent, ProcessUntilQuit, ProcessAllIfPresent };

// A queue of work that one thread runs: the UI thread's dispatcher, or the input thread's.
// Any thread may post; the owning thread runs the work in processEvents, higher priority first,
// in posting order within a priority.
class CoreDispatcher {
public:
    using Work = std::function<void()>;

    void runAsync(CoreDispatcherPriority priority, Work work);

    // Runs queued work on the calling thread, which becomes the dispatcher's thread.
    // ProcessUntilQuit blocks until stopProcessEvents(); `idle` (if given) runs between waits
    // no longer than `idleTimeoutMs`, which lets the UI thread pump window events.
    void processEvents(CoreProcessEventsOption option, const std::function<void()>& idle = nullptr,
                       int idleTimeoutMs = 10);
    void stopProcessEvents();

    // Wakes a thread blocked in processEvents so it looks at its idle hook again.
    void wake();

    bool hasThreadAccess() const;
    size_t pendingCount() const;

private:
    bool popNext(Work& out);

    mutable std::mutex _mutex;
    std::condition_variable _cv;
    std::deque<Work> _queues[4];  // by priority, High first
    bool _quit = false;
    std::thread::id _owner;
};

}  // namespace Platform
