#pragma once
// The SDL side of the platform layer. This header itself needs no SDL headers, so
// the rest of the module can call it; only SdlPlatform.cpp includes SDL.
#include <optional>
#include <string>

union SDL_Event;

namespace Engine::SdlPlatform {

// SDL_GetPrefPath, or nothing when SDL cannot give one.
std::optional<std::string> PrefPath(const std::string& organization, const std::string& application);

// SDL_OpenURL; false when SDL reports a failure.
bool OpenURL(const std::string& url);

// The app's event pump hands every SDL event here; app background/foreground and
// window minimise/restore become app-pause notifications. Returns whether the event
// was one of those.
bool HandleEvent(const SDL_Event& event);

}  // namespace Engine::SdlPlatform
