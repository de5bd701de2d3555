#pragma once
// Image: a sprite (or, without one, a solid rectangle) filling its rect, tinted by
// its colour. Sliced images keep their border (sprite pixels, one canvas unit per
// pixel divided by pixelsPerUnitMultiplier) and stretch the middle; a border larger
// than the rect shrinks to fit.
//
// JSON fields: "sprite", "color", "raycastTarget", "imageType" (0 simple, 1 sliced),
// "border" ({"left","bottom","right","top"}), "pixelsPerUnitMultiplier", "preserveAspect".
#include "engine/UI/Graphic.h"

namespace Engine {

class Sprite;

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    void BindFields(FieldBinder& f);
};

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1 };

    Sprite* GetSprite() const { return _sprite; }
    void SetSprite(Sprite* sprite) { _sprite = sprite; }
    Type GetType() const { return _type; }
    void SetType(Type type) { _type = type; }
    SpriteBorder Border() const { return _border; }
    void SetBorder(SpriteBorder b) { _border = b; }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool v) { _preserveAspect = v; }

    // The rectangle the sprite fills, in the element's own units: its rect, narrowed
    // to the sprite's aspect when that is preserved.
    Engine::Rect DrawnRect() const;

    void Draw(UIDrawContext& context, float alpha) override;
    void BindFields(FieldBinder& f) override;

private:
    Sprite* _sprite = nullptr;
    Type _type = Type::Simple;
    SpriteBorder _border;
    float _pixelsPerUnitMultiplier = 1;
    bool _preserveAspect = false;
};

}  // namespace Engine
