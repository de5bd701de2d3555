/*
 * Converts colours between RGB and HSV and prints the math types as text for logs and tests.
 */
#include "engine/Core/Math.h"

#include <algorithm>

namespace Engine {

void Color::RgbToHsv(Color c, float& h, float& s, float& v) {
    float mx = std::max({c.r, c.g, c.b});
    float mn = std::min({c.r, c.g, c.b});
    float d = mx - mn;
    v = mx;
    s = mx > 0 ? d / mx : 0;
    // Greys have no hue and would divide by zero below, so they report 0.
    if (d <= 0) {
        h = 0;
        return;
    }
    // The largest channel picks the part of the colour wheel, counted in sixths: (1, 0, 0.5) gives
    // -0.5 + 6 = 5.5, so h is about 0.917.
    if (mx == c.r)
        h = (c.g - c.b) / d + (c.g < c.b ? 6.f : 0.f);
    else if (mx == c.g)
        h = (c.b - c.r) / d + 2.f;
    else
        h = (c.r - c.g) / d + 4.f;
    h /= 6.f;
}

Color Color::HsvToRgb(float h, float s, float v, bool hdr) {
    // Keeps the fraction, so hue wraps: 1.25 and -0.75 both mean 0.25.
    h = h - std::floor(h);
    float i = std::floor(h * 6.f);
    float f = h * 6.f - i;
    float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    Color c;
    // With h 0.25 and s and v 1, i is 1, f is 0.5 and q is 0.5, giving (0.5, 1, 0). A tiny
    // negative hue can round to 1 in the wrap and reach sector 6; the remainder returns it to 0.
    switch (static_cast<int>(i) % 6) {
        case 0: c = {v, t, p}; break;
        case 1: c = {q, v, p}; break;
        case 2: c = {p, v, t}; break;
        case 3: c = {p, q, v}; break;
        case 4: c = {t, p, v}; break;
        default: c = {v, p, q}; break;
    }
    if (!hdr) {
        c.r = Mathf::Clamp01(c.r);
        c.g = Mathf::Clamp01(c.g);
        c.b = Mathf::Clamp01(c.b);
    }
    return c;
}

std::ostream& operator<<(std::ostream& os, Vector2Int v) { return os << "(" << v.x << ", " << v.y << ")"; }
std::ostream& operator<<(std::ostream& os, Vector2 v) { return os << "(" << v.x << ", " << v.y << ")"; }
std::ostream& operator<<(std::ostream& os, Vector3 v) { return os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace Engine
