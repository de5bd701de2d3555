#pragma once
// The level's animal handler: one animal view on every animal cell, their reactions
// while paths are drawn, emotions (emojis) above them, the speed-up, and the run
// home when the level is passed.
//
// Run home: each animal walks its kind's finished path from its own cell to the home,
// one step per frame (at the end of the frame), growing as it crosses over a bridge and
// shrinking (drawn on "HiddenAnimals") as it passes under one, spinning through
// portals, and leaves the field at its home, which plays its reach animation (the
// kind's farthest animal: the final one). ReachedCell fires for each cell an animal
// comes within half a unit of, except its own cell and a portal's partner. When the
// last walk has ended the running-complete stream fires; when some kind's path is
// empty at the pass nobody runs and it fires at once. A pause makes each step do
// nothing; portal crossings and emotion timers go on.
//
// A disposal scope: disposing it ends its subscriptions and the emotion interval, and
// stops every walk at its next step (the run then ends without firing).
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Rx/Subject.h"
#include "engine/Rx/Unit.h"
#include "engine/Tasks/Task.h"
#include "engine/Tweens/Sequence.h"
#include "game/Abstract/Lifetime.h"
#include "game/Field/FieldPosition.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine
namespace Quorvel::Data::Configs {
class EmojiPool;
}
namespace Quorvel::GameRuntime {
class CurrentLevel;
class LevelState;
}  // namespace Quorvel::GameRuntime
namespace Quorvel::GameRuntime::Abstract {
class IPauseService;
}
namespace Quorvel::Field::Abstract {
class IPositionService;
}

namespace Quorvel::Field {

class AnimalView;
class FieldHomes;
class FieldViewModel;

class FieldAnimals : public Quorvel::Abstract::Lifetime, public std::enable_shared_from_this<FieldAnimals> {
public:
    using ReachedCellEvent = std::pair<AnimalView*, Engine::Vector2Int>;
    // (cell, world position on which the animal stands there)
    using PathEntry = std::pair<Engine::Vector2Int, Engine::Vector3>;
    using RunTable = std::vector<std::pair<Engine::Ref<AnimalView>, std::vector<PathEntry>>>;

    // The field view's tuning of the animals, by name.
    struct Settings {
        float MoveSpeed = 1;        // world units per second
        float VerticalOffset = 0;   // above the cell's centre
        float EmojiCooldown = 1;    // seconds between emoji rounds during the run home
        Engine::Vector2 EmojiDelayRange{0, 0};  // seconds, drawn per animal
        float SpeedUpRate = 1;      // the speed multiplier after SpeedUp
        float TeleportationTime = 0;  // seconds of each half of a portal crossing
    };

    FieldAnimals(GameRuntime::LevelState* levelState, GameRuntime::CurrentLevel* currentLevel,
                 std::shared_ptr<Abstract::IPositionService> positionService, Data::Configs::EmojiPool* emojiPool,
                 Engine::Ref<FieldViewModel> fieldViewModel, Engine::Transform& parentTransform,
                 std::shared_ptr<FieldHomes> fieldHomes, const Settings& settings,
                 std::shared_ptr<GameRuntime::Abstract::IPauseService> pauseService);

    void Init(float cellSize);
    void SpawnAnimals();
    void Ping(Engine::Vector2Int pos, bool isFirst, bool isPathComplete);
    // Gives about half of the listed animals an emoji after a random delay; takes
    // them out of the list as it draws them.
    void DisplayEmotions(std::vector<Engine::Ref<AnimalView>>& animals);
    void SpeedUp();

    Engine::Observable<ReachedCellEvent> ReachedCell() const { return _reachedCell.AsObservable(); }
    Engine::Observable<Engine::Unit> RunningComplete() const { return _runningComplete.AsObservable(); }

    // The run home (started when the level is passed).
    Engine::Task<> GoHome();
    // The view spawned on a cell, or null.
    AnimalView* GetAnimal(Engine::Vector2Int cell) const;
    float SpeedMultiplier() const { return _speedMultiplier; }

private:
    bool ParsePaths(RunTable& table) const;
    Engine::Task<> HandleGoingHome(std::shared_ptr<RunTable> table);
    Engine::Task<> GetMovingTask(std::shared_ptr<RunTable> table, Engine::Ref<AnimalView> animal);
    Engine::Task<> MoveAlongPath(Engine::Ref<AnimalView> animal, std::vector<PathEntry> entries, bool isLastAnimal);
    void MoveToNextPosition(AnimalView& animal, Engine::Vector2Int targetCell, Engine::Vector3 target,
                            std::optional<FieldPosition>& crossedBridge);
    Engine::Sequence GetTeleportationSequence(AnimalView& animal, Engine::Vector3 teleportTo);
    Engine::Task<> ShowEmojiLater(Engine::Ref<AnimalView> animal, float delay);

    GameRuntime::LevelState* _levelState;
    GameRuntime::CurrentLevel* _currentLevel;
    std::shared_ptr<Abstract::IPositionService> _positionService;
    Data::Configs::EmojiPool* _emojiPool;
    Engine::Ref<FieldViewModel> _fieldViewModel;
    Engine::Ref<Engine::SceneObject> _parentTransform;
    std::shared_ptr<FieldHomes> _fieldHomes;
    float _moveSpeed;
    float _animalVerticalOffset;
    float _emojiCooldown;
    Engine::Vector2 _emojiDelayRange;
    float _speedUpRate;
    float _teleportationTime;
    std::shared_ptr<GameRuntime::Abstract::IPauseService> _pauseService;
    std::map<Engine::Vector2Int, Engine::Ref<AnimalView>> _animals;
    // Spawn order, so the run table and the speed-up follow the level's order.
    std::vector<Engine::Vector2Int> _spawnOrder;
    Engine::Subject<Engine::Unit> _runningComplete;
    Engine::Subject<ReachedCellEvent> _reachedCell;
    float _cellSize = 1;
    float _speedMultiplier = 1;
    bool _isPaused = false;
};

}  // namespace Quorvel::Field
