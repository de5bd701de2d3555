#pragma once
// The game's two audio channels, music and overlay, and the cross-fades between
// them. Volumes inside a fade are linear levels from 0.0001 (silent, -80 dB) to 1
// (full, 0 dB); the mixer's exposed parameters "bgmVolume" and "overlayVolume"
// receive 20 × log10 of the level, in decibels.
#include "engine/Core/CancellationToken.h"
#include "engine/Tasks/Task.h"

namespace Quorvel::Audio::Abstract {

class IAudioService {
public:
    virtual ~IAudioService() = default;

    // Music down to silent, overlay up to full, over `duration` seconds of real time.
    // Completes when the fade has ended; ends cancelled when the token is cancelled first.
    virtual Engine::Task<> CrossFadeOverlay(float duration, Engine::CancellationToken token) = 0;
    // Music back up to full, overlay down to silent; otherwise the same.
    virtual Engine::Task<> CrossFadeBgm(float duration, Engine::CancellationToken token) = 0;
};

}  // namespace Quorvel::Audio::Abstract
