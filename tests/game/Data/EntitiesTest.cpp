// Level data read from asset files: field names, defaults and shared kinds.
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/Core/Testing/EngineFixture.h"
#include "game/Data/Entities/BoosterType.h"
#include "game/Data/Entities/Animal.h"
#include "game/Data/Entities/AnimalPath.h"
#include "game/Data/Entities/Level.h"

namespace Quorvel::Testing {
namespace {

using namespace Data::Entities;
using Engine::Vector2Int;

class Entities : public ::testing::Test {
protected:
    Engine::Testing::EngineFixture engine;
    template <class T>
    T& Load(std::string id, std::string_view json) {
        auto* asset = engine.Assets().LoadFromString(std::move(id), json);
        // A dynamic_cast of null is null, so a failed load and an asset of another type both end
        // the test with the exception below.
        auto* typed = dynamic_cast<T*>(asset);
        if (!typed) throw std::runtime_error("not loaded");
        return *typed;
    }
};

TEST_F(Entities, ALevelReadsEveryFieldByItsName) {
    // Colours come in two forms: hex text gives bytes over 255, with 80 as 128 / 255 and a missing
    // alpha as 1, while the array's numbers are taken as they are, alpha included.
    auto& fox = Load<Animal>("animals/Fox", R"({"type": "Animal", "Color": "#FF8000", "TrackColor": [0, 0, 1, 0.5]})");
    auto& carrot = Load<CollectableItem>("objects/Carrot", R"({"type": "CollectableItem", "Animal": "animals/Fox"})");
    auto& apple = Load<CollectableItem>("objects/Apple", R"({"type": "CollectableItem"})");
    Load<Bridge>("objects/Bridge", R"({"type": "Bridge", "IsVertical": true})");
    // The side is stored as its number, and 3 has to come back as FenceSide::Left, so reordering
    // the sides would change what existing files mean.
    Load<Fence>("objects/FenceLeft", R"({"type": "Fence", "Side": 3})");
    Load<Obstacle>("objects/Rock", R"({"type": "Obstacle"})");
    Load<Portal>("objects/Portal", R"({"type": "Portal"})");
    // The level names the assets above by their ids. It sets every switch to the opposite of its
    // default, so a switch that isn't read shows up as a wrong value.
    auto& level = Load<Level>("levels/Test", R"({
        "type": "Level", "Name": "Test", "SceneName": "Level",
        "UseAllCellsGoal": false, "UseCollectableItemsGoals": true, "UseAnimalsGoals": true,
        "UseStepsCountGoal": true, "UseTimer": true, "Width": 4, "Height": 3, "Timer": 90, "StepsCountGoal": 11,
        "Animals": [{"Animal": "animals/Fox", "Goal": 5, "HomePosition": [3, 2], "AnimalPositions": [[0, 0]],
                     "Solution": [[0, 0], [1, 0]]}],
        "CollectableItems": [{"FieldObj": "objects/Carrot", "Position": [1, 0], "StepsLimitIncrease": 2},
                             {"FieldObj": "objects/Apple", "Position": [2, 0], "StepsLimitIncrease": 1}],
        "Obstacles": [{"FieldObj": "objects/Rock", "Position": [1, 1], "RotationCount": -1}],
        "Fences": [{"FieldObj": "objects/FenceLeft", "Position": [2, 2]}],
        "Bridges": [{"FieldObj": "objects/Bridge", "Position": [2, 1]}],
        "Portals": [{"Portal": {"FieldObj": "objects/Portal", "Position": [0, 2]},
                     "Portal2": {"FieldObj": "objects/Portal", "Position": [3, 0]}}],
        "BoosterGifts": [{"Type": 0, "Amount": 2, "IsGivenOnStart": true}]
    })");
    // The message is built only when the check fails, so front() isn't called on an empty list.
    EXPECT_TRUE(engine.Assets().Errors().empty()) << engine.Assets().Errors().front();

    EXPECT_EQ(fox.Color(), (Engine::Color{1.f, 128.f / 255.f, 0.f, 1.f}));
    EXPECT_EQ(fox.TrackColor(), (Engine::Color{0, 0, 1, 0.5f}));
    // A reference left out of the JSON stays null, as do the apple's Animal and the level's
    // Tutorial, so code has to check before using one.
    EXPECT_EQ(fox.AnimalTemplate(), nullptr);
    EXPECT_EQ(carrot.Animal(), &fox);
    EXPECT_EQ(apple.Animal(), nullptr);

    EXPECT_EQ(level.Name(), "Test");
    EXPECT_EQ(level.SceneName(), "Level");
    EXPECT_FALSE(level.UseAllCellsGoal());
    EXPECT_TRUE(level.UseCollectableItemsGoals() && level.UseAnimalsGoals() && level.UseStepsCountGoal() && level.UseTimer());
    EXPECT_EQ(level.Width(), 4);
    EXPECT_EQ(level.Height(), 3);
    EXPECT_EQ(level.Timer(), 90);
    EXPECT_EQ(level.StepsCountGoal(), 11);
    EXPECT_EQ(level.Tutorial(), nullptr);
    ASSERT_EQ(level.Animals().size(), 1u);
    const auto& la = level.Animals()[0];
    EXPECT_EQ(la.Animal, &fox);  // a kind is its asset
    EXPECT_EQ(la.Goal, 5);
    EXPECT_TRUE(la.HasGoal());
    EXPECT_EQ(la.HomePosition, (Vector2Int{3, 2}));
    EXPECT_EQ(la.AnimalPositions, (std::vector<Vector2Int>{{0, 0}}));
    EXPECT_EQ(la.Solution, (std::vector<Vector2Int>{{0, 0}, {1, 0}}));
    ASSERT_EQ(level.CollectableItems().size(), 2u);
    EXPECT_EQ(level.CollectableItems()[0].FieldObj(), &carrot);
    EXPECT_EQ(level.CollectableItems()[0].StepsLimitIncrease(), 2);
    // A negative rotation is kept as -1 and not turned into an equal positive one.
    EXPECT_EQ(level.Obstacles().at(0).RotationCount(), -1);
    EXPECT_EQ(level.Fences().at(0).FieldObj()->Side(), FenceSide::Left);
    EXPECT_TRUE(level.Bridges().at(0).FieldObj()->IsVertical());
    EXPECT_EQ(level.Portals().at(0).Portal().Position(), (Vector2Int{0, 2}));
    EXPECT_EQ(level.Portals().at(0).Portal2().Position(), (Vector2Int{3, 0}));
    // Both ends refer to one portal asset, so only their positions tell them apart.
    EXPECT_EQ(level.Portals().at(0).Portal().FieldObj(), level.Portals().at(0).Portal2().FieldObj());
    EXPECT_EQ(level.BoosterGifts().at(0).Type(), Boosters::BoosterType::Hint);
    EXPECT_EQ(level.BoosterGifts().at(0).Amount(), 2);
    EXPECT_TRUE(level.BoosterGifts().at(0).IsGivenOnStart());
}

TEST_F(Entities, MissingFieldsKeepTheirDefaults) {
    auto& level = Load<Level>("levels/Empty", R"({"type": "Level"})");
    EXPECT_TRUE(level.UseAllCellsGoal());  // the only switch on by default
    EXPECT_FALSE(level.UseCollectableItemsGoals() || level.UseAnimalsGoals() || level.UseStepsCountGoal() || level.UseTimer());
    EXPECT_EQ(level.Width(), 0);
    EXPECT_EQ(level.Timer(), 0);
    EXPECT_TRUE(level.Animals().empty() && level.Portals().empty() && level.BoosterGifts().empty());
    LevelAnimal noGoal;
    EXPECT_FALSE(noGoal.HasGoal());
    // A goal below zero counts as no goal, like one never set, while the 5 in the full level
    // counts as one.
    noGoal.Goal = -3;
    EXPECT_FALSE(noGoal.HasGoal());
}

TEST_F(Entities, AWrongFieldIsALoadErrorNamingFileAndField) {
    // Load would throw if the level didn't exist, so this line also shows that wrong fields add
    // errors without losing the asset.
    Load<Level>("levels/Bad", R"({"type": "Level", "Width": "wide", "Animals": [{"Animal": "animals/Nobody"}]})");
    // The checks below index two errors, Width first and then the unknown animal, in the order the
    // JSON has them.
    ASSERT_GE(engine.Assets().Errors().size(), 2u);
    EXPECT_NE(engine.Assets().Errors()[0].find("Width"), std::string::npos);
    EXPECT_NE(engine.Assets().Errors()[1].find("animals/Nobody"), std::string::npos);
}

TEST(PortalSet, AuthoringFillsTheFirstEndThenTheSecond) {
    Portal portal;
    PortalSet set;
    set.SetNewPortalData(&portal, {1, 1});
    // The first end is already filled, so the same call now goes to the second and leaves {1, 1}
    // alone.
    set.SetNewPortalData(&portal, {2, 3});
    EXPECT_EQ(set.Portal().Position(), (Vector2Int{1, 1}));
    EXPECT_EQ(set.Portal2().Position(), (Vector2Int{2, 3}));
    LevelPortal end(&portal, {4, 4});
    end.Clear();
    EXPECT_EQ(end.FieldObj(), nullptr);
    // A cleared end gets {-1, -1} and not {0, 0}, which is a real cell: the fox in the full level
    // starts on it.
    EXPECT_EQ(end.Position(), (Vector2Int{-1, -1}));
}

TEST(BoosterType, NamesArePersistent) {
    EXPECT_EQ(Boosters::BoosterTypeName(Boosters::BoosterType::Hint), "Hint");
    EXPECT_EQ(Boosters::BoosterTypeName(Boosters::BoosterType::AddTime), "AddTime");
    // Level files store a gift's type as its number, as with Type 0 for Hint in the full level, so
    // these values must not shift when a type is added.
    EXPECT_EQ(static_cast<int>(Boosters::BoosterType::AddTime), 1);
    EXPECT_THROW(Boosters::BoosterTypeName(static_cast<Boosters::BoosterType>(7)), std::invalid_argument);
}

TEST(AnimalPath, IsAValueRecord) {
    Animal fox;
    AnimalPath a(&fox, {{0, 0}, {1, 0}});
    EXPECT_EQ(a.Animal(), &fox);
    // A path built separately is equal when it has the same animal and the same cells; one cell
    // less makes it differ.
    EXPECT_EQ(a, AnimalPath(&fox, {{0, 0}, {1, 0}}));
    EXPECT_NE(a, AnimalPath(&fox, {{0, 0}}));
}

}  // namespace
}  // namespace Quorvel::Testing
