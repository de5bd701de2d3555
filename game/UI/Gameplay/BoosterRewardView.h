#pragma once
// A booster counter of the victory screen. SetInitialView shows the count before the
// level's gift and fades the view in; AnimateRewardsFlight then flies one copy of the
// booster icon per booster given from a start point to the counter, each arrival
// adding one to the count, so the counter ends at the initial value plus the amount.
//
// Copy i (from 0) is made at once as an inactive child of this view, at the start
// point; it is activated and starts flying i × _nextRewardDelay seconds of game time
// later. It flies along a cubic Bézier curve from the start S to the counter's
// position T (taken when the flight is ordered) with both inner control points at
// K = T + t·(S − T) + (dx, 0, 0), at even speed, eased out-cubic, in _flyDuration
// seconds; it fades out over the last fifth, and on arrival the count goes up and the
// copy is deactivated (arrived copies stay as inactive children). t is a random float
// in [0.2, 0.8], and dx one in [−100·a, 100·a] with the swing a = Amplitude(t): the
// widest swing _amplitude for a curve bending halfway back, falling linearly to 1 at
// either end of t's range. Both come from the engine's seedable generator (t first,
// then dx, copy by copy), ends included.
//
// Every wait, fade and flight ends with this view: the waits take its destroy token,
// and each flight's tweens target its copy, a child of the view.
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Tasks/Task.h"
#include "engine/Tweens/Sequence.h"
#include "game/Data/Entities/BoosterType.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
class SceneObject;
class Text;
}  // namespace Engine

namespace Quorvel::UI::Gameplay {

class BoosterRewardView : public Engine::Component {
public:
    BoosterRewardView();

    Boosters::BoosterType Type() const { return _type; }
    void SetType(Boosters::BoosterType type) { _type = type; }

    void SetInitialView(int rewardValue);
    void AnimateRewardsFlight(Engine::Vector3 startPos, int amount);

    // The flight's geometry, for the view and its tests.
    static float Amplitude(float amplitude, float t);
    static Engine::Vector3 ControlPoint(Engine::Vector3 start, Engine::Vector3 target, float t, float dx);

    int Value() const { return _value; }

    void BindFields(Engine::FieldBinder& f) override;

private:
    Engine::Task<> StartFlight(Engine::Ref<Engine::SceneObject> copy, Engine::Tween flight, int index);
    void OnReachTarget(Engine::SceneObject& copy);
    void ShowValue();

    Engine::Ref<Engine::CanvasGroup> _fadeGroup;
    Engine::Ref<Engine::Text> _counterText;
    Engine::Ref<Engine::RectTransform> _targetRect;
    Engine::Ref<Engine::CanvasGroup> _flyingReward;
    float _flyDuration;
    float _nextRewardDelay;
    float _amplitude;
    Boosters::BoosterType _type = Boosters::BoosterType::Hint;
    int _value = 0;
};

}  // namespace Quorvel::UI::Gameplay
