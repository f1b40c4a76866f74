// libFuzzer target for the reading pass and the correction, with one influence table kept
// across inputs as the program keeps it across calculations. The first byte picks the
// decimal symbol; the rest is split at ';' into the 24 texts in pass order (missing texts
// are empty, extra pieces go into the last text). Invariants:
//  - the pass answers go exactly when it showed no message, and shows at most 24;
//  - with results, every text is non-empty, reads back as a number under the same symbol,
//    a mass is never negative, an angle lies between 0 and 360.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "correction.h"
#include "decimal_number.h"
#include "influence.h"
#include "reading_sheet.h"

namespace {

constexpr std::string_view Symbols[] = {",", ".", "\xD9\xAB"};

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

rotekar::InfluenceTable& Table() {
    static rotekar::InfluenceTable table;
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rotekar;
    if (size == 0)
        return 0;
    const std::string_view symbol = Symbols[data[0] % std::size(Symbols)];
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);

    std::vector<std::string> texts(ReadingCount);
    for (std::size_t i = 0; i < texts.size() && !rest.empty(); ++i) {
        const std::size_t end = i + 1 == texts.size() ? std::string_view::npos : rest.find(';');
        texts[i] = std::string(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }

    std::size_t asked = 0;
    const FieldTextSource fieldText = [&](std::string_view name) {
        Check(asked < texts.size() && ReadingFields[asked].name == name, "pass order");
        return texts[asked++];
    };
    std::size_t warnings = 0;
    const WarningSink warn = [&](const std::string& message) {
        Check(!message.empty(), "message text");
        ++warnings;
    };

    ReadingSheet sheet;
    const bool go = ParseReadings(sheet, fieldText, warn, symbol);
    Check(asked == texts.size(), "every field read");
    Check(go == (warnings == 0), "go exactly without messages");
    Check(warnings <= texts.size(), "at most one message per reading");
    if (!go)
        return 0;

    const CorrectionOutcome outcome = ComputeCorrection(sheet, TrialMass{}, Table(), symbol);
    if (outcome.status != CorrectionStatus::Results)
        return 0;
    for (std::size_t i = 0; i < outcome.texts.size(); ++i) {
        const std::string& text = outcome.texts[i];
        Check(!text.empty(), "result text non-empty");
        if (i >= 3 && text == NoAngleText)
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
