#pragma once
// The hint (assets/boosters/BoosterHint.json), the game's one booster. A use picks at
// random an animal kind whose drawn path is not its stored solution, erases that path
// and draws the solution again cell by cell through a scripted interaction service of
// its own, exactly as a finger would: the field presenter listens to that service as
// to the touch input, so every path rule, erasure, reaction and the win check apply.
//
// The performance is one sequence under one in-out sine ease: the mascot's run-in
// (under the in-level screen), 0.2 s later the scripted press on the solution's first
// cell with the marker appearing there, _movementDelay, then one step per further
// cell (1 / _speed s each; a jump to a portal's partner shrinks the marker, moves it
// and grows it back before the hover changes), a 0.2 s shrink, and last the release
// and the unlock. The player's input is locked from the start to that last step.
//
// When the in-level screen is not alive the mascot is skipped and the path is still
// drawn. A use that finds no candidate (or no field) still costs its hint and ends at
// once. Everything a use starts ends with this asset's lifetime: a level reset (the
// booster service resets the asset) kills the sequence without its last step (no
// release, no unlock: the next Started clears the lock), disposes the scripted
// services and destroys the marker.
#include <memory>

#include "engine/Core/Template.h"
#include "game/Abstract/BaseProvider.h"
#include "game/Boosters/Abstract/Booster.h"
#include "game/Field/Abstract/IPositionService.h"
#include "game/Input/Abstract/IInteractionService.h"
#include "game/UI/Abstract/IUIService.h"

namespace Quorvel::GameRuntime {
class CurrentLevel;
class LevelState;
}  // namespace Quorvel::GameRuntime

namespace Quorvel::Boosters {

class BoosterHint : public Abstract::Booster {
public:
    template <class T>
    using Provider = Quorvel::Abstract::BaseProvider<T>;

    Engine::Task<> Use(Engine::Sequence& sequence) override;
    void BindFields(Engine::FieldBinder& f) override;

    float Speed() const { return _speed; }
    float MovementDelay() const { return _movementDelay; }

private:
    GameRuntime::CurrentLevel* _currentLevel = nullptr;
    GameRuntime::LevelState* _levelState = nullptr;
    Provider<Input::Abstract::IInteractionService>* _interactionProvider = nullptr;
    Provider<Field::Abstract::IPositionService>* _positionProvider = nullptr;
    Provider<UI::Abstract::IUIService>* _uiProvider = nullptr;
    float _speed = 0;
    float _movementDelay = 0;
    Engine::Template* _effect = nullptr;
    Engine::Template* _pug = nullptr;
};

}  // namespace Quorvel::Boosters
