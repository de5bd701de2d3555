/*
 * Checks how sources start, stop and level their voices, using a backend with four channels that
 * records what it is told to play. A source asks the shared AudioSystem for voices, the system
 * assigns them to channels, and the tests look at both ends: IsPlaying and VoiceCount above, the
 * channel records below. Time moves only when the engine is stepped, so each end of a clip falls
 * on a known frame.
 */
#include <gtest/gtest.h>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioMixer.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/NullAudioBackend.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Log.h"
#include "engine/Core/Template.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"

using namespace Engine;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<NullAudioBackend>(4);
        // Taken before the move, since the audio system owns the backend from then on. The pointer
        // is good only while that backend stays installed.
        null = backend.get();
        audio().SetBackend(std::move(backend));
        object = SceneObject::Create("Speaker");
        source = &object->AddComponent<AudioSource>();
        mixer = &engine.Assets().Add("audio/TestMixer", std::make_unique<AudioMixer>());
        mixer->AddGroup("Master");
        mixer->AddGroup("Music", "Master", 0.0f, "bgmVolume");
        engine.Step(0.125);
    }

    AudioSystem& audio() { return AudioSystem::Current(); }
    // 48 kHz and steps of 1/8 s keep every time exact in binary.
    AudioClip& Clip(double seconds) { return *clips.emplace_back(AudioClip::Silent(seconds, 48000)); }
    // Runs frames of `dt` until `seconds` of real time have passed.
    void Advance(double seconds, double dt = 0.125) {
        // The small margin keeps rounding in `t` from adding a frame. Advance(0.375) steps at t =
        // 0, 0.125 and 0.25, three times; a time that is no multiple of `dt` is rounded up to
        // whole frames.
        for (double t = 0; t < seconds - 1e-9; t += dt) engine.Step(dt);
    }

    // Declared first, so it is built before the members below and destroyed after them.
    Testing::EngineFixture engine;
    NullAudioBackend* null = nullptr;
    Ref<SceneObject> object;
    AudioSource* source = nullptr;
    AudioMixer* mixer = nullptr;
    // Held by pointer so that a clip keeps its address when the vector grows; tests keep
    // references to earlier clips while they make new ones.
    std::vector<std::unique_ptr<AudioClip>> clips;
};

TEST_F(AudioSourceTest, PlayOneShotCountsAsPlayingUntilItEnds) {
    auto& ping = Clip(0.5);
    EXPECT_FALSE(source->IsPlaying());
    source->PlayOneShot(ping);
    EXPECT_TRUE(source->IsPlaying());
    Advance(0.375);
    EXPECT_TRUE(source->IsPlaying());
    Advance(0.125);
    EXPECT_FALSE(source->IsPlaying());  // exactly at its end it has ended
    EXPECT_EQ(audio().VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, OverlappingOneShotsPlayUntilTheLastEnds) {
    source->PlayOneShot(Clip(0.25));
    Advance(0.125);
    source->PlayOneShot(Clip(0.375));  // ends at 0.5
    EXPECT_EQ(audio().VoiceCount(*source), 2u);
    // Now at 0.375: the first clip ended at 0.25 and the second has 0.125 left.
    Advance(0.25);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(audio().VoiceCount(*source), 1u);
    Advance(0.125);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheClipAndLoopingNeverEnds) {
    auto& music = Clip(1.0);
    source->SetClip(&music);
    source->Play();
    Advance(0.5);
    source->Play();  // restart: ends 1 s from now, not from the first start
    // Now at 1.25, past the 1.0 where the first start would have ended; the restarted voice runs
    // to 1.5.
    Advance(0.75);
    EXPECT_TRUE(source->IsPlaying());
    Advance(0.25);
    EXPECT_FALSE(source->IsPlaying());

    source->SetLoop(true);
    source->Play();
    Advance(5.0);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(audio().VoiceCount(*source), 1u);
    // Which of the two channels the restarted voice gets is left open.
    EXPECT_TRUE(null->At(0).Loop || null->At(1).Loop);
}

TEST_F(AudioSourceTest, PlayKeepsOneShotsAndStopEndsEverything) {
    source->SetClip(&Clip(3.0));
    source->PlayOneShot(Clip(2.0));
    source->Play();
    source->Play();
    EXPECT_EQ(audio().VoiceCount(*source), 2u);  // the one-shot and one main voice
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio().VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, VolumeIsSourceTimesOneShotScaleTimesGroupGain) {
    source->SetOutputAudioMixerGroup(mixer->FindGroup("Music"));
    source->SetVolume(0.5f);
    source->SetClip(&Clip(10.0));
    source->Play();
    source->PlayOneShot(Clip(10.0), 0.5f);
    // The main voice is 0.5 × 1 and the one-shot 0.5 × 0.5, both under a group gain of 1. At -20
    // dB the group's factor is 0.1, which gives 0.05 and 0.025.
    EXPECT_FLOAT_EQ(null->At(0).Volume, 0.5f);
    EXPECT_FLOAT_EQ(null->At(1).Volume, 0.25f);

    mixer->SetFloat("bgmVolume", -20.0f);  // re-levels the sounding voices at once
    EXPECT_FLOAT_EQ(null->At(0).Volume, 0.05f);
    EXPECT_FLOAT_EQ(null->At(1).Volume, 0.025f);
    mixer->SetFloat("bgmVolume", -80.0f);
    EXPECT_EQ(null->At(0).Volume, 0.0f);
    EXPECT_TRUE(source->IsPlaying());  // silent, not stopped
    source->SetVolume(2.0f);
    // Volumes above 1 are clamped when set.
    EXPECT_EQ(source->Volume(), 1.0f);
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakePlaysOnEnable) {
    source->SetClip(&Clip(10.0));
    source->SetPlayOnAwake(true);
    source->Play();
    object->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    // No Play call here: play-on-awake acts each time the source becomes active again, not just
    // once.
    object->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());

    // Reset here so that only the two refused calls below are counted.
    Log::ResetCounters();
    source->Play();  // disabled: nothing, with a warning
    source->PlayOneShot(Clip(1.0));
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Log::Count(Log::Level::Warning), 2);
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsVoices) {
    // A looping voice never ends by itself, so only the destruction can clear it.
    source->SetLoop(true);
    source->SetClip(&Clip(1.0));
    source->Play();
    Destroy(*object);
    // The object is gone after this step. `object` is a Ref and turns false, but `source` is a
    // plain pointer and must not be used any more.
    engine.Step();
    EXPECT_FALSE(object);
    EXPECT_EQ(audio().VoiceCount(), 0u);
    EXPECT_EQ(null->At(0).Clip, nullptr);
}

TEST_F(AudioSourceTest, WhenEveryChannelIsBusyTheOldestOneShotGivesWay) {
    source->SetLoop(true);
    source->SetClip(&Clip(1.0));
    source->Play();  // channel 0, looping
    auto& a = Clip(5.0);
    source->PlayOneShot(a);  // channel 1, the oldest one-shot
    // Makes `a` older than the next two one-shots, so there is one clear choice of voice to drop.
    Advance(0.125);
    source->PlayOneShot(Clip(5.0));
    source->PlayOneShot(Clip(5.0));
    EXPECT_EQ(null->At(1).Clip, &a);
    auto& e = Clip(5.0);
    // The fifth sound for four channels. It takes channel 1 from `a`; the looping voice on channel
    // 0 is older still but is passed over.
    source->PlayOneShot(e);
    EXPECT_EQ(null->At(1).Clip, &e);
    EXPECT_EQ(audio().VoiceCount(), 4u);
    EXPECT_TRUE(null->At(0).Loop);  // the music kept its channel
}

TEST_F(AudioSourceTest, SourcesReadTheirFieldsFromJson) {
    // The output path refers to the mixer that SetUp registered under this name, so that mixer has
    // to exist first.
    engine.Assets().LoadFromString("templates/TestSpeaker", R"({
        "type": "Template",
        "root": { "name": "Speaker", "components": [
            { "type": "AudioSource", "loop": true, "volume": 0.25, "playOnAwake": true,
              "output": "audio/TestMixer/Music" } ] } })");
    auto* t = engine.Assets().Find<Template>("templates/TestSpeaker");
    ASSERT_NE(t, nullptr);
    auto copy = Instantiate(*t);
    auto* s = copy->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->Loop());
    EXPECT_FLOAT_EQ(s->Volume(), 0.25f);
    EXPECT_TRUE(s->PlayOnAwake());
    EXPECT_EQ(s->OutputAudioMixerGroup(), mixer->FindGroup("Music"));
    EXPECT_FALSE(s->IsPlaying());  // no clip: nothing to play on awake
}

}  // namespace
