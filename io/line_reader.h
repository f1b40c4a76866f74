// Lines of an input read in bounded chunks: a line is held only up to the line limit, so an
// endless or huge line costs no more memory than a short one. A UTF-8 byte-order mark at
// the very start of the input is skipped; anywhere else it is part of the text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "io/byte_source.h"

namespace rotekar::cli {

struct Line {
    std::string_view text; // without "\n" and one "\r" just before it; valid until the next call
    long long number = 0;  // 1-based
};
// A line longer than the limit: nothing of it is returned; the next call goes on after its
// end (reading, but not keeping, the rest of it).
struct LineTooLong {
    long long number = 0;
};
struct EndOfInput {};
struct ReadFailure {
    std::string reason; // e.g. "Is a directory"
};

using NextLine = std::variant<Line, LineTooLong, EndOfInput, ReadFailure>;

class LineReader {
  public:
    LineReader(ByteSource& source, std::size_t lineLimit);

    NextLine Next();

    // Whether a whole line is already buffered, so that the next call does not wait for
    // input: a caller that answers line by line writes its answers out before it waits.
    bool LineBuffered() const;

  private:
    enum class Refill { Done, End, Failed };
    Refill Fill();
    NextLine Finish(std::string_view text, bool terminated);

    ByteSource& source_;
    std::size_t limit_;
    std::vector<char> chunk_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::string pending_; // the beginning of a line that goes on in the next chunk
    std::string line_;    // a line put together from pieces, as last returned
    bool pendingStarted_ = false;
    bool skipping_ = false; // in the rest of a line already reported as too long
    bool atEnd_ = false;
    int error_ = 0;
    long long number_ = 0;
};

} // namespace rotekar::cli
