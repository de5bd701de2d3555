#pragma once
// The provider of the run-wide interaction service: the first Get builds the service
// over a new pressed-cell and hover-cell pair and the level state; later calls hand
// out the same one. Disabling the asset disposes it.
#include <memory>

#include "game/Abstract/BaseProvider.h"
#include "game/Input/Abstract/IInteractionService.h"

namespace Quorvel::GameRuntime {
class LevelState;
}

namespace Quorvel::Input {

class InteractionProvider : public Quorvel::Abstract::BaseProvider<Abstract::IInteractionService> {
public:
    std::shared_ptr<Abstract::IInteractionService> Get() override;
    void BindFields(Engine::FieldBinder& f) override;

protected:
    void OnDisable() override;

private:
    GameRuntime::LevelState* _levelState = nullptr;
    std::shared_ptr<Abstract::IInteractionService> _service;
};

}  // namespace Quorvel::Input
