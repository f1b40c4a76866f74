// One way to build a line of text from a pattern: "%1" … "%9" stand for the values in order,
// as the report's QString::arg patterns do, so that a line reads whole in its texts header.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace rotekar::cli {

// Each "%N" (N 1-9) replaced by the N-th value; a value's own "%N" is left as it is.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);

} // namespace rotekar::cli
