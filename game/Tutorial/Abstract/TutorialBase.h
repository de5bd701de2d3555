#pragma once
// The main component of every tutorial template, the type a level names as its
// tutorial. Its lifetime ends when its scene object is destroyed: with its scene, or
// when the tutorial ends itself.
#include "game/Abstract/LifetimeComponent.h"
#include "game/Tutorial/Abstract/ITutorial.h"

namespace Quorvel::Tutorial::Abstract {

class TutorialBase : public Quorvel::Abstract::LifetimeComponent, public virtual ITutorial {
public:
    void SetView(UI::Gameplay::TutorialView& view) override = 0;
    Engine::Task<> Run() override = 0;
};

}  // namespace Quorvel::Tutorial::Abstract
