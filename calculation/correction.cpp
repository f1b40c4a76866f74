#include "correction.h"

#include <cmath>

#include "result_format.h"
#include "texts.h"

namespace rotekar {

namespace {

// The six terms of Sarrus' rule, each a sign and the column taken from rows 1, 2 and 3.
// The order of the terms, and of the factors within a term, decides the last bits of the
// result, so it stays exactly as written.
struct SarrusTerm {
    int sign;
    std::array<int, 3> column; // column of the factor from row 0, 1, 2
};

constexpr std::array<SarrusTerm, 6> SarrusTerms{{
    {+1, {0, 1, 2}},
    {+1, {1, 2, 0}},
    {+1, {2, 0, 1}},
    {-1, {2, 1, 0}},
    {-1, {1, 0, 2}},
    {-1, {0, 2, 1}},
}};

bool IsFinite(Components c) {
    return std::isfinite(c.x) && std::isfinite(c.y);
}

// The main matrix with column k replaced by the right-hand side b.
PolarMatrix WithColumn(const PolarMatrix& m, int k, const std::array<PolarValue, 3>& b) {
    PolarMatrix result = m;
    for (int row = 0; row < PlaneCount; ++row)
        result[row][k] = b[row];
    return result;
}

} // namespace

std::optional<DeterminantValue> EvaluateDeterminant(const PolarMatrix& m) {
    std::array<SignedTerm, SarrusTerms.size()> terms;
    for (std::size_t t = 0; t < SarrusTerms.size(); ++t) {
        const SarrusTerm& term = SarrusTerms[t];
        const PolarValue product =
            PolarProduct(m[0][term.column[0]], m[1][term.column[1]], m[2][term.column[2]]);
        if (!std::isfinite(product.magnitude))
            return std::nullopt;
        terms[t] = {term.sign, product};
    }

    DeterminantValue value;
    value.components = SignedSum(terms);
    if (!IsFinite(value.components))
        return std::nullopt;
    value.modulus = Modulus(value.components.x, value.components.y);
    if (!std::isfinite(value.modulus))
        return std::nullopt;
    value.argument = AngleFromComponents(value.components.x, value.components.y, 0.0);
    return value;
}

CorrectionOutcome ComputeCorrection(const ReadingSheet& sheet, const TrialMass& trialMass,
                                    InfluenceTable& table) {
    CorrectionOutcome outcome;
    const auto overflow = [&] {
        outcome.status = CorrectionStatus::Overflow;
        return outcome;
    };

    if (!UpdateInfluenceTable(table, sheet))
        return overflow();

    const std::optional<DeterminantValue> main = EvaluateDeterminant(table.T);
    if (!main)
        return overflow();
    if (!(main->modulus > 0.0)) {
        outcome.status = CorrectionStatus::ZeroDeterminant;
        return outcome;
    }

    // Right-hand side: minus the readings of run 1.
    std::array<PolarValue, 3> b;
    for (int p = 0; p < PlaneCount; ++p)
        b[p] = Negate({sheet.Amplitude[0][p], sheet.Phase[0][p]});

    std::array<DeterminantValue, 3> numerators;
    for (int k = 0; k < PlaneCount; ++k) {
        const std::optional<DeterminantValue> numerator =
            EvaluateDeterminant(WithColumn(table.T, k, b));
        if (!numerator)
            return overflow();
        numerators[k] = *numerator;
    }

    CorrectionResult& result = outcome.result;
    for (int k = 0; k < PlaneCount; ++k) {
        const double quotient = numerators[k].modulus / main->modulus;
        result.mass[k] = quotient * trialMass.mass[k];
        if (!std::isfinite(quotient) || !std::isfinite(result.mass[k]))
            return overflow();
        result.hasAngle[k] = numerators[k].argument.has_value();
        if (result.hasAngle[k]) {
            const double delta = WrapAngle(*numerators[k].argument - *main->argument);
            result.angle[k] = 360.0 - delta * DegreesPerRadian;
        }
    }
    return outcome;
}

std::array<std::string, ResultCount> ResultTexts(const CorrectionResult& result,
                                                 std::string_view decimalSymbol) {
    std::array<std::string, ResultCount> texts;
    for (int k = 0; k < PlaneCount; ++k) {
        texts[k] = FormatFixedTwo(result.mass[k], decimalSymbol);
        texts[PlaneCount + k] = result.hasAngle[k] ? FormatFixedTwo(result.angle[k], decimalSymbol)
                                                   : std::string(NoDataText);
    }
    return texts;
}

} // namespace rotekar
