#include "trim_pieces.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>

#include "check_advice.h"
#include "polar.h"
#include "unit_influence.h"
#include "weight_rounding.h"

namespace rotekar::advice {

std::optional<int> PositionAt(double angleDegrees, int positions) {
    const double theta = FullCircle(angleDegrees);
    const double pitch = 360.0 / static_cast<double>(positions);
    const int nearest = static_cast<int>(std::lround(theta / pitch)) % positions;
    // The distance on the circle, so that 359.999 finds position 0.
    double apart = std::fabs(theta - PositionAngle(nearest, positions));
    apart = std::min(apart, 360.0 - apart);
    if (apart <= PositionAngleTolerance)
        return nearest;
    return std::nullopt;
}

namespace {

RotorPiece Placed(int plane, double angleDegrees, double mass, const AdviceSettings& settings) {
    RotorPiece piece{plane, std::nullopt, FullCircle(angleDegrees), mass};
    if (settings.positions) {
        piece.position = PositionAt(piece.angleDegrees, *settings.positions);
        if (piece.position)
            piece.angleDegrees = PositionAngle(*piece.position, *settings.positions);
    }
    return piece;
}

// The direction of a complex weight as a result angle: w = |w|·e^(−iθ).
double AngleOf(Complex w) {
    return FullCircle(-std::arg(w) * DegreesPerRadian);
}

// Two masses the same: up to the rounding of typed figures (a step of 0.1 times 3) with a
// weight step; without one, up to what no figure shows.
bool SameMass(double a, double b, const AdviceSettings& settings) {
    if (!settings.weightStep)
        return std::fabs(a - b) < SmallestShownMass;
    return std::fabs(a - b) <= 1e-6 * std::max({1.0, a, b});
}

// `extra` as a piece that may go on: a whole number of steps, or any mass worth showing
// without a step; none when it cannot.
std::optional<double> AddablePiece(double extra, const AdviceSettings& settings) {
    if (!settings.weightStep)
        return extra >= SmallestShownMass ? std::optional<double>(extra) : std::nullopt;
    const double steps = extra / *settings.weightStep;
    const double whole = std::round(steps);
    if (whole >= 1.0 && std::fabs(steps - whole) <= 1e-6 * std::max(1.0, whole))
        return whole * *settings.weightStep;
    return std::nullopt;
}

// The new pieces of one plane against those on it, position by position.
void ComparePlane(int plane, const std::vector<RotorPiece>& on,
                  const std::vector<FittedWeight>& fresh, const AdviceSettings& settings,
                  std::array<std::vector<PieceChange>, 3>& byAction) {
    auto& keep = byAction[0];
    auto& remove = byAction[1];
    auto& add = byAction[2];
    std::map<int, std::vector<RotorPiece>> onAt;
    for (const RotorPiece& p : on) {
        if (p.plane != plane)
            continue;
        if (p.position)
            onAt[*p.position].push_back(p);
        else
            remove.push_back({PieceAction::Remove, p}); // at no position: its mass is re-placed
    }
    std::map<int, double> freshAt;
    for (const FittedWeight& f : fresh)
        freshAt[*f.position] += f.mass;
    for (const auto& [position, pieces] : onAt)
        freshAt.try_emplace(position, 0.0);

    const int n = *settings.positions;
    for (const auto& [position, mass] : freshAt) {
        const RotorPiece placed{plane, position, PositionAngle(position, n), mass};
        const auto found = onAt.find(position);
        const std::vector<RotorPiece> none;
        const std::vector<RotorPiece>& there = found == onAt.end() ? none : found->second;
        double carried = 0.0;
        for (const RotorPiece& p : there)
            carried += p.mass;
        if (!there.empty() && SameMass(mass, carried, settings)) {
            for (const RotorPiece& p : there)
                keep.push_back({PieceAction::Keep, p});
            continue;
        }
        if (!there.empty() && mass > carried) {
            if (const std::optional<double> extra = AddablePiece(mass - carried, settings)) {
                for (const RotorPiece& p : there)
                    keep.push_back({PieceAction::Keep, p});
                RotorPiece piece = placed;
                piece.mass = *extra;
                add.push_back({PieceAction::Add, piece});
                continue;
            }
        }
        for (const RotorPiece& p : there)
            remove.push_back({PieceAction::Remove, p});
        if (mass > 0.0)
            add.push_back({PieceAction::Add, placed});
    }
}

} // namespace

std::vector<RotorPiece> PiecesOnRotor(const std::optional<std::vector<FittedPiece>>& fitted,
                                      const JobOutcome& outcome,
                                      const std::optional<JobAdvice>& advice,
                                      const AdviceSettings& settings) {
    std::vector<RotorPiece> pieces;
    if (fitted) {
        for (const FittedPiece& f : *fitted) {
            if (f.grams > 0.0)
                pieces.push_back(Placed(f.plane - 1, f.angleDegrees, f.grams, settings));
        }
        return pieces;
    }
    if (advice && advice->weights) {
        for (int k = 0; k < PlaneCount; ++k) {
            for (const FittedWeight& f : (*advice->weights)[k].fitted) {
                if (f.mass > 0.0)
                    pieces.push_back(Placed(k, f.angleDegrees, f.mass, settings));
            }
        }
        return pieces;
    }
    const std::array<double, PlaneCount> unit = TrialUnits(settings);
    for (int k = 0; k < PlaneCount; ++k) {
        const double mass =
            outcome.status == JobStatus::Results ? outcome.result.mass[k] / 100.0 * unit[k] : 0.0;
        if (outcome.status == JobStatus::Results && outcome.result.hasAngle[k] && mass > 0.0)
            pieces.push_back(Placed(k, outcome.result.angle[k], mass, settings));
    }
    return pieces;
}

ComplexVector WeightsOf(const std::vector<RotorPiece>& pieces) {
    ComplexVector w = ComplexVector::Zero();
    for (const RotorPiece& p : pieces)
        w(p.plane) += std::polar(p.mass, -p.angleDegrees / DegreesPerRadian);
    return w;
}

namespace {

// The new pieces of every plane: each plane's weight `w(k)` split onto the positions round its
// angle (or one piece at its angle without positions), rounded together to the step on the
// updated table, with the rotor reading `base` without them.
std::array<PlaneWeights, PlaneCount> SplitAndRound(const ComplexVector& w, const Trim& trim,
                                                   const ComplexVector& base,
                                                   const std::array<double, PlaneCount>& weighting,
                                                   const AdviceSettings& settings) {
    std::array<PlaneWeights, PlaneCount> fresh;
    for (int k = 0; k < PlaneCount; ++k) {
        fresh[k].plane = k + 1;
        if (!(std::abs(w(k)) > 0.0))
            continue;
        fresh[k].fitted =
            settings.positions
                ? SplitToPositions(std::abs(w(k)), AngleOf(w(k)), *settings.positions)
                : std::vector<FittedWeight>{{std::nullopt, AngleOf(w(k)), std::abs(w(k))}};
    }
    if (settings.weightStep) {
        RoundJointly(fresh, trim.updatedTable, {1.0, 1.0, 1.0}, base, weighting,
                     *settings.weightStep);
    } else {
        for (PlaneWeights& p : fresh)
            std::erase_if(p.fitted,
                          [](const FittedWeight& f) { return f.mass < SmallestShownMass; });
    }
    return fresh;
}

ComplexVector WeightsOf(const std::array<PlaneWeights, PlaneCount>& planes) {
    ComplexVector w = ComplexVector::Zero();
    for (int k = 0; k < PlaneCount; ++k) {
        for (const FittedWeight& f : planes[k].fitted)
            w(k) += std::polar(f.mass, -f.angleDegrees / DegreesPerRadian);
    }
    return w;
}

// The rounding's measure of what the rotor would read: the largest sensor's share of run 1.
double WorstShare(const ComplexVector& reading, const std::array<double, PlaneCount>& weighting) {
    double worst = 0.0;
    for (int d = 0; d < PlaneCount; ++d)
        worst = std::max(worst, std::abs(reading(d)) * weighting[d]);
    return worst;
}

// What half a step of any plane can change at any sensor, on the same measure: two sets of
// pieces closer than this are equally good up to the rounding. Without a step, up to what no
// figure shows.
double RoundingReach(const ComplexMatrix& table, const std::array<double, PlaneCount>& weighting,
                     const AdviceSettings& settings) {
    const double half = settings.weightStep ? *settings.weightStep / 2.0 : SmallestShownMass;
    double reach = 0.0;
    for (int d = 0; d < PlaneCount; ++d) {
        for (int k = 0; k < PlaneCount; ++k)
            reach = std::max(reach, std::abs(table(d, k)) * half * weighting[d]);
    }
    return reach;
}

} // namespace

namespace {

// The changes, plane by plane, ordered keep, remove, add, then by position: with `keepAll`
// every piece on stays and `fresh` goes on beside them; else `fresh` is each plane's whole new
// set, compared position by position with the pieces on.
std::vector<PieceChange> Changes(const std::vector<RotorPiece>& on,
                                 const std::array<PlaneWeights, PlaneCount>& fresh, bool keepAll,
                                 const AdviceSettings& settings) {
    std::vector<PieceChange> changes;
    for (int k = 0; k < PlaneCount; ++k) {
        std::array<std::vector<PieceChange>, 3> byAction;
        if (!keepAll) {
            ComparePlane(k, on, fresh[k].fitted, settings, byAction);
        } else {
            for (const RotorPiece& p : on) {
                if (p.plane == k)
                    byAction[0].push_back({PieceAction::Keep, p});
            }
            for (const FittedWeight& f : fresh[k].fitted) {
                RotorPiece piece{k, f.position, f.angleDegrees, f.mass};
                if (settings.positions && f.position)
                    piece.angleDegrees = PositionAngle(*f.position, *settings.positions);
                byAction[2].push_back({PieceAction::Add, piece});
            }
        }
        for (std::vector<PieceChange>& list : byAction) {
            std::stable_sort(
                list.begin(), list.end(), [](const PieceChange& a, const PieceChange& b) {
                    return a.piece.position.value_or(-1) < b.piece.position.value_or(-1);
                });
            changes.insert(changes.end(), list.begin(), list.end());
        }
    }
    return changes;
}

// What a set of changes costs: the grams taken off and put on, and the grams the rotor then
// carries (pieces that cancel each other are mass for nothing).
double Cost(const std::vector<PieceChange>& changes) {
    double cost = 0.0;
    for (const PieceChange& c : changes)
        cost += c.action == PieceAction::Add ? 2.0 * c.piece.mass : c.piece.mass;
    return cost;
}

} // namespace

std::vector<PieceChange> TrimPieces(const std::vector<RotorPiece>& on, const Trim& trim,
                                    const ComplexVector& runOne, const AdviceSettings& settings) {
    const ComplexVector onVector = WeightsOf(on);
    const std::array<double, PlaneCount> runOneAmplitude{std::abs(runOne(0)), std::abs(runOne(1)),
                                                         std::abs(runOne(2))};
    const std::array<double, PlaneCount> weighting =
        PlaneWeighting(trim.updatedTable, runOneAmplitude);
    // The rotor reads V(m) + C'·(N − F) with a new set N: V(m) once the pieces are where they
    // belong (F). Kept, the pieces on add nothing to N − F, and the trim goes on as pieces of
    // its own; without positions that is always so.
    const std::array<PlaneWeights, PlaneCount> added =
        SplitAndRound(trim.addVector, trim, trim.afterMove, weighting, settings);
    std::vector<PieceChange> keeping = Changes(on, added, true, settings);
    if (!settings.positions)
        return keeping;
    // With positions each plane's whole weight (the pieces on plus the trim) may instead be
    // split afresh round its new angle, taking pieces off. That is taken where it leaves the
    // rotor better by more than the rounding can tell, or, equally good, where it costs less:
    // fewer grams handled and carried (a trim against a piece that would cancel most of it
    // shortens the piece instead; a small trim beside a piece is added, not the piece
    // exchanged).
    const ComplexVector resplitBase = trim.afterMove - trim.updatedTable * onVector;
    const std::array<PlaneWeights, PlaneCount> resplit =
        SplitAndRound(onVector + trim.addVector, trim, resplitBase, weighting, settings);
    std::vector<PieceChange> replacing = Changes(on, resplit, false, settings);
    const double keptShare =
        WorstShare(trim.afterMove + trim.updatedTable * WeightsOf(added), weighting);
    const double replacedShare =
        WorstShare(resplitBase + trim.updatedTable * WeightsOf(resplit), weighting);
    const double reach = RoundingReach(trim.updatedTable, weighting, settings);
    if (replacedShare < keptShare - reach)
        return replacing;
    if (replacedShare <= keptShare + reach && Cost(replacing) < Cost(keeping))
        return replacing;
    return keeping;
}

std::vector<PieceMove> MovesFor(const Mistake& mistake, const std::vector<RotorPiece>& on,
                                const std::array<double, PlaneCount>& trialMass,
                                const AdviceSettings& settings) {
    std::vector<PieceMove> moves;
    switch (mistake.cause) {
    case Cause::None:
    case Cause::SensorReversed:
    // No piece is moved: the phase mark is checked and run 1 repeated.
    case Cause::ReferenceShift:
    // The pieces stay where they are; the cause's text says to make the plane's weight 1/k of
    // what it is or to check its radius, which no position can say.
    case Cause::WeightScale:
        break;
    case Cause::AnglesMirrored:
        // Each piece sits at the angle counted the other way: −θ, position N − j.
        for (const RotorPiece& p : on) {
            RotorPiece from = Placed(p.plane, -p.angleDegrees, p.mass, settings);
            double apart = std::fabs(from.angleDegrees - p.angleDegrees);
            apart = std::min(apart, 360.0 - apart);
            if (apart > PositionAngleTolerance)
                moves.push_back({from, p});
        }
        break;
    case Cause::WrongPlane:
        // Each plane's pieces sit on the other plane, at their own angles.
        for (const RotorPiece& p : on) {
            if (p.plane != mistake.plane && p.plane != mistake.otherPlane)
                continue;
            RotorPiece from = p;
            from.plane = p.plane == mistake.plane ? mistake.otherPlane : mistake.plane;
            moves.push_back({from, p});
        }
        std::stable_sort(moves.begin(), moves.end(), [](const PieceMove& a, const PieceMove& b) {
            return a.to->plane < b.to->plane;
        });
        break;
    case Cause::TrialWeightLeft:
        moves.push_back(
            {RotorPiece{mistake.plane, settings.positions ? std::optional<int>(0) : std::nullopt,
                        0.0, trialMass[mistake.plane]},
             std::nullopt});
        break;
    }
    return moves;
}

} // namespace rotekar::advice
