#pragma once
// Hands out the current level's tutorial. The first Get in a level scene instantiates
// the level's tutorial template as a root of that scene and starts the tutorial's Run
// at the level's first Started (at once when the level is Started already); later
// calls return the same tutorial while it lives. A level without a tutorial gets none.
// The tutorial is a scene component, so what Get hands out is a checked handle: it
// forwards through a Ref, and a call after the tutorial is gone throws instead of
// touching freed memory. Nothing is saved: each load of a level scene makes and runs
// its tutorial afresh.
#include <memory>

#include "engine/Core/Ref.h"
#include "game/Abstract/BaseProvider.h"
#include "game/Tutorial/Abstract/ITutorial.h"

namespace Quorvel::GameRuntime {
class CurrentLevel;
class LevelState;
}  // namespace Quorvel::GameRuntime

namespace Quorvel::Tutorial {

namespace Abstract {
class TutorialBase;
}

class TutorialProvider : public Quorvel::Abstract::BaseProvider<Abstract::ITutorial> {
public:
    // Null when the current level has no tutorial.
    std::shared_ptr<Abstract::ITutorial> Get() override;

    // The live tutorial instance, or null.
    Abstract::TutorialBase* Tutorial() const { return _tutorial.Get(); }

    void BindFields(Engine::FieldBinder& f) override;

private:
    GameRuntime::CurrentLevel* _currentLevel = nullptr;
    GameRuntime::LevelState* _levelState = nullptr;
    Engine::Ref<Abstract::TutorialBase> _tutorial;
    std::shared_ptr<Abstract::ITutorial> _handle;
};

}  // namespace Quorvel::Tutorial
