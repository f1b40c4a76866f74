/*
 * Reads the six texts of a run one by one, gathers every refusal instead of stopping at the first,
 * and forms one complex number a plane only when nothing was refused. The caller gets either the
 * whole vector or the messages.
 */
#include "job/typed_run.h"

#include <optional>

#include "decimal_number.h"
#include "extended.h"
#include "job/job_texts.h"
#include "polar.h"
#include "texts.h"

namespace rotekar::job {

std::variant<advice::ComplexVector, std::vector<std::string>>
ReadTypedRun(const TypedRun& typed, std::string_view decimalSymbol, RunName run) {
    std::vector<std::string> messages;
    advice::ComplexVector v;
    std::array<double, 2 * PlaneCount> values{};
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const std::optional<long double> number = ParseNumber(typed[i], decimalSymbol);
        double value = 0.0;
        bool readable = false;
        if (number) {
            // A number that parses but gives no double counts as unreadable too, with the same
            // message.
            if (const std::optional<double> rounded = RoundToDouble(*number)) {
                value = *rounded;
                readable = true;
            }
        }
        const std::string name = TypedRunReadingName(TypedRunNames[i], run);
        if (!readable) {
            messages.push_back(UnreadableMessage(name));
            continue;
        }
        values[i] = value;
        if (value < 0.0) // as in the reading pass: -0 passes
            messages.push_back(NegativeMessage(name));
    }
    if (!messages.empty())
        return messages;
    // Amplitude and phase alternate: p = 1 takes values[2] and values[3], so 4 and 90 give
    // polar(4, π/2) = 4i. A negative amplitude, which std::polar does not allow, has already been
    // refused above.
    for (int p = 0; p < PlaneCount; ++p)
        v(p) = std::polar(values[2 * p], values[2 * p + 1] / DegreesPerRadian);
    return v;
}

} // namespace rotekar::job
