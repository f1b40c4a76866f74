#include "jsonl/stored_table_job.h"

#include <variant>

#include "polar.h"

namespace rotekar::cli {

namespace {

void Store(ReadingSheet& sheet, int run, const advice::ComplexVector& v) {
    for (int p = 0; p < PlaneCount; ++p) {
        double phase = std::arg(v(p));
        if (phase < 0.0)
            phase += TwoPi;
        sheet.Amplitude[run][p] = std::abs(v(p));
        sheet.Phase[run][p] = phase;
    }
}

} // namespace

StoredTableJob CalculateOnStoredTable(const JobEndRequest& request,
                                      std::string_view decimalSymbol) {
    StoredTableJob s;
    const auto read = ReadRunTexts(*request.runOne, decimalSymbol, "пуск 1");
    if (const auto* messages = std::get_if<std::vector<std::string>>(&read)) {
        s.outcome.status = JobStatus::Refused;
        s.outcome.messages = *messages;
        return s;
    }
    const advice::ComplexVector runOne = std::get<advice::ComplexVector>(read);
    const advice::ComplexMatrix c = advice::UnitMatrix(*request.table);
    Store(s.job.sheet, 0, runOne);
    for (int k = 0; k < PlaneCount; ++k)
        Store(s.job.sheet, k + 1, runOne + c.col(k) * request.table->trialMass[k]);
    s.outcome = s.job.CalculateCorrection(decimalSymbol);
    return s;
}

} // namespace rotekar::cli
