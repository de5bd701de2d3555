// The run home on the real level scene and templates: one pig walks a path that
// passes under a vertical bridge, comes back over it at right angles, and jumps
// through a portal; a pause halfway holds it where it stands.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/AssetDatabase.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Core/Transform.h"
#include "engine/Localization/LocalizationSettings.h"
#include "engine/Render/SortingGroup.h"
#include "engine/Render/ParticleSystem.h"
#include "game/Save/SaveService.h"
#include "game/Data/Entities/Level.h"
#include "game/Field/AnimalView.h"
#include "game/Field/FieldAnimals.h"
#include "game/Field/FieldHomes.h"
#include "game/Field/FieldView.h"
#include "game/Field/HomeView.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelState.h"
#include "game/GameRuntime/PauseProvider.h"
#include "game/Input/InteractionProvider.h"

namespace {

using Engine::Vector2Int;
using Engine::Vector3;

// 5 x 3: the pig at (0,1), its home at (4,1), a vertical bridge at (2,1) and portals
// at (3,0) and (4,2).
const char* LevelJson = R"({
  "type": "Level", "Name": "RunHome", "SceneName": "Level", "UseAllCellsGoal": false, "Width": 5, "Height": 3,
  "Animals": [ { "Animal": "animals/Pig", "HomePosition": [4, 1], "AnimalPositions": [[0, 1]],
                 "Solution": [[0, 1], [1, 1], [2, 1], [3, 1], [3, 2], [2, 2], [2, 1], [2, 0], [3, 0], [4, 2], [4, 1]] } ],
  "Bridges": [ { "FieldObj": "objects/BridgeVertical", "Position": [2, 1] } ],
  "Portals": [ { "Portal": { "FieldObj": "objects/Portal", "Position": [3, 0] },
                 "Portal2": { "FieldObj": "objects/Portal", "Position": [4, 2] } } ] })";

struct Frame {
    Vector3 position;
    Vector3 scale;
    std::string layer;
    std::size_t reached;
    bool emojisShown;
};

TEST(RunHome, UnderAndOverOneBridgeThroughAPortalWithAPauseOnTheWay) {
    const auto data = std::filesystem::path(QUORVEL_TEST_OUTPUT_DIR) / "run-home-data";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    setenv("QUORVEL_DATA_DIR", data.c_str(), 1);

    {
        // A player who has accepted the policy: the start scene goes straight on.
        Quorvel::Save::SaveService save;
        save.Write("AcceptedPolicy", true);
        save.Save();
    }
    Engine::Testing::EngineFixture fx;
    fx.LoadAssets();
    Engine::LocalizationSettings::Current().InitializeFromAssets(fx.Assets());
    auto& level = dynamic_cast<Quorvel::Data::Entities::Level&>(*fx.Assets().LoadFromString("test/RunHome", LevelJson));
    auto& current = fx.Assets().Get<Quorvel::GameRuntime::CurrentLevel>("runtime/CurrentLevel");
    auto& state = fx.Assets().Get<Quorvel::GameRuntime::LevelState>("runtime/LevelState");
    auto pause = fx.Assets().Get<Quorvel::GameRuntime::PauseProvider>("providers/PauseProvider").Get();
    auto input = fx.Assets().Get<Quorvel::Input::InteractionProvider>("providers/InteractionProvider").Get();
    // The start scene brings up the run-wide parts and the first level; ours replaces it.
    fx.Scenes().LoadScene("Start");
    for (int i = 0; i < 120 && fx.Scenes().ActiveScene().Name() != "Level"; ++i) fx.Step();
    current.ChangeLevel(level);
    fx.Scenes().LoadScene(level.SceneName());
    fx.Steps(3);
    auto* field = fx.Scenes().ActiveScene().FindObjectOfType<Quorvel::Field::FieldView>();
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(state.GetCurrentStatus(), Quorvel::GameRuntime::LevelStatus::Started);
    auto animals = field->Animals();
    Engine::Ref<Quorvel::Field::AnimalView> pig(animals->GetAnimal({0, 1}));
    ASSERT_TRUE(pig);
    auto* home = field->Homes()->GetHome(pig->Animal());
    ASSERT_NE(home, nullptr);

    std::vector<Vector2Int> reached;
    auto reachedSub = animals->ReachedCell().Subscribe(
        [&](const Quorvel::Field::FieldAnimals::ReachedCellEvent& e) { reached.push_back(e.second); });
    bool finished = false;
    auto finishedSub = state.AnimalsFinishedRunning().Subscribe([&](const Engine::Unit&) { finished = true; });

    // Drawing the path: the home completes it, the level passes and the run begins
    // inside that move, with its first step.
    const auto& solution = level.Animals()[0].Solution;
    input->Picker().Pick(solution[0]);
    for (std::size_t i = 1; i < solution.size(); ++i)
        if (i != 9) input->Hover().ChangePosition(solution[i]);  // (4,2) comes with its portal
    ASSERT_EQ(state.GetCurrentStatus(), Quorvel::GameRuntime::LevelStatus::Passed);

    // Cell (x, y) stands at (x + 0.5 - 2.5, y + 0.5 - 1.5 + 0.4) (the field rose by 0.08
    // per cell of its width); an animal 0.08 above that.
    auto at = [](Vector2Int c) { return Vector3(c.x - 2.f, c.y - 1.f + 0.4f + 0.08f, 0); };
    const float step = 3.5f / 60.f;
    auto near = [](Vector3 a, Vector3 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; };
    EXPECT_TRUE(near(pig->GetTransform().Position(), at({0, 1}) + Vector3(step, 0, 0)));

    fx.Steps(5);
    const Vector3 beforePause = at({0, 1}) + Vector3(6 * step, 0, 0);
    EXPECT_TRUE(near(pig->GetTransform().Position(), beforePause)) << pig->GetTransform().Position();
    pause->Pause();
    fx.Steps(30);
    EXPECT_TRUE(near(pig->GetTransform().Position(), beforePause)) << "a paused animal does not walk";
    pause->Resume();
    fx.Step();
    EXPECT_TRUE(near(pig->GetTransform().Position(), beforePause + Vector3(step, 0, 0)));

    std::vector<Frame> frames;
    for (int i = 0; i < 600 && pig; ++i) {
        fx.Step();
        if (!pig) break;
        frames.push_back({pig->GetTransform().Position(), pig->GetTransform().LocalScale(),
                          pig->Group()->SortingLayerName(), reached.size(), pig->EmojiRoot()->ActiveSelf()});
    }
    EXPECT_FALSE(pig) << "the pig left the field at its home";
    EXPECT_TRUE(finished);

    // Every cell but its own and the portal's partner, in path order, the home included.
    const std::vector<Vector2Int> expected{{1, 1}, {2, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {2, 0}, {3, 0}, {4, 1}};
    EXPECT_EQ(reached, expected);

    // An emotion would stick out past the deck: hidden exactly while the animal is.
    for (const auto& f : frames) EXPECT_EQ(f.emojisShown, f.layer == "Animals") << f.position << " " << f.layer;

    // Under the bridge (first pass, along x): smaller, on the hidden layer; over it
    // (second pass, along y): larger, in front.
    const Vector3 bridge = at({2, 1});
    float smallest = 1, largest = 1;
    bool sawHiddenUnder = false, hiddenOnSecondPass = false;
    for (const auto& f : frames) {
        const bool firstPass = f.reached < 4;  // before (3,2) is reached
        const float mag = std::fabs(f.scale.x);
        if (firstPass && std::fabs(f.position.y - bridge.y) < 1e-3f) {
            smallest = std::min(smallest, mag);
            if (mag < 1 - 1e-4f) {
                EXPECT_EQ(f.layer, "HiddenAnimals") << f.position;
                sawHiddenUnder = true;
            }
            if (f.position.x - bridge.x > 0.66f) {
                EXPECT_EQ(f.layer, "Animals") << "back in front past 0.65";
            }
        }
        if (!firstPass && f.reached <= 7 && std::fabs(f.position.x - bridge.x) < 0.04f &&
            std::fabs(f.position.y - bridge.y) < 0.9f) {
            largest = std::max(largest, mag);
            if (f.layer != "Animals") hiddenOnSecondPass = true;
        }
    }
    if (std::getenv("RUNHOME_DEBUG"))
        for (const auto& f : frames)
            std::printf("%zu %.3f %.3f %.3f %s\n", f.reached, f.position.x, f.position.y, f.scale.x, f.layer.c_str());
    EXPECT_TRUE(sawHiddenUnder);
    EXPECT_FALSE(hiddenOnSecondPass);
    EXPECT_NEAR(smallest, 1 - 1.f / 3, 0.02f);
    EXPECT_NEAR(largest, 1 + 1.f / 3, 0.02f);

    // Through the portal: gone at (3,0), back on (4,2), never walking between them.
    bool atPortal = false, atPartner = false;
    for (const auto& f : frames) {
        // Arrivals count within 0.03 of a cell.
        auto close = [](Vector3 a, Vector3 b) { return std::fabs(a.x - b.x) < 0.04f && std::fabs(a.y - b.y) < 0.04f; };
        if (close(f.position, at({3, 0}))) atPortal = true;
        if (close(f.position, at({4, 2}))) {
            EXPECT_TRUE(atPortal);
            atPartner = true;
        }
        EXPECT_FALSE(f.position.x > 1.05f && f.position.y < at({4, 2}).y - 0.05f && f.position.y > at({3, 0}).y + 0.05f &&
                     !atPartner)
            << "walked from the portal to its partner: " << f.position;
    }
    EXPECT_TRUE(atPortal);
    EXPECT_TRUE(atPartner);

    // The kind's last (and only) animal: the final reach with the sleep effect.
    ASSERT_NE(home->SleepEffect(), nullptr);
    EXPECT_TRUE(home->SleepEffect()->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(home->SleepEffect()->IsPlaying());
    reachedSub->Dispose();
    finishedSub->Dispose();
}

}  // namespace
