/*
 * Works out rate, channel count and length in sample frames by walking the container structure,
 * without decoding audio. Read loads the file's bytes and picks ReadWav or ReadOgg by the first
 * four of them. Each parser checks sizes before it reads fields, and problems leave through Fail
 * as an exception carrying the file's name.
 */
#include "engine/Audio/AudioFileReader.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace Engine {
namespace {

// Little-endian reads put together byte by byte, so neither the host's byte order nor the
// alignment of p matters. The caller must have checked that the bytes exist.
std::uint32_t U16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t U64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(U32(p)) | (static_cast<std::uint64_t>(U32(p + 4)) << 32);
}

[[noreturn]] void Fail(const std::string& name, const std::string& why) {
    throw std::runtime_error("audio file '" + name + "': " + why);
}

// One Ogg page header: "OggS", version, flags, granule (8), serial (4), sequence (4),
// checksum (4), segment count, segment table.
constexpr std::size_t OggHeaderSize = 27;

// The size test comes first, so the signature and version bytes are read only when a whole fixed
// header fits at this offset.
bool IsOggPage(std::span<const std::uint8_t> b, std::size_t at) {
    return at + OggHeaderSize <= b.size() && std::memcmp(b.data() + at, "OggS", 4) == 0 && b[at + 4] == 0;
}

}  // namespace

AudioFileInfo AudioFileReader::ReadWav(std::span<const std::uint8_t> b, const std::string& name) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        Fail(name, "not a RIFF/WAVE file");
    AudioFileInfo info;
    std::uint32_t blockAlign = 0;
    bool haveFormat = false, haveData = false;
    std::uint64_t dataSize = 0;
    std::size_t at = 12;
    // Chunks may come in either order and unknown ones are stepped over. The loop ends when no
    // complete 8-byte chunk header is left.
    while (at + 8 <= b.size()) {
        const std::uint8_t* chunk = b.data() + at;
        std::uint64_t size = U32(chunk + 4);
        std::size_t body = at + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // Only the first 16 bytes of the format chunk are needed; longer variants are accepted
            // and their extra bytes skipped.
            if (size < 16 || body + 16 > b.size()) Fail(name, "truncated format chunk");
            info.Channels = static_cast<int>(U16(b.data() + body + 2));
            info.Frequency = static_cast<int>(U32(b.data() + body + 4));
            blockAlign = U16(b.data() + body + 12);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A writer that streamed the file may leave the size too large; trust
            // what is actually there.
            dataSize = std::min<std::uint64_t>(size, b.size() - body);
            haveData = true;
        }
        // A 5-byte chunk whose header is at 12 has its body at 20, so the next header is at 20 + 5
        // + 1 = 26.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) Fail(name, "no format chunk");
    if (!haveData) Fail(name, "no data chunk");
    if (info.Channels <= 0 || info.Frequency <= 0 || blockAlign == 0) Fail(name, "invalid format chunk");
    // blockAlign is the bytes of one frame across all channels: 176400 bytes at 4 per frame are
    // 44100 frames. A partial frame at the end is dropped.
    info.Samples = static_cast<std::int64_t>(dataSize / blockAlign);
    return info;
}

AudioFileInfo AudioFileReader::ReadOgg(std::span<const std::uint8_t> b, const std::string& name) {
    if (!IsOggPage(b, 0)) Fail(name, "not an Ogg stream");
    const std::size_t segments = b[26];
    // The first packet follows the fixed header and a table with one byte per segment, so with one
    // segment it starts at byte 28.
    const std::size_t packet = OggHeaderSize + segments;
    if (packet > b.size()) Fail(name, "truncated first page");
    const std::uint32_t serial = U32(b.data() + 14);
    const std::uint8_t* p = b.data() + packet;
    const std::size_t left = b.size() - packet;

    AudioFileInfo info;
    std::int64_t preSkip = 0;
    int granuleRate = 0;
    if (left >= 30 && p[0] == 1 && std::memcmp(p + 1, "vorbis", 6) == 0) {
        info.Channels = p[11];
        info.Frequency = static_cast<int>(U32(p + 12));
        granuleRate = info.Frequency;
    } else if (left >= 19 && std::memcmp(p, "OpusHead", 8) == 0) {
        // Opus always counts granules at 48 kHz; the input rate is informational.
        info.Channels = p[9];
        preSkip = U16(p + 10);
        info.Frequency = 48000;
        granuleRate = 48000;
    } else {
        Fail(name, "Ogg stream is neither Vorbis nor Opus");
    }
    if (info.Channels <= 0 || granuleRate <= 0) Fail(name, "invalid stream header");

    // The last page of our stream carries the total sample count; search backwards.
    std::int64_t granule = -1;
    // Starts at the last offset where a header could fit. at is unsigned, so the exit test sits at
    // the bottom of the loop, before a decrement could wrap it below zero.
    for (std::size_t at = b.size() >= OggHeaderSize ? b.size() - OggHeaderSize : 0;; --at) {
        // Matching the serial number skips pages of other streams multiplexed into the same file.
        if (IsOggPage(b, at) && U32(b.data() + at + 14) == serial) {
            std::uint64_t g = U64(b.data() + at + 6);
            if (g != ~0ull) {  // pages that end no packet carry -1
                granule = static_cast<std::int64_t>(g);
                break;
            }
        }
        if (at == 0) break;
    }
    if (granule < 0) Fail(name, "no page with a sample position");
    // Opus counts its pre-skip samples in the granule position: 48312 with a pre-skip of 312
    // leaves 48000 frames, one second. For Vorbis preSkip stays 0. The clamp keeps very short
    // streams from getting a negative length.
    info.Samples = std::max<std::int64_t>(0, granule - preSkip);
    return info;
}

// The file's content decides the format, not its extension.
AudioFileInfo AudioFileReader::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) Fail(file.string(), "cannot be opened");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return ReadWav(bytes, file.string());
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return ReadOgg(bytes, file.string());
    Fail(file.string(), "neither WAV nor Ogg");
}

}  // namespace Engine
