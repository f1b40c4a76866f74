// The 24 field texts of one calculation, by the calculator window's field names.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace rotekar::cli {

using FieldTexts = std::map<std::string, std::string, std::less<>>;

} // namespace rotekar::cli
