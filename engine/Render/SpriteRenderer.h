#pragma once
// SpriteRenderer: draws a Sprite at its object's world placement (position, rotation
// about z, scale, through the parents), tinted by `color` (alpha included), mirrored by
// flipX / flipY, in its sorting layer and order (SortedRenderer.h).
//
// Each renderer has its own Material (Material.h): a material whose name has a clip
// rule (MaterialClips.h, registered by the game) draws only the part of the sprite that
// the rule gives for the material's properties; any other draws the whole sprite.
//
// JSON fields: "sprite" (asset id), "color", "flipX", "flipY", "sortingLayer",
// "sortingOrder", "material" (a material name; "Sprite" by default).
#include <string>
#include <string_view>

#include "engine/Core/Math.h"
#include "engine/Render/Material.h"
#include "engine/Render/SortedRenderer.h"

namespace Engine {

class Sprite;

class SpriteRenderer : public SortedRenderer {
public:
    Sprite* GetSprite() const { return _sprite; }
    void SetSprite(Sprite* sprite) { _sprite = sprite; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }

    Material& GetMaterial() { return _material; }
    const Material& GetMaterial() const { return _material; }
    void SetFloat(std::string_view name, float v) { _material.SetFloat(name, v); }
    void SetFloat(int id, float v) { _material.SetFloat(id, v); }
    void SetInt(std::string_view name, int v) { _material.SetInt(name, v); }
    void SetInt(int id, int v) { _material.SetInt(id, v); }
    float GetFloat(std::string_view name) const { return _material.GetFloat(name); }
    float GetFloat(int id) const { return _material.GetFloat(id); }
    int GetInt(std::string_view name) const { return _material.GetInt(name); }
    int GetInt(int id) const { return _material.GetInt(id); }

    // The world-space bounds of the drawn quad (axis-aligned); empty without a sprite.
    Rect WorldBounds() const;

    void Draw(RenderContext& context) override;
    void BindFields(FieldBinder& f) override;

private:
    Sprite* _sprite = nullptr;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
    Material _material;
};

}  // namespace Engine
