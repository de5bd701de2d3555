#pragma once
// VoiceMixer: the sum of the voices, one per channel, into signed 16-bit samples.
// A voice plays decoded samples (looping or once) or a stream, each at a linear
// volume out of 128; the sum is clipped to 16 bits. It knows nothing of devices or
// threads: the SDL back end calls Mix from its audio callback with the device locked
// and changes voices only under that same lock.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Audio/OggStream.h"

namespace Engine {

class VoiceMixer {
public:
    using Samples = std::shared_ptr<const std::vector<std::int16_t>>;
    struct Voice {
        bool playing = false;
        bool loop = false;
        int volume = 0;             // 0..128
        Samples samples;            // decoded, interleaved in the output's layout
        std::size_t position = 0;   // the next sample of `samples`
        std::unique_ptr<OggStream> stream;
        bool streamEnded = false;   // the stream ran out; its owner lets it go
    };

    explicit VoiceMixer(int voices) : _voices(static_cast<std::size_t>(voices)) {}

    int Count() const { return static_cast<int>(_voices.size()); }
    Voice& At(int index) { return _voices.at(static_cast<std::size_t>(index)); }
    const Voice& At(int index) const { return _voices.at(static_cast<std::size_t>(index)); }

    // Writes `count` samples. A voice that runs out stops (`playing` false); a
    // stream's also raises `streamEnded`.
    void Mix(std::int16_t* out, std::size_t count);

private:
    std::vector<Voice> _voices;
    std::vector<std::int32_t> _sum;
    std::vector<std::int16_t> _scratch;
};

}  // namespace Engine
