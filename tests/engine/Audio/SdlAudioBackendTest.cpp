#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioMixer.h"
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
    auto& mixer = engine.Assets().Add("audio/SdlTestMixer", std::make_unique<AudioMixer>());
    mixer.AddGroup("Music", "", 0.0f, "bgmVolume");
    source.SetOutputAudioMixerGroup(mixer.FindGroup("Music"));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // The music is decoded away from the frame; it starts in the first frame after.
    for (int frame = 0; frame < 600 && !sdl->IsChannelPlaying(0); ++frame) {
        engine.Step();
        if (!sdl->IsChannelPlaying(0)) SDL_Delay(5);
    }
    EXPECT_TRUE(sdl->IsChannelPlaying(0));
    EXPECT_FALSE(sdl->IsChannelWaiting(0));
    // Decibels reach SDL_mixer as linear volumes out of 128.
    struct Case {
        float db;
        int volume;
    } cases[] = {{0.0f, 128}, {-6.0206f, 64}, {-20.0f, 13}, {-80.0f, 0}, {6.0f, 128}};
    for (auto c : cases) {
        mixer.SetFloat("bgmVolume", c.db);
        EXPECT_EQ(sdl->ChannelVolume(0), c.volume) << c.db;
    }
    source.Stop();
    EXPECT_FALSE(sdl->IsChannelPlaying(0));

    // A clip made in code has no samples to decode: nothing plays, nothing breaks.
    auto silent = AudioClip::Silent(1.0);
    source.PlayOneShot(*silent);
    EXPECT_TRUE(source.IsPlaying());
    AudioSystem::Current().SetBackend(nullptr);  // closes the device
}

TEST(SdlAudioBackend, AStopBeforeTheMusicIsDecodedCancelsItsStart) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Testing::EngineFixture engine;
    auto backend = SdlAudioBackend::Open();
    ASSERT_NE(backend, nullptr);
    auto* sdl = backend.get();
    auto clip = AudioClip::Load(std::filesystem::path(QUORVEL_ASSETS_DIR) / "audio" / "BackgroundMusic.ogg");
    ASSERT_GT(clip->LengthSeconds(), SdlAudioBackend::LongClipSeconds);
    sdl->Play(3, *clip, true, 1.f);
    EXPECT_TRUE(sdl->IsChannelWaiting(3));
    EXPECT_FALSE(sdl->IsChannelPlaying(3));
    sdl->Stop(3);
    EXPECT_FALSE(sdl->IsChannelWaiting(3));
    // The decoding ends (a minute of music may take a while on a busy machine); nothing starts.
    for (int i = 0; i < 2000 && sdl->IsDecoding(); ++i) {
        sdl->Update();
        SDL_Delay(5);
    }
    ASSERT_FALSE(sdl->IsDecoding());
    sdl->Update();
    EXPECT_FALSE(sdl->IsChannelPlaying(3));
    // Decoded now: the next play starts at once.
    sdl->Play(3, *clip, true, 1.f);
    EXPECT_FALSE(sdl->IsChannelWaiting(3));
    EXPECT_TRUE(sdl->IsChannelPlaying(3));
}
