#pragma once
// Ends when every task has ended. Faults with the first fault (in list order) if any
// task faulted, else ends cancelled if any was cancelled.
#include <vector>

#include "engine/Tasks/Task.h"

namespace Engine {

Task<> WhenAll(std::vector<Task<>> tasks);

template <class... More>
    requires(std::is_same_v<More, Task<>> && ...)
Task<> WhenAll(Task<> first, More... more) {
    return WhenAll(std::vector<Task<>>{std::move(first), std::move(more)...});
}

}  // namespace Engine
