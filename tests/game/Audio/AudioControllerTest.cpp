#include <gtest/gtest.h>

#include <cmath>

#include "engine/Audio/AudioMixer.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Tasks/Task.h"
#include "game/Audio/AudioController.h"

using namespace Engine;
using Quorvel::Audio::AudioController;

namespace {

// The decibels a fade writes for a level, computed independently of the controller.
float Db(double level) { return static_cast<float>(20.0 * std::log10(level)); }
double StartLevel(double db) { return 1.0 - 0.9999 * std::clamp(-db / 80.0, 0.0, 1.0); }

class AudioControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mixer = &engine.Assets().Add("audio/TestMixer", std::make_unique<AudioMixer>());
        mixer->AddGroup("Master");
        mixer->AddGroup("Music", "Master", 0.0f, "bgmVolume");
        mixer->AddGroup("Overlay", "Master", -80.0f, "overlayVolume");
        object = SceneObject::Create("AudioController");
        controller = &object->AddComponent<AudioController>();
        controller->SetMixer(mixer);
        engine.Step(0.125);  // real time 0.125; steps of 1/8 s keep times exact
    }

    float Bgm() const {
        float v = 1;
        mixer->GetFloat("bgmVolume", v);
        return v;
    }
    float Overlay() const {
        float v = 1;
        mixer->GetFloat("overlayVolume", v);
        return v;
    }

    Testing::EngineFixture engine;
    AudioMixer* mixer = nullptr;
    Ref<SceneObject> object;
    AudioController* controller = nullptr;
};

TEST_F(AudioControllerTest, FadeToOverlayWritesBothParametersAtChosenRealTimes) {
    auto task = controller->CrossFadeOverlay(0.5f, {});
    const double bgm0 = 1.0, ov0 = StartLevel(-80.0);
    // Written in the frame the fade starts: about 0 dB and -80 dB.
    EXPECT_EQ(Bgm(), 0.0f);
    EXPECT_NEAR(Overlay(), -80.0f, 0.01f);
    struct Case {
        double elapsed;
    } cases[] = {{0.125}, {0.25}, {0.375}};
    for (auto c : cases) {
        engine.Step(0.125);
        double t = c.elapsed / 0.5;
        EXPECT_NEAR(Bgm(), Db(bgm0 * (1 - t) + 0.0001 * t), 1e-4f) << c.elapsed;
        EXPECT_NEAR(Overlay(), Db(ov0 * (1 - t) + 1.0 * t), 1e-4f) << c.elapsed;
    }
    // Halfway the music's level is 0.50005, about -6 dB.
    engine.Step(0.125);  // elapsed 0.5: the exact targets
    EXPECT_EQ(Bgm(), -80.0f);
    EXPECT_EQ(Overlay(), 0.0f);
    EXPECT_FALSE(task.IsCompleted());  // 0.5 has not yet passed 0.5
    engine.Step(0.125);
    EXPECT_FALSE(task.IsCompleted());  // the step that passes the duration
    engine.Step(0.125);
    EXPECT_TRUE(task.IsCompletedSuccessfully());  // one frame after it
    EXPECT_EQ(Bgm(), -80.0f);
    EXPECT_EQ(Overlay(), 0.0f);
}

TEST_F(AudioControllerTest, HalfwayTheMusicIsAboutSixDecibelsDown) {
    auto task = controller->CrossFadeOverlay(1.0f, {});
    engine.Steps(4, 0.125);  // 0.5 s of 1 s
    EXPECT_NEAR(Bgm(), -6.0197f, 1e-3f);
}

TEST_F(AudioControllerTest, FadeBackEndsExactlyOnTargetsAndCompletesTheFrameAfter) {
    mixer->SetFloat("bgmVolume", -80.0f);
    mixer->SetFloat("overlayVolume", 0.0f);
    auto task = controller->CrossFadeBgm(0.5f, {});
    engine.Steps(2, 0.2);  // 0.4 s
    EXPECT_LT(Bgm(), 0.0f);
    engine.Step(0.2);  // 0.6 s: passes 0.5
    EXPECT_EQ(Bgm(), 0.0f);
    EXPECT_EQ(Overlay(), -80.0f);
    EXPECT_FALSE(task.IsCompleted());
    engine.Step(0.2);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(AudioControllerTest, FadesRunOnRealTimeWhileGameTimeStands) {
    engine.loop.SetAppPaused(true);  // game time frozen
    auto task = controller->CrossFadeOverlay(0.5f, {});
    engine.Steps(5, 0.125);
    EXPECT_EQ(Bgm(), -80.0f);
    EXPECT_EQ(Overlay(), 0.0f);
    engine.Step(0.125);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    engine.loop.SetAppPaused(false);

    // One long frame (game time is capped at 1/3 s a frame, real time is not).
    auto back = controller->CrossFadeBgm(1.0f, {});
    engine.Step(1.5);
    EXPECT_EQ(Bgm(), 0.0f);
    EXPECT_EQ(Overlay(), -80.0f);
}

TEST_F(AudioControllerTest, AFadeCutShortIsPickedUpOnTheStraightLine) {
    // Music at -40 dB: start level 1 - 0.9999 × 0.5 = 0.50005, about -6 dB.
    mixer->SetFloat("bgmVolume", -40.0f);
    mixer->SetFloat("overlayVolume", -40.0f);
    auto task = controller->CrossFadeOverlay(1.0f, {});
    EXPECT_NEAR(Bgm(), Db(0.50005), 1e-5f);
    EXPECT_NEAR(Bgm(), -6.02f, 0.01f);
    EXPECT_NEAR(Overlay(), Db(0.50005), 1e-5f);
}

TEST_F(AudioControllerTest, CancellingLeavesTheLastValuesAndEndsCancelled) {
    CancellationTokenSource cts;
    auto task = controller->CrossFadeOverlay(1.0f, cts.Token());
    engine.Steps(2, 0.125);
    float bgm = Bgm(), overlay = Overlay();
    cts.Cancel();
    EXPECT_TRUE(task.IsCanceled());
    engine.Steps(10, 0.125);
    EXPECT_EQ(Bgm(), bgm);
    EXPECT_EQ(Overlay(), overlay);
}

TEST_F(AudioControllerTest, ANewFadeSupersedesTheRunningOne) {
    // Open with a long fade-in, close quickly with a short fade-out.
    auto open = controller->CrossFadeOverlay(2.0f, {});
    engine.Steps(2, 0.125);
    float bgmAtClose = Bgm();
    auto close = controller->CrossFadeBgm(0.5f, {});
    // The new fade starts from where the old one left the music (on the straight line).
    EXPECT_NEAR(Bgm(), Db(StartLevel(bgmAtClose)), 1e-4f);

    float last = Bgm();
    engine.Step(0.125);
    EXPECT_TRUE(open.IsCompletedSuccessfully());  // stopped where it was, not cancelled
    for (int i = 0; i < 8; ++i) {
        EXPECT_GE(Bgm(), last);  // only the closing fade writes: the music only rises
        last = Bgm();
        engine.Step(0.125);
    }
    EXPECT_TRUE(close.IsCompletedSuccessfully());
    engine.Steps(20, 0.125);  // long past the end of the old 2 s fade
    EXPECT_EQ(Bgm(), 0.0f);   // the music is back, not left silent
    EXPECT_EQ(Overlay(), -80.0f);
}

TEST_F(AudioControllerTest, ZeroOrNegativeDurationSetsTheTargetsAtOnce) {
    for (float d : {0.0f, -1.0f}) {
        auto running = controller->CrossFadeBgm(5.0f, {});
        auto task = controller->CrossFadeOverlay(d, {});
        EXPECT_TRUE(task.IsCompletedSuccessfully()) << d;
        EXPECT_EQ(Bgm(), -80.0f);
        EXPECT_EQ(Overlay(), 0.0f);
        engine.Step(0.125);
        EXPECT_TRUE(running.IsCompletedSuccessfully());  // superseded
        EXPECT_EQ(Bgm(), -80.0f);

        auto back = controller->CrossFadeBgm(d, {});
        EXPECT_TRUE(back.IsCompletedSuccessfully());
        EXPECT_EQ(Bgm(), 0.0f);
        EXPECT_EQ(Overlay(), -80.0f);
    }
}

TEST_F(AudioControllerTest, ZeroDurationWithACancelledTokenWritesThenEndsCancelled) {
    CancellationTokenSource cts;
    cts.Cancel();
    auto task = controller->CrossFadeOverlay(0.0f, cts.Token());
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(Overlay(), 0.0f);
}

TEST_F(AudioControllerTest, DestroyingTheControllerEndsItsFade) {
    auto task = controller->CrossFadeOverlay(1.0f, {});
    engine.Step(0.125);
    Destroy(*object);
    engine.Step(0.125);
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(AudioController::Instance(), nullptr);
    engine.Steps(4, 0.125);  // nothing touches the freed component
}

TEST_F(AudioControllerTest, OneControllerLivesAndSurvivesSceneLoads) {
    EXPECT_EQ(AudioController::Instance(), controller);
    auto second = SceneObject::Create("Second");
    second->AddComponent<AudioController>();
    engine.Step();
    EXPECT_FALSE(second);  // it destroyed its own object
    EXPECT_EQ(AudioController::Instance(), controller);

    engine.Assets().LoadFromString("scenes/AudioEmpty", R"({ "type": "Scene", "objects": [] })");
    engine.Scenes().LoadScene("AudioEmpty");
    engine.Steps(2);
    EXPECT_TRUE(object);  // kept across the load
    EXPECT_EQ(AudioController::Instance(), controller);
}

TEST_F(AudioControllerTest, AFadeWithoutAMixerFails) {
    auto bare = SceneObject::Create("Bare");
    Destroy(*object);
    engine.Step();
    auto& c = bare->AddComponent<AudioController>();
    auto task = c.CrossFadeOverlay(0.5f, {});
    EXPECT_TRUE(task.IsFaulted());
}

}  // namespace
