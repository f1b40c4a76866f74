// Every text of the advice section, once (UTF-8), in the calculator's vocabulary. The
// front ends' texts: the advice library returns figures and enums, rotekar-calc and
// rotekar-report word them.
#pragma once

#include <string_view>

#include "texts.h"

namespace rotekar::cli {

// The constants in this header are views of string literals, which stay valid for the whole run.
// Being inline, each has one definition however many sources include the header.
inline constexpr std::string_view AdviceTitle = "Оценка расчёта";
inline constexpr std::string_view AccuracyCaption = "погрешность отсчёта";
inline constexpr std::string_view RepeatabilityCaption = "повторяемость пуска";
inline constexpr std::string_view RunWord = "Пуск";
// Lower case and plural, for the middle of the reason that lists dependent runs.
inline constexpr std::string_view RunsWord = "пуски";
using ::rotekar::PlaneWord; // the core's: the calculator window's column captions use it too
// The unit texts hold no leading space; Writer::Quantity puts it between figure and unit.
inline constexpr std::string_view PercentUnit = "%";
inline constexpr std::string_view DegreeUnit = "град.";
inline constexpr std::string_view GramUnit = "г";
inline constexpr std::string_view AmplitudeWord = "амплитуда";
inline constexpr std::string_view PhaseWord = "фаза";
// This caption and the next two name quotients, so their figures are printed without a unit.
inline constexpr std::string_view RatioWord = "влияние/вибрация";
inline constexpr std::string_view ChangeShareWord = "изменение/вибрация";
inline constexpr std::string_view ChangeToErrorWord = "изменение/погрешность";
inline constexpr std::string_view WeakTrialText = "слабый пробный груз";
// Stands in place of all the trial run lines when the runs were not measured in this job.
inline constexpr std::string_view StoredTableText =
    "Таблица влияния сохранённая: пробных пусков нет, их сила не оценивается";
inline constexpr std::string_view ConditionNumberCaption = "Число обусловленности";
inline constexpr std::string_view BoundCaption = "Граница коррекции";
// Follows a percentage: a relative change of 0.05 reads as up to 5.00 % of the correction.
inline constexpr std::string_view OfCorrectionText = "от коррекции";
inline constexpr std::string_view AnyAngleText = "любой";
// Says only that the proof failed. The last clause keeps a reader from taking that as a finding
// that the table may be singular, so a rewording has to preserve it.
inline constexpr std::string_view NoBoundText =
    "Граница коррекции не доказана: при этой погрешности проверка не подтверждает, что "
    "таблица влияния остаётся невырожденной; это не значит, что она может стать вырожденной";
inline constexpr std::string_view RedoRunText = "Повторите пуск";
// Continues the sentence begun by RedoRunText, after the run number.
inline constexpr std::string_view RedoReasonText =
    "с более тяжёлым пробным грузом: погрешность его отсчётов сильнее всего сдвигает коррекцию";
inline constexpr std::string_view SingularCaption = "Таблица влияния вырождена";
inline constexpr std::string_view OutOfRangeCaption = "Главный определитель вне диапазона чисел";
inline constexpr std::string_view OutOfRangeText =
    "таблица влияния не вырождена: задайте отсчёты в других единицах";
// Serves both runs and planes, so it must read well after either word.
inline constexpr std::string_view UnchangedText = "без изменений";
inline constexpr std::string_view DependentText = "зависимы";
inline constexpr std::string_view SpreadCaption = "Разброс";
inline constexpr std::string_view DrawsWord = "проб";
inline constexpr std::string_view PrecisionWord = "точность";
inline constexpr std::string_view NoSolutionText = "без решения";
inline constexpr std::string_view MassLetter = "М";
inline constexpr std::string_view AngleLetter = "F";
inline constexpr std::string_view FromWord = "от";
inline constexpr std::string_view ToWord = "до";
// Printed once above the weights; it gives the zero point and the direction for the weight angles
// below it, which cannot be placed on the rotor without both.
inline constexpr std::string_view AngleSenseText =
    "Углы грузов: от места пробного груза, против направления роста фазы прибора";
inline constexpr std::string_view WeightCaption = "Груз";
inline constexpr std::string_view ExtrapolatedWord = "коррекция";
// Reads on from the multiple of the trial weight that WeightLines prints before it.
inline constexpr std::string_view ExtrapolatedText =
    "пробного груза: вне измеренного пробными пусками";
inline constexpr std::string_view PositionWord = "поз.";
// Takes the place of the list of pieces when nothing was fitted in a plane.
inline constexpr std::string_view NothingToFitText = "не нужен";
inline constexpr std::string_view ResidualCaption = "Остаток";
inline constexpr std::string_view OfRunOneText = "пуска 1";

} // namespace rotekar::cli
