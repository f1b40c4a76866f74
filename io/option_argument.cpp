/*
 * Matches one argument against one option spelling and remembers which options were given.
 * MatchOption leaves `i` on the last argument it used, so a caller's loop simply steps on.
 */
#include "io/option_argument.h"

#include <algorithm>

namespace rotekar::cli {

OptionArgument MatchOption(const std::vector<std::string>& args, std::size_t& i,
                           const OptionSpelling& option) {
    const std::string_view arg = args[i];
    const bool spelled =
        arg == option.name || (!option.shortName.empty() && arg == option.shortName);
    if (spelled) {
        if (!option.takesValue)
            return {true, std::nullopt, std::nullopt};
        if (i + 1 == args.size())
            return {true, std::nullopt, std::string(arg) + " needs a value"};
        // The next argument is taken whatever it looks like, even with a leading '-'.
        return {true, std::string_view(args[++i]), std::nullopt};
    }
    // The size check keeps the index in range; "--output=" gives an empty value, and "--outputs=x"
    // does not match "--output".
    if (option.takesValue && arg.size() > option.name.size() && arg.starts_with(option.name) &&
        arg[option.name.size()] == '=')
        return {true, arg.substr(option.name.size() + 1), std::nullopt};
    return {};
}

bool LooksLikeOption(std::string_view arg) {
    return arg.size() > 1 && arg.front() == '-';
}

bool OptionsGiven::First(std::string_view name) {
    if (std::find(given_.begin(), given_.end(), name) != given_.end())
        return false;
    given_.push_back(name);
    return true;
}

} // namespace rotekar::cli
