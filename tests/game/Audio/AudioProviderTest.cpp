/*
 * Checks that an audio provider asset creates a persistent controller on the first Get, returns a
 * cached service that passes fades on to it, and builds a new pair once that controller is gone.
 * Two tests use the game's loaded assets; the last uses a provider with nothing set.
 */
#include <gtest/gtest.h>

#include "engine/Audio/AudioMixer.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "game/Audio/AudioController.h"
#include "game/Audio/AudioProvider.h"

using namespace Engine;
using Quorvel::Audio::AudioController;
using Quorvel::Audio::AudioProvider;

namespace {

TEST(AudioProvider, FirstGetMakesThePersistentControllerWithItsMusicPlaying) {
    Testing::EngineFixture engine;
    engine.LoadAssets();
    // Only errors that mention the audio assets count here, so a fault in unrelated content does
    // not fail this test.
    for (const auto& e : engine.Assets().Errors()) {
        EXPECT_EQ(e.find("audio/"), std::string::npos) << e;
        EXPECT_EQ(e.find("AudioController"), std::string::npos) << e;
        EXPECT_EQ(e.find("AudioProvider"), std::string::npos) << e;
    }
    auto& provider = engine.Assets().Get<AudioProvider>("providers/AudioProvider");
    // Asking for the controller does not create it; Get does.
    EXPECT_EQ(provider.Controller(), nullptr);
    auto service = provider.Get();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(provider.Get(), service);  // cached
    auto* controller = provider.Controller();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(AudioController::Instance(), controller);
    EXPECT_EQ(controller->GetSceneObject().GetScene(), &engine.Scenes().PersistentScene());

    auto& mixer = engine.Assets().Get<AudioMixer>("audio/Mixer");
    EXPECT_EQ(controller->Mixer(), &mixer);
    auto* music = controller->GetComponent<AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPlaying());  // the background music, from start-up, on a loop
    EXPECT_TRUE(music->Loop());
    EXPECT_EQ(music->OutputAudioMixerGroup(), mixer.FindGroup("Music"));
    // 1800 frames of 1/60 second, which is 30 seconds of play.
    engine.Steps(60 * 30, 1.0 / 60);
    EXPECT_TRUE(music->IsPlaying());

    // The service is the controller's fade.
    auto fade = service->CrossFadeOverlay(0.0f, {});
    // A zero duration finishes inside the call, so the mixer can be read without stepping a frame.
    EXPECT_TRUE(fade.IsCompletedSuccessfully());
    float bgm = 1;
    mixer.GetFloat("bgmVolume", bgm);
    EXPECT_EQ(bgm, -80.0f);
}

TEST(AudioProvider, AServiceOutlivingItsControllerFailsLoudly) {
    Testing::EngineFixture engine;
    engine.LoadAssets();
    auto& provider = engine.Assets().Get<AudioProvider>("providers/AudioProvider");
    auto service = provider.Get();
    Destroy(provider.Controller()->GetSceneObject());
    // The destruction takes effect during this step. The test's shared pointer keeps the service
    // object itself alive, so the call below reaches it and throws.
    engine.Step();
    EXPECT_THROW(service->CrossFadeBgm(0.5f, {}), std::logic_error);
    auto again = provider.Get();  // a gone controller is made anew
    EXPECT_NE(again, service);
    EXPECT_NE(provider.Controller(), nullptr);
}

// A provider with no template throws instead of returning a null service.
TEST(AudioProvider, WithoutATemplateGetIsAnError) {
    Testing::EngineFixture engine;
    auto& provider = engine.Assets().Add("providers/BareAudio", std::make_unique<AudioProvider>());
    EXPECT_THROW(provider.Get(), std::logic_error);
}

}  // namespace
