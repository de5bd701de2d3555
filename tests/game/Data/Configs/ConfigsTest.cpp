/*
 * Checks the lookups and draws of the config assets, first on small assets written inline as JSON,
 * then on the ones that ship. The inline tests load what a config refers to before the config
 * itself and compare levels by pointer, so a match means the same asset. A lookup that finds
 * nothing answers with -1, nullopt or an empty result, while a bad index or a draw from an empty
 * pool throws. The shipped tests guard the data, so a change to the level files alone can fail
 * them.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/Core/Random.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Template.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Render/ParticleSystem.h"
#include "game/Data/Configs/Constants.h"
#include "game/Data/Configs/EmojiPool.h"
#include "game/Data/Configs/LevelRandomizerConfig.h"
#include "game/Data/Configs/LevelsConfig.h"

using namespace Quorvel::Data::Configs;
using Quorvel::Data::Entities::Level;

namespace {

struct ConfigsTest : ::testing::Test {
    Engine::Testing::EngineFixture engine;
    // Bound to the engine above, which has to stay declared first, since members are initialised
    // in declaration order.
    Engine::AssetDatabase& assets = engine.Assets();

    template <class T>
    T& Load(const std::string& id, const std::string& json) {
        auto* asset = assets.LoadFromString(id, json);
        // EXPECT, since an ASSERT can't be used in a function that returns a value; the typed
        // lookup below runs even after a failed load.
        EXPECT_NE(asset, nullptr) << id;
        return assets.Get<T>(id);
    }
};

}  // namespace

TEST_F(ConfigsTest, LevelLookupsUseTheListOrderAndAssetIdentity) {
    auto& a = Load<Level>("levels/A", R"({"type":"Level","Name":"A"})");
    auto& b = Load<Level>("levels/B", R"({"type":"Level","Name":"B"})");
    auto& c = Load<Level>("levels/C", R"({"type":"Level","Name":"A"})");  // same name, other asset
    auto& config = Load<LevelsConfig>("configs/Levels", R"({"type":"LevelsConfig","_levels":["levels/A","levels/B","levels/A"]})");
    EXPECT_EQ(config.Levels().size(), 3u);
    EXPECT_EQ(config.GetLevelIndex(&a), 0);  // the first of two
    EXPECT_EQ(config.GetLevelIndex(&b), 1);
    // C has the same Name as a listed level but is another asset: the lookup goes by identity and
    // finds nothing.
    EXPECT_EQ(config.GetLevelIndex(&c), -1);
    EXPECT_EQ(config.GetLevelIndex(nullptr), -1);
    EXPECT_TRUE(config.LevelExists(2));
    EXPECT_FALSE(config.LevelExists(3));
    EXPECT_EQ(config.GetLevelByIndex(1), &b);
    EXPECT_THROW(config.GetLevelByIndex(3), std::out_of_range);
    // -1 is what a failed GetLevelIndex gives, so passing it on unchecked throws instead of
    // reading before the list.
    EXPECT_THROW(config.GetLevelByIndex(-1), std::out_of_range);

    auto& excluded = Load<LevelRandomizerConfig>("configs/Random", R"({"type":"LevelRandomizerConfig","ExcludedLevels":["levels/B"]})");
    EXPECT_EQ(excluded.ExcludedLevels(), std::vector<Level*>{&b});
}

TEST_F(ConfigsTest, ConstantsGiveTheFirstExactMatchOrNothing) {
    auto& constants = Load<Constants>("configs/Links", R"({"type":"Constants","StringConstants":[
        {"Key":"privacy","Value":"https://a.example/privacy"},
        {"Key":"privacy","Value":"https://b.example/privacy"},
        {"Key":"empty","Value":""}]})");
    EXPECT_EQ(constants.Get("privacy"), "https://a.example/privacy");
    EXPECT_EQ(constants.Get("Privacy"), std::nullopt);
    EXPECT_EQ(constants.Get("terms"), std::nullopt);
    EXPECT_EQ(constants.Get("empty"), "");
}

TEST_F(ConfigsTest, EmojisAreFreshCopiesDrawnFromThePoolOrFoundByExactId) {
    Load<Engine::Template>("templates/Smile", R"({"type":"Template","root":{"name":"Smile"}})");
    Load<Engine::Template>("templates/Heart", R"({"type":"Template","root":{"name":"Heart"}})");
    auto& pool = Load<EmojiPool>("configs/Emoji", R"({"type":"EmojiPool","Emojis":["templates/Smile"],
        "NamedEmojis":[{"Id":"Heart","Emoji":"templates/Heart"},{"Id":"Unset"}]})");
    Engine::Random::Seed(7);
    for (int i = 0; i < 5; ++i) {
        // Heart is only a named emoji and not in the drawn list, so each of the five draws has to
        // give Smile.
        auto copy = pool.GetRandomEmoji();
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->Name(), "Smile");
        // The copy comes inactive and without a parent, so the caller has to place it and switch
        // it on to show it.
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(copy->Parent(), nullptr);
    }
    auto heart = pool.GetEmojiById("Heart");
    ASSERT_TRUE(heart);
    EXPECT_EQ(heart->Name(), "Heart");
    EXPECT_NE(pool.GetEmojiById("Heart").Get(), heart.Get());  // a new copy each time
    EXPECT_FALSE(pool.GetEmojiById("heart"));
    // The Unset entry exists but names no template, and answers just as an unknown id does.
    EXPECT_FALSE(pool.GetEmojiById("Unset"));
    EXPECT_FALSE(pool.GetEmojiById("Nope"));

    auto& empty = Load<EmojiPool>("configs/Empty", R"({"type":"EmojiPool"})");
    // With nothing to draw from, both overloads throw, where a lookup by id gives an empty result.
    EXPECT_THROW(empty.GetRandomEmoji(0.5f), std::out_of_range);
    EXPECT_THROW(empty.GetRandomEmoji(), std::out_of_range);
}

TEST(ShippedConfigs, TheLinkTableAndTheEmojiPoolLoad) {
    Engine::Testing::EngineFixture engine;
    engine.LoadAssets();
    auto& constants = engine.Assets().Get<Constants>("configs/Constants");
    EXPECT_TRUE(constants.Get("privacy").has_value());
    EXPECT_NE(engine.Assets().Find<EmojiPool>("configs/EmojiPool"), nullptr);
}

TEST(ShippedConfigs, TheLevelListHoldsEveryShippedLevelInOrder) {
    Engine::Testing::EngineFixture engine;
    engine.LoadAssets();
    auto& config = engine.Assets().Get<LevelsConfig>("configs/LevelsConfig");
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QUORVEL_ASSETS_DIR) / "levels"))
        files += entry.path().extension() == ".json";
    ASSERT_GE(config.Levels().size(), 60u);
    ASSERT_EQ(config.Levels().size(), files);
    for (int i = 0; i < static_cast<int>(files); ++i) {
        char id[32];
        // Files are numbered from 1 and indices from 0: i = 0 gives levels/Level01 and i = 59
        // gives levels/Level60.
        std::snprintf(id, sizeof id, "levels/Level%02d", i + 1);
        ASSERT_NE(config.Levels()[static_cast<std::size_t>(i)], nullptr) << id;
        EXPECT_EQ(config.Levels()[static_cast<std::size_t>(i)]->Id(), id);
        EXPECT_EQ(config.GetLevelIndex(config.Levels()[static_cast<std::size_t>(i)]), i);
    }
    auto& random = engine.Assets().Get<LevelRandomizerConfig>("configs/LevelRandomizerConfig");
    // With 60 levels at most 58 may be excluded, which leaves at least two to replay.
    EXPECT_LT(random.ExcludedLevels().size() + 1, config.Levels().size());  // the replay pool is never empty
    for (auto* level : random.ExcludedLevels()) EXPECT_NE(config.GetLevelIndex(level), -1);
}

TEST_F(ConfigsTest, TheDelayedDrawStaysActiveAndDelaysTheParticles) {
    Load<Engine::Template>("templates/Sparkle",
                           R"({"type":"Template","root":{"name":"Sparkle","components":[{"type":"ParticleSystem"}]}})");
    auto& pool = Load<EmojiPool>("configs/Emoji", R"({"type":"EmojiPool","Emojis":["templates/Sparkle"]})");
    auto copy = pool.GetRandomEmoji(0.75f);
    ASSERT_TRUE(copy);
    // Unlike the plain draw, the delayed one returns an active copy and leaves the waiting to the
    // particle system's startDelay.
    EXPECT_TRUE(copy->ActiveSelf());
    auto* particles = copy->GetComponent<Engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_FLOAT_EQ(particles->startDelay, 0.75f);
}
