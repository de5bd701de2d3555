// Drives the SDL event pump with events pushed into SDL's queue (offscreen video).
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Core/Clock.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Input/Input.h"
#include "engine/Input/SdlEventPump.h"

using namespace Engine;

namespace {

// Gives each test a hidden 200 by 100 window, a pump bound to it and a frame loop on a manual
// clock. Tests push SDL events, call Step and read the result through Input.
class SdlEventPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 200, 100, SDL_WINDOW_HIDDEN);
        // A failed ASSERT leaves SetUp at once, but TearDown still runs, which is why TearDown
        // checks the window for null.
        ASSERT_NE(window, nullptr) << SDL_GetError();
        pump = std::make_unique<SdlEventPump>(window);
    }
    void TearDown() override {
        // The pump was built on the window, so it goes first, then the window, then the video
        // subsystem.
        pump.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void Step() {
        clock.Advance(1.0 / 60);
        loop.RunFrame();
    }
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union: motion events must fill the motion member, and button events the
        // button member.
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(window);
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = SDL_GetWindowID(window);
            e.button.which = which;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }

    ManualClock clock;
    // The loop takes the clock by reference, so clock must stay declared before it.
    FrameLoop loop{clock};
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlEventPump> pump;
};

}  // namespace

TEST_F(SdlEventPumpTest, LeftMouseButtonIsOneFingerWithLowerLeftOrigin) {
    Mouse(SDL_MOUSEBUTTONDOWN, 20, 10);
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // SDL counts y down from the top and Input counts up from the bottom: 100 - 10 = 90.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{20, 90}));

    Mouse(SDL_MOUSEMOTION, 30, 10);
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);

    Mouse(SDL_MOUSEBUTTONUP, 30, 10);
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The Ended touch is listed for one frame, and the next frame drops it.
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(SdlEventPumpTest, OtherButtonsMotionWithoutPressAndTouchMiceAreIgnored) {
    Mouse(SDL_MOUSEBUTTONDOWN, 20, 10, SDL_BUTTON_RIGHT);
    Mouse(SDL_MOUSEMOTION, 30, 10);
    // SDL_TOUCH_MOUSEID marks mouse events that SDL makes out of touches; taking them as well
    // would count one finger twice.
    Mouse(SDL_MOUSEBUTTONDOWN, 20, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(SdlEventPumpTest, FingerEventsBecomeTouchesInPixels) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 42;
    e.tfinger.windowID = SDL_GetWindowID(window);
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.25f;
    SDL_PushEvent(&e);
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    // SDL gives finger positions as fractions of the window: 0.25 * 200 = 50, and (1 - 0.25) * 100
    // = 75 after y is flipped.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{50, 75}));
}

TEST_F(SdlEventPumpTest, QuitEventRequestsQuit) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    Step();
    EXPECT_TRUE(loop.QuitRequested());
}
