/*
 * Turns presses, moves and releases into edits of the path set and lets other objects query the
 * result. The three gesture handlers edit _paths first and fire _pathsChanged afterwards, so
 * listeners read the new state. Queries go straight to the path set or through a LevelGoals made
 * for the call. Awake has to run before any of this, because handlers and queries dereference the
 * field model and path set it creates. A completed set of paths that leaves cells empty starts a
 * repeating timer, which the next edit or the presenter's destruction ends.
 */
#include "game/Field/FieldViewModel.h"
#include "game/Abstract/Require.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Rx/AddTo.h"
#include "engine/Rx/Observables.h"
#include "game/Analytics/AnalyticsController.h"
#include "game/Data/Entities/Level.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelState.h"
#include "engine/Render/Camera.h"
#include "game/Input/Abstract/IInteractionService.h"
#include "game/Input/InputHandler.h"
#include "game/Input/InteractionProvider.h"

ENGINE_REGISTER_COMPONENT(Quorvel::Field::FieldViewModel)

namespace Quorvel::Field {

using Engine::Vector2Int;

FieldViewModel::FieldViewModel() = default;

// Defined here, where the touch reader is a complete type.
FieldViewModel::~FieldViewModel() = default;

void FieldViewModel::BindFields(Engine::FieldBinder& f) {
    f.Field("_camera", _camera);
    f.Field("_interactionProvider", _interactionProvider);
    f.Field("_saveProvider", _saveProvider);
    f.Field("_currentLevel", _currentLevel);
    f.Field("_levelState", _levelState);
    f.Field("_unusedCellsDelay", _unusedCellsDelay);
}

void FieldViewModel::Awake() {
    // A level scene is loaded only once a level is current; fail loudly otherwise.
    if (!_currentLevel || !_currentLevel->Level()) throw std::logic_error("FieldViewModel: no current level");
    const auto& level = *_currentLevel->Level();
    _fieldState = std::make_unique<FieldState>(level);
    _paths = std::make_unique<LevelPaths>(level, *_fieldState);
    // Handing the streams over now lets the win check subscribe before every listener
    // that waits for its own first frame.
    _levelState->SetPathEvents(_pathsChanged.AsObservable(), _paths->PathChanged(), _paths->PathCompleted(),
                               _paths->CellAddedToPath());
    // Registered last, when the model, the paths and the streams all exist, so the level state can
    // query this presenter from here on.
    _levelState->SetField(*this);
}

void FieldViewModel::OnEnable() { SubscribeOnInteraction(InteractionService()); }

// Detaching works by token, so the provider must return the same service here as in OnEnable;
// otherwise no record would match and the handlers would stay attached.
void FieldViewModel::OnDisable() { UnsubscribeFromInteraction(InteractionService()); }

void FieldViewModel::Start() {
    // The reader shares the pair through the service that owns it.
    const auto service = ::Quorvel::Abstract::Require(_interactionProvider, "_interactionProvider")->Get();
    // These pointers use shared_ptr's aliasing constructor: they point at the picker and the hover
    // but share ownership of the service, so the service stays alive as long as the reader holds
    // them.
    _inputHandler = std::make_unique<Input::InputHandler>(
        _camera, std::shared_ptr<Input::PositionPicker>(service, &service->Picker()),
        std::shared_ptr<Input::CellHover>(service, &service->Hover()));
    Engine::AddTo(_paths->AnimalAddedToHomePath().Subscribe(
                      [this](const LevelPaths::HomeReport& r) { SendPathBuilt(r.first, r.second); }),
                  _subscriptions);
    // Runs on each added cell, but goes past its first test only when that cell leaves all paths
    // complete.
    Engine::AddTo(_paths->CellAddedToPath().Subscribe([this](const CellAddedEventArgs&) { CheckEmptyCells(); }),
                  _subscriptions);
}

// The reader is dropped first, which releases its share in the service. Disposing the group then
// stops the timers and streams whose lambdas hold a raw this.
void FieldViewModel::OnDestroy() {
    _inputHandler.reset();
    _subscriptions.Dispose();
}

// Returns a plain reference, so the provider must keep the service alive after this call.
Input::Abstract::IInteractionService& FieldViewModel::InteractionService() const {
    return *::Quorvel::Abstract::Require(_interactionProvider, "_interactionProvider")->Get();
}

// Each call adds its own record of three tokens, so subscribing and unsubscribing have to be
// paired per service.
void FieldViewModel::SubscribeOnInteraction(Input::Abstract::IInteractionService& service) {
    // The services outlive level scenes: a handler reached after this presenter is
    // gone does nothing.
    Engine::Ref<FieldViewModel> self(this);
    Subscription s{0, 0, 0};
    s.started = service.InteractionStarted().Attach([self](Vector2Int p) {
        if (auto* me = self.Get()) me->HandleInteractionStart(p);
    });
    s.continues = service.InteractionContinues().Attach([self](Vector2Int p) {
        if (auto* me = self.Get()) me->HandleInteractionContinues(p);
    });
    s.finished = service.InteractionFinished().Attach([self](Vector2Int p, bool had) {
        if (auto* me = self.Get()) me->HandleInteractionFinish(p, had);
    });
    _interactionSubscriptions.push_back(s);
}

void FieldViewModel::UnsubscribeFromInteraction(Input::Abstract::IInteractionService& service) {
    // The search itself detaches: Detach returns true for the service whose list holds the token,
    // and the search stops there. With records for the run-wide service and the hint's,
    // unsubscribing the hint's fails on the first record and succeeds on the second, leaving only
    // the other two tokens to detach.
    auto it = std::find_if(_interactionSubscriptions.begin(), _interactionSubscriptions.end(),
                           [&](const Subscription& s) { return service.InteractionStarted().Detach(s.started); });
    // A service that was not subscribed matches no record, and the call changes nothing.
    if (it == _interactionSubscriptions.end()) return;
    service.InteractionContinues().Detach(it->continues);
    service.InteractionFinished().Detach(it->finished);
    _interactionSubscriptions.erase(it);
}

void FieldViewModel::HandleInteractionStart(Vector2Int cell) {
    // A press that can start or continue no path edits nothing, so PathsChanged is not fired
    // either.
    if (!_paths->CanProcessAnyPath(cell)) {
        // Drops the rest of this gesture: no moves and no release follow.
        InteractionService().ResetInteraction();
        return;
    }
    _paths->ProcessPath(cell);
    _pathsChanged.OnNext(Engine::Unit{});
}

void FieldViewModel::HandleInteractionContinues(Vector2Int cell) {
    _paths->TryProcessPathPosition(cell);
    // Fires whether or not the cell changed a path, so listeners must cope with a notification
    // that brings nothing new.
    _pathsChanged.OnNext(Engine::Unit{});
}

void FieldViewModel::HandleInteractionFinish(Vector2Int cell, bool hadInteractions) {
    // The reset is tried only for a release without interactions, and it comes before
    // HandlePathProcess, which runs on every release and so works on the paths as the reset left
    // them.
    if (!hadInteractions) _paths->TryResetActivePath(cell);
    _paths->HandlePathProcess();
    _pathsChanged.OnNext(Engine::Unit{});
}

bool FieldViewModel::AllPathsAreCompleted() const { return _paths->AllPathsAreCompleted(); }

// Made anew on each call, so the answers follow the paths as they are at that moment.
LevelGoals FieldViewModel::Goals() const { return LevelGoals(*_currentLevel->Level(), *_fieldState, *_paths); }

std::vector<Vector2Int> FieldViewModel::GetUnusedCells() const { return Goals().UnusedCells(); }

bool FieldViewModel::AnimalGoalsReached() const { return Goals().AnimalGoalsReached(); }

bool FieldViewModel::PathsGoalsReached(int limit) const { return Goals().PathsGoalsReached(limit); }

int FieldViewModel::CountAnimalsInPaths() const { return _paths->CountAnimalsInPaths(); }

int FieldViewModel::CountCellsInPaths() const { return _paths->CountCellsInPaths(); }

int FieldViewModel::GetAnimalPathLength(const Data::Entities::Animal* animal) const {
    return _paths->GetAnimalPathLength(animal);
}

int FieldViewModel::GetCollectablesBonus(const Data::Entities::Animal* animal) const {
    return _paths->GetCollectablesBonus(animal);
}

bool FieldViewModel::IsAnimalPathSame(const Data::Entities::Animal* animal, const std::vector<Vector2Int>& cells) const {
    return _paths->IsAnimalPathSame(animal, cells);
}

// Does not fire PathsChanged itself; that stream is fired by the three gesture handlers.
void FieldViewModel::ResetAnimalPath(const Data::Entities::Animal* animal) { _paths->ResetAnimalPath(animal); }

void FieldViewModel::OnFieldViewReady() { _levelState->OnReadyToStart(); }

// Read from the save at each event rather than kept, so an event carries the number stored when it
// is sent.
std::string FieldViewModel::SequentialLevel() const {
    return std::to_string(::Quorvel::Abstract::Require(_saveProvider, "_saveProvider")->Get()->Read<int>("DisplayedLevel", 0));
}

void FieldViewModel::Track(const char* eventName, std::vector<std::pair<std::string, std::string>> parameters) const {
    Analytics::AnalyticsController::Instance().TrackEvent(eventName, std::move(parameters),
                                                          Analytics::Abstractions::AnalyticsNetworkType::All);
}

// The counts travel as text: 2 connected of 4 sends "2" and "4".
void FieldViewModel::SendPathBuilt(int connected, int total) {
    Track("pathBuilt", {{"sequentialLevel", SequentialLevel()},
                        {"trueLevel", _currentLevel->Level()->Name()},
                        {"numberOfConnectedAnimals", std::to_string(connected)},
                        {"totalNumberOfAnimals", std::to_string(total)}});
}

// Needs all paths complete and at least one unused cell. The event is sent once per call that gets
// this far, not on each ping.
void FieldViewModel::CheckEmptyCells() {
    if (!_paths->AllPathsAreCompleted()) return;
    auto cells = GetUnusedCells();
    if (cells.empty()) return;
    Track("emptyCells", {{"sequentialLevel", SequentialLevel()}, {"trueLevel", _currentLevel->Level()->Name()}});

    // The same list on every tick: what was empty when this state was reached.
    const double periodMs = std::round(static_cast<double>(_unusedCellsDelay) * 1000.0);
    // Rounding comes before the cast because the cast truncates: a delay of 0.7 is stored as
    // slightly less, and would give 699 ms instead of 700. The lambda owns a copy of the list, so
    // later edits do not alter what is reported.
    auto timer = Engine::Observables::Interval(std::chrono::milliseconds(static_cast<long long>(periodMs)))
                     .Subscribe([this, cells](const long&) { _unusedCellsRemain.OnNext(cells); });
    // Ends the pings with the presenter even if no further edit arrives, which matters because the
    // timer's lambda uses this.
    Engine::AddTo(timer, _subscriptions);
    // The first report is the one of the edit that added this cell, right after it;
    // the one after that, the next edit, stops the pings.
    Engine::AddTo(_paths->PathChanged().Skip(1).Take(1).Subscribe(
                      [timer](const LevelPaths::PathEvent&) { timer->Dispose(); }),
                  _subscriptions);
}

}  // namespace Quorvel::Field
