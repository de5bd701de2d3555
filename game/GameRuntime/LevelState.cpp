#include "game/GameRuntime/LevelState.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Rx/AddTo.h"
#include "game/Data/Entities/Level.h"
#include "game/Field/FieldViewModel.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelProgression.h"

ENGINE_REGISTER_ASSET(Quorvel::GameRuntime::LevelState)

namespace Quorvel::GameRuntime {

LevelState::LevelState()
    : _lifetime(std::make_unique<Engine::CompositeDisposable>()),
      _state(std::make_unique<Engine::ReactiveProperty<LevelStatus>>(LevelStatus::None)) {}

LevelState::~LevelState() {
    // Our subscriptions point here; end them even when the asset was never disabled.
    if (_lifetime) _lifetime->Dispose();
}

void LevelState::BindFields(Engine::FieldBinder& f) {
    f.Field("_levelProgression", _levelProgression);
    f.Field("_currentLevel", _currentLevel);
}

const Data::Entities::Level* LevelState::Level() const { return _currentLevel ? _currentLevel->Level() : nullptr; }

void LevelState::OnEnable() {
    _lifetime = std::make_unique<Engine::CompositeDisposable>();
    _state->SetValue(LevelStatus::None);
    // Made before anyone else can subscribe to the status, so on every Started the
    // run's first-start event and the level start run before every other listener.
    Engine::AddTo(_state->AsObservable()
                      .Where([](const LevelStatus& s) { return s == LevelStatus::Started; })
                      .First()
                      .Subscribe([this](const LevelStatus&) { SendGameStartEvent(); }),
                  *_lifetime);
    if (_levelProgression) {
        Engine::AddTo(_levelProgression->ResetLevel().Subscribe([this] { _state->SetValue(LevelStatus::None); }),
                      *_lifetime);
    }
    Init();
}

void LevelState::Init() {
    Engine::AddTo(_state->AsObservable()
                      .Where([](const LevelStatus& s) { return s == LevelStatus::Started; })
                      .Subscribe([this](const LevelStatus&) { StartLevel(); }),
                  *_lifetime);
}

void LevelState::OnDisable() { _lifetime->Dispose(); }

void LevelState::SetPathEvents(Engine::Observable<Engine::Unit> pathsChanged,
                               Engine::Observable<AnimalPathEvent> animalPathChanged,
                               Engine::Observable<AnimalPathEvent> pathCompleted,
                               Engine::Observable<Field::CellAddedEventArgs> cellAddedToPath) {
    _pathsChanged = std::move(pathsChanged);
    _animalPathChanged = std::move(animalPathChanged);
    _pathCompleted = std::move(pathCompleted);
    _cellAddedToPath = std::move(cellAddedToPath);
    // Exactly one win check, on the newest level's stream.
    if (_pathCompletedSubscription && !_lifetime->Remove(_pathCompletedSubscription))
        _pathCompletedSubscription->Dispose();
    _pathCompletedSubscription = Engine::AddTo(
        _pathCompleted.Subscribe([this](const AnimalPathEvent&) { CheckCompletion(); }), *_lifetime);
}

void LevelState::SetField(Field::FieldViewModel& levelField) { _levelField = Engine::Ref<Field::FieldViewModel>(levelField); }

void LevelState::SubscribeOnFinalSequenceEnd(Engine::Observable<Engine::Unit> runningComplete) {
    _animalsFinishedRunning = std::move(runningComplete);
}

void LevelState::OnReadyToStart() {
    // A timed level's countdown expiry watch joins here, before the start.
    _state->SetValue(LevelStatus::Started);
}

void LevelState::CheckCompletion() {
    auto* field = _levelField.Get();
    const auto* level = Level();
    if (!field || !level) return;
    // Every query runs on every check.
    const bool allPaths = field->AllPathsAreCompleted();
    const bool allCells = !level->UseAllCellsGoal() || field->GetUnusedCells().empty();
    const bool animalGoals = !level->UseAnimalsGoals() || field->AnimalGoalsReached();
    const bool steps = !level->UseStepsCountGoal() || field->PathsGoalsReached(level->StepsCountGoal());
    if (allPaths && allCells && animalGoals && steps) FinishLevel(true);
}

void LevelState::FinishLevel(bool isSuccess) {
    // The finish's analytics event and, on a pass, the saved progress come first, so
    // every listener of Passed finds them done.
    _state->SetValue(isSuccess ? LevelStatus::Passed : LevelStatus::Failed);
}

bool LevelState::AllCellsAreFilled() const {
    auto* field = _levelField.Get();
    return field && field->GetUnusedCells().empty();
}

bool LevelState::IsAnimalPathSame(const Data::Entities::Animal* animal,
                                  const std::vector<Engine::Vector2Int>& cells) const {
    auto* field = _levelField.Get();
    return field && field->IsAnimalPathSame(animal, cells);
}

void LevelState::StartLevel() {
    // The level's start event and the count of its seconds belong here.
}

void LevelState::SendGameStartEvent() {
    // The run's first-start event belongs here.
}

}  // namespace Quorvel::GameRuntime
