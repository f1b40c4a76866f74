// Every text of the check run's section, once (UTF-8): lines as patterns, "%1" … for their
// figures (Fill), in the advice section's vocabulary.
#pragma once

#include <string_view>

#include "texts.h"

namespace rotekar::cli {

// "плоск. 1": the core's word for a plane, as the advice writes it.
inline constexpr std::string_view CheckPlanePattern = "%1 %2";

inline constexpr std::string_view CheckTitleLine =
    "Контрольный пуск\tрасчёт и замер, фаза как у отсчётов";
// The plane; predicted amplitude and share; measured amplitude, phase and share.
inline constexpr std::string_view CheckPlaneLine = "%1\tрасчёт %2\t%3\tзамер %4\tфаза %5 град.\t%6";
inline constexpr std::string_view PercentOfRunOne = "%1 % пуска 1";

// A figure in g·mm with its unit ("н.д." stands alone).
inline constexpr std::string_view GmmText = "%1 г·мм";
inline constexpr std::string_view ToleranceLine = "Допуск ISO 21940-11\tU доп %1\t%2";
// The plane; the residual; its proved range (or none); the plane's share; the verdict.
inline constexpr std::string_view PlaneResidualLine = "Дисбаланс, %1\t%2\t%3\tдоля %4\t%5";
// The lower end as a figure, the upper one with its unit.
inline constexpr std::string_view ProvedRangeText = "доказано от %1 до %2";
inline constexpr std::string_view NoProvedRangeText = "граница не доказана";
// As the correction's line when no bound is proved: what the check failed to show, and that
// this is no sign of the opposite.
inline constexpr std::string_view NoResidualBoundText =
    "Граница дисбаланса не доказана: при этой погрешности проверка не подтверждает, что "
    "таблица влияния остаётся невырожденной; это не значит, что она может стать вырожденной";

inline constexpr std::string_view WithinText = "в допуске";
inline constexpr std::string_view OverText = "сверх допуска";
inline constexpr std::string_view UndecidedText = "не ясно в пределах погрешности";
// With no tolerance there is no verdict: U_per beyond the range of numbers or 0.
inline constexpr std::string_view NoToleranceText = "без оценки: допуск не определён";

// The cause in Russian, then its stable key for scripts reading the text.
inline constexpr std::string_view CauseLine = "Причина\t%1";
inline constexpr std::string_view UnexplainedText = "\tзамер не объясняется";
inline constexpr std::string_view CauseWithKey = "%1 (%2)";
inline constexpr std::string_view NoCauseText = "нет";
inline constexpr std::string_view AnglesMirroredText = "углы отложены в обратную сторону";
// The core's word for a plane, then the two planes.
inline constexpr std::string_view WrongPlaneText = "грузы %1 %2 и %3 перепутаны";
inline constexpr std::string_view SensorReversedText = "датчик %1 развёрнут на 180 град. в пуске 1";
inline constexpr std::string_view TrialWeightLeftText = "не снят пробный груз %1";
// The core's word for a plane and its number, k; then what to do about it.
inline constexpr std::string_view WeightScaleText =
    "груз %1 %2 действует в %3 раза от расчётного (радиус или масса не те): сделайте груз "
    "%1 %2 равным 1/%3 нынешнего, проверьте его радиус";
// The turn of every phase reading of the check run, as the instrument reads phase.
inline constexpr std::string_view ReferenceShiftText =
    "фазы контрольного пуска сдвинуты на %1 град. (как отсчёты фазы): проверьте отметку "
    "фазы, датчики и скорость и повторите пуск 1";

inline constexpr std::string_view FixLine = "Исправить: %1\tостаток после этого %2";
// The plane; the mass with its unit; the angle.
inline constexpr std::string_view AddLine = "Добавить, %1\t%2%3\t%4";
inline constexpr std::string_view GramSuffix = " г";
inline constexpr std::string_view PercentSuffix = " %";
inline constexpr std::string_view AsAngleFText = "%1 град. (как F)";
// Why there are no weights to add, in the words of the one who fits them.
inline constexpr std::string_view NoTrimLine = "Добавить\t%1";
inline constexpr std::string_view WeightsMissingText =
    "нет: контрольный пуск совпадает с пуском 1 в пределах погрешности, корректирующие "
    "грузы, по-видимому, не установлены или отпали; проверьте их и повторите "
    "контрольный пуск";
inline constexpr std::string_view NoSolutionTrimText =
    "нет: по таблице влияния, уточнённой контрольным пуском, грузы не рассчитываются "
    "(таблица вырождена или числа вне диапазона); проверьте отсчёты контрольного "
    "пуска";
inline constexpr std::string_view TrimResidualLine =
    "Остаток после подгонки\tмедиана %1 %\t90 % проб до %2 % пуска 1";

} // namespace rotekar::cli
