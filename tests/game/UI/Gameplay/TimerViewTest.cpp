/*
 * Checks the level timer's display in two ways: the static formatter on plain numbers of seconds,
 * and the view inside a built gameplay scene. There the tests set the timer's observable time by
 * hand and read the text and the slider straight back, with no frame run in between.
 */
#include <gtest/gtest.h>

#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "game/UI/Gameplay/TimerView.h"
#include "tests/game/UI/Gameplay/GameplayScene.h"

using Quorvel::Testing::GameplayScene;
using Quorvel::Testing::LevelSwitches;
using Quorvel::UI::Gameplay::TimerView;

namespace {

TEST(TimerView, TheTextIsMinutesAndSecondsWithoutHours) {
    EXPECT_EQ(TimerView::GetTime(90), "01:30");
    EXPECT_EQ(TimerView::GetTime(0), "00:00");
    EXPECT_EQ(TimerView::GetTime(59), "00:59");
    // Whole hours are dropped, not carried into the minutes: 3725 - 3600 leaves 125 s, which is 2
    // * 60 + 5.
    EXPECT_EQ(TimerView::GetTime(3725), "02:05");  // 1 h 2 min 5 s
}

TEST(TimerView, ATimedLevelShowsItsFullTimeFromTheFirstFrameAndEmptiesToZero) {
    GameplayScene scene(LevelSwitches{true, false, 90});
    auto& timer = *scene.timerProvider->timer;
    EXPECT_EQ(timer.inits, 1) << "the display sets the starting value";
    auto& text = *scene.Object("Top/Timer/Text").GetComponent<Engine::Text>();
    auto& bar = *scene.Object("Top/Timer/Bar").GetComponent<Engine::Slider>();
    EXPECT_EQ(text.GetText(), "01:30");
    EXPECT_FLOAT_EQ(bar.Value(), 1.f);
    EXPECT_TRUE(timer.starts.empty()) << "before the countdown starts";
    timer.time.SetValue(45);
    EXPECT_EQ(text.GetText(), "00:45");
    // The bar is the remaining time as a share of the level's full time, here 45 / 90.
    EXPECT_FLOAT_EQ(bar.Value(), 0.5f);
    timer.time.SetValue(0);
    EXPECT_EQ(text.GetText(), "00:00");
    EXPECT_FLOAT_EQ(bar.Value(), 0.f);
}

TEST(TimerView, ALevelWithoutTimerHidesTheDisplayAndNeverInitsTheCountdown) {
    GameplayScene scene(LevelSwitches{false, true});
    EXPECT_FALSE(scene.Object("Top/Timer").ActiveSelf());
    EXPECT_EQ(scene.timerProvider->timer->inits, 0);
    EXPECT_EQ(scene.timerProvider->timer->time.Value(), 0);
}

}  // namespace
