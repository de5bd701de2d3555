#pragma once
// A copyable read-only view onto a reactive property's shared storage; it stays
// valid after the property itself is gone.
#include <memory>

#include "engine/Rx/Detail/PropertyCore.h"
#include "engine/Rx/IReadOnlyReactiveProperty.h"

namespace Engine {

template <class T>
class ReadOnlyReactiveProperty final : public IReadOnlyReactiveProperty<T> {
public:
    explicit ReadOnlyReactiveProperty(std::shared_ptr<Detail::PropertyCore<T>> core) : _core(std::move(core)) {}
    const T& Value() const override { return _core->Value(); }
    Observable<T> AsObservable() const override { return Detail::PropertyCore<T>::MakeObservable(_core); }

private:
    std::shared_ptr<Detail::PropertyCore<T>> _core;
};

}  // namespace Engine
