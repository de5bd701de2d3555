/*
 * Shows a path piece on a bridge with two sprites, of which at most one is visible after a call.
 * SetPath picks, turns and tints one and hides the other; ResetPath hides both.
 */
#include "game/Field/BridgeView.h"

#include <cmath>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/Transform.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Render/SpriteRenderer.h"

ENGINE_REGISTER_COMPONENT(Quorvel::Field::BridgeView)

namespace Quorvel::Field {

void BridgeView::BindFields(Engine::FieldBinder& f) {
    f.Field("_pathHalf", _pathHalf);
    f.Field("_pathStraight", _pathStraight);
    f.Field("_pathOpacity", _pathOpacity);
    f.Field("IsVertical", _isVertical);
}

void BridgeView::SetPath(Engine::Vector2Int inDirection, Engine::Vector2Int outDirection, Engine::Color color) {
    const bool inZero = inDirection.x == 0 && inDirection.y == 0;
    const bool outZero = outDirection.x == 0 && outDirection.y == 0;
    Engine::SpriteRenderer* shown = (inZero || outZero) ? _pathHalf.Get() : _pathStraight.Get();
    Engine::SpriteRenderer* hidden = (inZero || outZero) ? _pathStraight.Get() : _pathHalf.Get();
    // In (0, 0) and out (0, 1) show the half piece at 90 degrees; in (-1, 0) and out (1, 0) show
    // the straight piece at 180.
    const Engine::Vector2Int direction = inZero ? outDirection : inDirection;
    // Done before the null test, so a piece from an earlier call goes away even when the wanted
    // sprite is unset.
    if (hidden) hidden->SetEnabled(false);
    if (!shown) return;
    shown->GetTransform().SetRotation(
        static_cast<float>(std::atan2(static_cast<double>(direction.y), static_cast<double>(direction.x)) * 180.0 /
                           3.14159265358979323846));
    // The alpha of the given colour is dropped in favour of _pathOpacity.
    shown->SetColor(Engine::Color(color.r, color.g, color.b, _pathOpacity));
    shown->SetEnabled(true);
}

void BridgeView::ResetPath() {
    if (auto* half = _pathHalf.Get()) half->SetEnabled(false);
    if (auto* straight = _pathStraight.Get()) straight->SetEnabled(false);
}

}  // namespace Quorvel::Field
