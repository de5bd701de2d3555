/*
 * Runs a level from start to finish around one reactive status, mostly through subscriptions
 * instead of direct calls. OnReadyToStart sets Started, whose listeners send the start events and
 * begin the time count; a completed path that meets the goals, or an expired countdown, leads to
 * FinishLevel, which sets Passed or Failed. Apart from the countdown watch, the subscriptions live
 * in _lifetime, which OnEnable builds anew and OnDisable disposes. A win needs both SetPathEvents
 * and SetField: the stream triggers the check, but the goals are read from the field.
 */
#include "game/GameRuntime/LevelState.h"
#include "game/Abstract/Require.h"

#include <stdexcept>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/Log.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Rx/AddTo.h"
#include "game/Analytics/AnalyticsController.h"
#include "game/Analytics/AnalyticsEvents.h"
#include "game/Data/Entities/Level.h"
#include "game/Extensions/DisposableExtensions.h"
#include "game/Field/FieldViewModel.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelProgression.h"

ENGINE_REGISTER_ASSET(Quorvel::GameRuntime::LevelState)

namespace Quorvel::GameRuntime {

// State() and SetPathEvents use these two without a null check, so they exist from construction
// on. OnEnable replaces the group, which ends whatever was subscribed into it before, so streams
// must be handed over after it.
LevelState::LevelState()
    : _lifetime(std::make_unique<Engine::CompositeDisposable>()),
      _state(std::make_unique<Engine::ReactiveProperty<LevelStatus>>(LevelStatus::None)) {}

void LevelState::BindFields(Engine::FieldBinder& f) {
    // Binding itself requires none of the five. A missing timer provider throws once a timed level
    // starts; without the others the level still runs, with no progress saved, an empty level
    // name, level number 0 or a time of 0.
    f.Field("_levelProgression", _levelProgression);
    f.Field("_currentLevel", _currentLevel);
    f.Field("_levelTimerProvider", _levelTimerProvider);
    f.Field("_saveProvider", _saveProvider);
    f.Field("_timeProvider", _timeProvider);
}

const Data::Entities::Level* LevelState::Level() const { return _currentLevel ? _currentLevel->Level() : nullptr; }

void LevelState::OnEnable() {
    _lifetime = std::make_unique<Engine::CompositeDisposable>();
    // Comes before the subscriptions below, because a new subscriber gets the current value at
    // once: a Started left from an earlier enable would otherwise send start events right here.
    _state->SetValue(LevelStatus::None);
    // Made before anyone else can subscribe to the status, so on every Started the
    // run's first-start event and the level start run before every other listener.
    Engine::AddTo(_state->AsObservable()
                      .Where([](const LevelStatus& s) { return s == LevelStatus::Started; })
                      .First()
                      .Subscribe([this](const LevelStatus&) { SendGameStartEvent(); }),
                  *_lifetime);
    // Going back to None is what lets a level restart: a status still at Started would swallow the
    // next Started as no change, and StartLevel would not run.
    if (_levelProgression) {
        Engine::AddTo(_levelProgression->ResetLevel().Subscribe([this] { _state->SetValue(LevelStatus::None); }),
                      *_lifetime);
    }
    // Must follow the First() subscription above, so that on the run's first Started the game
    // start event goes out before the level start event.
    Init();
}

void LevelState::Init() {
    Engine::AddTo(_state->AsObservable()
                      .Where([](const LevelStatus& s) { return s == LevelStatus::Started; })
                      .Subscribe([this](const LevelStatus&) { StartLevel(); }),
                  *_lifetime);
}

// The disposed group stays in place until the next OnEnable, so _lifetime is never null. The
// status keeps its last value meanwhile.
void LevelState::OnDisable() { _lifetime->Dispose(); }

void LevelState::SetPathEvents(Engine::Observable<Engine::Unit> pathsChanged,
                               Engine::Observable<AnimalPathEvent> animalPathChanged,
                               Engine::Observable<AnimalPathEvent> pathCompleted,
                               Engine::Observable<Field::CellAddedEventArgs> cellAddedToPath) {
    // Replacing a handle does not move its listeners: whoever subscribed through a getter earlier
    // stays on the previous level's stream and must subscribe again.
    _pathsChanged = std::move(pathsChanged);
    _animalPathChanged = std::move(animalPathChanged);
    _pathCompleted = std::move(pathCompleted);
    _cellAddedToPath = std::move(cellAddedToPath);
    // Exactly one win check, on the newest level's stream.
    if (_pathCompletedSubscription && !_lifetime->Remove(_pathCompletedSubscription))
        _pathCompletedSubscription->Dispose();
    // Held twice on purpose: the group ends it on disable, and the member lets the next level find
    // and replace it. After a new OnEnable the group no longer knows the old handle, hence the
    // direct Dispose when Remove fails.
    _pathCompletedSubscription = Engine::AddTo(
        _pathCompleted.Subscribe([this](const AnimalPathEvent&) { CheckCompletion(); }), *_lifetime);
}

void LevelState::SetField(Field::FieldViewModel& levelField) { _levelField = Engine::Ref<Field::FieldViewModel>(levelField); }

void LevelState::SubscribeOnFinalSequenceEnd(Engine::Observable<Engine::Unit> runningComplete) {
    _animalsFinishedRunning = std::move(runningComplete);
}

void LevelState::OnReadyToStart() {
    const auto* level = Level();
    if (level && level->UseTimer()) {
        // Thrown before the status changes, so a timed level without its provider does not become
        // Started with no countdown to end it.
        if (!_levelTimerProvider) throw std::logic_error("LevelState " + Id() + ": _levelTimerProvider is not set");
        auto timer = ::Quorvel::Abstract::Require(_levelTimerProvider, "_levelTimerProvider")->Get();
        // Scoped to the countdown itself: it ends with the level's countdown.
        Quorvel::Extensions::AddTo(timer->IsTimerExpired().AsObservable()
                                       .Where([](const bool& expired) { return expired; })
                                       .Subscribe([this](const bool&) { FinishLevel(false); }),
                                   timer);
    }
    _state->SetValue(LevelStatus::Started);
}

// The completed path itself is ignored; the goals decide, so a path that leaves some goal unmet
// changes nothing. Without a live field there is no win.
void LevelState::CheckCompletion() {
    auto* field = _levelField.Get();
    if (field && field->Goals().AreMet()) FinishLevel(true);
}

void LevelState::FinishLevel(bool isSuccess) {
    // The finish's analytics event and, on a pass, the saved progress come first, so
    // every listener of Passed finds them done.
    const int timeSpent = _timeProvider ? ::Quorvel::Abstract::Require(_timeProvider, "_timeProvider")->Get()->StopTrackingSeconds() : 0;
    // Must stay ahead of FinishCurrent: the event reads the current level and the saved level
    // number, and advancing the progress first could make it report the next level. A pass after
    // 42 seconds sends "42" as its execution time; a failure sends no time.
    SendAnalyticsEvent(isSuccess, timeSpent);
    if (isSuccess && _levelProgression) _levelProgression->FinishCurrent();
    _state->SetValue(isSuccess ? LevelStatus::Passed : LevelStatus::Failed);
}

// A missing field counts as not filled, so a caller never takes a destroyed scene for a full one.
bool LevelState::AllCellsAreFilled() const {
    auto* field = _levelField.Get();
    return field && field->GetUnusedCells().empty();
}

bool LevelState::IsAnimalPathSame(const Data::Entities::Animal* animal,
                                  const std::vector<Engine::Vector2Int>& cells) const {
    auto* field = _levelField.Get();
    return field && field->IsAnimalPathSame(animal, cells);
}

// Begins the count that FinishLevel stops. With no current level the event still goes out, with an
// empty name.
void LevelState::StartLevel() {
    const auto* level = Level();
    Track(Analytics::AnalyticsEvents::LevelStart, {{Analytics::AnalyticsEvents::SequentialLevel, SequentialLevel()},
                                                   {Analytics::AnalyticsEvents::TrueLevel, level ? level->Name() : ""}});
    if (_timeProvider) ::Quorvel::Abstract::Require(_timeProvider, "_timeProvider")->Get()->StartTrackingSeconds();
}

void LevelState::SendGameStartEvent() { Track(Analytics::AnalyticsEvents::StartGame, {}); }

void LevelState::SendAnalyticsEvent(bool isSuccess, int timeSpent) {
    namespace Events = Analytics::AnalyticsEvents;
    const auto* level = Level();
    // The same two level parameters as in StartLevel, so a finish event can be matched with its
    // start event.
    std::vector<std::pair<std::string, std::string>> parameters{{Events::SequentialLevel, SequentialLevel()},
                                                                {Events::TrueLevel, level ? level->Name() : ""}};
    // std::to_string of an int never depends on the locale.
    if (isSuccess) parameters.emplace_back(Events::ExecutionTime, std::to_string(timeSpent));
    Track(isSuccess ? Events::LevelComplete : Events::TimeOut, std::move(parameters));
}

// Read anew for each event. "0" stands both for no save provider and for a number not saved yet.
std::string LevelState::SequentialLevel() const {
    return std::to_string(_saveProvider ? ::Quorvel::Abstract::Require(_saveProvider, "_saveProvider")->Get()->Read<int>("DisplayedLevel", 0) : 0);
}

void LevelState::Track(const char* eventName, std::vector<std::pair<std::string, std::string>> parameters) const {
    Analytics::AnalyticsController::TrackIfPresent(eventName, std::move(parameters));
}

}  // namespace Quorvel::GameRuntime
