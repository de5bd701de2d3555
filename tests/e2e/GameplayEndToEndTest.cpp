// The in-level screen on the real scenes and assets, with SDL's offscreen video driver:
// the first timed level with length goals and a collectable on a goal kind's solution
// (the shipped list's, whatever it is)
// is drawn with scripted touches. The caption, the counters and the countdown are
// read from the screen's own texts while the paths grow and the seconds pass; the
// intro holds the field, and after the pass the speed-up button comes and goes.
// Screenshots: the intro, the level with its goals half met, and the solved level
// with the speed-up button, in the test output folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/AssetDatabase.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Input/ScriptedTouchSource.h"
#include "engine/Localization/LocalizationSettings.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SdlRenderBackend.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "game/Data/Configs/LevelsConfig.h"
#include "game/Data/Entities/Level.h"
#include "game/Field/FieldView.h"
#include "game/Field/FieldViewModel.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelState.h"
#include "game/GameRuntime/PauseProvider.h"
#include "game/Input/InteractionProvider.h"
#include "game/LevelTimer/LevelTimerProvider.h"
#include "game/Input/InteractionService.h"
#include "game/Save/SaveProvider.h"
#include "game/Save/SaveService.h"
#include "game/UI/Gameplay/GameplayView.h"
#include "game/UI/Gameplay/TimerView.h"
#include "game/UI/UIProvider.h"

namespace {

using Quorvel::GameRuntime::LevelStatus;
using Quorvel::UI::Gameplay::GameplayView;

constexpr double Dt = 1.0 / 32;  // exact in binary, so the clock lands on whole seconds

std::filesystem::path OutputDir() {
    auto dir = std::filesystem::path(QUORVEL_TEST_OUTPUT_DIR) / "e2e";
    std::filesystem::create_directories(dir);
    return dir;
}

class GameplayEndToEnd : public ::testing::Test {
protected:
    virtual Engine::Vector2Int WindowSize() const { return {540, 960}; }

    void SetUp() override {
        // One data directory per test: ctest runs the tests side by side.
        const auto data = OutputDir() / ("data-gameplay-" +
                                         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        setenv("QUORVEL_DATA_DIR", data.c_str(), 1);
        {
            // A player who has accepted the policy: the start scene goes straight on.
            Quorvel::Save::SaveService save;
            save.Write("AcceptedPolicy", true);
            save.Save();
        }
        const auto size = WindowSize();
        auto options = Engine::SdlRenderBackend::Options::Hidden(size.x, size.y);
        Engine::Renderer::Current().SetBackend(std::make_unique<Engine::SdlRenderBackend>(options));
        fx.LoadAssets();
        Engine::LocalizationSettings::Current().InitializeFromAssets(fx.Assets());
        for (const auto& error : fx.Assets().Errors()) ADD_FAILURE() << error;
    }

    // The first level of the list with a timer, length goals, and a collectable that
    // counts for a goal kind on that kind's solution; sets `raised` to that kind.
    void PickLevel() {
        auto& levels = fx.Assets().Get<Quorvel::Data::Configs::LevelsConfig>("configs/LevelsConfig");
        for (std::size_t i = 0; i < levels.Levels().size() && !level; ++i) {
            const auto* candidate = levels.GetLevelByIndex(static_cast<int>(i));
            if (!candidate->UseTimer() || !candidate->UseAnimalsGoals()) continue;
            for (std::size_t k = 0; k < candidate->Animals().size() && !level; ++k) {
                const auto& kind = candidate->Animals()[k];
                if (!kind.HasGoal()) continue;
                for (std::size_t c = 0; c + 1 < kind.Solution.size() && !level; ++c)
                    for (const auto& item : candidate->CollectableItems())
                        if (item.Position() == kind.Solution[c] &&
                            (!item.FieldObj()->Animal() || item.FieldObj()->Animal() == kind.Animal)) {
                            level = candidate;
                            raised = k;
                            raisedAt = c;
                            bonus = item.StepsLimitIncrease();
                            break;
                        }
            }
        }
        ASSERT_NE(level, nullptr) << "no timed level with length goals and a collectable on a goal kind's path";
    }

    // Loads the level scene for `level`, as the start scene hands over.
    void LoadLevel(int displayedLevel) {
        // The start scene brings up the run-wide parts and the first level; ours replaces it.
        fx.Scenes().LoadScene("Start");
        for (int i = 0; i < 120 && fx.Scenes().ActiveScene().Name() != "Level"; ++i) fx.Step(Dt);
        ASSERT_EQ(fx.Scenes().ActiveScene().Name(), "Level");
        fx.Assets().Get<Quorvel::Save::SaveProvider>("providers/SaveProvider").Get()->Write("DisplayedLevel", displayedLevel);
        fx.Assets().Get<Quorvel::GameRuntime::CurrentLevel>("runtime/CurrentLevel").ChangeLevel(*level);
        fx.Scenes().LoadScene(level->SceneName());
        fx.Step(Dt);  // the load happens in this frame's load phase, the first frame right after
        firstFrame = Engine::FrameLoop::Current().Time();
        ASSERT_EQ(fx.Scenes().ActiveScene().Name(), "Level");
        auto fields = fx.Scenes().ActiveScene().FindObjectsOfType<Quorvel::Field::FieldView>();
        ASSERT_EQ(fields.size(), 1u);
        field = fields[0];
        screen = fx.Assets().Get<Quorvel::UI::UIProvider>("providers/UIProvider").Get()->GetView<GameplayView>();
        ASSERT_NE(screen, nullptr) << "the screen registers itself";
    }

    std::string TextAt(const std::string& path) {
        auto* o = fx.Scenes().ActiveScene().Find("GameplayCanvas/Gameplay/" + path);
        if (!o) return "<no " + path + ">";
        if (!o->ActiveInHierarchy()) return "<hidden>";
        return o->GetComponent<Engine::Text>()->GetText();
    }
    // A counter's label, or "check" once its check mark shows.
    std::string Counter(Engine::SceneObject& counter) {
        auto* check = counter.Find("Check");
        if (check && check->ActiveSelf()) return "check";
        return counter.Find("Label")->GetComponent<Engine::Text>()->GetText();
    }
    Engine::SceneObject& Object(const std::string& path) {
        auto* o = fx.Scenes().ActiveScene().Find("GameplayCanvas/Gameplay/" + path);
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }
    // The colour counters of the goals tab, copies of its hidden template.
    std::vector<Engine::SceneObject*> ColorCounters() {
        std::vector<Engine::SceneObject*> list;
        auto& row = Object("Top/ColorGoals");
        for (std::size_t i = 0; i < row.ChildCount(); ++i)
            if (row.Child(i).ActiveSelf()) list.push_back(&row.Child(i));
        return list;
    }

    Engine::Vector2 ScreenOf(Engine::Vector2Int cell) const {
        return Engine::Camera::Main()->WorldToScreenPoint(field->GetPosition(cell)).XY();
    }
    Engine::Vector2 ScreenOf(Engine::RectTransform& rect) const {
        auto c = rect.WorldCorners();
        auto* canvas = rect.GetSceneObject().GetComponentInParent<Engine::Canvas>();
        return canvas->WorldToScreen((c[0] + c[2]) * 0.5f);
    }
    void Drag(const std::vector<Engine::Vector2Int>& cells) {
        touches.Down(1, ScreenOf(cells.front()));
        fx.Step(Dt);
        for (std::size_t i = 1; i < cells.size(); ++i) {
            touches.Move(1, ScreenOf(cells[i]));
            fx.Step(Dt);
        }
        touches.Up(1);
        fx.Step(Dt);
    }
    void Shot(const std::string& name) {
        EXPECT_TRUE(Engine::Renderer::Current().Screenshot(OutputDir() / ("Gameplay_" + name + ".png")));
    }
    double Seconds(double s) {
        const int frames = static_cast<int>(s / Dt + 0.5);
        fx.Steps(frames, Dt);
        return frames * Dt;
    }

    Engine::Testing::EngineFixture fx;
    Engine::ScriptedTouchSource touches;
    const Quorvel::Data::Entities::Level* level = nullptr;
    Quorvel::Field::FieldView* field = nullptr;
    GameplayView* screen = nullptr;
    std::size_t raised = 0, raisedAt = 0;  // the kind whose goal a collectable raises, and the cell
    int bonus = 0;
    double firstFrame = 0;  // game time of the level scene's first frame
};

TEST_F(GameplayEndToEnd, ATimedLevelWithAnimalGoalsShowsItsIntroCountersCountdownAndSpeedUp) {
    PickLevel();
    ASSERT_NO_FATAL_FAILURE(LoadLevel(39));
    auto& state = fx.Assets().Get<Quorvel::GameRuntime::LevelState>("runtime/LevelState");
    auto* presenter = state.LevelField();
    ASSERT_NE(presenter, nullptr);
    ASSERT_EQ(state.GetCurrentStatus(), LevelStatus::Started);
    auto timer = fx.Assets().Get<Quorvel::LevelTimer::LevelTimerProvider>("providers/LevelTimerProvider").Get();
    auto pause = fx.Assets().Get<Quorvel::GameRuntime::PauseProvider>("providers/PauseProvider").Get();
    auto& interaction = dynamic_cast<Quorvel::Input::InteractionService&>(
        *fx.Assets().Get<Quorvel::Input::InteractionProvider>("providers/InteractionProvider").Get());
    const auto& kinds = level->Animals();
    int animals = 0;
    std::vector<std::size_t> goalKinds;  // the kinds with a counter, in level order
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        animals += static_cast<int>(kinds[k].AnimalPositions.size());
        if (kinds[k].HasGoal()) goalKinds.push_back(k);
    }
    auto counterOf = [&](std::size_t kind) -> Engine::SceneObject& {
        auto colors = ColorCounters();
        for (std::size_t i = 0; i < goalKinds.size(); ++i)
            if (goalKinds[i] == kind) return *colors.at(i);
        throw std::runtime_error("kind without a counter");
    };
    const std::string mmss = Quorvel::UI::Gameplay::TimerView::GetTime(level->Timer());

    // The caption, the timer before the countdown runs, the counters at 0.
    EXPECT_EQ(TextAt("Top/LevelBadge/Label"), "39\nLvl");
    EXPECT_EQ(TextAt("Top/Timer/Text"), mmss);
    EXPECT_FLOAT_EQ(Object("Top/Timer/Bar").GetComponent<Engine::Slider>()->Value(), 1.f);
    auto& main = Object("Top/Goals/Content/Main");
    EXPECT_EQ(Counter(main), "0/" + std::to_string(animals));
    EXPECT_EQ(Object("Top/Goals/Content/Cells").ActiveSelf(), level->UseAllCellsGoal());
    ASSERT_EQ(ColorCounters().size(), goalKinds.size()) << "one counter per kind with a length goal";
    for (auto k : goalKinds) EXPECT_EQ(Counter(counterOf(k)), "0/" + std::to_string(kinds[k].Goal));

    // The intro: the plates are up and the field is locked; a drag does nothing.
    EXPECT_TRUE(interaction.IsLocked());
    EXPECT_TRUE(screen->Plates()->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(Object("Plates/TimePlate").ActiveSelf());
    EXPECT_TRUE(Object("Plates/AnimalGoalPlate").ActiveSelf());
    Seconds(0.9);
    fx.Steps(2, Dt);
    Shot("intro");
    Drag({kinds[0].Solution[0], kinds[0].Solution[1]});
    EXPECT_EQ(presenter->GetAnimalPathLength(kinds[0].Animal), 0) << "locked during the intro";
    while (interaction.IsLocked() && Engine::FrameLoop::Current().Time() < firstFrame + 5) fx.Step(Dt);
    EXPECT_FALSE(screen->Plates()->GetSceneObject().ActiveSelf());
    EXPECT_NEAR(Engine::FrameLoop::Current().Time() - firstFrame, 2.0, Dt) << "the plates go 2 s after the first frame";
    Seconds(0.5);
    EXPECT_FLOAT_EQ(screen->Boosters()->Alpha(), 1.f);
    EXPECT_TRUE(screen->Boosters()->Interactable());

    // The countdown runs from the intro's end.
    Seconds(1);
    EXPECT_EQ(TextAt("Top/Timer/Text"), Quorvel::UI::Gameplay::TimerView::GetTime(level->Timer() - 1));

    // One other kind home; the raised kind's path drawn onto its collectable: its
    // goal shows raised, in green.
    std::vector<std::size_t> order;
    for (std::size_t k = 0; k < kinds.size(); ++k)
        if (k != raised) order.push_back(k);
    ASSERT_FALSE(order.empty());
    int joined = 0;
    Drag(kinds[order[0]].Solution);
    joined += static_cast<int>(kinds[order[0]].AnimalPositions.size());
    if (kinds[order[0]].HasGoal()) {
        EXPECT_EQ(Counter(counterOf(order[0])), "check");
    }
    EXPECT_EQ(Counter(main), std::to_string(joined) + "/" + std::to_string(animals));
    const auto& path = kinds[raised].Solution;
    Drag({path.begin(), path.begin() + static_cast<long>(raisedAt) + 1});
    EXPECT_EQ(Counter(counterOf(raised)), std::to_string(raisedAt + 1) + "/<color=#5ff53d>" +
                                              std::to_string(kinds[raised].Goal + bonus));
    fx.Steps(10, Dt);
    Shot("midlevel");
    const int before = timer->Time().Value();
    EXPECT_EQ(TextAt("Top/Timer/Text"), Quorvel::UI::Gameplay::TimerView::GetTime(before));
    Seconds(2);
    EXPECT_EQ(TextAt("Top/Timer/Text"), Quorvel::UI::Gameplay::TimerView::GetTime(before - 2));
    EXPECT_NEAR(Object("Top/Timer/Bar").GetComponent<Engine::Slider>()->Value(),
                static_cast<float>(before - 2) / static_cast<float>(level->Timer()), 1e-6);

    // The rest of the raised kind's path, then every other kind: the last move passes
    // the level and the countdown stops. A pause holds the animals on their cells while
    // the speed-up button comes.
    Drag({path.begin() + static_cast<long>(raisedAt), path.end()});
    EXPECT_EQ(Counter(counterOf(raised)), "check");
    for (std::size_t i = 1; i < order.size(); ++i) {
        const auto& cells = kinds[order[i]].Solution;
        touches.Down(1, ScreenOf(cells[0]));
        fx.Step(Dt);
        for (std::size_t c = 1; c < cells.size(); ++c) {
            if (i + 1 == order.size() && c + 1 == cells.size()) pause->Pause();
            touches.Move(1, ScreenOf(cells[c]));
            fx.Step(Dt);
        }
        touches.Up(1);
        fx.Step(Dt);
    }
    if (order.size() == 1) pause->Pause();
    ASSERT_EQ(state.GetCurrentStatus(), LevelStatus::Passed);
    for (auto k : goalKinds) EXPECT_EQ(Counter(counterOf(k)), "check");
    EXPECT_EQ(Counter(main), "check");
    EXPECT_FALSE(screen->Boosters()->Interactable()) << "the strip is unusable at once";
    const std::string stopped = TextAt("Top/Timer/Text");
    auto* speedUp = screen->SpeedUpButton();
    EXPECT_FALSE(speedUp->GetSceneObject().ActiveSelf());

    // The speed-up button fades in after its delay over 0.5 s.
    bool finished = false;
    auto subscription = state.AnimalsFinishedRunning().Subscribe([&](const Engine::Unit&) { finished = true; });
    Seconds(1.2);
    EXPECT_TRUE(speedUp->GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(screen->SpeedUpImage()->Alpha(), 1.f);
    EXPECT_FLOAT_EQ(screen->Boosters()->Alpha(), 0.f);
    EXPECT_EQ(TextAt("Top/Timer/Text"), stopped) << "a passed level halts the countdown";
    Shot("solved");

    // A tap on it: the animals speed up and the button fades out and goes.
    pause->Resume();
    const auto point = ScreenOf(*speedUp->GetSceneObject().GetComponent<Engine::RectTransform>());
    touches.Down(2, point);
    fx.Step(Dt);
    touches.Up(2);
    fx.Step(Dt);
    Seconds(0.6);
    EXPECT_FALSE(speedUp->GetSceneObject().ActiveSelf()) << "clicked: faded out and hidden";
    EXPECT_FLOAT_EQ(screen->SpeedUpImage()->Alpha(), 0.f);
    while (!finished && Engine::FrameLoop::Current().Time() < firstFrame + 60) fx.Step(Dt);
    EXPECT_TRUE(finished);
    subscription->Dispose();
}

}  // namespace

namespace {

// A landscape window: the top row keeps its three panels apart and on screen, and the
// strip stays at the bottom.
class GameplayEndToEndWide : public GameplayEndToEnd {
protected:
    Engine::Vector2Int WindowSize() const override { return {960, 540}; }
};

TEST_F(GameplayEndToEndWide, TheTopRowAndTheStripStayOnScreenAndApart) {
    PickLevel();
    ASSERT_NO_FATAL_FAILURE(LoadLevel(39));
    Seconds(2.5);
    Drag(level->Animals()[0].Solution);
    fx.Steps(10, Dt);
    Shot("wide");
    auto rectOf = [&](const std::string& path) {
        auto& rect = *Object(path).GetComponent<Engine::RectTransform>();
        auto c = rect.WorldCorners();
        auto* canvas = rect.GetSceneObject().GetComponentInParent<Engine::Canvas>();
        auto lo = canvas->WorldToScreen(c[0]), hi = canvas->WorldToScreen(c[2]);
        return Engine::Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
    };
    const auto badge = rectOf("Top/LevelBadge"), goals = rectOf("Top/Goals"), timer = rectOf("Top/Timer");
    const auto strip = rectOf("BoosterStrip");
    EXPECT_LT(badge.XMax(), goals.x);
    EXPECT_LT(goals.XMax(), timer.x);
    for (const auto& r : {badge, goals, timer, strip}) {
        EXPECT_GE(r.x, 0.f);
        EXPECT_LE(r.XMax(), 960.f);
        EXPECT_GE(r.y, 0.f);
        EXPECT_LE(r.YMax(), 540.f);
    }
    EXPECT_GT(badge.y, 540.f * 0.6f) << "along the top";
    EXPECT_LT(strip.YMax(), 540.f * 0.4f) << "along the bottom";
}

}  // namespace
