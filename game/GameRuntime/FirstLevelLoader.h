#pragma once
// A stand-in for the boot until it exists: on its first frame it starts the audio
// service (the background music plays from then on), makes the first level of the
// level list the current level and loads that level's scene.
#include "engine/Core/Component.h"

namespace Quorvel::Data::Configs {
class LevelsConfig;
}

namespace Quorvel::Audio {
class AudioProvider;
}

namespace Quorvel::GameRuntime {

class CurrentLevel;

class FirstLevelLoader : public Engine::Component {
public:
    void BindFields(Engine::FieldBinder& f) override;

protected:
    void Start() override;

private:
    Data::Configs::LevelsConfig* _levelsConfig = nullptr;
    CurrentLevel* _currentLevel = nullptr;
    Audio::AudioProvider* _audioProvider = nullptr;
};

}  // namespace Quorvel::GameRuntime
