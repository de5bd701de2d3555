#pragma once
// A required editor reference that was never set: a logic error naming the field, which
// the engine logs (stopping the component when it happens in Awake), never a null
// dereference.
#include <stdexcept>
#include <string>

namespace Quorvel::Abstract {

template <class T>
T* Require(T* reference, const char* field) {
    if (!reference) throw std::logic_error(std::string("required reference '") + field + "' is not set");
    return reference;
}

}  // namespace Quorvel::Abstract
