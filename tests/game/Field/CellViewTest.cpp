// The cell view's path pieces, on the real cell template: which piece a pass shows,
// how it is turned, reversed and revealed, and the press, reset and ping scalings.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/AssetDatabase.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Template.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Core/Transform.h"
#include "engine/Render/SpriteRenderer.h"
#include "game/Data/Entities/CollectableItem.h"
#include "game/Field/CellView.h"
#include "game/Field/CollectableItemView.h"
#include "game/Field/PathReveal.h"
#include "game/Input/InteractionProvider.h"

namespace {

using Engine::Vector2Int;
using Quorvel::Field::CellView;
using Quorvel::Field::PathReveal;

enum class Piece { None, Half, Straight, Turn };

struct PieceCase {
    const char* name;
    std::optional<Vector2Int> previous;  // offset of the previous cell from the centre
    std::optional<Vector2Int> next;
    Piece piece;
    float rotation;  // world degrees, 0..360
    int reversed;
    int turn;
    float startProgress;
    float targetProgress;
};

float Normalized(float degrees) {
    float r = std::fmod(degrees, 360.f);
    if (r < 0) r += 360.f;
    if (r > 359.999f) r = 0;
    return r;
}

struct CellFixture {
    Engine::Testing::EngineFixture fx;
    Engine::Template* cellTemplate = nullptr;

    // drawDuration >= 0: a copy of the cell template whose pieces draw over that time.
    explicit CellFixture(float drawDuration = -1) {
        fx.LoadAssets();
        cellTemplate = &fx.Assets().Get<Engine::Template>("templates/Cell");
        if (drawDuration >= 0) {
            auto root = cellTemplate->Root();
            for (auto& c : root["components"])
                if (c.value("type", "") == "CellView") c["_pathDrawDuration"] = drawDuration;
            timed.SetRoot(std::move(root));
            cellTemplate = &timed;
        }
    }
    Engine::Template timed;

    // A cell at a grid position, turned like the field turns it.
    CellView& Make(Vector2Int pos, float rotation = 0) {
        auto* view = Engine::Instantiate<CellView>(*cellTemplate);
        view->Setup(pos);
        view->GetTransform().SetPosition({static_cast<float>(pos.x), static_cast<float>(pos.y), 0});
        view->GetTransform().SetLocalRotation(rotation);
        return *view;
    }

    Piece Shown(const CellView& cell) const {
        auto* p = cell.CurrentPiece();
        if (!p) return Piece::None;
        EXPECT_TRUE(p->Enabled());
        if (p == cell.PathHalf()) return Piece::Half;
        if (p == cell.PathStraight()) return Piece::Straight;
        return Piece::Turn;
    }
};

const Engine::Color Cell{1, 0.8f, 0.2f, 1};
const Engine::Color Track{0.7f, 0.4f, 0.1f, 1};

class CellPieces : public ::testing::TestWithParam<PieceCase> {};

TEST_P(CellPieces, APassShowsItsPieceTurnedReversedAndRevealed) {
    const auto& c = GetParam();
    for (float cellRotation : {0.f, 90.f, -270.f}) {
        CellFixture f;
        auto& centre = f.Make({5, 5}, cellRotation);
        CellView* previous = c.previous ? &f.Make(Vector2Int{5, 5} + *c.previous) : nullptr;
        CellView* next = c.next ? &f.Make(Vector2Int{5, 5} + *c.next) : nullptr;
        centre.Highlight(Cell, Track, previous, next);

        ASSERT_EQ(f.Shown(centre), c.piece) << c.name;
        EXPECT_TRUE(centre.HighlightRenderer()->Enabled()) << c.name;
        if (c.piece == Piece::None) continue;
        auto* piece = centre.CurrentPiece();
        EXPECT_NEAR(Normalized(piece->GetTransform().Rotation()), c.rotation, 1e-3) << c.name << " cell turned " << cellRotation;
        EXPECT_EQ(piece->GetInt(PathReveal::IsReversed), c.reversed) << c.name;
        EXPECT_EQ(piece->GetInt(PathReveal::IsTurn), c.turn) << c.name;
        EXPECT_FLOAT_EQ(piece->GetFloat(PathReveal::Progress), c.startProgress) << c.name;
        EXPECT_EQ(piece->GetColor(), Track);
        f.fx.Steps(25);  // past the 0.3 s draw
        EXPECT_FLOAT_EQ(piece->GetFloat(PathReveal::Progress), c.targetProgress) << c.name;

        // The same pass again keeps the piece: complete at once, no tween.
        centre.Highlight(Cell, Track, previous, next);
        EXPECT_FLOAT_EQ(piece->GetFloat(PathReveal::Progress), 1.f) << c.name;
        f.fx.Step();
        EXPECT_FLOAT_EQ(piece->GetFloat(PathReveal::Progress), 1.f) << c.name;
    }
}

const Vector2Int L{-1, 0}, R{1, 0}, U{0, 1}, D{0, -1};
const Vector2Int Jump{3, 2};  // a portal's partner: not side by side

INSTANTIATE_TEST_SUITE_P(
    Table, CellPieces,
    ::testing::Values(
        PieceCase{"one cell", std::nullopt, std::nullopt, Piece::None, 0, 0, 0, 0, 0},
        PieceCase{"first, next right", std::nullopt, R, Piece::Half, 0, 1, 0, 0.5f, 1},
        PieceCase{"first, next up", std::nullopt, U, Piece::Half, 90, 1, 0, 0.5f, 1},
        PieceCase{"first, next down", std::nullopt, D, Piece::Half, 270, 1, 0, 0.5f, 1},
        PieceCase{"last, previous left", L, std::nullopt, Piece::Half, 180, 0, 0, 0, 0.5f},
        PieceCase{"last, previous down", D, std::nullopt, Piece::Half, 270, 0, 0, 0, 0.5f},
        PieceCase{"last, previous right", R, std::nullopt, Piece::Half, 0, 0, 0, 0, 0.5f},
        PieceCase{"straight from the right", R, L, Piece::Straight, 0, 0, 0, 0.5f, 1},
        PieceCase{"straight from the left", L, R, Piece::Straight, 180, 0, 0, 0.5f, 1},
        PieceCase{"straight from above", U, D, Piece::Straight, 90, 0, 0, 0.5f, 1},
        PieceCase{"turn right to up", R, U, Piece::Turn, 270, 0, 1, 0.5f, 1},
        PieceCase{"turn up to right", U, R, Piece::Turn, 270, 1, 1, 0.5f, 1},
        PieceCase{"turn left to down", L, D, Piece::Turn, 90, 0, 1, 0.5f, 1},
        PieceCase{"turn down to left", D, L, Piece::Turn, 90, 1, 1, 0.5f, 1},
        PieceCase{"turn up to left", U, L, Piece::Turn, 0, 0, 1, 0.5f, 1},
        PieceCase{"turn down to right", D, R, Piece::Turn, 180, 0, 1, 0.5f, 1},
        PieceCase{"jump in, next right", Jump, R, Piece::Half, 0, 1, 0, 0.5f, 1},
        PieceCase{"previous left, jump out", L, Jump, Piece::Half, 180, 0, 0, 0, 0.5f},
        PieceCase{"jumps on both sides", Jump, Vector2Int{-4, 1}, Piece::None, 0, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<PieceCase>& info) {
        std::string n = info.param.name;
        for (auto& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// A finger crossing 20 cells a second enters a new cell every three frames: the shipped
// draw ends by the next frame, so no frame shows the former last cell half drawn beside
// a stub in the new one.
TEST(CellView, TheShippedDrawEndsByTheNextFrameSoAFastDragLeavesNoGap) {
    CellFixture f;
    auto& a = f.Make({0, 0});
    auto& b = f.Make({1, 0});
    auto& c = f.Make({2, 0});
    a.Highlight(Cell, Track, nullptr, &b);
    b.Highlight(Cell, Track, &a, nullptr);
    f.fx.Step();
    a.Highlight(Cell, Track, nullptr, &b);
    b.Highlight(Cell, Track, &a, &c);
    c.Highlight(Cell, Track, &b, nullptr);
    f.fx.Step();
    EXPECT_FLOAT_EQ(b.CurrentPiece()->GetFloat(PathReveal::Progress), 1.f);
    EXPECT_FLOAT_EQ(c.CurrentPiece()->GetFloat(PathReveal::Progress), 0.5f);
}

// The reveal's timing, at the editor's default of 0.3 s (the shipped cells draw faster, below).
TEST(CellView, AGrowingPathDrawsTheNewHalfPieceAndFinishesTheFormerLastCell) {
    CellFixture f(0.3f);
    auto& a = f.Make({0, 0});
    auto& b = f.Make({1, 0});
    auto& c = f.Make({2, 0});
    a.Highlight(Cell, Track, nullptr, &b);
    b.Highlight(Cell, Track, &a, nullptr);
    f.fx.Steps(25);
    ASSERT_EQ(f.Shown(b), Piece::Half);
    EXPECT_FLOAT_EQ(b.CurrentPiece()->GetFloat(PathReveal::Progress), 0.5f);

    // The path grows onto c: b turns straight from 0.5, c's half piece draws 0 -> 0.5.
    a.Highlight(Cell, Track, nullptr, &b);
    b.Highlight(Cell, Track, &a, &c);
    c.Highlight(Cell, Track, &b, nullptr);
    EXPECT_FLOAT_EQ(a.CurrentPiece()->GetFloat(PathReveal::Progress), 1.f);
    ASSERT_EQ(f.Shown(b), Piece::Straight);
    EXPECT_FALSE(b.PathHalf()->Enabled());
    EXPECT_FLOAT_EQ(b.CurrentPiece()->GetFloat(PathReveal::Progress), 0.5f);
    EXPECT_FLOAT_EQ(c.CurrentPiece()->GetFloat(PathReveal::Progress), 0.f);
    f.fx.Steps(9);  // 0.15 s: both halfway through the same draw
    const float bMid = b.CurrentPiece()->GetFloat(PathReveal::Progress);
    const float cMid = c.CurrentPiece()->GetFloat(PathReveal::Progress);
    EXPECT_GT(bMid, 0.5f);
    EXPECT_LT(bMid, 1.f);
    EXPECT_NEAR(cMid - 0.f, bMid - 0.5f, 1e-4);
    f.fx.Steps(12);
    EXPECT_FLOAT_EQ(b.CurrentPiece()->GetFloat(PathReveal::Progress), 1.f);
    EXPECT_FLOAT_EQ(c.CurrentPiece()->GetFloat(PathReveal::Progress), 0.5f);

    // Reset clears everything; the piece's flags go back to 0.
    auto* straight = b.CurrentPiece();
    b.Reset();
    EXPECT_EQ(b.CurrentPiece(), nullptr);
    EXPECT_FALSE(straight->Enabled());
    EXPECT_FALSE(b.HighlightRenderer()->Enabled());
    EXPECT_EQ(straight->GetInt(PathReveal::IsReversed), 0);
    EXPECT_EQ(straight->GetInt(PathReveal::IsTurn), 0);
}

TEST(CellView, TheCellUnderTheFingerShrinksAndDeepensItsColourAndGrowsBackWhenLeft) {
    CellFixture f;
    auto service = f.fx.Assets().Get<Quorvel::Input::InteractionProvider>("providers/InteractionProvider").Get();
    // Level status None holds a lock; give them all back for this test.
    for (int i = 0; i < 4; ++i) service->SetActive(true);
    auto& a = f.Make({0, 0});
    auto& b = f.Make({1, 0});
    service->Picker().Pick({1, 0});
    ASSERT_TRUE(service->IsInteracting({1, 0}));
    b.Highlight(Cell, Track, &a, nullptr);
    f.fx.Steps(30);  // 0.5 s > 0.4 s
    EXPECT_NEAR(b.CellBase()->GetTransform().LocalScale().x, 0.8f, 1e-4);
    const auto deep = b.HighlightRenderer()->GetColor();
    float h0, s0, v0, h1, s1, v1;
    Engine::Color::RgbToHsv(Cell, h0, s0, v0);
    Engine::Color::RgbToHsv(deep, h1, s1, v1);
    EXPECT_NEAR(s1, s0 * 1.3f, 1e-3);
    EXPECT_NEAR(v1, v0 * 0.98f, 1e-3);
    EXPECT_FLOAT_EQ(deep.a, 1.f);

    service->Hover().ChangePosition(Vector2Int{2, 0});
    b.Highlight(Cell, Track, &a, nullptr);
    f.fx.Steps(12);  // 0.2 s: still on its way back over 0.4 s
    EXPECT_LT(b.CellBase()->GetTransform().LocalScale().x, 1.f);
    f.fx.Steps(15);
    EXPECT_NEAR(b.CellBase()->GetTransform().LocalScale().x, 1.f, 1e-4);
    EXPECT_EQ(b.HighlightRenderer()->GetColor(), Cell);
}

TEST(CellView, APingWobblesForPointEightSecondsAndASecondPingStopsTheFirst) {
    CellFixture f;
    auto& cell = f.Make({0, 0});
    auto& base = cell.CellBase()->GetTransform();
    cell.Ping();
    f.fx.Steps(18);  // 0.3 s: the first scaling reaches 0.8
    EXPECT_NEAR(base.LocalScale().x, 0.8f, 1e-3);
    f.fx.Steps(12);  // 0.5 s: 1.15
    EXPECT_NEAR(base.LocalScale().x, 1.15f, 1e-3);
    f.fx.Steps(18);  // 0.8 s: done
    EXPECT_NEAR(base.LocalScale().x, 1.f, 1e-4);

    cell.Ping();
    f.fx.Steps(9);
    const float mid = base.LocalScale().x;
    cell.Ping();  // starts over from where the first stood
    f.fx.Step();
    EXPECT_LT(base.LocalScale().x, mid);
    f.fx.Steps(60);
    EXPECT_NEAR(base.LocalScale().x, 1.f, 1e-4);
}

TEST(CollectableItemView, TheBonusReadsPlusItsNumberAndTheOutlineToggles) {
    CellFixture f;
    auto* view = Engine::Instantiate<Quorvel::Field::CollectableItemView>(
        f.fx.Assets().Get<Engine::Template>("templates/Carrot"));
    view->SetStepsBonus(3);
    EXPECT_EQ(view->BonusText(), "+3");
    EXPECT_FALSE(view->IsOutlineActive());
    view->SetOutlineActive(true);
    EXPECT_TRUE(view->IsOutlineActive());
}

}  // namespace
