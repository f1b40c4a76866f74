// libFuzzer target for the reading pass and the correction, with one balancing job kept
// across inputs as the program keeps it across calculations. The first byte picks the
// decimal symbol; the rest is split at ';' into the 24 texts in pass order (missing texts
// are empty, extra pieces go into the last text). Invariants:
//  - the pass gives at most one message per reading, none of them empty;
//  - with results, every text is non-empty, reads back as a number under the same symbol,
//    a mass is never negative, an angle lies between 0 and 360.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "balancing_job.h"
#include "decimal_number.h"
#include "texts.h"

namespace {

constexpr std::string_view Symbols[] = {",", ".", "\xD9\xAB"};

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

rotekar::BalancingJob& Job() {
    static rotekar::BalancingJob job;
    return job;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rotekar;
    if (size == 0)
        return 0;
    const std::string_view symbol = Symbols[data[0] % std::size(Symbols)];
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);

    ReadingTexts texts;
    for (std::size_t i = 0; i < texts.size() && !rest.empty(); ++i) {
        const std::size_t end = i + 1 == texts.size() ? std::string_view::npos : rest.find(';');
        texts[i] = std::string(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }

    const std::vector<std::string> refused = Job().ReadReadings(texts, symbol);
    Check(refused.size() <= texts.size(), "at most one message per reading");
    for (const std::string& message : refused)
        Check(!message.empty(), "message text");
    if (!refused.empty())
        return 0;

    const JobOutcome outcome = Job().CalculateCorrection(symbol);
    if (outcome.status != JobStatus::Results) {
        Check(outcome.messages.size() == 1, "one message without results");
        return 0;
    }
    for (std::size_t i = 0; i < outcome.texts.size(); ++i) {
        const std::string& text = outcome.texts[i];
        Check(!text.empty(), "result text non-empty");
        if (i >= 3 && text == NoDataText)
            continue;
        const auto value = ParseNumber(text, symbol);
        Check(value.has_value(), "result text reads back");
        if (i < 3) {
            Check(text.front() != '-', "mass text has no minus");
            Check(*value >= 0, "mass not negative");
        } else {
            Check(*value >= 0 && *value <= 360, "angle within 0 to 360");
        }
    }
    return 0;
}
