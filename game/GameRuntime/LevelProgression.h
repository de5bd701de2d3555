#pragma once
// Level progression. This part holds the level reset that every level load performs:
// the ResetLevel stream and the LevelLifetime, the scope of every per-level service.
// The choice of the next level, the progress keys, the start gifts and the scene loads
// (Continue, StartNew, Restart, LoadLevel, FinishCurrent) build on Reset.
#include "engine/Core/Asset.h"
#include "engine/Rx/Subject.h"
#include "engine/Rx/Unit.h"
#include "game/Abstract/Lifetime.h"

namespace Quorvel::GameRuntime {

class LevelProgression : public Engine::Asset {
public:
    LevelProgression() = default;

    // One element per level load; never completed.
    Engine::Observable<Engine::Unit> ResetLevel() const { return _resetLevel.AsObservable(); }
    // Per-level services are added here; renewed by every reset.
    Quorvel::Abstract::ILifetime& LevelLifetime() { return _levelLifetime; }

protected:
    void OnDisable() override;

private:
    friend struct LevelProgressionTesting;

    // Ends one level attempt: the reset's listeners (the status going back to None and
    // everyone watching it) still find the old level's services alive; then the
    // per-level scope disposes them and starts afresh. Call after ChangeLevel and
    // before the scene load.
    void Reset();

    Engine::Subject<Engine::Unit> _resetLevel;
    Quorvel::Abstract::Lifetime _levelLifetime;
};

}  // namespace Quorvel::GameRuntime
