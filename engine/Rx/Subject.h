#pragma once
// A stream that the owner pushes into. Its subscribers live in shared storage, so
// the observables it hands out (and their subscriptions) may outlive it. Delivery is
// synchronous, in subscription order, on a snapshot of the subscribers: a handler may
// subscribe (the new subscriber sees the next value), dispose (itself or another that
// has not been reached yet, which is then skipped) or emit again (nested delivery,
// finished before the outer one goes on). After OnCompleted or OnError nothing more
// is delivered and a new subscriber is told at once. When the subject is destroyed its
// subscribers are released silently (nothing could reach them any more).
#include <memory>
#include <type_traits>

#include "engine/Rx/Detail/SubjectCore.h"
#include "engine/Rx/Observable.h"

namespace Engine {

template <class T>
class Subject {
public:
    Subject() : _core(std::make_shared<Detail::SubjectCore<T>>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    // Its observables stay valid, but with the subject gone nothing can arrive, so the
    // subscribers are released (without a completion).
    ~Subject() { _core->OwnerGone(); }

    void OnNext(const T& value) { _core->OnNext(value); }
    void OnNext()
        requires std::is_same_v<T, Unit>
    {
        _core->OnNext(Unit{});
    }
    void OnError(std::exception_ptr error) { _core->OnError(error); }
    void OnCompleted() { _core->OnCompleted(); }

    Observable<T> AsObservable() const {
        return Observable<T>([core = _core](Observer<T> observer) {
            Disposable subscription;
            core->Add(std::move(observer), subscription);
            return subscription;
        });
    }
    operator Observable<T>() const { return AsObservable(); }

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

    bool HasObservers() const { return _core->HasObservers(); }
    std::size_t ObserverCount() const { return _core->ObserverCount(); }

private:
    std::shared_ptr<Detail::SubjectCore<T>> _core;
};

}  // namespace Engine
