/*
 * Steps a body up and down and tilts it from side to side in two endless coroutines. Run starts
 * both on one shared cancellation source, and StopRoutines ends both through it. The bob changes
 * only the position and the rock only the rotation, so they need no order between them.
 */
#include "game/Field/AnimalRun.h"

#include <cmath>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Transform.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Tasks/Waits.h"

ENGINE_REGISTER_COMPONENT(Quorvel::Field::AnimalRun)

namespace Quorvel::Field {

namespace {

constexpr double Pi = 3.14159265358979323846;

// A wait of game seconds, as a coroutine routine waits: it ends at the first update
// point at which that much game time has passed.
Engine::Task<> WaitSeconds(double seconds, Engine::CancellationToken token) {
    // The end is counted from the call, so time overshot by a long frame is not made up in the
    // next wait.
    const double end = Engine::Time::GameTime() + seconds;
    co_await Engine::WaitUntil([end] { return Engine::Time::GameTime() >= end; }, token);
}

// The angle is in degrees. The changed pair need not have length 1, because atan2 uses only the
// ratio: from 0 degrees, an amount of 0.008 gives 2 * atan2(0.008, 1), about 0.92 degrees.
void AddToQuaternionZ(Engine::Transform& t, float amount) {
    const double half = t.LocalRotation() * Pi / 360.0;
    const double z = std::sin(half) + amount, w = std::cos(half);
    t.SetLocalRotation(static_cast<float>(2.0 * std::atan2(z, w) * 180.0 / Pi));
}

}  // namespace

void AnimalRun::BindFields(Engine::FieldBinder& f) {
    f.Field("_running", _running);
    f.Field("_timeStepUp", _timeStepUp);
    f.Field("_timeStepDown", _timeStepDown);
    f.Field("_countStepUp", _countStepUp);
    f.Field("_countStepDown", _countStepDown);
    f.Field("_stepDistance", _stepDistance);
    f.Field("_rotating", _rotating);
    f.Field("_timeRotate", _timeRotate);
    f.Field("_countStepRotate", _countStepRotate);
    f.Field("_stepDistanceRotate", _stepDistanceRotate);
}

void AnimalRun::Awake() { _initialPosition = GetTransform().LocalPosition(); }

void AnimalRun::Run() {
    if (!IsActiveAndEnabled()) return;
    // Without this a second Run would leave two bobs adding their steps to the same position.
    StopRoutines();
    _routines = std::make_unique<Engine::CancellationTokenSource>();
    if (_running) Bob(_routines->Token()).Forget();
    if (_rotating) Rock(_routines->Token()).Forget();
}

void AnimalRun::StopRoutines() {
    if (!_routines) return;
    // The member is emptied before the cancel, so IsRunning is already false for whatever the
    // cancel sets off.
    auto routines = std::move(_routines);
    routines->Cancel();
}

void AnimalRun::OnDisable() { StopRoutines(); }
void AnimalRun::OnDestroy() { StopRoutines(); }

Engine::Task<> AnimalRun::Bob(Engine::CancellationToken token) {
    auto& t = GetTransform();
    for (;;) {
        auto p = t.LocalPosition();
        // Each cycle starts from the height stored in Awake, so rounding or unequal up and down
        // steps cannot add up to a drift.
        t.SetLocalPosition({p.x, _initialPosition.y, p.z});
        for (float i = 0; i < _countStepUp; ++i) {
            // The speed is read again for each step, so SetSpeed acts from the next wait on. The
            // rock does not use it.
            co_await WaitSeconds(_timeStepUp / _speedModifier, token);
            p = t.LocalPosition();
            t.SetLocalPosition({p.x, p.y + _stepDistance, p.z});
        }
        for (float i = 0; i < _countStepDown; ++i) {
            co_await WaitSeconds(_timeStepDown / _speedModifier, token);
            p = t.LocalPosition();
            t.SetLocalPosition({p.x, p.y - _stepDistance, p.z});
        }
    }
}

Engine::Task<> AnimalRun::Rock(Engine::CancellationToken token) {
    auto& t = GetTransform();
    const double wait = _timeRotate;
    // Half a swing first, so that the full swings below are centred on the starting angle: with 4
    // steps it goes 4 one way, then 8 back and 8 forth.
    for (int i = 0; i < _countStepRotate; ++i) {
        co_await WaitSeconds(wait, token);
        AddToQuaternionZ(t, _stepDistanceRotate);
    }
    for (;;) {
        for (int i = 0; i < 2 * _countStepRotate; ++i) {
            co_await WaitSeconds(wait, token);
            AddToQuaternionZ(t, -_stepDistanceRotate);
        }
        for (int i = 0; i < 2 * _countStepRotate; ++i) {
            co_await WaitSeconds(wait, token);
            AddToQuaternionZ(t, _stepDistanceRotate);
        }
    }
}

}  // namespace Quorvel::Field
