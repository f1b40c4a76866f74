// Reading the whole input, from a named file or from standard input.
#pragma once

#include <optional>
#include <string>

namespace rotekar::cli {

struct InputText {
    std::optional<std::string> text; // none when the input could not be read
    std::string error;               // why, when it could not
};

// "-" or no name: standard input.
InputText ReadInput(const std::optional<std::string>& fileName);

} // namespace rotekar::cli
