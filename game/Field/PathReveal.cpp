#include "game/Field/PathReveal.h"

#include <cmath>

#include "engine/Render/Material.h"
#include "engine/Render/MaterialClips.h"

namespace Quorvel::Field {

using Engine::MaterialClips;
using Engine::Vector2;

const int PathReveal::Progress = Engine::Material::PropertyToID(PathReveal::ProgressProperty);
const int PathReveal::IsReversed = Engine::Material::PropertyToID(PathReveal::IsReversedProperty);
const int PathReveal::IsTurn = Engine::Material::PropertyToID(PathReveal::IsTurnProperty);

namespace {
const bool registered = [] {
    MaterialClips::Register(PathReveal::MaterialName, &PathReveal::VisiblePart);
    return true;
}();
}  // namespace

std::vector<Vector2> PathReveal::VisiblePart(const Engine::Material& material) {
    return VisiblePolygon(material.GetFloat(Progress), material.GetInt(IsReversed) != 0, material.GetInt(IsTurn) != 0);
}

std::vector<Vector2> PathReveal::VisiblePolygon(float progress, bool reversed, bool turn) {
    float p = Engine::Mathf::Clamp01(progress);
    std::vector<Vector2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (p <= 0) return {};
    if (p >= 1) return square;
    if (!turn) {
        // u >= 1 - p, or u <= p  (as -u >= -p)
        return reversed ? MaterialClips::ClipHalfPlane(square, {-1, 0}, -p)
                        : MaterialClips::ClipHalfPlane(square, {1, 0}, 1 - p);
    }
    // Wedge between angles a0 <= a1 (degrees) around the top-left corner.
    float a0 = reversed ? -90.f : -90.f * p;
    float a1 = reversed ? -90.f + 90.f * p : 0.f;
    const Vector2 corner{0, 1};
    auto dir = [](float deg) {
        return Vector2{std::cos(deg * Engine::Mathf::Deg2Rad), std::sin(deg * Engine::Mathf::Deg2Rad)};
    };
    // Counter-clockwise of a0: cross(d0, q - c) >= 0, i.e. dot(n0, q) >= dot(n0, c) with n0 = (-d0.y, d0.x).
    Vector2 d0 = dir(a0), d1 = dir(a1);
    Vector2 n0{-d0.y, d0.x};
    Vector2 n1{d1.y, -d1.x};  // clockwise of a1
    auto poly = MaterialClips::ClipHalfPlane(square, n0, Vector2::Dot(n0, corner));
    return MaterialClips::ClipHalfPlane(poly, n1, Vector2::Dot(n1, corner));
}

}  // namespace Quorvel::Field
