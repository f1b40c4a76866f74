// A balancing job as a front end asks for it, as plain data: what the technician typed and
// said about the rotor, whatever the front end read it from (a sheet and the command line, a
// JSON Lines request, later a window). The job layer checks how the members go together and
// runs the job; the front end reads its input into this and words the outcome.
#pragma once

#include <optional>
#include <vector>

#include "advice_settings.h"
#include "decimal_number.h"
#include "fitted_weights.h"
#include "iso_tolerance.h"
#include "job/general_request.h"
#include "job/job_details.h"
#include "job/typed_run.h"
#include "reading_position.h"
#include "unit_influence.h"

namespace rotekar::job {

using FittedPiece = advice::FittedPiece;

// An influence table stored from an earlier job of the same rotor, as an answer gives it.
struct StoredTable {
    advice::UnitInfluence table;
    bool perGram = false; // else per percent of the trial weight
};

struct JobRequest {
    // The 24 readings as typed, in pass order; not used on a stored table.
    ReadingTexts readings;
    // None: the symbol the front end runs with (the user's, or the command line's).
    std::optional<DecimalSymbol> decimalSymbol;

    // The figures beyond the correction are asked for; a check run and a stored table ask
    // for them too (AdviceAsked).
    bool advice = false;
    // Trial mass, positions, weight step, accuracy, repeatability.
    advice::AdviceSettings settings;

    // The job past the first correction.
    std::optional<advice::RotorData> rotor; // for the tolerance
    std::optional<TypedRun> checkRun;       // the run with the correction weights on
    // The pieces fitted before the check run; none: the advised ones (or the exact
    // correction) are on the rotor.
    std::optional<std::vector<FittedPiece>> fitted;

    // A trim on a stored table: run 1 and the table stand for the 24 readings.
    std::optional<TypedRun> runOne;
    std::optional<StoredTable> storedTable;

    // A job of any size: it stands for the 24 readings, and the members beyond its
    // correction are not taken with it (RequestProblems).
    std::optional<GeneralRequest> general;

    JobDetails details;           // for the report; no figure depends on it
    RotorOrientation orientation; // for the report's rotor drawing; no figure depends on it
    PlotScale plotScale = PlotScale::PerPlane; // the report's; no figure depends on it
};

} // namespace rotekar::job
