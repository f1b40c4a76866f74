/*
 * Wraps a value in single quotes after ShownText has made it printable and cut it.
 */
#include "io/quoted_value.h"

#include "io/input_limits.h"
#include "shown_text.h"

namespace rotekar::cli {

std::string QuotedValue(std::string_view value) {
    return "'" + ShownText(value, ExcerptLimit) + "'";
}

std::string GotValue(std::string_view value) {
    return ", got " + QuotedValue(value);
}

} // namespace rotekar::cli
