/*
 * Awaits the tasks one after another, holding back the first fault and the first cancellation
 * until the last task has ended.
 */
#include "engine/Tasks/WhenAll.h"

namespace Engine {

// Taken by value so the handles live in the coroutine frame across suspensions.
Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr fault;
    std::exception_ptr canceled;
    for (auto& task : tasks) {
        try {
            co_await task;
        } catch (const OperationCanceledException&) {
            if (!canceled) canceled = std::current_exception();
        } catch (...) {
            if (!fault) fault = std::current_exception();
        }
    }
    if (fault) std::rethrow_exception(fault);
    if (canceled) std::rethrow_exception(canceled);
}

}  // namespace Engine
