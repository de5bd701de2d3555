#pragma once
// One run of the game as the app sets it up: its engine, a hidden window (540×960
// unless told) on SDL's offscreen driver with its event pump, every asset, the locale
// and the start scene. A test that launches the game more than once makes one of these
// per launch.
#include <SDL.h>

#include <memory>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/AssetDatabase.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Input/SdlEventPump.h"
#include "engine/Localization/LocalizationSettings.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SdlRenderBackend.h"

namespace Quorvel::Testing {

struct GameLaunch {
    Engine::Testing::EngineFixture fx;
    SDL_Window* window = nullptr;
    std::unique_ptr<Engine::SdlEventPump> pump;

    explicit GameLaunch(int width = 540, int height = 960) {
        auto backend = std::make_unique<Engine::SdlRenderBackend>(Engine::SdlRenderBackend::Options::Hidden(width, height));
        window = backend->Window();
        pump = std::make_unique<Engine::SdlEventPump>(window);
        Engine::Renderer::Current().SetBackend(std::move(backend));
        fx.LoadAssets();
        Engine::LocalizationSettings::Current().InitializeFromAssets(fx.Assets());
        fx.Scenes().LoadScene("Start");
    }
    // The pump goes before the fixture closes the window it reads.
    ~GameLaunch() { pump.reset(); }
    GameLaunch(const GameLaunch&) = delete;
    GameLaunch& operator=(const GameLaunch&) = delete;
};

}  // namespace Quorvel::Testing
