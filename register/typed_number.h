// The value of a reading as typed at the machine: a decimal number with a point or a comma
// (the locale's symbol or the point), spaces around it allowed. None for anything else: the
// text stays in the register as typed either way.
#pragma once

#include <optional>
#include <string_view>

namespace rotekar::reg {

std::optional<double> TypedNumber(std::string_view text);

} // namespace rotekar::reg
