#pragma once
// Camera: an orthographic view of the world from its object's position (rotation is
// ignored). `orthographicSize` is half the visible height in world units; the width
// follows the screen's aspect, so a resized window keeps the size.
//
// Screen points are pixels with the origin at the lower-left corner of the output
// (high-DPI pixels, like touches); z of WorldToScreenPoint is the distance in front
// of the camera (world z minus camera z).
//
// Each enabled camera draws the world in order of `depth` (lowest first); the first
// clears the frame with its background colour. Camera::Main() is the first enabled
// camera tagged "MainCamera", else the first enabled camera, else null.
//
// JSON fields: "orthographicSize", "backgroundColor", "depth".
#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Render/OrthographicProjection.h"

namespace Engine {

class Camera : public Component {
public:
    static Camera* Main();

    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color c) { _backgroundColor = c; }
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    // The mapping for the current screen size.
    OrthographicProjection Projection() const;

    void BindFields(FieldBinder& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _orthographicSize = 5.f;
    Color _backgroundColor{0.42f, 0.66f, 0.86f, 1.f};
    float _depth = 0.f;
};

}  // namespace Engine
