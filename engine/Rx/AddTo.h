#pragma once
// Scoping a subscription in one expression: `x.Subscribe(...)` then `AddTo(..., owner)`.
#include "engine/Rx/CompositeDisposable.h"
#include "engine/Rx/Disposable.h"

namespace Engine {

// Adds to the group (disposed at once when the group is already disposed) and returns d.
Disposable AddTo(Disposable d, CompositeDisposable& group);

}  // namespace Engine
