/*
 * Turns an optional file name into a readable descriptor and closes it again, with `owned` keeping
 * standard input open.
 */
#include "io/input_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "shown_text.h"

namespace rotekar::cli {

std::variant<OpenedInput, OpenFailure> OpenInput(const std::optional<std::string>& fileName) {
    if (!fileName || *fileName == "-")
        return OpenedInput{STDIN_FILENO, "standard input", false};
    // A directory opens without error here on Linux; the failure comes with the first read
    // instead.
    const int descriptor = ::open(fileName->c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return OpenFailure{"cannot open " + ShownText(*fileName) + ": " + std::strerror(errno)};
    return OpenedInput{descriptor, ShownText(*fileName), true};
}

void CloseInput(const OpenedInput& input) {
    if (input.owned)
        ::close(input.descriptor);
}

} // namespace rotekar::cli
