/*
 * Checks that a sound's sample count, rate and channels are worked out from its file's headers.
 * Small helpers build WAV and Ogg images byte by byte in memory, so each expected length is known
 * exactly, and the results of ReadWav and ReadOgg are compared with it. The Ogg packets after the
 * header hold a few arbitrary bytes, so a length can come only from the page headers. The game's
 * own sounds go the longer way through AudioClip::Load, and the last test goes through the asset
 * database with files written to a scratch folder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioFileReader.h"

using namespace Engine;

namespace {

const std::filesystem::path Assets = QUORVEL_ASSETS_DIR;

// Both formats store these numbers low byte first: 22050 (0x5622) goes out as 0x22, 0x56. Bits
// above the lowest 16 are dropped, which lets Put32 send its halves through here.
void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A PCM WAV file: an odd-sized chunk before "fmt " checks the padding rule.
std::vector<std::uint8_t> MakeWav(int rate, int channels, int bits, std::uint32_t frames) {
    std::vector<std::uint8_t> b;
    PutTag(b, "RIFF");
    Put32(b, 0);  // patched below
    PutTag(b, "WAVE");
    PutTag(b, "LIST");
    // The declared size leaves out the pad byte. A reader that skips just 3 bytes looks for "fmt "
    // one byte too early.
    Put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});  // 3 bytes plus the pad byte
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, channels);
    Put32(b, rate);
    // Bytes in one frame, all channels together: 2 channels of 24 bits make 6.
    std::uint32_t align = channels * bits / 8;
    Put32(b, rate * align);
    Put16(b, align);
    Put16(b, bits);
    PutTag(b, "data");
    Put32(b, frames * align);
    b.resize(b.size() + frames * align, 0);
    // The RIFF size leaves out the tag and the size field itself. For 100 mono 16-bit frames the
    // file has 12 + 12 + 24 + 8 + 200 = 256 bytes, so 248 is stored.
    std::uint32_t riff = static_cast<std::uint32_t>(b.size() - 8);
    std::memcpy(b.data() + 4, &riff, 4);
    return b;
}

// One Ogg page with a single packet (no checksum: the reader does not need it).
void PutOggPage(std::vector<std::uint8_t>& b, std::uint64_t granule, std::uint32_t serial, std::uint32_t seq,
                const std::vector<std::uint8_t>& packet) {
    PutTag(b, "OggS");
    b.push_back(0);
    // Flag 2 marks the first page of a logical stream.
    b.push_back(seq == 0 ? 2 : 0);
    Put32(b, static_cast<std::uint32_t>(granule));
    Put32(b, static_cast<std::uint32_t>(granule >> 32));
    Put32(b, serial);
    Put32(b, seq);
    Put32(b, 0);
    b.push_back(1);
    // The page's one segment length. A value of 255 would mean that the packet goes on, so packets
    // given here must stay below 255 bytes.
    b.push_back(static_cast<std::uint8_t>(packet.size()));
    b.insert(b.end(), packet.begin(), packet.end());
}

TEST(AudioFileReader, ClipLengthsOfTheGamesSoundsComeFromTheirHeaders) {
    struct Case {
        const char* file;
        std::int64_t samples;
        float seconds;
    } cases[] = {
        {"BackgroundMusic.ogg", 1411200, 64.0f}, {"OverlayMusic.ogg", 211680, 9.6f}, {"VictoryJingle.ogg", 77175, 3.5f},
        {"Snore.ogg", 44100, 2.0f},              {"BunnyCall.ogg", 4189, 4189.0f / 22050},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto clip = AudioClip::Load(Assets / "audio" / c.file);
        EXPECT_EQ(clip->Frequency(), 22050);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->Samples(), c.samples);
        EXPECT_FLOAT_EQ(clip->Length(), c.seconds);
    }
}

TEST(AudioFileReader, MusicLoopsAreSmallMonoFiles) {
    // The level music runs a minute before it repeats; the pause screen's loop is short.
    struct Loop {
        const char* file;
        float shortest, longest;
        std::uintmax_t largest;
    } loops[] = {{"BackgroundMusic.ogg", 60.0f, 120.0f, 400'000u}, {"OverlayMusic.ogg", 8.0f, 16.0f, 100'000u}};
    for (const auto& l : loops) {
        auto clip = AudioClip::Load(Assets / "audio" / l.file);
        EXPECT_EQ(clip->Channels(), 1) << l.file;
        EXPECT_GE(clip->Length(), l.shortest) << l.file;
        EXPECT_LE(clip->Length(), l.longest) << l.file;
        // As plain 16-bit samples, 64 s of mono at 22050 Hz would take about 2.8 MB, so this limit
        // on the size on disk leaves room only for compressed music.
        EXPECT_LT(std::filesystem::file_size(Assets / "audio" / l.file), l.largest) << l.file;
    }
}

TEST(AudioFileReader, WavLengthIsDataOverBlockAlign) {
    // Samples counts frames, not single channel values: 44100 stereo 16-bit frames are 176400
    // bytes, which over an align of 4 make one second. The 24-bit case has an empty data chunk and
    // must give length 0 instead of an error.
    struct Case {
        int rate, channels, bits;
        std::uint32_t frames;
        double seconds;
    } cases[] = {{22050, 1, 16, 11025, 0.5}, {44100, 2, 16, 44100, 1.0}, {8000, 1, 8, 2000, 0.25}, {48000, 2, 24, 0, 0.0}};
    for (const auto& c : cases) {
        auto info = AudioFileReader::ReadWav(MakeWav(c.rate, c.channels, c.bits, c.frames), "test.wav");
        EXPECT_EQ(info.Frequency, c.rate);
        EXPECT_EQ(info.Channels, c.channels);
        EXPECT_EQ(info.Samples, c.frames);
        EXPECT_DOUBLE_EQ(info.LengthSeconds(), c.seconds);
    }
}

TEST(AudioFileReader, WavWithAnOversizedDataChunkCountsWhatIsThere) {
    auto bytes = MakeWav(22050, 1, 16, 100);
    bytes.resize(bytes.size() - 50);  // a streamed file cut short: 75 whole frames left
    // The chunk still declares 200 bytes but 150 are left, and the count has to follow what is
    // left: 150 / 2 = 75.
    EXPECT_EQ(AudioFileReader::ReadWav(bytes, "cut.wav").Samples, 75);
}

TEST(AudioFileReader, OggLengthIsTheLastGranuleOfTheStream) {
    // A Vorbis identification header: packet type 1, the word "vorbis", four version bytes and the
    // channel count. The rate comes next, and the rest is zero up to the header's 30 bytes.
    std::vector<std::uint8_t> ident = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2};
    Put32(ident, 44100);
    ident.resize(30, 0);
    std::vector<std::uint8_t> b;
    PutOggPage(b, 0, 7, 0, ident);
    PutOggPage(b, 44100, 7, 1, {1, 2, 3});
    PutOggPage(b, 5000, 9, 0, {4});             // another stream's page is ignored
    PutOggPage(b, ~0ull, 7, 2, {5});            // a page that ends no packet
    PutOggPage(b, 88200 + 22050, 7, 3, {6});    // the real end
    PutOggPage(b, ~0ull, 7, 4, {7});
    auto info = AudioFileReader::ReadOgg(b, "test.ogg");
    EXPECT_EQ(info.Channels, 2);
    EXPECT_EQ(info.Frequency, 44100);
    // Taking the final page as it stands would give the all-ones granule. The last real one in
    // stream 7 is 88200 + 22050 = 110250, and over 44100 that is 2.5 s.
    EXPECT_EQ(info.Samples, 110250);
    EXPECT_DOUBLE_EQ(info.LengthSeconds(), 2.5);
}

TEST(AudioFileReader, OpusCountsAt48kHzLessThePreSkip) {
    std::vector<std::uint8_t> head = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 1};
    // The pre-skip, then the rate of the original input. That 16000 must not show up as the
    // frequency, since Opus granules count at 48 kHz: 48312 - 312 = 48000 samples.
    Put16(head, 312);
    Put32(head, 16000);
    head.resize(19, 0);
    std::vector<std::uint8_t> b;
    PutOggPage(b, 0, 1, 0, head);
    PutOggPage(b, 48000 + 312, 1, 1, {1});
    auto info = AudioFileReader::ReadOgg(b, "voice.opus");
    EXPECT_EQ(info.Frequency, 48000);
    EXPECT_EQ(info.Samples, 48000);
}

TEST(AudioFileReader, BrokenFilesThrowNamingTheFile) {
    // A correct RIFF/WAVE start with no chunks after it, so the failure comes from the missing
    // format and data, not from a wrong tag.
    std::vector<std::uint8_t> junk = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    // Caught by hand because EXPECT_THROW checks the type of the exception but not its message.
    try {
        AudioFileReader::ReadWav(junk, "broken.wav");
        FAIL() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("broken.wav"), std::string::npos);
    }
    EXPECT_THROW(AudioFileReader::ReadOgg(std::vector<std::uint8_t>{'O', 'g', 'g'}, "x.ogg"), std::runtime_error);
    EXPECT_THROW(AudioFileReader::Read(Assets / "audio" / "NoSuchFile.ogg"), std::runtime_error);

    auto path = std::filesystem::path(QUORVEL_TEST_OUTPUT_DIR) / "audio-not-a-sound.wav";
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "hello";
    EXPECT_THROW(AudioFileReader::Read(path), std::runtime_error);
}

}  // namespace

#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"

namespace {

TEST(AudioClipAsset, TheDatabaseLoadsWavAndOggAsClipsAndReportsBrokenOnes) {
    auto root = std::filesystem::path(QUORVEL_TEST_OUTPUT_DIR) / "audio-assets";
    // Files left by an earlier run would make copy_file below throw, since it does not overwrite
    // by default.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "audio");
    auto wav = MakeWav(22050, 1, 16, 5513);
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before LoadAssets reads it.
    std::ofstream(root / "audio" / "Blip.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), wav.size());
    std::filesystem::copy_file(Assets / "audio" / "BunnyCall.ogg", root / "audio" / "BunnyCall.ogg");
    std::ofstream(root / "audio" / "Broken.ogg") << "not a sound";

    Engine::Testing::EngineFixture engine;
    engine.LoadAssets(root);
    // An asset's key is its path below the root, without the extension.
    auto& blip = engine.Assets().Get<AudioClip>("audio/Blip");
    EXPECT_EQ(blip.Samples(), 5513);
    EXPECT_EQ(blip.FilePath(), root / "audio" / "Blip.wav");
    EXPECT_FLOAT_EQ(engine.Assets().Get<AudioClip>("audio/BunnyCall").Length(), 4189.0f / 22050);
    EXPECT_EQ(engine.Assets().Find<AudioClip>("audio/Broken"), nullptr);
    // Exactly one error: the broken file must not stop the two good ones from loading. ASSERT also
    // guards the index below.
    ASSERT_EQ(engine.Assets().Errors().size(), 1u);
    EXPECT_NE(engine.Assets().Errors()[0].find("Broken.ogg"), std::string::npos);
}

}  // namespace
