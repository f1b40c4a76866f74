// The six typed readings of one run (a check run, or run 1 of a job on a stored table), read
// by the rules and the decimal symbol of the 24 readings.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "complex_job.h"

namespace rotekar::job {

// Vo1, Fo1, Vo2, Fo2, Vo3, Fo3 as typed: the order of a sheet line.
using TypedRun = std::array<std::string, 2 * PlaneCount>;
inline constexpr std::array<std::string_view, 2 * PlaneCount> TypedRunNames{"Vo1", "Fo1", "Vo2",
                                                                            "Fo2", "Vo3", "Fo3"};

// Which run the six readings belong to; the messages name it.
enum class RunName { RunOne, CheckRun };

// The run as A·e^(iφ) per plane, or one message per refused reading in order, worded as the
// reading pass words them.
std::variant<advice::ComplexVector, std::vector<std::string>>
ReadTypedRun(const TypedRun& typed, std::string_view decimalSymbol, RunName run);

} // namespace rotekar::job
