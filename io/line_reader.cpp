/*
 * Cuts a byte stream into numbered lines. Next scans the current chunk for "\n" and calls Fill
 * when it is used up; a piece without a terminator collects in pending_ until its end arrives.
 * Finish numbers and trims the text, which views chunk_ or line_, so the next call may overwrite
 * it.
 */
#include "io/line_reader.h"

#include <cerrno>
#include <cstring>
#include <new>

namespace rotekar::cli {

namespace {

constexpr std::size_t ChunkSize = 64 * 1024;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

LineReader::LineReader(ByteSource& source, std::size_t lineLimit)
    : source_(source), limit_(lineLimit), chunk_(ChunkSize) {}

// Also true when the line began in an earlier chunk and only its end lies in this one.
bool LineReader::LineBuffered() const {
    return begin_ < end_ && std::memchr(chunk_.data() + begin_, '\n', end_ - begin_) != nullptr;
}

LineReader::Refill LineReader::Fill() {
    const ReadResult result = source_.Read(chunk_.data(), chunk_.size());
    if (result.error != 0) {
        error_ = result.error;
        return Refill::Failed;
    }
    begin_ = 0;
    end_ = result.count;
    if (result.count == 0) {
        atEnd_ = true;
        return Refill::End;
    }
    return Refill::Done;
}

NextLine LineReader::Finish(std::string_view text, bool terminated) {
    ++number_;
    // Only a terminated line loses its "\r": "a\r\n" gives "a", while a last line "a\r" keeps it.
    if (terminated && !text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    if (number_ == 1 && text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    return Line{text, number_};
}

NextLine LineReader::Next() {
    while (true) {
        if (begin_ == end_) {
            if (atEnd_) {
                if (!pendingStarted_)
                    return EndOfInput{};
                // The last line has no terminator.
                pendingStarted_ = false;
                line_.swap(pending_);
                pending_.clear();
                return Finish(line_, false);
            }
            const Refill refill = Fill();
            if (refill == Refill::Failed)
                return ReadFailure{std::strerror(error_)};
            // Goes round again so that the atEnd_ branch can hand out a pending last line first.
            if (refill == Refill::End)
                continue;
        }

        const char* data = chunk_.data() + begin_;
        const std::size_t available = end_ - begin_;
        const auto* newline = static_cast<const char*>(std::memchr(data, '\n', available));
        const std::size_t length = newline ? static_cast<std::size_t>(newline - data) : available;
        begin_ += newline ? length + 1 : length;

        if (skipping_) {
            if (newline)
                skipping_ = false;
            continue;
        }
        // The limit counts every byte before the "\n" (a "\r" included).
        if (pending_.size() + length > limit_) {
            pending_.clear();
            pending_.shrink_to_fit();
            pendingStarted_ = false;
            // When the newline is in this chunk, begin_ is already past it; skipping then would
            // swallow the next line.
            skipping_ = newline == nullptr;
            return LineTooLong{++number_};
        }
        if (newline && !pendingStarted_)
            return Finish(std::string_view(data, length), true);
        try {
            pending_.append(data, length);
        } catch (const std::bad_alloc&) {
            return ReadFailure{std::strerror(ENOMEM)};
        }
        pendingStarted_ = true;
        if (newline) {
            pendingStarted_ = false;
            // The swap keeps the returned text alive in line_ while pending_ is freed for the next
            // line.
            line_.swap(pending_);
            pending_.clear();
            return Finish(line_, true);
        }
    }
}

} // namespace rotekar::cli
