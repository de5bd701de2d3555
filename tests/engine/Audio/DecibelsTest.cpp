/*
 * Checks the conversions between decibels, linear gain (10 to the power of dB / 20) and
 * SDL_mixer's volumes from 0 to 128.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Audio/Decibels.h"

using namespace Engine;

TEST(Decibels, ToLinearAndBack) {
    struct Case {
        float db, linear;
    } cases[] = {{0.0f, 1.0f}, {-20.0f, 0.1f}, {-40.0f, 0.01f}, {-6.0f, 0.501187f}, {20.0f, 10.0f}, {-79.0f, 0.000112202f}};
    for (auto c : cases) {
        EXPECT_NEAR(Decibels::ToLinear(c.db), c.linear, c.linear * 1e-5f) << c.db;
        EXPECT_NEAR(Decibels::FromLinear(c.linear), c.db, 1e-4f) << c.db;
    }
}

TEST(Decibels, SilentAndBelowPlayNothing) {
    EXPECT_EQ(Decibels::ToLinear(-80.0f), 0.0f);
    EXPECT_EQ(Decibels::ToLinear(-200.0f), 0.0f);
    // NaN compares false with everything, so a plain "at or below silent" test would let it
    // through.
    EXPECT_EQ(Decibels::ToLinear(NAN), 0.0f);
    EXPECT_EQ(Decibels::FromLinear(0.0f), Decibels::Silent);
    EXPECT_EQ(Decibels::FromLinear(-1.0f), Decibels::Silent);
    EXPECT_EQ(Decibels::FromLinear(1e-9f), Decibels::Silent);
    EXPECT_EQ(Decibels::ToLinear(40.0f), Decibels::ToLinear(Decibels::Max));  // capped
}

TEST(Decibels, LinearGainToSdlMixerVolume) {
    // 0.1 × 128 is 12.8, so 13 shows rounding to the nearest step. Gains outside 0 to 1 are
    // clamped.
    struct Case {
        float gain;
        int volume;
    } cases[] = {{0.0f, 0}, {1.0f, 128}, {0.5f, 64}, {0.1f, 13}, {0.0001f, 0}, {2.0f, 128}, {-1.0f, 0}};
    for (auto c : cases) EXPECT_EQ(Decibels::ToMixerVolume(c.gain), c.volume) << c.gain;
}
