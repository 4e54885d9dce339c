#include "ThreadPool.h"

#include <exception>

#include "base/Log.h"

namespace Platform {

AsyncAction::~AsyncAction() {
    if (_thread.joinable()) {
        if (isCurrentThread())
            _thread.detach();
        else
            _thread.join();
    }
}

void AsyncAction::cancel() {
    AsyncStatus expected = AsyncStatus::Started;
    _status.compare_exchange_strong(expected, AsyncStatus::Canceled);
}

void AsyncAction::wait() {
    std::lock_guard<std::mutex> lock(_joinMutex);
    if (_thread.joinable() && !isCurrentThread()) _thread.join();
}

std::shared_ptr<AsyncAction> ThreadPool::runAsync(Work work, WorkItemPriority, WorkItemOptions) {
    auto action = std::make_shared<AsyncAction>();
    AsyncAction* raw = action.get();
    // The thread refers to the action through a raw pointer: the action joins the thread before it
    // goes away, so the pointer outlives every use.
    action->_thread = std::thread([raw, work = std::move(work)]() {
        try {
            work(*raw);
            AsyncStatus expected = AsyncStatus::Started;
            raw->_status.compare_exchange_strong(expected, AsyncStatus::Completed);
        } catch (const std::exception& e) {
            cocos2d::log("ThreadPool: work item failed: %s", e.what());
            raw->_status.store(AsyncStatus::Error);
        } catch (...) {
            cocos2d::log("ThreadPool: work item failed");
            raw->_status.store(AsyncStatus::Error);
        }
    });
    return action;
}

}  // namespace Platform
