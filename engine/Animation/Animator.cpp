/*
 * Runs a state machine whose states, transitions and parameters are defined by the controller,
 * while the animator holds the current state index, its clip time and the parameter values. Step
 * advances time, lets TryTransition pick at most one transition, then ApplyCurrent poses the
 * object from the state's clip. The parameter setters store a value and call AfterParameterChange,
 * which may run the same transition code late in a frame. Values match controller parameters by
 * index, so changing the controller rebuilds them.
 */
#include "engine/Animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Animation/AnimationClip.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Animation/AnimatorSystem.h"
#include "engine/Core/FieldBinder.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Animator)

using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::ConditionMode;

// Bytes are read as unsigned char so that non-ASCII names hash the same whether or not char is
// signed. The multiplication wraps at 32 bits, and the final cast means valid ids can be negative.
int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

bool AnimatorStateInfo::IsName(std::string_view name) const { return Animator::StringToHash(name) == shortNameHash; }


void Animator::BindFields(FieldBinder& f) {
    f.Field("controller", _controller);
    f.Field("speed", _speed);
}

void Animator::OnEnable() {
    // Filled only when still empty, so values set earlier survive disabling and enabling. This
    // comes before Enter, which may read a parameter for the cycle offset.
    if (_values.empty()) ResetParameters();
    if (_controller && !_controller->States().empty()) Enter(_controller->DefaultStateIndex());
    AnimatorSystem::Current().Add(*this);
}

void Animator::OnDisable() {
    // The system is not touched when there is no current frame loop, as can happen during
    // teardown.
    if (FrameLoop::HasCurrent()) AnimatorSystem::Current().Remove(*this);
}

void Animator::SetController(AnimatorController* controller) {
    _controller = controller;
    ResetParameters();
    // The old index means nothing in the new controller; -1 marks that no state has been entered,
    // and stays if the controller is null or has no states.
    _state = -1;
    if (_controller && !_controller->States().empty()) Enter(_controller->DefaultStateIndex());
}

void Animator::ResetParameters() {
    _values.clear();
    if (!_controller) return;
    // Triggers start cleared whatever default the controller gives them.
    for (auto& p : _controller->Parameters()) _values.push_back(p.kind == Type::Trigger ? 0.f : p.defaultValue);
}

int Animator::Param(int hash, const char* what) const {
    int i = _controller ? _controller->ParameterIndex(hash) : -1;
    // The size check covers a controller whose parameter list has grown since the values were
    // filled.
    if (i < 0 || i >= static_cast<int>(_values.size())) {
        Log::Warning("{}: {}: parameter (hash {}) does not exist", GetSceneObject().Name(), what, hash);
        return -1;
    }
    return i;
}

void Animator::SetTrigger(int id) {
    if (int i = Param(id, "SetTrigger"); i >= 0) {
        _values[i] = 1;
        AfterParameterChange();
    }
}
void Animator::ResetTrigger(int id) {
    if (int i = Param(id, "ResetTrigger"); i >= 0) _values[i] = 0;
}
void Animator::SetBool(int id, bool v) {
    if (int i = Param(id, "SetBool"); i >= 0) {
        _values[i] = v ? 1.f : 0.f;
        AfterParameterChange();
    }
}
void Animator::SetInteger(int id, int v) {
    if (int i = Param(id, "SetInteger"); i >= 0) {
        _values[i] = static_cast<float>(v);
        AfterParameterChange();
    }
}
void Animator::SetFloat(int id, float v) {
    if (int i = Param(id, "SetFloat"); i >= 0) {
        _values[i] = v;
        AfterParameterChange();
    }
}
bool Animator::GetBool(int id) const {
    int i = Param(id, "GetBool");
    return i >= 0 && _values[i] != 0;
}
int Animator::GetInteger(int id) const {
    int i = Param(id, "GetInteger");
    // Integers are stored as floats, so reading rounds to the nearest: 2.6 reads as 3.
    return i >= 0 ? static_cast<int>(std::lround(_values[i])) : 0;
}
float Animator::GetFloat(int id) const {
    int i = Param(id, "GetFloat");
    return i >= 0 ? _values[i] : 0.f;
}

float Animator::ClipLength() const {
    if (!_controller || _state < 0) return 0;
    auto* clip = _controller->States()[_state].clip;
    return clip ? clip->Length() : 0.f;
}

float Animator::StateSpeed() const {
    if (!_controller || _state < 0) return 1;
    auto& s = _controller->States()[_state];
    float speed = s.speed;
    // The parameter scales the state's speed: speed 2 with a parameter of 0.5 gives 1, and a
    // parameter of 0 freezes the state.
    if (s.speedParameterIndex >= 0 && s.speedParameterIndex < static_cast<int>(_values.size()))
        speed *= _values[s.speedParameterIndex];
    return speed;
}

// The state index must be set before ClipLength is called, as that reads it. The offset is a
// fraction of the clip, so 0.25 in a 2-second clip starts at 0.5 seconds. A cycle offset parameter
// replaces the state's own offset instead of scaling it.
void Animator::Enter(int state) {
    _state = state;
    auto& s = _controller->States()[state];
    float offset = s.cycleOffset;
    if (s.cycleOffsetParameterIndex >= 0 && s.cycleOffsetParameterIndex < static_cast<int>(_values.size()))
        offset = _values[s.cycleOffsetParameterIndex];
    _time = offset * ClipLength();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer != 0) throw std::out_of_range("layer: only layer 0 exists, got " + std::to_string(layer));
    AnimatorStateInfo info;
    if (!_controller || _state < 0) return info;
    auto& s = _controller->States()[_state];
    float length = ClipLength();
    float speed = StateSpeed();
    info.shortNameHash = s.hash;
    info.loop = s.loop;
    info.speed = speed;
    // A 1-second clip at speed -2 reports 0.5 seconds; at speed 0 the plain clip length is
    // returned, avoiding a division by zero.
    info.length = (speed != 0) ? length / std::fabs(speed) : length;
    info.normalizedTime = length > 0 ? _time / length : 0.f;
    return info;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    int i = _controller ? _controller->StateIndex(stateName) : -1;
    if (i < 0) {
        Log::Warning("{}: Play: no state '{}'", GetSceneObject().Name(), stateName);
        return;
    }
    // Sets state and time directly, bypassing transitions, triggers and the cycle offset. The clip
    // is not applied here.
    _state = i;
    _time = normalizedTime * ClipLength();
}

bool Animator::ConditionsHold(int transition) const {
    auto& t = _controller->Transitions()[transition];
    for (auto& c : t.conditions) {
        // A condition whose parameter was not resolved never holds, which blocks the whole
        // transition.
        if (c.parameterIndex < 0) return false;
        float v = _values[c.parameterIndex];
        bool ok = false;
        switch (c.kind) {
            case Mode::If: ok = v != 0; break;
            case Mode::IfNot: ok = v == 0; break;
            // Both sides are rounded, so equality is tested on whole numbers despite the float
            // storage.
            case Mode::Equals: ok = std::lround(v) == std::lround(c.threshold); break;
            case Mode::NotEqual: ok = std::lround(v) != std::lround(c.threshold); break;
            case Mode::Greater: ok = v > c.threshold; break;
            case Mode::Less: ok = v < c.threshold; break;
        }
        if (!ok) return false;
    }
    if (t.hasExitTime) {
        float length = ClipLength();
        // A state without a clip, or with one of zero length, counts as finished, so exit times up
        // to 1 pass at once. Time is not wrapped, so in a looping state an exit time of 2.5 is
        // reached halfway through the third cycle.
        float normalized = length > 0 ? _time / length : 1.f;
        if (normalized < t.exitTime) return false;
    }
    return true;
}

bool Animator::TryTransition() {
    auto& transitions = _controller->Transitions();
    int chosen = -1;
    // The first pass looks only at transitions from any state (negative fromIndex), the second
    // only at those leaving the current state. The first whose conditions hold wins.
    for (int pass = 0; pass < 2 && chosen < 0; ++pass) {
        for (std::size_t i = 0; i < transitions.size(); ++i) {
            auto& t = transitions[i];
            if (t.toIndex < 0) continue;
            bool any = t.fromIndex < 0;
            if (pass == 0 ? !any : (any || t.fromIndex != _state)) continue;
            // Without this, an any-state transition whose condition stays true would restart its
            // own target on every step.
            if (any && t.toIndex == _state && !t.canTransitionToSelf) continue;
            if (ConditionsHold(static_cast<int>(i))) {
                chosen = static_cast<int>(i);
                break;
            }
        }
    }
    if (chosen < 0) return false;
    // The state being left shows where it got to, so nothing stops half-way
    // between two keys (an ended show stays fully shown).
    ApplyCurrent();
    auto& t = transitions[chosen];
    // Only triggers tested by the chosen transition are consumed; others stay set for a later one.
    for (auto& c : t.conditions)
        if (c.parameterIndex >= 0 && _controller->Parameters()[c.parameterIndex].kind == Type::Trigger) _values[c.parameterIndex] = 0;
    Enter(t.toIndex);
    return true;
}

void Animator::AfterParameterChange() {
    // Changed after this frame's Animators phase (late update, rendering, end-of-frame
    // continuations, destroys): take the transition now, so the next frame reads the
    // new state as it would after a change made earlier in the frame.
    if (!_controller || _controller->States().empty() || !IsActiveAndEnabled()) return;
    if (!FrameLoop::HasCurrent()) return;
    auto& loop = FrameLoop::Current();
    // Up to and including the Animators phase, and outside a frame, the change is left for Step to
    // pick up.
    if (!loop.InFrame() || loop.CurrentPhase() <= FramePhase::Animators) return;
    if (_state < 0) Enter(_controller->DefaultStateIndex());
    if (TryTransition()) ApplyCurrent();
}

void Animator::Step(float dt) {
    if (!_controller || _controller->States().empty()) return;
    if (_state < 0) Enter(_controller->DefaultStateIndex());
    // Time moves before transitions are tested, so exit times see this frame's progress, while a
    // newly entered state starts exactly at its offset.
    _time += dt * _speed * StateSpeed();
    TryTransition();
    ApplyCurrent();
}

// Callers must make sure that a controller is set and _state is a valid index.
void Animator::ApplyCurrent() {
    auto& state = _controller->States()[_state];
    if (!state.clip) return;
    float length = state.clip->Length();
    float t = _time;
    if (length > 0) {
        if (state.loop) {
            // fmod keeps the sign of the time, so playing backwards needs the correction: -0.5 in
            // a 2-second clip becomes 1.5.
            t = std::fmod(_time, length);
            if (t < 0) t += length;
        } else {
            // Only the sampled time is clamped; _time runs on, so the normalised time can pass 1
            // and later exit times can still be reached.
            t = std::clamp(_time, 0.f, length);
        }
    }
    state.clip->Apply(GetSceneObject(), t);
}

}  // namespace Engine
