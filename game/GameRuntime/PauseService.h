#pragma once
// The pause flag: false when made, never saved, and not cleared by a level reset (the
// pause screen resumes before it restarts a level).
#include "engine/Rx/ReactiveProperty.h"
#include "game/GameRuntime/Abstract/IPauseService.h"

namespace Quorvel::GameRuntime {

class PauseService : public Abstract::IPauseService {
public:
    void Pause() override;
    void Resume() override;
    const Engine::IReadOnlyReactiveProperty<bool>& IsPaused() const override { return _isPaused; }

private:
    Engine::ReactiveProperty<bool> _isPaused{false};
};

}  // namespace Quorvel::GameRuntime
