#pragma once
// Reads what a sound file says about itself (rate, channels, length) from its
// headers alone, so a clip's length is known with no audio device and without
// decoding: WAV from its "fmt " and "data" chunks, Ogg Vorbis and Ogg Opus from the
// first packet and the granule position of the stream's last page.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace Engine {

struct AudioFileInfo {
    int Frequency = 0;          // sample frames per second
    int Channels = 0;
    std::int64_t Samples = 0;   // sample frames (per channel)

    double LengthSeconds() const { return Frequency > 0 ? static_cast<double>(Samples) / Frequency : 0.0; }
};

class AudioFileReader {
public:
    // Throws std::runtime_error naming the file when it cannot be read or is not a
    // WAV or Ogg (Vorbis/Opus) file.
    static AudioFileInfo Read(const std::filesystem::path& file);

    // The same from bytes in memory; `name` only labels errors.
    static AudioFileInfo ReadWav(std::span<const std::uint8_t> bytes, const std::string& name);
    static AudioFileInfo ReadOgg(std::span<const std::uint8_t> bytes, const std::string& name);
};

}  // namespace Engine
