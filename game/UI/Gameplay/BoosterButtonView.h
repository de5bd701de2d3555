#pragma once
// A booster button of the in-level screen's booster strip, one per booster type: the
// count held on its badge, and one booster spent per click.
//
// On its first frame: a type not unlocked hides the button's object for the rest of
// the level. A start gift waiting for the type (taken, so it shows once) is counted
// up: the badge shows the count before the gift until no overlay is up (the level's
// loader or background has gone), then grows to _counterScale over half of
// _giftTime, shows the count with the gift at its peak and shrinks back over the other
// half. Only then (at once when there was no gift) is the button live: each click
// asks the service to use one booster (the service alone decides), and the badge
// follows the count, except while the level is Passed, so the end gifts credited at
// the pass never show on the in-level counter.
//
// The wait, the count-up and both subscriptions end with the button.
#include <memory>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Tasks/Task.h"
#include "game/Abstract/BaseProvider.h"
#include "game/Boosters/Abstract/IBoostersService.h"
#include "game/Data/Entities/BoosterType.h"
#include "game/UI/Overlays/Abstract/IOverlayService.h"

namespace Engine {
class Button;
class SceneObject;
class Text;
}  // namespace Engine
namespace Quorvel::GameRuntime {
class LevelState;
}

namespace Quorvel::UI::Gameplay {

class BoosterButtonView : public Engine::Component {
public:
    using BoostersProviderType = Quorvel::Abstract::BaseProvider<Boosters::Abstract::IBoostersService>;
    using OverlayProviderType = Quorvel::Abstract::BaseProvider<Overlays::Abstract::IOverlayService>;

    // For tests and tools: whether clicks spend boosters yet.
    bool IsLive() const { return _subscribed; }

    void BindFields(Engine::FieldBinder& f) override;

protected:
    void Start() override;

private:
    Engine::Task<> CountUp(int gift);
    void SubscribeOnEvents();
    void UpdateCounter(int count);
    void ShowCount(int count);

    BoostersProviderType* _boostersProvider = nullptr;
    OverlayProviderType* _overlayProvider = nullptr;
    GameRuntime::LevelState* _levelState = nullptr;
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::SceneObject> _counter;
    Engine::Ref<Engine::Text> _counterText;
    Boosters::BoosterType _type = Boosters::BoosterType::Hint;
    float _giftTime = 0;
    float _counterScale = 1;

    std::shared_ptr<Boosters::Abstract::IBoostersService> _service;
    bool _subscribed = false;
};

}  // namespace Quorvel::UI::Gameplay
