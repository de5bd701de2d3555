/*
 * Guides the player with a loop and a set of event handlers that meet in shared state. The
 * handlers started by Run write each kind's flags into _completedPath; the CheckPath loop reads
 * them to choose the next kind and records it in _currentAnimal. A completion of that kind cancels
 * _ctsInner, which sends the loop back to choose again. End and Dispose cancel both sources, which
 * stops the loop for good.
 */
#include "game/Tutorial/GenericTutorial.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Rx/AddTo.h"
#include "engine/Tasks/TimeConversion.h"
#include "engine/Tasks/Waits.h"
#include "game/Analytics/AnalyticsController.h"
#include "game/Analytics/AnalyticsEvents.h"
#include "game/Field/BuildingPath.h"
#include "game/GameRuntime/LevelState.h"
#include "game/UI/Gameplay/TutorialView.h"

ENGINE_REGISTER_COMPONENT(Quorvel::Tutorial::GenericTutorial)

namespace Quorvel::Tutorial {

using Data::Entities::Animal;
using GameRuntime::LevelStatus;

GenericTutorial::GenericTutorial() = default;

GenericTutorial::~GenericTutorial() = default;

void GenericTutorial::BindFields(Engine::FieldBinder& f) {
    f.Field("_localizedText", _localizedText);
    f.Field("_levelState", _levelState);
    f.Field("_delay", _delay);
    f.Field("_repeatDelay", _repeatDelay);
    f.Field("_pointerWaitTime", _pointerWaitTime);
    f.Field("_notifyAllCells", _notifyAllCells);
    f.Field("_sendAnalytics", _sendAnalytics);
    f.Field("_drawLine", _drawLine);
    f.Field("_pointerIgnoresWrongPath", _pointerIgnoresWrongPath);
    f.Field("_paths", _paths);
}

// Storing the view is what releases the wait at the top of Run; the text shows at once, whether or
// not Run has started.
void GenericTutorial::SetView(UI::Gameplay::TutorialView& view) {
    _view = Engine::Ref<UI::Gameplay::TutorialView>(view);
    view.SetText(_localizedText);
}

Engine::Task<> GenericTutorial::Run() {
    if (!_levelState) throw std::logic_error("GenericTutorial: _levelState is not set");
    _cts = std::make_unique<Engine::CancellationTokenSource>();
    _ctsInner = std::make_unique<Engine::CancellationTokenSource>();
    // Everything below, End and the pointer loop included, uses _view without testing it, so
    // nothing may be subscribed before the view has arrived.
    co_await Engine::WaitUntil([this] { return static_cast<bool>(_view); }, _cts->Token());

    // Subscribed before the test for an empty path list, so a tutorial that has just a text still
    // ends when the level is passed.
    Engine::AddTo(_levelState->State()
                      .AsObservable()
                      .Where([](const LevelStatus& s) { return s == LevelStatus::Passed; })
                      .First()
                      .Subscribe([this](const LevelStatus&) { End(); }),
                  LifetimeDisposable());
    if (_paths.empty()) co_return;

    _completedPath.clear();
    // A kind listed twice gets one entry, at its first place. ExpectedCells also stops at the
    // first match, so a second path for the same kind is never used.
    for (const auto& path : _paths)
        if (!Flags(path.Animal())) _completedPath.emplace_back(path.Animal(), PathFlags{});

    // Every change of a listed kind's path, its erasure by another path included,
    // comes before the completion of the same edit.
    Engine::AddTo(_levelState->AnimalPathChanged().Subscribe([this](const GameRuntime::LevelState::AnimalPathEvent& e) {
        if (auto* flags = Flags(e.first)) *flags = PathFlags{};
    }),
                  LifetimeDisposable());
    Engine::AddTo(_levelState->PathCompleted().Subscribe([this](const GameRuntime::LevelState::AnimalPathEvent& e) {
        // Kinds outside the list must stop here: CheckCompletion dereferences their flags and
        // ExpectedCells throws for them. For listed kinds the flags are stored before the pointer
        // is stopped, so the loop's next choice sees them.
        if (!Flags(e.first)) return;
        CheckCompletion(e.first, *e.second);
        StopPointer(e.first, *e.second);
    }),
                  LifetimeDisposable());
    // Not awaited, so Run finishes here while the guidance goes on until _cts is cancelled.
    CheckPath().Forget();
}

Engine::Task<> GenericTutorial::CheckPath() {
    const Engine::CancellationToken outer = _cts->Token();
    while (!outer.IsCancellationRequested()) {
        // Waited before each choice, also after a stopped cycle, so edits made meanwhile count in
        // the choice. This wait lies outside the try, so cancelling the outer source leaves the
        // coroutine from here.
        co_await Engine::Delay(Engine::SecondsToMilliseconds(_delay), outer);

        const Animal* chosen = nullptr;
        // Unfinished kinds go before wrongly drawn ones. With A complete but not correct and B not
        // complete, B is chosen although A is listed first; once B is complete and correct, the
        // second search picks A.
        for (const auto& [animal, flags] : _completedPath)
            if (!flags.Complete) {
                chosen = animal;
                break;
            }
        if (!chosen)
            for (const auto& [animal, flags] : _completedPath)
                if (!flags.Correct) {
                    chosen = animal;
                    break;
                }
        // All paths are as expected for now, but a later edit can clear a kind's flags, so the
        // loop keeps looking. The frame wait holds it to one look per frame even when _delay is 0.
        if (!chosen) {
            co_await Engine::NextFrame(outer);
            continue;
        }

        // A cancelled source stays cancelled, so each choice needs a new one. StopPointer reaches
        // this cycle through the member, while the loop keeps its own token.
        _ctsInner = std::make_unique<Engine::CancellationTokenSource>();
        const Engine::CancellationToken inner = _ctsInner->Token();
        _currentAnimal = chosen;
        Engine::Vector2 start;
        std::vector<Engine::Vector2> points;
        _view->GetPointerPositions(*ExpectedCells(chosen), start, points);
        try {
            while (!inner.IsCancellationRequested()) {
                co_await _view->MovePointer(start, points, _drawLine, inner);
                co_await Engine::Delay(Engine::SecondsToMilliseconds(_pointerWaitTime), inner);
                _view->HidePointer();
                co_await Engine::Delay(Engine::SecondsToMilliseconds(_repeatDelay), inner);
            }
        } catch (const Engine::OperationCanceledException&) {
            // A stopped cycle goes back to the next choice; anything else ends the guidance.
            if (!inner.IsCancellationRequested()) throw;
        }
    }
}

// Needs a listed kind. Any completion sets Complete, and Correct depends on the cells: a path that
// joins everything by another way gives {true, false}.
void GenericTutorial::CheckCompletion(const Animal* animal, const Field::BuildingPath& path) {
    *Flags(animal) = PathFlags{true, path.IsSamePath(*ExpectedCells(animal))};
    const bool allComplete = std::all_of(_completedPath.begin(), _completedPath.end(),
                                         [](const auto& entry) { return entry.second.Complete; });
    // Once the level is passed its text is gone; the winning edit's own completion
    // comes after the end and must not bring the notice back.
    const bool ended = _cts->IsCancellationRequested();
    // The notice asks for Complete, not Correct: if both of two listed kinds are joined but some
    // cells of the level are still empty, it shows, even when one took an unexpected way.
    if (allComplete && !ended && !_levelState->AllCellsAreFilled() && _notifyAllCells) _view->NotifyAllCells();
}

void GenericTutorial::StopPointer(const Animal* animal, const Field::BuildingPath& buildingPath) {
    if (animal != _currentAnimal) return;
    // With this option a completed but unexpected path leaves the pointer walking over the same
    // kind, even while other kinds are unfinished, until the expected path is completed.
    if (_pointerIgnoresWrongPath && !buildingPath.IsSamePath(*ExpectedCells(animal))) return;
    // Hidden here because a cancelled cycle leaves by exception and skips its own HidePointer.
    _view->HidePointer();
    _ctsInner->Cancel();
}

void GenericTutorial::End() {
    SendAnalytics();
    _view->HidePointer();
    // The text would show through the victory screen's backdrop.
    _view->HideText();
    CancelSources();
    // The handlers of the edit that passed the level still run this frame; the view
    // stays.
    Engine::Destroy(GetSceneObject());
}

void GenericTutorial::Dispose() {
    CancelSources();
    TutorialBase::Dispose();
}

// Either source may be null, as disposal can come before Run. After End, the destruction of the
// object brings a second call, which finds both already cancelled.
void GenericTutorial::CancelSources() {
    if (_ctsInner) _ctsInner->Cancel();
    if (_cts) _cts->Cancel();
}

void GenericTutorial::SendAnalytics() {
    if (!_sendAnalytics) return;
    // The tutorial's end comes after this: a missing controller must not stop it.
    Analytics::AnalyticsController::TrackIfPresent(Analytics::AnalyticsEvents::TutorCompleted, {});
}

// Finds a kind by address, not by content; null means it is not listed. The pointer goes into
// _completedPath, so it holds only while that vector is not refilled, which Run alone does.
GenericTutorial::PathFlags* GenericTutorial::Flags(const Animal* animal) {
    auto it = std::find_if(_completedPath.begin(), _completedPath.end(),
                           [animal](const auto& entry) { return entry.first == animal; });
    return it == _completedPath.end() ? nullptr : &it->second;
}

const std::vector<Engine::Vector2Int>* GenericTutorial::ExpectedCells(const Animal* animal) const {
    auto it = std::find_if(_paths.begin(), _paths.end(), [animal](const auto& p) { return p.Animal() == animal; });
    if (it == _paths.end()) throw std::out_of_range("GenericTutorial: no expected path for this kind");
    return &it->Path();
}

}  // namespace Quorvel::Tutorial
