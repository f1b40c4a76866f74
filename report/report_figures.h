// The report's figures as text, in the calculator's "0.00" format with the job's decimal
// symbol, so that they read exactly as rotekar-calc prints them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "advice_settings.h"
#include "correction.h"
#include "weight_fitting.h"

namespace rotekar::report {

// Every figure beyond the range of numbers (an overflow on the way to it) reads "н.д.", as
// rotekar-calc prints it: never INF or NAN.

// "53,39" in the "0.00" format; "н.д." for a value beyond the range.
std::string FigureText(double value, std::string_view symbol);
// "53,39°"; "н.д." for no value.
std::string DegreesText(std::optional<double> degrees, std::string_view symbol);
// An amplitude in the "0.00" format, or with three significant digits where that format
// would show less (0,0000365), so that a small vibration does not read as none.
std::string AmplitudeText(double amplitude, std::string_view symbol);
// A vibration's amplitude: with a phase as AmplitudeText writes it; without one (a vibration
// that is 0 up to rounding) in the "0.00" format, so that it reads 0,00 as rotekar-calc
// prints it; "н.д." beyond the range of numbers.
std::string VibrationAmplitudeText(double amplitude, std::optional<double> phaseDegrees,
                                   std::string_view symbol);
// Whether the correction puts a weight in `plane` (1-3): a mass above 0 at an angle.
bool PlaneNeedsWeight(const CorrectionResult& result, int plane);
// "9,29 г" with a trial mass, else "46,47 %" (a share of the trial weight); "н.д." alone.
std::string MassText(double mass, bool grams, std::string_view symbol);
// "поз. 1 (45,00°) 8,00 г", or "8,00 г" without positions.
std::string PieceText(const advice::FittedWeight& piece, bool grams, std::string_view symbol);
// Every piece of a plane, "; " between them; "не нужен" when there is none.
std::string PiecesText(const advice::PlaneWeights& weights, bool grams, std::string_view symbol);

} // namespace rotekar::report
