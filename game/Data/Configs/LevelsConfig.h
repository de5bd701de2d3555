#pragma once
// The levels in play order; a level's index here is its progress index ("Level",
// "LastStartedLevel"). Levels are compared by identity (the same asset).
#include <vector>

#include "engine/Core/Asset.h"
#include "game/Data/Entities/Level.h"

namespace Quorvel::Data::Configs {

class LevelsConfig : public Engine::Asset {
public:
    const std::vector<Entities::Level*>& Levels() const { return _levels; }

    // The first index of the level, -1 when it is not listed.
    int GetLevelIndex(const Entities::Level* level) const;
    // True when the index is below the number of levels (callers pass no negative index).
    bool LevelExists(int index) const;
    // Throws std::out_of_range for an index outside the list.
    Entities::Level* GetLevelByIndex(int index) const;

    void BindFields(Engine::FieldBinder& f) override;

private:
    std::vector<Entities::Level*> _levels;
};

}  // namespace Quorvel::Data::Configs
