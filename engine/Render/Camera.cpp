/*
 * Supplies the camera's size and position to an OrthographicProjection and registers the camera
 * with the current Renderer while it is enabled. Point conversions build a new projection each
 * time, so a moved camera or resized window takes effect at once.
 */
#include "engine/Render/Camera.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Render/Renderer.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Camera)

Camera* Camera::Main() { return Renderer::Current().MainCamera(); }

OrthographicProjection Camera::Projection() const {
    OrthographicProjection p;
    p.size = _orthographicSize;
    p.position = GetTransform().Position();
    p.screen = Renderer::Current().ScreenSize();
    return p;
}

int Camera::PixelWidth() const { return Renderer::Current().ScreenSize().x; }
int Camera::PixelHeight() const { return Renderer::Current().ScreenSize().y; }
float Camera::Aspect() const {
    auto s = Renderer::Current().ScreenSize();
    // 1920 by 1080 gives about 1.78; a height of 0 gives 1 instead of a division by zero.
    return s.y > 0 ? float(s.x) / float(s.y) : 1.f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return Projection().WorldToScreenPoint(world); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return Projection().ScreenToWorldPoint(screen); }

void Camera::OnEnable() { Renderer::Current().AddCamera(*this); }
void Camera::OnDisable() {
    // A camera may be disabled when no frame loop is left, and the renderer is then not asked for.
    if (FrameLoop::HasCurrent()) Renderer::Current().RemoveCamera(*this);
}

void Camera::BindFields(FieldBinder& f) {
    f.Field("orthographicSize", _orthographicSize);
    f.Field("backgroundColor", _backgroundColor);
    f.Field("depth", _depth);
}

}  // namespace Engine
