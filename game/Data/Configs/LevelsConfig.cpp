/*
 * Converts between a level and its position in an ordered list. An unlisted level is an ordinary
 * result, -1, while a bad index throws, so test a found index before passing it on.
 */
#include "game/Data/Configs/LevelsConfig.h"

#include <stdexcept>
#include <string>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/TypeRegistry.h"

namespace Quorvel::Data::Configs {

ENGINE_REGISTER_ASSET(Quorvel::Data::Configs::LevelsConfig)

int LevelsConfig::GetLevelIndex(const Entities::Level* level) const {
    // Addresses are compared, not names. A level listed at 2 and again at 5 gives 2.
    for (std::size_t i = 0; i < _levels.size(); ++i)
        if (_levels[i] == level) return static_cast<int>(i);
    return -1;
}

// With 10 levels, 9 gives true and 10 gives false.
bool LevelsConfig::LevelExists(int index) const { return index < static_cast<int>(_levels.size()); }

Entities::Level* LevelsConfig::GetLevelByIndex(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _levels.size())
        throw std::out_of_range("index " + std::to_string(index) + " is outside the " + std::to_string(_levels.size()) +
                                " levels of " + Id());
    return _levels[static_cast<std::size_t>(index)];
}

void LevelsConfig::BindFields(Engine::FieldBinder& f) { f.Field("_levels", _levels); }

}  // namespace Quorvel::Data::Configs
