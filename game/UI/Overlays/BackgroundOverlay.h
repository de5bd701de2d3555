#pragma once
// The background overlay: a full-screen dim above the field and the in-level screen,
// below the pause, victory and defeat panels. The overlay service activates it before
// each show; at the end of a hide it deactivates its own object.
#include "game/Abstract/View.h"

namespace Quorvel::UI::Overlays {

class BackgroundOverlay : public Quorvel::Abstract::View {
protected:
    Engine::Task<> OnHidden() override;
};

}  // namespace Quorvel::UI::Overlays
