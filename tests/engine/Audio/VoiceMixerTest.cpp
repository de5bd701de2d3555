/*
 * Mixes voices made from plain in-memory sample vectors and compares the output sample by sample.
 * The table cases fill voices from index 0 up, mix one buffer, then check both the sound and which
 * voices are still playing. A separate test mixes three buffers in a row, because a voice's
 * position has to carry over from one call to the next.
 */
#include "engine/Audio/VoiceMixer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

VoiceMixer::Samples Of(std::vector<std::int16_t> samples) {
    return std::make_shared<const std::vector<std::int16_t>>(std::move(samples));
}

struct VoiceSetup {
    std::vector<std::int16_t> samples;
    // 128 is full volume and the scale is linear: at 64 the table expects 100, -200, 300 to become
    // 50, -100, 150.
    int volume = 128;
    bool loop = false;
};

struct MixCase {
    std::string name;
    std::vector<VoiceSetup> voices;
    std::size_t count;
    std::vector<std::int16_t> expected;
    // Checked from voice 0 for as many entries as are given, so it can cover a voice the case
    // never set up, as the silent case does.
    std::vector<bool> playingAfter;
};

}  // namespace

class VoiceMixerCases : public testing::TestWithParam<MixCase> {};

TEST_P(VoiceMixerCases, Mix) {
    const auto& c = GetParam();
    VoiceMixer mixer(4);
    for (std::size_t i = 0; i < c.voices.size(); ++i) {
        auto& voice = mixer.At(static_cast<int>(i));
        voice.playing = true;
        voice.samples = Of(c.voices[i].samples);
        voice.volume = c.voices[i].volume;
        voice.loop = c.voices[i].loop;
    }
    // The buffer starts full of 12345 so that a sample Mix leaves unwritten shows up. Silence has
    // to be written as zeros.
    std::vector<std::int16_t> out(c.count, 12345);
    mixer.Mix(out.data(), out.size());
    EXPECT_EQ(out, c.expected);
    for (std::size_t i = 0; i < c.playingAfter.size(); ++i)
        EXPECT_EQ(mixer.At(static_cast<int>(i)).playing, c.playingAfter[i]) << "voice " << i;
}

// In TheSumIsClipped, 30000 + 30000 = 60000 does not fit in 16 bits and must come out as 32767,
// not wrap to a negative sample.
INSTANTIATE_TEST_SUITE_P(
    Table, VoiceMixerCases,
    testing::Values(
        MixCase{"NothingPlayingIsSilence", {}, 3, {0, 0, 0}, {false}},
        MixCase{"FullVolumeIsTheSamples", {{{100, -200, 300}}}, 3, {100, -200, 300}, {false}},
        MixCase{"HalfVolumeHalves", {{{100, -200, 300}, 64}}, 3, {50, -100, 150}, {false}},
        MixCase{"ZeroVolumeStillRunsOut", {{{100, 200}, 0}}, 3, {0, 0, 0}, {false}},
        MixCase{"TwoVoicesAdd", {{{100, 100}}, {{-30, 20}}}, 2, {70, 120}, {false, false}},
        MixCase{"TheSumIsClipped", {{{30000, -30000}}, {{30000, -30000}}}, 2, {32767, -32768}, {false, false}},
        MixCase{"AOnceVoiceEndsInSilence", {{{5, 6}}}, 4, {5, 6, 0, 0}, {false}},
        MixCase{"ALongerVoiceKeepsPlaying", {{{1, 2, 3, 4, 5}}}, 3, {1, 2, 3}, {true}},
        MixCase{"ALoopWrapsWithoutAGap", {{{1, 2, 3}, 128, true}}, 7, {1, 2, 3, 1, 2, 3, 1}, {true}},
        MixCase{"AnEmptyLoopStops", {{{}, 128, true}}, 2, {0, 0}, {false}}),
    [](const testing::TestParamInfo<MixCase>& info) { return info.param.name; });

// A voice goes on from where the last buffer left it.
TEST(VoiceMixer, BuffersFollowOnAndAStoppedVoiceIsSkipped) {
    VoiceMixer mixer(2);
    auto& voice = mixer.At(0);
    voice.playing = true;
    voice.volume = 128;
    voice.samples = Of({1, 2, 3, 4, 5});
    std::vector<std::int16_t> out(2);
    mixer.Mix(out.data(), 2);
    EXPECT_EQ(out, (std::vector<std::int16_t>{1, 2}));
    mixer.Mix(out.data(), 2);
    EXPECT_EQ(out, (std::vector<std::int16_t>{3, 4}));
    voice.playing = false;
    mixer.Mix(out.data(), 2);
    EXPECT_EQ(out, (std::vector<std::int16_t>{0, 0}));
    // Two buffers of 2 samples used up 4 of the 5. The third call found the voice stopped and must
    // leave the position alone.
    EXPECT_EQ(voice.position, 4u);
    EXPECT_THROW(mixer.At(2), std::out_of_range);
}
