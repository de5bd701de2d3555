/*
 * Checks how scripted presses, moves and releases turn into per-frame touches with phases,
 * positions and small finger ids. A test queues actions on a ScriptedTouchSource, steps the loop
 * once and reads Input, so the actions show only after a step. Snapshot turns a frame's touches
 * into a string, which makes phases, ids and list order comparable in one check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Clock.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Input/Input.h"
#include "engine/Input/ScriptedTouchSource.h"
#include "engine/Input/TouchInput.h"

using namespace Engine;

namespace {

// A frame loop on a manual clock; clock comes first because loop keeps a reference to it.
struct Loop {
    ManualClock clock;
    FrameLoop loop{clock};
    void Step() {
        clock.Advance(1.0 / 60);
        loop.RunFrame();
    }
};

// "id:Phase" for each touch of the frame, joined by spaces.
std::string Snapshot() {
    std::string s;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        auto t = Input::GetTouch(i);
        if (!s.empty()) s += ' ';
        s += std::to_string(t.fingerId) + ":" + ToString(t.phase);
    }
    return s;
}

}  // namespace

TEST(TouchInput, ScriptedFramesGiveEveryPhase) {
    Loop l;
    ScriptedTouchSource touches;
    struct Frame {
        std::function<void()> script;
        std::string expected;
    };
    std::vector<Frame> frames = {
        {[] {}, ""},
        {[&] { touches.Down(7, {10, 20}); }, "0:Began"},
        {[&] { touches.Move(7, {15, 20}); }, "0:Moved"},
        {[] {}, "0:Stationary"},
        {[&] { touches.Move(7, {15, 20}); }, "0:Stationary"},  // no change of position
        {[&] { touches.Down(9, {50, 50}); }, "0:Stationary 1:Began"},
        {[&] { touches.Up(7); touches.Move(9, {60, 50}); }, "0:Ended 1:Moved"},
        {[&] { touches.Cancel(9); }, "1:Canceled"},
        {[] {}, ""},
    };
    // The frames build on each other: each expects the touches the earlier ones left, so a row
    // cannot be moved or removed alone.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i].script();
        l.Step();
        EXPECT_EQ(Snapshot(), frames[i].expected) << "frame " << i;
    }
}

TEST(TouchInput, EndedTouchKeepsItsEndPositionInItsEndFrame) {
    Loop l;
    ScriptedTouchSource touches;
    touches.Down(1, {10, 10});
    l.Step();
    touches.Up(1, {30, 40});
    l.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    auto t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_EQ(t.position, (Vector2{30, 40}));
    // The release itself moves the finger, so the delta is (30 - 10, 40 - 10) = (20, 30) even
    // though the phase is Ended.
    EXPECT_EQ(t.deltaPosition, (Vector2{20, 30}));
}

TEST(TouchInput, TapWithinOneFrameHasBeganThenEnded) {
    Loop l;
    ScriptedTouchSource touches;
    touches.Down(1, {10, 10});
    touches.Up(1);
    // Both actions arrive before this step, yet Ended waits for the next frame, so that code
    // polling once per frame sees both phases.
    l.Step();
    EXPECT_EQ(Snapshot(), "0:Began");
    l.Step();
    EXPECT_EQ(Snapshot(), "0:Ended");
    l.Step();
    EXPECT_EQ(Snapshot(), "");
}

TEST(TouchInput, FingerIdsAreTheLowestFreeOnes) {
    Loop l;
    ScriptedTouchSource touches;
    touches.Down(100, {0, 0});
    touches.Down(200, {0, 0});
    l.Step();
    EXPECT_EQ(Snapshot(), "0:Began 1:Began");
    touches.Up(100);
    l.Step();
    // The first step reports the touch as Ended and the second drops it, which frees id 0 for the
    // next press.
    l.Step();
    touches.Down(300, {0, 0});
    l.Step();
    // The new touch takes id 0 but stands last: the list follows the order of arrival, not the
    // ids.
    EXPECT_EQ(Snapshot(), "1:Stationary 0:Began");
}

TEST(TouchInput, GetTouchOutOfRangeThrows) {
    Loop l;
    l.Step();
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}
