#pragma once
// The provider of the overlay service: one service for the whole run, built on the
// first Get with the level state; disabling the asset disposes it (its status
// subscription ends).
#include <memory>

#include "game/Abstract/BaseProvider.h"
#include "game/UI/Overlays/Abstract/IOverlayService.h"

namespace Quorvel::GameRuntime {
class LevelState;
}

namespace Quorvel::UI::Overlays {

class OverlayProvider : public Quorvel::Abstract::BaseProvider<Abstract::IOverlayService> {
public:
    std::shared_ptr<Abstract::IOverlayService> Get() override;
    void BindFields(Engine::FieldBinder& f) override;

protected:
    void OnDisable() override;

private:
    GameRuntime::LevelState* _levelState = nullptr;
    std::shared_ptr<Abstract::IOverlayService> _service;
};

}  // namespace Quorvel::UI::Overlays
