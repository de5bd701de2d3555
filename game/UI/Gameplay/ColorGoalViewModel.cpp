/*
 * Keeps the level's own goal apart from the raised one.
 */
#include "game/UI/Gameplay/ColorGoalViewModel.h"

namespace Quorvel::UI::Gameplay {

void ColorGoalViewModel::SetGoal(int goal) {
    _baseGoal = goal;
    SetGoalOnly(goal);
    SetValue(0);
}

void ColorGoalViewModel::UpdateGoal(int bonus) {
    _isGoalModified = bonus > 0;
    // Bonuses replace each other: with a base of 10, a bonus of 3 gives 13 and a later 5 gives 15,
    // not 18.
    SetGoalOnly(_baseGoal + bonus);
}

}  // namespace Quorvel::UI::Gameplay
