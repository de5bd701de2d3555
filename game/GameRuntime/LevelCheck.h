#pragma once
// The level check: everything the game trusts about a level, checked. Each problem
// names the level and the rule it breaks:
// - its file loaded without a load error (a field of the wrong type keeps its
//   default, and the level would be played as another one);
// - bounds: a field of at most MaxFieldSize x MaxFieldSize cells, no negative goal,
//   bonus or time;
// - the nine invariants of level data (one entry per kind, homes apart, one bridge
//   and one collectable per cell, portals paired once, objects inside the field and
//   off obstacles, animal templates naming their kind, view components on bridge
//   and collectable templates, complete records, gifts with a booster);
// - every cell inside the field, and the path rules' needs (no animal or home on a
//   bridge, portal or obstacle; distinct animal cells, apart from the home);
// - each solution starts on one of its kind's animals or its home and steps side by
//   side without a fence, or from a portal to its partner;
// - a tutorial template carries a tutorial on its root; a path tutorial lists each
//   kind of the level at most once, each with a non-empty expected path inside the
//   field, so that guidance never dies on data, and asks for every cell (its
//   all-cells notice) only on a level whose all-cells goal is on;
// - replaying the solutions through LevelPaths (press on the first cell, a move per
//   further cell, release) reproduces each solution, completes every path, and
//   passes the win check: the goals the level switches on hold.
// It replays through the field's own path rules, so it sits in the level flow, above
// the field and the level data it checks.
#include <string>
#include <vector>

namespace Quorvel::Data::Entities {
class Level;
}

namespace Quorvel::GameRuntime {

class LevelCheck {
public:
    // Empty when the level may be played.
    static std::vector<std::string> Run(const Data::Entities::Level& level);
};

}  // namespace Quorvel::GameRuntime
