/*
 * Turns a stored influence table back into a full reading sheet: run 1 is read first, and only if
 * it is accepted are the other runs rebuilt from it and put through the ordinary correction. A
 * refusal returns before anything is stored in the sheet.
 */
#include "job/stored_table_job.h"

#include <variant>

#include "polar.h"

namespace rotekar::job {

namespace {

void Store(ReadingSheet& sheet, int run, const advice::ComplexVector& v) {
    for (int p = 0; p < PlaneCount; ++p) {
        // std::arg gives -π to π, while the sheet gets 0 to 2π: a value of -2i has phase -π/2 and
        // is stored as amplitude 2, phase 3π/2.
        double phase = std::arg(v(p));
        if (phase < 0.0)
            phase += TwoPi;
        sheet.Amplitude[run][p] = std::abs(v(p));
        sheet.Phase[run][p] = phase;
    }
}

} // namespace

StoredTableJob CalculateOnStoredTable(const TypedRun& runOne, const StoredTable& stored,
                                      std::string_view decimalSymbol) {
    StoredTableJob s;
    const auto read = ReadTypedRun(runOne, decimalSymbol, RunName::RunOne);
    if (const auto* messages = std::get_if<std::vector<std::string>>(&read)) {
        s.outcome.status = JobStatus::Refused;
        s.outcome.messages = *messages;
        return s;
    }
    const advice::ComplexVector measured = std::get<advice::ComplexVector>(read);
    const advice::ComplexMatrix c = advice::UnitMatrix(stored.table);
    Store(s.job.sheet, 0, measured);
    for (int k = 0; k < PlaneCount; ++k)
        Store(s.job.sheet, k + 1, measured + c.col(k) * stored.table.trialMass[k]);
    s.outcome = s.job.CalculateCorrection(decimalSymbol);
    return s;
}

} // namespace rotekar::job
