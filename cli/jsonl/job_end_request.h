// What a JSON Lines request says about the job past the first correction: the rotor for the
// tolerance, the check run, the pieces actually fitted, and for a trim request without trial
// runs run 1 and a stored influence table. Plain values, as the request members read them.
#pragma once

#include <optional>
#include <vector>

#include "fitted_weights.h"
#include "iso_tolerance.h"
#include "options/run_texts.h"
#include "unit_influence.h"

namespace rotekar::cli {

using FittedPiece = advice::FittedPiece;

struct JobEndRequest {
    std::optional<advice::RotorData> rotor;
    std::optional<RunTexts> checkRun; // Vo1, Fo1, … Fo3
    std::optional<std::vector<FittedPiece>> fitted;
    std::optional<RunTexts> runOne;
    std::optional<advice::UnitInfluence> table;
    bool tablePerGram = false;
};

} // namespace rotekar::cli
