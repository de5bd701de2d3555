/*
 * Each tween is a getter and setter pair over one renderer, held through a Ref that both lambdas
 * test before use.
 */
#include "engine/Render/SpriteTweens.h"

#include "engine/Render/Material.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Tweens/Tweens.h"

namespace Engine::Tweens {

Tween Fade(SpriteRenderer& renderer, float endAlpha, double duration) {
    Ref<SpriteRenderer> r(renderer);
    // Only alpha is written, so colour changes made elsewhere during the fade survive; ColorTo
    // writes all four channels.
    return To<float>([r] { return r ? r->Alpha() : 0.f; }, [r](const float& a) { if (r) r->SetAlpha(a); }, endAlpha, duration)
        .SetTarget(r);
}

Tween ColorTo(SpriteRenderer& renderer, Color endColor, double duration) {
    Ref<SpriteRenderer> r(renderer);
    return To<Color>([r] { return r ? r->GetColor() : Color{}; }, [r](const Color& c) { if (r) r->SetColor(c); }, endColor,
                     duration)
        .SetTarget(r);
}

Tween MaterialFloat(SpriteRenderer& renderer, std::string_view property, float endValue, double duration) {
    Ref<SpriteRenderer> r(renderer);
    // Resolved once up front: the lambdas outlive this call, and the characters behind the
    // string_view may not.
    int id = Material::PropertyToID(property);
    return To<float>([r, id] { return r ? r->GetFloat(id) : 0.f; }, [r, id](const float& v) { if (r) r->SetFloat(id, v); },
                     endValue, duration)
        .SetTarget(r);
}

}  // namespace Engine::Tweens
