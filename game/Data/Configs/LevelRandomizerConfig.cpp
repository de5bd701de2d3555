/*
 * Binds the excluded levels as a list of level pointers; the class only stores the list and draws
 * no level itself.
 */
#include "game/Data/Configs/LevelRandomizerConfig.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Core/TypeRegistry.h"

namespace Quorvel::Data::Configs {

ENGINE_REGISTER_ASSET(Quorvel::Data::Configs::LevelRandomizerConfig)

void LevelRandomizerConfig::BindFields(Engine::FieldBinder& f) { f.Field("ExcludedLevels", _excludedLevels); }

}  // namespace Quorvel::Data::Configs
