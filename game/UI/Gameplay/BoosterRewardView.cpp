/*
 * Turns a booster gift into icons that fly to a counter and raise it one by one. SetInitialView
 * has to come first, because it sets the _value that the arrivals add to. AnimateRewardsFlight
 * builds every copy and its paused sequence in one go, and StartFlight releases each after its own
 * delay. The last step of a sequence calls OnReachTarget, which updates the number. Until a
 * sequence is played, an UnstartedFlight guard is responsible for killing it.
 */
#include "game/UI/Gameplay/BoosterRewardView.h"

#include <cmath>
#include <string>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Random.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Tasks/TimeConversion.h"
#include "engine/Tasks/Waits.h"
#include "engine/Tweens/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UITweens.h"

ENGINE_REGISTER_COMPONENT(Quorvel::UI::Gameplay::BoosterRewardView)

namespace Quorvel::UI::Gameplay {

using Engine::Vector3;

namespace {
constexpr float FadeInTime = 0.5f;
constexpr float MinT = 0.2f;
constexpr float MaxT = 0.8f;
constexpr float SwingUnits = 100.f;
constexpr int PathResolution = 10;

// Kills a flight that never got to start (its wait was cancelled with the view).
struct UnstartedFlight {
    Engine::Tween flight;
    // Set just before Play; from then on the guard leaves the sequence to run to its end.
    bool started = false;
    ~UnstartedFlight() {
        if (!started) flight.Kill();
    }
};
}  // namespace

BoosterRewardView::BoosterRewardView() : _flyDuration(1), _nextRewardDelay(0.2f), _amplitude(5) {}

void BoosterRewardView::BindFields(Engine::FieldBinder& f) {
    f.Field("_fadeGroup", _fadeGroup);
    f.Field("_counterText", _counterText);
    f.Field("_targetRect", _targetRect);
    f.Field("_flyingReward", _flyingReward);
    f.Field("_flyDuration", _flyDuration);
    f.Field("_nextRewardDelay", _nextRewardDelay);
    f.Field("_amplitude", _amplitude);
    f.Field("Type", _type);
}

float BoosterRewardView::Amplitude(float amplitude, float t) {
    // The 0.3 is half the width of the range from MinT to MaxT, so the three must change together.
    // With an amplitude of 5, t = 0.5 gives 5, t = 0.35 gives 3 and t = 0.2 gives 1.
    return amplitude - (std::fabs(0.5f - t) / 0.3f) * (amplitude - 1);
}

Vector3 BoosterRewardView::ControlPoint(Vector3 start, Vector3 target, float t, float dx) {
    // t runs from the target (0) back to the start (1). From x = 0 to x = 100 with t = 0.25 and dx
    // = 40, the point lies at 100 - 25 + 40 = 115.
    return target + (start - target) * t + Vector3(dx, 0, 0);
}

void BoosterRewardView::ShowValue() {
    if (auto* text = _counterText.Get()) text->SetText(std::to_string(_value));
}

void BoosterRewardView::SetInitialView(int rewardValue) {
    _value = rewardValue;
    ShowValue();
    if (auto* group = _fadeGroup.Get()) {
        // The alpha is cleared first so that the fade has a full way to go from 0 to 1.
        group->SetAlpha(0);
        Engine::Tweens::Fade(*group, 1.f, FadeInTime);
    }
}

void BoosterRewardView::AnimateRewardsFlight(Vector3 startPos, int amount) {
    // Both references are checked before the loop, so a missing one throws before any copy exists,
    // even for an amount of 0.
    if (!_flyingReward) throw std::logic_error("BoosterRewardView \"" + GetSceneObject().Name() + "\" has no _flyingReward");
    if (!_targetRect) throw std::logic_error("BoosterRewardView \"" + GetSceneObject().Name() + "\" has no _targetRect");
    Engine::Ref<BoosterRewardView> self(this);
    for (int i = 0; i < amount; ++i) {
        Engine::CanvasGroup* group = Engine::Instantiate(*_flyingReward, &GetSceneObject());
        Engine::SceneObject& copy = group->GetSceneObject();
        copy.SetActive(false);
        // An inactive copy's rect has not placed its transform yet; binding it first keeps
        // the start point from being overwritten when the copy is activated.
        if (auto* rect = copy.GetComponent<Engine::RectTransform>()) rect->Sync();
        copy.GetTransform().SetPosition(startPos);
        const Vector3 target = _targetRect->GetTransform().Position();
        // t has to be drawn before dx, since the range of dx depends on it through the swing. With
        // _amplitude at 5, t = 0.5 allows dx from -500 to 500, and t = 0.2 only from -100 to 100.
        const float t = Engine::Random::Range(MinT, MaxT);
        const float a = Amplitude(_amplitude, t);
        const float dx = Engine::Random::Range(-SwingUnits * a, SwingUnits * a);
        const Vector3 k = ControlPoint(startPos, target, t, dx);

        Engine::Sequence flight = Engine::Tweens::CreateSequence();
        // Kept paused while the copy waits its turn; StartFlight plays it.
        flight.Pause();
        // The list holds the end point and then the two control points. The start is not in it:
        // the curve leaves from the position given to the copy above.
        flight.Append(Engine::Tweens::Path(copy.GetTransform(), {target, k, k}, _flyDuration,
                                           Engine::PathType::CubicBezier, PathResolution)
                          .SetEase(Engine::Ease::OutCubic));
        // Joined, so it runs beside the path: in a flight of 1 second the copy stays opaque for
        // 0.8 and fades over the last 0.2, and both end together.
        flight.Join(Engine::Tweens::CreateSequence()
                        .AppendInterval(0.8f * _flyDuration)
                        .Append(Engine::Tweens::Fade(*group, 0.f, 0.2f * _flyDuration)));
        Engine::Ref<Engine::SceneObject> copyRef(copy);
        flight.AppendCallback([self, copyRef] {
            if (auto* me = self.Get(); me && copyRef) me->OnReachTarget(*copyRef);
        });
        flight.SetTarget(copy);
        StartFlight(copyRef, flight, i).Forget();
    }
}

Engine::Task<> BoosterRewardView::StartFlight(Engine::Ref<Engine::SceneObject> copy, Engine::Tween flight, int index) {
    // Made before the wait, so leaving by cancellation or by the early return below kills the
    // paused sequence.
    UnstartedFlight guard{flight};
    // Copy 0 has no delay; with a _nextRewardDelay of 0.2, copy 3 starts after 0.6 seconds.
    co_await Engine::Delay(Engine::TimeSpanFromSeconds(static_cast<double>(_nextRewardDelay * index)),
                           DestroyCancellationToken());
    if (!copy) co_return;
    copy->SetActive(true);
    guard.started = true;
    flight.Play();
}

void BoosterRewardView::OnReachTarget(Engine::SceneObject& copy) {
    // Counts one per arrival: a view set to 4 that receives 3 copies ends at 7.
    ++_value;
    ShowValue();
    copy.SetActive(false);
}

}  // namespace Quorvel::UI::Gameplay
