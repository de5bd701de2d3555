#pragma once
// A level's scripted tutorial as the tutorial provider hands it out. The tutorial
// view hands itself over with SetView when it is created; the provider starts Run,
// fire-and-forget, at the level's first Started.
#include "engine/Tasks/Task.h"
#include "game/Abstract/ILifetime.h"

namespace Quorvel::UI::Gameplay {
class TutorialView;
}

namespace Quorvel::Tutorial::Abstract {

class ITutorial : public virtual Quorvel::Abstract::ILifetime {
public:
    ~ITutorial() override = default;

    // Keeps the view and shows the tutorial's text on it.
    virtual void SetView(UI::Gameplay::TutorialView& view) = 0;
    virtual Engine::Task<> Run() = 0;
};

}  // namespace Quorvel::Tutorial::Abstract
