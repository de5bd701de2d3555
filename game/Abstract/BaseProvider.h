#pragma once
// The asset base of every provider: users reference the provider asset and ask it
// for the service. Each provider creates its service on the first Get and caches it;
// a constructor that throws leaves the cache empty, so the next Get tries again.
#include "engine/Core/Asset.h"
#include "game/Abstract/IProvider.h"

namespace Quorvel::Abstract {

template <class T>
class BaseProvider : public Engine::Asset, public IProvider<T> {
public:
    std::shared_ptr<T> Get() override = 0;
};

}  // namespace Quorvel::Abstract
