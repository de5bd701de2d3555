/*
 * Turns the level's path events into progress on the goal counters. Start checks the required
 * references, then builds the main, cells and colour counters, each setup creating its models,
 * binding views and subscribing to the level state. From then on the callbacks recount from the
 * field and write to the models, whose published values redraw the views.
 */
#include "game/UI/Gameplay/GoalsTabViewModel.h"

#include <cmath>
#include <stdexcept>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Rx/AddTo.h"
#include "engine/UI/Image.h"
#include "game/Data/Entities/Animal.h"
#include "game/Data/Entities/Level.h"
#include "game/Field/BuildingPath.h"
#include "game/Field/FieldViewModel.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelState.h"
#include "game/UI/Gameplay/ColorGoalView.h"
#include "game/UI/Gameplay/ColorGoalViewModel.h"
#include "game/UI/Gameplay/GoalView.h"
#include "game/UI/Gameplay/GoalViewModel.h"

ENGINE_REGISTER_COMPONENT(Quorvel::UI::Gameplay::GoalsTabViewModel)

namespace Quorvel::UI::Gameplay {

using PathEvent = GameRuntime::LevelState::AnimalPathEvent;

GoalsTabViewModel::GoalsTabViewModel() = default;
GoalsTabViewModel::~GoalsTabViewModel() = default;

void GoalsTabViewModel::BindFields(Engine::FieldBinder& f) {
    f.Field("_levelState", _levelState);
    f.Field("_fieldViewModel", _fieldViewModel);
    f.Field("_currentLevel", _currentLevel);
    f.Field("_mainGoal", _mainGoal);
    f.Field("_allCellsGoal", _allCellsGoal);
    f.Field("_colorGoalView", _colorGoalView);
}

int GoalsTabViewModel::CellsPercentage(int cellsOnPaths, int total) {
    if (total == 0) return 100;
    // The cast comes before the division to keep the fraction: 3 of 8 gives 0.375, then 37.5,
    // which rounds to 38, while 1 of 8 gives 12.5, which rounds to 12.
    const float ratio = static_cast<float>(cellsOnPaths) / static_cast<float>(total);
    const float percent = ratio * 100.f;
    // rint rounds in the current mode, which is to nearest, ties to even.
    return static_cast<int>(std::rint(percent));
}

void GoalsTabViewModel::Start() {
    if (!_levelState || !_currentLevel || !_currentLevel->Level())
        throw std::logic_error("GoalsTabViewModel: no level state or current level");
    if (!_fieldViewModel) throw std::logic_error("GoalsTabViewModel: no field presenter");
    // The main goal has to come first, since the cells goal's path-completed callback reads
    // _mainGoalVM without a null check.
    SetUpMainGoal();
    SetUpCellsGoal();
    SetUpColorGoals();
}

void GoalsTabViewModel::SetUpMainGoal() {
    const auto& level = *_currentLevel->Level();
    _mainGoalVM = std::make_shared<GoalViewModel>();
    if (auto* view = _mainGoal.Get()) view->BindViewModel(_mainGoalVM);
    int animals = 0;
    // Counts positions, not kinds: two kinds with two positions each make a goal of 4.
    for (const auto& levelAnimal : level.Animals()) animals += static_cast<int>(levelAnimal.AnimalPositions.size());
    // The view was bound while value and goal were both 0, which counts as reached. Setting a goal
    // of 4 publishes 0 again, and the view switches from the check to its label.
    _mainGoalVM->SetGoal(animals);
    Engine::AddTo(_levelState->PathsChanged().Subscribe([this](const Engine::Unit&) {
                      // The callback captures a bare this, which holds because AddTo ties the
                      // subscription to this component. The field is looked up again on each event
                      // and the update is skipped if it is gone.
                      if (auto* field = _fieldViewModel.Get()) _mainGoalVM->SetValue(field->CountAnimalsInPaths());
                  }),
                  *this);
}

void GoalsTabViewModel::SetUpCellsGoal() {
    const auto& level = *_currentLevel->Level();
    // With the goal off, _allCellsGoalVM stays null; returning here also keeps the callbacks that
    // dereference it from being subscribed.
    if (!level.UseAllCellsGoal()) {
        if (auto* view = _allCellsGoal.Get()) view->GetSceneObject().SetActive(false);
        return;
    }
    _allCellsGoalVM = std::make_shared<GoalViewModel>();
    if (auto* view = _allCellsGoal.Get()) view->BindViewModel(_allCellsGoalVM);
    // Counted once here and used as the divisor for every later percentage, so the goal is a fixed
    // 100 whatever the field's size.
    _allCellsCount = _fieldViewModel->_state().CountInteractivePositions();
    _allCellsGoalVM->SetGoal(100);
    Engine::AddTo(_levelState->PathsChanged().Subscribe([this](const Engine::Unit&) {
                      if (auto* field = _fieldViewModel.Get())
                          _allCellsGoalVM->SetValue(CellsPercentage(field->CountCellsInPaths(), _allCellsCount));
                  }),
                  *this);
    Engine::AddTo(_levelState->PathCompleted().Subscribe([this](const PathEvent&) {
                      // With 3 of 3 animals joined and 38 per cent covered the cells counter
                      // pings; with 2 of 3 joined it stays quiet.
                      if (_mainGoalVM->Complete().Value() && !_allCellsGoalVM->Complete().Value())
                          if (auto* view = _allCellsGoal.Get()) view->Ping();
                  }),
                  *this);
}

void GoalsTabViewModel::SetUpColorGoals() {
    const auto& level = *_currentLevel->Level();
    ColorGoalView* prototype = _colorGoalView.Get();
    if (!level.UseAnimalsGoals()) {
        if (prototype) prototype->GetSceneObject().SetActive(false);
        return;
    }
    if (!prototype) throw std::logic_error("GoalsTabViewModel: no colour goal template");
    for (const auto& levelAnimal : level.Animals()) {
        if (!levelAnimal.HasGoal()) continue;
        // Checked before copying, so a rejected duplicate leaves no extra view behind. Kinds
        // without a goal were skipped above and may repeat.
        if (_animalGoals.count(levelAnimal.Animal))
            throw std::invalid_argument("GoalsTabViewModel: kind listed twice in level " + level.Name());
        auto* copy = Engine::Instantiate(*prototype, prototype->GetSceneObject().Parent());
        if (!copy) throw std::runtime_error("GoalsTabViewModel: the colour goal template could not be copied");
        auto model = std::make_shared<ColorGoalViewModel>();
        copy->BindViewModel(model);
        _animalGoals.emplace(levelAnimal.Animal, model);
        if (auto* image = copy->ColorImage()) image->SetColor(levelAnimal.Animal->Color());
        model->SetGoal(levelAnimal.Goal);
    }
    // Deactivated after the last copy is taken, and also when no kind had a goal, so the template
    // itself never remains as a counter.
    prototype->GetSceneObject().SetActive(false);

    Engine::AddTo(_levelState->AnimalPathChanged().Subscribe([this](const PathEvent& e) {
                      auto it = _animalGoals.find(e.first);
                      // Kinds without a length goal have no entry in the map, so their path
                      // changes are ignored.
                      if (it == _animalGoals.end()) return;
                      // The goal is updated before the value, so the new length is judged against
                      // the goal that includes the path's current bonus steps.
                      it->second->UpdateGoal(e.second->GetBonusSteps());
                      if (auto* field = _fieldViewModel.Get()) it->second->SetValue(field->GetAnimalPathLength(e.first));
                  }),
                  *this);
    Engine::AddTo(_levelState->PathCompleted().Subscribe([this](const PathEvent& e) {
                      auto it = _animalGoals.find(e.first);
                      if (it != _animalGoals.end() && !it->second->Complete().Value()) it->second->RequestPing();
                  }),
                  *this);
}

}  // namespace Quorvel::UI::Gameplay
