/*
 * Feeds scripted touches through a real camera and real colliders into the input reader and
 * records what it raises. Each case is a list of frames; the touches of one frame are queued, the
 * engine is stepped once, and everything logged in that step becomes one "|"-ended section of the
 * result. The comparison therefore fixes not just which press, hover and release events occur, but
 * in which frame and in what order. A last test covers disposal of the reader.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Input/BoxCollider2D.h"
#include "engine/Input/ScriptedTouchSource.h"
#include "engine/Render/Camera.h"
#include "game/Field/CellView.h"
#include "game/Input/CellHover.h"
#include "game/Input/InputHandler.h"
#include "game/Input/PositionPicker.h"

using Engine::Vector2;
using Engine::Vector2Int;
using Quorvel::Input::CellHover;
using Quorvel::Input::InputHandler;
using Quorvel::Input::PositionPicker;

namespace {

std::string Cell(Vector2Int c) { return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")"; }

// Where a finger is: a cell's centre, a point inside a cell, off the field, or on the
// untagged blocker that lies over cell (3,0).
struct At {
    // World units. Cells are one unit wide and centred on whole numbers, so {1.2, 0.1} is still
    // inside cell (1,0).
    float x, y;
};
// Far from the row, which spans x = 0 to 3 at y = 0.
constexpr At Off{10, 10};
constexpr At Blocked{3, 0};

enum class Op { Down, Move, Up, Cancel };
struct Finger {
    Op op;
    int id;
    // Used when no place is given, as for a cancel, which is sent with the finger's id alone.
    At at = Off;
};
using Frame = std::vector<Finger>;

// The finger is number 1 unless a case says otherwise, so an id appears only where a second finger
// takes part.
Finger Down(At at, int id = 1) { return {Op::Down, id, at}; }
Finger Move(At at, int id = 1) { return {Op::Move, id, at}; }
Finger Up(At at, int id = 1) { return {Op::Up, id, at}; }
Finger Cancel(int id = 1) { return {Op::Cancel, id}; }
At C(int x, int y) { return {float(x), float(y)}; }

struct TouchCase {
    const char* name;
    std::vector<Frame> frames;
    // What each frame raised, frames separated by "|": P pick, R release, H hover.
    std::string expected;
};

class TouchScripts : public ::testing::TestWithParam<TouchCase> {};

// Builds the scene, attaches a logger to the picker and the hover, then plays the frames one by
// one.
TEST_P(TouchScripts, GiveTheExpectedPressHoverAndRelease) {
    Engine::Testing::EngineFixture fx;
    Engine::ScriptedTouchSource touches;

    auto cameraObject = Engine::SceneObject::Create("Camera");
    // Moved back along z so the cells at 0 and the blocker at -1 both lie in front, the blocker
    // being the closer.
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    auto& camera = cameraObject->AddComponent<Engine::Camera>();
    // A row of cells (0,0)..(3,0), one world unit each; an untagged collider nearer
    // to the camera covers (3,0).
    for (int x = 0; x < 4; ++x) {
        auto cell = Engine::SceneObject::Create("Cell" + std::to_string(x));
        // The tag marks the collider as a cell; the blocker goes without one and so hides what is
        // behind it instead of being picked.
        cell->SetTag("Cell");
        cell->GetTransform().SetPosition({float(x), 0, 0});
        cell->AddComponent<Engine::BoxCollider2D>();
        // The cell reported by a pick comes from this call, not from the object's place in the
        // world.
        cell->AddComponent<Quorvel::Field::CellView>().Setup({x, 0});
    }
    auto blocker = Engine::SceneObject::Create("Blocker");
    blocker->GetTransform().SetPosition({3, 0, -1});
    blocker->AddComponent<Engine::BoxCollider2D>();

    auto pickerHandle = std::make_shared<PositionPicker>();
    auto hoverHandle = std::make_shared<CellHover>();
    auto& picker = *pickerHandle;
    auto& hover = *hoverHandle;
    std::string log;
    (void)picker.PickEvent().Attach([&](Vector2Int p) { log += "P" + Cell(p) + " "; });
    (void)picker.ReleaseEvent().Attach([&](Vector2Int p) { log += "R" + Cell(p) + " "; });
    (void)hover.PositionChanged().Attach([&] {
        // An emptied hover is logged too, as "H-", because clearing it is part of what the cases
        // check.
        log += hover.HoverPosition() ? "H" + Cell(*hover.HoverPosition()) + " " : std::string("H- ");
    });
    // Built after the listeners are attached, so nothing it raises can be missed.
    InputHandler reader(Engine::Ref<Engine::Camera>(camera), pickerHandle, hoverHandle);

    // Touches arrive in screen coordinates, so each world point is projected through the same
    // camera the reader uses.
    auto screen = [&](At at) { return camera.WorldToScreenPoint({at.x, at.y, 0}).XY(); };
    std::string actual;
    for (const auto& frame : GetParam().frames) {
        for (const auto& f : frame) {
            switch (f.op) {
                case Op::Down: touches.Down(f.id, screen(f.at)); break;
                case Op::Move: touches.Move(f.id, screen(f.at)); break;
                case Op::Up: touches.Up(f.id, screen(f.at)); break;
                case Op::Cancel: touches.Cancel(f.id); break;
            }
        }
        // One step per frame, also for a frame with no touches: that is a finger held still, or
        // the frame after a lift.
        fx.Step();
        // Each entry ends in a space; dropping the last one turns "R(0,0) H- " into "R(0,0) H-". A
        // silent frame adds only its "|".
        if (!log.empty() && log.back() == ' ') log.pop_back();
        actual += log + "|";
        log.clear();
    }
    EXPECT_EQ(actual, GetParam().expected);
}

// In the drag case the finger lifts over (2,0) but the last frame logs R(0,0): a release names the
// pressed cell, and the hover is cleared after it. In the tap case nothing was hovered, so no H-
// follows. In the second-finger case the new touch ends the gesture at once, and the first
// finger's later move hovers (2,0) without a new press, so its lift only clears the hover.
INSTANTIATE_TEST_SUITE_P(
    Reader, TouchScripts,
    ::testing::Values(
        TouchCase{"Tap", {{Down(C(0, 0))}, {}, {Up(C(0, 0))}, {}}, "P(0,0)||R(0,0)||"},
        TouchCase{"DragReleasesThePressedCellThenClearsTheHover",
                  {{Down(C(0, 0))}, {Move(C(1, 0))}, {Move(C(2, 0))}, {Up(C(2, 0))}},
                  "P(0,0)|H(1,0)|H(2,0)|R(0,0) H-|"},
        TouchCase{"JitterInsideThePressedCellHoversIt",
                  {{Down(C(0, 0))}, {Move({0.2f, 0.1f})}, {Move({0.1f, 0.3f})}, {}, {Up({0.1f, 0.3f})}},
                  "P(0,0)|H(0,0)|||R(0,0) H-|"},
        TouchCase{"ALiftOverNoCellReleasesInTheNextFrame",
                  {{Down(C(0, 0))}, {Move(C(1, 0))}, {Move(Off)}, {Up(Off)}, {}},
                  "P(0,0)|H(1,0)|||R(0,0) H-|"},
        TouchCase{"ACancelOverACellReleases", {{Down(C(1, 0))}, {Move(C(2, 0))}, {Cancel()}},
                  "P(1,0)|H(2,0)|R(1,0) H-|"},
        TouchCase{"ASecondFingerEndsTheGestureAndLiftingOneStartsNone",
                  {{Down(C(0, 0))}, {Move(C(1, 0))}, {Down(C(2, 0), 2)}, {Up(C(2, 0), 2)}, {}, {Move(C(2, 0))},
                   {Up(C(2, 0))}},
                  "P(0,0)|H(1,0)|R(0,0) H-|||H(2,0)|H-|"},
        TouchCase{"ATouchStartingOffEveryCellPressesNothing",
                  {{Down(Off)}, {Move(C(1, 0))}, {Move(C(2, 0))}, {Up(C(2, 0))}}, "|H(1,0)|H(2,0)|H-|"},
        TouchCase{"AnUntaggedColliderOnTopHidesTheCell", {{Down(Blocked)}, {Move(C(2, 0))}, {Up(C(2, 0))}},
                  "|H(2,0)|H-|"},
        // A new touch clears a hover left over from a touch that began off the field,
        // so its first move inside the pressed cell is seen.
        TouchCase{"ANewTouchClearsAStaleHoverFirst",
                  {{Down(Off)}, {Move(C(1, 0))}, {Up(Off)}, {Down(C(1, 0))}, {Move({1.2f, 0.1f})}, {Up(C(1, 0))}},
                  "|H(1,0)||H- P(1,0)|H(1,0)|R(1,0) H-|"},
        // A finger lifted off the field and a new one down in the next frame: the held
        // cell is released before the new press.
        TouchCase{"ANewTouchReleasesACellStillHeld",
                  {{Down(C(0, 0))}, {Move(C(1, 0))}, {Move(Off)}, {Up(Off)}, {Down(C(2, 0))}, {Up(C(2, 0))}},
                  "P(0,0)|H(1,0)|||R(0,0) H- P(2,0)|R(2,0)|"},
        TouchCase{"ANewTouchOffTheFieldStillReleasesTheHeldCell",
                  {{Down(C(0, 0))}, {Move(Off)}, {Up(Off)}, {Down(Off)}, {Up(Off)}}, "P(0,0)|||R(0,0)||"}),
    [](const auto& info) { return std::string(info.param.name); });

// The reader object is still alive when the touch comes, so it is Dispose(), not the destructor,
// that has to stop it reading frames.
TEST(InputHandler, DisposingStopsTheReader) {
    Engine::Testing::EngineFixture fx;
    Engine::ScriptedTouchSource touches;
    auto cameraObject = Engine::SceneObject::Create("Camera");
    auto& camera = cameraObject->AddComponent<Engine::Camera>();
    auto cell = Engine::SceneObject::Create("Cell");
    cell->SetTag("Cell");
    cell->AddComponent<Engine::BoxCollider2D>();
    cell->AddComponent<Quorvel::Field::CellView>().Setup({4, 4});
    auto picker = std::make_shared<PositionPicker>();
    auto hover = std::make_shared<CellHover>();
    InputHandler reader(Engine::Ref<Engine::Camera>(camera), picker, hover);
    reader.Dispose();
    touches.Down(1, camera.WorldToScreenPoint({0, 0, 0}).XY());
    fx.Step();
    // The picker holds a position only after a press, so an empty one means no pick reached it.
    EXPECT_FALSE(picker->Position());
}

}  // namespace
