#pragma once
// A stand-in for the boot until it exists: on its first frame it makes the first
// level of the level list the current level and loads that level's scene.
#include "engine/Core/Component.h"

namespace Quorvel::Data::Configs {
class LevelsConfig;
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
};

}  // namespace Quorvel::GameRuntime
