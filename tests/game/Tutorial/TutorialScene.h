/*
 * Builds a playable level without a window and lets a test drive it by hand. The constructor loads
 * the assets in the order in which they name each other, makes the level current, creates the
 * field presenter and last the canvas, whose view asks the provider for the tutorial. Start then
 * brings the level to Started, Step moves time on, and Press, Hover, Release and Drag feed the
 * interaction service without running a frame. What the player would see is read back through
 * PointerShown, LineShown and TextShown, and sent events through analytics.
 */
#pragma once
// A level scene for the tutorial tests: the run-long assets (level state,
// progression, current level, interaction provider, an in-memory save store), an
// analytics controller whose events are recorded, the field presenter over a
// text-grid level whose kinds are assets ("test/kinds/A"…, so that tutorial
// templates can name them), the real tutorial provider, a position service that
// puts cell (x, y) at world (x, y), and the tutorial view on a canvas of its own with
// a camera of orthographic size 5 at world (0, 0) on a 1080 x 1920 screen: cell
// (x, y) is at anchored position (540 + 192 x, 960 + 192 y).
//
//   rows, top row first: '.' open cell, 'A'..'D' home of a kind, 'a'..'d' its animal.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/Instantiate.h"
#include "engine/Core/Template.h"
#include "engine/Localization/LocalizationSettings.h"
#include "engine/Render/NullRenderBackend.h"
#include "engine/Render/Renderer.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/Data/Entities/LevelBuilder.h"
#include "game/Field/Abstract/IPositionService.h"
#include "game/Tutorial/Abstract/TutorialBase.h"
#include "game/Tutorial/TutorialProvider.h"
#include "game/UI/Gameplay/TutorialView.h"
#include "tests/game/Field/PresenterScene.h"

namespace Quorvel::Testing {

class GridPositionService : public Field::Abstract::IPositionService {
public:
    void SetFieldView(Field::FieldView&) override {}
    // One cell is one world unit, so the position follows from the cell alone and no field view is
    // needed.
    Engine::Vector3 GetPosition(Engine::Vector2Int c) const override {
        return {static_cast<float>(c.x), static_cast<float>(c.y), 0};
    }
};

class GridPositionProvider : public Quorvel::Abstract::BaseProvider<Field::Abstract::IPositionService> {
public:
    // Hands out the same service on each call, so its users share one object.
    std::shared_ptr<Field::Abstract::IPositionService> Get() override { return service; }
    std::shared_ptr<GridPositionService> service = std::make_shared<GridPositionService>();
};

// A tutorial that takes the view and does nothing else ("PassiveTutorial").
class PassiveTutorial : public Tutorial::Abstract::TutorialBase {
public:
    void SetView(UI::Gameplay::TutorialView& view) override {
        ++setViewCalls;
        this->view = &view;
    }
    // There is no co_await, so once started the coroutine finishes without needing another frame.
    // Tests can read the counters straight after the change that started it.
    Engine::Task<> Run() override {
        ++runs;
        ++totalRuns;
        co_return;
    }
    int setViewCalls = 0;
    int runs = 0;
    // Not owned: the view belongs to the canvas.
    UI::Gameplay::TutorialView* view = nullptr;
    // Shared by the instances and not reset by TutorialScene, so a test that reads it sets it to 0
    // first.
    inline static int totalRuns = 0;
};

// Tests fill this by position, rows first and then tutorial, so these two keep their places and
// new fields go after them.
struct TutorialSceneOptions {
    std::vector<std::string> rows;
    // The tutorial template's root component, JSON; empty: the level has none.
    std::string tutorial = {};
    bool timer = false;
    // When false, the level can pass with cells still empty.
    bool allCells = true;
    // Extra children of the view's canvas (buttons), JSON objects joined by commas,
    // and the view's TutorialUIElements list, JSON.
    std::string canvasChildren = {};
    // Pasted straight after its key in the canvas JSON, so it has to be a valid list even when
    // there is nothing in it. canvasChildren differs: when empty it is left out together with its
    // comma.
    std::string uiElements = "[]";
};

// fx comes first because members are built in this order: the references below are bound to assets
// that it holds, and an asset is loaded before the JSON that names it.
struct TutorialScene {
    Engine::Testing::EngineFixture fx;
    MemorySaveProvider& save;
    GameRuntime::LevelProgression& progression;
    GameRuntime::CurrentLevel& currentLevel;
    GameRuntime::LevelState& levelState;
    Input::InteractionProvider& interaction;
    GridPositionProvider& positions;
    Tutorial::TutorialProvider& provider;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    // Filled by BuildLevel, with the capital letter as key. The pointers are to assets held by fx.
    std::map<char, Data::Entities::Animal*> kinds;
    std::unique_ptr<Data::Entities::Level> level;
    Engine::Ref<Field::FieldViewModel> presenter;
    Engine::Ref<UI::Gameplay::TutorialView> view;
    Engine::Ref<Engine::SceneObject> canvas;

    // Frames of 1/64 s, exact in binary.
    static constexpr double Dt = 1.0 / 64;

    explicit TutorialScene(const TutorialSceneOptions& options)
        : save(fx.Assets().Add("test/SaveProvider", std::make_unique<MemorySaveProvider>())),
          progression(Load<GameRuntime::LevelProgression>(
              "test/LevelProgression", R"({"type": "LevelProgression", "_saveProvider": "test/SaveProvider"})")),
          currentLevel(fx.Assets().Add("test/CurrentLevel", std::make_unique<GameRuntime::CurrentLevel>())),
          levelState(Load<GameRuntime::LevelState>(
              "test/LevelState",
              R"({"type": "LevelState", "_levelProgression": "test/LevelProgression", "_currentLevel": "test/CurrentLevel"})")),
          interaction(Load<Input::InteractionProvider>(
              "test/InteractionProvider", R"({"type": "InteractionProvider", "_levelState": "test/LevelState"})")),
          positions(fx.Assets().Add("test/PositionProvider", std::make_unique<GridPositionProvider>())),
          provider(Load<Tutorial::TutorialProvider>(
              "test/TutorialProvider",
              R"({"type": "TutorialProvider", "_currentLevel": "test/CurrentLevel", "_levelState": "test/LevelState"})")) {
        // Orthographic size 5 shows 10 world units over the height of 1920 pixels, so a cell spans
        // 192. World (0, 0) is at the screen centre, (540, 960), which puts cell (2, 2) at (924,
        // 1344). Anchored repeats these numbers, so a change to the screen or the camera has to be
        // made there too.
        Engine::Renderer::Current().SetBackend(std::make_unique<Engine::NullRenderBackend>(Engine::Vector2Int{1080, 1920}));
        auto& loc = Engine::LocalizationSettings::Current();
        // Scenario tables recognise the all-cells notice by comparing the shown text with "Fill
        // every cell", so that string has to match theirs.
        loc.AddLocale({"en", "English"});
        loc.AddString("en", "Tutorial", "Draw", "Draw a path");
        loc.AddString("en", "Tutorial", "AllCells", "Fill every cell");
        loc.AddString("en", "Tutorial", "Hint", "Tap the hint");
        loc.Initialize();

        Load<Engine::Asset>("test/TimeProvider", R"({"type": "TimeProvider", "_saveProvider": "test/SaveProvider"})");
        auto analyticsObject = Engine::SceneObject::Create("Analytics");
        // The object stays inactive while the controller is added and given its providers, so it
        // is switched on with both in place.
        analyticsObject->SetActive(false);
        auto& controller = analyticsObject->AddComponent<Analytics::AnalyticsController>();
        controller.SetProviders(&save, &fx.Assets().Get<Analytics::AnalyticsController::TimeProviderType>("test/TimeProvider"));
        analyticsObject->SetActive(true);
        controller.SetAnalyticsProviderForTests(analytics);

        // Stays null when the options have no tutorial; the level is then built without one and
        // the provider's Get returns null.
        Engine::Template* tutorial = nullptr;
        if (!options.tutorial.empty())
            tutorial = &Load<Engine::Template>(
                "test/Tutorial", R"({"type": "Template", "root": {"name": "Tutorial", "components": [)" + options.tutorial + "]}}");
        level = BuildLevel(options.rows, tutorial, options.timer, options.allCells);
        // Set before the presenter and the canvas are created, since the view and the tutorial
        // provider take the level from this asset.
        currentLevel.ChangeLevel(*level);
        auto& field = Load<Engine::Template>("test/Field", PresenterScene::FieldTemplate(0.5f));
        presenter = Engine::Ref<Field::FieldViewModel>(Engine::Instantiate<Field::FieldViewModel>(field));

        auto& viewTemplate = Load<Engine::Template>("test/TutorialCanvas", CanvasTemplate(options));
        canvas = Engine::Instantiate(viewTemplate);
        view = Engine::Ref<UI::Gameplay::TutorialView>(
            canvas->GetComponentInChildren<UI::Gameplay::TutorialView>(true));
        if (options.timer) {
            // The view reads UseTimer when it is created; the countdown itself is not
            // part of these tests, so the level goes on untimed.
            untimed = BuildLevel(options.rows, tutorial, false, options.allCells);
            currentLevel.ChangeLevel(*untimed);
        }
    }
    // Null unless the timer option is set. It is a member because this level is still the current
    // one after the constructor returns.
    std::unique_ptr<Data::Entities::Level> untimed;

    std::unique_ptr<Data::Entities::Level> BuildLevel(const std::vector<std::string>& rows, Engine::Template* tutorial,
                                                       bool timer, bool allCells) {
        // The first row sets the width, so rows must not be empty and no row may be shorter than
        // the first.
        const int height = static_cast<int>(rows.size());
        const int width = static_cast<int>(rows.front().size());
        Data::Entities::LevelBuilder builder(width, height);
        builder.Name("TutorialGrid").SceneName("Level").Tutorial(tutorial).UseTimer(timer, timer ? 60 : 0);
        builder.UseAllCellsGoal(allCells);
        // The home and the animals of a kind can stand in different rows, so they are gathered
        // here before the builder gets them. The map is sorted, so A is added before B wherever
        // they stand in the grid.
        std::map<char, Data::Entities::LevelAnimal> animals;
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < width; ++x) {
                // Text runs downwards and y upwards, so the row is flipped: with three rows, row 0
                // becomes y = 2 and the last row y = 0.
                Engine::Vector2Int cell{x, height - 1 - row};
                char c = rows[row][x];
                if (c == '.') continue;
                // Lower-case letters come after the capitals in ASCII, so 'b' becomes 'B' and a
                // capital stays as it is. Comparing c with k below then tells a home from an
                // animal.
                char k = c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c;
                // A timer scene calls BuildLevel twice. The second call finds its kinds here, so
                // both levels share the same animal assets and no id is loaded again.
                if (!kinds.contains(k))
                    kinds[k] = &Load<Data::Entities::Animal>(std::string("test/kinds/") + k, R"({"type": "Animal"})");
                auto& la = animals[k];
                la.Animal = kinds[k];
                // A kind has one home, so a second capital of the same letter would replace the
                // first, while its lower-case letters add up.
                if (c == k) la.HomePosition = cell;
                else la.AnimalPositions.push_back(cell);
            }
        for (auto& [k, la] : animals) builder.AddAnimal(la);
        return builder.Build();
    }

    // References such as "#TutorialCanvas/View/Pointer" are paths of object names, so renaming or
    // moving an object means changing the paths that lead to it.
    static std::string CanvasTemplate(const TutorialSceneOptions& options) {
        // The comma goes in with the children, since one left before the closing bracket would be
        // invalid JSON. They end up beside View, after it.
        std::string extra = options.canvasChildren.empty() ? "" : ", " + options.canvasChildren;
        // TextBlock, Line and Pointer start inactive, so the Shown checks are false until the view
        // turns them on. Line and Pointer are anchored to the bottom left corner of View, which
        // fills the canvas, so their anchored positions can be compared with Anchored. The line's
        // pivot is at its left end and its anchors coincide, so sizeDelta.x is its length.
        return R"({"type": "Template", "root": {"name": "Tutorial", "children": [
            {"name": "Camera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera", "orthographicSize": 5}]},
            {"name": "TutorialCanvas",
            "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
            "children": [
              {"name": "View", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "TutorialView", "_currentLevel": "test/CurrentLevel", "_positionProvider": "test/PositionProvider",
                 "_tutorialProvider": "test/TutorialProvider", "_camera": "#Camera", "_canvas": "#TutorialCanvas",
                 "_textBlock": "#TutorialCanvas/View/TextBlock", "_textBack": "#TutorialCanvas/View/TextBlock",
                 "_text": "#TutorialCanvas/View/TextBlock/Text",
                 "_pointer": "#TutorialCanvas/View/Pointer", "_pointerLine": "#TutorialCanvas/View/Line", "_pointerMoveSpeed": 640,
                 "_localization": "#TutorialCanvas/View/TextBlock/Text",
                 "_allCellsLoc": {"TableReference": "Tutorial", "EntryReference": "AllCells"},
                 "TutorialUIElements": )" +
               options.uiElements + R"(}],
               "children": [
                 {"name": "TextBlock", "active": false, "components": [
                   {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                    "anchoredPosition": [0, -300], "sizeDelta": [900, 200]},
                   {"type": "CanvasGroup"}],
                  "children": [{"name": "Text", "components": [
                    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    {"type": "Text"}, {"type": "LocalizedText"}]}]},
                 {"name": "Line", "active": false, "components": [
                   {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0.5], "sizeDelta": [0, 24]}]},
                 {"name": "Pointer", "active": false, "components": [
                   {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.3, 0.9], "sizeDelta": [120, 150]}]}
               ]})" + extra +
               R"(]}]}})";
    }

    // The cell's anchored position, as the test works it out.
    static Engine::Vector2 Anchored(Engine::Vector2Int c) { return {540.f + 192.f * c.x, 960.f + 192.f * c.y}; }

    // Throws both when loading gives nothing and when the asset is not a T, so a mistake in the
    // JSON stops the test here with the id in the message. Engine::Asset as T accepts whatever
    // type was loaded.
    template <class T>
    T& Load(const std::string& id, const std::string& json) {
        auto* asset = dynamic_cast<T*>(fx.Assets().LoadFromString(id, json));
        if (!asset) throw std::runtime_error("test asset " + id + " did not load");
        return *asset;
    }

    Input::Abstract::IInteractionService& Service() { return *interaction.Get(); }
    // The presenter's first frame, then the field view's last step: Started.
    void Start() {
        // No frame follows OnFieldViewReady, so a test that looks right after Start sees what
        // happened within the change to Started.
        fx.Step(Dt);
        presenter->OnFieldViewReady();
    }
    // 32 frames are exactly 0.5 s, so tests can give delays as frame counts without rounding.
    void Step(int frames = 1) { fx.Steps(frames, Dt); }
    void Press(Engine::Vector2Int c) { Service().Picker().Pick(c); }
    void Hover(Engine::Vector2Int c) { Service().Hover().ChangePosition(c); }
    void Release() {
        // The picker lets go at the position it holds itself, and this is skipped when nothing is
        // picked. The hover is cleared afterwards, so the release happens with the pointer still
        // over its last cell.
        if (auto p = Service().Picker().Position()) Service().Picker().Release(*p);
        Service().Hover().ChangePosition(std::nullopt);
    }
    // Needs at least one cell; a single one gives a press and a release without a move. The whole
    // drag falls between two frames, so a pointer walk does not advance during it.
    void Drag(const std::vector<Engine::Vector2Int>& cells) {
        Press(cells.front());
        for (std::size_t i = 1; i < cells.size(); ++i) Hover(cells[i]);
        Release();
    }
    // These checks go through view, so they can be used only while the canvas made by the
    // constructor exists.
    bool PointerShown() const { return view->Pointer()->GetSceneObject().ActiveSelf(); }
    bool LineShown() const { return view->PointerLine()->GetSceneObject().ActiveSelf(); }
    bool TextShown() const { return view->TextBlock()->GetSceneObject().ActiveSelf(); }
};

}  // namespace Quorvel::Testing
