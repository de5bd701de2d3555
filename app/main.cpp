// Quorvel on the desktop: a 540×960 portrait window; the mouse is one finger.
#include <SDL.h>

#include <cstdio>

#include "engine/Core/Clock.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Log.h"

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "Quorvel needs a display (%s); without one run it with SDL_VIDEODRIVER=offscreen\n",
                     SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Quorvel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "Quorvel cannot open its window (%s); without a display run it with SDL_VIDEODRIVER=offscreen\n",
                     SDL_GetError());
        SDL_Quit();
        return 1;
    }
    Engine::SystemClock clock;
    Engine::FrameLoop loop(clock);
    while (!loop.QuitRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) loop.RequestQuit();
        loop.RunFrame();
        SDL_Delay(16);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
