#pragma once
// The SDL event pump: drains SDL's queue once per frame (as the touch source pumped
// at the start of FramePhase::PlatformEvents), turns window closing into
// FrameLoop::RequestQuit, finger events into touches and, where no touch device is
// present, the left mouse button into finger 0. SDL's synthetic events are switched
// off (SDL_HINT_MOUSE_TOUCH_EVENTS=0, SDL_HINT_TOUCH_MOUSE_EVENTS=0) and mouse events
// that SDL marks as coming from touch are ignored, so one finger never shows twice.
//
// Positions become pixels with a lower-left origin: finger coordinates are
// normalised to the window, mouse coordinates are in window points and are scaled by
// the window's pixel size over its point size (high-DPI).
//
// Other modules' Sdl* files see every event through AddListener (keys for the
// console, app pause for the platform layer). Losing focus or going to the
// background cancels every finger that is down.
#include <SDL.h>

#include <functional>

#include "engine/Core/CallbackList.h"
#include "engine/Core/Math.h"
#include "engine/Input/ITouchSource.h"

namespace Engine {

class SdlEventPump final : public ITouchSource {
public:
    // `window` may be null: each event's own window is used for the pixel scale.
    explicit SdlEventPump(SDL_Window* window = nullptr);
    ~SdlEventPump() override;
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    // Sets the two hints; safe before or after SDL_Init.
    static void DisableSyntheticEvents();

    CallbackList<const SDL_Event&>& Events() { return _events; }

    void Pump(TouchInput& input) override;

private:
    Vector2 WindowPointToPixels(Uint32 windowId, float x, float y) const;
    Vector2 NormalisedToPixels(Uint32 windowId, float x, float y) const;
    SDL_Window* WindowFor(Uint32 windowId) const;

    SDL_Window* _window;
    CallbackList<const SDL_Event&> _events;
    bool _mouseDown = false;
};

}  // namespace Engine
