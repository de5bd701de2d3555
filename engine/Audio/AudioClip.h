#pragma once
// AudioClip: a sound file under assets/ (".ogg" or ".wav"), id "audio/Ping". Loading
// reads only the file's headers, so the length is known without an audio device;
// the SDL back end decodes short clips on first play and streams long ones, and
// only when a device is open.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/Audio/AudioFileReader.h"
#include "engine/Core/Asset.h"

namespace Engine {

class AudioClip : public Asset {
public:
    AudioClip() = default;
    // A clip made in code (tests): no file, plays silence for its length.
    explicit AudioClip(AudioFileInfo info, std::filesystem::path file = {});

    // Reads the file's headers; throws std::runtime_error naming the file.
    static std::unique_ptr<AudioClip> Load(const std::filesystem::path& file);
    // A clip of the given length in seconds with no file (tests).
    static std::unique_ptr<AudioClip> Silent(double seconds, int frequency = 22050);

    // Seconds, as samples / frequency.
    float Length() const { return static_cast<float>(_info.LengthSeconds()); }
    double LengthSeconds() const { return _info.LengthSeconds(); }
    int Frequency() const { return _info.Frequency; }
    int Channels() const { return _info.Channels; }
    std::int64_t Samples() const { return _info.Samples; }
    const AudioFileInfo& Info() const { return _info; }

    // The sound file; empty for clips made in code.
    const std::filesystem::path& FilePath() const { return _file; }

private:
    AudioFileInfo _info;
    std::filesystem::path _file;
};

}  // namespace Engine
