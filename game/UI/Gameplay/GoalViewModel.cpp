/*
 * Pushes counter progress to subscribers; a goal of 0 or less is complete as soon as SetGoal runs.
 */
#include "game/UI/Gameplay/GoalViewModel.h"

namespace Quorvel::UI::Gameplay {

void GoalViewModel::SetValue(int value) {
    _value.SetValue(value);
    _complete.SetValue(value >= _goal);
}

void GoalViewModel::SetGoal(int goal) {
    _goal = goal;
    SetValue(0);
}

void GoalViewModel::RequestPing() {
    if (!_ping.Empty()) _ping.Fire();
}

}  // namespace Quorvel::UI::Gameplay
