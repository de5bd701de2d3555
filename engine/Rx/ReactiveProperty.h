#pragma once
// A value that publishes its changes. Each new subscriber gets the current value at
// once; assigning the value it already holds publishes nothing (types without ==
// publish every assignment). Not copyable: the storage is shared with the streams
// and read-only views it hands out.
#include <memory>

#include "engine/Rx/Detail/PropertyCore.h"
#include "engine/Rx/IReadOnlyReactiveProperty.h"
#include "engine/Rx/ReadOnlyReactiveProperty.h"

namespace Engine {

template <class T>
class ReactiveProperty : public IReadOnlyReactiveProperty<T> {
public:
    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial) : _core(std::make_shared<Detail::PropertyCore<T>>(std::move(initial))) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;
    // Read-only views keep the last value; subscribers are released (see Subject).
    ~ReactiveProperty() override { _core->OwnerGone(); }

    const T& Value() const override { return _core->Value(); }
    void SetValue(T value) { _core->SetIfChanged(std::move(value)); }
    ReactiveProperty& operator=(T value) {
        SetValue(std::move(value));
        return *this;
    }
    // Publishes even an equal value.
    void SetValueAndForceNotify(T value) { _core->SetAndNotify(std::move(value)); }

    Observable<T> AsObservable() const override { return Detail::PropertyCore<T>::MakeObservable(_core); }
    ReadOnlyReactiveProperty<T> AsReadOnly() const { return ReadOnlyReactiveProperty<T>(_core); }
    bool HasObservers() const { return _core->HasObservers(); }

private:
    std::shared_ptr<Detail::PropertyCore<T>> _core;
};

}  // namespace Engine
