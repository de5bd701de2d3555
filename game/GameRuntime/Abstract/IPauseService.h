#pragma once
// The one pause flag of the run. Whatever must halt watches it and halts itself; the
// engine's clock is never stopped.
#include "engine/Rx/ReactiveProperty.h"

namespace Quorvel::GameRuntime::Abstract {

class IPauseService {
public:
    virtual ~IPauseService() = default;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // Hands its value to each new watcher; repeats of the same value raise nothing.
    virtual const Engine::IReadOnlyReactiveProperty<bool>& IsPaused() const = 0;
};

}  // namespace Quorvel::GameRuntime::Abstract
