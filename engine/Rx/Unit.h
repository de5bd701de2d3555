#pragma once
// The value of a stream that only says "it happened".

namespace Engine {

struct Unit {
    bool operator==(const Unit&) const = default;
};

}  // namespace Engine
