// The correction solver: Cramer's rule over the influence table, in polar form.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "influence.h"
#include "polar.h"
#include "reading_sheet.h"

namespace rotekar {

// The trial weight's mass in every plane as the calculator counts it, so that the correction
// masses come out in percent of the trial weight.
inline constexpr double TrialMassPercent = 100.0;

// The trial weight's mass per plane; the calculator window sets it back to TrialMassPercent
// each time it is shown.
struct TrialMass {
    std::array<double, PlaneCount> mass{TrialMassPercent, TrialMassPercent, TrialMassPercent};
};

struct CorrectionResult {
    std::array<double, PlaneCount> mass{};  // percent of the trial weight, at least 0
    std::array<double, PlaneCount> angle{}; // degrees, 0 to 360
    // A numerator of modulus 0 has no direction: that plane needs no weight at all.
    std::array<bool, PlaneCount> hasAngle{true, true, true};
};

enum class CorrectionStatus { Results, ZeroDeterminant, Overflow };

struct CorrectionOutcome {
    CorrectionStatus status = CorrectionStatus::Results;
    CorrectionResult result; // only with Results
};

struct DeterminantValue {
    Components components;
    double modulus = 0.0;
    std::optional<double> argument; // radians; none when the modulus is 0
};

using PolarMatrix = std::array<std::array<PolarValue, PlaneCount>, PlaneCount>;

// Sarrus' rule in polar form: six products in the written term order, summed in
// components. std::nullopt on a value beyond the double range.
std::optional<DeterminantValue> EvaluateDeterminant(const PolarMatrix& m);

// Updates the table from the sheet and solves for the three correction weights.
CorrectionOutcome ComputeCorrection(const ReadingSheet& sheet, const TrialMass& trialMass,
                                    InfluenceTable& table);

// The six result texts in result order (masses of planes 1-3, then angles), written with
// the given decimal symbol; the angle of a plane that needs no weight is "н.д.".
std::array<std::string, ResultCount> ResultTexts(const CorrectionResult& result,
                                                 std::string_view decimalSymbol);

} // namespace rotekar
