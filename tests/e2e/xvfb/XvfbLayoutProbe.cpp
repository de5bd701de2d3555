// Where a player taps in the game's window, read off the real scenes: the game boots
// on a fresh data directory in an offscreen window of the desktop window's size, and
// this prints, as one JSON object, the window size, the policy's Accept button and,
// once the first level takes touches, each kind's stored solution of that level as
// points in window coordinates (top-left origin, as X11 and xdotool count them).
// The real-window test moves the X pointer through these points.
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/Core/SceneManager.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SdlRenderBackend.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "game/Data/Entities/Level.h"
#include "game/Field/FieldView.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelState.h"
#include "game/Input/InteractionProvider.h"
#include "game/Input/InteractionService.h"
#include "game/UI/Overlays/LoaderOverlay.h"
#include "game/UI/Overlays/OverlayProvider.h"
#include "game/UI/Overlays/UIOverlayCanvas.h"
#include "tests/e2e/GameLaunch.h"

namespace {

// The game at the size its desktop window opens at.
struct Probe : Quorvel::Testing::GameLaunch {
    // These sizes come from the backend's default options, the same ones handed to the base; the
    // height turns y over in WindowPoint, and both are printed.
    int width = Desktop().width, height = Desktop().height;

    // Desktop() is static, so it can supply the base's arguments while Probe's own width and
    // height are not yet set.
    Probe() : GameLaunch(Desktop().width, Desktop().height) {}
    static Engine::SdlRenderBackend::Options Desktop() { return {}; }

    template <class F>
    bool StepUntil(F condition, int frames) {
        // The condition is tested before a step, so one that already holds costs no frame, and
        // once more after the loop to count the last step. It can run twice in a row on the same
        // frame, so it must not change anything.
        for (int i = 0; i < frames && !condition(); ++i) fx.Step();
        return condition();
    }
    // Gives null until the overlay canvas, its loader and the policy are all there, so it can be
    // polled from the first frame of the boot.
    Engine::SceneObject* Policy() {
        auto* canvas = Quorvel::UI::Overlays::UIOverlayCanvas::Instance();
        Engine::SceneObject* loader = canvas ? canvas->GetSceneObject().Find("Loader") : nullptr;
        auto* overlay = loader ? loader->GetComponent<Quorvel::UI::Overlays::LoaderOverlay>() : nullptr;
        return overlay && overlay->Policy() ? &overlay->Policy()->GetSceneObject() : nullptr;
    }
    SDL_Point WindowPoint(Engine::Vector2 screen) const {
        // Screen y counts up from the bottom edge and window y down from the top. In a window 800
        // high, a screen y of 200.7 is cut to 200 and becomes 600.
        return {static_cast<int>(screen.x), height - static_cast<int>(screen.y)};
    }
    SDL_Point WindowPointOf(Engine::SceneObject& element) const {
        auto* rect = element.GetComponent<Engine::RectTransform>();
        Engine::Canvas* canvas = element.GetComponentInParent<Engine::Canvas>();
        auto c = rect->WorldCorners();
        // Corners 0 and 2 are taken as a diagonal, so their midpoint is the centre: (10, 20) and
        // (110, 60) give (60, 40). The element needs a RectTransform and a canvas that the parent
        // search can find.
        return WindowPoint(canvas->WorldToScreen({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, c[0].z}));
    }
    void Click(SDL_Point p) {
        // A step follows both the press and the release, so the game meets them in two separate
        // frames, as with a real finger.
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = SDL_GetWindowID(window);
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = p.x;
            e.button.y = p.y;
            SDL_PushEvent(&e);
            fx.Step();
        }
    }
    template <class T>
    T& Asset(const std::string& id) { return fx.Assets().Get<T>(id); }
};

std::string Point(SDL_Point p) { return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]"; }

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "probe: no video (%s); run it with SDL_VIDEODRIVER=offscreen\n", SDL_GetError());
        return 1;
    }
    int result = 0;
    {
        // The inner block ends the probe, and the game with it, before SDL_Quit below.
        Probe probe;
        if (!probe.StepUntil([&] { return probe.Policy() && probe.Policy()->ActiveSelf(); }, 240)) {
            std::fprintf(stderr, "probe: no policy screen (is the data directory fresh?)\n");
            return 1;
        }
        probe.fx.Steps(30);  // its show ends
        Engine::SceneObject* accept = probe.Policy()->Find("Panel/Accept");
        if (!accept) {
            std::fprintf(stderr, "probe: the policy screen has no Panel/Accept\n");
            return 1;
        }
        // Read while the policy is still up and kept for the output, so the printed point is the
        // one this run clicked to get to the level.
        const SDL_Point acceptPoint = probe.WindowPointOf(*accept);
        probe.Click(acceptPoint);
        auto& state = probe.Asset<Quorvel::GameRuntime::LevelState>("runtime/LevelState");
        auto& overlays = probe.Asset<Quorvel::UI::Overlays::OverlayProvider>("providers/OverlayProvider");
        auto& interaction = probe.Asset<Quorvel::Input::InteractionProvider>("providers/InteractionProvider");
        // All four must hold in the same frame: a level can count as started while the overlay or
        // the input lock still keeps touches from the field.
        if (!probe.StepUntil(
                [&] {
                    return probe.fx.Scenes().ActiveScene().Name() == "Level" &&
                           state.GetCurrentStatus() == Quorvel::GameRuntime::LevelStatus::Started &&
                           !overlays.Get()->IsOverlayEnabled().Value() &&
                           !dynamic_cast<Quorvel::Input::InteractionService&>(*interaction.Get()).IsLocked();
                },
                900)) {
            std::fprintf(stderr, "probe: Accept did not lead to the first level taking touches\n");
            return 1;
        }
        const auto* level = probe.Asset<Quorvel::GameRuntime::CurrentLevel>("runtime/CurrentLevel").Level();
        auto* field = probe.fx.Scenes().ActiveScene().FindObjectOfType<Quorvel::Field::FieldView>();
        std::string paths;
        for (const auto& animal : level->Animals()) {
            std::string path;
            for (const auto& cell : animal.Solution) {
                // Cells lie in the world, so they go through the main camera and not through a
                // canvas as the button does.
                auto screen = Engine::Camera::Main()->WorldToScreenPoint(field->GetPosition(cell));
                path += (path.empty() ? "" : ", ") + Point(probe.WindowPoint(screen.XY()));
            }
            // Builds the inner arrays, with a comma before all but the first. Points (1, 2) and
            // (3, 4) of one kind and (5, 6) of the next give [[1, 2], [3, 4]], [[5, 6]]; the
            // format string below adds the outer brackets.
            paths += (paths.empty() ? "[" : ", [") + path + "]";
        }
        // The result goes to stdout, while the failure messages above go to stderr with exit code
        // 1, so a caller can tell them apart.
        std::printf("{\"window\": [%d, %d], \"accept\": %s, \"level\": \"%s\", \"paths\": [%s]}\n", probe.width,
                    probe.height, Point(acceptPoint).c_str(), level->Name().c_str(), paths.c_str());
    }
    SDL_Quit();
    return result;
}
