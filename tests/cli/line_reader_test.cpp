// The bounded line reader: the same lines whatever size the reads come in, a line past the
// limit reported once and skipped, the byte-order mark dropped only at the very start.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "io/byte_source.h"
#include "io/line_reader.h"

namespace rotekar::test {
namespace {

using namespace cli;

// Each line as "number:text", a line past the limit as "number:too long", a read failure
// as "failed".
std::vector<std::string> ReadAll(const std::string& input, std::size_t step, std::size_t limit) {
    // The step sets the size of the reads and the limit the longest line accepted. Only the limit
    // may influence the list returned.
    BufferSource source(input, step);
    LineReader reader(source, limit);
    std::vector<std::string> lines;
    while (true) {
        const NextLine next = reader.Next();
        if (std::holds_alternative<EndOfInput>(next))
            return lines;
        // Unlike a line that is too long, a failure ends the reading. It is put in the list so
        // that it can't pass for a normal end of input; no row expects it.
        if (std::holds_alternative<ReadFailure>(next)) {
            lines.push_back("failed");
            return lines;
        }
        // Reading goes on after this entry, and the skipped line keeps its number: with a limit of
        // 5, "123456" gives "2:too long" and the next line is 3.
        if (const auto* tooLong = std::get_if<LineTooLong>(&next)) {
            lines.push_back(std::to_string(tooLong->number) + ":too long");
            continue;
        }
        // The other outcomes have been dealt with above, so a Line is what remains; std::get would
        // throw on any further alternative.
        const Line& line = std::get<Line>(next);
        lines.push_back(std::to_string(line.number) + ":" + std::string(line.text));
    }
}

struct ReaderCase {
    std::string name;
    std::string input;
    // In bytes, without the newline but with a carriage return. At a limit of 5, "1234\r" just
    // fits and loses its carriage return afterwards, while "12345\r" is six bytes and too long.
    std::size_t limit;
    std::vector<std::string> lines;
};

void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.name;
}

class LineReading : public testing::TestWithParam<ReaderCase> {};

TEST_P(LineReading, GivesTheSameLinesForEveryReadSize) {
    const ReaderCase& c = GetParam();
    // A step of 1 splits every CRLF pair and the three-byte mark across reads, while 65536 is
    // larger than any input in the table.
    for (const std::size_t step : {1, 2, 3, 5, 7, 64, 65536})
        EXPECT_EQ(ReadAll(c.input, step, c.limit), c.lines) << "read size " << step;
}

// Inputs with a NUL are given an explicit length, as a plain literal would end there. Literals are
// broken after \xBF because a following "a" or "b" would count as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Inputs, LineReading,
    testing::Values(
        ReaderCase{"Empty", "", 10, {}}, ReaderCase{"OneLineWithoutEnd", "abc", 10, {"1:abc"}},
        ReaderCase{"EmptyLines", "\n\n", 10, {"1:", "2:"}},
        ReaderCase{"CrlfLosesOneCarriageReturn", "a\r\r\nb\r\n", 10, {"1:a\r", "2:b"}},
        ReaderCase{"LoneCarriageReturnAtTheEndStays", "a\r", 10, {"1:a\r"}},
        ReaderCase{"AtTheLimit", "12345\n123456\n1\n", 5, {"1:12345", "2:too long", "3:1"}},
        ReaderCase{"CarriageReturnCountsTowardsTheLimit",
                   "1234\r\n12345\r\n",
                   5,
                   {"1:1234", "2:too long"}},
        ReaderCase{"PastTheLimitWithoutEnd", "ok\n1234567890123", 5, {"1:ok", "2:too long"}},
        ReaderCase{
            "ManyLongLines", "aaaaaaa\nbbbbbbb\nc\n", 3, {"1:too long", "2:too long", "3:c"}},
        ReaderCase{"ByteOrderMarkAtTheStart",
                   "\xEF\xBB\xBF"
                   "a\nb\n",
                   10,
                   {"1:a", "2:b"}},
        ReaderCase{"ByteOrderMarkLater",
                   "a\n\xEF\xBB\xBF"
                   "b\n",
                   10,
                   {"1:a", "2:\xEF\xBB\xBF"
                           "b"}},
        ReaderCase{"NulBytesAreText", std::string("a\0b\n", 4), 10, {std::string("1:a\0b", 5)}}),
    [](const testing::TestParamInfo<ReaderCase>& info) { return info.param.name; });

} // namespace
} // namespace rotekar::test
