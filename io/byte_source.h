// Where input bytes come from: a file descriptor, or (for tests and fuzzing) a buffer.
#pragma once

#include <cstddef>
#include <string_view>

namespace rotekar::cli {

struct ReadResult {
    std::size_t count = 0; // 0 with no error: the end of the input
    int error = 0;         // errno of a failed read
};

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual ReadResult Read(char* buffer, std::size_t capacity) = 0;
};

// read(2) on a descriptor the caller owns; interrupted reads are retried.
class DescriptorSource final : public ByteSource {
  public:
    explicit DescriptorSource(int descriptor) : descriptor_(descriptor) {}
    ReadResult Read(char* buffer, std::size_t capacity) override;

  private:
    int descriptor_;
};

// The bytes of a buffer the caller keeps alive, at most `step` bytes a read, so that a
// fuzzer can also try lines that arrive in pieces.
class BufferSource final : public ByteSource {
  public:
    explicit BufferSource(std::string_view bytes, std::size_t step = 65536)
        : bytes_(bytes), step_(step == 0 ? 1 : step) {}
    ReadResult Read(char* buffer, std::size_t capacity) override;

  private:
    std::string_view bytes_;
    std::size_t step_;
};

} // namespace rotekar::cli
