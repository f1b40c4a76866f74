// The trim as pieces that fit the rotor, and the moves that put a named mistake right, piece
// by piece.
//
// With positions, the trim is not a second set of pieces beside the first: the weight each
// plane should carry, W(k) = F(k) + ΔW(k) (the pieces on plus the exact trim), is split onto
// the positions as a correction is (SplitToPositions), rounded with the other planes to the
// weight step on the updated table (RoundJointly), and compared position by position with the
// pieces on: a piece stays where the new mass is the same, gets a piece added beside it where
// the new mass is larger by whole steps, and is taken off otherwise, the new mass going on in
// its place. A piece on at no position's angle is taken off. So a trim smaller than the
// rounding leaves every piece as it is.
//
// Without positions a weight can go on at any angle: the pieces on stay, and the trim of each
// plane goes on as one piece at its exact angle, rounded with the others to the weight step
// when there is one. A piece below half a step (or below SmallestShownMass without a step) is
// never added.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "advice_settings.h"
#include "balancing_job.h"
#include "diagnosis.h"
#include "fitted_weights.h"
#include "job_advice.h"
#include "trim.h"

namespace rotekar::advice {

// One piece on a plane: where it sits (a position when its angle is one), how heavy it is.
struct RotorPiece {
    int plane = 0;               // 0-2
    std::optional<int> position; // 0 to N−1, with positions
    double angleDegrees = 0.0;   // result-angle sense, 0 to 360
    double mass = 0.0;           // grams with a trial mass, else percent of the trial weight
};

enum class PieceAction { Keep, Remove, Add };

struct PieceChange {
    PieceAction action = PieceAction::Keep;
    RotorPiece piece;
};

// A piece taken off where it sits (`from`) and put on where it belongs (`to`; none: it comes
// off for good, as a trial weight left on).
struct PieceMove {
    RotorPiece from;
    std::optional<RotorPiece> to;
};

// A piece's angle counts as a position's when within this many degrees of it: the angles are
// typed with two decimals.
inline constexpr double PositionAngleTolerance = 0.005;

// The position whose angle `angleDegrees` is (modulo a turn), or none.
std::optional<int> PositionAt(double angleDegrees, int positions);

// The pieces the engineer says are on (plane 1-3 there), else the advised ones (after
// splitting and rounding), else the exact correction, one piece a plane; as WeightsOnRotor
// takes them. Pieces of mass 0 are left out; angles brought into 0 to 360.
std::vector<RotorPiece> PiecesOnRotor(const std::optional<std::vector<FittedPiece>>& fitted,
                                      const JobOutcome& outcome,
                                      const std::optional<JobAdvice>& advice,
                                      const AdviceSettings& settings);

// The pieces summed per plane, as complex weights in the table's unit.
ComplexVector WeightsOf(const std::vector<RotorPiece>& pieces);

// The pieces to keep, take off and add for `trim` (which must hold weights to add), made
// with the pieces `on` the rotor; `runOne` weighs the planes in the rounding as the
// correction's rounding does. Ordered by plane, then keep, remove, add, then position.
std::vector<PieceChange> TrimPieces(const std::vector<RotorPiece>& on, const Trim& trim,
                                    const ComplexVector& runOne, const AdviceSettings& settings);

// The moves that put `mistake` right with the pieces `on` as intended; `trialMass` the trial
// weight of each plane in the table's unit (TrialUnits). Nothing to move for no mistake and
// for a reversed sensor (no piece sits wrong).
std::vector<PieceMove> MovesFor(const Mistake& mistake, const std::vector<RotorPiece>& on,
                                const std::array<double, PlaneCount>& trialMass,
                                const AdviceSettings& settings);

} // namespace rotekar::advice
