#pragma once
// The levels never drawn when the game picks a random level after the last one.
#include <vector>

#include "engine/Core/Asset.h"
#include "game/Data/Entities/Level.h"

namespace Quorvel::Data::Configs {

class LevelRandomizerConfig : public Engine::Asset {
public:
    const std::vector<Entities::Level*>& ExcludedLevels() const { return _excludedLevels; }
    void BindFields(Engine::FieldBinder& f) override;

private:
    std::vector<Entities::Level*> _excludedLevels;
};

}  // namespace Quorvel::Data::Configs
