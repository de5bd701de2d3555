/*
 * Builds a playable level in memory for the counter tests and gives them short calls to act on it
 * and read it. The constructor registers the assets, loads the scene from JSON text, runs one
 * frame and tells the presenter that the field is ready, so a test can press cells as soon as the
 * object exists. Input goes in through Press, Hover, Release or Drag, and results come back
 * through Shown and TakePing, which look at the views' own objects. Steps depend on earlier ones,
 * so the order of fields and constructor lines matters. An asset that does not load or an object
 * that is not found throws.
 */
#pragma once
// A level scene with the field presenter and the goals tab, over a text-grid level:
// the run-long assets as the presenter's tests make them, a main counter, a cells
// counter and the colour counters' template, each with an animator whose "Ping"
// trigger the tests read. Input goes through the run-wide pressed and hover cells.
#include <string>
#include <vector>

#include "engine/Animation/Animator.h"
#include "engine/Core/Scene.h"
#include "engine/UI/Text.h"
#include "game/UI/Gameplay/ColorGoalView.h"
#include "game/UI/Gameplay/GoalView.h"
#include "game/UI/Gameplay/GoalsTabViewModel.h"
#include "tests/game/Field/PresenterScene.h"

namespace Quorvel::Testing {

// C++ initialises fields in declaration order, whatever the initialiser list says, and destroys
// them in reverse. `fx` therefore has to stay first: the five references are bound to assets that
// are added through it.
struct GoalsScene {
    Engine::Testing::EngineFixture fx;
    GridLevel grid;
    MemorySaveProvider& save;
    GameRuntime::LevelProgression& progression;
    GameRuntime::CurrentLevel& currentLevel;
    GameRuntime::LevelState& levelState;
    Input::InteractionProvider& interaction;
    // The constructor hands this same pointer to the analytics controller, so whatever reaches the
    // provider can be read here.
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    Engine::Ref<Field::FieldViewModel> presenter;

    // Each asset is registered before another one names it: the save provider before
    // LevelProgression, that and CurrentLevel before LevelState, and LevelState before
    // InteractionProvider. A new asset belongs after those its JSON refers to.
    explicit GoalsScene(const GridLayout& layout)
        : grid(layout),
          save(fx.Assets().Add("test/SaveProvider", std::make_unique<MemorySaveProvider>())),
          progression(Load<GameRuntime::LevelProgression>(
              "test/LevelProgression", R"({"type": "LevelProgression", "_saveProvider": "test/SaveProvider"})")),
          currentLevel(fx.Assets().Add("test/CurrentLevel", std::make_unique<GameRuntime::CurrentLevel>())),
          levelState(Load<GameRuntime::LevelState>(
              "test/LevelState",
              R"({"type": "LevelState", "_levelProgression": "test/LevelProgression", "_currentLevel": "test/CurrentLevel"})")),
          interaction(Load<Input::InteractionProvider>(
              "test/InteractionProvider", R"({"type": "InteractionProvider", "_levelState": "test/LevelState"})")) {
        Load<Engine::Asset>("test/TimeProvider", R"({"type": "TimeProvider", "_saveProvider": "test/SaveProvider"})");
        auto analyticsObject = Engine::SceneObject::Create("Analytics");
        // The object stays inactive while it is put together, so the controller already has its
        // save and time providers when it is activated.
        analyticsObject->SetActive(false);
        auto& controller = analyticsObject->AddComponent<Analytics::AnalyticsController>();
        controller.SetProviders(&save, &fx.Assets().Get<Analytics::AnalyticsController::TimeProviderType>("test/TimeProvider"));
        analyticsObject->SetActive(true);
        // Without this, loading the test scene below would remove the object along with the scene
        // it was created in.
        Engine::DontDestroyOnLoad(*analyticsObject);
        controller.SetAnalyticsProviderForTests(analytics);
        // The one state has no transitions, so none can use up a Ping trigger before TakePing
        // reads it.
        Load<Engine::Asset>("test/GoalAnimator", R"({"type": "AnimatorController",
            "parameters": [{"name": "Show", "type": "Trigger"}, {"name": "Hide", "type": "Trigger"},
                           {"name": "Ping", "type": "Trigger"}],
            "defaultState": "Idle", "states": [{"name": "Idle"}], "transitions": []})");
        Load<Engine::Asset>("scenes/GoalsTest", SceneJson());

        // The level is set before the scene loads, so the components already find it in their
        // first frame.
        currentLevel.ChangeLevel(grid.Level());
        fx.Scenes().LoadScene("GoalsTest");
        fx.Step();  // the scene loads; the first frame of its components
        auto* object = fx.Scenes().ActiveScene().Find("FieldPresenter");
        if (!object) throw std::runtime_error("the goals test scene did not load");
        presenter = Engine::Ref<Field::FieldViewModel>(object->GetComponent<Field::FieldViewModel>());
        // The scene JSON contains no field view, so the ready call is made here by hand.
        presenter->OnFieldViewReady();
    }

    // Writes one counter object whose references point into itself: path "Goals" and name "Main"
    // give "#Goals/Main" for the animator and "#Goals/Main/Label" for the label. `extra` is placed
    // straight after the last field of the view, so it must start with its own comma. The Color
    // child is written for plain counters too, which do not refer to it.
    static std::string GoalViewJson(const std::string& path, const std::string& name, const char* type,
                                    const std::string& extra = "") {
        const std::string p = path + "/" + name;
        return R"({"name": ")" + name + R"(", "components": [
              {"type": "Animator", "controller": "test/GoalAnimator"},
              {"type": ")" + type + R"(", "_animator": "#)" + p + R"(", "_label": "#)" + p + R"(/Label",
               "_check": "#)" + p + R"(/Check")" + extra + R"(}],
            "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                         {"name": "Check"}, {"name": "Color", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})";
    }

    // The references are object paths from the scene root, and Main, Cells, Colors and Template
    // look up the same paths, so a rename has to be made in all of them. Kind has to stay the
    // first child of Colors, because Colors() skips index 0.
    static std::string SceneJson() {
        return R"({"type": "Scene", "objects": [
            {"name": "Camera", "components": [{"type": "Camera"}]},
            {"name": "FieldPresenter", "components": [
              {"type": "FieldViewModel", "_camera": "#Camera", "_interactionProvider": "test/InteractionProvider",
               "_saveProvider": "test/SaveProvider", "_currentLevel": "test/CurrentLevel",
               "_levelState": "test/LevelState", "_unusedCellsDelay": 0.5}]},
            {"name": "Goals", "components": [
              {"type": "GoalsTabViewModel", "_levelState": "test/LevelState", "_fieldViewModel": "#FieldPresenter",
               "_currentLevel": "test/CurrentLevel", "_mainGoal": "#Goals/Main", "_allCellsGoal": "#Goals/Cells",
               "_colorGoalView": "#Goals/Colors/Kind"}],
             "children": [)" +
               GoalViewJson("Goals", "Main", "GoalView") + ", " + GoalViewJson("Goals", "Cells", "GoalView") +
               R"(, {"name": "Colors", "children": [)" +
               GoalViewJson("Goals/Colors", "Kind", "ColorGoalView", R"(, "_colorImage": "#Goals/Colors/Kind/Color")") +
               "]}]}]}";
    }

    template <class T>
    T& Load(const std::string& id, const std::string& json) {
        // The cast gives null both when loading failed and when the asset is of another type, so
        // either case ends in the exception. With T as Engine::Asset only the loading is checked.
        auto* asset = dynamic_cast<T*>(fx.Assets().LoadFromString(id, json));
        if (!asset) throw std::runtime_error("test asset " + id + " did not load: " + Errors());
        return *asset;
    }
    std::string Errors() {
        std::string all;
        for (const auto& e : fx.Assets().Errors()) all += e + "\n";
        return all;
    }

    Engine::SceneObject& Object(const std::string& path) {
        auto* o = fx.Scenes().ActiveScene().Find(path);
        // Throwing here names the missing path in the test's failure, where a null pointer would
        // just crash the helpers below.
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    UI::Gameplay::GoalView& Main() { return *Object("Goals/Main").GetComponent<UI::Gameplay::GoalView>(); }
    UI::Gameplay::GoalView& Cells() { return *Object("Goals/Cells").GetComponent<UI::Gameplay::GoalView>(); }
    // The colour counters made from the template, in level order (the template first
    // among the children, then its copies).
    std::vector<UI::Gameplay::ColorGoalView*> Colors() {
        // The list is built afresh on each call and does not own the views; its pointers are good
        // only while the scene's objects live.
        std::vector<UI::Gameplay::ColorGoalView*> views;
        auto& parent = Object("Goals/Colors");
        for (std::size_t i = 1; i < parent.ChildCount(); ++i)
            views.push_back(parent.Child(i).GetComponent<UI::Gameplay::ColorGoalView>());
        return views;
    }
    UI::Gameplay::ColorGoalView& Template() {
        return *Object("Goals/Colors/Kind").GetComponent<UI::Gameplay::ColorGoalView>();
    }

    // What a counter shows: its label's text, or "check" when the check mark is up.
    static std::string Shown(UI::Gameplay::GoalView& view) {
        const bool label = view.Label()->GetSceneObject().ActiveSelf();
        const bool check = view.Check()->ActiveSelf();
        if (check && !label) return "check";
        if (label && !check) return view.Label()->GetText();
        // Label and check agree at this point, so looking at one is enough. The text matches no
        // expected value, so a counter in such a state fails its test with a readable message.
        return "label and check both " + std::string(label ? "up" : "down");
    }
    // Whether a ping was asked for since the last call.
    static bool TakePing(UI::Gameplay::GoalView& view) {
        auto* animator = view.GetAnimator();
        const bool set = animator->IsTriggerSet(UI::Gameplay::GoalView::PingTrigger);
        // Reading clears the trigger; otherwise one ping would be reported again by the next call.
        animator->ResetTrigger(UI::Gameplay::GoalView::PingTrigger);
        return set;
    }

    Input::Abstract::IInteractionService& Service() { return *interaction.Get(); }
    void Press(Engine::Vector2Int c) { Service().Picker().Pick(c); }
    void Hover(Engine::Vector2Int c) { Service().Hover().ChangePosition(c); }
    void Release() {
        // The release goes to the position the picker itself holds, not to the last hovered cell.
        // With nothing held, only the hover is cleared.
        if (auto p = Service().Picker().Position()) Service().Picker().Release(*p);
        Service().Hover().ChangePosition(std::nullopt);
    }
    // Press on the first cell, a hover on each further cell, release.
    void Drag(const std::vector<Engine::Vector2Int>& cells) {
        // `cells` must not be empty, since front() of an empty vector is undefined. A single cell
        // makes a press and a release with no hover.
        Press(cells.front());
        for (std::size_t i = 1; i < cells.size(); ++i) Hover(cells[i]);
        Release();
    }
};

}  // namespace Quorvel::Testing
