/*
 * Builds a small level in which a test can use a hint and check when its effects came. The
 * constructor loads the assets that the hint and the boosters name by id, then subscribes to the
 * presenter's and the level state's events. UseHint restarts the clock and empties the records, so
 * the times left in pathsChangedAt and added count from that call. RunFor then moves the loop on
 * by fixed frames, and Eased turns a place in an even schedule into the time to expect.
 */
#pragma once
// A level scene for the hint's and the console's tests: the presenter over a text-grid
// level with stored solutions, the real hint and booster service, cell (x, y) at world
// (x, y), and the in-level screen (which holds the mascot) only when asked for.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/Core/Instantiate.h"
#include "engine/UI/RectTransform.h"
#include "game/Boosters/BoosterHint.h"
#include "game/Field/Abstract/IPositionService.h"
#include "game/GameRuntime/PauseProvider.h"
#include "game/Input/InteractionService.h"
#include "game/UI/Gameplay/GameplayView.h"
#include "game/UI/Gameplay/PugView.h"
#include "tests/game/GameRuntime/FlowScene.h"

namespace Quorvel::Testing {

using Engine::Vector2Int;
using Boosters::BoosterType;
using GameRuntime::LevelStatus;

// Cell (x, y) at world (x, y).
class GridPositions : public Quorvel::Field::Abstract::IPositionService {
public:
    // Ignored: the positions come from the cell alone, so no view has to exist.
    void SetFieldView(Quorvel::Field::FieldView&) override {}
    Engine::Vector3 GetPosition(Vector2Int c) const override { return {float(c.x), float(c.y), 0}; }
};
class GridPositionProvider : public Quorvel::Abstract::BaseProvider<Quorvel::Field::Abstract::IPositionService> {
public:
    std::shared_ptr<Quorvel::Field::Abstract::IPositionService> Get() override { return service; }
    std::shared_ptr<GridPositions> service = std::make_shared<GridPositions>();
};

inline constexpr double Frame = 1.0 / 120;

// A level scene with the real hint and booster service; the in-level screen (which
// holds the mascot) only when asked for. Mascot times: 0.6 + 0.6 + 0.6 s.
struct HintScene : PresenterScene {
    explicit HintScene(const GridLayout& layout, float speed = 10, float delay = 0)
        : PresenterScene(layout) {
        // The ids registered from here on are the ones the JSON of the hint and the boosters
        // refers to, so an id must be renamed in both places.
        fx.Assets().Add("test/PositionProvider", std::make_unique<GridPositionProvider>());
        fx.Assets().Add("test/PauseProvider", std::make_unique<Quorvel::GameRuntime::PauseProvider>());
        Load<Engine::Asset>("test/UIProvider", R"({"type": "UIProvider"})");
        Load<Engine::Asset>("test/Marker", R"({"type": "Template", "root": {"name": "Marker"}})");
        Load<Engine::Asset>("test/Pug", R"({"type": "Template", "root": {"name": "Pug", "components": [
            {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "sizeDelta": [200, 100]},
            {"type": "PugView", "_screenEntranceTime": 0.6, "_waitTime": 0.6, "_disappearTime": 0.6}]}})");
        hint = &Load<Quorvel::Boosters::BoosterHint>(
            "test/Hint", R"({"type": "BoosterHint", "_currentLevel": "test/CurrentLevel", "_levelState": "test/LevelState",
            "_interactionProvider": "test/InteractionProvider", "_positionProvider": "test/PositionProvider",
            "_uiProvider": "test/UIProvider", "_effect": "test/Marker", "_pug": "test/Pug", "_speed": )" +
                             std::to_string(speed) + R"(, "_movementDelay": )" + std::to_string(delay) + "}");
        boosters = &Load<Quorvel::Boosters::BoostersProvider>("test/BoostersProvider", R"({"type": "BoostersProvider",
            "_boosters": [{"Type": 0, "Booster": "test/Hint"}], "_levelProgression": "test/LevelProgression",
            "_levelState": "test/LevelState", "_currentLevel": "test/CurrentLevel", "_pauseProvider": "test/PauseProvider",
            "_saveProvider": "test/SaveProvider"})");
        FlowScene::Rebind(progression, R"({"_currentLevel": "test/CurrentLevel"})");
        // The stock a test starts with. A test that needs another number writes this key again
        // before it uses a hint.
        save.service->Write("BoosterHint", 3);
        pathsChanged = presenter->PathsChanged().Subscribe([this] { pathsChangedAt.push_back(Now()); });
        cellAdded = levelState.CellAddedToPath().Subscribe(
            [this](const Quorvel::Field::CellAddedEventArgs& e) { added.push_back({e.CellPosition(), Now()}); });
    }
    // Both callbacks capture this and write to the vectors, so they are cut off before the members
    // and the base scene go.
    ~HintScene() {
        pathsChanged->Dispose();
        cellAdded->Dispose();
    }

    // The in-level screen, registered and kept inactive (the mascot needs only its place).
    void AddScreen() {
        auto& screenTemplate = Load<Engine::Template>("test/Screen", R"({"type": "Template", "root": {"name": "Screen",
            "components": [{"type": "RectTransform", "sizeDelta": [1080, 1920]}, {"type": "GameplayView", "_uiProvider": "test/UIProvider"}]}})");
        screen = Engine::Instantiate(screenTemplate);
        screen->SetActive(false);
    }
    Quorvel::Boosters::Abstract::IBoostersService& Boosters() { return *boosters->Get(); }
    // The clock and the records are reset before the booster is called, so that an event raised
    // during the call itself is kept and timed at 0.
    Engine::Task<> UseHint() {
        origin = fx.loop.Time();
        pathsChangedAt.clear();
        added.clear();
        return Boosters().UseBooster(BoosterType::Hint);
    }
    double Now() const { return fx.loop.Time() - origin; }
    void RunFor(double seconds) {
        // The tolerance absorbs rounding in the summed frame times: 0.1 s is 12 frames, and a sum
        // a hair below 0.1 would otherwise run a 13th.
        const double end = Now() + seconds;
        while (Now() + 1e-9 < end) fx.Step(Frame);
    }
    // The reference cast throws std::bad_cast if the scene's service is of another type.
    Quorvel::Input::InteractionService& RunWide() { return dynamic_cast<Quorvel::Input::InteractionService&>(Service()); }
    // Gives the first live marker under the presenter, or null. One whose destruction has been
    // requested is passed over, though it may still be a child.
    Engine::SceneObject* Marker() {
        auto& t = presenter->GetSceneObject().GetTransform();
        for (std::size_t i = 0; i < t.ChildCount(); ++i) {
            auto& child = t.GetChild(i).GetSceneObject();
            if (child.Name() == "Marker" && !child.IsDestroyRequested()) return &child;
        }
        return nullptr;
    }

    Quorvel::Boosters::BoosterHint* hint = nullptr;
    Quorvel::Boosters::BoostersProvider* boosters = nullptr;
    Engine::Ref<Engine::SceneObject> screen;
    double origin = 0;
    std::vector<double> pathsChangedAt;
    std::vector<std::pair<Vector2Int, double>> added;
    Engine::Disposable pathsChanged, cellAdded;
};

// Where an element at nominal position p of a D-second performance comes in real time.
inline double Eased(double p, double d) { return d / std::numbers::pi * std::acos(1 - 2 * p / d); }

// One row with the ends of a single pair at x = 0 and x = 2; the stored solution joins them
// through the empty cell at x = 1.
inline GridLayout ThreeInARow() {
    GridLayout layout{{"a.A"}};
    layout.solutions = {{'A', {{0, 0}, {1, 0}, {2, 0}}}};
    return layout;
}

}  // namespace Quorvel::Testing
