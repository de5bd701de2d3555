#pragma once
// Turns the pressed cell and hover cell into interaction events and holds the input
// lock. Every level status other than Started adds a lock, Started clears them all;
// screens and scripts take and give back their own with SetActive. The counter never
// goes below zero, so an extra unlock is absorbed.
//
// One gesture: an unlocked press resets any earlier gesture, attaches the hover and
// release handlers and raises InteractionStarted; each hover onto a cell raises
// InteractionContinues (the pressed cell included); an unlocked release raises
// InteractionFinished with whether any hover happened. Everything runs inside the
// picker's and hover's own events.
//
// The pair may outlive the service (the touch reader shares it): each handler we
// attach to it is held by a scoped handle, so destroying the service detaches them.
#include <memory>

#include "engine/Rx/ScopedDisposable.h"
#include "game/Abstract/Lifetime.h"
#include "game/Input/Abstract/IInteractionService.h"

namespace Quorvel::GameRuntime {
class LevelState;
}

namespace Quorvel::Input {

class InteractionService final : public Quorvel::Abstract::Lifetime, public Abstract::IInteractionService {
public:
    InteractionService(std::shared_ptr<PositionPicker> positionPicker, std::shared_ptr<CellHover> cellHover,
                       GameRuntime::LevelState& levelState);

    PositionPicker& Picker() override { return *_picker; }
    CellHover& Hover() override { return *_hover; }
    CellEvent& InteractionStarted() override { return _interactionStarted; }
    CellEvent& InteractionContinues() override { return _interactionContinues; }
    FinishedEvent& InteractionFinished() override { return _interactionFinished; }

    void ResetInteraction() override;
    void SetActive(bool isActive) override;
    bool IsInteracting(Engine::Vector2Int pos) const override;

    // Detaches from the picker, then ends the status subscriptions.
    void Dispose() override;

    int LockCount() const { return _lockCount; }
    bool IsLocked() const { return _lockCount > 0; }

private:
    void HandlePick(Engine::Vector2Int pos);
    void HandleHoverChanged();
    void HandleRelease(Engine::Vector2Int pos);
    void DetachPick();

    bool _hasInteraction = false;
    int _lockCount = 0;
    CellEvent _interactionStarted;
    CellEvent _interactionContinues;
    FinishedEvent _interactionFinished;
    std::shared_ptr<PositionPicker> _picker;
    std::shared_ptr<CellHover> _hover;

    // Last, so they detach before anything their handlers touch is gone.
    Engine::ScopedDisposable _pickHandler;
    Engine::ScopedDisposable _hoverHandler;
    Engine::ScopedDisposable _releaseHandler;
};

}  // namespace Quorvel::Input
