#pragma once
// Graphic: the base of what a canvas draws and the pointer can hit (Image, Text).
// A graphic is drawn when it and its object are active and enabled, with its colour's
// alpha multiplied by the canvas groups above it. It is a raycast target when
// raycastTarget is set, no canvas group above blocks raycasts off, and the screen
// point lies inside its rect (RaycastContains may narrow that).
#include "engine/Core/Component.h"
#include "engine/Core/Math.h"

namespace Engine {

class Canvas;
class RectTransform;
class UIDrawContext;

class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float a) { _color.a = a; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool v) { _raycastTarget = v; }

    // A multiplier on the colour that buttons use for their press and disabled tints.
    Color Tint() const { return _tint; }
    void SetTint(Color c) { _tint = c; }
    // Colour times tint.
    Color DrawnColor() const { return _color * _tint; }

    RectTransform& Rect() const;
    // The root canvas this graphic draws on, or null.
    Canvas* GetCanvas() const;

    // `local` is a point in this element's own space.
    virtual bool RaycastContains(Vector2 local) const;
    virtual void Draw(UIDrawContext& context, float alpha) = 0;

    void BindFields(FieldBinder& f) override;

protected:
    void Awake() override;

    Color _color = Color::White();
    bool _raycastTarget = true;
    Color _tint = Color::White();
};

}  // namespace Engine
