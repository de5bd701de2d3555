#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/SdlAudioBackend.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"

using namespace Engine;

// SDL's dummy driver: a real SDL_mixer device that makes no sound.
TEST(SdlAudioBackend, PlaysTheGamesMusicOnTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Testing::EngineFixture engine;
    auto backend = SdlAudioBackend::Open();
    ASSERT_NE(backend, nullptr);
    auto* sdl = backend.get();
    EXPECT_TRUE(sdl->HasDevice());
    EXPECT_EQ(sdl->ChannelCount(), SdlAudioBackend::Channels);
    AudioSystem::Current().SetBackend(std::move(backend));

    auto clip = AudioClip::Load(std::filesystem::path(QUORVEL_ASSETS_DIR) / "audio" / "BackgroundMusic.ogg");
    auto object = SceneObject::Create("Music");
    auto& source = object->AddComponent<AudioSource>();
    source.SetClip(clip.get());
    source.SetLoop(true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(sdl->IsChannelPlaying(0));
    source.Stop();
    EXPECT_FALSE(sdl->IsChannelPlaying(0));

    // A clip made in code has no samples to decode: nothing plays, nothing breaks.
    auto silent = AudioClip::Silent(1.0);
    source.PlayOneShot(*silent);
    EXPECT_TRUE(source.IsPlaying());
    AudioSystem::Current().SetBackend(nullptr);  // closes the device
}
