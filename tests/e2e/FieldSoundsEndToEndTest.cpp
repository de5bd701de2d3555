// The sounds of one path, on the real level scene and templates, drawn by touch through
// SDL's offscreen video driver: a recording audio back end notes each clip as it starts. A Bunny path from one animal past a second one to
// the home, then the run home past a carrot: the home's call at the first touch, again
// once its cooldown has passed, not within it; the pop 125 ms after the path completes
// and after each arrival; the munch only when the home's source is silent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/IAudioBackend.h"
#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/AssetDatabase.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Input/ScriptedTouchSource.h"
#include "engine/Localization/LocalizationSettings.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SdlRenderBackend.h"
#include "game/Data/Entities/Level.h"
#include "game/Field/FieldView.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelState.h"
#include "game/Save/SaveService.h"

namespace {

using Engine::Vector2Int;

struct Played {
    std::string clip;
    double at;
};

class RecordingBackend final : public Engine::IAudioBackend {
public:
    explicit RecordingBackend(std::vector<Played>& log) : _log(log) {}
    std::string_view Name() const override { return "recording"; }
    bool HasDevice() const override { return false; }
    int ChannelCount() const override { return 32; }
    void Play(int, const Engine::AudioClip& clip, bool, float) override {
        _log.push_back({clip.Id(), Engine::AudioSystem::Current().Now()});
    }
    void SetVolume(int, float) override {}
    void Stop(int) override {}

private:
    std::vector<Played>& _log;
};

// 7 x 1: Bunnies at (0,0) and (2,0), a carrot at (5,0), the home at (6,0).
const char* LevelJson = R"({
  "type": "Level", "Name": "Sounds", "SceneName": "Level", "Width": 7, "Height": 1,
  "Animals": [ { "Animal": "animals/Bunny", "HomePosition": [6, 0], "AnimalPositions": [[0, 0], [2, 0]],
                 "Solution": [[0, 0], [1, 0], [2, 0], [3, 0], [4, 0], [5, 0], [6, 0]] } ],
  "CollectableItems": [ { "FieldObj": "objects/Carrot", "Position": [5, 0], "StepsLimitIncrease": 1 } ] })";

TEST(FieldSounds, APathAndTheRunHomePlayTheHomesCallPopsAndMunchAtTheirMoments) {
    const auto data = std::filesystem::path(QUORVEL_TEST_OUTPUT_DIR) / "field-sounds-data";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    setenv("QUORVEL_DATA_DIR", data.c_str(), 1);
    {
        Quorvel::Save::SaveService save;
        save.Write("AcceptedPolicy", true);
        save.Save();
    }
    Engine::Testing::EngineFixture fx;
    Engine::Renderer::Current().SetBackend(
        std::make_unique<Engine::SdlRenderBackend>(Engine::SdlRenderBackend::Options::Hidden(540, 960)));
    fx.LoadAssets();
    Engine::LocalizationSettings::Current().InitializeFromAssets(fx.Assets());
    auto& level = dynamic_cast<Quorvel::Data::Entities::Level&>(*fx.Assets().LoadFromString("test/Sounds", LevelJson));
    auto& current = fx.Assets().Get<Quorvel::GameRuntime::CurrentLevel>("runtime/CurrentLevel");
    auto& state = fx.Assets().Get<Quorvel::GameRuntime::LevelState>("runtime/LevelState");
    fx.Scenes().LoadScene("Start");
    for (int i = 0; i < 120 && fx.Scenes().ActiveScene().Name() != "Level"; ++i) fx.Step();
    current.ChangeLevel(level);
    fx.Scenes().LoadScene(level.SceneName());
    fx.Steps(3);
    ASSERT_EQ(state.GetCurrentStatus(), Quorvel::GameRuntime::LevelStatus::Started);
    auto* field = fx.Scenes().ActiveScene().FindObjectOfType<Quorvel::Field::FieldView>();
    ASSERT_NE(field, nullptr);
    auto screen = [field](Vector2Int cell) {
        return Engine::Camera::Main()->WorldToScreenPoint(field->GetPosition(cell)).XY();
    };
    Engine::ScriptedTouchSource touches;
    bool finished = false;
    auto finishedSub = state.AnimalsFinishedRunning().Subscribe([&](const Engine::Unit&) { finished = true; });

    std::vector<Played> all;
    Engine::AudioSystem::Current().SetBackend(std::make_unique<RecordingBackend>(all));
    auto& audio = Engine::AudioSystem::Current();

    fx.Steps(100);  // a player looks first; the cooldown counts from the start of the run
    touches.Down(1, screen({0, 0}));  // the first animal: its home calls
    fx.Step();
    touches.Move(1, screen({1, 0}));
    fx.Steps(100);  // 1.67 s: past the cooldown, the call long over
    touches.Move(1, screen({2, 0}));  // the second animal: a call again
    fx.Step();
    touches.Move(1, screen({1, 0}));
    fx.Step();
    touches.Move(1, screen({2, 0}));  // within the cooldown: silent
    fx.Step();
    for (int x = 3; x <= 6; ++x) {
        touches.Move(1, screen({x, 0}));
        fx.Step();
    }
    ASSERT_EQ(state.GetCurrentStatus(), Quorvel::GameRuntime::LevelStatus::Passed);
    const double completed = audio.Now() - 1.0 / 60;
    touches.Up(1);
    for (int i = 0; i < 600 && !finished; ++i) fx.Step();
    ASSERT_TRUE(finished);
    fx.Steps(30);

    // The music, started at the level scene's load, is no effect of this path.
    std::vector<Played> played;
    for (const auto& p : all)
        if (p.clip != "audio/BackgroundMusic") played.push_back(p);
    std::vector<std::string> clips;
    for (const auto& p : played) clips.push_back(p.clip);
    const std::vector<std::string> expected{"audio/BunnyCall", "audio/BunnyCall", "audio/BigPing",
                                            "audio/Eating",    "audio/BigPing",   "audio/BigPing"};
    ASSERT_EQ(clips, expected);

    const double frame = 1.0 / 60;
    EXPECT_NEAR(played[1].at - played[0].at, 101 * frame, 1.5 * frame) << "the second call waits for its animal";
    EXPECT_NEAR(played[2].at - completed, 0.125, 1.5 * frame) << "the pop follows the completion";
    // The carrot is eaten once the pop has ended (its clip lasts about 0.44 s).
    const auto& pop = fx.Assets().Get<Engine::AudioClip>("audio/BigPing");
    EXPECT_GE(played[3].at, played[2].at + pop.Length());
    // The second Bunny is home first (4 cells), the first one last (6 cells), at 3.5 cells a second.
    EXPECT_NEAR(played[4].at - completed, 4 / 3.5 + 0.125, 4 * frame);
    EXPECT_NEAR(played[5].at - completed, 6 / 3.5 + 0.125, 4 * frame);
}

}  // namespace
