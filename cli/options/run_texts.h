// The six texts of one run (a check run, or run 1 of a job on a stored table), read by the
// rules and the decimal symbol of the 24 readings.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "complex_job.h"

namespace rotekar::cli {

// Vo1, Fo1, Vo2, Fo2, Vo3, Fo3: the order of a sheet line.
using RunTexts = std::array<std::string, 2 * PlaneCount>;
inline constexpr std::array<std::string_view, 2 * PlaneCount> RunTextNames{"Vo1", "Fo1", "Vo2",
                                                                           "Fo2", "Vo3", "Fo3"};

// The run as A·e^(iφ) per plane, or one message per refused text in order, as the reading
// pass words it, with `runName` for the run ("контрольный пуск", "пуск 1").
std::variant<advice::ComplexVector, std::vector<std::string>>
ReadRunTexts(const RunTexts& texts, std::string_view decimalSymbol, std::string_view runName);

} // namespace rotekar::cli
