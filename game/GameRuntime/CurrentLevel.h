#pragma once
// The level being played, shared by every scene and provider that references this
// asset. Empty until level progression sets it the first time; never saved.
#include "engine/Core/Asset.h"

namespace Quorvel::Data::Entities {
class Level;
}

namespace Quorvel::GameRuntime {

class CurrentLevel : public Engine::Asset {
public:
    // Null before the first level start.
    const Data::Entities::Level* Level() const { return _level; }
    // Raises nothing: readers read Level when they need it.
    void ChangeLevel(const Data::Entities::Level& level) { _level = &level; }

private:
    const Data::Entities::Level* _level = nullptr;
};

}  // namespace Quorvel::GameRuntime
