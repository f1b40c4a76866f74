/*
 * Collects output and writes it in large pieces, keeping the first error for all later calls.
 */
#include "io/output_sink.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rotekar::cli {

namespace {

constexpr std::size_t FullSize = 64 * 1024;

} // namespace

bool OutputSink::Flush() {
    std::size_t written = 0;
    // A short write resumes at `written`: after 60 of 100 bytes, the next asks for 40. An
    // interrupted write matches no branch and is tried again.
    while (error_ == 0 && written < buffer_.size()) {
        const ssize_t count =
            ::write(descriptor_, buffer_.data() + written, buffer_.size() - written);
        if (count > 0)
            written += static_cast<std::size_t>(count);
        else if (count < 0 && errno != EINTR)
            error_ = errno;
        else if (count == 0)
            error_ = EIO;
    }
    buffer_.clear();
    return error_ == 0;
}

bool OutputSink::FlushIfFull() {
    return buffer_.size() < FullSize ? error_ == 0 : Flush();
}

std::string OutputSink::FailureText() const {
    return std::string("cannot write standard output: ") + std::strerror(error_);
}

} // namespace rotekar::cli
