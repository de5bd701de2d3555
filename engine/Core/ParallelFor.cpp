/*
 * Spreads a batch of jobs over threads by letting the caller and its helpers draw indices from one
 * shared atomic counter, and works out how many threads a batch deserves.
 */
#include "engine/Core/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/Core/Log.h"

namespace Engine {

void ParallelFor(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& job) {
    std::atomic<std::size_t> next{0};
    std::mutex failure;
    std::exception_ptr first;
    auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                job(i);
            } catch (...) {
                std::lock_guard lock(failure);
                if (!first) first = std::current_exception();
            }
        }
    };
    std::vector<std::thread> helpers;
    try {
        // Counting starts at 1 because the caller is itself a worker: 4 threads for 3 jobs starts
        // 2 helpers.
        for (std::size_t i = 1; i < std::min(threads, count); ++i) helpers.emplace_back(work);
    } catch (const std::system_error& e) {
        Log::Warning("no more threads to be had ({}); the rest runs on this one", e.what());
    }
    work();
    // The helpers use this function's locals by reference, so they must end before it returns or
    // throws.
    for (auto& t : helpers) t.join();
    if (first) std::rethrow_exception(first);
}

std::size_t ThreadsFor(std::size_t count, std::size_t jobsPerThread, std::size_t cap) {
    std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // The division rounds down: at 4 jobs per thread, 10 jobs ask for 2 threads, and 3 jobs ask
    // for 0, which is raised to 1.
    return std::max<std::size_t>(1, std::min({count / std::max<std::size_t>(1, jobsPerThread), cap, cores}));
}

}  // namespace Engine
