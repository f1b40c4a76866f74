// Reads the request file: at most one line's worth of bytes, as rotekar-calc reads a line.
// A file of nothing but blank space (none at all included) is refused as empty.
#pragma once

#include <string>
#include <variant>

namespace rotekar::report {

struct JobText {
    std::string text; // without a byte-order mark and the final line terminator
};

struct JobFileProblem {
    std::string message;
    bool readFailure = false; // the file cannot be opened or read (else: too long, or empty)
};

// `path` "-" is standard input.
std::variant<JobText, JobFileProblem> ReadJobFile(const std::string& path);

} // namespace rotekar::report
