/*
 * Ties a collider's presence in the picking list to its enabled state.
 */
#include "engine/Input/Collider2D.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Input/Physics2D.h"

namespace Engine {

void Collider2D::OnEnable() { Physics2DWorld::Current().Add(*this); }
void Collider2D::OnDisable() {
    // Without a current loop there is no world to look up.
    if (FrameLoop::HasCurrent()) Physics2DWorld::Current().Remove(*this);
}
void Collider2D::BindFields(FieldBinder& f) { f.Field("offset", _offset); }

}  // namespace Engine
