// The pieces a request says were fitted, as one plane's rotor scale draws them: each piece at
// its own angle, and the direction of their sum, the one weight they act as.
#pragma once

#include <optional>
#include <vector>

#include "job/job_request.h"

namespace rotekar::report {

struct FittedMarks {
    // Each piece of the plane, as the result angle F counts it (from the trial weight's
    // place, the way F grows), in [0, 360).
    std::vector<double> pieceDegrees;
    // F of the pieces' vector sum and its mass in grams; no angle when they cancel.
    std::optional<double> sumDegrees;
    double sumGrams = 0.0;
};

// The pieces of `plane` (1-3) among `pieces`: a piece of g grams at F = θ acts as g·e^(−iθ),
// as the check run is judged with it.
FittedMarks FittedMarksOfPlane(const std::vector<job::FittedPiece>& pieces, int plane);

} // namespace rotekar::report
