// A text quoted back to the user, cut short so that a huge key never comes back whole.
#pragma once

#include <string>
#include <string_view>

namespace rotekar::cli {

// The text itself when it has at most `limit` bytes; else its longest beginning of at most
// `limit` bytes that ends at a character boundary, followed by "…".
std::string Excerpt(std::string_view text, std::size_t limit);

} // namespace rotekar::cli
