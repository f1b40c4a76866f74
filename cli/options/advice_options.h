// The advice options of rotekar-calc: --advice, --trial-mass, --positions, --weight-step,
// --accuracy, --repeatability, and for a sheet's check run --check-run, --rotor and --fitted,
// read into the job request. Any of them turns the advice on.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "advice_settings.h"
#include "fitted_weights.h"
#include "iso_tolerance.h"
#include "job/job_request.h"

namespace rotekar::cli {

struct AdviceOptionMatch {
    bool matched = false;             // args[i] is an advice option
    std::optional<std::string> error; // its value is unusable
    std::string_view name;            // the option matched, as "--name"
    bool takesValue = false;
};

// Looks at args[i]; on a match with a separate value, advances i past the value.
AdviceOptionMatch ParseAdviceOption(const std::vector<std::string>& args, std::size_t& i,
                                    job::JobRequest& request);

// The option values as text. Numbers are written with a point, lists separated by commas.
std::optional<std::array<double, PlaneCount>> ParseTrialMass(std::string_view text);
std::optional<int> ParsePositions(std::string_view text);
std::optional<double> ParseGrams(std::string_view text);
// "Vo1;Fo1;Vo2;Fo2;Vo3;Fo3", as a sheet line.
std::optional<job::TypedRun> ParseCheckRun(std::string_view text);
// "M,N,G,R1,R2,R3" or with three plane shares after them.
std::optional<advice::RotorData> ParseRotor(std::string_view text);
// "P:G@A,P:G@A,…": pieces of G grams at result angle A degrees in plane P, as many per plane as
// were fitted; "°" or "deg" may follow an angle.
std::optional<advice::FittedPiece> ParseFittedPiece(std::string_view text);
std::optional<std::vector<advice::FittedPiece>> ParseFitted(std::string_view text);
// "A%,Bdeg"; the units may be left out, "°" may stand for "deg".
std::optional<advice::Accuracy> ParseAccuracy(std::string_view text);

} // namespace rotekar::cli
