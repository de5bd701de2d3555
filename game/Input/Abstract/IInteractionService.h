#pragma once
// The run-wide touch interaction: the pressed and hover cells of the current
// gesture turned into started / continues / finished events, and the input lock.
// The hint builds a second service over a pair of its own and drives it by script.
#include "engine/Core/CallbackList.h"
#include "engine/Core/Math.h"
#include "game/Abstract/ILifetime.h"
#include "game/Input/CellHover.h"
#include "game/Input/PositionPicker.h"

namespace Quorvel::Input::Abstract {

class IInteractionService : public virtual Quorvel::Abstract::ILifetime {
public:
    using CellEvent = Engine::CallbackList<Engine::Vector2Int>;
    // The pressed cell of the gesture, and whether any hover happened during it.
    using FinishedEvent = Engine::CallbackList<Engine::Vector2Int, bool>;

    ~IInteractionService() override = default;

    virtual PositionPicker& Picker() = 0;
    virtual CellHover& Hover() = 0;
    virtual CellEvent& InteractionStarted() = 0;
    virtual CellEvent& InteractionContinues() = 0;
    virtual FinishedEvent& InteractionFinished() = 0;
    // Drops the rest of the current gesture: no more continues, no finish.
    virtual void ResetInteraction() = 0;
    // False takes one input lock, true gives one back; the count never goes below 0.
    virtual void SetActive(bool isActive) = 0;
    // Whether the cell is the one under the finger of an unlocked gesture.
    virtual bool IsInteracting(Engine::Vector2Int pos) const = 0;
};

}  // namespace Quorvel::Input::Abstract
