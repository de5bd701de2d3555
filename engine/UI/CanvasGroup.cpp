/*
 * Answers what the groups from an object upwards allow together, by one shared walk that each
 * query feeds with its own test. With no enabled group on the way, alpha is 1 and both permissions
 * are true.
 */
#include "engine/UI/CanvasGroup.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(CanvasGroup)

namespace {
// Nearest object first; f returns false to stop early. A disabled group is skipped along with its
// ignoreParentGroups flag, while an enabled one with that flag is still passed to f before the
// walk ends.
template <typename F>
void ForEachGroup(const SceneObject& object, F f) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!f(*g)) return;
            if (g->IgnoreParentGroups()) return;
        }
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Alphas of 0.5 here and 0.8 on a parent give 0.4.
        alpha *= g.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const SceneObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Overwriting is enough: the walk stops at the first false, so the last value stands for
        // all groups visited.
        ok = g.Interactable();
        return ok;
    });
    return ok;
}

bool CanvasGroup::GroupsAllowRaycasts(const SceneObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        ok = g.BlocksRaycasts();
        return ok;
    });
    return ok;
}

void CanvasGroup::BindFields(FieldBinder& f) {
    f.Field("alpha", _alpha);
    f.Field("interactable", _interactable);
    f.Field("blocksRaycasts", _blocksRaycasts);
    f.Field("ignoreParentGroups", _ignoreParentGroups);
}

}  // namespace Engine
