/*
 * Keeps one table of animatable properties, each a name with its blend mode and setter, and fills
 * it with the built-in ones during static initialisation. Clips look a name up once through Find
 * and keep the returned pointer, so entries must never move or be removed.
 */
#include "engine/Animation/AnimationProperties.h"

#include <deque>

#include "engine/Core/SceneObject.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/Sprite.h"

namespace Engine {

namespace {

// A function-local static is built on first use, so registrations from other files' static
// initialisers work in whatever order they run. A deque is used because push_back leaves existing
// elements in place, which keeps pointers handed out by Find valid.
std::deque<AnimationProperties::Entry>& Entries() {
    static std::deque<AnimationProperties::Entry> entries;
    return entries;
}

using I = AnimationProperties::Interpolation;

// Numbers the value lacks keep their current component: [2, 3] applied to (0, 0, 7) gives (2, 3,
// 7).
Vector3 WithNumbers(Vector3 current, const AnimationValue& v) {
    return {v.Number(0, current.x), v.Number(1, current.y), v.Number(2, current.z)};
}

template <class F>
void OnSprite(SceneObject& o, F f) {
    if (auto* r = o.GetComponent<SpriteRenderer>()) f(*r);
}

// The bool exists only so that its initialiser runs the registrations.
const bool builtIns = [] {
    AnimationProperties::Register("Transform.localPosition", I::Linear, [](SceneObject& o, const AnimationValue& v) {
        auto& t = o.GetTransform();
        t.SetLocalPosition(WithNumbers(t.LocalPosition(), v));
    });
    AnimationProperties::Register("Transform.localScale", I::Linear, [](SceneObject& o, const AnimationValue& v) {
        auto& t = o.GetTransform();
        t.SetLocalScale(WithNumbers(t.LocalScale(), v));
    });
    AnimationProperties::Register("Transform.localRotation", I::Linear, [](SceneObject& o, const AnimationValue& v) {
        o.GetTransform().SetLocalRotation(v.Number(0));
    });
    AnimationProperties::Register("SceneObject.active", I::Step, [](SceneObject& o, const AnimationValue& v) {
        // Compares first, so a track applied every frame calls SetActive only when the flag really
        // changes.
        if (o.ActiveSelf() != v.Bool()) o.SetActive(v.Bool());
    });
    AnimationProperties::Register("SpriteRenderer.color", I::Linear, [](SceneObject& o, const AnimationValue& v) {
        OnSprite(o, [&](SpriteRenderer& r) {
            // Channels without a number keep the current colour, so [1, 0, 0] leaves alpha as it
            // is.
            Color c = r.GetColor();
            r.SetColor({v.Number(0, c.r), v.Number(1, c.g), v.Number(2, c.b), v.Number(3, c.a)});
        });
    });
    AnimationProperties::Register("SpriteRenderer.alpha", I::Linear, [](SceneObject& o, const AnimationValue& v) {
        OnSprite(o, [&](SpriteRenderer& r) { r.SetAlpha(v.Number(0)); });
    });
    AnimationProperties::Register("SpriteRenderer.sprite", I::Step, [](SceneObject& o, const AnimationValue& v) {
        // An unknown id, or an asset that is not a Sprite, ends up as nullptr here and is passed
        // on as such.
        OnSprite(o, [&](SpriteRenderer& r) { r.SetSprite(dynamic_cast<Sprite*>(v.GetAsset())); });
    });
    AnimationProperties::Register("SpriteRenderer.flipX", I::Step, [](SceneObject& o, const AnimationValue& v) {
        OnSprite(o, [&](SpriteRenderer& r) { r.SetFlipX(v.Bool()); });
    });
    AnimationProperties::Register("SpriteRenderer.flipY", I::Step, [](SceneObject& o, const AnimationValue& v) {
        OnSprite(o, [&](SpriteRenderer& r) { r.SetFlipY(v.Bool()); });
    });
    AnimationProperties::Register("SpriteRenderer.sortingOrder", I::Step, [](SceneObject& o, const AnimationValue& v) {
        // The cast drops the fraction, so 2.9 becomes 2.
        OnSprite(o, [&](SpriteRenderer& r) { r.SetSortingOrder(static_cast<int>(v.Number(0))); });
    });
    return true;
}();

}  // namespace

bool AnimationProperties::Register(std::string name, Interpolation interpolation, Setter setter) {
    auto& entries = Entries();
    for (auto& e : entries)
        if (e.name == name) {
            // Overwrites the entry in place, so tracks that already hold a pointer to it use the
            // new setter and blend mode.
            e.interpolation = interpolation;
            e.setter = std::move(setter);
            return true;
        }
    entries.push_back({std::move(name), interpolation, std::move(setter)});
    return true;
}

// A linear scan by name; clips call it when a track is prepared, not on each Apply.
const AnimationProperties::Entry* AnimationProperties::Find(std::string_view name) {
    for (auto& e : Entries())
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace Engine
