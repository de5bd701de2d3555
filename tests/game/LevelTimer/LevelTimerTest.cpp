/*
 * Runs the level countdown inside a full flow scene on simulated frames of 0.1 s and checks when
 * it ticks, which values it passes through and when it expires. Countdown builds the scene, makes
 * the level ready and records the time and value of the ticks. The table test plays timed actions
 * such as a pause, a booster or a reset between frames and compares the record with the table. The
 * remaining tests cover expiry, a restart, which replaces the timer service, and a level with no
 * time limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/Data/Entities/BoosterType.h"
#include "tests/game/GameRuntime/FlowScene.h"

using Quorvel::Boosters::BoosterType;
using Quorvel::GameRuntime::LevelStatus;
using Quorvel::Testing::FlowLevel;
using Quorvel::Testing::FlowScene;

namespace {

constexpr double Frame = 0.1;

// One countdown on a timed level, driven in frames of 0.1 s. Times are seconds after
// the start of the countdown; an action at t runs between the frame at t and the next.
struct Countdown {
    explicit Countdown(int timer) : scene(Levels(timer)) {
        scene.progression->LoadLevel(*scene.levels[0]);
        scene.Boosters().AddBooster(BoosterType::Hint, 5, false);
        scene.fx.Steps(10, Frame);
        origin = scene.fx.loop.Time();
        scene.levelState->OnReadyToStart();
        timer_ = scene.timers->Get();
        timer_->Init();
        // Subscribing delivers the current value at once, which Skip(1) drops. Init has to come
        // first: it moves Time from 0 to the level's limit, and that change would otherwise be
        // recorded as a tick.
        ticks = timer_->Time().AsObservable().Skip(1).Subscribe([this](const int& value) {
            // Rounding to tenths removes the drift of summed frames, so the times compare equal to
            // literals such as 2.7.
            tickTimes.push_back(std::round((scene.fx.loop.Time() - origin) * 10) / 10);
            values.push_back(value);
        });
    }
    // The subscription writes to tickTimes and values, which are destroyed before ticks and scene,
    // so it has to end here.
    ~Countdown() { ticks->Dispose(); }

    // Static because it runs while scene, the first member, is still being built. The vector is
    // filled by push_back since an initializer list would have to copy the unique pointers.
    static std::vector<std::unique_ptr<Quorvel::Data::Entities::Level>> Levels(int timer) {
        std::vector<std::unique_ptr<Quorvel::Data::Entities::Level>> levels;
        levels.push_back(FlowLevel("Timed", {}, timer));
        return levels;
    }
    double Now() const { return scene.fx.loop.Time() - origin; }
    // The small margin keeps a clock that sums to just under t from running one frame too many. A
    // t already passed runs nothing, so a case must list its steps in ascending time.
    void RunUntil(double t) {
        while (Now() + 1e-6 < t) scene.fx.Step(Frame);
    }

    FlowScene scene;
    double origin = 0;
    std::shared_ptr<Quorvel::LevelTimer::Abstract::ILevelTimerService> timer_;
    Engine::Disposable ticks;
    std::vector<double> tickTimes;
    std::vector<int> values;
};

struct Step {
    double at;
    std::string action;  // start, pause, resume, booster, boosterEnd, pass, reset
};

struct HaltCase {
    std::string name;
    int timer;
    std::vector<Step> steps;  // without a "start" step the countdown starts at 0
    std::vector<double> expectedTicks;
    bool expired;
};

// The booster use is not awaited: it goes on until boosterEnd completes the hint. FAIL returns
// from this function only, so the test itself runs on after an unknown action.
void Apply(Countdown& c, const std::string& action) {
    auto& s = c.scene;
    if (action == "start") c.timer_->StartTimer();
    else if (action == "pause") s.pause.Get()->Pause();
    else if (action == "resume") s.pause.Get()->Resume();
    else if (action == "booster") s.Boosters().UseBooster(BoosterType::Hint).Forget();
    else if (action == "boosterEnd") s.hint.Complete();
    else if (action == "pass") s.levelState->FinishLevel(true);
    else if (action == "reset") s.progression->LoadLevel(*s.levels[0]);
    else FAIL() << "unknown action " << action;
}

void PrintTo(const HaltCase& c, std::ostream* os) { *os << c.name; }

class CountdownHalts : public ::testing::TestWithParam<HaltCase> {};

}  // namespace

TEST_P(CountdownHalts, TicksComeAtTheExpectedTimes) {
    const auto& c = GetParam();
    Countdown countdown(c.timer);
    bool started = false;
    // The whole list is searched before any step runs, so that a case with its own start step is
    // not started twice.
    for (const auto& step : c.steps) started = started || step.action == "start";
    if (!started) countdown.timer_->StartTimer();
    for (const auto& step : c.steps) {
        countdown.RunUntil(step.at);
        Apply(countdown, step.action);
    }
    // The latest expected tick is at 5.5, so the seconds after it would reveal a tick too many.
    countdown.RunUntil(12);
    EXPECT_EQ(countdown.tickTimes, c.expectedTicks);
    EXPECT_EQ(countdown.timer_->IsTimerExpired().Value(), c.expired);
    std::vector<int> expectedValues;
    // Each tick lowers the value by one: a timer of 4 gives 3, 2, 1, 0, and a timer of 0 gives -1,
    // -2.
    for (std::size_t i = 0; i < c.expectedTicks.size(); ++i) expectedValues.push_back(c.timer - 1 - static_cast<int>(i));
    EXPECT_EQ(countdown.values, expectedValues);
}

// A halt keeps the unspent part of the running second. Paused at 1.3, the next tick is 0.7 s away,
// so a resume at 2.0 gives 2.7; a second pause at 2.2 leaves 0.5 s, and a resume at 3.0 gives 3.5.
// Overlapping halts last until both are over: with the booster ending at 2.5 the tick comes at
// 3.2. A start during a halt has a full second ahead, so a release at 1.4 gives 2.4. Case names
// become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Table, CountdownHalts,
    ::testing::Values(
        HaltCase{"NoHalt", 3, {}, {1, 2, 3}, true},
        HaltCase{"PauseAThirdIntoASecondKeepsTheRest", 4, {{1.3, "pause"}, {2.0, "resume"}}, {1, 2.7, 3.7, 4.7}, true},
        HaltCase{"PauseAgainDuringTheResumeWaitKeepsWhatIsLeftOfIt",
                 4,
                 {{1.3, "pause"}, {2.0, "resume"}, {2.2, "pause"}, {3.0, "resume"}},
                 {1, 3.5, 4.5, 5.5},
                 true},
        HaltCase{"PauseAndBoosterOverlappingGiveOneHaltAndOneResume",
                 4,
                 {{1.3, "pause"}, {1.5, "booster"}, {2.0, "resume"}, {2.5, "boosterEnd"}},
                 {1, 3.2, 4.2, 5.2},
                 true},
        HaltCase{"AResumeWaitEndingOnZeroExpiresAndTicksNoMore", 2, {{1.5, "pause"}, {3.0, "resume"}}, {1, 3.5}, true},
        HaltCase{"StartedWhileHaltedResumesOnTheFirstRealResume",
                 3,
                 {{0.5, "booster"}, {1.0, "start"}, {1.4, "boosterEnd"}},
                 {2.4, 3.4, 4.4},
                 true},
        HaltCase{"APassFreezesTheTime", 5, {{2.5, "pass"}}, {1, 2}, false},
        HaltCase{"AResetDuringAPauseGivesNoTick", 5, {{1.5, "pause"}, {2.0, "reset"}, {2.5, "resume"}}, {1}, false},
        // The reset returns the status to None, which lifts the halt; the disposal in
        // the same reset ends the resume wait before it ticks.
        HaltCase{"AResetAfterAPassGivesNoTick", 5, {{1.5, "pass"}, {2.0, "reset"}}, {1}, false},
        // Without a timer (timer 0) Time is below 0 after the resume's tick: no more ticks.
        HaltCase{"WithoutATimerTheResumesTickIsTheLast", 0, {{1.5, "pause"}, {2.0, "resume"}}, {1, 2.5}, false}),
    [](const ::testing::TestParamInfo<HaltCase>& info) { return info.param.name; });

TEST(Countdown, ExpiryFailsTheTimedLevelWithOneTimeOutAndNoProgress) {
    Countdown countdown(2);
    // Drops what the setup recorded, so that the later Take holds the time-out event alone.
    countdown.scene.analytics->Take();
    countdown.timer_->StartTimer();
    countdown.RunUntil(3);
    EXPECT_EQ(countdown.scene.levelState->GetCurrentStatus(), LevelStatus::Failed);
    EXPECT_EQ(countdown.scene.analytics->Take(), (std::vector<std::string>{"timeOut sequentialLevel=0 trueLevel=Timed"}));
    EXPECT_EQ(countdown.scene.Key("DisplayedLevel"), -99);
    EXPECT_EQ(countdown.scene.Key("Level"), -99);
    EXPECT_EQ(countdown.scene.Key("LastStartedLevel"), -99);
}

TEST(Countdown, OneServicePerLevelAndANewOneAfterTheReset) {
    Countdown countdown(5);
    auto& scene = countdown.scene;
    EXPECT_EQ(scene.timers->Get(), countdown.timer_);
    EXPECT_EQ(countdown.timer_->Time().Value(), 5);
    EXPECT_FLOAT_EQ(countdown.timer_->GetRemainingTimePercentage(), 1.0f);
    countdown.timer_->StartTimer();
    countdown.RunUntil(2);
    // Two ticks leave 3 of 5 seconds, which is 0.6.
    EXPECT_FLOAT_EQ(countdown.timer_->GetRemainingTimePercentage(), 0.6f);
    // The restart ends the old service for good, so a holder of the old pointer has to call Get
    // again.
    scene.progression->Restart();
    auto next = scene.timers->Get();
    EXPECT_NE(next, countdown.timer_);
    EXPECT_TRUE(countdown.timer_->LifetimeDisposable().IsDisposed());
    EXPECT_EQ(next->Time().Value(), 0);  // until Init
    countdown.RunUntil(5);
    EXPECT_EQ(countdown.tickTimes, (std::vector<double>{1, 2}));  // the old one never ticks again
}

TEST(Countdown, OnALevelWithoutATimerItGoesBelowZeroAndNeverExpires) {
    std::vector<std::unique_ptr<Quorvel::Data::Entities::Level>> levels;
    levels.push_back(FlowLevel("Untimed"));
    FlowScene scene(std::move(levels));
    scene.progression->LoadLevel(*scene.levels[0]);
    scene.levelState->OnReadyToStart();
    auto timer = scene.timers->Get();
    EXPECT_FALSE(timer->HasTimer());
    EXPECT_FLOAT_EQ(timer->GetRemainingTimePercentage(), 0.0f);
    timer->StartTimer();
    // 35 frames are 3.5 s: three ticks take Time from 0 to -3, and the extra half second keeps the
    // check well away from both the third and the fourth tick.
    scene.fx.Steps(35, Frame);
    EXPECT_EQ(timer->Time().Value(), -3);
    EXPECT_FALSE(timer->IsTimerExpired().Value());
    EXPECT_EQ(scene.levelState->GetCurrentStatus(), LevelStatus::Started);
}
