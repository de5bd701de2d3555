#pragma once
// The path-reveal material ("PathReveal"): draws a path piece only up to its
// "_Progress", by clipping the sprite's quad (no shaders). The rule is registered with
// the engine's material clips (engine/Render/MaterialClips.h) under MaterialName; the
// property names and ids below are the only place they are spelled.
//
// Convention, in the sprite's own rectangle with u along its local +x and v along
// its local +y, both 0..1 (a path piece spans its whole cell, so the centre of the
// cell is u = v = 0.5). Progress p is measured across the whole cell:
//
//   Straight and half pieces ("_IsTurn" 0): drawn from the +x edge towards -x:
//     "_IsReversed" 0: the part with u >= 1 - p;   "_IsReversed" 1: the part with u <= p.
//     So the half piece, whose art lies in u >= 0.5, is complete at p = 0.5 when it is
//     not reversed (the path comes in at +x and stops at the centre) and is drawn
//     from the centre outwards between p = 0.5 and 1 when it is reversed (the path's
//     first cell); a straight piece drawn to 0.5 has its first half done and goes on
//     from there.
//
//   Turn piece ("_IsTurn" 1): the art is a quarter ring around the top-left corner
//     (u = 0, v = 1), joining the middle of the top edge (+y) to the middle of the
//     left edge (-x). Angles are taken at that corner, 0 degrees towards the top
//     edge's middle and -90 towards the left edge's middle; the drawn wedge is
//     "_IsReversed" 0: from 0 down to -90 p (the path comes in at +y, leaves at -x);
//     "_IsReversed" 1: from -90 up to -90 + 90 p (comes in at -x, leaves at +y).
//
// Progress is clamped to 0..1; at 0 nothing is drawn, at 1 the whole quad.
#include <vector>

#include "engine/Core/Math.h"

namespace Engine {
class Material;
}

namespace Quorvel::Field {

class PathReveal {
public:
    static constexpr const char* MaterialName = "PathReveal";
    static constexpr const char* ProgressProperty = "_Progress";
    static constexpr const char* IsReversedProperty = "_IsReversed";
    static constexpr const char* IsTurnProperty = "_IsTurn";
    static const int Progress;    // PropertyToID(ProgressProperty)
    static const int IsReversed;  // PropertyToID(IsReversedProperty)
    static const int IsTurn;      // PropertyToID(IsTurnProperty)

    // The visible part of the unit square as a convex polygon (counter-clockwise, in
    // (u, v)); empty when nothing is visible.
    static std::vector<Engine::Vector2> VisiblePolygon(float progress, bool reversed, bool turn);
    // The same for a renderer's material (the registered rule).
    static std::vector<Engine::Vector2> VisiblePart(const Engine::Material& material);
};

}  // namespace Quorvel::Field
