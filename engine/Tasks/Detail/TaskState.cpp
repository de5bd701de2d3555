/*
 * Takes a task's shared result from pending to one final status, then settles the coroutines
 * waiting on it. The first outcome recorded wins. The Mark methods leave the waiters alone until
 * RunContinuations resumes them, while Abandon cancels and destroys them in one call.
 */
#include "engine/Tasks/Detail/TaskState.h"

#include "engine/Core/CancellationToken.h"
#include "engine/Core/Log.h"

namespace Engine::Detail {

TaskStateBase::~TaskStateBase() = default;

bool TaskStateBase::MarkSucceeded() {
    if (IsDone()) return false;
    _status = TaskStatus::Succeeded;
    return true;
}

bool TaskStateBase::MarkFaulted(std::exception_ptr error) {
    if (IsDone()) return false;
    bool canceled = false;
    // Rethrowing reveals the type behind the pointer, which must not be null.
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        canceled = true;
    } catch (...) {
    }
    _status = canceled ? TaskStatus::Canceled : TaskStatus::Faulted;
    _exception = error;
    return true;
}

bool TaskStateBase::MarkCanceled() {
    if (IsDone()) return false;
    _status = TaskStatus::Canceled;
    _exception = std::make_exception_ptr(OperationCanceledException());
    return true;
}

void TaskStateBase::RunContinuations() {
    if (_forgotten && _status == TaskStatus::Faulted && !_reported) {
        _reported = true;
        Log::Exception("fire-and-forget task", _exception);
    }
    // Moved to a local first, because a resumed coroutine may add waiters or release this state;
    // no member is touched once the loop starts.
    auto waiters = std::move(_waiters);
    _waiters.clear();
    for (auto waiter : waiters) waiter.resume();
}

void TaskStateBase::Abandon() {
    if (IsDone()) return;
    _status = TaskStatus::Canceled;
    _exception = std::make_exception_ptr(OperationCanceledException());
    auto waiters = std::move(_waiters);
    _waiters.clear();
    for (auto waiter : waiters) waiter.destroy();
}

void TaskStateBase::Forget() {
    _forgotten = true;
    // Handles a fault that came before Forget; RunContinuations logs a later one.
    if (_status == TaskStatus::Faulted && !_reported) {
        _reported = true;
        Log::Exception("fire-and-forget task", _exception);
    }
}

void TaskStateBase::ThrowIfNotSucceeded() const {
    if (_status == TaskStatus::Succeeded) return;
    if (_exception) std::rethrow_exception(_exception);
    // Reached when no exception is stored, as while still pending.
    throw OperationCanceledException();
}

}  // namespace Engine::Detail
