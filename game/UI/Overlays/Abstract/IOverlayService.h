#pragma once
// The overlays above every scene: the loader (with the policy screen inside it) and
// the background that dims a level behind the pause, victory and defeat screens and
// covers the scene load between levels.
//
// IsOverlayEnabled is true while an overlay is up: from the loader's hand-over to the
// end of its hide at the first Started, and from the end of a background show to the
// end of the next background hide. A transition cut by a newer one of the same
// overlay leaves the flag to the newer one.
//
// Screens raise and drop the background; none of these calls waits for the animation:
//     _overlayProvider->Get()->ShowBackground();   // when a pause/victory/defeat screen opens
//     _overlayProvider->Get()->HideBackground();   // pause resume or restart
// Every Started hides whatever overlay is up, so nothing hides it after a level load.
#include "engine/Rx/IReadOnlyReactiveProperty.h"
#include "engine/Tasks/Task.h"
#include "game/Abstract/ILifetime.h"

namespace Quorvel::UI::Overlays {
class BackgroundOverlay;
class LoaderOverlay;
}  // namespace Quorvel::UI::Overlays

namespace Quorvel::UI::Overlays::Abstract {

class IOverlayService : public virtual Quorvel::Abstract::ILifetime {
public:
    ~IOverlayService() override = default;

    // Whether an overlay is up (read only; the booster button waits for false).
    virtual const Engine::IReadOnlyReactiveProperty<bool>& IsOverlayEnabled() const = 0;
    // The background canvas hands over its overlay.
    virtual void SetBackground(BackgroundOverlay& backgroundOverlay) = 0;
    // The loader canvas hands over its overlay: the loader is up from now on.
    virtual void SetLoader(LoaderOverlay& loader) = 0;
    // Activates the background and starts its show; the flag turns true when it ends.
    virtual void ShowBackground() = 0;
    // Starts the background's hide; the flag turns false when it ends (at once for
    // a background that is not up).
    virtual void HideBackground() = 0;
    // Shows the policy screen; completes at the next click of its accept button.
    [[nodiscard]] virtual Engine::Task<> ShowPolicy() = 0;
};

}  // namespace Quorvel::UI::Overlays::Abstract
