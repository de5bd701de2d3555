/*
 * Decodes Ogg Vorbis from memory and converts it on demand. Open connects vorbisfile to the bytes
 * through callbacks and makes an SDL converter to the output format; Read then has DecodeMore feed
 * that converter block by block until the request can be met. The end comes in two steps: _flushed
 * when the decoder has no more to give, then _ended once the converter is empty too.
 */
#include "engine/Audio/OggStream.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace Engine {

// The decoder reads the compressed bytes from memory: no file is touched from the
// audio thread.
struct OggStream::Decoder {
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    std::size_t position = 0;
    OggVorbis_File file{};
    bool open = false;

    ~Decoder() {
        if (open) ov_clear(&file);
    }

    static std::size_t ReadBytes(void* out, std::size_t size, std::size_t count, void* self) {
        auto& d = *static_cast<Decoder*>(self);
        const std::size_t wanted = size * count;
        // Seek refuses targets outside the data, so position never exceeds the size and this
        // subtraction cannot wrap.
        const std::size_t left = d.bytes->size() - d.position;
        const std::size_t n = std::min(wanted, left);
        std::memcpy(out, d.bytes->data() + d.position, n);
        d.position += n;
        return size ? n / size : 0;
    }
    static int Seek(void* self, ogg_int64_t offset, int whence) {
        auto& d = *static_cast<Decoder*>(self);
        const auto size = static_cast<ogg_int64_t>(d.bytes->size());
        ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(d.position) : size;
        ogg_int64_t target = base + offset;
        // A target equal to the size is allowed: seeking to the end is how vorbisfile learns the
        // length.
        if (target < 0 || target > size) return -1;
        d.position = static_cast<std::size_t>(target);
        return 0;
    }
    static long Tell(void* self) { return static_cast<long>(static_cast<Decoder*>(self)->position); }
};

std::unique_ptr<OggStream> OggStream::Open(std::shared_ptr<const std::vector<std::uint8_t>> bytes, Format out, bool loop,
                                           std::string& error) {
    if (!bytes || bytes->empty()) {
        error = "no data";
        return nullptr;
    }
    std::unique_ptr<OggStream> stream(new OggStream());
    stream->_loop = loop;
    stream->_decoder = std::make_unique<Decoder>();
    auto& d = *stream->_decoder;
    d.bytes = std::move(bytes);
    // There is no close callback because the shared pointer owns the bytes. The decoder's address
    // is handed over as the data source, so it must stay where it is, on the heap.
    ov_callbacks callbacks{&Decoder::ReadBytes, &Decoder::Seek, nullptr, &Decoder::Tell};
    if (int rc = ov_open_callbacks(&d, &d.file, nullptr, 0, callbacks); rc != 0) {
        error = rc == OV_ENOTVORBIS ? "not Ogg Vorbis" : "unreadable Ogg Vorbis headers (" + std::to_string(rc) + ")";
        return nullptr;
    }
    d.open = true;
    const vorbis_info* info = ov_info(&d.file, -1);
    if (!info || info->channels < 1 || info->rate < 1) {
        error = "no audio stream";
        return nullptr;
    }
    stream->_converter = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info->channels), static_cast<int>(info->rate),
                                            out.format, static_cast<Uint8>(out.channels), out.frequency);
    if (!stream->_converter) {
        error = std::string("no converter to the device's format: ") + SDL_GetError();
        return nullptr;
    }
    return stream;
}

OggStream::~OggStream() {
    if (_converter) SDL_FreeAudioStream(_converter);
}

bool OggStream::DecodeMore() {
    if (_flushed) return false;
    char block[4096];
    int section = 0;
    // The 2 and the 1 ask for signed 16-bit samples, in the machine's byte order, to match the
    // converter's AUDIO_S16SYS input.
    long n = ov_read(&_decoder->file, block, sizeof block, SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0, 2, 1, &section);
    if (n == OV_HOLE) return true;  // a gap in the data: the decoder goes on after it
    if (n < 0) {
        _failure = "broken Ogg Vorbis data (" + std::to_string(n) + ")";
        n = 0;
        // Without this, a looping stream would rewind and run into the same broken data again.
        _loop = false;
    }
    if (n > 0) {
        _emptyPass = false;
        if (SDL_AudioStreamPut(_converter, block, static_cast<int>(n)) != 0) {
            _failure = std::string("conversion failed: ") + SDL_GetError();
            _loop = false;
        } else {
            return true;
        }
    }
    // The end of the data: a loop starts again unless a whole pass gave nothing.
    if (_loop && !_emptyPass && ov_pcm_seek(&_decoder->file, 0) == 0) {
        // Set at each rewind and cleared by the next decoded block. If it is still set at the
        // following end, the pass gave nothing, and looping on would keep Read from returning.
        _emptyPass = true;
        return true;
    }
    // The converter may hold back a few samples for resampling; flushing releases them.
    SDL_AudioStreamFlush(_converter);
    _flushed = true;
    return false;
}

int OggStream::Read(std::uint8_t* out, int length) {
    if (_ended || length <= 0) return 0;
    while (SDL_AudioStreamAvailable(_converter) < length && DecodeMore()) {
    }
    int got = SDL_AudioStreamGet(_converter, out, length);
    if (got < 0) {
        _failure = std::string("conversion failed: ") + SDL_GetError();
        got = 0;
    }
    // A short read ends the stream only when no more data will come and the converter has been
    // emptied.
    if (got < length && (_flushed || Failed())) _ended = SDL_AudioStreamAvailable(_converter) == 0;
    return got;
}

}  // namespace Engine
