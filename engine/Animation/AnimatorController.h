#pragma once
// AnimatorController: a JSON asset ("type": "AnimatorController") with one layer of
// states, no blending.
//
//   { "type": "AnimatorController",
//     "parameters": [ { "name": "Show", "type": "Trigger" }, { "name": "State", "type": "Int", "default": 0 },
//                     { "name": "Speed", "type": "Float", "default": 1 }, { "name": "Offset", "type": "Float" } ],
//     "defaultState": "Idle",
//     "states": [ { "name": "Idle", "clip": "animators/clips/Idle", "loop": true,
//                   "speed": 1, "speedParameter": "Speed", "cycleOffsetParameter": "Offset" },
//                 { "name": "Shown", "clip": "animators/clips/Show" } ],
//     "transitions": [
//       { "from": "Any", "to": "Shown", "conditions": [ { "parameter": "Show", "mode": "If" } ] },
//       { "from": "Shown", "to": "Idle", "hasExitTime": true, "exitTime": 1 },
//       { "from": "Idle", "to": "Run", "conditions": [ { "parameter": "State", "mode": "Equals", "threshold": 3 } ] } ] }
//
// Parameter types: "Trigger", "Bool", "Int", "Float". Condition modes: "If" (trigger
// set / bool true), "IfNot", "Equals", "NotEqual", "Greater", "Less" (against
// "threshold"). A state's "clip" may be absent (an empty state of length 0);
// "cycleOffset" (or the float "cycleOffsetParameter") is where in the clip, 0..1, the
// state starts; "speed" times the float "speedParameter" scales its time. The
// default state is the first one when "defaultState" is absent. "from": "Any"
// transitions are tried before the current state's own, in file order; they do not
// re-enter the current state unless "canTransitionToSelf" is true. "exitTime" is a
// normalised time of the state (1 = one clip length).
#include <string>
#include <vector>

#include "engine/Core/Asset.h"

namespace Engine {

class AnimationClip;

class AnimatorController : public Asset {
public:
    enum class ParameterType { Trigger, Bool, Int, Float };
    enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

    struct Parameter {
        std::string name;
        std::string type = "Float";
        float defaultValue = 0;
        ParameterType kind = ParameterType::Float;
        int hash = 0;
        void BindFields(FieldBinder& f);
    };
    struct State {
        std::string name;
        AnimationClip* clip = nullptr;
        bool loop = false;
        float speed = 1;
        std::string speedParameter;
        float cycleOffset = 0;
        std::string cycleOffsetParameter;
        int hash = 0;
        int speedParameterIndex = -1;
        int cycleOffsetParameterIndex = -1;
        void BindFields(FieldBinder& f);
    };
    struct Condition {
        std::string parameter;
        std::string mode = "If";
        float threshold = 0;
        int parameterIndex = -1;
        ConditionMode kind = ConditionMode::If;
        void BindFields(FieldBinder& f);
    };
    struct Transition {
        std::string from;
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;
        bool canTransitionToSelf = false;
        int fromIndex = -1;  // -1: any state
        int toIndex = -1;
        void BindFields(FieldBinder& f);
    };

    const std::vector<Parameter>& Parameters() const { return _parameters; }
    const std::vector<State>& States() const { return _states; }
    const std::vector<Transition>& Transitions() const { return _transitions; }
    int DefaultStateIndex() const { return _defaultIndex; }
    int StateIndex(std::string_view name) const;
    int ParameterIndex(int hash) const;

    void BindFields(FieldBinder& f) override;

    // Resolves names to indices (run on enable; call it after building one in code).
    void Resolve();

protected:
    void OnEnable() override { Resolve(); }

private:
    std::vector<Parameter> _parameters;
    std::string _defaultState;
    std::vector<State> _states;
    std::vector<Transition> _transitions;
    int _defaultIndex = 0;
};

}  // namespace Engine
