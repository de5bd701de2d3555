// Quorvel on the desktop: a 540×960 portrait window; the mouse is one finger.
// main only opens the window, loads the assets and the start scene, and paces the
// frame loop; everything else is the engine's and the game's.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/Core/AssetDatabase.h"
#include "engine/Core/Clock.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Log.h"
#include "engine/Core/ObjectRuntime.h"
#include "engine/Core/SceneManager.h"

namespace {

// QUORVEL_ASSETS overrides the assets folder the build points at.
std::filesystem::path AssetsDirectory() {
    if (const char* env = std::getenv("QUORVEL_ASSETS"); env && *env) return env;
    return QUORVEL_ASSETS_DIR;
}

}  // namespace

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
    int result = 0;
    {
        Engine::SystemClock clock;
        Engine::FrameLoop loop(clock);
        auto& assets = loop.Service<Engine::AssetDatabase>();
        loop.Service<Engine::ObjectRuntime>();
        auto& scenes = loop.Service<Engine::SceneManager>();
        assets.LoadAll(AssetsDirectory());
        scenes.LoadScene("Start");

        const Uint64 frequency = SDL_GetPerformanceFrequency();
        while (!loop.QuitRequested()) {
            Uint64 begin = SDL_GetPerformanceCounter();
            SDL_Event e;
            while (SDL_PollEvent(&e))
                if (e.type == SDL_QUIT) loop.RequestQuit();
            loop.RunFrame();
            // Sleep off the rest of the frame at the target rate (0 or less: no cap).
            int fps = loop.TargetFrameRate();
            if (fps > 0) {
                double spent = static_cast<double>(SDL_GetPerformanceCounter() - begin) / static_cast<double>(frequency);
                double rest = 1.0 / fps - spent;
                if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000.0));
            }
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return result;
}
