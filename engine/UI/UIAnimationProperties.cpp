// What animation clips may animate on UI elements (AnimationProperties.h):
//   CanvasGroup.alpha, Image.color, Image.alpha, Text.color, Text.alpha,
//   RectTransform.anchoredPosition ([x, y]), RectTransform.sizeDelta ([w, h]).
#include "engine/Animation/AnimationProperties.h"
#include "engine/Animation/AnimationValue.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Engine {
namespace {

using Linear = std::integral_constant<AnimationProperties::Interpolation, AnimationProperties::Interpolation::Linear>;

// Maps value numbers 0 to 3 onto red, green, blue and alpha, passing 1 as the second argument for
// each channel, which the position, size and alpha setters below do not.
Color ColorOf(const AnimationValue& v) { return {v.Number(0, 1), v.Number(1, 1), v.Number(2, 1), v.Number(3, 1)}; }

// G selects the component looked up on the object and type the prefix of the property names, so
// the two must agree: "Image" yields "Image.color" and "Image.alpha". The lambdas capture nothing,
// so the local string may end with the call.
template <class G>
bool RegisterGraphic(const char* type) {
    std::string t(type);
    // The component is looked up at each application instead of being remembered, so an object
    // without a G is simply left alone.
    AnimationProperties::Register(t + ".color", Linear::value, [](SceneObject& o, const AnimationValue& v) {
        if (auto* g = o.GetComponent<G>()) g->SetColor(ColorOf(v));
    });
    AnimationProperties::Register(t + ".alpha", Linear::value, [](SceneObject& o, const AnimationValue& v) {
        if (auto* g = o.GetComponent<G>()) g->SetAlpha(v.Number(0));
    });
    return true;
}

// The initialiser runs the registrations during static initialisation, and the constant exists
// only to trigger it. No other file calls into this one by name, so a static library build has to
// keep its object file linked.
[[maybe_unused]] const bool registered = [] {
    AnimationProperties::Register("CanvasGroup.alpha", Linear::value, [](SceneObject& o, const AnimationValue& v) {
        if (auto* g = o.GetComponent<CanvasGroup>()) g->SetAlpha(v.Number(0));
    });
    AnimationProperties::Register("RectTransform.anchoredPosition", Linear::value,
                                  [](SceneObject& o, const AnimationValue& v) {
                                      if (auto* r = o.GetComponent<RectTransform>())
                                          r->SetAnchoredPosition({v.Number(0), v.Number(1)});
                                  });
    AnimationProperties::Register("RectTransform.sizeDelta", Linear::value, [](SceneObject& o, const AnimationValue& v) {
        if (auto* r = o.GetComponent<RectTransform>()) r->SetSizeDelta({v.Number(0), v.Number(1)});
    });
    RegisterGraphic<Image>("Image");
    RegisterGraphic<Text>("Text");
    return true;
}();

}  // namespace
}  // namespace Engine
