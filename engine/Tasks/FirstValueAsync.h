#pragma once
// The first value of a stream (optionally the first that passes a test), as a task.
// The subscription ends with the first match, an error (which faults the task), the
// stream's completion without a match (std::out_of_range "sequence contains no
// elements"), or the token's cancellation (which cancels the task, inside Cancel).
// A value delivered during the subscription itself (a reactive property's current
// value) counts.
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/Core/CancellationToken.h"
#include "engine/Rx/IReadOnlyReactiveProperty.h"
#include "engine/Rx/Observable.h"
#include "engine/Rx/Subject.h"
#include "engine/Tasks/TaskCompletionSource.h"

namespace Engine {

template <class T>
Task<T> FirstValueAsync(Observable<T> source, std::type_identity_t<std::function<bool(const T&)>> predicate,
                        CancellationToken token = {}) {
    if (token.IsCancellationRequested()) return Task<T>::FromCanceled();
    // Owned by the subscription's handlers, so it lives exactly as long as the source
    // can still deliver; the token's callback refers to it weakly.
    struct Operation {
        TaskCompletionSource<T> completion;
        Disposable subscription;
        CancellationRegistration registration;
        bool done = false;
        void Finish() {
            done = true;
            registration.Dispose();
            if (auto s = std::move(subscription)) s->Dispose();
        }
    };
    auto op = std::make_shared<Operation>();
    auto task = op->completion.GetTask();
    auto subscription = source.Subscribe(Observer<T>{
        [op, predicate](const T& value) {
            if (op->done) return;
            bool match = true;
            try {
                if (predicate) match = predicate(value);
            } catch (...) {
                op->Finish();
                op->completion.TrySetException(std::current_exception());
                return;
            }
            if (!match) return;
            op->Finish();
            op->completion.TrySetResult(value);
        },
        [op](std::exception_ptr error) {
            if (op->done) return;
            op->Finish();
            op->completion.TrySetException(error);
        },
        [op] {
            if (op->done) return;
            op->Finish();
            op->completion.TrySetException(std::make_exception_ptr(std::out_of_range("sequence contains no elements")));
        }});
    if (op->done) {
        subscription->Dispose();
        return task;
    }
    op->subscription = std::move(subscription);
    if (token.CanBeCanceled()) {
        std::weak_ptr<Operation> weak = op;
        op->registration = token.Register([weak] {
            if (auto o = weak.lock()) {
                if (o->done) return;
                o->Finish();
                o->completion.TrySetCanceled();
            }
        });
    }
    return task;
}

template <class T>
Task<T> FirstValueAsync(Observable<T> source, CancellationToken token = {}) {
    return FirstValueAsync<T>(std::move(source), std::function<bool(const T&)>{}, std::move(token));
}

// Reactive properties hand over their current value at once, so a current value that
// passes ends the wait in the call itself.
template <class T>
Task<T> FirstValueAsync(const IReadOnlyReactiveProperty<T>& property,
                        std::type_identity_t<std::function<bool(const T&)>> predicate, CancellationToken token = {}) {
    return FirstValueAsync<T>(property.AsObservable(), std::move(predicate), std::move(token));
}
template <class T>
Task<T> FirstValueAsync(const IReadOnlyReactiveProperty<T>& property, CancellationToken token = {}) {
    return FirstValueAsync<T>(property.AsObservable(), std::move(token));
}
template <class T>
Task<T> FirstValueAsync(const Subject<T>& subject, std::type_identity_t<std::function<bool(const T&)>> predicate,
                        CancellationToken token = {}) {
    return FirstValueAsync<T>(subject.AsObservable(), std::move(predicate), std::move(token));
}
template <class T>
Task<T> FirstValueAsync(const Subject<T>& subject, CancellationToken token = {}) {
    return FirstValueAsync<T>(subject.AsObservable(), std::move(token));
}

}  // namespace Engine
