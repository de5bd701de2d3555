#pragma once
// Read access to a reactive property: its current value and its stream, which hands
// each new subscriber the current value at once and then every published change.
#include "engine/Rx/Observable.h"

namespace Engine {

template <class T>
class IReadOnlyReactiveProperty {
public:
    virtual ~IReadOnlyReactiveProperty() = default;
    virtual const T& Value() const = 0;
    virtual Observable<T> AsObservable() const = 0;

    [[nodiscard]] Disposable Subscribe(Observer<T> observer) const { return AsObservable().Subscribe(std::move(observer)); }
    [[nodiscard]] Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void(std::exception_ptr)> onError = {},
                         std::function<void()> onCompleted = {}) const {
        return AsObservable().Subscribe(std::move(onNext), std::move(onError), std::move(onCompleted));
    }
    template <class F>
        requires(std::invocable<F&> && !std::invocable<F&, const T&>)
    [[nodiscard]] Disposable Subscribe(F onNext) const {
        return AsObservable().Subscribe(std::move(onNext));
    }
    operator Observable<T>() const { return AsObservable(); }
};

}  // namespace Engine
