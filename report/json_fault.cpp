/*
 * Finds the byte where a text stops being valid JSON and puts its line and column in front of an
 * error message. The text is first checked for UTF-8 as a whole, then a scanner walks the grammar
 * once, keeping a stack of open brackets instead of recursing. The scanner's methods share one
 * read position: each moves it past what it accepts and returns an offset only on a fault. No
 * value is built.
 */
#include "json_fault.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "utf8.h"

namespace rotekar::report {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::optional<unsigned> HexDigit(char c) {
    if (IsDigit(c))
        return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    return std::nullopt;
}

std::optional<std::size_t> FirstNotUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto decoded = DecodeUtf8(text.substr(i));
        if (!decoded)
            return i;
        i += decoded->length;
    }
    return std::nullopt;
}

// One pass over the grammar, with the nesting as a stack of the open brackets.
class Scanner {
  public:
    Scanner(std::string_view text, std::size_t depthLimit) : text_(text), depthLimit_(depthLimit) {}

    // The state says what may come next. In "[1,]" the bracket allows a value or a close, the 1
    // leads to AfterValue, and the comma then demands a value, so the "]" at offset 3 is the
    // fault.
    std::optional<std::size_t> Fault() {
        enum class Expect { Value, ValueOrClose, Key, KeyOrClose, AfterValue };
        Expect expect = Expect::Value;
        for (;;) {
            SkipSpace();
            if (expect == Expect::AfterValue) {
                // With no bracket open the document is complete, and anything but space after it
                // is a fault.
                if (open_.empty())
                    return i_ == text_.size() ? std::nullopt : std::optional(i_);
                const char close = open_.back() == '{' ? '}' : ']';
                if (At(',')) {
                    ++i_;
                    // Key and Value, unlike KeyOrClose and ValueOrClose, do not accept a closing
                    // bracket, which is what rejects a trailing comma.
                    expect = open_.back() == '{' ? Expect::Key : Expect::Value;
                } else if (At(close)) {
                    ++i_;
                    open_.pop_back();
                } else {
                    return i_;
                }
                continue;
            }
            if ((expect == Expect::ValueOrClose && At(']')) ||
                (expect == Expect::KeyOrClose && At('}'))) {
                ++i_;
                open_.pop_back();
                expect = Expect::AfterValue;
                continue;
            }
            if (expect == Expect::Key || expect == Expect::KeyOrClose) {
                if (!At('"'))
                    return i_;
                if (auto fault = String())
                    return fault;
                SkipSpace();
                if (!At(':'))
                    return i_;
                ++i_;
                expect = Expect::Value;
                continue;
            }
            if (At('{') || At('[')) {
                // Checked before the push: with a limit of 2, "[[[" fails at offset 2, the third
                // bracket.
                if (open_.size() == depthLimit_)
                    return i_;
                open_.push_back(text_[i_]);
                expect = text_[i_] == '{' ? Expect::KeyOrClose : Expect::ValueOrClose;
                ++i_;
                continue;
            }
            if (auto fault = Scalar())
                return fault;
            expect = Expect::AfterValue;
        }
    }

  private:
    bool At(char c) const { return i_ < text_.size() && text_[i_] == c; }

    void SkipSpace() {
        while (At(' ') || At('\t') || At('\n') || At('\r'))
            ++i_;
    }

    std::optional<std::size_t> Scalar() {
        if (At('"'))
            return String();
        if (At('-') || (i_ < text_.size() && IsDigit(text_[i_])))
            return Number();
        for (const std::string_view word : {"true", "false", "null"}) {
            // Only the prefix is compared; in "nullx" the word passes and the x is then caught as
            // text after a value.
            if (text_.substr(i_).starts_with(word)) {
                i_ += word.size();
                return std::nullopt;
            }
        }
        return i_;
    }

    // At the opening quote.
    std::optional<std::size_t> String() {
        ++i_;
        for (;;) {
            if (i_ == text_.size())
                return i_;
            // Unsigned, so that UTF-8 bytes from 0x80 up don't turn negative and pass for control
            // characters below.
            const auto c = static_cast<unsigned char>(text_[i_]);
            if (c == '"') {
                ++i_;
                return std::nullopt;
            }
            if (c < 0x20)
                return i_;
            if (c != '\\') {
                ++i_;
                continue;
            }
            // A bad escape is reported at its backslash, also when the wrong character comes later
            // in it.
            const std::size_t escape = i_;
            if (i_ + 1 == text_.size())
                return escape;
            const char kind = text_[i_ + 1];
            if (kind != 'u') {
                if (std::string_view("\"\\/bfnrt").find(kind) == std::string_view::npos)
                    return escape;
                i_ += 2;
                continue;
            }
            const auto unit = CodeUnit(i_);
            // A low surrogate that arrives first has no high one before it, so it is a fault.
            if (!unit || (*unit >= 0xDC00 && *unit <= 0xDFFF))
                return escape;
            i_ += 6;
            if (*unit >= 0xD800 && *unit <= 0xDBFF) {
                // A high surrogate stands only before a low one.
                const auto low = text_.substr(i_).starts_with("\\u") ? CodeUnit(i_) : std::nullopt;
                if (!low || *low < 0xDC00 || *low > 0xDFFF)
                    return escape;
                i_ += 6;
            }
        }
    }

    // The four hex digits of "\uXXXX" at `at`.
    std::optional<unsigned> CodeUnit(std::size_t at) const {
        if (text_.size() - at < 6)
            return std::nullopt;
        unsigned value = 0;
        for (std::size_t k = at + 2; k < at + 6; ++k) {
            const auto digit = HexDigit(text_[k]);
            if (!digit)
                return std::nullopt;
            value = value * 16 + *digit;
        }
        return value;
    }

    std::optional<std::size_t> Number() {
        const std::size_t start = i_;
        const auto digits = [&] {
            const std::size_t from = i_;
            while (i_ < text_.size() && IsDigit(text_[i_]))
                ++i_;
            return i_ - from;
        };
        if (At('-'))
            ++i_;
        // A leading zero ends the integer part: in "01" the number is just 0, and the 1 at offset
        // 1 becomes the fault.
        if (At('0'))
            ++i_;
        else if (digits() == 0)
            return i_;
        if (At('.')) {
            ++i_;
            if (digits() == 0)
                return i_;
        }
        if (At('e') || At('E')) {
            ++i_;
            if (At('+') || At('-'))
                ++i_;
            if (digits() == 0)
                return i_;
        }
        const std::string number(text_.substr(start, i_ - start));
        errno = 0;
        const double value = std::strtod(number.c_str(), nullptr);
        // ERANGE can also mean a value too small, which is accepted: 1e400 is a fault at the
        // number's first character, 1e-400 is not.
        if (errno == ERANGE && std::isinf(value))
            return start;
        return std::nullopt;
    }

    std::string_view text_;
    std::size_t depthLimit_;
    std::size_t i_ = 0;
    std::vector<char> open_;
};

} // namespace

std::optional<std::size_t> JsonFaultOffset(std::string_view text, std::size_t depthLimit) {
    // Comes first, so a bad byte is reported even where a grammar fault stands earlier. The
    // scanner can then step through strings byte by byte.
    if (const auto bad = FirstNotUtf8(text))
        return bad;
    return Scanner(text, depthLimit).Fault();
}

TextPosition PositionAt(std::string_view text, std::size_t offset) {
    TextPosition position;
    std::size_t i = 0;
    while (i < offset && i < text.size()) {
        if (text[i] == '\n') {
            ++position.line;
            position.column = 1;
            ++i;
            continue;
        }
        const auto decoded = DecodeUtf8(text.substr(i));
        // Columns count characters, not bytes: a two-byte "é" is one column. An undecodable byte
        // counts as one too, which keeps the loop moving.
        i += decoded ? decoded->length : 1;
        ++position.column;
    }
    return position;
}

std::string WithFaultPosition(std::string_view text, const std::string& message,
                              std::size_t depthLimit) {
    // In a text of one line the message goes back unchanged, as it does when no fault is found.
    if (text.find('\n') == std::string_view::npos)
        return message;
    const auto fault = JsonFaultOffset(text, depthLimit);
    if (!fault)
        return message;
    const TextPosition at = PositionAt(text, *fault);
    return "line " + std::to_string(at.line) + ", column " + std::to_string(at.column) + ": " +
           message;
}

} // namespace rotekar::report
