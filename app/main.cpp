// Quorvel on the desktop: a 540×960 portrait window; the mouse is one finger.
// main only opens the window, loads the assets and the start scene, and paces the
// frame loop; everything else is the engine's and the game's.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <memory>
#include <stdexcept>

#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/SdlAudioBackend.h"
#include "engine/Console/SdlConsoleOverlay.h"
#include "engine/Core/AssetDatabase.h"
#include "engine/Core/Clock.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Log.h"
#include "engine/Core/ObjectRuntime.h"
#include "engine/Core/SceneManager.h"
#include "engine/Input/SdlEventPump.h"
#include "engine/Localization/LocalizationSettings.h"
#include "engine/Platform/Platform.h"
#include "engine/Platform/SdlPlatform.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SdlRenderBackend.h"

namespace {

// QUORVEL_ASSETS overrides the assets folder the build points at.
std::filesystem::path AssetsDirectory() {
    if (const char* env = std::getenv("QUORVEL_ASSETS"); env && *env) return env;
    return QUORVEL_ASSETS_DIR;
}

// QUORVEL_SCREENSHOT=<file.png> writes a screenshot after QUORVEL_SCREENSHOT_FRAME
// frames (120 by default) and quits: a look at the game on a machine with no display.
struct ScreenshotRequest {
    std::string path;
    long frame = 120;
};

ScreenshotRequest ScreenshotFromEnvironment() {
    ScreenshotRequest request;
    if (const char* env = std::getenv("QUORVEL_SCREENSHOT"); env && *env) request.path = env;
    if (const char* env = std::getenv("QUORVEL_SCREENSHOT_FRAME"); env && *env) request.frame = std::max(1L, std::atol(env));
    return request;
}

// SDL falls back to its offscreen driver when no display answers; a player would then
// see nothing at all, so a headless driver runs only when it was asked for by name.
// True when SDL drives a real display, or a headless driver ("offscreen", "dummy")
// named in SDL_VIDEODRIVER; false when SDL fell back to a headless one on its own.
bool VideoDriverIsWanted() {
    const char* current = SDL_GetCurrentVideoDriver();
    if (!current) return false;
    if (SDL_strcasecmp(current, "offscreen") != 0 && SDL_strcasecmp(current, "dummy") != 0) return true;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && SDL_strcasecmp(asked, current) == 0;
}

}  // namespace

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "Quorvel needs a display (%s); without one run it with SDL_VIDEODRIVER=offscreen\n",
                     SDL_GetError());
        return 1;
    }
    if (!VideoDriverIsWanted()) {
        std::fprintf(stderr, "Quorvel found no display; without one run it with SDL_VIDEODRIVER=offscreen\n");
        SDL_Quit();
        return 1;
    }
    int result = 0;
    {
        Engine::SystemClock clock;
        Engine::FrameLoop loop(clock);
        // The window and its renderer belong to the render back end; the event pump
        // feeds touches (the mouse as one finger) and the window's close.
        std::unique_ptr<Engine::SdlRenderBackend> backend;
        try {
            Engine::SdlRenderBackend::Options window;
            window.title = "Quorvel";
            backend = std::make_unique<Engine::SdlRenderBackend>(window);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Quorvel cannot open its window (%s); without a display run it with SDL_VIDEODRIVER=offscreen\n",
                         e.what());
            SDL_Quit();
            return 1;
        }
        Engine::SdlEventPump events(backend->Window());
        Engine::Renderer::Current().SetBackend(std::move(backend));
        // Sound through SDL audio where there is a device; without one the game runs silent.
        Engine::AudioSystem::Current().SetBackend(Engine::SdlAudioBackend::Open());
        // The developer console's overlay: F1 on a desktop.
        Engine::SdlConsoleOverlay console(events, Engine::Renderer::Current());
        auto& assets = loop.Service<Engine::AssetDatabase>();
        loop.Service<Engine::ObjectRuntime>();
        auto& scenes = loop.Service<Engine::SceneManager>();
        // Settings, the data directory with its debug log, and app pause/resume.
        Engine::Platform::Initialize(AssetsDirectory());
        (void)events.Events().Attach([](const SDL_Event& e) { Engine::SdlPlatform::HandleEvent(e); });
        assets.LoadAll(AssetsDirectory());
        // Every text has its locale before the first scene is created.
        Engine::LocalizationSettings::Current().InitializeFromAssets(assets);
        scenes.LoadScene("Start");

        const auto screenshot = ScreenshotFromEnvironment();
        const Uint64 frequency = SDL_GetPerformanceFrequency();
        while (!loop.QuitRequested()) {
            Uint64 begin = SDL_GetPerformanceCounter();
            loop.RunFrame();
            if (!screenshot.path.empty() && loop.FrameCount() >= screenshot.frame) {
                if (!Engine::Renderer::Current().Screenshot(screenshot.path)) result = 1;
                break;
            }
            // Sleep off the rest of the frame at the target rate (0 or less: no cap).
            int fps = loop.TargetFrameRate();
            if (fps > 0) {
                double spent = static_cast<double>(SDL_GetPerformanceCounter() - begin) / static_cast<double>(frequency);
                double rest = 1.0 / fps - spent;
                if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000.0));
            }
        }
    }
    SDL_Quit();
    return result;
}
