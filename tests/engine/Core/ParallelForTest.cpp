/*
 * Checks that ParallelFor runs each job once for any mix of thread and job counts, and that
 * ThreadsFor stays within its limits.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/Core/ParallelFor.h"

using namespace Engine;

TEST(ParallelFor, EveryJobRunsOnceWhateverTheThreads) {
    for (std::size_t threads : {0u, 1u, 3u, 64u}) {
        for (std::size_t count : {0u, 1u, 5u, 200u}) {
            // The counters are atomic because jobs run on several threads. The cases include zero
            // threads, which must still run the jobs, and more threads than jobs.
            std::vector<std::atomic<int>> runs(count);
            ParallelFor(count, threads, [&](std::size_t i) { ++runs[i]; });
            for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << threads << " threads, job " << i << " of " << count;
        }
    }
    // One thread asked for: the caller's own.
    const auto caller = std::this_thread::get_id();
    bool elsewhere = false;
    ParallelFor(10, 1, [&](std::size_t) { elsewhere = elsewhere || std::this_thread::get_id() != caller; });
    EXPECT_FALSE(elsewhere);
}

TEST(ParallelFor, AThrowingJobStopsNoOtherAndIsThrownAfterAll) {
    std::atomic<int> ran{0};
    EXPECT_THROW(ParallelFor(50, 4,
                             [&](std::size_t i) {
                                 // Counted before the throw, so the jobs 3, 13, 23, 33 and 43 are
                                 // part of the 50.
                                 ++ran;
                                 if (i % 10 == 3) throw std::runtime_error("job failed");
                             }),
                 std::runtime_error);
    EXPECT_EQ(ran.load(), 50);
}

TEST(ParallelFor, ThreadsForKeepsToItsBounds) {
    EXPECT_EQ(ThreadsFor(0, 16, 8), 1u);
    EXPECT_EQ(ThreadsFor(15, 16, 8), 1u);
    // hardware_concurrency may return 0 when the count is unknown, so the expected value is raised
    // to at least 1.
    EXPECT_EQ(ThreadsFor(10, 0, 8), std::min<std::size_t>(8, std::max(1u, std::thread::hardware_concurrency())));
    EXPECT_LE(ThreadsFor(1000, 1, 8), 8u);
    EXPECT_LE(ThreadsFor(1000, 1, 64), std::max<std::size_t>(1, std::thread::hardware_concurrency()));
}
