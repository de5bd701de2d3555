/*
 * Puts a home view on the field for each kind that has a template and makes it react when its cell
 * joins a path. Spawning fills two tables that refer to the same views, one by kind for lookups
 * and one by cell for path events. Init subscribes before it spawns, so an event that came in
 * between would find no cell and be ignored.
 */
#include "game/Field/FieldHomes.h"

#include "engine/Core/Log.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "game/Data/Entities/Animal.h"
#include "game/Data/Entities/Level.h"
#include "game/Extensions/DisposableExtensions.h"
#include "game/Field/Abstract/IPositionService.h"
#include "game/Field/HomeView.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelState.h"

namespace Quorvel::Field {

FieldHomes::FieldHomes(GameRuntime::LevelState* levelState, GameRuntime::CurrentLevel* currentLevel,
                       std::shared_ptr<Abstract::IPositionService> positionService, Engine::Transform& parentTransform)
    : _levelState(levelState),
      _currentLevel(currentLevel),
      _positionService(std::move(positionService)),
      _parentTransform(&parentTransform.GetSceneObject()) {}

void FieldHomes::Init() {
    // The callback holds a bare this pointer, so the subscription must end before the object does;
    // AddTo ties it to this scope.
    Extensions::AddTo(_levelState->CellAddedToPath().Subscribe([this](const CellAddedEventArgs& e) {
        Ping(e.CellPosition(), e.IsFirst(), e.IsPathComplete());
    }),
                      *this);
    SpawnHomes();
}

void FieldHomes::SpawnHomes() {
    for (const auto& levelAnimal : _currentLevel->Level()->Animals()) {
        if (!levelAnimal.Animal || !levelAnimal.Animal->HomeTemplate()) {
            Engine::Log::Error("FieldHomes: a kind of level {} has no HomeTemplate; its home is not shown",
                               _currentLevel->Level()->Name());
            // Neither table gets an entry, so GetHome returns null for this kind.
            continue;
        }
        auto* home = Engine::Instantiate<HomeView>(*levelAnimal.Animal->HomeTemplate(), _parentTransform.Get());
        home->GetTransform().SetPosition(_positionService->GetPosition(levelAnimal.HomePosition));
        _homes[levelAnimal.Animal] = Engine::Ref<HomeView>(home);
        _locations[levelAnimal.HomePosition] = Engine::Ref<HomeView>(home);
    }
}

void FieldHomes::Ping(Engine::Vector2Int pos, bool isFirst, bool isPathComplete) {
    auto it = _locations.find(pos);
    if (it == _locations.end()) return;
    auto* home = it->second.Get();
    if (!home) return;
    // The two checks are independent: a cell that is both first and completing gets Ping, then
    // BigPing.
    if (isFirst) home->Ping();
    if (isPathComplete) home->BigPing();
}

HomeView* FieldHomes::GetHome(const Data::Entities::Animal* animal) const {
    auto it = _homes.find(animal);
    return it == _homes.end() ? nullptr : it->second.Get();
}

}  // namespace Quorvel::Field
