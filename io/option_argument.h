// One option of a command line, read the same way by every program here: "--name VALUE" and
// "--name=VALUE" are the same option with a value, "--name" alone a flag; a short spelling
// ("-o") takes its value as the next argument. Each program keeps its own list of options and
// words its own errors; this is the one way an argument is matched against an option.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rotekar::cli {

struct OptionSpelling {
    std::string_view name;      // "--output"
    std::string_view shortName; // "-o", or empty
    bool takesValue = false;
};

struct OptionArgument {
    bool matched = false;
    std::optional<std::string_view> value; // for an option that takes one
    std::optional<std::string> error;      // "-o needs a value", the option as it was typed
};

// Looks at args[i]. On a match with a separate value, advances i past the value. The value
// views args, which must outlive it.
OptionArgument MatchOption(const std::vector<std::string>& args, std::size_t& i,
                           const OptionSpelling& option);

// Whether args[i] reads as an option at all: it starts with '-' and is not "-" alone (which
// names standard input).
bool LooksLikeOption(std::string_view arg);

// The options with a value seen so far: a second value would silently replace the first.
class OptionsGiven {
  public:
    // False when `name` was given before; notes it either way.
    bool First(std::string_view name);

  private:
    std::vector<std::string_view> given_;
};

} // namespace rotekar::cli
