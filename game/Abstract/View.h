#pragma once
// View: the base of everything that shows and hides itself through its animator (the
// screens, overlays, goal counters and link texts). Show and Hide set the trigger
// "Show" or "Hide" and run a transition:
//   1. cancel the transition still waiting, if any;
//   2. start a new cancellation source for this one;
//   3. wait for the next frame's update point (by then the animator has entered the
//      state that the trigger starts);
//   4. wait the current state's length on layer 0, in milliseconds as a 32-bit
//      float product rounded half to even, in game time;
//   5. run OnShown or OnHidden.
// A cancelled transition ends cancelled without its hook. Hide of a view whose
// object is not active in the hierarchy completes at once, with no trigger, wait or
// hook. Destroying the view cancels a transition in progress (a subclass that
// overrides OnDestroy replaces this). The view never changes its own active state.
#include <memory>

#include "engine/Animation/Animator.h"
#include "engine/Core/CancellationToken.h"
#include "engine/Core/Component.h"
#include "engine/Tasks/Task.h"

namespace Quorvel::Abstract {

class View : public Engine::Component {
public:
    static const int ShowState;
    static const int HideState;

    virtual Engine::Task<> Show();
    virtual Engine::Task<> Hide();

    Engine::Animator* GetAnimator() const;

    void BindFields(Engine::FieldBinder& f) override;

protected:
    virtual Engine::Task<> OnShown();
    virtual Engine::Task<> OnHidden();

    void OnDestroy() override;

    // Steps 1 to 5 above, ending in OnShown (show) or OnHidden.
    Engine::Task<> RunTransition(bool show);

    Engine::Ref<Engine::Animator> _animator;
    std::shared_ptr<Engine::CancellationTokenSource> _cts;
};

}  // namespace Quorvel::Abstract
