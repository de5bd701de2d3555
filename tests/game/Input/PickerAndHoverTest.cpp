/*
 * Records the callbacks of the cell picker and of the hover tracker in local strings or counters,
 * then compares the whole record with the expected one. A single comparison thus checks the
 * arguments, the order and the number of callbacks. Some handlers also read the stored position
 * back while they run, which shows whether the state changed before or after the event.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/Input/CellHover.h"
#include "game/Input/PositionPicker.h"

using Engine::Vector2Int;
using Quorvel::Input::CellHover;
using Quorvel::Input::PositionPicker;

namespace {
std::string Cell(Vector2Int c) { return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")"; }
}  // namespace

TEST(PositionPicker, PickStoresBeforeFiringAndReplacesWithoutRelease) {
    PositionPicker picker;
    std::string log;
    (void)picker.PickEvent().Attach([&](Vector2Int p) {
        // The dereference needs a held cell during the callback, so the new cell has to be stored
        // before the event fires: picking (3,4) over (1,2) already reads (3,4) here.
        log += "pick" + Cell(p) + "held" + Cell(*picker.Position()) + ";";
    });
    (void)picker.ReleaseEvent().Attach([&](Vector2Int p) { log += "release" + Cell(p) + ";"; });
    picker.Pick({1, 2});
    picker.Pick({3, 4});
    EXPECT_EQ(log, "pick(1,2)held(1,2);pick(3,4)held(3,4);");
    EXPECT_EQ(picker.Position(), Vector2Int(3, 4));
}

TEST(PositionPicker, OnlyTheHeldCellIsReleased) {
    PositionPicker picker;
    std::string log;
    (void)picker.ReleaseEvent().Attach([&](Vector2Int p) {
        // Tells whether the cell is still held while the release handlers run; the expected
        // "empty" means it is cleared first.
        log += "release" + Cell(p) + (picker.Position() ? "held;" : "empty;");
    });
    picker.Release({0, 0});  // nothing held
    picker.Pick({2, 2});
    picker.Release({2, 3});  // another cell
    EXPECT_EQ(log, "");
    EXPECT_EQ(picker.Position(), Vector2Int(2, 2));
    picker.Release({2, 2});
    picker.Release({2, 2});
    EXPECT_EQ(log, "release(2,2)empty;");
    EXPECT_FALSE(picker.Position());
}

TEST(CellHover, RaisesOncePerRealChange) {
    CellHover hover;
    std::string log;
    (void)hover.PositionChanged().Attach([&] { log += hover.HoverPosition() ? Cell(*hover.HoverPosition()) : std::string("none"); });
    hover.ChangePosition(std::nullopt);      // empty to empty
    hover.ChangePosition(Vector2Int{1, 1});  // empty to cell
    hover.ChangePosition(Vector2Int{1, 1});  // same cell
    hover.ChangePosition(Vector2Int{1, 2});  // cell to cell
    hover.ChangePosition(std::nullopt);      // cell to empty
    // Five calls leave three entries, since setting an equal value, empty or not, raises nothing.
    EXPECT_EQ(log, "(1,1)(1,2)none");
}

TEST(PickerAndHover, StoreValuesWithNoCallbacksAttached) {
    PositionPicker picker;
    CellHover hover;
    picker.Pick({5, 5});
    hover.ChangePosition(Vector2Int{6, 5});
    EXPECT_EQ(picker.Position(), Vector2Int(5, 5));
    EXPECT_EQ(hover.HoverPosition(), Vector2Int(6, 5));
    picker.Release({5, 5});
    EXPECT_FALSE(picker.Position());
}

TEST(PickerAndHover, DetachedHandlersStopAndUnknownDetachIsHarmless) {
    PositionPicker picker;
    int count = 0;
    auto token = picker.PickEvent().Attach([&](Vector2Int) { ++count; });
    picker.Pick({0, 0});
    // A token works once: the first detach removes the handler and the second finds nothing, so
    // the pick of (0,1) leaves the count at 1.
    EXPECT_TRUE(picker.PickEvent().Detach(token));
    EXPECT_FALSE(picker.PickEvent().Detach(token));
    picker.Pick({0, 1});
    EXPECT_EQ(count, 1);
}
