#pragma once
// Canvas: the root of a UI tree. Its object carries a RectTransform that the canvas
// sizes to the screen in canvas units each frame; elements below are laid out in
// those units.
//
// Scaler: with scaleWithScreenSize (the default) one canvas unit is ScaleFactor()
// pixels, where ScaleFactor = 2^lerp(log2(w / refW), log2(h / refH), match), with the
// reference resolution 1080 × 1920 and match 0.5 by default; otherwise a unit is a
// pixel.
//
// Render modes:
//  - ScreenSpaceOverlay: world space of the tree is screen pixels (the root sits at
//    the screen centre, scaled by ScaleFactor), so world positions of UI elements
//    are screen points; the press camera of its events is null.
//  - ScreenSpaceCamera: the root is placed in front of its worldCamera (the main
//    camera when none is set) and scaled so that the canvas covers the camera's
//    view: world positions of UI elements are world units. Its events carry the
//    camera.
// Both draw after the world through one overlay drawer of the renderer each, in
// sort order; overlay canvases above camera canvases (sort key + 1000000).
//
// Only root canvases (no Canvas above them) lay out and draw; a nested Canvas is a
// plain part of its parent's tree.
//
// JSON fields: "renderMode" (0 overlay, 1 camera), "worldCamera", "planeDistance",
// "sortingOrder", "scaleWithScreenSize", "referenceResolution", "matchWidthOrHeight".
#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Render/Camera.h"

namespace Engine {

class Camera;
class RectTransform;

class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode) { _renderMode = mode; }
    // The camera of a ScreenSpaceCamera canvas; null: the main camera.
    Camera* WorldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(Camera* camera) { _worldCamera = camera; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    float PlaneDistance() const { return _planeDistance; }

    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 r) { _referenceResolution = r; }
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float m) { _match = m; }
    void SetScaleWithScreenSize(bool on) { _scaleWithScreenSize = on; }

    // Pixels per canvas unit for the current screen.
    float ScaleFactor() const;
    static float ScaleFactorFor(Vector2Int screen, Vector2 reference, float match);

    bool IsRootCanvas() const;
    // The camera that events on this canvas report: null for overlay canvases.
    Camera* EventCamera() const;
    // The camera a ScreenSpaceCamera canvas renders with (set or main); null otherwise.
    Camera* RenderCamera() const;

    // World point of this canvas's tree to a screen point (pixels, lower-left) and back.
    Vector2 WorldToScreen(Vector3 world) const;
    Vector3 ScreenToWorld(Vector2 screen) const;
    // The screen box (pixels, lower-left) around a rectangle in the own space of an
    // element of this canvas's tree; turned elements give the box around their corners.
    Engine::Rect ScreenRect(const Transform& element, Engine::Rect local) const;

    // Sizes and places the root for the current screen and syncs every rect
    // transform below (RectTransform.h). The frame does this before input and drawing.
    void UpdateLayout();

    RectTransform& Rect() const;

    void BindFields(FieldBinder& f) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceRoot() const;

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> _worldCamera;
    float _planeDistance = 10;
    int _sortingOrder = 0;
    bool _scaleWithScreenSize = true;
    Vector2 _referenceResolution{1080, 1920};
    float _match = 0.5f;
    std::uint64_t _drawer = 0;
};

}  // namespace Engine
