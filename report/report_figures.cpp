/*
 * Turns the report's numbers into display strings, checking that each is finite first, so that
 * infinities and NaN come out as the no-data text. FigureText is the base; the two amplitude
 * functions choose between it and a finer format. MassText and DegreesText feed PieceText, whose
 * results PiecesText joins for a plane. The functions share no state.
 */
#include "report_figures.h"

#include <cmath>
#include <cstdio>

#include "result_format.h"
#include "texts.h"
#include "texts/advice_texts.h"

namespace rotekar::report {

// Without a phase, a rounding remainder such as 3e-17 prints as 0,00, where AmplitudeText would
// give 3,00E-17.
std::string VibrationAmplitudeText(double amplitude, std::optional<double> phaseDegrees,
                                   std::string_view symbol) {
    return phaseDegrees ? AmplitudeText(amplitude, symbol) : FigureText(amplitude, symbol);
}

// `plane` counts from 1 and the arrays from 0. A NaN mass fails the comparison, so it counts as no
// weight.
bool PlaneNeedsWeight(const CorrectionResult& result, int plane) {
    return result.hasAngle[plane - 1] && result.mass[plane - 1] > 0;
}

std::string FigureText(double value, std::string_view symbol) {
    if (!std::isfinite(value))
        return std::string(NoDataText);
    return FormatFixedTwo(value, symbol);
}

std::string DegreesText(std::optional<double> degrees, std::string_view symbol) {
    if (!degrees || !std::isfinite(*degrees))
        return std::string(NoDataText);
    return FormatFixedTwo(*degrees, symbol) + "°";
}

std::string AmplitudeText(double amplitude, std::string_view symbol) {
    const double size = std::fabs(amplitude);
    // Zero and non-finite sizes must leave here, since their log10 below could not be cast to int.
    if (size >= 0.01 || size == 0.0 || !std::isfinite(size))
        return FigureText(amplitude, symbol);
    // For 0.0000365 the log10 is about -4.44 and its floor -5, which gives 7 decimals and so three
    // significant digits.
    const int decimals = 2 - static_cast<int>(std::floor(std::log10(size)));
    char text[64];
    // Sizes below 1e-10 would need more than 12 decimals and take the exponent form, such as
    // 3.65E-11.
    if (decimals <= 12)
        std::snprintf(text, sizeof text, "%.*f", decimals, amplitude);
    else
        std::snprintf(text, sizeof text, "%.2E", amplitude);
    std::string written(text);
    if (const auto point = written.find('.'); point != std::string::npos)
        written.replace(point, 1, symbol);
    return written;
}

std::string MassText(double mass, bool grams, std::string_view symbol) {
    if (!std::isfinite(mass))
        return std::string(NoDataText);
    return FormatFixedTwo(mass, symbol) + " " +
           std::string(grams ? cli::GramUnit : cli::PercentUnit);
}

std::string PieceText(const advice::FittedWeight& piece, bool grams, std::string_view symbol) {
    std::string text;
    if (piece.position)
        text = std::string(cli::PositionWord) + " " + std::to_string(*piece.position) + " (" +
               DegreesText(piece.angleDegrees, symbol) + ") ";
    return text + MassText(piece.mass, grams, symbol);
}

std::string PiecesText(const advice::PlaneWeights& weights, bool grams, std::string_view symbol) {
    if (weights.fitted.empty())
        return std::string(cli::NothingToFitText);
    std::string text;
    for (const advice::FittedWeight& piece : weights.fitted)
        text += (text.empty() ? "" : "; ") + PieceText(piece, grams, symbol);
    return text;
}

} // namespace rotekar::report
