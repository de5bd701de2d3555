#pragma once
// One mouse event pushed into SDL's queue for the window, as the system would send it:
// the end-to-end tests drive the real app through its own event pump with these.
#include <SDL.h>

namespace Quorvel::Testing {

inline void PushMouse(SDL_Window* window, Uint32 type, SDL_Point p) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = SDL_GetWindowID(window);
        e.motion.x = p.x;
        e.motion.y = p.y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = p.x;
        e.button.y = p.y;
    }
    SDL_PushEvent(&e);
}

}  // namespace Quorvel::Testing
