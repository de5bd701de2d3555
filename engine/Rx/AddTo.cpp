#include "engine/Rx/AddTo.h"

#include <stdexcept>

#include "engine/Core/Component.h"

namespace Engine {

Disposable AddTo(Disposable d, Component& owner) {
    if (!d) throw std::invalid_argument("disposable");
    return AddTo(std::move(d), owner.DestroyCancellationToken());
}

Disposable AddTo(Disposable d, CompositeDisposable& group) {
    if (!d) throw std::invalid_argument("disposable");
    group.Add(d);
    return d;
}

Disposable AddTo(Disposable d, const CancellationToken& token) {
    if (!d) throw std::invalid_argument("disposable");
    if (token.IsCancellationRequested()) {
        d->Dispose();
        return d;
    }
    // Kept for the token's whole life; Dispose is idempotent, so an early manual
    // Dispose does no harm when the token fires later.
    token.Register([d] { d->Dispose(); }).Release();
    return d;
}

}  // namespace Engine
