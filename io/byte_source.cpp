/*
 * Supplies input bytes from a descriptor or from memory through one Read call, where a count of 0
 * without an error means the end.
 */
#include "io/byte_source.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace rotekar::cli {

ReadResult DescriptorSource::Read(char* buffer, std::size_t capacity) {
    while (true) {
        const ssize_t count = ::read(descriptor_, buffer, capacity);
        if (count >= 0)
            return {static_cast<std::size_t>(count), 0};
        if (errno != EINTR)
            return {0, errno};
    }
}

ReadResult BufferSource::Read(char* buffer, std::size_t capacity) {
    const std::size_t count = std::min({capacity, step_, bytes_.size()});
    if (count > 0)
        std::memcpy(buffer, bytes_.data(), count);
    // Each read drops what it copied, so the emptied view then reports the end.
    bytes_.remove_prefix(count);
    return {count, 0};
}

} // namespace rotekar::cli
