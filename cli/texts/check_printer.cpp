#include "texts/check_printer.h"

#include <cmath>

#include "polar.h"
#include "result_format.h"
#include "texts.h"

namespace rotekar::cli {

namespace {

using namespace rotekar::advice;

// As the correction's line when no bound is proved: what the check failed to show, and that
// this is no sign of the opposite.
constexpr std::string_view NoResidualBoundText =
    "Граница дисбаланса не доказана: при этой погрешности проверка не подтверждает, что "
    "таблица влияния остаётся невырожденной; это не значит, что она может стать вырожденной";

// With no tolerance there is no verdict: U_per beyond the range of numbers or 0.
constexpr const char* NoToleranceText = "без оценки: допуск не определён";

std::string Plane(int d) {
    return "плоск. " + std::to_string(d + 1);
}

const char* VerdictText(Verdict v) {
    switch (v) {
    case Verdict::Within:
        return "в допуске";
    case Verdict::Over:
        return "сверх допуска";
    case Verdict::Undecided:
        return "не ясно в пределах погрешности";
    case Verdict::NoTolerance:
        return NoToleranceText;
    }
    return "";
}

// Why there are no weights to add, in the words of the one who fits them.
const char* NoTrimText(NoTrimReason reason) {
    switch (reason) {
    case NoTrimReason::WeightsMissing:
        return "нет: контрольный пуск совпадает с пуском 1 в пределах погрешности, корректирующие "
               "грузы, по-видимому, не установлены или отпали; проверьте их и повторите "
               "контрольный пуск";
    case NoTrimReason::NoSolution:
        return "нет: по таблице влияния, уточнённой контрольным пуском, грузы не рассчитываются "
               "(таблица вырождена или числа вне диапазона); проверьте отсчёты контрольного "
               "пуска";
    }
    return "";
}

// The Russian name of each cause, with the stable key after it for scripts reading the text.
std::string CauseText(const Mistake& m) {
    std::string text;
    switch (m.cause) {
    case Cause::None:
        text = "нет";
        break;
    case Cause::AnglesMirrored:
        text = "углы отложены в обратную сторону";
        break;
    case Cause::WrongPlane:
        text = "грузы плоск. " + std::to_string(m.plane + 1) + " и " +
               std::to_string(m.otherPlane + 1) + " перепутаны";
        break;
    case Cause::SensorReversed:
        text = "датчик " + Plane(m.plane) + " развёрнут на 180 град. в пуске 1";
        break;
    case Cause::TrialWeightLeft:
        text = "не снят пробный груз " + Plane(m.plane);
        break;
    }
    return text + " (" + std::string(CauseKey(m.cause)) + ")";
}

} // namespace

std::vector<std::string> CheckLines(const CheckAdvice& check, const ComplexVector& runOne,
                                    bool unitIsGram, std::string_view symbol) {
    const auto number = [&](double v) {
        return std::isfinite(v) ? FormatFixedTwo(v, symbol) : std::string(NoDataText);
    };
    // A figure with its unit, or "н.д." alone.
    const auto gmm = [&](double v) {
        return std::isfinite(v) ? FormatFixedTwo(v, symbol) + " г·мм" : std::string(NoDataText);
    };
    const auto percent = [&](const std::optional<double>& v) {
        return v && std::isfinite(*v) ? number(*v) + " % пуска 1" : std::string(NoDataText);
    };
    const std::string mass = unitIsGram ? " г" : " %";
    std::vector<std::string> lines;
    lines.push_back("Контрольный пуск\tрасчёт и замер, фаза как у отсчётов");
    for (int d = 0; d < PlaneCount; ++d) {
        const PlaneCheck& p = check.planes[d];
        lines.push_back(Plane(d) + "\tрасчёт " + number(p.predictedAmplitude) + "\t" +
                        percent(p.predictedPercent) + "\tзамер " + number(p.measuredAmplitude) +
                        "\tфаза " + number(p.measuredPhaseDegrees) + " град.\t" +
                        percent(p.measuredPercent));
    }
    if (check.tolerance) {
        const ToleranceCheck& t = *check.tolerance;
        lines.push_back("Допуск ISO 21940-11\tU доп " + gmm(t.permissibleGmm) + "\t" +
                        VerdictText(t.verdict));
        bool anyUnbounded = false;
        for (int k = 0; k < PlaneCount; ++k) {
            const PlaneTolerance& p = t.planes[k];
            // The proved range only: the percentiles of seeded copies are no bound.
            const bool bounded = p.residualLowerBoundGmm && p.residualBoundGmm;
            anyUnbounded = anyUnbounded || !bounded;
            const std::string range = bounded ? "доказано от " + number(*p.residualLowerBoundGmm) +
                                                    " до " + gmm(*p.residualBoundGmm)
                                              : std::string("граница не доказана");
            lines.push_back("Дисбаланс, " + Plane(k) + "\t" + gmm(p.residualGmm) + "\t" + range +
                            "\tдоля " + gmm(p.permissibleGmm) + "\t" + VerdictText(p.verdict));
        }
        if (anyUnbounded)
            lines.emplace_back(NoResidualBoundText);
    }
    lines.push_back("Причина\t" + CauseText(check.diagnosis.named) +
                    (check.diagnosis.unexplained ? "\tзамер не объясняется" : ""));
    if (check.trim.fixed.cause != Cause::None) {
        const ComplexVector& m = check.trim.afterMove;
        lines.push_back("Исправить: " + CauseText(check.trim.fixed) + "\tостаток после этого " +
                        percent(m.norm() / runOne.norm() * 100.0));
    }
    if (check.noTrim)
        lines.push_back(std::string("Добавить\t") + NoTrimText(*check.noTrim));
    if (check.trim.add) {
        for (int k = 0; k < PlaneCount; ++k) {
            const auto& angle = check.trim.add->angleDegrees[k];
            lines.push_back("Добавить, " + Plane(k) + "\t" + number(check.trim.add->mass[k]) +
                            mass + "\t" +
                            (angle ? number(*angle) + " град. (как F)" : std::string(NoDataText)));
        }
    }
    // Without weights to add there is nothing after them to predict.
    if (check.trimSpread)
        lines.push_back("Остаток после подгонки\tмедиана " +
                        number(check.trimSpread->percentMedian) + " %\t90 % проб до " +
                        number(check.trimSpread->percentP90) + " % пуска 1");
    return lines;
}

} // namespace rotekar::cli
