/*
 * Builds each tween from a getter, a setter, an end value and a duration, then sets the component
 * as its target. The lambdas run after the function has returned, so they capture a Ref by value
 * and test it on every call. Once the component is gone, getters return a default value and
 * setters do nothing.
 */
#include "engine/UI/UITweens.h"

#include "engine/Tweens/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/RectTransform.h"

namespace Engine::Tweens {

Tween AnchorPos(RectTransform& rect, Vector2 endValue, double duration) {
    Ref<RectTransform> r(rect);
    return To<Vector2>([r] { return r ? r->AnchoredPosition() : Vector2{}; },
                       [r](const Vector2& v) { if (r) r->SetAnchoredPosition(v); }, endValue, duration)
        .SetTarget(r);
}

Tween AnchorPosX(RectTransform& rect, float endValue, double duration) {
    Ref<RectTransform> r(rect);
    // The setter rereads y on each write instead of capturing it at the start, so an X and a Y
    // tween can run together on one element: with y at 54, writing x 30 gives {30, 54}.
    return To<float>([r] { return r ? r->AnchoredPosition().x : 0.f; },
                     [r](const float& x) { if (r) r->SetAnchoredPosition({x, r->AnchoredPosition().y}); }, endValue, duration)
        .SetTarget(r);
}

Tween AnchorPosY(RectTransform& rect, float endValue, double duration) {
    Ref<RectTransform> r(rect);
    return To<float>([r] { return r ? r->AnchoredPosition().y : 0.f; },
                     [r](const float& y) { if (r) r->SetAnchoredPosition({r->AnchoredPosition().x, y}); }, endValue, duration)
        .SetTarget(r);
}

// Each step writes both axes, so an AnchorPosX or AnchorPosY tween running on the same element
// competes with it, and the later write in a frame wins.
Tween JumpAnchorPos(RectTransform& rect, Vector2 endValue, float jumpHeight, int jumps, double duration) {
    Ref<RectTransform> r(rect);
    return Jump([r] { return r ? r->AnchoredPosition() : Vector2{}; },
                [r](const Vector2& v) { if (r) r->SetAnchoredPosition(v); }, endValue, jumpHeight, jumps, duration)
        .SetTarget(r);
}

Tween SizeDelta(RectTransform& rect, Vector2 endValue, double duration) {
    Ref<RectTransform> r(rect);
    return To<Vector2>([r] { return r ? r->SizeDelta() : Vector2{}; },
                       [r](const Vector2& v) { if (r) r->SetSizeDelta(v); }, endValue, duration)
        .SetTarget(r);
}

// Holding the base class lets one overload serve every kind of graphic, such as Image and Text.
Tween Fade(Graphic& graphic, float endAlpha, double duration) {
    Ref<Graphic> g(graphic);
    return To<float>([g] { return g ? g->Alpha() : 0.f; }, [g](const float& a) { if (g) g->SetAlpha(a); }, endAlpha, duration)
        .SetTarget(g);
}

// Changes the group's own alpha and leaves the colours of the graphics below it untouched.
Tween Fade(CanvasGroup& group, float endAlpha, double duration) {
    Ref<CanvasGroup> g(group);
    return To<float>([g] { return g ? g->Alpha() : 0.f; }, [g](const float& a) { if (g) g->SetAlpha(a); }, endAlpha, duration)
        .SetTarget(g);
}

// The end colour's alpha counts too: to change only the tint, pass the graphic's present alpha in
// endColor.
Tween ColorTo(Graphic& graphic, Color endColor, double duration) {
    Ref<Graphic> g(graphic);
    return To<Color>([g] { return g ? g->GetColor() : Color{}; }, [g](const Color& c) { if (g) g->SetColor(c); }, endColor,
                     duration)
        .SetTarget(g);
}

}  // namespace Engine::Tweens
