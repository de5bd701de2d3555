/*
 * Checks how cell coordinates become world positions through the provider's service. Each test
 * instantiates field views from one shared template, then asks the provider, which is never handed
 * a view directly. The current level supplies the grid size and the template the cell size and
 * field position, so expected values follow from those three.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/AssetDatabase.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Template.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "game/Field/FieldView.h"
#include "game/Field/PositionProvider.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "tests/game/Field/GridLevel.h"

using Engine::Vector3;
using Quorvel::Field::FieldView;
using Quorvel::Field::PositionProvider;

namespace {

struct PositionFixture : ::testing::Test {
    Engine::Testing::EngineFixture fx;
    // Rows are listed top down: the last string is y = 0, which puts the '#' at (2, 0).
    Quorvel::Testing::GridLevel grid{Quorvel::Testing::GridLayout{{"a.A", "..#"}}};  // 3 wide, 2 high
    PositionProvider& provider = fx.Assets().Add("providers/PositionProvider", std::make_unique<PositionProvider>());
    Quorvel::GameRuntime::CurrentLevel& current =
        fx.Assets().Add("runtime/CurrentLevel", std::make_unique<Quorvel::GameRuntime::CurrentLevel>());
    // Loaded after the two assets above, whose ids its JSON names.
    Engine::Template& field = *dynamic_cast<Engine::Template*>(fx.Assets().LoadFromString("test/Field", R"({
        "type": "Template", "root": { "name": "Field", "transform": { "position": [1, 2, 0] },
        "components": [ { "type": "FieldView", "_currentLevel": "runtime/CurrentLevel",
                          "_positionProvider": "providers/PositionProvider", "_cellSize": 2 } ] } })"));

    PositionFixture() { current.ChangeLevel(grid.Level()); }
};

// Compares within a few float rounding steps, not a fixed tolerance; a mismatch doesn't stop the
// test.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_FLOAT_EQ(a.x, b.x);
    EXPECT_FLOAT_EQ(a.y, b.y);
    EXPECT_FLOAT_EQ(a.z, b.z);
}

}  // namespace

TEST_F(PositionFixture, ACellWithoutAViewGetsTheGridPosition) {
    Engine::Instantiate<FieldView>(field);
    auto service = provider.Get();
    EXPECT_EQ(provider.Get(), service);
    // field position + cellSize/2 * (2x + 1 - W, 2y + 1 - H)
    ExpectNear(service->GetPosition({0, 0}), {1 - 2, 2 - 1, 0});
    ExpectNear(service->GetPosition({2, 0}), {1 + 2, 2 - 1, 0});  // the obstacle cell
    // No clamping: 2*5+1-3 = 8 and 2*5+1-2 = 9, giving (9, 11, 0).
    ExpectNear(service->GetPosition({5, 5}), {1 + 8, 2 + 9, 0});   // outside the grid
}

TEST_F(PositionFixture, TheNewestFieldViewAnswersAndAGoneOneIsAnError) {
    auto* first = Engine::Instantiate<FieldView>(field);
    auto* second = Engine::Instantiate<FieldView>(field);
    // Moved after creation so the two views give different answers for (1, 1): the first would
    // give (1, 3, 0), this one (10, 1, 0).
    second->GetTransform().SetPosition({10, 0, 0});
    ExpectNear(provider.Get()->GetPosition({1, 1}), {10, 1, 0});
    Engine::Destroy(second->GetSceneObject());
    Engine::Destroy(first->GetSceneObject());
    fx.Step();
    // Covers a throw from either Get or GetPosition.
    EXPECT_THROW(provider.Get()->GetPosition({1, 1}), std::logic_error);
}
