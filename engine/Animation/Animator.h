#pragma once
// Animator: plays an AnimatorController on its object. Runs in FramePhase::Animators
// (AnimatorSystem), on game time, once per frame per enabled animator:
//   1. the current state's time advances by delta × `speed` × the state's speed (× its
//      speed parameter);
//   2. at most one transition is taken: the "Any" transitions first, then the current
//      state's, each in file order; a transition is taken when all its conditions hold
//      and, with an exit time, the state's normalised time has reached it; the
//      triggers its conditions test are then reset, and the new state starts at its
//      cycle offset;
//   3. the current state's clip is applied at its time (wrapped when the state loops,
//      held at the end otherwise).
// So a trigger set in frame N (before the Animators phase) has entered its state by
// the end of frame N's Animators phase, and frame N+1 reads the new state. A parameter
// changed later in frame N (late update, render, end-of-frame continuations,
// destroys) takes its transition at once, without advancing time, so the next frame
// reads the new state in every case. A trigger that no transition uses stays set. Enabling the animator starts over in the
// default state with the controller's default parameter values kept as last set.
//
// GetCurrentAnimatorStateInfo(0).length (also GetCurrentStateLength) is the clip
// length divided by the absolute state speed (speed × speed parameter; the animator's
// own `speed` is not included); 0 for an empty state. Unknown parameter names log a
// warning and do nothing. JSON fields: "controller" (asset id), "speed".
#include <string_view>
#include <vector>

#include "engine/Core/Component.h"

namespace Engine {

class AnimatorController;
class FieldBinder;

struct AnimatorStateInfo {
    int shortNameHash = 0;
    float length = 0;          // seconds
    float normalizedTime = 0;  // 1 per clip length, not wrapped
    bool loop = false;
    float speed = 1;
    bool IsName(std::string_view name) const;
};

class Animator : public Component {
public:
    // Stable 32-bit hash of a name (FNV-1a), the id used by every *Hash call.
    static int StringToHash(std::string_view name);

    AnimatorController* Controller() const { return _controller; }
    // Restarts in the controller's default state with its default parameters.
    void SetController(AnimatorController* controller);
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    int GetInteger(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    bool IsTriggerSet(int id) const { return GetBool(id); }

    // Layer 0 only; another layer is an argument error.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    float GetCurrentStateLength() const { return GetCurrentAnimatorStateInfo(0).length; }
    // Jumps to a state by name at a normalised time; unknown names log a warning.
    void Play(std::string_view stateName, float normalizedTime = 0);

    // One step of the state machine (the Animators phase calls it).
    void Step(float deltaTime);

    void BindFields(FieldBinder& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int Param(int hash, const char* what) const;
    void ResetParameters();
    void Enter(int state);
    float StateSpeed() const;
    float ClipLength() const;
    bool ConditionsHold(int transition) const;
    void ApplyCurrent();
    bool TryTransition();
    void AfterParameterChange();

    AnimatorController* _controller = nullptr;
    float _speed = 1;
    std::vector<float> _values;  // parameter values, by controller index
    int _state = -1;
    float _time = 0;  // seconds of clip time in the current state
};

}  // namespace Engine
