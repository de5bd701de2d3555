#pragma once
// Scoping a subscription in one expression: AddTo(x.Subscribe(...), *this).
#include "engine/Core/CancellationToken.h"
#include "engine/Rx/CompositeDisposable.h"
#include "engine/Rx/Disposable.h"

namespace Engine {

class Component;

// Disposed in the owner's destroy phase (when its destroy token is cancelled), or at
// once when that has already happened. Returns d. A null d is std::invalid_argument
// naming "disposable".
Disposable AddTo(Disposable d, Component& owner);

// Added to the group (disposed at once when the group is already disposed). Returns d.
Disposable AddTo(Disposable d, CompositeDisposable& group);

// Disposed when the token is cancelled (at once if it already is). Returns d.
Disposable AddTo(Disposable d, const CancellationToken& token);

}  // namespace Engine
