/*
 * Checks when pause changes reach subscribers and what a pause does to game time. The fixture
 * records each published value in seen, so a test can compare the whole history and notice
 * repeats. The pause state is reached through static calls, and the last test shows that a new
 * engine fixture starts it afresh.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Core/SceneAsset.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Platform/ApplicationPause.h"
#include "engine/Platform/Platform.h"

using namespace Engine;

namespace {

struct PauseFixture : ::testing::Test {
    Testing::EngineFixture engine;
    std::vector<bool> seen;
    // Declared after engine and seen because its handler writes to seen and the subscription is
    // made while the engine exists.
    Disposable subscription = Platform::OnApplicationPause().Subscribe([this](const bool& p) { seen.push_back(p); });

    void LoadEmptyScene() {
        // The asset is added on the first call only, so a test can load the scene again without
        // adding the same id twice.
        if (!engine.Assets().Find<SceneAsset>("scenes/Empty"))
            engine.Assets().Add("scenes/Empty", std::make_unique<SceneAsset>());
        engine.Scenes().LoadScene("Empty");
    }
    ~PauseFixture() override { subscription->Dispose(); }
};

}  // namespace

TEST_F(PauseFixture, OneFalseIsPublishedInTheFrameAfterTheFirstSceneLoad) {
    engine.Steps(3);
    EXPECT_TRUE(seen.empty());  // no scene yet
    LoadEmptyScene();
    engine.Step();  // the load
    EXPECT_TRUE(seen.empty());
    engine.Step();
    EXPECT_EQ(seen, std::vector<bool>{false});
    LoadEmptyScene();
    engine.Steps(3);
    EXPECT_EQ(seen, std::vector<bool>{false});  // once per run
}

TEST_F(PauseFixture, PausesAndResumesArePublishedOnChangeAndStopGameTime) {
    Platform::NotifyApplicationPause(true);
    Platform::NotifyApplicationPause(true);  // background events come in pairs
    EXPECT_TRUE(engine.loop.IsAppPaused());
    double before = engine.loop.Time();
    engine.Step(0.25);
    // The frame ran with a step of 0.25 seconds, but a paused loop adds none of it to its time.
    EXPECT_DOUBLE_EQ(engine.loop.Time(), before);
    Platform::NotifyApplicationPause(false);
    engine.Step(0.25);
    EXPECT_GT(engine.loop.Time(), before);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(ApplicationPause, ANewLoopStartsClean) {
    {
        Testing::EngineFixture engine;
        // This fixture ends while still paused, so a state that outlived it would show in the
        // checks on the next one.
        Platform::NotifyApplicationPause(true);
        EXPECT_TRUE(ApplicationPause::Current().IsPaused());
    }
    Testing::EngineFixture engine;
    EXPECT_FALSE(ApplicationPause::Current().IsPaused());
    EXPECT_FALSE(engine.loop.IsAppPaused());
}
