/*
 * Loads the game's real assets and checks that the level flow files and service providers resolve
 * their references and work together. Load errors are searched first for the paths and names
 * concerned, so a broken reference is reported with its own text; then each asset is fetched by
 * type and its service requested.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/AssetDatabase.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "game/Boosters/BoostersProvider.h"
#include "game/Field/PositionProvider.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelProgression.h"
#include "game/GameRuntime/LevelState.h"
#include "game/GameRuntime/PauseProvider.h"
#include "game/Input/InteractionProvider.h"
#include "game/LevelTimer/LevelTimerProvider.h"

TEST(RuntimeAssets, TheLevelFlowAssetsAndProvidersLoadAndWireUp) {
    Engine::Testing::EngineFixture fx;
    fx.LoadAssets();
    // Only errors that mention these assets fail the test; one about some other asset is left to
    // other tests.
    for (const auto& error : fx.Assets().Errors()) {
        EXPECT_EQ(error.find("runtime/"), std::string::npos) << error;
        EXPECT_EQ(error.find("InteractionProvider"), std::string::npos) << error;
        EXPECT_EQ(error.find("PauseProvider"), std::string::npos) << error;
        EXPECT_EQ(error.find("PositionProvider"), std::string::npos) << error;
    }
    auto& levelState = fx.Assets().Get<Quorvel::GameRuntime::LevelState>("runtime/LevelState");
    fx.Assets().Get<Quorvel::GameRuntime::CurrentLevel>("runtime/CurrentLevel");
    fx.Assets().Get<Quorvel::GameRuntime::LevelProgression>("runtime/LevelProgression");
    // No level has been started, so the status is still None and the interaction service below
    // must answer no for every cell asked about.
    EXPECT_EQ(levelState.GetCurrentStatus(), Quorvel::GameRuntime::LevelStatus::None);
    auto interaction = fx.Assets().Get<Quorvel::Input::InteractionProvider>("providers/InteractionProvider").Get();
    EXPECT_FALSE(interaction->IsInteracting({0, 0}));
    EXPECT_TRUE(fx.Assets().Get<Quorvel::GameRuntime::PauseProvider>("providers/PauseProvider").Get());
    EXPECT_TRUE(fx.Assets().Get<Quorvel::Field::PositionProvider>("providers/PositionProvider").Get());
}

// Asks each provider twice within the same level and expects the same service back. The countdown
// and the boosters live per level, so two instances side by side would split their state.
TEST(RuntimeAssets, TheCountdownAndBoosterProvidersGiveOneServicePerLevel) {
    Engine::Testing::EngineFixture fx;
    fx.LoadAssets();
    for (const auto& error : fx.Assets().Errors()) {
        EXPECT_EQ(error.find("LevelTimerProvider"), std::string::npos) << error;
        EXPECT_EQ(error.find("BoostersProvider"), std::string::npos) << error;
        EXPECT_EQ(error.find("boosters/"), std::string::npos) << error;
    }
    auto& timers = fx.Assets().Get<Quorvel::LevelTimer::LevelTimerProvider>("providers/LevelTimerProvider");
    auto& boosters = fx.Assets().Get<Quorvel::Boosters::BoostersProvider>("providers/BoostersProvider");
    auto timer = timers.Get();
    auto booster = boosters.Get();
    EXPECT_EQ(timers.Get(), timer);
    EXPECT_EQ(boosters.Get(), booster);
    // Checks that the Hint type has an entry, not how many there are: count() on the map is 1 even
    // when the amount is 0.
    EXPECT_EQ(booster->BoosterCounts().count(Quorvel::Boosters::BoosterType::Hint), 1u);
    // Had this restart gone through, it would have ended the level scope and the countdown in it;
    // getting the same timer afterwards shows that nothing was reset.
    fx.Assets().Get<Quorvel::GameRuntime::LevelProgression>("runtime/LevelProgression").Restart();  // no level yet: ignored
    EXPECT_EQ(timers.Get(), timer);
}
