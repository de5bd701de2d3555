/*
 * Binds a state machine's authored fields, then derives from them the hashes, indices and enum
 * kinds. BindFields touches just the strings and numbers that are stored; Resolve computes the
 * rest, and OnEnable runs it. Until Resolve has run, hashes are 0, parameter indices are -1 and
 * the kinds hold their defaults. Parameters, states or transitions changed later need another
 * Resolve.
 */
#include "engine/Animation/AnimatorController.h"

#include "engine/Animation/AnimationClip.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/FieldBinder.h"
#include "engine/Core/Log.h"
#include "engine/Core/TypeRegistry.h"

namespace Engine {

ENGINE_REGISTER_ASSET(AnimatorController)

void AnimatorController::Parameter::BindFields(FieldBinder& f) {
    f.Field("name", name);
    f.Field("type", type);
    f.Field("default", defaultValue);
}

void AnimatorController::State::BindFields(FieldBinder& f) {
    f.Field("name", name);
    f.Field("clip", clip);
    f.Field("loop", loop);
    f.Field("speed", speed);
    f.Field("speedParameter", speedParameter);
    f.Field("cycleOffset", cycleOffset);
    f.Field("cycleOffsetParameter", cycleOffsetParameter);
}

void AnimatorController::Condition::BindFields(FieldBinder& f) {
    f.Field("parameter", parameter);
    f.Field("mode", mode);
    f.Field("threshold", threshold);
}

void AnimatorController::Transition::BindFields(FieldBinder& f) {
    f.Field("from", from);
    f.Field("to", to);
    f.Field("conditions", conditions);
    f.Field("hasExitTime", hasExitTime);
    f.Field("exitTime", exitTime);
    f.Field("canTransitionToSelf", canTransitionToSelf);
}

void AnimatorController::BindFields(FieldBinder& f) {
    f.Field("parameters", _parameters);
    f.Field("defaultState", _defaultState);
    f.Field("states", _states);
    f.Field("transitions", _transitions);
}

// Exact, case-sensitive linear search; with duplicate names the first state wins. Returns -1 when
// nothing matches.
int AnimatorController::StateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Compares the hashes stored by Resolve, not the names, so it finds nothing useful before the
// parameters have been hashed.
int AnimatorController::ParameterIndex(int hash) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}

void AnimatorController::Resolve() {
    // An empty name means the optional parameter is not used and gives -1 silently. An unknown
    // name is logged and gives -1 too, so the log is what tells the two apart.
    auto paramIndex = [&](const std::string& name, const char* where) {
        if (name.empty()) return -1;
        int i = ParameterIndex(Animator::StringToHash(name));
        if (i < 0) Log::Error("{}: {}: no parameter '{}'", Id(), where, name);
        return i;
    };
    // Parameters come first because paramIndex searches their hashes, which the state and
    // transition loops below rely on.
    for (auto& p : _parameters) {
        p.hash = Animator::StringToHash(p.name);
        if (p.type == "Trigger") p.kind = ParameterType::Trigger;
        else if (p.type == "Bool") p.kind = ParameterType::Bool;
        else if (p.type == "Int") p.kind = ParameterType::Int;
        else if (p.type == "Float") p.kind = ParameterType::Float;
        else Log::Error("{}: parameters: '{}' has unknown type '{}'", Id(), p.name, p.type);
    }
    for (auto& s : _states) {
        s.hash = Animator::StringToHash(s.name);
        s.speedParameterIndex = paramIndex(s.speedParameter, "states.speedParameter");
        s.cycleOffsetParameterIndex = paramIndex(s.cycleOffsetParameter, "states.cycleOffsetParameter");
    }
    // Set afresh on each run, so a repeated Resolve does not keep an old result. The index is 0
    // even when there are no states at all.
    _defaultIndex = 0;
    if (!_defaultState.empty()) {
        _defaultIndex = StateIndex(_defaultState);
        if (_defaultIndex < 0) {
            Log::Error("{}: defaultState: no state '{}'", Id(), _defaultState);
            _defaultIndex = 0;
        }
    }
    for (auto& t : _transitions) {
        t.fromIndex = (t.from == "Any" || t.from.empty()) ? -1 : StateIndex(t.from);
        if (t.from != "Any" && !t.from.empty() && t.fromIndex < 0) Log::Error("{}: transitions: no state '{}'", Id(), t.from);
        // The target has no wildcard: an empty name is looked up like any other. With states Idle
        // and Shown, a transition from "Any" to "Shown" gets fromIndex -1 and toIndex 1.
        t.toIndex = StateIndex(t.to);
        if (t.toIndex < 0) Log::Error("{}: transitions: no state '{}'", Id(), t.to);
        for (auto& c : t.conditions) {
            c.parameterIndex = paramIndex(c.parameter, "transitions.conditions");
            if (c.mode == "If") c.kind = ConditionMode::If;
            else if (c.mode == "IfNot") c.kind = ConditionMode::IfNot;
            else if (c.mode == "Equals") c.kind = ConditionMode::Equals;
            else if (c.mode == "NotEqual") c.kind = ConditionMode::NotEqual;
            else if (c.mode == "Greater") c.kind = ConditionMode::Greater;
            else if (c.mode == "Less") c.kind = ConditionMode::Less;
            else Log::Error("{}: transitions: unknown condition mode '{}'", Id(), c.mode);
        }
    }
}

}  // namespace Engine
