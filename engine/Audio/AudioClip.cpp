/*
 * Builds clips from a sound file's headers or from a given length, and registers Load as the
 * loader for ogg and wav files.
 */
#include "engine/Audio/AudioClip.h"

#include <cmath>

#include "engine/Core/AssetDatabase.h"

namespace Engine {

namespace {
// Sound files become clips as the asset database meets them.
const bool registeredLoaders = [] {
    auto loader = [](const std::filesystem::path& file, const std::string&) -> std::unique_ptr<Asset> {
        return AudioClip::Load(file);
    };
    AssetDatabase::RegisterFileLoader("ogg", loader);
    AssetDatabase::RegisterFileLoader("wav", loader);
    return true;
}();
}  // namespace

AudioClip::AudioClip(AudioFileInfo info, std::filesystem::path file) : _info(info), _file(std::move(file)) {}

std::unique_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    return std::make_unique<AudioClip>(AudioFileReader::Read(file), file);
}

// Makes one-channel info with no file path. The product is rounded to the nearest whole sample, so
// 0.5 seconds at 22050 gives 11025 samples.
std::unique_ptr<AudioClip> AudioClip::Silent(double seconds, int frequency) {
    AudioFileInfo info;
    info.Frequency = frequency;
    info.Channels = 1;
    info.Samples = static_cast<std::int64_t>(std::llround(seconds * frequency));
    return std::make_unique<AudioClip>(info);
}

}  // namespace Engine
