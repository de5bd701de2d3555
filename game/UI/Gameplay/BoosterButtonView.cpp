/*
 * Shows one booster's count and spends a booster per click. Start either hides the button, makes
 * it live at once or hands over to CountUp, whose tween sequence makes it live at its end. Both
 * live paths meet in SubscribeOnEvents, which needs the _service that Start has fetched. After
 * that, changes of the count reach the badge through UpdateCounter, while the count-up writes it
 * directly through ShowCount.
 */
#include "game/UI/Gameplay/BoosterButtonView.h"
#include "game/Abstract/Require.h"

#include <string>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Rx/AddTo.h"
#include "engine/Tasks/FirstValueAsync.h"
#include "engine/Tweens/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/GameRuntime/LevelState.h"

ENGINE_REGISTER_COMPONENT(Quorvel::UI::Gameplay::BoosterButtonView)

namespace Quorvel::UI::Gameplay {

void BoosterButtonView::BindFields(Engine::FieldBinder& f) {
    f.Field("_boostersProvider", _boostersProvider);
    f.Field("_overlayProvider", _overlayProvider);
    f.Field("_levelState", _levelState);
    f.Field("_button", _button);
    f.Field("_counter", _counter);
    f.Field("_counterText", _counterText);
    f.Field("_type", _type);
    f.Field("_giftTime", _giftTime);
    f.Field("_counterScale", _counterScale);
}

void BoosterButtonView::Start() {
    _service = ::Quorvel::Abstract::Require(_boostersProvider, "_boostersProvider")->Get();
    // A type that is not active returns before its gift is read, and its button never subscribes.
    if (!_service->IsBoosterActive(_type)) {
        GetSceneObject().SetActive(false);
        return;
    }
    const int gift = _service->GetBoosterGift(_type);
    if (gift < 1)
        SubscribeOnEvents();
    else
        CountUp(gift).Forget();
}

Engine::Task<> BoosterButtonView::CountUp(int gift) {
    // The service's count already includes the gift: with 5 boosters of which 3 are the gift, the
    // badge shows 2 first and 5 at the peak.
    const int count = _service->BoosterCounts().at(_type)->Value();
    ShowCount(count - gift);
    auto overlays = ::Quorvel::Abstract::Require(_overlayProvider, "_overlayProvider")->Get();
    co_await Engine::FirstValueAsync(overlays->IsOverlayEnabled().AsObservable(), [](const bool& up) { return !up; },
                                     DestroyCancellationToken());
    // The wait can span many frames, so the badge is checked after it and before a reference to it
    // is taken.
    if (!_counter) co_return;
    Engine::Transform& badge = _counter->GetTransform();
    // Growing and shrinking share the time equally: a _giftTime of 0.6 gives 0.3 seconds each.
    const float half = _giftTime * 0.5f;
    Engine::Ref<BoosterButtonView> self(this);
    Engine::Sequence sequence = Engine::Tweens::CreateSequence();
    sequence.Append(Engine::Tweens::Scale(badge, _counterScale, half).SetEase(Engine::Ease::Linear));
    sequence.AppendCallback([self, count] {
        if (auto* me = self.Get()) me->ShowCount(count);
    });
    sequence.Append(Engine::Tweens::Scale(badge, 1.f, half).SetEase(Engine::Ease::Linear));
    sequence.AppendCallback([self] {
        if (auto* me = self.Get()) me->SubscribeOnEvents();
    });
    // Killed with the badge, which goes with the button.
    sequence.SetTarget(*_counter);
}

void BoosterButtonView::SubscribeOnEvents() {
    // A second pass would add a second click listener, and each click would then ask for two
    // boosters.
    if (_subscribed) return;
    _subscribed = true;
    std::shared_ptr<Boosters::Abstract::IBoostersService> service = _service;
    const Boosters::BoosterType type = _type;
    if (auto* button = _button.Get())
        Engine::AddTo(button->OnClickAsObservable().Subscribe([service, type](const Engine::Unit&) {
            service->UseBooster(type).Forget();
        }),
                      *this);
    Engine::Ref<BoosterButtonView> self(this);
    Engine::AddTo(_service->BoosterCounts().at(_type)->AsObservable().Subscribe([self](const int& count) {
        if (auto* me = self.Get()) me->UpdateCounter(count);
    }),
                  *this);
}

void BoosterButtonView::UpdateCounter(int count) {
    // Without a _levelState the count is shown whatever the level's status.
    if (_levelState && _levelState->GetCurrentStatus() == GameRuntime::LevelStatus::Passed) return;
    ShowCount(count);
}

void BoosterButtonView::ShowCount(int count) {
    if (auto* text = _counterText.Get()) text->SetText(std::to_string(count));
}

}  // namespace Quorvel::UI::Gameplay
