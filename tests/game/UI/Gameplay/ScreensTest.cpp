// The pause, defeat and victory screens on their scene data, with the audio fades and
// the overlays under the test's control (ScreensScene.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "ScreensScene.h"
#include "engine/Animation/Animator.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/UI/Text.h"
#include "game/UI/Gameplay/BoosterRewardView.h"
#include "game/UI/Gameplay/PugView.h"
#include "game/UI/Gameplay/VictoryView.h"

using Quorvel::GameRuntime::LevelStatus;
using Quorvel::UI::Gameplay::PugView;
using Quorvel::UI::Gameplay::VictoryView;
using ScreenTesting::ScreensScene;

namespace {

// Paths from the scene root. Each screen's track sits on this object itself, its widgets below the
// Panel child.
constexpr const char* Pause = "ScreensCanvas/PauseScreen";
constexpr const char* Defeat = "ScreensCanvas/DefeatScreen";
constexpr const char* Victory = "ScreensCanvas/VictoryScreen";

std::string P(const char* screen, const std::string& rest) { return std::string(screen) + "/" + rest; }

bool Contains(const std::vector<std::string>& log, const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
}
// ---------------------------------------------------------------- pause

// Steps: "open" (one click), "open twice" (two clicks in one frame), "resume", "close",
// "lock" (a lock of someone else's), "run" (0.5 s, every fade ended). After each: the
// locks held, the pause flag, the panel.
TEST(PauseScreen, LockAccountingTable) {
    struct Step { const char* action; int locks; bool paused; bool panel; };
    struct Case { const char* name; std::vector<Step> steps; };
    const std::vector<Case> cases = {
        {"open and resume: the lock is held until the screen has hidden",
         {{"open", 1, true, true}, {"run", 1, true, true}, {"resume", 1, false, true}, {"run", 0, false, false}}},
        {"close as resume", {{"open", 1, true, true}, {"run", 1, true, true}, {"close", 1, false, true},
                             {"run", 0, false, false}}},
        {"a re-open while hiding takes no second lock",
         {{"open", 1, true, true}, {"run", 1, true, true}, {"resume", 1, false, true}, {"open", 1, true, true},
          {"run", 1, true, true}, {"resume", 1, false, true}, {"run", 0, false, false}}},
        {"two clicks in one frame take one lock",
         {{"open twice", 1, true, true}, {"run", 1, true, true}, {"resume", 1, false, true},
          {"run", 0, false, false}}},
        {"only the screen's own lock is given back",
         {{"lock", 1, false, false}, {"open", 2, true, true}, {"run", 2, true, true}, {"resume", 2, false, true},
          {"close", 2, false, true}, {"run", 1, false, false}}},
    };
    for (const auto& c : cases) {
        // Each case plays on a fresh scene, so locks and resets start at 0, and the effects of one
        // step carry into the next.
        ScreensScene s;
        for (const auto& step : c.steps) {
            const std::string a = step.action;
            if (a == "open") s.Click("Open");
            if (a == "open twice") {
                // No frame runs between the two clicks, so the second meets a screen that has
                // opened but not yet been updated.
                s.Click("Open");
                s.Click("Open");
            }
            if (a == "resume") s.Click(P(Pause, "Panel/Resume"));
            if (a == "close") s.Click(P(Pause, "Panel/Close"));
            if (a == "lock")
                s.fx.Assets().Get<Quorvel::Input::InteractionProvider>("providers/InteractionProvider").Get()->SetActive(false);
            if (a == "run") {
                // 32 frames of 1/64 s make the 0.5 s. After each frame both channels are drained
                // until neither has a running fade, including one started while another ended.
                for (int i = 0; i < 32; ++i) {
                    s.fx.Step(ScreensScene::Dt);
                    while (s.audio->service->Finish("overlay") || s.audio->service->Finish("bgm")) {}
                }
            }
            EXPECT_EQ(s.Locks(), step.locks) << c.name << ", after " << a;
            EXPECT_EQ(s.Paused(), step.paused) << c.name << ", after " << a;
            EXPECT_EQ(s.Object(P(Pause, "Panel")).ActiveSelf(), step.panel) << c.name << ", after " << a;
        }
        // No action in this table restarts the level.
        EXPECT_EQ(s.resets, 0) << c.name;
    }
}

// The order of clicks and fade ends that real play can give. Steps: "open", "resume",
// "close", "restart" (one click each), "resume twice" and "close, resume" (two clicks in
// one frame), "wait S" (S seconds, the fades left running), "end overlay" and "end bgm"
// (the oldest fade of that channel ends: it ran out, or a newer fade superseded it,
// which the audio controller ends normally too). Each step names what must then hold:
// "paused" or "running", "track" or "silent" (the pause track), "snoring" or "awake",
// "panel" or "no panel", "returns=N" (music returns running), "resets=N".
TEST(PauseScreen, TimingTable) {
    // The expect text is checked right after the action, and an empty one checks nothing. Fades do
    // not run out by themselves here, so a case decides exactly which return ends before which
    // click.
    struct Step { const char* action; const char* expect; };
    struct Case { const char* name; std::vector<Step> steps; };
    // In the restart case the resume starts one music return and the restart a second, hence
    // returns=2. The first "end bgm" ends the older, superseded return and must not restart
    // (resets=0); the second ends the restart's own, and then the pause flag drops and resets
    // becomes 1.
    const std::vector<Case> cases = {
        {"a return that a newer show supersedes leaves that show's track and snoring",
         {{"open", "paused track snoring"}, {"wait 1", ""}, {"end overlay", ""}, {"resume", "running returns=1"},
          {"wait 0.4", "no panel"}, {"open", "paused panel"}, {"end bgm", "track snoring returns=0"},
          {"wait 1", "paused track snoring"},
          // The newer show's own return still ends the music.
          {"resume", "running returns=1"}, {"wait 0.7", "no panel track"}, {"end bgm", "silent awake"}}},
        {"reopened while still hiding, the buttons work again",
         {{"open", ""}, {"wait 1", ""}, {"end overlay", ""}, {"resume", "running"}, {"wait 0.1", "panel"},
          {"open", "paused"}, {"end overlay", ""}, {"end bgm", "track snoring"}, {"wait 1", "panel"},
          {"resume", "running returns=1"}, {"wait 1", "no panel"}, {"end bgm", "silent awake resets=0"}}},
        {"once hiding, restart takes no click: the resume goes on and nothing restarts",
         {{"open", ""}, {"wait 1", ""}, {"end overlay", ""}, {"resume", "running"}, {"restart", "running returns=1"},
          {"wait 1", "no panel"}, {"end bgm", "silent awake returns=0"}, {"wait 1", "running resets=0"}}},
        {"a restart after a reopen keeps the game paused until it restarts",
         {{"open", ""}, {"wait 1", ""}, {"end overlay", ""}, {"resume", ""}, {"wait 0.1", ""}, {"open", "paused"},
          {"restart", "paused returns=2"}, {"wait 1", "paused resets=0"}, {"end bgm", "paused resets=0"},
          {"end bgm", "running resets=1"}}},
        {"two resume clicks in one frame start one return",
         {{"open", ""}, {"wait 1", ""}, {"end overlay", ""}, {"resume twice", "running returns=1"},
          {"wait 0.1", "track snoring"}, {"end bgm", "silent awake returns=0"}, {"wait 1", "no panel"}}},
        {"a close and a resume in one frame start one return",
         {{"open", ""}, {"wait 1", ""}, {"end overlay", ""}, {"close, resume", "running returns=1"},
          {"wait 1", "no panel track"}, {"end bgm", "silent returns=0"}}},
    };
    for (const auto& c : cases) {
        ScreensScene s;
        // The track plays from the screen object and not from the panel, so it can go on after the
        // panel has hidden: "no panel track" is a valid state while the music returns.
        auto& track = s.Get<Engine::AudioSource>(Pause);
        auto& pug = s.Get<PugView>(P(Pause, "Panel/Pug"));
        for (const auto& step : c.steps) {
            // A wait is recognised by its prefix and its seconds are read from what follows, so
            // "wait 0.4" runs 0.4 s. An unknown action fails the test instead of passing
            // unnoticed.
            const std::string a = step.action;
            if (a == "open") s.Click("Open");
            else if (a == "resume") s.Click(P(Pause, "Panel/Resume"));
            else if (a == "close") s.Click(P(Pause, "Panel/Close"));
            else if (a == "restart") s.Click(P(Pause, "Panel/Restart"));
            else if (a == "resume twice") {
                s.Click(P(Pause, "Panel/Resume"));
                s.Click(P(Pause, "Panel/Resume"));
            } else if (a == "close, resume") {
                s.Click(P(Pause, "Panel/Close"));
                s.Click(P(Pause, "Panel/Resume"));
            } else if (a.rfind("wait ", 0) == 0) s.Run(std::stod(a.substr(5)));
            else if (a == "end overlay") ASSERT_TRUE(s.audio->service->Finish("overlay")) << c.name;
            else if (a == "end bgm") ASSERT_TRUE(s.audio->service->Finish("bgm")) << c.name << ", " << a;
            else FAIL() << "unknown step " << a;

            // Words are read one at a time and "no" is joined to its successor: "no panel track"
            // becomes "no panel" and "track".
            std::istringstream expect(step.expect);
            const std::string at = std::string(c.name) + ", after " + a;
            for (std::string want; expect >> want;) {
                if (want == "no") {
                    expect >> want;
                    want = "no " + want;
                }
                // The word itself gives the expected value: "paused" asks for true and "running"
                // for false. The pairs below work the same way.
                if (want == "paused" || want == "running") EXPECT_EQ(s.Paused(), want == "paused") << at;
                else if (want == "track" || want == "silent") EXPECT_EQ(track.IsPlaying(), want == "track") << at;
                else if (want == "snoring" || want == "awake") EXPECT_EQ(pug.IsSnoring(), want == "snoring") << at;
                else if (want == "panel" || want == "no panel")
                    EXPECT_EQ(s.Object(P(Pause, "Panel")).ActiveSelf(), want == "panel") << at;
                else if (want.rfind("returns=", 0) == 0)
                    EXPECT_EQ(s.audio->service->Running("bgm"), std::stoi(want.substr(8))) << at;
                else if (want.rfind("resets=", 0) == 0) EXPECT_EQ(s.resets, std::stoi(want.substr(7))) << at;
                else FAIL() << "unknown expectation " << want;
            }
        }
    }
}

TEST(PauseScreen, OpenPutsTheMascotToSleepOnThePauseTrack) {
    ScreensScene s;
    s.Click("Open");
    // One comparison covers both calls and their order: the fade starts before the background is
    // asked for.
    EXPECT_EQ(s.log, (std::vector<std::string>{"fade overlay", "ShowBackground"}));
    EXPECT_TRUE(s.Get<Engine::AudioSource>(Pause).IsPlaying());
    auto& pug = s.Get<PugView>(P(Pause, "Panel/Pug"));
    EXPECT_EQ(pug.GetAnimator()->GetInteger(PugView::State), PugView::SleepingState);
    EXPECT_TRUE(pug.IsSnoring());
    s.Run(0.5);
    s.Click(P(Pause, "Panel/Resume"));
    EXPECT_TRUE(pug.IsSnoring()) << "until the music has returned";
    s.Run(0.1);
    // The screen's code goes on inside Finish, so its effects can be checked with no frame in
    // between.
    s.audio->service->Finish("bgm");
    EXPECT_FALSE(pug.IsSnoring());
    EXPECT_FALSE(s.Get<Engine::AudioSource>(Pause).IsPlaying());
}

// Says which of a restart's two waits ends first: the music return when musicFirst is true,
// otherwise the hiding of the panel.
struct RestartOrder { const char* name; bool musicFirst; };

class PauseRestart : public ::testing::TestWithParam<RestartOrder> {};

// Restart keeps the game paused until the screen has hidden and the music is back,
// then drops the background, resumes and restarts in one step, writing no progress.
TEST_P(PauseRestart, WaitsForTheHideAndTheMusicThenResumesAndRestarts) {
    ScreensScene s;
    s.Save().Write("DisplayedLevel", 6);
    // Joins the three progress entries into one text to compare after the restart. A missing entry
    // reads as empty, so one that the restart newly filled would show up as a difference.
    const std::string before = s.Save().ReadText("Level").value_or("") + "|" +
                               s.Save().ReadText("DisplayedLevel").value_or("") + "|" +
                               s.Save().ReadText("LastStartedLevel").value_or("");
    s.Click("Open");
    s.Run(0.5);
    s.audio->service->Finish("overlay");
    // Drops what opening the screen recorded, so the exact comparisons below see the restart
    // alone.
    s.log.clear();
    s.analytics->events.clear();
    s.Click(P(Pause, "Panel/Restart"));
    s.Click(P(Pause, "Panel/Restart"));   // a second click changes nothing
    EXPECT_TRUE(s.Paused());
    if (GetParam().musicFirst) {
        s.Run(0.1);
        ASSERT_TRUE(s.audio->service->Finish("bgm"));
        EXPECT_EQ(s.resets, 0) << "the screen is still hiding";
        EXPECT_TRUE(s.Paused());
        // Stops on the frame that restarts. The limit of 40 frames (0.625 s) makes a restart that
        // never comes fail the checks below instead of hanging the test.
        for (int i = 0; i < 40 && s.resets == 0; ++i) s.fx.Step(ScreensScene::Dt);
        EXPECT_FALSE(s.Object(P(Pause, "Panel")).ActiveSelf());
    } else {
        s.Run(0.5);
        EXPECT_FALSE(s.Object(P(Pause, "Panel")).ActiveSelf()) << "hidden";
        // The input lock ends with the hide, but the pause flag must stay up until the music is
        // back.
        EXPECT_EQ(s.Locks(), 0);
        EXPECT_EQ(s.resets, 0) << "the music has not returned";
        EXPECT_TRUE(s.Paused()) << "paused for as long as the restart waits";
        ASSERT_TRUE(s.audio->service->Finish("bgm"));
    }
    EXPECT_EQ(s.resets, 1);
    // A single "fade bgm" shows that the second click started nothing. The plain "reset", not
    // "reset while paused", shows that the pause flag dropped first.
    EXPECT_EQ(s.log, (std::vector<std::string>{"fade bgm", "HideBackground", "reset"}));
    EXPECT_FALSE(s.Paused());
    // The 6 is the DisplayedLevel saved above; Level01 is the level the scene picked in its
    // constructor.
    EXPECT_EQ(s.analytics->events, (std::vector<std::string>{"restartLevel sequentialLevel=6 trueLevel=Level01"}));
    const std::string after = s.Save().ReadText("Level").value_or("") + "|" +
                              s.Save().ReadText("DisplayedLevel").value_or("") + "|" +
                              s.Save().ReadText("LastStartedLevel").value_or("");
    EXPECT_EQ(after, before);
    EXPECT_EQ(s.Object(P(Pause, "Panel/Resume")).GetComponent<Engine::Button>()->Interactable(), true);
}

// The last argument names the runs after RestartOrder::name, so the names must be unique and hold
// just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(BothOrders, PauseRestart,
                         ::testing::Values(RestartOrder{"HideLast", true}, RestartOrder{"MusicLast", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PauseScreen, RestartIsDisabledAfterAPassAndOpenAfterTheRunHome) {
    ScreensScene s;
    s.levelState->State().SetValue(LevelStatus::Passed);
    // The closing check compares with this count and not with 0: the pause screen may give back
    // its own lock but not the pass's.
    const int passLocks = s.Locks();   // the pass's own input lock
    EXPECT_FALSE(s.Get<Engine::Button>(P(Pause, "Panel/Restart")).Interactable());
    // During the run home it still opens.
    s.Click("Open");
    EXPECT_TRUE(s.Paused());
    s.Run(0.5);
    // The disabled button must do nothing, so the screen stays open for the resume that follows.
    s.Click(P(Pause, "Panel/Restart"));
    s.Run(0.5);
    EXPECT_EQ(s.resets, 0);
    s.Click(P(Pause, "Panel/Resume"));
    s.Run(0.5);
    // No frame runs from here on, so the victory screen's 0.6 s delay cannot pass and open it
    // during the checks.
    s.runHomeEnded.OnNext(Engine::Unit{});
    EXPECT_FALSE(s.Get<Engine::Button>("Open").Interactable());
    s.Click("Open");
    EXPECT_FALSE(s.Paused());
    EXPECT_FALSE(s.Object(P(Pause, "Panel")).ActiveSelf());
    EXPECT_EQ(s.Locks(), passLocks);
}

TEST(PauseScreen, DestroyedWhileOpenEndsItsFadesAndSnores) {
    ScreensScene s;
    const int errors = Engine::Log::Count(Engine::Log::Level::Error);
    s.Click("Open");
    s.Run(0.2);
    Engine::Destroy(s.Object("ScreensCanvas"));
    // Gives the destruction a frame to finish. This test ends no fade itself, so AllDone can hold
    // only if the screen cancelled the token.
    s.fx.Step(ScreensScene::Dt);
    EXPECT_TRUE(s.audio->service->AllDone()) << "the fades were cancelled with the screen";
    // Leaves a second for any callback that outlived the screen to run and log an error.
    s.Run(1);
    EXPECT_EQ(Engine::Log::Count(Engine::Log::Level::Error), errors) << Engine::Log::LastMessage(Engine::Log::Level::Error);
}

// ---------------------------------------------------------------- defeat

TEST(DefeatScreen, FailedShowsItTrackBackgroundAndAbduction) {
    ScreensScene s;
    const int locks = s.Locks();
    s.levelState->State().SetValue(LevelStatus::Failed);
    const int failLocks = s.Locks();   // Failed's own lock
    EXPECT_EQ(s.log, (std::vector<std::string>{"fade overlay", "ShowBackground"}));
    EXPECT_TRUE(s.Object(P(Defeat, "Panel")).ActiveSelf());
    EXPECT_TRUE(s.Get<Engine::AudioSource>(Defeat).IsPlaying());
    EXPECT_EQ(s.Get<PugView>(P(Defeat, "Panel/Pug")).GetAnimator()->GetInteger(PugView::State), PugView::AbductionState);
    EXPECT_FALSE(s.Paused()) << "the defeat screen does not pause";
    s.Run(1);
    EXPECT_EQ(s.Locks(), failLocks) << "nor lock: Failed has locked input already";
    EXPECT_EQ(failLocks, locks + 1);
}

// Takes the same two orders as the pause screen's restart. Here the checks have no pause flag or
// lock to follow, since the defeat screen takes neither.
class DefeatRestart : public ::testing::TestWithParam<RestartOrder> {};

TEST_P(DefeatRestart, RestartsOnlyOnceHiddenWithTheMusicBack) {
    ScreensScene s;
    s.Save().Write("DisplayedLevel", 4);
    s.levelState->State().SetValue(LevelStatus::Failed);
    s.Run(0.5);
    s.audio->service->Finish("overlay");
    s.log.clear();
    s.analytics->events.clear();
    s.Click(P(Defeat, "Panel/Restart"));
    s.Click(P(Defeat, "Panel/Restart"));
    if (GetParam().musicFirst) {
        s.Run(0.1);
        ASSERT_TRUE(s.audio->service->Finish("bgm"));
        EXPECT_EQ(s.resets, 0) << "still hiding";
        for (int i = 0; i < 40 && s.resets == 0; ++i) s.fx.Step(ScreensScene::Dt);
    } else {
        s.Run(0.5);
        EXPECT_EQ(s.resets, 0) << "the music has not returned";
        ASSERT_TRUE(s.audio->service->Finish("bgm"));
    }
    EXPECT_EQ(s.resets, 1);
    // One "fade bgm" for two clicks: the second started nothing. Unlike the pause screen's
    // restart, no HideBackground comes before the reset.
    EXPECT_EQ(s.log, (std::vector<std::string>{"fade bgm", "reset"})) << "the background stays up";
    EXPECT_FALSE(s.Get<Engine::AudioSource>(Defeat).IsPlaying());
    EXPECT_EQ(s.analytics->events, (std::vector<std::string>{"restartLevel sequentialLevel=4 trueLevel=Level01"}));
    // The music return is the last fade requested, so it is the one at the back.
    EXPECT_EQ(s.audio->service->fades.back().duration, 0.6f);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, DefeatRestart,
                         ::testing::Values(RestartOrder{"HideLast", true}, RestartOrder{"MusicLast", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The console's win and then lose while the screen hides for its restart: the restart
// goes on, and the screen does not open again over it.
TEST(DefeatScreen, AFailedWhileHidingForTheRestartLetsTheRestartGoOn) {
    ScreensScene s;
    s.levelState->State().SetValue(LevelStatus::Failed);
    s.Run(0.5);
    s.audio->service->Finish("overlay");
    s.Click(P(Defeat, "Panel/Restart"));
    s.Run(0.1);
    // The state is Failed already, so the win comes first to make the loss a fresh change to
    // Failed, the change that opens this screen.
    s.levelState->FinishLevel(true);
    s.levelState->FinishLevel(false);
    // The first show's overlay fade was ended above, so a running one could come only from a new
    // show.
    EXPECT_EQ(s.audio->service->Running("overlay"), 0) << "no second show";
    s.Run(0.5);
    ASSERT_TRUE(s.audio->service->Finish("bgm"));
    s.Run(0.1);
    EXPECT_EQ(s.resets, 1);
    EXPECT_FALSE(s.Get<Engine::AudioSource>(Defeat).IsPlaying());
}

TEST(DefeatScreen, TheConsolesLoseAfterAPassShowsIt) {
    ScreensScene s;
    s.levelState->State().SetValue(LevelStatus::Passed);
    EXPECT_FALSE(s.Object(P(Defeat, "Panel")).ActiveSelf());
    s.levelState->FinishLevel(false);
    EXPECT_TRUE(s.Object(P(Defeat, "Panel")).ActiveSelf());
    EXPECT_TRUE(Contains(s.log, "ShowBackground"));
}

// ---------------------------------------------------------------- victory

TEST(VictoryScreen, JingleWaitTable) {
    // The wait is the clip's length less both fades, in milliseconds: 3 - 0.5 - 1 s gives 1500. It
    // is not clamped at zero: 1.2 - 0.5 - 1 s gives -300, and a clip that short ends the chain
    // with an error, as a test below checks.
    struct Case { float clip, in, out; int wait; };
    for (Case c : {Case{3, 0.5f, 1, 1500}, Case{1.5f, 0.5f, 1, 0}, Case{1.2f, 0.5f, 1, -300},
                   Case{3.5f, 0.3f, 1, 2200}}) {
        EXPECT_EQ(VictoryView::JingleWait(c.clip, c.in, c.out), c.wait) << c.clip;
    }
}

// Opens the victory screen: the run home ends with "DisplayedLevel" 8 saved.
void OpenVictory(ScreensScene& s) {
    // The saved number is already that of the next level, so 8 makes the screen show 7. No time
    // passes in this function: the caller has to run the scene, and the panel comes up after the
    // 0.6 s delay.
    s.Save().Write("DisplayedLevel", 8);
    s.levelState->State().SetValue(LevelStatus::Passed);
    s.runHomeEnded.OnNext(Engine::Unit{});
}

TEST(VictoryScreen, OpensAfterTheRunHomeAndItsDelayShowingTheLevelPassed) {
    ScreensScene s;
    OpenVictory(s);
    // 0.55 s runs 36 frames (0.5625 s), just short of the delay; the 7 frames of the next Run
    // bring the total to 0.67 s.
    s.Run(0.55);
    EXPECT_FALSE(s.Object(P(Victory, "Panel")).ActiveSelf()) << "the delay is 0.6 s";
    s.Run(0.1);
    EXPECT_TRUE(s.Object(P(Victory, "Panel")).ActiveSelf());
    EXPECT_EQ(s.Get<Engine::Text>(P(Victory, "Panel/Level/Number")).GetText(), "7");
    EXPECT_EQ(s.log, (std::vector<std::string>{"fade overlay", "ShowBackground"}));
    EXPECT_TRUE(s.Get<Engine::AudioSource>(Victory).IsPlaying());
    EXPECT_FALSE(s.Object(P(Victory, "Panel/Rewards/Hint")).ActiveSelf()) << "no gifts, no counter";
    // Long enough for the show to end, the moment at which a gift would bring the counter up.
    s.Run(1);
    EXPECT_FALSE(s.Object(P(Victory, "Panel/Rewards/Hint")).ActiveSelf());
}

// The 3.5 s jingle with fades of 0.3 and 1 s: the fade back starts 2.2 s after the
// fade in has ended.
TEST(VictoryScreen, TheJingleFadesBackAsItEnds) {
    ScreensScene s;
    OpenVictory(s);
    s.Run(0.7);
    // The wait counts from this call. The 2.15 s run 138 frames (about 2.16 s), just under 2.2 s,
    // and the 7 frames after them reach about 2.27 s.
    ASSERT_TRUE(s.audio->service->Finish("overlay"));
    s.Run(2.15);
    EXPECT_EQ(s.audio->service->Running("bgm"), 0);
    s.Run(0.1);
    ASSERT_EQ(s.audio->service->Running("bgm"), 1);
    EXPECT_EQ(s.audio->service->fades.back().duration, 1.f);
}

TEST(VictoryScreen, AClipShorterThanItsFadesEndsTheChainWithALoggedError) {
    ScreensScene s;
    // With fades of 0.3 and 1 s, a clip of 1 s gives a wait of -300 ms.
    auto clip = Engine::AudioClip::Silent(1.0, 48000);
    s.Get<Engine::AudioSource>(Victory).SetClip(clip.get());
    OpenVictory(s);
    s.Run(0.7);
    const int errors = Engine::Log::Count(Engine::Log::Level::Error);
    ASSERT_TRUE(s.audio->service->Finish("overlay"));
    s.Run(0.1);
    EXPECT_EQ(Engine::Log::Count(Engine::Log::Level::Error), errors + 1);
    s.Run(3);
    EXPECT_EQ(s.audio->service->Running("bgm"), 0) << "no fade back";
    // The ended chain must not take the next button with it: leaving still starts a fade of its
    // own and restarts once that ends.
    s.Click(P(Victory, "Panel/Next"));
    s.Run(0.4);
    ASSERT_TRUE(s.audio->service->Finish("bgm"));
    EXPECT_EQ(s.resets, 1);
}

TEST(VictoryScreen, NextDuringTheShowFliesNothingAndContinuesAfterTheHideAndItsFade) {
    ScreensScene s;
    s.boosters->service->AddBooster(Quorvel::Boosters::BoosterType::Hint, 3, false);
    // Makes the count 5 with 2 pending, so there is a reward that could fly if the show were
    // allowed to end.
    s.boosters->service->RegisterBoosterGift(Quorvel::Boosters::BoosterType::Hint, 2);
    OpenVictory(s);
    s.Run(0.7);   // opened; its show takes 0.35 s
    s.Click(P(Victory, "Panel/Next"));
    s.Run(0.2);
    EXPECT_EQ(s.resets, 0);
    s.Run(0.2);   // hidden
    EXPECT_FALSE(s.Object(P(Victory, "Panel/Rewards/Hint")).ActiveSelf()) << "no reward flies";
    // Collecting a gift zeroes its entry, so a 2 here means that nothing has asked for it.
    EXPECT_EQ(s.boosters->service->gifts[Quorvel::Boosters::BoosterType::Hint], 2) << "the gifts were not taken";
    ASSERT_EQ(s.audio->service->Running("bgm"), 1);
    EXPECT_EQ(s.audio->service->fades.back().duration, VictoryView::LeaveFadeDuration);
    EXPECT_EQ(s.resets, 0) << "Continue waits for the music";
    s.Run(0.3);
    EXPECT_TRUE(s.Get<Engine::AudioSource>(Victory).IsPlaying());
    // Ending the leave fade stops the track and continues the game inside this call, so both are
    // checked at once.
    ASSERT_TRUE(s.audio->service->Finish("bgm"));
    EXPECT_FALSE(s.Get<Engine::AudioSource>(Victory).IsPlaying());
    EXPECT_EQ(s.resets, 1);
}

TEST(VictoryScreen, NextDuringThePendingFadeBackCancelsIt) {
    ScreensScene s;
    OpenVictory(s);
    s.Run(0.7);
    ASSERT_TRUE(s.audio->service->Finish("overlay"));
    s.Run(0.5);   // inside the 2.2 s wait
    s.Click(P(Victory, "Panel/Next"));
    s.Click(P(Victory, "Panel/Next"));   // the first click alone counts
    s.Run(0.4);
    ASSERT_EQ(s.audio->service->Running("bgm"), 1);
    // Longer than the 2.2 s wait, so a fade back that was not cancelled would have started by now
    // and be counted below.
    s.Run(3);
    int fadeBacks = 0;
    // Ended fades stay in the list, so this counts the requests made and not the fades still
    // running.
    for (const auto& f : s.audio->service->fades)
        if (f.channel == "bgm") ++fadeBacks;
    EXPECT_EQ(fadeBacks, 1) << "only the next button's fade";
    EXPECT_EQ(s.audio->service->fades.back().duration, VictoryView::LeaveFadeDuration);
    ASSERT_TRUE(s.audio->service->Finish("bgm"));
    // A click after the leave has finished must not continue a second time.
    s.Click(P(Victory, "Panel/Next"));
    EXPECT_EQ(s.resets, 1) << "one Continue";
}

TEST(VictoryScreen, AStartGiftNoButtonTookIsAmongTheRewards) {
    ScreensScene s;
    s.boosters->service->AddBooster(Quorvel::Boosters::BoosterType::Hint, 3, false);
    s.boosters->service->RegisterBoosterGift(Quorvel::Boosters::BoosterType::Hint, 2);
    OpenVictory(s);
    // 0.9 s runs 58 frames (about 0.91 s), before the show ends at about 0.97 s; the next 7 frames
    // reach about 1.02 s.
    s.Run(0.9);
    EXPECT_FALSE(s.Object(P(Victory, "Panel/Rewards/Hint")).ActiveSelf());
    s.Run(0.1);   // the show has ended (0.6 s, a frame, 0.35 s)
    ASSERT_TRUE(s.Object(P(Victory, "Panel/Rewards/Hint")).ActiveSelf());
    auto& reward = s.Get<Quorvel::UI::Gameplay::BoosterRewardView>(P(Victory, "Panel/Rewards/Hint"));
    // The counter starts from the count without the gift, 5 - 2 = 3, and reaches the full 5 within
    // the next 1.5 s.
    EXPECT_EQ(reward.Value(), 3);
    s.Run(1.5);
    EXPECT_EQ(reward.Value(), 5);
    EXPECT_EQ(s.Get<Engine::Text>(P(Victory, "Panel/Rewards/Hint/Badge/Count")).GetText(), "5");
    // Zero shows that the screen collected the gift, so it cannot be handed out again.
    EXPECT_EQ(s.boosters->service->gifts[Quorvel::Boosters::BoosterType::Hint], 0);
}

}  // namespace
