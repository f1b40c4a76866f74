/*
 * Rounds the fitted weights to whole steps jointly, choosing the combination that leaves the least
 * weighted vibration, since rounding errors on different planes can cancel or add up. The first
 * overload gathers the matrix, trial masses, run 1 and sensor weighting from the job; it needs a
 * weight step to be set. The second tries the combinations of rounding down and up, writes the
 * best one back into the weights and removes those that became zero.
 */
#include "weight_rounding.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "complex_job.h"

namespace rotekar::advice {

namespace {

struct Piece {
    int plane = 0;
    std::size_t index = 0;         // in weights[plane].fitted
    ComplexVector perStep;         // what one step of mass adds to the residual
    std::array<double, 2> steps{}; // candidate masses in steps: down, up
    // 1 when only steps[0] is to be tried: the mass is an exact multiple of the step, or is less
    // than half a step and becomes zero.
    int choices = 1;
};

} // namespace

std::array<double, PlaneCount> PlaneWeighting(const ComplexMatrix& t,
                                              const std::array<double, PlaneCount>& runOne) {
    std::array<double, PlaneCount> weighting{};
    for (int d = 0; d < PlaneCount; ++d) {
        // Residuals are judged as shares of the sensor's run 1 amplitude: with 4 in run 1, a
        // residual of 1 counts 0.25. A sensor that read zero is scaled by its largest table entry
        // instead, and one with neither does not count.
        const double scale = runOne[d] > 0.0 ? runOne[d] : t.row(d).cwiseAbs().maxCoeff();
        weighting[d] = scale > 0.0 ? 1.0 / scale : 0.0;
    }
    return weighting;
}

void RoundJointly(std::array<PlaneWeights, PlaneCount>& weights, const InfluenceTable& table,
                  const ReadingSheet& sheet, const AdviceSettings& settings) {
    const ComplexMatrix t = InfluenceMatrix(table);
    std::array<double, PlaneCount> trialWeight{};
    for (int k = 0; k < PlaneCount; ++k)
        trialWeight[k] = MassPerPercent(settings, k) * 100.0;
    RoundJointly(weights, t, trialWeight, RunVector(sheet, 1),
                 PlaneWeighting(t, sheet.Amplitude[0]), *settings.weightStep);
}

void RoundJointly(std::array<PlaneWeights, PlaneCount>& weights, const ComplexMatrix& t,
                  const std::array<double, PlaneCount>& unitMass, const ComplexVector& base,
                  const std::array<double, PlaneCount>& weighting, double step) {
    std::vector<Piece> pieces;
    for (int k = 0; k < PlaneCount; ++k) {
        for (std::size_t j = 0; j < weights[k].fitted.size(); ++j) {
            const FittedWeight& f = weights[k].fitted[j];
            Piece piece;
            piece.plane = k;
            piece.index = j;
            // The table holds the effect of a whole trial weight, so a step enters as a fraction
            // of it: 0.5 g against 10 g is 0.05.
            piece.perStep = t.col(k) * WeightVector(step / unitMass[k], f.angleDegrees);
            const double steps = f.mass / step;
            // 3.4 steps may become 3 or 4, and 0.7 may become 0 or 1, but 0.4 keeps the initial
            // zeros and is never rounded up.
            if (steps >= 0.5) {
                piece.steps = {std::floor(steps), std::ceil(steps)};
                piece.choices = piece.steps[0] == piece.steps[1] ? 1 : 2;
            }
            pieces.push_back(piece);
        }
    }

    std::pair<double, double> best{std::numeric_limits<double>::infinity(), 0.0};
    unsigned bestChoice = 0;
    // Bit j of choice rounds piece j up. Two pieces on each of three planes make 64 combinations.
    // Choice 0, everything down, is always possible, and the work doubles with each further piece.
    for (unsigned choice = 0; choice < (1u << pieces.size()); ++choice) {
        ComplexVector residual = base;
        bool possible = true;
        for (std::size_t j = 0; j < pieces.size(); ++j) {
            const int up = static_cast<int>((choice >> j) & 1u);
            possible = possible && up < pieces[j].choices;
            residual += pieces[j].perStep * pieces[j].steps[up];
        }
        if (!possible)
            continue;
        // Pairs compare by their first member, then by the second: the worst sensor decides, and
        // the sum of squares only breaks ties. Shares of 0.3, 0.1, 0 thus beat 0.3, 0.2, 0.
        std::pair<double, double> cost{0.0, 0.0};
        for (int d = 0; d < PlaneCount; ++d) {
            const double share = std::abs(residual(d)) * weighting[d];
            cost.first = std::max(cost.first, share);
            cost.second += share * share;
        }
        if (cost < best) {
            best = cost;
            bestChoice = choice;
        }
    }

    for (std::size_t j = 0; j < pieces.size(); ++j) {
        const int up = static_cast<int>((bestChoice >> j) & 1u);
        weights[pieces[j].plane].fitted[pieces[j].index].mass = pieces[j].steps[up] * step;
    }
    // Zero weights go only after all masses are written, because the pieces refer to their weights
    // by index and an earlier removal would shift them.
    for (PlaneWeights& w : weights)
        std::erase_if(w.fitted, [](const FittedWeight& f) { return f.mass == 0.0; });
}

} // namespace rotekar::advice
