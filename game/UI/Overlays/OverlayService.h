#pragma once
// The run-long holder of both overlays (IOverlayService.h). It watches the level
// status from its construction: each Started hides the loader and the background
// where they are up. The status hands a new subscriber its current value, so a
// service made while a level is Started handles that Started at once.
//
// The overlays are scene components of persistent canvases and are held by Ref; a
// completion step runs only when its transition completes (never after a newer one
// cancelled it, nor after the service is disposed). Transitions run in the frame's
// wait update point (View.h).
#include <memory>

#include "engine/Core/Ref.h"
#include "engine/Rx/ReactiveProperty.h"
#include "game/Abstract/Lifetime.h"
#include "game/UI/Overlays/Abstract/IOverlayService.h"

namespace Quorvel::GameRuntime {
class LevelState;
}

namespace Quorvel::UI::Overlays {

class OverlayService final : public Quorvel::Abstract::Lifetime, public Abstract::IOverlayService {
public:
    explicit OverlayService(GameRuntime::LevelState& levelState);
    ~OverlayService() override;

    const Engine::IReadOnlyReactiveProperty<bool>& IsOverlayEnabled() const override { return *_isOverlayEnabled; }
    void SetBackground(BackgroundOverlay& backgroundOverlay) override;
    void SetLoader(LoaderOverlay& loader) override;
    void ShowBackground() override;
    void HideBackground() override;
    [[nodiscard]] Engine::Task<> ShowPolicy() override;

private:
    void HandleGameStarted();

    // Shared with the completion steps, which may end after the service.
    std::shared_ptr<Engine::ReactiveProperty<bool>> _isOverlayEnabled;
    Engine::Ref<BackgroundOverlay> _background;
    Engine::Ref<LoaderOverlay> _loader;
};

}  // namespace Quorvel::UI::Overlays
