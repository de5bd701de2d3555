#pragma once
// Like ReactiveProperty, but every assignment is published, an equal value included;
// a new subscriber still gets the current value at once.
#include <memory>

#include "engine/Rx/Detail/PropertyCore.h"
#include "engine/Rx/IReadOnlyReactiveProperty.h"
#include "engine/Rx/ReadOnlyReactiveProperty.h"

namespace Engine {

template <class T>
class AsyncReactiveProperty : public IReadOnlyReactiveProperty<T> {
public:
    AsyncReactiveProperty() : AsyncReactiveProperty(T{}) {}
    explicit AsyncReactiveProperty(T initial) : _core(std::make_shared<Detail::PropertyCore<T>>(std::move(initial))) {}
    AsyncReactiveProperty(const AsyncReactiveProperty&) = delete;
    AsyncReactiveProperty& operator=(const AsyncReactiveProperty&) = delete;
    // Read-only views keep the last value; subscribers are released (see Subject).
    ~AsyncReactiveProperty() override { _core->OwnerGone(); }

    const T& Value() const override { return _core->Value(); }
    void SetValue(T value) { _core->SetAndNotify(std::move(value)); }
    AsyncReactiveProperty& operator=(T value) {
        SetValue(std::move(value));
        return *this;
    }

    Observable<T> AsObservable() const override { return Detail::PropertyCore<T>::MakeObservable(_core); }
    ReadOnlyReactiveProperty<T> AsReadOnly() const { return ReadOnlyReactiveProperty<T>(_core); }
    bool HasObservers() const { return _core->HasObservers(); }

private:
    std::shared_ptr<Detail::PropertyCore<T>> _core;
};

}  // namespace Engine
