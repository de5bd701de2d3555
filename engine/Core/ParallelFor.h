#pragma once
// ParallelFor: job(0) … job(count - 1) on up to `threads` threads, the calling thread
// among them; returns once every job has run. For work that stands alone and touches
// nothing shared (parsing files, rasterising strips of one image), at load time.
//
// The jobs are handed out in order, one at a time, to whichever thread is free. When
// no thread can be started the calling thread runs the rest itself. An exception from
// a job ends no thread: the remaining jobs still run, and the first exception is
// thrown again here once all threads are joined.
#include <cstddef>
#include <functional>

namespace Engine {

void ParallelFor(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& job);

// The threads worth starting for `count` jobs of which each is worth about
// `jobsPerThread` on one thread: at least 1, at most `cap` and the machine's cores.
std::size_t ThreadsFor(std::size_t count, std::size_t jobsPerThread, std::size_t cap);

}  // namespace Engine
