#pragma once
// Shared storage of a reactive property: its value and its subscribers. A new
// subscriber is added first and then handed the current value, so a value set from
// inside that first delivery still reaches it.
#include <concepts>
#include <memory>

#include "engine/Rx/Detail/SubjectCore.h"
#include "engine/Rx/Observable.h"

namespace Engine::Detail {

template <class T>
class PropertyCore {
public:
    explicit PropertyCore(T value) : _value(std::move(value)), _subject(std::make_shared<SubjectCore<T>>()) {}

    const T& Value() const { return _value; }

    // Publishes only a change; types without == always publish.
    void SetIfChanged(T value) {
        if constexpr (std::equality_comparable<T>) {
            if (_value == value) return;
        }
        SetAndNotify(std::move(value));
    }

    void SetAndNotify(T value) {
        _value = std::move(value);
        // A copy: a handler may assign again while this delivery runs.
        T current = _value;
        auto subject = _subject;  // a handler may destroy the property
        subject->OnNext(current);
    }

    static Observable<T> MakeObservable(const std::shared_ptr<PropertyCore>& core) {
        return Observable<T>([core](Observer<T> observer) -> Disposable {
            Disposable subscription;
            if (core->_subject->IsOwnerGone()) {  // the value stays readable, but never changes again
                T current = core->_value;
                observer.OnNext(current);
                return EmptyDisposable();
            }
            auto entry = core->_subject->Add(std::move(observer), subscription);
            if (!entry) return subscription;
            try {
                T current = core->_value;
                if (entry->live) entry->observer.OnNext(current);
            } catch (...) {
                subscription->Dispose();
                throw;
            }
            return subscription;
        });
    }

    bool HasObservers() const { return _subject->HasObservers(); }
    void Complete() { _subject->OnCompleted(); }
    void OwnerGone() { _subject->OwnerGone(); }

private:
    T _value;
    std::shared_ptr<SubjectCore<T>> _subject;
};

}  // namespace Engine::Detail
