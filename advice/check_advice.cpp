#include "check_advice.h"

namespace rotekar::advice {

CheckAdvice AdviseCheckRun(const JobReadings& readings, const ComplexVector& fitted,
                           const ComplexVector& check, const std::optional<RotorData>& rotor,
                           bool tablePerGram, const Accuracy& accuracy) {
    CheckAdvice a;
    a.planes = CompareCheckRun(readings.runOne, TableOf(readings), fitted, check);
    if (rotor && tablePerGram)
        a.tolerance = JudgeTolerance(readings, check, *rotor, accuracy);
    a.diagnosis = Diagnose(readings, fitted, check, accuracy);
    a.trim = PlanTrim(readings, fitted, check, a.diagnosis);
    a.trimSpread = SampleTrimSpread(readings, fitted, check, a.diagnosis, a.trim, accuracy);
    return a;
}

} // namespace rotekar::advice
