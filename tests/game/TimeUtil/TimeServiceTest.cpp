/*
 * Runs a real TimeService on two clocks that the tests control: game time moves with engine steps,
 * while wall time stands still until Break adds to it. Minutes and tracked seconds come from the
 * first, session breaks from the second. The service ignores the first pause notice after Start,
 * so the tests about breaks call StartUpNotice after StartAndWatch to use that notice up.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Core/SceneAsset.h"
#include "engine/Platform/ApplicationPause.h"
#include "engine/Platform/Platform.h"
#include "game/Save/SaveService.h"
#include "game/TimeUtil/TimeService.h"
#include "tests/engine/Platform/TempDataDirectory.h"

using namespace std::chrono_literals;
using Quorvel::Save::SaveService;
using Quorvel::TimeUtil::TimeService;

namespace {

struct TimeServiceTest : ::testing::Test {
    Engine::Testing::TempDataDirectory dir;
    Engine::Testing::EngineFixture engine;
    std::shared_ptr<SaveService> save = std::make_shared<SaveService>();
    std::chrono::system_clock::time_point wall = std::chrono::system_clock::time_point{} + 1000h;
    // Declared after save and wall because members are built in this order. The lambda reads wall
    // when called, so the service sees later changes to it. The limit of 10 is in minutes.
    std::shared_ptr<TimeService> time = std::make_shared<TimeService>(save, 10.f, [this] { return wall; });
    std::vector<int> sessionMinutes;

    // The platform's start-up notice: one "false" in the frame after the first scene load.
    void StartUpNotice() {
        engine.Assets().Add("scenes/Empty", std::make_unique<Engine::SceneAsset>());
        engine.Scenes().LoadScene("Empty");
        engine.Steps(2);
        ASSERT_TRUE(Engine::ApplicationPause::Current().StartupNoticeSent());
    }
    void StartAndWatch() {
        time->Start();
        (void)time->SessionMinutes().Subscribe([this](const int& v) { sessionMinutes.push_back(v); });
    }
    // Steps of 1/3 s (the game-time cap per frame).
    void PlaySeconds(double seconds) { engine.Steps(static_cast<int>(seconds * 3 + 0.5), 1.0 / 3); }
    // The wall clock moves between the two notices, so the service measures length as the time
    // away.
    void Break(std::chrono::duration<double> length) {
        Engine::Platform::NotifyApplicationPause(true);
        wall += std::chrono::duration_cast<std::chrono::system_clock::duration>(length);
        engine.Step();
        Engine::Platform::NotifyApplicationPause(false);
    }
    // The destructor body runs before the members are destroyed, so the service is disposed while
    // engine, save and dir still exist.
    ~TimeServiceTest() override { time->Dispose(); }
};

}  // namespace

TEST_F(TimeServiceTest, EachMinuteSavesTheNewTotalBeforeTheSessionMinutePublishes) {
    save->Write("TotalMin", 40);
    StartAndWatch();
    std::vector<int> totalsSeen;
    (void)time->SessionMinutes().Subscribe([&](const int&) {
        totalsSeen.push_back(time->TotalMinutes().Value());
        // Skips the call made by Subscribe itself, when the total is still the 40 written above.
        if (time->TotalMinutes().Value() > 40) {
            EXPECT_EQ(SaveService().Read("TotalMin", 0), time->TotalMinutes().Value());
        }
    });
    PlaySeconds(59);
    EXPECT_EQ(time->TotalMinutes().Value(), 40);
    PlaySeconds(2);
    EXPECT_EQ(time->TotalMinutes().Value(), 41);
    EXPECT_EQ(time->SessionMinutes().Value(), 1);
    EXPECT_EQ(totalsSeen, (std::vector<int>{40, 41}));
    EXPECT_EQ(SaveService().Read("TotalMin", 0), 41);
}

TEST_F(TimeServiceTest, ABreakOfExactlyTheSessionBreakKeepsTheSessionAndALongerOneEndsIt) {
    StartAndWatch();
    StartUpNotice();  // skipped
    PlaySeconds(61);
    Break(10min);
    EXPECT_EQ(time->SessionMinutes().Value(), 1);
    Break(10min + 1ms);
    EXPECT_EQ(time->SessionMinutes().Value(), 0);
    EXPECT_EQ(sessionMinutes, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(time->TotalMinutes().Value(), 1);  // the total keeps growing
}

TEST_F(TimeServiceTest, ABreakBeforeTheFirstMinutePublishesNothing) {
    StartAndWatch();
    StartUpNotice();
    // The session is still at 0, so ending it changes no value and the list keeps just the 0 sent
    // on subscribing.
    Break(30min);
    EXPECT_EQ(sessionMinutes, std::vector<int>{0});
}

TEST_F(TimeServiceTest, TheFirstNoticeIsIgnoredAndALaterReturnMeasuresFromTheEarliestDate) {
    StartAndWatch();
    PlaySeconds(61);
    // The first notice after Start is a trip to the background: ignored, so the
    // return that follows has no pause time and always counts as a break.
    Engine::Platform::NotifyApplicationPause(true);
    // wall has not moved since the pause, so the drop from 1 to 0 comes from the missing pause
    // time and not from a long absence.
    Engine::Platform::NotifyApplicationPause(false);
    EXPECT_EQ(time->SessionMinutes().Value(), 0);
}

TEST_F(TimeServiceTest, GameTimeDoesNotRunInTheBackground) {
    StartAndWatch();
    StartUpNotice();
    PlaySeconds(30);
    Engine::Platform::NotifyApplicationPause(true);
    // Two minutes of frames add nothing here: the 30 s before and the 31 s after make up the
    // single minute.
    PlaySeconds(120);
    Engine::Platform::NotifyApplicationPause(false);
    EXPECT_EQ(time->TotalMinutes().Value(), 0);
    PlaySeconds(31);
    EXPECT_EQ(time->TotalMinutes().Value(), 1);
}

TEST_F(TimeServiceTest, SecondsCountFromZeroForEachAttempt) {
    time->Start();
    EXPECT_EQ(time->StopTrackingSeconds(), 0);  // never started
    time->StartTrackingSeconds();
    PlaySeconds(5);
    time->StartTrackingSeconds();  // a restart ends the running count
    PlaySeconds(3);
    EXPECT_EQ(time->StopTrackingSeconds(), 3);
    PlaySeconds(4);
    // The 4 s after the stop are not counted, and a second stop gives the last count again.
    EXPECT_EQ(time->StopTrackingSeconds(), 3);
}

TEST_F(TimeServiceTest, TheSecondsTrackerTaskEndsWithItsCountWhenCancelled) {
    Engine::CancellationTokenSource cts;
    auto task = time->GetSecondsTracker(cts.Token());
    PlaySeconds(4);
    EXPECT_FALSE(task.IsCompleted());
    // No frame runs after Cancel, so the task has to complete inside this call, with a result and
    // not as cancelled.
    cts.Cancel();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsCanceled());
    EXPECT_EQ(task.Result(), 4);
}
