#pragma once
// The registry of what clips may animate: a property name ("Transform.localPosition")
// with how its keys blend (Linear for numbers, Step for sprites, flags and anything
// that cannot blend) and a setter applied to the track's target object.
//
// Built in (this module): Transform.localPosition ([x, y] or [x, y, z]),
// Transform.localScale, Transform.localRotation (degrees), SceneObject.active,
// SpriteRenderer.color, SpriteRenderer.alpha, SpriteRenderer.sprite (asset id),
// SpriteRenderer.flipX, SpriteRenderer.flipY, SpriteRenderer.sortingOrder.
// Other modules register their own (the UI: images, canvas groups, rect transforms)
// from a static initialiser in their .cpp:
//
//   const bool registered = AnimationProperties::Register("CanvasGroup.alpha",
//       AnimationProperties::Interpolation::Linear, [](SceneObject& o, const AnimationValue& v) {
//           if (auto* g = o.GetComponent<CanvasGroup>()) g->SetAlpha(v.Number(0));
//       });
//
// A setter whose component is missing on the target does nothing.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Animation/AnimationValue.h"

namespace Engine {

class SceneObject;

class AnimationProperties {
public:
    enum class Interpolation { Linear, Step };
    using Setter = std::function<void(SceneObject& target, const AnimationValue& value)>;
    struct Entry {
        std::string name;
        Interpolation interpolation;
        Setter setter;
    };

    // Registering a name again replaces it. Returns true (for static initialisers).
    static bool Register(std::string name, Interpolation interpolation, Setter setter);
    static const Entry* Find(std::string_view name);
};

}  // namespace Engine
