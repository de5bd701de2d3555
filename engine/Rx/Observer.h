#pragma once
// The three handlers of one subscription. A missing error handler rethrows the
// error into whoever raised it (the emitter); a missing completion handler ignores it.
#include <exception>
#include <functional>

namespace Engine {

template <class T>
struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void(std::exception_ptr)> onError;
    std::function<void()> onCompleted;

    void OnNext(const T& value) const {
        if (onNext) onNext(value);
    }
    void OnError(std::exception_ptr error) const {
        if (onError)
            onError(error);
        else
            std::rethrow_exception(error);
    }
    void OnCompleted() const {
        if (onCompleted) onCompleted();
    }
};

}  // namespace Engine
