#pragma once
// The producer side of a task that is not a coroutine: "the next click", "the first
// matching value", the end of a tween. Setting it resumes the awaiting coroutines
// synchronously, inside the call. Copies share one task. When the last copy goes
// away unset, the task is abandoned: it ends cancelled and coroutines still waiting
// on it are destroyed without running further. So keep the source with whoever
// will set it (the button's click list, the stream's subscription), not inside the
// coroutine that awaits it: a frame that holds the only copy of its own producer can
// never be freed.
#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/Tasks/Task.h"

namespace Engine {

template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _core(std::make_shared<Core>()) {}

    Task<T> GetTask() const { return Task<T>(_core->state); }
    bool IsCompleted() const { return _core->state->IsDone(); }

    template <class U = T>
        requires(!std::is_void_v<T> && std::is_convertible_v<U &&, T>)
    bool TrySetResult(U&& value) {
        auto state = _core->state;
        if (state->IsDone()) return false;
        state->value.emplace(std::forward<U>(value));
        state->MarkSucceeded();
        state->RunContinuations();
        return true;
    }
    bool TrySetResult()
        requires std::is_void_v<T>
    {
        auto state = _core->state;
        if (!state->MarkSucceeded()) return false;
        state->RunContinuations();
        return true;
    }
    bool TrySetException(std::exception_ptr error) {
        auto state = _core->state;
        if (!state->MarkFaulted(error)) return false;
        state->RunContinuations();
        return true;
    }
    bool TrySetCanceled() {
        auto state = _core->state;
        if (!state->MarkCanceled()) return false;
        state->RunContinuations();
        return true;
    }

    // As the Try… forms, but throw std::logic_error when the task has already ended.
    template <class U = T>
        requires(!std::is_void_v<T> && std::is_convertible_v<U &&, T>)
    void SetResult(U&& value) {
        if (!TrySetResult(std::forward<U>(value))) Already();
    }
    void SetResult()
        requires std::is_void_v<T>
    {
        if (!TrySetResult()) Already();
    }
    void SetException(std::exception_ptr error) {
        if (!TrySetException(error)) Already();
    }
    void SetCanceled() {
        if (!TrySetCanceled()) Already();
    }

private:
    struct Core {
        std::shared_ptr<Detail::TaskState<T>> state = std::make_shared<Detail::TaskState<T>>();
        Core() = default;
        Core(const Core&) = delete;
        Core& operator=(const Core&) = delete;
        ~Core() { state->Abandon(); }
    };
    [[noreturn]] static void Already() { throw std::logic_error("the task has already completed"); }

    std::shared_ptr<Core> _core;
};

}  // namespace Engine
