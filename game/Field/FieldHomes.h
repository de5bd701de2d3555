#pragma once
// The level's homes: one home view on each kind's home cell, made to react when its
// own cell joins a path, and found by kind for the animals and the collectables.
// A disposal scope: disposing it ends its subscription.
#include <map>
#include <memory>

#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "game/Abstract/Lifetime.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine
namespace Quorvel::Data::Entities {
class Animal;
}
namespace Quorvel::GameRuntime {
class CurrentLevel;
class LevelState;
}  // namespace Quorvel::GameRuntime
namespace Quorvel::Field::Abstract {
class IPositionService;
}

namespace Quorvel::Field {

class HomeView;

class FieldHomes : public Quorvel::Abstract::Lifetime {
public:
    FieldHomes(GameRuntime::LevelState* levelState, GameRuntime::CurrentLevel* currentLevel,
               std::shared_ptr<Abstract::IPositionService> positionService, Engine::Transform& parentTransform);

    void Init();
    void SpawnHomes();
    void Ping(Engine::Vector2Int pos, bool isFirst, bool isPathComplete);
    // The kind's home, or null when the kind has none on this field.
    HomeView* GetHome(const Data::Entities::Animal* animal) const;

private:
    GameRuntime::LevelState* _levelState;
    GameRuntime::CurrentLevel* _currentLevel;
    std::shared_ptr<Abstract::IPositionService> _positionService;
    Engine::Ref<Engine::SceneObject> _parentTransform;
    std::map<const Data::Entities::Animal*, Engine::Ref<HomeView>> _homes;
    std::map<Engine::Vector2Int, Engine::Ref<HomeView>> _locations;
};

}  // namespace Quorvel::Field
