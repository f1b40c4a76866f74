// The texts of a report on a job of any size (UTF-8): what differs from the three-plane
// report's, whose conclusion, rotor, signature and appendix texts it shares
// (conclusion_texts.h, report_texts.h). "%1" … stand for the figures (cli::Fill).
#pragma once

#include <array>
#include <string_view>

namespace rotekar::report {

// "Отчёт о балансировке ротора в двух плоскостях"; the word for 1 to 8 planes.
inline constexpr std::string_view GeneralReportTitle = "Отчёт о балансировке ротора в %1";
// Entry n - 1 belongs to n planes, so two planes take entry 1, "двух плоскостях". The words are in
// the case that "в" in the title needs, and a ninth plane would need a new entry.
inline constexpr std::array<std::string_view, 8> PlaneCountWords{
    "одной плоскости", "двух плоскостях",  "трёх плоскостях", "четырёх плоскостях",
    "пяти плоскостях", "шести плоскостях", "семи плоскостях", "восьми плоскостях"};

// A point of measurement: the sensor, and the speed where several or one is named.
inline constexpr std::string_view PointColumn = "Точка замера";
// "%1" takes the sensor and "%2" the speed, as in "A, 1500 об/мин".
inline constexpr std::string_view PointAtSpeed = "%1, %2 об/мин";
inline constexpr std::string_view RunOneColumn = "Пуск 1 (исходный)";
inline constexpr std::string_view RunNColumn = "Пуск %1";
inline constexpr std::string_view CheckRunColumn = "Контрольный пуск";
// A vibration: amplitude with its unit, phase.
inline constexpr std::string_view VibrationCell = "%1 %2; %3";
// The table shows raw readings, so where slow-roll readings are given, its figures differ from the
// ones calculated with.
inline constexpr std::string_view GeneralReadingsNote =
    "Показания как введены: амплитуда в единицах вибрации, фаза в градусах, как её показывает "
    "прибор.";
// True only of a job with slow-roll readings, since it says they were subtracted from every run.
inline constexpr std::string_view SlowRollNote =
    "Показания медленного вращения (биение) вычтены из каждого пуска при расчёте.";
inline constexpr std::string_view SlowRollColumn = "Медленное вращение";

// The trial weights, run by run.
inline constexpr std::string_view GeneralTrialRunColumn = "Пуск";
inline constexpr std::string_view GeneralTrialAngleColumn = "Угол от метки плоскости";
inline constexpr std::string_view GeneralTrialFateColumn = "После пуска";
inline constexpr std::string_view TrialLeftOnText = "оставлен на роторе";
inline constexpr std::string_view TrialRemovedText = "снят";
// Trial angles and F share one zero mark and one direction, so a reader may compare them directly.
// GeneralAngleRule repeats the convention and has to change together with this note.
inline constexpr std::string_view GeneralTrialNote =
    "Пуск 1 — исходный, без пробных грузов. Угол пробного груза — от метки своей плоскости "
    "(позиция 0), в ту же сторону, что угол F корректирующего груза.";

// The correction.
inline constexpr std::string_view GeneralAngleColumn = "F";
inline constexpr std::string_view GeneralAngleRule =
    "М — масса корректирующего груза, F — его угол от метки плоскости (позиция 0), отсчитанный "
    "в ту же сторону, что углы пробных грузов; на разметке каждой плоскости — в какую сторону "
    "по вращению. Грузы рассчитаны методом наименьших квадратов по всем точкам замера.";

inline constexpr std::string_view GeneralLeftNote =
    "Угол F — от метки своей плоскости (позиция 0), как на разметке ротора.";

// The influence table.
inline constexpr std::string_view InfluenceHeading = "Таблица влияния: действие 1 г на вибрацию";
inline constexpr std::string_view InfluencePlaneColumn = "Груз в плоск. %1";
// Laid out like VibrationCell but per gram: a 4 g trial weight that changes the vibration by 12
// units gives 3 units/г.
inline constexpr std::string_view InfluenceCell = "%1 %2/г; %3";
inline constexpr std::string_view InfluenceNote =
    "Изменение вибрации от 1 г, поставленного на метку плоскости (позиция 0): амплитуда и фаза, "
    "как их показал бы прибор. Рассчитана по всем пробным пускам методом наименьших квадратов.";

// The predicted vibration after the correction, and the least-squares fit.
inline constexpr std::string_view ResidualHeading =
    "Расчётная вибрация после установки грузов (не замер)";
inline constexpr std::string_view ResidualAmplitudeColumn = "Амплитуда, %1";
inline constexpr std::string_view ResidualPhaseColumn = "Фаза";
inline constexpr std::string_view ResidualShareColumn = "% исходного пуска";
// Has a meaning only with more trial runs than planes; with equal numbers a solvable table
// reproduces its runs exactly and leaves no misfit.
inline constexpr std::string_view MisfitColumn = "Невязка таблицы, %1";
// Speaks of the exact weights, not the rounded or split pieces, which can leave a different
// vibration. With 4 readings and 2 planes, two weights cannot in general cancel all four
// vibrations, hence the sum of squares.
inline constexpr std::string_view ResidualNote =
    "Что оставят точные грузы М, F по таблице влияния. Когда точек замера больше, чем "
    "плоскостей, грузы гасят вибрацию не во всех точках, а в сумме квадратов.";
// Filled in the order amplitude, unit, point; the point is the one with the largest misfit.
inline constexpr std::string_view FitNote =
    "Пробных пусков больше, чем плоскостей: таблица подобрана методом наименьших квадратов. "
    "Невязка — среднеквадратичное расхождение пробных пусков с таблицей; наибольшая — %1 %2 в "
    "точке «%3».";
// Words instead of figures, because the phase of a mere rounding remainder means nothing.
inline constexpr std::string_view ZeroVibrationText = "0 с точностью до округления";

// The check run.
inline constexpr std::string_view GeneralCheckHeading = "Контрольный пуск";
inline constexpr std::string_view PredictedColumn = "Ожидалось (расчёт)";
inline constexpr std::string_view MeasuredColumn = "Измерено";
inline constexpr std::string_view MeasuredShareColumn = "% исходного";
// "%1" takes one of the three phrases below, which therefore start in lower case and carry no full
// stop. The phrase must match the weights the prediction was made for.
inline constexpr std::string_view GeneralCheckNote =
    "Ожидалось — вибрация, которую предсказывает таблица влияния для грузов на роторе: %1.";
inline constexpr std::string_view AdvisedOnRotorWords = "грузы из графы «Установить»";
inline constexpr std::string_view ExactOnRotorWords = "точные грузы М, F";
// Quotes a section title, so it has to stay the same as the heading printed over that section.
inline constexpr std::string_view FittedOnRotorWords =
    "грузы, установленные по заявке (раздел «Грузы на роторе при контрольном пуске»)";
// Takes the same figures in the same order as UnexplainedText, χ² and then its limit, so the two
// are interchangeable for the caller.
inline constexpr std::string_view ExplainedText =
    "Контрольный пуск объясняется правильной установкой грузов (χ² = %1 при пределе %2).";
inline constexpr std::string_view UnexplainedText =
    "Контрольный пуск не объясняется правильной установкой грузов (χ² = %1 при пределе %2).";
inline constexpr std::string_view ToleranceHeading = "Остаточный дисбаланс по плоскостям";
inline constexpr std::string_view ResidualGmmColumn = "Остаток, г·мм";
inline constexpr std::string_view RangeColumn = "90 % диапазон, г·мм";
inline constexpr std::string_view ShareGmmColumn = "U доп плоскости, г·мм";
inline constexpr std::string_view PlaneVerdictColumn = "Итог";
inline constexpr std::string_view RangeCell = "%1 … %2";
// The three verdicts compare the whole range with the plane's share. For a share of 100 г·мм, 60 …
// 90 is within, 110 … 150 is over, and 80 … 120 straddles the limit and stays undecided.
inline constexpr std::string_view WithinWord = "в допуске";
inline constexpr std::string_view OverWord = "сверх допуска";
inline constexpr std::string_view UndecidedWord = "не ясно";
// A residual of 2 g at a radius of 150 mm is 300 г·мм. "%1" is the number of copies; the percent
// sign in "90 % диапазон" is printed text, which the space after it keeps apart from a
// placeholder.
inline constexpr std::string_view ToleranceNote =
    "Остаток — груз, который погасил бы вибрацию контрольного пуска, умноженный на радиус; "
    "90 % диапазон — из %1 копий задания с показаниями в пределах погрешности. Плоскость в "
    "допуске, когда верх диапазона не больше её доли U доп, сверх допуска — когда низ больше.";
// With 18 and 35 filled in, half of the copies end at or below 18 % of run 1 and nine in ten at or
// below 35 %.
inline constexpr std::string_view TrimSpreadText =
    "Ожидаемая вибрация после доводки: медиана %1 %, 90 % копий не больше %2 % исходного пуска.";

// The advice in words, for the appendix.
inline constexpr std::string_view GeneralAppendixIntro =
    "Для инженера. Оценка исходит из погрешности показаний ±%1 % по амплитуде и ±%2° по "
    "фазе (повторяемость пусков ±%3 % и ±%4°): расчёт повторён на %5 копиях задания с "
    "показаниями, сдвинутыми в этих пределах.";
// This and the weak form are fragments without a full stop, fit for joining into one list. Both
// take run, plane and ratio in that order.
inline constexpr std::string_view GeneralTrialRunStrong =
    "пуск %1 (плоск. %2) — изменение в %3 раза больше погрешности";
inline constexpr std::string_view GeneralTrialRunWeak =
    "пуск %1 (плоск. %2) — слабый (изменение в %3 раза больше погрешности)";
inline constexpr std::string_view RedoRunSentence =
    "Повторить пуск %1 с более тяжёлыми пробными грузами.";
// "%3" takes an entry of ConditioningWords, which brings the closing full stop.
inline constexpr std::string_view GeneralConditionSentence =
    "Число обусловленности таблицы влияния (без единиц) %1, с погрешностью показаний %2: %3";
// Ordered from well to badly separated planes. For a 5 g weight the entries mean a shift of at
// most 0.5 g, of up to 2.5 g, and of about the full 5 g. The middle one points to the spread
// "below", so the spread has to be printed after it.
inline constexpr std::array<std::string_view, 3> ConditioningWords{
    "плоскости разделяются хорошо: погрешность показаний сдвигает грузы не больше чем на "
    "десятую их долю.",
    "плоскости разделяются удовлетворительно: погрешность показаний может сдвинуть грузы до "
    "половины их величины; см. разброс ниже.",
    "плоскости разделяются плохо: погрешность показаний может изменить грузы на их величину; "
    "замерить в большем числе точек или на других частотах, или взять пробные грузы "
    "тяжелее."};
inline constexpr std::string_view GeneralNoSolutionShare =
    "В %1 % копий таблица влияния не имела решения.";
// Names a program and its option literally, so it has to follow any change to that command line.
inline constexpr std::string_view GeneralJobFileSentence =
    "Все числа оценки выдаёт rotekar-calc --jsonl по файлу задания.";

} // namespace rotekar::report
