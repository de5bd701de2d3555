// The level camera fit: the larger of the width-fit size and the per-cell size.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/AssetDatabase.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/SceneAsset.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Render/Camera.h"
#include "engine/Render/NullRenderBackend.h"
#include "engine/Render/Renderer.h"
#include "game/Field/PositionProvider.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelCamera.h"
#include "tests/game/Field/GridLevel.h"

namespace {

using Quorvel::GameRuntime::LevelCamera;

struct FitCase {
    const char* name;
    Engine::Vector2Int screen;
    std::vector<std::string> rows;
    float cellSize;
    float multiplier;
    float expected;
};

class CameraFit : public ::testing::TestWithParam<FitCase> {};

// The real component in a scene: a camera, a field view answering its size, the fit
// on the first frame.
TEST_P(CameraFit, TheFirstFrameSizesTheCameraOnce) {
    const auto& c = GetParam();
    Engine::Testing::EngineFixture fx;
    Engine::Renderer::Current().SetBackend(std::make_unique<Engine::NullRenderBackend>(c.screen));
    Quorvel::Testing::GridLevel grid{Quorvel::Testing::GridLayout{c.rows}};
    fx.Assets().Add("providers/PositionProvider", std::make_unique<Quorvel::Field::PositionProvider>());
    auto& current = fx.Assets().Add("runtime/CurrentLevel", std::make_unique<Quorvel::GameRuntime::CurrentLevel>());
    current.ChangeLevel(grid.Level());
    fx.Assets().LoadFromString("scenes/CameraFit", R"({ "type": "Scene", "objects": [
        { "name": "Camera", "components": [ { "type": "Camera", "orthographicSize": 1 },
          { "type": "LevelCamera", "_camera": "#Camera", "_level": "runtime/CurrentLevel", "_fieldView": "#Field",
            "_camSizeMultiplier": )" + std::to_string(c.multiplier) + R"( } ] },
        { "name": "Field", "components": [ { "type": "FieldView", "_currentLevel": "runtime/CurrentLevel",
          "_positionProvider": "providers/PositionProvider", "_cellSize": )" + std::to_string(c.cellSize) + R"( } ] } ] })");
    fx.Scenes().LoadScene("CameraFit");
    fx.Step();
    auto* camera = fx.Scenes().ActiveScene().FindObjectOfType<Engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->OrthographicSize(), c.expected, 1e-3) << c.name;

    // Read once: a later change of the screen leaves it alone.
    Engine::Renderer::Current().SetBackend(std::make_unique<Engine::NullRenderBackend>(Engine::Vector2Int{100, 1000}));
    fx.Steps(2);
    EXPECT_NEAR(camera->OrthographicSize(), c.expected, 1e-3) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CameraFit,
    ::testing::Values(
        // 1920/1080 * (5 + 3) * 0.5 = 7.11 > 5
        FitCase{"PortraitSquareField", {1080, 1920}, {"a....", ".....", ".....", ".....", "....A"}, 1, 1, 1920.f / 1080 * 4},
        // a wide screen: 1000/3000 * 8 * 0.5 = 1.33 < 5, so 5
        FitCase{"WideScreen", {3000, 1000}, {"a....", ".....", ".....", ".....", "....A"}, 1, 1, 5},
        // a wide field 8 x 3 on a phone: 1920/1080 * 11 * 0.5 = 9.78 > 8
        FitCase{"WideField", {1080, 1920}, {"a.......", "........", ".......A"}, 1, 1, 1920.f / 1080 * 5.5f},
        // a tall field 3 x 8: 1.2 * 8 = 9.6 stays below the width fit, 9.78
        FitCase{"TallField", {1080, 1920}, {"a..", "...", "...", "...", "...", "...", "...", "..A"}, 1, 1.2f,
                1920.f / 1080 * 5.5f},
        // the same tall field where the per-cell size wins: 1.5 * 8 = 12
        FitCase{"TallFieldMultiplierWins", {1080, 1920}, {"a..", "...", "...", "...", "...", "...", "...", "..A"}, 1,
                1.5f, 12},
        // cells of 2 units: 1920/1080 * (10 + 3) * 0.5
        FitCase{"LargeCells", {1080, 1920}, {"a....", "....A"}, 2, 1, 1920.f / 1080 * 6.5f}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(CameraFit, EqualSizesTakeThePerCellSize) {
    // A equals B exactly: A is taken only when strictly greater.
    EXPECT_FLOAT_EQ(LevelCamera::FitSize({1000, 1000}, 7, 5, 1), 5.f);
    EXPECT_FLOAT_EQ(LevelCamera::FitSize({1000, 1000}, 7.5f, 5, 1), 5.25f);
}

}  // namespace
