/*
 * Checks that a callback list fires in attach order, that a token detaches its entry once, and
 * that handlers may attach and detach while a Fire is running.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Core/CallbackList.h"

using namespace Engine;

TEST(CallbackList, FiresInAttachOrderAndDetachesByToken) {
    CallbackList<int> list;
    std::string log;
    auto a = list.Attach([&](int v) { log += "a" + std::to_string(v); });
    (void)list.Attach([&](int v) { log += "b" + std::to_string(v); });
    list.Fire(1);
    EXPECT_TRUE(list.Detach(a));
    EXPECT_FALSE(list.Detach(a));
    list.Fire(2);
    EXPECT_EQ(log, "a1b1b2");
}

TEST(CallbackList, DetachFromInsideAHandlerSkipsEntriesNotYetRun) {
    CallbackList<> list;
    std::string log;
    CallbackList<>::Token second = 0;
    (void)list.Attach([&] {
        log += "1";
        list.Detach(second);
    });
    second = list.Attach([&] { log += "2"; });
    (void)list.Attach([&] {
        log += "3";
        (void)list.Attach([&] { log += "new"; });  // runs from the next Fire on
    });
    list.Fire();
    list.Fire();
    // First Fire: 1 detaches 2 before its turn, then 3 runs and attaches new, giving 13. Second
    // Fire adds 13new.
    EXPECT_EQ(log, "1313new");
}
