#pragma once
// CanvasGroup: alpha, interactivity and raycast blocking for a whole subtree.
// Alphas multiply down the tree; a group that is not interactable makes every
// button and slider below it non-interactable; a group that does not block raycasts
// makes every graphic below it invisible to the pointer (clicks go to whatever lies
// underneath). A group with ignoreParentGroups stops the walk up at itself.
//
// JSON fields: "alpha", "interactable", "blocksRaycasts", "ignoreParentGroups".
#include "engine/Core/Component.h"

namespace Engine {

class CanvasGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = Mathf::Clamp01(alpha); }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { _blocksRaycasts = v; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v) { _ignoreParentGroups = v; }

    // The product of the enabled groups' alphas from `object` up.
    static float EffectiveAlpha(const SceneObject& object);
    // False when an enabled group from `object` up is not interactable.
    static bool GroupsAllowInteraction(const SceneObject& object);
    // False when an enabled group from `object` up does not block raycasts.
    static bool GroupsAllowRaycasts(const SceneObject& object);

    void BindFields(FieldBinder& f) override;

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace Engine
