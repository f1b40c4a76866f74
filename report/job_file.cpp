#include "job_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "io/byte_source.h"
#include "io/input_limits.h"
#include "shown_text.h"

namespace rotekar::report {

std::variant<JobText, JobFileProblem> ReadJobFile(const std::string& path) {
    const bool standardInput = path == "-";
    const std::string name = standardInput ? std::string("standard input") : ShownText(path);
    const int descriptor =
        standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return JobFileProblem{"cannot read " + name + ": " + std::strerror(errno), true};

    cli::DescriptorSource source(descriptor);
    // A line, its "\r\n" and one byte more tell a request at the limit from a longer one.
    const std::size_t most = cli::LineLimit + 3;
    std::string bytes;
    bytes.resize(most);
    std::size_t filled = 0;
    int error = 0;
    while (filled < most) {
        const cli::ReadResult read = source.Read(bytes.data() + filled, most - filled);
        if (read.error != 0) {
            error = read.error;
            break;
        }
        if (read.count == 0)
            break;
        filled += read.count;
    }
    if (!standardInput)
        ::close(descriptor);
    if (error != 0)
        return JobFileProblem{"cannot read " + name + ": " + std::strerror(error), true};
    bytes.resize(filled);

    // The byte-order mark some editors write, and the one line's terminator.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.erase(0, 3);
    // A carriage return goes only together with the newline after it.
    if (bytes.ends_with("\r\n"))
        bytes.resize(bytes.size() - 2);
    else if (bytes.ends_with('\n'))
        bytes.pop_back();
    if (bytes.size() > cli::LineLimit)
        return JobFileProblem{"line longer than the limit of " + std::to_string(cli::LineLimit) +
                              " bytes"};
    // Nothing but blank space is no request, not a malformed one.
    if (bytes.find_first_not_of(" \t\r\n") == std::string::npos)
        return JobFileProblem{"empty: no request in it"};
    return JobText{std::move(bytes)};
}

} // namespace rotekar::report
