#include "game/Field/CellView.h"

#include "engine/Core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(Quorvel::Field::CellView)
