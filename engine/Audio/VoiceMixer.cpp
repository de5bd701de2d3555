/*
 * Adds up the playing voices in a 32-bit buffer, then scales and clips the total to 16 bits.
 * Streams pass through a scratch buffer, while decoded clips are read straight from their shared
 * samples. What the next call relies on is kept in each voice: its position, `playing` and
 * `streamEnded`.
 */
#include "engine/Audio/VoiceMixer.h"

#include <algorithm>

#include "engine/Audio/OggStream.h"

namespace Engine {

void VoiceMixer::Mix(std::int16_t* out, std::size_t count) {
    // Sized once for the device's buffer; a larger request grows them once.
    if (_sum.size() < count) _sum.resize(count);
    if (_scratch.size() < count) _scratch.resize(count);
    std::fill_n(_sum.begin(), count, 0);
    for (Voice& voice : _voices) {
        if (!voice.playing) continue;
        const std::int32_t volume = voice.volume;
        if (voice.stream) {
            const int bytes = static_cast<int>(count * sizeof(std::int16_t));
            const int got = voice.stream->Read(reinterpret_cast<std::uint8_t*>(_scratch.data()), bytes);
            // A short or negative read ends the stream below, but the samples it did deliver are
            // still mixed.
            const std::size_t n = static_cast<std::size_t>(std::max(got, 0)) / sizeof(std::int16_t);
            for (std::size_t i = 0; i < n; ++i) _sum[i] += _scratch[i] * volume;
            if (got < bytes) {
                voice.playing = false;
                voice.streamEnded = true;
            }
            continue;
        }
        if (!voice.samples) {
            voice.playing = false;
            continue;
        }
        const auto& samples = *voice.samples;
        std::size_t i = 0;
        // One run per pass: with 100 wanted and a looping clip of 300 at position 250, it adds 50,
        // wraps to 0 and adds 50 more.
        while (i < count) {
            if (voice.position >= samples.size()) {
                // An empty looping clip has to stop here, or `i` would never advance.
                if (!voice.loop || samples.empty()) {
                    voice.playing = false;
                    break;
                }
                voice.position = 0;
            }
            const std::size_t n = std::min(count - i, samples.size() - voice.position);
            for (std::size_t k = 0; k < n; ++k) _sum[i + k] += samples[voice.position + k] * volume;
            i += n;
            voice.position += n;
        }
        if (!voice.loop && voice.position >= samples.size()) voice.playing = false;  // ended with the buffer
    }
    // Two voices of 20000 at volume 128 sum to 40000 after the division and clip to 32767.
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(_sum[i] / 128, INT16_MIN, INT16_MAX));
}

}  // namespace Engine
