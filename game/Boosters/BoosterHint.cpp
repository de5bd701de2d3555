/*
 * Shows the player the solution of one animal whose path is still wrong, by acting out the drag
 * that draws it. Use picks the animal, clears its path and builds one tween sequence: mascot
 * run-in, press, a move per cell, release. The callbacks in that sequence feed a private picker
 * and hover, which a scripted interaction service passes to the field as if they were touches. The
 * player's own input is off from the set-up until the closing callback.
 */
#include "game/Boosters/BoosterHint.h"
#include "game/Abstract/Require.h"

#include <stdexcept>
#include <vector>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/Ref.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Tweens/Tweens.h"
#include "game/Data/Entities/Level.h"
#include "game/Extensions/DisposableExtensions.h"
#include "game/Field/FieldViewModel.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelState.h"
#include "game/Input/InteractionService.h"
#include "game/UI/Gameplay/GameplayView.h"
#include "game/UI/Gameplay/PugView.h"

ENGINE_REGISTER_ASSET(Quorvel::Boosters::BoosterHint)

namespace Quorvel::Boosters {

using Engine::Vector2Int;

void BoosterHint::BindFields(Engine::FieldBinder& f) {
    f.Field("_currentLevel", _currentLevel);
    f.Field("_levelState", _levelState);
    f.Field("_interactionProvider", _interactionProvider);
    f.Field("_positionProvider", _positionProvider);
    f.Field("_uiProvider", _uiProvider);
    f.Field("_speed", _speed);
    f.Field("_movementDelay", _movementDelay);
    f.Field("_effect", _effect);
    f.Field("_pug", _pug);
}

// Not a coroutine: the whole set-up runs inside the call and missing fields throw straight to the
// caller. Only the playing is left to the returned task.
Engine::Task<> BoosterHint::Use(Engine::Sequence& sequence) {
    // Handed out before any check, so the caller holds a valid sequence even when the hint ends
    // early. It stays paused until it is fully built.
    sequence = Engine::Sequence::Create();
    sequence.Pause();
    auto performance = sequence;

    auto missing = [this](const char* field) { return std::logic_error("BoosterHint " + Id() + ": " + field + " is not set"); };
    if (!_currentLevel) throw missing("_currentLevel");
    if (!_levelState) throw missing("_levelState");
    if (!_interactionProvider) throw missing("_interactionProvider");
    if (!_positionProvider) throw missing("_positionProvider");
    if (!_effect) throw missing("_effect");
    // The speed is a divisor below.
    if (_speed <= 0) throw std::logic_error("BoosterHint " + Id() + ": _speed must be above 0");

    const auto* level = _currentLevel->Level();
    Field::FieldViewModel* field = _levelState->LevelField();
    if (!level || !field) {
        Engine::Log::Warning("hint: there is no level field to show a path on");
        return Engine::Task<>::Completed();
    }

    // The kinds whose drawn path is not their solution (as a set of cells).
    std::vector<const Data::Entities::LevelAnimal*> candidates;
    for (const auto& animal : level->Animals())
        if (!_levelState->IsAnimalPathSame(animal.Animal, animal.Solution)) candidates.push_back(&animal);
    // Every early return comes before input is switched off, so a hint with nothing to show leaves
    // the player's input as it was.
    if (candidates.empty()) return Engine::Task<>::Completed();
    // Relies on Range leaving out its upper bound: with 3 candidates the index must be 0 to 2.
    const auto& chosen = *candidates[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())))];
    const std::vector<Vector2Int> solution = chosen.Solution;
    // Guards the front() call below.
    if (solution.empty()) return Engine::Task<>::Completed();
    // Publishes the kind's path change only: the field redraws at the scripted press.
    field->ResetAnimalPath(chosen.Animal);

    auto interaction = ::Quorvel::Abstract::Require(_interactionProvider, "_interactionProvider")->Get();
    interaction->SetActive(false);

    auto positions = ::Quorvel::Abstract::Require(_positionProvider, "_positionProvider")->Get();
    const Vector2Int first = solution.front();
    Engine::Ref<Engine::SceneObject> marker = Engine::Instantiate(*_effect, &field->GetSceneObject());
    marker->GetTransform().SetPosition(positions->GetPosition(first));
    marker->SetActive(false);
    // Covers a reset in mid-action, when the closing callback never runs. After a normal end the
    // marker is already gone and the check finds nothing to destroy.
    AddDisposeCallback([marker] {
        if (auto* m = marker.Get()) Engine::Destroy(*m);
    });

    // The scripted gesture, heard by the presenter like the touch input.
    auto picker = std::make_shared<Input::PositionPicker>();
    auto hover = std::make_shared<Input::CellHover>();
    // A separate service with its own picker and hover, so the gesture reaches the field while the
    // player's service is inactive.
    auto scripted = std::make_shared<Input::InteractionService>(picker, hover, *_levelState);
    Quorvel::Extensions::AddTo(scripted, *this);
    field->SubscribeOnInteraction(*scripted);
    Engine::Ref<Field::FieldViewModel> fieldRef(*field);

    // The mascot, when the in-level screen is there to hold it.
    Engine::Sequence runIn;
    UI::Gameplay::GameplayView* screen = nullptr;
    if (_uiProvider && _pug) screen = ::Quorvel::Abstract::Require(_uiProvider, "_uiProvider")->Get()->GetView<UI::Gameplay::GameplayView>();
    if (screen) {
        auto* pug = Engine::Instantiate<UI::Gameplay::PugView>(*_pug, &screen->GetSceneObject());
        runIn = pug->RunIntoScreen();
    } else {
        // An empty run-in takes the mascot's place, so the press can be joined in the same way
        // with or without a screen.
        runIn = Engine::Sequence::Create();
        runIn.Pause();
    }
    auto press = Engine::Sequence::Create();
    press.AppendInterval(0.2);
    press.AppendCallback([marker, picker, first] {
        if (auto* m = marker.Get()) m->SetActive(true);
        picker->Pick(first);
    });
    // Joined at the run-in's last element, its closing callback at its very end.
    runIn.Join(press);
    performance.Append(runIn);
    performance.AppendInterval(_movementDelay);

    // Seconds per cell: a speed of 4 gives 0.25.
    const double step = 1.0 / _speed;
    Vector2Int previous = first;
    // Starts at 1 because the press has already picked the first cell.
    for (std::size_t i = 1; i < solution.size(); ++i) {
        const Vector2Int cell = solution[i];
        const auto at = positions->GetPosition(cell);
        auto changeCell = [hover, cell] { hover->ChangePosition(cell); };
        const int dx = cell.x - previous.x, dy = cell.y - previous.y;
        // Neighbours differ by one in a single direction, so (2,3) to (2,4) gives 1, while a jump
        // from (2,3) to (6,1) gives 16 + 4 = 20.
        if (dx * dx + dy * dy > 1) {
            // A portal's partner: out of sight, across, back, and only then the cell.
            performance.Append(Engine::Tweens::Scale(marker->GetTransform(), 0.f, step));
            performance.AppendCallback([marker, at] {
                if (auto* m = marker.Get()) m->GetTransform().SetPosition(at);
            });
            performance.Append(Engine::Tweens::Scale(marker->GetTransform(), 1.f, step));
            performance.AppendCallback(changeCell);
        } else {
            performance.Append(Engine::Tweens::Move(marker->GetTransform(), at, step).SetEase(Engine::Ease::Linear));
            // Reported after the move, so the path reaches a cell only when the marker does.
            performance.AppendCallback(changeCell);
        }
        previous = cell;
    }
    performance.Append(Engine::Tweens::Scale(marker->GetTransform(), 0.f, 0.2));
    performance.SetEase(Engine::Ease::InOutSine);
    // The release comes before the unsubscribing so that the field still hears it, and the
    // player's input returns last, once the scripted gesture is detached. The service is held
    // weakly and the field through a Ref, as either may be gone by then.
    performance.AppendCallback([marker, picker, first, fieldRef, scripted = std::weak_ptr(scripted), interaction] {
        if (auto* m = marker.Get()) Engine::Destroy(*m);
        picker->Release(first);
        if (auto service = scripted.lock())
            if (auto* f = fieldRef.Get()) f->UnsubscribeFromInteraction(*service);
        interaction->SetActive(true);
    });
    performance.Play();
    // The wait is bound to the asset's lifetime, so resetting the booster ends it.
    return performance.AwaitCompletion(GetLifetimeToken());
}

}  // namespace Quorvel::Boosters
