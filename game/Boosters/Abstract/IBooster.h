#pragma once
// A booster's action.
#include "engine/Tasks/Task.h"
#include "engine/Tweens/Sequence.h"

namespace Quorvel::Boosters::Abstract {

class IBooster {
public:
    virtual ~IBooster() = default;
    // Starts the action. `sequence` receives the tween sequence that drives it before
    // anything else happens (the booster service pauses and plays it with the pause
    // flag); the task ends when the action has ended.
    virtual Engine::Task<> Use(Engine::Sequence& sequence) = 0;
};

}  // namespace Quorvel::Boosters::Abstract
