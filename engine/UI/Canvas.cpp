/*
 * Fits a UI tree to the screen and converts between its world space and screen pixels.
 * UpdateLayout sizes and places the root first, then syncs the rect transforms below it; the
 * conversions rely on that placement, with the root's origin at the screen centre. While enabled,
 * the canvas is listed with the UI system and owns one overlay drawer in the renderer, whose
 * handle is zero when there is none.
 */
#include "engine/UI/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UISystem.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Canvas)

namespace {
// An overlay canvas of order 5 gets key 1000005 and a camera canvas of order 5 gets 5, so the
// modes stay apart as long as sorting orders are small beside the offset.
int DrawerKey(const Canvas& c) {
    return c.SortingOrder() + (c.GetRenderMode() == Canvas::RenderMode::ScreenSpaceOverlay ? 1000000 : 0);
}
// Visits an object before its children, and passes through objects that have no RectTransform.
void SyncTree(SceneObject& object) {
    if (auto* r = object.GetComponent<RectTransform>()) r->Sync();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) SyncTree(object.Child(i));
}
}  // namespace

// Blending logarithms makes opposite changes cancel: against 1080 × 1920 with match 0.5, a 2160 ×
// 960 screen gives logs 1 and -1, whose middle is 0, so the factor is 1. A plain average of the
// ratios 2 and 0.5 would give 1.25. Sizes of zero or less return 1, which keeps the divisions and
// logarithms valid.
float Canvas::ScaleFactorFor(Vector2Int screen, Vector2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    float lw = std::log2(static_cast<float>(screen.x) / reference.x);
    float lh = std::log2(static_cast<float>(screen.y) / reference.y);
    return std::exp2(Mathf::Lerp(lw, lh, match));
}

float Canvas::ScaleFactor() const {
    if (!_scaleWithScreenSize) return 1;
    return ScaleFactorFor(UISystem::Current().ScreenSize(), _referenceResolution, _match);
}

bool Canvas::IsRootCanvas() const {
    for (SceneObject* o = GetSceneObject().Parent(); o; o = o->Parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

Camera* Canvas::RenderCamera() const {
    if (_renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    if (Camera* c = _worldCamera.Get()) return c;
    return Camera::Main();
}

Camera* Canvas::EventCamera() const { return RenderCamera(); }

RectTransform& Canvas::Rect() const {
    if (auto* r = GetComponent<RectTransform>()) return *r;
    // Adds the component on first use, so callers can rely on a reference.
    return GetSceneObject().AddComponent<RectTransform>();
}

void Canvas::PlaceRoot() const {
    RectTransform& rect = Rect();
    rect.Sync();
    Vector2Int screen = UISystem::Current().ScreenSize();
    float s = ScaleFactor();
    // Dividing by the factor gives canvas units: a 2160 × 3840 screen at factor 2 makes a root of
    // 1080 × 1920.
    rect.SetSizeDelta({static_cast<float>(screen.x) / s, static_cast<float>(screen.y) / s});
    // The position set below is the centre of the view, so the pivot has to be the centre of the
    // rectangle too.
    if (!(rect.Pivot() == Vector2(0.5f, 0.5f))) const_cast<RectTransform&>(rect).SetPivot({0.5f, 0.5f});
    Transform& t = GetTransform();
    Vector3 position{static_cast<float>(screen.x) / 2, static_cast<float>(screen.y) / 2, 0};
    float scale = s;
    if (Camera* cam = RenderCamera(); cam && screen.y > 0) {
        // Cover the camera's view: one screen pixel is 2 * size / height world units.
        float worldPerPixel = 2 * cam->OrthographicSize() / static_cast<float>(screen.y);
        Vector3 c = cam->GetTransform().Position();
        position = {c.x, c.y, c.z + _planeDistance};
        // With orthographic size 5 and a height of 1920, a pixel is 10 / 1920 world units; the
        // root is 1920 / s units high, so scaling by s times that covers exactly 10 units, the
        // view's height.
        scale = s * worldPerPixel;
    }
    // Only the local scale can be set, so the parent's world scale is divided out: a wanted scale
    // of 1 under a parent of scale 2 becomes 0.5. An axis where the parent's scale is zero takes
    // the wanted scale undivided.
    Vector3 parentScale = Vector3::One();
    if (Transform* p = t.Parent()) parentScale = p->LossyScale();
    t.SetRotation(0);
    t.SetLocalScale({parentScale.x != 0 ? scale / parentScale.x : scale, parentScale.y != 0 ? scale / parentScale.y : scale, 1});
    t.SetPosition(position);
}

void Canvas::UpdateLayout() {
    if (!IsRootCanvas()) return;
    PlaceRoot();
    SyncTree(GetSceneObject());
}

Engine::Rect Canvas::ScreenRect(const Transform& element, Engine::Rect local) const {
    Vector2 lo{0, 0}, hi{0, 0};
    const Vector2 corners[] = {{local.x, local.y}, {local.XMax(), local.y}, {local.x, local.YMax()}, {local.XMax(), local.YMax()}};
    for (std::size_t i = 0; i < 4; ++i) {
        Vector2 p = WorldToScreen(element.TransformPoint({corners[i].x, corners[i].y, 0}));
        // The first corner seeds both bounds; starting from the initial zeros would stretch the
        // box to the screen's lower-left corner.
        lo = i == 0 ? p : Vector2{std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = i == 0 ? p : Vector2{std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Engine::Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

// Goes through the root's own space, which makes one formula serve both render modes. On a 1080 ×
// 1920 screen at factor 1, local (100, -60) becomes (640, 900); depth is dropped.
Vector2 Canvas::WorldToScreen(Vector3 world) const {
    Vector3 local = GetTransform().InverseTransformPoint(world);
    Vector2Int screen = UISystem::Current().ScreenSize();
    float s = ScaleFactor();
    return {static_cast<float>(screen.x) / 2 + local.x * s, static_cast<float>(screen.y) / 2 + local.y * s};
}

// The inverse of WorldToScreen for points on the canvas plane, where local z is 0.
Vector3 Canvas::ScreenToWorld(Vector2 p) const {
    Vector2Int screen = UISystem::Current().ScreenSize();
    float s = ScaleFactor();
    Vector3 local{(p.x - static_cast<float>(screen.x) / 2) / s, (p.y - static_cast<float>(screen.y) / 2) / s, 0};
    return GetTransform().TransformPoint(local);
}

void Canvas::SetSortingOrder(int order) {
    _sortingOrder = order;
    // Without a drawer the order is just stored, and OnEnable builds the key from it.
    if (_drawer) Renderer::Current().SetOverlaySortOrder(_drawer, DrawerKey(*this));
}

// Sized for the screen from the start, so that elements created with the canvas
// read the right rects in their own first callbacks.
void Canvas::Awake() { UpdateLayout(); }

void Canvas::OnEnable() {
    UISystem::Current().AddCanvas(*this);
    // A canvas on screen needs the pointer: the event system starts with the first one.
    EventSystem::Current();
    // The drawer holds a Ref, not this, so a call after the canvas is destroyed finds null and
    // draws nothing.
    Ref<Canvas> self(*this);
    _drawer = Renderer::Current().AddOverlayDrawer(DrawerKey(*this), [self](RenderContext& context) {
        // Being a root is tested at each draw, so moving the canvas under another one needs no new
        // registration.
        if (Canvas* c = self.Get(); c && c->IsActiveAndEnabled() && c->IsRootCanvas()) UISystem::DrawCanvas(*c, context);
    });
}

void Canvas::OnDisable() {
    UISystem::Current().RemoveCanvas(*this);
    if (_drawer) Renderer::Current().RemoveOverlayDrawer(_drawer);
    // Zero tells SetSortingOrder that there is no drawer left to reorder.
    _drawer = 0;
}

void Canvas::BindFields(FieldBinder& f) {
    f.Field("renderMode", _renderMode);
    f.Field("worldCamera", _worldCamera);
    f.Field("planeDistance", _planeDistance);
    f.Field("sortingOrder", _sortingOrder);
    f.Field("scaleWithScreenSize", _scaleWithScreenSize);
    f.Field("referenceResolution", _referenceResolution);
    f.Field("matchWidthOrHeight", _match);
}

}  // namespace Engine
