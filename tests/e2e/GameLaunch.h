#pragma once
// One run of the game as the app sets it up: its engine, a hidden window (540×960
// unless told) on SDL's offscreen driver with its event pump, every asset, the locale
// and the start scene. A test that launches the game more than once makes one of these
// per launch. A launch whose frames need not be seen (a long soak of the input path)
// leaves them undrawn: the window and its event pump are the same, the renderer keeps
// its null back end at the window's pixel size.
#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/AssetDatabase.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Input/SdlEventPump.h"
#include "engine/Localization/LocalizationSettings.h"
#include "engine/Render/NullRenderBackend.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SdlRenderBackend.h"

namespace Quorvel::Testing {

enum class Frames { Drawn, Undrawn };

struct GameLaunch {
    Engine::Testing::EngineFixture fx;
    SDL_Window* window = nullptr;
    std::unique_ptr<Engine::SdlEventPump> pump;

    explicit GameLaunch(int width = 540, int height = 960, Frames frames = Frames::Drawn) {
        if (frames == Frames::Drawn) {
            auto backend = std::make_unique<Engine::SdlRenderBackend>(Engine::SdlRenderBackend::Options::Hidden(width, height));
            window = backend->Window();
            Engine::Renderer::Current().SetBackend(std::move(backend));
        } else {
            _ownsVideo = !SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
            window = _undrawnWindow = SDL_CreateWindow("Quorvel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                                       SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
            if (!window) throw std::runtime_error(std::string("the window could not open: ") + SDL_GetError());
            Engine::Vector2Int pixels;
            SDL_GetWindowSizeInPixels(window, &pixels.x, &pixels.y);
            Engine::Renderer::Current().SetBackend(std::make_unique<Engine::NullRenderBackend>(pixels));
        }
        pump = std::make_unique<Engine::SdlEventPump>(window);
        fx.LoadAssets();
        Engine::LocalizationSettings::Current().InitializeFromAssets(fx.Assets());
        fx.Scenes().LoadScene("Start");
    }
    // The pump goes before the window it reads closes (a drawn window closes with the
    // fixture's renderer).
    ~GameLaunch() {
        pump.reset();
        if (_undrawnWindow) SDL_DestroyWindow(_undrawnWindow);
        if (_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    GameLaunch(const GameLaunch&) = delete;
    GameLaunch& operator=(const GameLaunch&) = delete;

private:
    SDL_Window* _undrawnWindow = nullptr;
    bool _ownsVideo = false;
};

}  // namespace Quorvel::Testing
