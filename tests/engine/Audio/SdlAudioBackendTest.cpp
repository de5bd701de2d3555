#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioMixer.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/SdlAudioBackend.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"

using namespace Engine;

namespace {

// SDL's dummy driver: a real audio device, run in real time, that makes no sound.
struct SdlAudio : testing::Test {
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        backend = SdlAudioBackend::Open();
        ASSERT_NE(backend, nullptr);
        sdl = backend.get();
    }
    Testing::EngineFixture engine;
    std::unique_ptr<SdlAudioBackend> backend;
    SdlAudioBackend* sdl = nullptr;
};

std::unique_ptr<AudioClip> ShippedClip(const char* name) {
    return AudioClip::Load(std::filesystem::path(QUORVEL_ASSETS_DIR) / "audio" / name);
}

}  // namespace

TEST_F(SdlAudio, PlaysTheGamesMusicOnTheDummyDriver) {
    EXPECT_TRUE(sdl->HasDevice());
    EXPECT_EQ(sdl->ChannelCount(), SdlAudioBackend::Channels);
    AudioSystem::Current().SetBackend(std::move(backend));

    auto clip = ShippedClip("BackgroundMusic.ogg");
    auto object = SceneObject::Create("Music");
    auto& source = object->AddComponent<AudioSource>();
    source.SetClip(clip.get());
    source.SetLoop(true);
    auto& mixer = engine.Assets().Add("audio/SdlTestMixer", std::make_unique<AudioMixer>());
    mixer.AddGroup("Music", "", 0.0f, "bgmVolume");
    source.SetOutputAudioMixerGroup(mixer.FindGroup("Music"));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // The music streams: it plays at once, and its samples are never held decoded.
    EXPECT_TRUE(sdl->IsChannelPlaying(0));
    EXPECT_TRUE(sdl->IsChannelStreaming(0));
    EXPECT_FALSE(sdl->IsDecoded(*clip));
    engine.Step();
    EXPECT_TRUE(sdl->IsChannelPlaying(0));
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

// Long clips stream, short ones decode whole; a stop, or another play on the
// channel, ends a stream at once; a stream that runs out is halted at the next update.
TEST_F(SdlAudio, LongClipsStreamShortOnesDecode) {
    auto music = ShippedClip("BackgroundMusic.ogg");
    auto jingle = ShippedClip("DefeatJingle.ogg");
    auto click = ShippedClip("ButtonClick.ogg");
    ASSERT_GT(jingle->LengthSeconds(), SdlAudioBackend::LongClipSeconds);
    ASSERT_LT(click->LengthSeconds(), SdlAudioBackend::LongClipSeconds);

    sdl->Play(3, *music, true, 1.f);
    EXPECT_TRUE(sdl->IsChannelStreaming(3));
    sdl->Stop(3);
    EXPECT_FALSE(sdl->IsChannelStreaming(3));
    EXPECT_FALSE(sdl->IsChannelPlaying(3));

    sdl->Play(3, *music, true, 1.f);
    sdl->Play(3, *click, false, 1.f);
    EXPECT_FALSE(sdl->IsChannelStreaming(3));
    EXPECT_TRUE(sdl->IsDecoded(*click));
    EXPECT_FALSE(sdl->IsDecoded(*music));

    // The dummy device plays in real time: the 3.2 s jingle ends within a few seconds.
    sdl->Play(4, *jingle, false, 1.f);
    EXPECT_TRUE(sdl->IsChannelPlaying(4));
    for (int i = 0; i < 2000 && sdl->IsChannelStreaming(4); ++i) {
        SDL_Delay(5);
        sdl->Update();
    }
    EXPECT_FALSE(sdl->IsChannelStreaming(4));
    EXPECT_FALSE(sdl->IsChannelPlaying(4));
    EXPECT_FALSE(sdl->IsDecoded(*jingle));
}

// A long clip that is not Ogg Vorbis (here a WAV) is decoded whole and plays.
TEST_F(SdlAudio, ALongClipThatDoesNotStreamIsDecodedWhole) {
    const auto file = std::filesystem::path(testing::TempDir()) / ("long-" + std::to_string(::getpid()) + ".wav");
    {
        // Three seconds of 8 kHz mono 16-bit silence.
        const std::uint32_t frames = 8000 * 3, dataBytes = frames * 2;
        std::ofstream out(file, std::ios::binary);
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4), u32(36 + dataBytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(8000),
            u32(16000), u16(2), u16(16), out.write("data", 4), u32(dataBytes);
        std::vector<char> silence(dataBytes, 0);
        out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
    }
    auto clip = AudioClip::Load(file);
    ASSERT_GT(clip->LengthSeconds(), SdlAudioBackend::LongClipSeconds);
    sdl->Play(2, *clip, true, 1.f);
    EXPECT_FALSE(sdl->IsChannelStreaming(2));
    EXPECT_TRUE(sdl->IsDecoded(*clip));
    EXPECT_TRUE(sdl->IsChannelPlaying(2));
    std::filesystem::remove(file);
}
