/*
 * Turns SDL's C results into optionals and bools, logging SDL's own error text on failure, and
 * translates window and app events into pause notices. Control runs both ways: Platform calls down
 * for paths and links, and HandleEvent calls back up into Platform.
 */
#include "engine/Platform/SdlPlatform.h"

#include <SDL.h>

#include "engine/Core/Log.h"
#include "engine/Platform/Platform.h"

namespace Engine::SdlPlatform {

std::optional<std::string> PrefPath(const std::string& organization, const std::string& application) {
    char* path = SDL_GetPrefPath(organization.c_str(), application.c_str());
    if (!path) {
        Log::Error("SDL gives no preference path: {}", SDL_GetError());
        return std::nullopt;
    }
    std::string result(path);
    // SDL allocated the string, so it goes back through SDL_free, after the copy is made.
    SDL_free(path);
    return result;
}

bool OpenURL(const std::string& url) {
    // SDL returns 0 for success.
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("cannot open a link: {}", SDL_GetError());
        return false;
    }
    return true;
}

bool HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        // One move to the background can bring both events, so the same notice may be sent twice
        // in a row.
        case SDL_APP_DIDENTERBACKGROUND:
            Platform::NotifyApplicationPause(true);
            return true;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            Platform::NotifyApplicationPause(false);
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                Platform::NotifyApplicationPause(true);
                return true;
            }
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                Platform::NotifyApplicationPause(false);
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace Engine::SdlPlatform
