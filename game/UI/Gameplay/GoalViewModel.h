#pragma once
// GoalViewModel: the model of one goal counter of the in-level screen: a value, its
// goal, whether the value has reached the goal, and a ping request for the bound view.
//
// Value and Complete publish every assignment, an equal value included, and hand a new
// subscriber the current value at once; SetValue assigns Value first, then Complete,
// so a view that redraws on Value already reads the new goal. The goals tab owns its
// models; views hold the model they are bound to (shared), so neither outlives the
// other's needs.
#include "engine/Core/CallbackList.h"
#include "engine/Rx/AsyncReactiveProperty.h"

namespace Quorvel::UI::Gameplay {

class GoalViewModel {
public:
    using PingEvent = Engine::CallbackList<>;

    GoalViewModel() = default;
    GoalViewModel(const GoalViewModel&) = delete;
    GoalViewModel& operator=(const GoalViewModel&) = delete;
    virtual ~GoalViewModel() = default;

    const Engine::IReadOnlyReactiveProperty<int>& Value() const { return _value; }
    const Engine::IReadOnlyReactiveProperty<bool>& Complete() const { return _complete; }
    int Goal() const { return _goal; }

    // Value = value, then Complete = value >= Goal; both publish.
    void SetValue(int value);
    // Goal = goal, then SetValue(0).
    virtual void SetGoal(int goal);
    // Raises Ping when a view listens.
    void RequestPing();
    // Views attach their ping here and detach it when they are destroyed.
    PingEvent& Ping() { return _ping; }

protected:
    void SetGoalOnly(int goal) { _goal = goal; }

private:
    Engine::AsyncReactiveProperty<int> _value{0};
    Engine::AsyncReactiveProperty<bool> _complete{false};
    int _goal = 0;
    PingEvent _ping;
};

}  // namespace Quorvel::UI::Gameplay
