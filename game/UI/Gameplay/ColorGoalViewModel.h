#pragma once
// ColorGoalViewModel: the counter of one kind's length goal. Collectables that count
// for the kind raise the goal above the level's own (UpdateGoal); IsGoalModified tells
// the view to show the raised goal in its own format.
#include "game/UI/Gameplay/GoalViewModel.h"

namespace Quorvel::UI::Gameplay {

class ColorGoalViewModel : public GoalViewModel {
public:
    bool IsGoalModified() const { return _isGoalModified; }

    // The kind's goal from level data: base and current goal, then SetValue(0).
    void SetGoal(int goal) override;
    // Goal = base goal + bonus. Value and Complete stay as they are: the caller sets
    // the value next.
    void UpdateGoal(int bonus);

private:
    bool _isGoalModified = false;
    int _baseGoal = 0;
};

}  // namespace Quorvel::UI::Gameplay
