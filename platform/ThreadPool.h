#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Platform {

enum class AsyncStatus { Started, Completed, Canceled, Error };
enum class WorkItemPriority { Low = -1, Normal = 0, High = 1 };
enum class WorkItemOptions { None = 0, TimeSliced = 1 };

// A running work item. Cancelling only sets the status: the work looks at it and ends itself.
class AsyncAction {
public:
    ~AsyncAction();

    AsyncStatus status() const { return _status.load(); }
    void cancel();
    // Blocks until the work has returned (never from the work's own thread).
    void wait();
    bool isCurrentThread() const { return std::this_thread::get_id() == _thread.get_id(); }

private:
    friend class ThreadPool;
    std::atomic<AsyncStatus> _status{AsyncStatus::Started};
    std::thread _thread;
    std::mutex _joinMutex;
};

class ThreadPool {
public:
    using Work = std::function<void(AsyncAction& operation)>;

    // Starts `work` on a thread of its own. High-priority items ask the scheduler for a higher
    // priority where it allows it; on Linux both options map to an ordinary thread.
    static std::shared_ptr<AsyncAction> runAsync(Work work, WorkItemPriority priority = WorkItemPriority::Normal,
                                                 WorkItemOptions options = WorkItemOptions::None);
};

}  // namespace Platform
