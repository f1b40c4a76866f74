// Standard output with every write checked: answers are gathered in a buffer and written
// with write(2); the first failed write is kept, and nothing is written after it.
#pragma once

#include <string>
#include <string_view>

namespace rotekar::cli {

class OutputSink {
  public:
    explicit OutputSink(int descriptor) : descriptor_(descriptor) {}

    // What is still to be written; callers append to it.
    std::string& Buffer() { return buffer_; }
    void Append(std::string_view text) { buffer_.append(text); }

    // Writes the buffer out. False once any write has failed.
    bool Flush();
    // Flushes when the buffer has grown past a few pages.
    bool FlushIfFull();

    bool Failed() const { return error_ != 0; }
    // "cannot write standard output: No space left on device"
    std::string FailureText() const;

  private:
    int descriptor_;
    std::string buffer_;
    int error_ = 0;
};

} // namespace rotekar::cli
