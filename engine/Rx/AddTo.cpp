#include "engine/Rx/AddTo.h"

namespace Engine {

Disposable AddTo(Disposable d, CompositeDisposable& group) {
    group.Add(d);
    return d;
}

}  // namespace Engine
