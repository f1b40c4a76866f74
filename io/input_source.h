// The input of sheet mode: a named file or standard input, as a descriptor to read from.
#pragma once

#include <optional>
#include <string>
#include <variant>

namespace rotekar::cli {

struct OpenedInput {
    int descriptor = -1;
    std::string name; // as messages name it: the file name as shown, or "standard input"
    bool owned = false;
};

struct OpenFailure {
    std::string message; // "cannot open NAME: reason"
};

// "-" or no name: standard input.
std::variant<OpenedInput, OpenFailure> OpenInput(const std::optional<std::string>& fileName);

void CloseInput(const OpenedInput& input);

} // namespace rotekar::cli
