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

// The conclusion and the instruction, first: what the check run showed and the one thing to
// do next (next_step.h).
inline constexpr std::string_view ConclusionLine = "Заключение: %1";
inline constexpr std::string_view InstructionLine = "Что делать: %1";
// The conclusion: the verdict (or what stands in its place) and what a trim would do.
inline constexpr std::string_view WithinConclusion = "остаточный дисбаланс в допуске";
inline constexpr std::string_view OverConclusion = "остаточный дисбаланс сверх допуска";
inline constexpr std::string_view UndecidedConclusion =
    "не ясно, в допуске ли остаточный дисбаланс";
inline constexpr std::string_view NoToleranceConclusion = "допуск не проверен";
inline constexpr std::string_view TrimHelpsConclusion = "%1; подгонка уменьшит вибрацию";
inline constexpr std::string_view TrimUselessConclusion =
    "%1; подгонка при этой погрешности отсчётов заметно вибрацию не уменьшит";
inline constexpr std::string_view WeightsMissingConclusion =
    "контрольный пуск совпадает с пуском 1 в пределах погрешности: корректирующие грузы, "
    "по-видимому, не установлены или отпали";
inline constexpr std::string_view MistakeConclusion = "грузы установлены с ошибкой: %1";
inline constexpr std::string_view UnexplainedConclusion =
    "контрольный пуск не объясняется ни правильной установкой грузов, ни одной из "
    "проверенных ошибок";
// The instruction for each next step.
inline constexpr std::string_view FinishedInstruction =
    "балансировка закончена, грузы оставить как есть.";
inline constexpr std::string_view TrimInstruction =
    "добавить подгоночные грузы (ниже) и сделать контрольный пуск.";
inline constexpr std::string_view CorrectPlacementInstruction =
    "переставить грузы туда, где они должны стоять, и сделать новый контрольный пуск; "
    "подгонку по этому пуску не рассчитывать.";
inline constexpr std::string_view WeightsMissingInstruction =
    "проверить, что корректирующие грузы стоят, как рассчитано, и повторить контрольный "
    "пуск.";
// The accuracy, then the repeatability, each as AccuracyText.
inline constexpr std::string_view RepeatCheckRunInstruction =
    "повторить контрольный пуск с меньшей погрешностью отсчётов (сейчас точность прибора "
    "%1, повторяемость пусков %2): например, усреднить несколько замеров.";
inline constexpr std::string_view AccuracyText = "±%1 % и ±%2 град.";
inline constexpr std::string_view CheckReferenceInstruction =
    "проверить отметку фазы, датчики и частоту вращения и повторить пуск 1; подгонка не "
    "рассчитывается.";

// A figure in g·mm with its unit ("н.д." stands alone).
inline constexpr std::string_view GmmText = "%1 г·мм";
inline constexpr std::string_view ToleranceLine = "Допуск ISO 21940-11\tU доп %1\t%2";
// The plane; the residual in g·mm; in percent of the plane's share, with the share; its 90 %
// range from the draws in percent of the share; the verdict.
inline constexpr std::string_view PlaneResidualLine = "Дисбаланс, %1\t%2\t%3 % доли %4\t%5\t%6";
inline constexpr std::string_view ResidualRangeText = "90 % проб: %1–%2 %";
// Without a share (no tolerance): the residual, "доля н.д." and the verdict's stand-in.
inline constexpr std::string_view PlaneResidualNoShareLine = "Дисбаланс, %1\t%2\tдоля %3\t%4";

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

// The plane; the mass with its unit; the angle.
inline constexpr std::string_view AddLine = "Добавить, %1\t%2%3\t%4";
inline constexpr std::string_view GramSuffix = " г";
inline constexpr std::string_view PercentSuffix = " %";
inline constexpr std::string_view AsAngleFText = "%1 град. (как F)";
// Why there are no weights to add although the trim was asked for by the verdict.
inline constexpr std::string_view NoTrimLine = "Добавить\t%1";
inline constexpr std::string_view NoSolutionTrimText =
    "нет: по таблице влияния, уточнённой контрольным пуском, грузы не рассчитываются "
    "(таблица вырождена или числа вне диапазона); проверьте отсчёты контрольного "
    "пуска";
inline constexpr std::string_view TrimResidualLine =
    "Остаток после подгонки\tмедиана %1 %\t90 % проб до %2 % пуска 1";

// The trim and the moves as pieces on the rotor (PieceLines): what to keep, take off and put
// on, by position, with the sense of the angles said once before them.
inline constexpr std::string_view PiecesTitleLine =
    "Грузы по местам\tуглы как F: от места пробного груза, против направления роста фазы "
    "прибора; поз. 0 — место пробного груза";
// The action, the plane; the mass with its unit; the place.
inline constexpr std::string_view KeepPieceLine = "Оставить, %1\t%2\t%3";
inline constexpr std::string_view RemovePieceLine = "Снять, %1\t%2\t%3";
inline constexpr std::string_view PutPieceLine = "Поставить, %1\t%2\t%3";
// A place: the position and its angle, or the angle alone without positions.
inline constexpr std::string_view PositionPlace = "поз. %1 (%2 град.)";
inline constexpr std::string_view AnglePlace = "%1 град.";
// A place on another plane than the piece's own: the plane, then the place.
inline constexpr std::string_view PlanePlace = "%1, %2";
// The trim leaves every piece where it is: what is left over is below what can be fitted.
inline constexpr std::string_view NothingToChangeLine = "Подгонка\tгрузы не менять: %1";
inline constexpr std::string_view BelowHalfStepText = "добавка меньше половины шага груза";
inline constexpr std::string_view BelowShownMassText =
    "добавка меньше наименьшего показываемого груза";
// A move that puts a named mistake right: the mass, where it sits, where it belongs.
inline constexpr std::string_view MovePieceLine =
    "Переставить, %1\t%2: снять с %3, поставить на %4";
// A piece that comes off for good (a trial weight left on): the mass, where it sits.
inline constexpr std::string_view TakeOffPieceLine = "Снять, %1\t%2: с %3 (пробный груз)";

} // namespace rotekar::cli
