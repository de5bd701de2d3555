#pragma once
// Task<T>: a C++20 coroutine that starts running when called and runs until its
// first suspension, like an async method. It ends succeeded, faulted or cancelled
// (an OperationCanceledException ends it cancelled); `co_await` on it resumes the
// awaiting coroutine when it ends and returns its value or rethrows. A Task is a
// cheap shared handle: copies refer to the same run, several coroutines may await
// it, and dropping every handle does not stop it. The coroutine frame frees itself
// when the body ends.
//
// Forget(): fire-and-forget. Cancellation ends it silently; any other exception is
// written to the debug log (Engine::Log) when it happens. A task that is neither
// awaited nor forgotten keeps its exception to itself.
//
// A default-constructed Task counts as already succeeded (with T{}).
//
// Who owns a suspended frame: the wait it is suspended on. A delay or frame wait is
// held by the frame loop, a tween wait by the tween, an await on another task by
// that task's shared state. Task handles never own the frame. When the holder ends
// without resuming it (the loop is destroyed, the tween is gone), the frame is
// destroyed unresumed and its task ends cancelled; a cancelled token resumes it at
// once with OperationCanceledException. So a coroutine touching a component or a
// service passes that owner's destroy token or lifetime token to every wait, and
// after each resumption touches only what it holds by Ref or shared_ptr.
//
// Task is [[nodiscard]]: a call's task is awaited, kept, or Forget()-ed on purpose.
#include <coroutine>
#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/Core/CancellationToken.h"
#include "engine/Tasks/Detail/TaskState.h"

namespace Engine {

template <class T = void>
class Task;

namespace Detail {

template <class T>
class TaskPromise;

template <class T>
class TaskPromiseBase {
public:
    TaskPromiseBase() : state(std::make_shared<TaskState<T>>()) {}
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;
    // A frame destroyed while suspended (its wait went away) abandons its task.
    ~TaskPromiseBase() {
        if (!state->IsDone()) state->Abandon();
    }

    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> self) noexcept {
            // The frame goes first, then whoever waits runs on (this awaiter lived in it).
            auto keep = self.promise().state;
            self.destroy();
            keep->RunContinuations();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept { state->MarkFaulted(std::current_exception()); }

    std::shared_ptr<TaskState<T>> state;
};

template <class T>
class TaskPromise : public TaskPromiseBase<T> {
public:
    Task<T> get_return_object();
    template <class U>
        requires std::is_convertible_v<U&&, T>
    void return_value(U&& value) {
        this->state->value.emplace(std::forward<U>(value));
        this->state->MarkSucceeded();
    }
};

template <>
class TaskPromise<void> : public TaskPromiseBase<void> {
public:
    Task<void> get_return_object();
    void return_void() { state->MarkSucceeded(); }
};

template <class T>
struct TaskAwaiter {
    std::shared_ptr<TaskState<T>> state;
    bool await_ready() const noexcept { return !state || state->IsDone(); }
    void await_suspend(std::coroutine_handle<> waiter) { state->AddWaiter(waiter); }
    T await_resume() const {
        if constexpr (std::is_void_v<T>) {
            if (state) state->ThrowIfNotSucceeded();
        } else {
            if (!state) return T{};
            state->ThrowIfNotSucceeded();
            return *state->value;
        }
    }
};

}  // namespace Detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = Detail::TaskPromise<T>;
    using ValueType = T;

    Task() = default;
    explicit Task(std::shared_ptr<Detail::TaskState<T>> state) : _state(std::move(state)) {}

    TaskStatus Status() const { return _state ? _state->Status() : TaskStatus::Succeeded; }
    // Ended in any way (succeeded, faulted or cancelled).
    bool IsCompleted() const { return Status() != TaskStatus::Pending; }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    std::exception_ptr Exception() const { return _state ? _state->Exception() : nullptr; }

    void Forget() const {
        if (_state) _state->Forget();
    }

    // The value of a succeeded task; rethrows a fault or cancellation; throws
    // std::logic_error while it is still running.
    decltype(auto) Result() const {
        if (_state && !_state->IsDone()) throw std::logic_error("the task has not completed");
        if constexpr (std::is_void_v<T>) {
            if (_state) _state->ThrowIfNotSucceeded();
        } else {
            if (!_state) return T{};
            _state->ThrowIfNotSucceeded();
            return T(*_state->value);
        }
    }

    Detail::TaskAwaiter<T> operator co_await() const { return {_state}; }

    static Task Completed()
        requires std::is_void_v<T>
    {
        auto s = std::make_shared<Detail::TaskState<T>>();
        s->MarkSucceeded();
        return Task(std::move(s));
    }
    template <class U>
        requires(!std::is_void_v<T> && std::is_convertible_v<U &&, T>)
    static Task FromResult(U&& value) {
        auto s = std::make_shared<Detail::TaskState<T>>();
        s->value.emplace(std::forward<U>(value));
        s->MarkSucceeded();
        return Task(std::move(s));
    }
    static Task FromException(std::exception_ptr error) {
        auto s = std::make_shared<Detail::TaskState<T>>();
        s->MarkFaulted(error);
        return Task(std::move(s));
    }
    static Task FromCanceled() {
        auto s = std::make_shared<Detail::TaskState<T>>();
        s->MarkCanceled();
        return Task(std::move(s));
    }

    // For identity checks and adapters.
    const std::shared_ptr<Detail::TaskState<T>>& State() const { return _state; }

private:
    std::shared_ptr<Detail::TaskState<T>> _state;
};

namespace Detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(this->state);
}
inline Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(state);
}
}  // namespace Detail

}  // namespace Engine
