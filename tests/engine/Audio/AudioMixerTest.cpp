/*
 * Checks the mixer's tree of volume groups: exposed parameters store decibels by name, and a
 * group's gain is its own volume as a linear factor times the gains of its parents. Most tests
 * share the tree from MakeMixer, built in code. The last two load a mixer as an asset, from a JSON
 * string and from the game's own files.
 */
#include <gtest/gtest.h>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioMixer.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"

using namespace Engine;

namespace {

// A parent has to be added before its children, because AddGroup throws on an unknown parent name.
// Effects has a volume but no parameter, so it can be read as a group and not through GetFloat.
std::unique_ptr<AudioMixer> MakeMixer() {
    auto mixer = std::make_unique<AudioMixer>();
    mixer->AddGroup("Master");
    mixer->AddGroup("Music", "Master", 0.0f, "bgmVolume");
    mixer->AddGroup("Overlay", "Master", -80.0f, "overlayVolume");
    mixer->AddGroup("Effects", "Master", -6.0f);
    return mixer;
}

TEST(AudioMixer, ExposedParametersReadBackExactlyWhatWasWritten) {
    auto mixer = MakeMixer();
    for (float db : {0.0f, -80.0f, -6.0205999f, -0.00001f, -79.99999f, -12.345678f, 5.5f, -123.0f, 20.0f, 25.0f}) {
        ASSERT_TRUE(mixer->SetFloat("bgmVolume", db));
        // A value outside the list, so a GetFloat that returns true without writing is noticed.
        float back = 1234.0f;
        ASSERT_TRUE(mixer->GetFloat("bgmVolume", back));
        EXPECT_EQ(back, db);  // bit for bit, no clamping or round trip through gain
    }
    float overlay = 0;
    EXPECT_TRUE(mixer->GetFloat("overlayVolume", overlay));
    EXPECT_EQ(overlay, -80.0f);  // the parameters are independent
}

TEST(AudioMixer, ParameterDrivesItsGroupsGainThroughItsParents) {
    auto mixer = MakeMixer();
    auto* music = mixer->FindGroup("Music");
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->Gain(), 1.0f);
    mixer->SetFloat("bgmVolume", -20.0f);
    EXPECT_FLOAT_EQ(music->Gain(), 0.1f);
    // `music` is used again after this call, so adding a group must not move the ones already
    // there. Gains multiply down the tree: 0.1 for Music times 0.1 for Quiet is 0.01.
    mixer->AddGroup("Quiet", "Music", -20.0f);
    EXPECT_FLOAT_EQ(mixer->FindGroup("Quiet")->Gain(), 0.01f);
    mixer->SetFloat("bgmVolume", -80.0f);
    // Compared exactly: -80 dB is cut to true zero, where the plain formula would give 0.0001.
    EXPECT_EQ(music->Gain(), 0.0f);
    EXPECT_EQ(mixer->FindGroup("Overlay")->Gain(), 0.0f);
    EXPECT_NEAR(mixer->FindGroup("Effects")->Gain(), 0.501187f, 1e-5f);
}

TEST(AudioMixer, UnknownParametersAreRefusedAndLogged) {
    // The counters are shared by the whole program, so warnings from earlier tests have to go
    // first.
    Log::ResetCounters();
    auto mixer = MakeMixer();
    float v = 7.0f;
    EXPECT_FALSE(mixer->SetFloat("masterVolume", -3.0f));
    EXPECT_FALSE(mixer->GetFloat("masterVolume", v));
    EXPECT_EQ(v, 7.0f);
    EXPECT_EQ(Log::Count(Log::Level::Warning), 2);
}

TEST(AudioMixer, ClearFloatReturnsToTheAuthoredVolume) {
    auto mixer = MakeMixer();
    mixer->SetFloat("overlayVolume", 0.0f);
    EXPECT_TRUE(mixer->ClearFloat("overlayVolume"));
    float v = 0;
    mixer->GetFloat("overlayVolume", v);
    EXPECT_EQ(v, -80.0f);
}

TEST(AudioMixer, GroupsAreFoundByNameAndMatch) {
    auto mixer = MakeMixer();
    EXPECT_EQ(mixer->TopGroup()->Name(), "Master");
    // An empty pattern matches every group.
    EXPECT_EQ(mixer->FindMatchingGroups("").size(), 4u);
    ASSERT_EQ(mixer->FindMatchingGroups("Mus").size(), 1u);
    EXPECT_EQ(mixer->FindMatchingGroups("Mus")[0]->Parent(), mixer->TopGroup());
    EXPECT_EQ(mixer->ExposedParameters(), (std::vector<std::string>{"bgmVolume", "overlayVolume"}));
    EXPECT_THROW(mixer->AddGroup("Music"), std::invalid_argument);
    EXPECT_THROW(mixer->AddGroup("Other", "Nowhere"), std::invalid_argument);
    // Three separate reasons to refuse a group: its name is taken, its parent is unknown, or its
    // parameter already belongs to another group.
    EXPECT_THROW(mixer->AddGroup("Other", "Master", 0.0f, "bgmVolume"), std::invalid_argument);
}

TEST(AudioMixer, LoadsFromJsonAndReportsBadGroups) {
    Testing::EngineFixture engine;
    auto* asset = engine.Assets().LoadFromString("audio/TestMixer", R"({
        "type": "AudioMixer",
        "Groups": [ { "Name": "Master", "Volume": -3 },
                    { "Name": "Music", "Parent": "Master", "VolumeParameter": "bgmVolume" },
                    { "Name": "Lost", "Parent": "Nowhere" } ] })");
    auto* mixer = dynamic_cast<AudioMixer*>(asset);
    ASSERT_NE(mixer, nullptr);
    // The group with the unknown parent is left out and reported, while the rest of the mixer
    // stays usable.
    EXPECT_EQ(mixer->Groups().size(), 2u);
    EXPECT_EQ(mixer->FindGroup("Master")->Volume(), -3.0f);
    EXPECT_TRUE(mixer->HasParameter("bgmVolume"));
    EXPECT_FALSE(engine.Assets().Errors().empty());
    // The last part of the path names the group and what comes before it names the mixer asset. A
    // wrong group or a path with no mixer gives null, not an exception.
    EXPECT_EQ(AudioMixer::ResolveGroupPath("audio/TestMixer/Music"), mixer->FindGroup("Music"));
    EXPECT_EQ(AudioMixer::ResolveGroupPath("audio/TestMixer/None"), nullptr);
    EXPECT_EQ(AudioMixer::ResolveGroupPath("nothing"), nullptr);
}

TEST(AudioMixer, TheGamesMixerExposesMusicAndOverlayVolumes) {
    Testing::EngineFixture engine;
    engine.LoadAssets();
    auto& mixer = engine.Assets().Get<AudioMixer>("audio/Mixer");
    // Starts at 1 because neither expected value is 1, so an unwritten result cannot pass.
    float bgm = 1, overlay = 1;
    ASSERT_TRUE(mixer.GetFloat("bgmVolume", bgm));
    ASSERT_TRUE(mixer.GetFloat("overlayVolume", overlay));
    EXPECT_EQ(bgm, 0.0f);
    EXPECT_EQ(overlay, -80.0f);
    EXPECT_NE(engine.Assets().Find<AudioClip>("audio/BackgroundMusic"), nullptr);
}

}  // namespace
