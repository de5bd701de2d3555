#pragma once
// GoalsTabViewModel: the goals tab of the in-level screen. On its first frame it builds
// the counters' models, binds the tab's views to them and keeps them up to date from
// the level's path streams:
//  - the main counter: animals joined to their homes, of all the level's animals;
//  - the cells counter (all-cells goal only): cells on paths in per cent of the
//    field's interactive cells (CellsPercentage);
//  - one colour counter per kind with a length goal (animal goals only), copied from
//    the hidden template view, with the goal raised by the kind's collectables.
// A counter pings when a path is completed while its goal is still open: a colour
// counter when its kind's path completes short of its goal; the cells counter when a
// path completes while, as the last paths-changed left them, every animal was joined
// and the cells were not all covered. A switch that is off deactivates its views.
// Every subscription ends when the tab is destroyed.
#include <map>
#include <memory>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Quorvel::Data::Entities {
class Animal;
}
namespace Quorvel::Field {
class FieldViewModel;
}
namespace Quorvel::GameRuntime {
class CurrentLevel;
class LevelState;
}  // namespace Quorvel::GameRuntime

namespace Quorvel::UI::Gameplay {

class ColorGoalView;
class ColorGoalViewModel;
class GoalView;
class GoalViewModel;

class GoalsTabViewModel : public Engine::Component {
public:
    GoalsTabViewModel();
    ~GoalsTabViewModel() override;

    // Cells on paths in per cent of `total`: the quotient and the product in 32-bit
    // floats, rounded to the nearest integer with halves to even. A field without
    // interactive cells counts as fully covered (100), not as 0 ÷ 0.
    static int CellsPercentage(int cellsOnPaths, int total);

    void BindFields(Engine::FieldBinder& f) override;

protected:
    void Start() override;

private:
    void SetUpMainGoal();
    void SetUpCellsGoal();
    void SetUpColorGoals();

    GameRuntime::LevelState* _levelState = nullptr;
    Engine::Ref<Field::FieldViewModel> _fieldViewModel;
    GameRuntime::CurrentLevel* _currentLevel = nullptr;
    Engine::Ref<GoalView> _mainGoal;
    Engine::Ref<GoalView> _allCellsGoal;
    Engine::Ref<ColorGoalView> _colorGoalView;
    int _allCellsCount = 0;
    std::shared_ptr<GoalViewModel> _mainGoalVM;
    std::shared_ptr<GoalViewModel> _allCellsGoalVM;
    std::map<const Data::Entities::Animal*, std::shared_ptr<ColorGoalViewModel>> _animalGoals;
};

}  // namespace Quorvel::UI::Gameplay
