#include "engine/Audio/OggStream.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Audio/AudioFileReader.h"

using namespace Engine;

namespace {

std::filesystem::path Clip(const char* name) { return std::filesystem::path(QUORVEL_ASSETS_DIR) / "audio" / name; }

std::shared_ptr<const std::vector<std::uint8_t>> Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads the stream in mixer-sized pieces until it ends or `limit` bytes have come.
std::vector<std::uint8_t> ReadAll(OggStream& stream, std::size_t limit, int piece = 4096) {
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(piece));
    while (out.size() < limit && !stream.Ended()) {
        int got = stream.Read(buffer.data(), piece);
        out.insert(out.end(), buffer.begin(), buffer.begin() + got);
        if (got < piece) {
            EXPECT_TRUE(stream.Ended()) << "a short read before the end";
        }
    }
    return out;
}

}  // namespace

// In the file's own format nothing is converted: the stream is the file's samples,
// as many as its headers say, and a loop goes on from the first sample again.
TEST(OggStream, GivesEverySampleOnceAndLoopsWithoutAGap) {
    const auto file = Clip("OverlayMusic.ogg");
    const auto info = AudioFileReader::Read(file);
    ASSERT_EQ(info.Channels, 1);
    const OggStream::Format own{info.Frequency, AUDIO_S16SYS, 1};
    const auto bytes = Bytes(file);
    const std::size_t length = static_cast<std::size_t>(info.Samples) * 2;

    std::string error;
    auto once = OggStream::Open(bytes, own, false, error);
    ASSERT_NE(once, nullptr) << error;
    auto whole = ReadAll(*once, length * 2);
    EXPECT_TRUE(once->Ended());
    EXPECT_FALSE(once->Failed()) << once->Failure();
    ASSERT_EQ(whole.size(), length);
    EXPECT_EQ(once->Read(whole.data(), 16), 0) << "an ended stream gives nothing more";

    // An odd piece size, so the seam falls inside a read.
    auto looping = OggStream::Open(bytes, own, true, error);
    ASSERT_NE(looping, nullptr) << error;
    auto twice = ReadAll(*looping, length * 2 + 1000, 3002);
    EXPECT_FALSE(looping->Ended());
    ASSERT_GE(twice.size(), length * 2);
    EXPECT_TRUE(std::equal(whole.begin(), whole.end(), twice.begin()));
    EXPECT_TRUE(std::equal(whole.begin(), whole.end(), twice.begin() + static_cast<std::ptrdiff_t>(length)))
        << "the second pass is the first again, from its first sample";
}

// To the device's format (44.1 kHz stereo from 22.05 kHz mono): twice the frames,
// each in both channels.
TEST(OggStream, ConvertsToTheDevicesFormat) {
    const auto file = Clip("DefeatJingle.ogg");
    const auto info = AudioFileReader::Read(file);
    std::string error;
    auto stream = OggStream::Open(Bytes(file), {info.Frequency * 2, AUDIO_S16SYS, 2}, false, error);
    ASSERT_NE(stream, nullptr) << error;
    auto out = ReadAll(*stream, 100'000'000);
    EXPECT_FALSE(stream->Failed()) << stream->Failure();
    const double expected = static_cast<double>(info.Samples) * 2 * 4;  // frames × 2, 4 bytes a frame
    EXPECT_EQ(out.size() % 4, 0u);
    EXPECT_NEAR(static_cast<double>(out.size()), expected, 4 * 256.0);
    const auto* samples = reinterpret_cast<const std::int16_t*>(out.data());
    std::size_t loud = 0;
    for (std::size_t i = 0; i + 1 < out.size() / 2; i += 2) {
        ASSERT_EQ(samples[i], samples[i + 1]) << "mono reaches both channels alike, at frame " << i / 2;
        if (samples[i] > 1000 || samples[i] < -1000) ++loud;
    }
    EXPECT_GT(loud, out.size() / 400) << "the jingle is not silence";
}

TEST(OggStream, BadDataIsAnErrorOrAnEarlyEndNeverACrash) {
    const auto file = Clip("OverlayMusic.ogg");
    const auto full = Bytes(file);
    const OggStream::Format device{44100, AUDIO_S16SYS, 2};
    std::string error;

    EXPECT_EQ(OggStream::Open(nullptr, device, true, error), nullptr);
    EXPECT_EQ(OggStream::Open(std::make_shared<std::vector<std::uint8_t>>(), device, true, error), nullptr);
    EXPECT_EQ(OggStream::Open(std::make_shared<std::vector<std::uint8_t>>(5000, 0x5a), device, true, error), nullptr);
    EXPECT_EQ(error, "not Ogg Vorbis");

    // Cut off part-way, or garbled after the headers: whatever opens gives at most
    // the file's length and ends.
    auto cut = std::make_shared<std::vector<std::uint8_t>>(full->begin(), full->begin() + full->size() / 3);
    auto garbled = std::make_shared<std::vector<std::uint8_t>>(*full);
    for (std::size_t i = 6000; i < garbled->size(); i += 7) (*garbled)[i] ^= 0xa5;
    for (const auto& bytes : {cut, garbled}) {
        auto stream = OggStream::Open(bytes, device, false, error);
        ASSERT_NE(stream, nullptr) << "the headers are whole: " << error;
        auto out = ReadAll(*stream, 100'000'000);
        EXPECT_TRUE(stream->Ended());
        EXPECT_LE(out.size(), std::size_t{9'600} * 44100 * 4 / 1000 + 4096);
    }
}
