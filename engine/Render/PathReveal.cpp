#include "engine/Render/PathReveal.h"

#include <cmath>

namespace Engine {

std::vector<Vector2> PathReveal::ClipHalfPlane(const std::vector<Vector2>& polygon, Vector2 normal, float offset) {
    std::vector<Vector2> out;
    if (polygon.empty()) return out;
    out.reserve(polygon.size() + 2);
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        Vector2 a = polygon[i];
        Vector2 b = polygon[(i + 1) % polygon.size()];
        float da = Vector2::Dot(normal, a) - offset;
        float db = Vector2::Dot(normal, b) - offset;
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            float t = da / (da - db);
            out.push_back(Vector2::Lerp(a, b, t));
        }
    }
    // Drop repeated corners (a vertex on the line is both kept and crossed): degenerate
    // triangles confuse renderers that look for quads.
    std::vector<Vector2> unique;
    unique.reserve(out.size());
    for (auto& p : out)
        if (unique.empty() || (p - unique.back()).SqrMagnitude() > 1e-10f) unique.push_back(p);
    while (unique.size() > 1 && (unique.front() - unique.back()).SqrMagnitude() <= 1e-10f) unique.pop_back();
    if (unique.size() < 3) unique.clear();
    return unique;
}

std::vector<Vector2> PathReveal::VisiblePolygon(float progress, bool reversed, bool turn) {
    float p = Mathf::Clamp01(progress);
    std::vector<Vector2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (p <= 0) return {};
    if (p >= 1) return square;
    if (!turn) {
        // u >= 1 - p, or u <= p  (as -u >= -p)
        return reversed ? ClipHalfPlane(square, {-1, 0}, -p) : ClipHalfPlane(square, {1, 0}, 1 - p);
    }
    // Wedge between angles a0 <= a1 (degrees) around the top-left corner.
    float a0 = reversed ? -90.f : -90.f * p;
    float a1 = reversed ? -90.f + 90.f * p : 0.f;
    const Vector2 corner{0, 1};
    auto dir = [](float deg) { return Vector2{std::cos(deg * Mathf::Deg2Rad), std::sin(deg * Mathf::Deg2Rad)}; };
    // Counter-clockwise of a0: cross(d0, q - c) >= 0, i.e. dot(n0, q) >= dot(n0, c) with n0 = (-d0.y, d0.x).
    Vector2 d0 = dir(a0), d1 = dir(a1);
    Vector2 n0{-d0.y, d0.x};
    Vector2 n1{d1.y, -d1.x};  // clockwise of a1
    auto poly = ClipHalfPlane(square, n0, Vector2::Dot(n0, corner));
    return ClipHalfPlane(poly, n1, Vector2::Dot(n1, corner));
}

}  // namespace Engine
