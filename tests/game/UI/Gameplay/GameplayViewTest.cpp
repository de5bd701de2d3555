/*
 * Plays the in-level screen in a stepped scene and checks what the player would see: intro plates,
 * booster strip, caption, empty-cell tip, speed-up button, and the screen's own hiding and
 * showing. The intro tests share a table checker that advances the scene to each row's time and
 * compares plates, input locks, countdown starts and strip at that moment. The scene's clock only
 * runs forward, so times within a test must rise. Tests build their own scenes, with switches
 * choosing which goals and timer the level has.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/Field/FieldViewModel.h"
#include "tests/game/UI/Gameplay/GameplayScene.h"

using Quorvel::GameRuntime::LevelStatus;
using Quorvel::Testing::GameplayScene;
using Quorvel::Testing::LevelSwitches;

namespace {

// One moment of an intro timetable. The y value is read only for the "y" kind, so other rows leave
// it at 0.
struct IntroRow {
    double time;          // seconds after the screen's first frame
    const char* plates;   // "hidden" (just below the screen), "y" (at y), "moving" or "gone"
    float y;
    int locks;
    bool started;         // the countdown has been started
    float stripAlpha;     // -1: on its way, between 0 and 1
    bool stripUsable;
};

// Rows must be in rising order: advancing to a time already past does nothing, and the row would
// be checked at the later moment. The checks are non-fatal, so one run reports each row that is
// off.
void CheckIntro(GameplayScene& scene, const std::vector<IntroRow>& rows, const std::string& what) {
    for (const auto& row : rows) {
        scene.AdvanceTo(row.time);
        const std::string at = what + " at " + std::to_string(row.time) + " s";
        auto* plates = scene.screen->Plates();
        // Copied into a string so that == compares the text; on two char pointers it would compare
        // addresses.
        const std::string kind = row.plates;
        if (kind == "gone") {
            EXPECT_FALSE(plates->GetSceneObject().ActiveSelf()) << at;
        } else if (kind == "moving") {
            // Between two poses the position is left unchecked; only being visible counts.
            EXPECT_TRUE(plates->GetSceneObject().ActiveSelf()) << at;
        } else {
            EXPECT_TRUE(plates->GetSceneObject().ActiveSelf()) << at;
            const float y = kind == "hidden" ? scene.screen->HiddenPlatesY() : row.y;
            EXPECT_NEAR(plates->AnchoredPosition().y, y, 0.5f) << at;
            EXPECT_NEAR(plates->AnchoredPosition().x, 0.f, 1e-4f) << at;
        }
        EXPECT_EQ(scene.interaction->LockCount(), row.locks) << at;
        // Comparing the number of starts, not just whether there was one, also catches a countdown
        // started twice.
        EXPECT_EQ(scene.timerProvider->timer->starts.size(), row.started ? 1u : 0u) << at;
        const float alpha = scene.screen->Boosters()->Alpha();
        if (row.stripAlpha < 0) {
            EXPECT_GT(alpha, 0.f) << at;
            EXPECT_LT(alpha, 1.f) << at;
        } else {
            EXPECT_NEAR(alpha, row.stripAlpha, 1e-4f) << at;
        }
        EXPECT_EQ(scene.screen->Boosters()->Interactable(), row.stripUsable) << at;
    }
}

TEST(GameplayView, TheIntroTimelineAtMultiplierOne) {
    GameplayScene scene(LevelSwitches{true, true});
    // The scene's constructor has already run the screen's first frame, so the level has started
    // and the row at 0.0 needs no further step.
    ASSERT_EQ(scene.state->GetCurrentStatus(), LevelStatus::Started);
    // Half of 1920 is 960, so with y = 0 at mid-screen anything under −960 is past the lower edge.
    EXPECT_LT(scene.screen->HiddenPlatesY(), -960.f) << "below the 1920-unit-high screen";
    // After a 0.5 s lead-in the plates take 0.29 s to overshoot to 107, 0.12 s to swing back to
    // −25 and 0.12 s to settle at 0. They rest for 0.48 s, reach 54 in another 0.1 s and are gone
    // at 2.0 s. The lock is released and the countdown started in that same frame, and the strip
    // then fades in over 0.25 s.
    CheckIntro(scene, {
                          {0.0, "hidden", 0, 1, false, 0, false},   // the lock is taken at Started
                          {0.49, "hidden", 0, 1, false, 0, false},  // the lead-in
                          {0.79, "y", 107, 1, false, 0, false},
                          {0.91, "y", -25, 1, false, 0, false},
                          {1.03, "y", 0, 1, false, 0, false},
                          {1.51, "y", 0, 1, false, 0, false},       // the rest
                          {1.61, "y", 54, 1, false, 0, false},
                          {1.99, "moving", 0, 1, false, 0, false},  // nearly out
                          {2.0, "gone", 0, 0, true, 0, false},      // released, the countdown runs
                          {2.24, "gone", 0, 0, true, -1, false},
                          {2.25, "gone", 0, 0, true, 1, true},      // the strip is usable
                      },
               "multiplier 1");
    // The table only shows that the start falls between 1.99 and 2.0 s; the recorded time pins it
    // to the frame.
    EXPECT_NEAR(scene.timerProvider->timer->starts.at(0) - scene.firstFrame, 2.0, 1e-6);
}

TEST(GameplayView, MultiplierTwoDoublesTheMovesButNotTheLeadIn) {
    // This level has a timer but no animal goals, so it also shows that a timer alone brings the
    // intro.
    GameplayScene scene(LevelSwitches{true, false}, 2);
    // The moves and the rest take 1.5 s at multiplier 1, so the end comes at 0.5 + 2 × 1.5 = 3.5
    // s. The strip's fade is not stretched either: it still ends 0.25 s later, at 3.75 s.
    CheckIntro(scene, {
                          {0.49, "hidden", 0, 1, false, 0, false},
                          {1.08, "y", 107, 1, false, 0, false},   // 0.5 + 2 × 0.29
                          {1.56, "y", 0, 1, false, 0, false},     // + 2 × 0.24
                          {2.52, "y", 0, 1, false, 0, false},     // + 2 × 0.48
                          {2.72, "y", 54, 1, false, 0, false},
                          {3.49, "moving", 0, 1, false, 0, false},
                          {3.5, "gone", 0, 0, true, 0, false},
                          {3.75, "gone", 0, 0, true, 1, true},
                      },
               "multiplier 2");
}

TEST(GameplayView, APauseFreezesThePlatesAndShiftsTheRelease) {
    GameplayScene scene(LevelSwitches{true, true});
    // At 1.0 s the plates are on their way from −25 to 0, so a pause that failed to stop them
    // would show as a changed y.
    scene.AdvanceTo(1.0);
    const float y = scene.screen->Plates()->AnchoredPosition().y;
    scene.pause->Pause();
    // The frame clock behind AdvanceTo runs on during a pause, so these are 3 s of real steps with
    // the intro held.
    scene.AdvanceTo(4.0);
    EXPECT_FLOAT_EQ(scene.screen->Plates()->AnchoredPosition().y, y) << "frozen where it was";
    EXPECT_EQ(scene.interaction->LockCount(), 1);
    scene.pause->Resume();
    // Each remaining moment comes 3 s late: 2.0 becomes 5.0 and 2.25 becomes 5.25.
    CheckIntro(scene, {
                          {4.99, "moving", 0, 1, false, 0, false},
                          {5.0, "gone", 0, 0, true, 0, false},
                          {5.25, "gone", 0, 0, true, 1, true},
                      },
               "paused for 3 s");
}

TEST(GameplayView, ALevelWithoutTimerOrAnimalGoalsHasNoIntro) {
    GameplayScene scene(LevelSwitches{false, false});
    EXPECT_FALSE(scene.screen->Plates()->GetSceneObject().ActiveSelf());
    EXPECT_EQ(scene.interaction->LockCount(), 0) << "no lock from the screen";
    EXPECT_FLOAT_EQ(scene.screen->Boosters()->Alpha(), 1.f);
    EXPECT_TRUE(scene.screen->Boosters()->Interactable());
    // Well past 2.0 s, when an intro would have started the countdown.
    scene.AdvanceTo(3);
    EXPECT_TRUE(scene.timerProvider->timer->starts.empty()) << "the countdown is not started by the screen";
    EXPECT_FALSE(scene.Object("Top/Timer").ActiveSelf()) << "no timer display";
    EXPECT_EQ(scene.timerProvider->timer->inits, 0);
}

TEST(GameplayView, AnimalGoalsWithoutTimerShowOnlyTheGoalPlateAndStillStartTheCountdown) {
    GameplayScene scene(LevelSwitches{false, true});
    EXPECT_FALSE(scene.Object("Plates/TimePlate").ActiveSelf());
    EXPECT_TRUE(scene.Object("Plates/AnimalGoalPlate").ActiveSelf());
    // Inactive children of the row are skipped. Of the two animals in the level only the bunny has
    // a goal, of 3, so a single "0/3" is expected.
    auto& row = scene.Object("Plates/AnimalGoalPlate/Goals");
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < row.ChildCount(); ++i)
        if (row.Child(i).ActiveSelf()) shown.push_back(row.Child(i).Find("Label")->GetComponent<Engine::Text>()->GetText());
    EXPECT_EQ(shown, std::vector<std::string>{"0/3"}) << "one counter per kind with a goal, at 0";
    scene.AdvanceTo(2.0);
    EXPECT_EQ(scene.timerProvider->timer->starts.size(), 1u);
}

TEST(GameplayView, TheCaptionIsTheDisplayedLevelThroughTheFormat) {
    GameplayScene scene(LevelSwitches{});
    // The constructor has already loaded the screen once, so the saved number is written first and
    // the scene loaded again for the caption to pick it up.
    scene.fx.Assets().Get<Quorvel::Save::SaveProvider>("providers/SaveProvider").Get()->Write("DisplayedLevel", 5);
    scene.Load();
    EXPECT_EQ(scene.screen->Label()->GetText(), "5\nLvl");
}

TEST(GameplayView, TheCaptionIsInThePlayersLanguageAndFollowsAChangeOfIt) {
    GameplayScene scene(LevelSwitches{});
    auto& settings = Engine::LocalizationSettings::Current();
    scene.fx.Assets().Get<Quorvel::Save::SaveProvider>("providers/SaveProvider").Get()->Write("DisplayedLevel", 4);
    // Set before the reload, so the caption is built in Russian from the start. The later switch
    // to English comes without a reload or a step, so the caption has to react to the change
    // itself.
    settings.SetSelectedLocale(*settings.GetLocale("ru"));
    scene.Load();
    EXPECT_EQ(scene.screen->Label()->GetText(), "4\nУр.");
    settings.SetSelectedLocale(*settings.GetLocale("en"));   // the pause screen's language button
    EXPECT_EQ(scene.screen->Label()->GetText(), "4\nLvl");
}

TEST(GameplayView, PassedOrFailedMakesTheStripUnusableAtOnceAndFadesIt) {
    for (bool passed : {true, false}) {
        GameplayScene scene(LevelSwitches{});
        ASSERT_TRUE(scene.screen->Boosters()->Interactable());
        scene.state->FinishLevel(passed);
        // No frame has run since the level finished, so the strip must be switched off within the
        // status change, not by the fade.
        EXPECT_FALSE(scene.screen->Boosters()->Interactable()) << passed;
        const double at = scene.Now();
        // Halfway through a fade of about 0.3 s; the next check comes one step after its end.
        scene.AdvanceTo(at + 0.15);
        EXPECT_GT(scene.screen->Boosters()->Alpha(), 0.f);
        EXPECT_LT(scene.screen->Boosters()->Alpha(), 1.f);
        scene.AdvanceTo(at + 0.31);
        EXPECT_FLOAT_EQ(scene.screen->Boosters()->Alpha(), 0.f) << passed;
    }
}

TEST(GameplayView, TheTipShowsOnEveryThirdEmptyCellPingAndANewTipCutsTheOldOne) {
    GameplayScene scene(LevelSwitches{});
    auto* tip = scene.screen->AllCellsTip();
    ASSERT_FALSE(tip->GetSceneObject().ActiveSelf());
    int pings = 0;
    auto counter = scene.state->LevelField()->UnusedCellsRemain().Subscribe([&](const auto&) { ++pings; });
    // Waits for the n-th ping since the subscription, not for n more. The 10 s limit ends the loop
    // if pings stop coming. The assertion leaves only this lambda, so the test itself runs on
    // after a failure.
    auto waitForPing = [&](int n) {
        const double limit = scene.Now() + 10;
        while (pings < n && scene.Now() < limit) scene.fx.Step(GameplayScene::Dt);
        ASSERT_EQ(pings, n);
    };
    // Every path complete with the middle row empty: a ping every 0.5 s until the next edit.
    scene.DrawBothPaths();
    ASSERT_EQ(scene.state->GetCurrentStatus(), LevelStatus::Started) << "the middle row keeps the level going";
    waitForPing(2);
    EXPECT_FALSE(tip->GetSceneObject().ActiveSelf()) << "two pings: no tip yet";
    // A tap on the cat clears its path and stops the pings; drawing it again restarts
    // them, and the count runs on.
    scene.Drag({{0, 2}});
    scene.Drag({{0, 2}, {1, 2}, {2, 2}});
    waitForPing(3);
    EXPECT_TRUE(tip->GetSceneObject().ActiveSelf()) << "the third ping";
    EXPECT_FLOAT_EQ(tip->Alpha(), 0.f);
    const double first = scene.Now();
    scene.AdvanceTo(first + 0.8);
    EXPECT_FLOAT_EQ(tip->Alpha(), 0.f) << "it waits 0.8 s";
    // 0.5 s into the 1 s fade-in. The sixth ping is due 1.5 s after the third, when the tip would
    // be about 0.7 visible, so finding 0 there proves a restart and not a tip that carried on.
    scene.AdvanceTo(first + 1.3);
    const float fadingIn = tip->Alpha();
    EXPECT_GT(fadingIn, 0.f);
    waitForPing(6);
    EXPECT_TRUE(tip->GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(tip->Alpha(), 0.f) << "the sixth ping starts a new tip, cutting the first";
    const double second = scene.Now();
    // With pings still coming, the ninth would arrive 1.5 s later and cut this tip before its full
    // course could be checked.
    scene.Drag({{0, 2}});  // the pings stop
    // The wait and the fade-in are over and 0.5 s of the 2 s stay has passed.
    scene.AdvanceTo(second + 0.8 + 1.0 + 0.5);
    EXPECT_FLOAT_EQ(tip->Alpha(), 1.f) << "fully shown, staying";
    scene.AdvanceTo(second + 0.8 + 1.0 + 2.0 + 1.0 + 0.05);
    EXPECT_FALSE(tip->GetSceneObject().ActiveSelf()) << "wait, fade in, stay 2 s, fade out, gone";
    EXPECT_EQ(pings, 6);
    scene.Drag({{0, 2}, {1, 2}, {2, 2}});
    // The count carries on from six through the break, so the eighth ping shows nothing and the
    // ninth is the next third one.
    waitForPing(8);
    EXPECT_FALSE(tip->GetSceneObject().ActiveSelf());
    waitForPing(9);
    EXPECT_TRUE(tip->GetSceneObject().ActiveSelf()) << "the ninth ping";
    // The callback refers to the local counter, so the subscription ends while that variable still
    // exists.
    counter->Dispose();
}

// The tip asks for every cell: on a level that does not want them all it would send
// the player the wrong way, so there the pings (and "emptyCells") go on without it.
TEST(GameplayView, WithoutTheAllCellsGoalTheEmptyCellPingsShowNoTip) {
    // Both paths home with the middle row empty hold 6 cells, over the limit of 5.
    GameplayScene scene(LevelSwitches{.allCells = false, .stepLimit = 5});
    int pings = 0;
    auto counter = scene.state->LevelField()->UnusedCellsRemain().Subscribe([&](const auto&) { ++pings; });
    scene.DrawBothPaths();
    ASSERT_EQ(scene.state->GetCurrentStatus(), LevelStatus::Started) << "the step limit keeps the level going";
    const double limit = scene.Now() + 10;
    bool tipShown = false;
    // Nine pings would bring three tips on an all-cells level. Looking after each step also
    // catches a tip that shows only briefly.
    while (pings < 9 && scene.Now() < limit) {
        scene.fx.Step(GameplayScene::Dt);
        tipShown |= scene.screen->AllCellsTip()->GetSceneObject().ActiveSelf();
    }
    EXPECT_EQ(pings, 9) << "the pings go on";
    EXPECT_FALSE(tipShown);
    bool sent = false;
    // Searching backwards from position 0 can match only at the start, so this tests whether the
    // event begins with that name.
    for (const auto& e : scene.analytics->Take()) sent |= e.rfind("emptyCells", 0) == 0;
    EXPECT_TRUE(sent) << "and so does \"emptyCells\"";
    counter->Dispose();
}

// The pause holds the animals but not the button: its delay, ramp and fade are all checked while
// the scene is paused.
TEST(GameplayView, TheSpeedUpButtonRampsInAfterThePassAndAClickFadesItOut) {
    GameplayScene scene(LevelSwitches{});
    auto* button = scene.screen->SpeedUpButton();
    auto* image = scene.screen->SpeedUpImage();
    ASSERT_FALSE(button->GetSceneObject().ActiveSelf());
    scene.pause->Pause();  // the animals stay on their cells
    scene.state->FinishLevel(true);
    const double passed = scene.Now();
    scene.AdvanceTo(passed + 0.45);
    EXPECT_FALSE(button->GetSceneObject().ActiveSelf()) << "before the appear delay (0.5 s)";
    scene.AdvanceTo(passed + 0.51);
    EXPECT_TRUE(button->GetSceneObject().ActiveSelf());
    scene.AdvanceTo(passed + 1.2);
    // Compared exactly on purpose: the ramp has to finish on 1 itself, not on a value just short
    // of it.
    EXPECT_EQ(image->Alpha(), 1.f) << "exactly 1 at the end of the ramp";

    // A second level, its animals about to run: a click mid-ramp fades out from where
    // the ramp stood.
    GameplayScene second(LevelSwitches{});
    // With paths drawn and the scene paused before the finish, the animals still have their run
    // ahead, which keeps the button clickable.
    second.DrawBothPaths();
    second.pause->Pause();
    second.state->FinishLevel(true);
    const double at = second.Now();
    // 0.25 s past the appear delay puts the image mid-ramp, so a fade that began from full alpha
    // would show as a jump upwards.
    second.AdvanceTo(at + 0.5 + 0.25);
    auto* secondImage = second.screen->SpeedUpImage();
    const float mid = secondImage->Alpha();
    EXPECT_GT(mid, 0.2f);
    EXPECT_LT(mid, 0.8f);
    ASSERT_TRUE(second.screen->SpeedUpButton()->IsInteractable());
    second.screen->SpeedUpButton()->Click();
    second.fx.Step(GameplayScene::Dt);
    // Equality is allowed, since the first frame of the fade may not have lowered the alpha yet.
    EXPECT_LE(secondImage->Alpha(), mid) << "falling from where it stood";
    second.AdvanceTo(second.Now() + 0.6);
    EXPECT_EQ(secondImage->Alpha(), 0.f);
    EXPECT_FALSE(secondImage->GetSceneObject().ActiveSelf());
}

TEST(GameplayView, ASecondSpeedUpClickLeavesTheFirstFadeAlone) {
    GameplayScene scene(LevelSwitches{});
    scene.DrawBothPaths();
    scene.pause->Pause();  // the animals stay on their paths, the button usable
    scene.state->FinishLevel(true);
    scene.AdvanceTo(scene.Now() + 1.2);
    auto* image = scene.screen->SpeedUpImage();
    ASSERT_EQ(image->Alpha(), 1.f);
    scene.screen->SpeedUpButton()->Click();
    const double clicked = scene.Now();
    // Half of the 0.5 s fade is over, so alpha is near 0.5. A second click that restarted the fade
    // would leave the first click's line from here on.
    scene.AdvanceTo(clicked + 0.25);
    ASSERT_TRUE(scene.screen->SpeedUpButton()->IsInteractable());
    scene.screen->SpeedUpButton()->Click();
    float last = image->Alpha();
    // Stops before the fade's end at 0.5 s, because beyond it the line drops below zero: at 0.6 s
    // it would give −0.2.
    while (scene.Now() < clicked + 0.45) {
        scene.fx.Step(GameplayScene::Dt);
        const float expected = 1.f - static_cast<float>(scene.Now() - clicked) / 0.5f;
        // 0.05 of alpha equals 0.025 s of this fade, or two and a half steps.
        EXPECT_NEAR(image->Alpha(), expected, 0.05f) << "on the first click's line at " << scene.Now() - clicked;
        EXPECT_LE(image->Alpha(), last) << "never rising";
        last = image->Alpha();
    }
    scene.AdvanceTo(clicked + 0.6);
    EXPECT_EQ(image->Alpha(), 0.f);
    EXPECT_FALSE(image->GetSceneObject().ActiveSelf());
}

TEST(GameplayView, TheSpeedUpButtonIgnoresClicksOnceTheRunHomeHasEnded) {
    GameplayScene scene(LevelSwitches{});
    scene.state->FinishLevel(true);  // no paths: no animal runs, the run home ends at once
    // The button appears after its delay even though the run home is already over; only its
    // clickability is gone.
    scene.AdvanceTo(scene.Now() + 1.2);
    auto* button = scene.screen->SpeedUpButton();
    ASSERT_TRUE(button->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(button->IsInteractable());
    button->Click();
    // Longer than the 0.5 s fade, so a fade begun by the click would have hidden the button by
    // now.
    scene.AdvanceTo(scene.Now() + 0.6);
    EXPECT_TRUE(button->GetSceneObject().ActiveSelf()) << "the click did nothing";
    EXPECT_EQ(scene.screen->SpeedUpImage()->Alpha(), 1.f);
}

TEST(GameplayView, ARestartDuringTheIntroLeavesTheNextIntroItsOwnLockAndCountdown) {
    GameplayScene scene(LevelSwitches{true, true});
    scene.AdvanceTo(1.0);
    scene.pause->Pause();
    scene.AdvanceTo(1.5);
    // The pause screen's restart: the intro resumes, then the scene goes.
    scene.pause->Resume();
    scene.Restart();
    ASSERT_EQ(scene.state->GetCurrentStatus(), LevelStatus::Started);
    // The recording timer belongs to the provider asset, not to the scene, so its list outlives
    // the reload and would also show a start by the old screen.
    auto& starts = scene.timerProvider->timer->starts;
    EXPECT_TRUE(starts.empty());
    // Times count from the reloaded screen's first frame. A lock left behind by the old screen
    // would show as 2 in the first row, and an old release that came late would take the new
    // screen's lock and show as 0 before 2.0 s.
    CheckIntro(scene, {
                          {0.0, "hidden", 0, 1, false, 0, false},
                          {1.2, "y", 0, 1, false, 0, false},     // the old intro would have ended at 0.5
                          {1.99, "moving", 0, 1, false, 0, false},
                          {2.0, "gone", 0, 0, true, 0, false},
                      },
               "after the restart");
    // Two seconds beyond the new intro's end, leaving room for a stray second start or release to
    // show.
    scene.AdvanceTo(4);
    EXPECT_EQ(starts.size(), 1u) << "one start, by the new screen";
    EXPECT_EQ(scene.interaction->LockCount(), 0);
}

TEST(GameplayView, HideMakesTheScreenNonInteractiveAtOnceAndShowGivesItBack) {
    GameplayScene scene(LevelSwitches{});
    auto* group = scene.screen->ScreenGroup();
    ASSERT_TRUE(group->Interactable());
    auto hide = scene.screen->Hide();
    // Checked before a step, so input is cut off at the start of the fade and not at its end.
    EXPECT_FALSE(group->Interactable());
    scene.AdvanceTo(scene.Now() + 0.5);
    // Completion and the final alpha are read together after 0.5 s, so the task must not stay open
    // once the fade is done; showing is held to the same limit.
    EXPECT_TRUE(hide.IsCompleted());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.f);
    auto show = scene.screen->Show();
    scene.AdvanceTo(scene.Now() + 0.5);
    EXPECT_TRUE(show.IsCompleted());
    EXPECT_TRUE(group->Interactable());
    EXPECT_FLOAT_EQ(group->Alpha(), 1.f);
}

}  // namespace
