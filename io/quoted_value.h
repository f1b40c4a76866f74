// A command-line value quoted back in an error message, by the rule of every message
// (shown_text.h): at most ExcerptLimit bytes of it, what would act on the terminal (a line
// break, an escape sequence, a bidirectional override) and bytes that are not UTF-8 written
// as escapes, so that the message stays one plain line and still shows what was given.
#pragma once

#include <string>
#include <string_view>

namespace rotekar::cli {

// 'value', as shown.
std::string QuotedValue(std::string_view value);

// ", got 'value'".
std::string GotValue(std::string_view value);

} // namespace rotekar::cli
