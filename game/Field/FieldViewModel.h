#pragma once
// The field presenter of a level scene. When created it builds the field model and
// the path set from the current level, hands the path streams to the level state and
// registers itself there as the level's field. It turns the interaction service's
// press, move and release into path edits and announces PathsChanged after each one
// it handles; it answers the goal queries of the win check, sends "pathBuilt" and
// "emptyCells", and while every path is complete but cells stay empty it repeats the
// list of those cells on UnusedCellsRemain every _unusedCellsDelay seconds until the
// next path edit. Views, goals, the in-level screen and the hint reach the paths only
// through it.
//
// Phases: creation (Awake) builds and wires; enabling attaches to the run-wide
// interaction service, disabling detaches; the first frame (Start) creates the touch
// reader and the analytics and empty-cell subscriptions; destruction ends them all.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Rx/CompositeDisposable.h"
#include "engine/Rx/Subject.h"
#include "engine/Rx/Unit.h"
#include "game/Abstract/BaseProvider.h"
#include "game/Field/FieldState.h"
#include "game/Field/LevelGoals.h"
#include "game/Field/LevelPaths.h"

namespace Engine {
class Camera;
}
namespace Quorvel::Data::Entities {
class Animal;
}
namespace Quorvel::Input {
class InputHandler;
class InteractionProvider;
}  // namespace Quorvel::Input
namespace Quorvel::Input::Abstract {
class IInteractionService;
}
namespace Quorvel::Save::Abstract {
class ISaveService;
}
namespace Quorvel::GameRuntime {
class CurrentLevel;
class LevelState;
}  // namespace Quorvel::GameRuntime

namespace Quorvel::Field {

class FieldViewModel : public Engine::Component {
public:
    FieldViewModel();
    ~FieldViewModel() override;

    Engine::Observable<Engine::Unit> PathsChanged() const { return _pathsChanged.AsObservable(); }
    Engine::Observable<std::vector<Engine::Vector2Int>> UnusedCellsRemain() const {
        return _unusedCellsRemain.AsObservable();
    }
    // The level's field model; built on creation.
    const FieldState& _state() const { return *_fieldState; }

    // Attaches the press, move and release handlers to a service (the run-wide one
    // while enabled; the hint's own during its scripted drag).
    void SubscribeOnInteraction(Input::Abstract::IInteractionService& service);
    void UnsubscribeFromInteraction(Input::Abstract::IInteractionService& service);

    // The level's goals over this field and its paths (the one home of the win rule).
    LevelGoals Goals() const;
    bool AllPathsAreCompleted() const;
    // The goal queries, answered by Goals().
    std::vector<Engine::Vector2Int> GetUnusedCells() const;
    bool AnimalGoalsReached() const;
    bool PathsGoalsReached(int limit) const;
    int CountAnimalsInPaths() const;
    int CountCellsInPaths() const;
    int GetAnimalPathLength(const Data::Entities::Animal* animal) const;
    // The cells the kind's collected items add to its length goal.
    int GetCollectablesBonus(const Data::Entities::Animal* animal) const;
    // (kind, live cell list) in level order; read the lists while enumerating.
    auto GetAllPaths() const { return _paths->GetAllPaths(); }
    bool IsAnimalPathSame(const Data::Entities::Animal* animal, const std::vector<Engine::Vector2Int>& cells) const;
    void ResetAnimalPath(const Data::Entities::Animal* animal);
    // The field view's last step of its first frame: the level may start.
    void OnFieldViewReady();

    void BindFields(Engine::FieldBinder& f) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // One service's three handlers. Tokens are unique across lists, so the record
    // whose tokens the service's lists accept is that service's one; no service
    // address is kept.
    struct Subscription {
        std::uint64_t started, continues, finished;
    };

    void HandleInteractionStart(Engine::Vector2Int cell);
    void HandleInteractionContinues(Engine::Vector2Int cell);
    void HandleInteractionFinish(Engine::Vector2Int cell, bool hadInteractions);
    void SendPathBuilt(int connected, int total);
    void CheckEmptyCells();
    void Track(const char* eventName, std::vector<std::pair<std::string, std::string>> parameters) const;
    std::string SequentialLevel() const;
    Input::Abstract::IInteractionService& InteractionService() const;

    Engine::Ref<Engine::Camera> _camera;
    Input::InteractionProvider* _interactionProvider = nullptr;
    Quorvel::Abstract::BaseProvider<Save::Abstract::ISaveService>* _saveProvider = nullptr;
    GameRuntime::CurrentLevel* _currentLevel = nullptr;
    GameRuntime::LevelState* _levelState = nullptr;
    float _unusedCellsDelay = 0;
    Engine::Subject<Engine::Unit> _pathsChanged;
    Engine::Subject<std::vector<Engine::Vector2Int>> _unusedCellsRemain;
    // The path set reads the field model, so the model is declared first and outlives it.
    std::unique_ptr<FieldState> _fieldState;
    std::unique_ptr<LevelPaths> _paths;

    std::unique_ptr<Input::InputHandler> _inputHandler;
    std::vector<Subscription> _interactionSubscriptions;
    // What ends when the presenter is destroyed (the group disposes with it): the
    // analytics and empty-cell subscriptions and every empty-cell timer.
    Engine::CompositeDisposable _subscriptions;
};

}  // namespace Quorvel::Field
