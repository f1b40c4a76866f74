// A command-line value quoted back in an error message. The message is one line on a
// terminal, so a value is shown only when it is printable on one line: a value with a line
// break, a control character (an escape sequence would act on the terminal), a bidirectional
// override (it would reorder the line) or bytes that are not UTF-8 is left out.
#pragma once

#include <string>
#include <string_view>

namespace rotekar::cli {

bool PrintableOnOneLine(std::string_view value);

// ", got 'value'" for a printable value, else nothing.
std::string GotValue(std::string_view value);

} // namespace rotekar::cli
