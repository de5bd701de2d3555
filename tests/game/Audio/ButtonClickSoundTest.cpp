// The click of every button, on the shipped audio controller: each button click the
// event system raises plays the click once on the controller's UI source; a disabled
// click object plays nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioMixer.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/IAudioBackend.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/UI/EventSystem.h"
#include "game/Audio/AudioController.h"
#include "game/Audio/AudioProvider.h"

namespace {

using namespace Quorvel::Audio;

// Makes no sound and reports no device; Play adds the clip's id to the test's log and drops its
// other arguments, so the order and number of plays can be compared as plain strings.
class RecordingBackend final : public Engine::IAudioBackend {
public:
    explicit RecordingBackend(std::vector<std::string>& log) : _log(log) {}
    std::string_view Name() const override { return "recording"; }
    bool HasDevice() const override { return false; }
    int ChannelCount() const override { return 32; }
    void Play(int, const Engine::AudioClip& clip, bool, float) override { _log.push_back(clip.Id()); }
    void SetVolume(int, float) override {}
    void Stop(int) override {}

private:
    std::vector<std::string>& _log;
};

TEST(ButtonClickSound, EveryRaisedButtonClickPlaysTheClickOnTheUiGroup) {
    Engine::Testing::EngineFixture engine;
    engine.LoadAssets();
    std::vector<std::string> played;
    // Set before the provider is asked for its controller, so everything the controller plays
    // reaches the log.
    Engine::AudioSystem::Current().SetBackend(std::make_unique<RecordingBackend>(played));
    auto& provider = engine.Assets().Get<AudioProvider>("providers/AudioProvider");
    ASSERT_NE(provider.Get(), nullptr);
    auto* controller = provider.Controller();
    ASSERT_NE(controller, nullptr);
    // This frame lets the music start. The clear must come after it, or the music's id would stand
    // in front of the two clicks compared below.
    engine.Step();
    played.clear();  // the music

    auto& events = Engine::EventSystem::Current();
    events.RaiseButtonClick();
    events.RaiseButtonClick();
    // Comparing the whole list also fails on a doubled click or a stray clip, which a search for
    // the id would miss.
    EXPECT_EQ(played, (std::vector<std::string>{"audio/ButtonClick", "audio/ButtonClick"}));

    // The child is found by position, so the name check stops the test if the order of children
    // changes.
    auto& clicks = controller->GetSceneObject().Child(0);
    ASSERT_EQ(clicks.Name(), "ButtonClicks");
    auto* source = clicks.GetComponent<Engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->OutputAudioMixerGroup(), engine.Assets().Get<Engine::AudioMixer>("audio/Mixer").FindGroup("UI"));
    clicks.SetActive(false);
    events.RaiseButtonClick();
    // Still the two clicks from before: the third raise added nothing.
    EXPECT_EQ(played.size(), 2u);
}

}  // namespace
