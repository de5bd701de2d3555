#pragma once
// The shared result of one task. Consumers (Task handles) and the one producer (the
// coroutine's promise or a completion source) share it. Whoever resumes a suspended
// coroutine owns that suspension: when the producer goes away without a result (a
// pending wait whose frame loop is destroyed, a completion source dropped unset), the
// state is "abandoned": it ends cancelled and the coroutine frames waiting on it are
// destroyed rather than resumed, so nothing leaks and no code runs during teardown.
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

namespace Detail {

class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    ~TaskStateBase();

    TaskStatus Status() const { return _status; }
    bool IsDone() const { return _status != TaskStatus::Pending; }
    std::exception_ptr Exception() const { return _exception; }

    void AddWaiter(std::coroutine_handle<> waiter) { _waiters.push_back(waiter); }

    // Producer side. Each returns false when the state was already done; none of them
    // resumes anything: call RunContinuations afterwards.
    bool MarkSucceeded();
    bool MarkFaulted(std::exception_ptr error);  // an OperationCanceledException marks it cancelled
    bool MarkCanceled();

    // Resumes the waiting coroutines (in the order they started waiting) and reports
    // the fault of a forgotten task.
    void RunContinuations();

    // The producer is gone without a result.
    void Abandon();

    // Fire-and-forget: cancellation stays silent, any other fault is logged.
    void Forget();

    // Rethrows the fault or cancellation.
    void ThrowIfNotSucceeded() const;

private:
    TaskStatus _status = TaskStatus::Pending;
    std::exception_ptr _exception;
    std::vector<std::coroutine_handle<>> _waiters;
    bool _forgotten = false;
    bool _reported = false;
};

template <class T>
class TaskState : public TaskStateBase {
public:
    std::optional<T> value;
};

template <>
class TaskState<void> : public TaskStateBase {};

}  // namespace Detail
}  // namespace Engine
