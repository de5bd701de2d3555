/*
 * Keeps one table from material name to clip rule, and cuts convex polygons along a line. Register
 * writes the table and Find reads it, while ClipHalfPlane touches no shared state, so a rule can
 * feed one cut's result into the next.
 */
#include "engine/Render/MaterialClips.h"

#include <map>

namespace Engine {

namespace {
std::map<std::string, MaterialClips::Rule, std::less<>>& Rules() {
    // Built on first call, so a Register made from another module's static initialiser finds the
    // map ready. std::less<> lets Find search by string_view without making a string.
    static std::map<std::string, MaterialClips::Rule, std::less<>> rules;
    return rules;
}
}  // namespace

void MaterialClips::Register(std::string materialName, Rule rule) { Rules()[std::move(materialName)] = std::move(rule); }

const MaterialClips::Rule* MaterialClips::Find(std::string_view materialName) {
    auto& rules = Rules();
    auto it = rules.find(materialName);
    return it == rules.end() ? nullptr : &it->second;
}

std::vector<Vector2> MaterialClips::ClipHalfPlane(const std::vector<Vector2>& polygon, Vector2 normal, float offset) {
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
            // The ends lie on opposite sides, so da - db is never zero: da = 1, db = -3 gives t =
            // 0.25.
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

}  // namespace Engine
