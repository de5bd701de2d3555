#include <gtest/gtest.h>

#include "engine/Core/Clock.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Tweens/Tweens.h"

using namespace Engine;

TEST(TweenSmoke, SequenceRuns) {
    ManualClock clock;
    FrameLoop loop(clock);
    float x = 0, y = 0;
    std::vector<std::string> log;
    auto a = Tweens::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.f, 1.0).SetEase(Ease::Linear);
    auto b = Tweens::To<float>([&] { return y; }, [&](float v) { y = v; }, 2.f, 0.5).SetEase(Ease::Linear);
    auto s = Tweens::CreateSequence().Append(a).Join(b).AppendCallback([&] { log.push_back("end"); });
    loop.RunFrame();
    for (int i = 0; i < 10; ++i) {
        clock.Advance(0.1);
        loop.RunFrame();
    }
    EXPECT_FLOAT_EQ(x, 1.f);
    EXPECT_FLOAT_EQ(y, 2.f);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(s.IsActive());
}
