/*
 * Starts the game from the first entry of the level list, which must not be empty. Only the audio
 * provider may be left unbound.
 */
#include "game/GameRuntime/FirstLevelLoader.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/TypeRegistry.h"
#include "game/Audio/AudioProvider.h"
#include "game/Data/Configs/LevelsConfig.h"
#include "game/GameRuntime/CurrentLevel.h"

ENGINE_REGISTER_COMPONENT(Quorvel::GameRuntime::FirstLevelLoader)

namespace Quorvel::GameRuntime {

void FirstLevelLoader::BindFields(Engine::FieldBinder& f) {
    f.Field("_levelsConfig", _levelsConfig);
    f.Field("_currentLevel", _currentLevel);
    f.Field("_audioProvider", _audioProvider);
}

void FirstLevelLoader::Start() {
    if (_audioProvider) _audioProvider->Get();
    auto* level = _levelsConfig->GetLevelByIndex(0);
    // Set before the scene loads, because components there, such as LevelCamera, read the current
    // level in their Start.
    _currentLevel->ChangeLevel(*level);
    Engine::SceneManager::Current().LoadScene(level->SceneName());
}

}  // namespace Quorvel::GameRuntime
