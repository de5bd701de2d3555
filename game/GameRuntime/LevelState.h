#pragma once
// The level's status and the relay of the field's streams: the one place where the
// level scene's field and the rest of the game meet. A run-long asset shared by every
// scene; each level scene's field presenter hands it that level's streams when it
// is created.
//
// The relayed streams are the field's own streams, held as shared stream handles:
// subscribing through here subscribes to the current level's streams, and a handle
// kept after its scene is gone stays safe (it simply never fires again). The field
// presenter is held by Ref, so LevelField is empty once its scene is destroyed.
//
// The status hands its current value to each new subscriber at once and raises only
// real changes. This asset alone writes it; it returns to None on every level reset.
// The win check subscribes to the path-completion stream as soon as the presenter
// hands it over, in the presenter's creation step, so it is always that stream's
// first listener.
//
// The level's phases: OnReadyToStart makes it Started (on a timed level, after it
// has started watching the countdown for expiry; that watch lives with the countdown
// and ends with it at the next level reset). Every Started sends "levelStart"
// (preceded, once per run, by "startGame") and starts counting the level's seconds.
// The finish sends "levelComplete" (with "executionTime") or "timeOut", saves the
// progress on a pass, and only then sets Passed or Failed, so every listener of
// Passed finds the progress saved. With no analytics controller (tests, tools) the
// events are logged as not sent and the level goes on.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/Asset.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Rx/CompositeDisposable.h"
#include "engine/Rx/Observable.h"
#include "engine/Rx/ReactiveProperty.h"
#include "engine/Rx/Unit.h"
#include "game/Abstract/BaseProvider.h"
#include "game/Field/CellAddedEventArgs.h"
#include "game/Field/LevelPaths.h"
#include "game/LevelTimer/Abstract/ILevelTimerService.h"
#include "game/Save/Abstract/ISaveService.h"
#include "game/TimeUtil/Abstract/ITimeService.h"

namespace Quorvel::Data::Entities {
class Animal;
class Level;
}  // namespace Quorvel::Data::Entities
namespace Quorvel::Field {
class FieldViewModel;
}

namespace Quorvel::GameRuntime {

class CurrentLevel;
class LevelProgression;
namespace Abstract {
class IPauseService;
}

// The level's phase.
enum class LevelStatus { None = 0, Started = 1, Passed = 2, Failed = 3 };

class LevelState : public Engine::Asset {
public:
    // (kind, its path) as the path set publishes it.
    using AnimalPathEvent = Field::LevelPaths::PathEvent;
    using LevelTimerProviderType = Quorvel::Abstract::BaseProvider<LevelTimer::Abstract::ILevelTimerService>;
    using SaveProviderType = Quorvel::Abstract::BaseProvider<Save::Abstract::ISaveService>;
    using TimeProviderType = Quorvel::Abstract::BaseProvider<TimeUtil::Abstract::ITimeService>;

    LevelState();

    // Handed out writable for its interface only; LevelState alone writes it.
    Engine::ReactiveProperty<LevelStatus>& State() { return *_state; }
    LevelStatus GetCurrentStatus() const { return _state->Value(); }

    Engine::Observable<Engine::Unit> PathsChanged() const { return _pathsChanged; }
    Engine::Observable<AnimalPathEvent> AnimalPathChanged() const { return _animalPathChanged; }
    Engine::Observable<AnimalPathEvent> PathCompleted() const { return _pathCompleted; }
    Engine::Observable<Field::CellAddedEventArgs> CellAddedToPath() const { return _cellAddedToPath; }
    Engine::Observable<Engine::Unit> AnimalsFinishedRunning() const { return _animalsFinishedRunning; }

    // The current level's field presenter; null before the first level scene and once
    // its scene is gone.
    Field::FieldViewModel* LevelField() const { return _levelField.Get(); }

    // The field presenter's creation step: its paths-changed stream and the path set's
    // three streams. Moves the win check onto the new path-completion stream.
    void SetPathEvents(Engine::Observable<Engine::Unit> pathsChanged,
                       Engine::Observable<AnimalPathEvent> animalPathChanged,
                       Engine::Observable<AnimalPathEvent> pathCompleted,
                       Engine::Observable<Field::CellAddedEventArgs> cellAddedToPath);
    void SetField(Field::FieldViewModel& levelField);
    // The animals' running-complete stream, from the field's animal handler.
    void SubscribeOnFinalSequenceEnd(Engine::Observable<Engine::Unit> runningComplete);

    // The field view has been built: the level starts.
    void OnReadyToStart();
    // Ends the level as passed or failed, at any status.
    void FinishLevel(bool isSuccess);
    bool AllCellsAreFilled() const;
    bool IsAnimalPathSame(const Data::Entities::Animal* animal, const std::vector<Engine::Vector2Int>& cells) const;

    void BindFields(Engine::FieldBinder& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const Data::Entities::Level* Level() const;
    void Init();
    void CheckCompletion();
    void StartLevel();
    void SendGameStartEvent();
    void SendAnalyticsEvent(bool isSuccess, int timeSpent);
    std::string SequentialLevel() const;
    void Track(const char* eventName, std::vector<std::pair<std::string, std::string>> parameters) const;

    LevelProgression* _levelProgression = nullptr;
    CurrentLevel* _currentLevel = nullptr;
    LevelTimerProviderType* _levelTimerProvider = nullptr;
    SaveProviderType* _saveProvider = nullptr;
    TimeProviderType* _timeProvider = nullptr;
    Engine::Ref<Field::FieldViewModel> _levelField;
    // Our subscriptions; the group disposes when it is replaced or destroyed.
    std::unique_ptr<Engine::CompositeDisposable> _lifetime;
    Engine::Disposable _pathCompletedSubscription;

    Engine::Observable<Engine::Unit> _pathsChanged;
    Engine::Observable<AnimalPathEvent> _animalPathChanged;
    Engine::Observable<AnimalPathEvent> _pathCompleted;
    Engine::Observable<Field::CellAddedEventArgs> _cellAddedToPath;
    Engine::Observable<Engine::Unit> _animalsFinishedRunning;
    std::unique_ptr<Engine::ReactiveProperty<LevelStatus>> _state;
};

}  // namespace Quorvel::GameRuntime
