// The texts of the report's conclusion, its rotor and weight facts and its appendix (UTF-8),
// in the vocabulary of the window and the manual: контрольный пуск, доводка, отметчик оборотов.
// "%1" … stand for the figures (cli::Fill).
#pragma once

#include <array>
#include <string_view>

namespace rotekar::report {

inline constexpr std::string_view ConclusionHeading = "Заключение";
inline constexpr std::string_view WithinVerdict =
    "Остаточный дисбаланс в допуске (ISO 21940-11, класс G %1).";
inline constexpr std::string_view OverVerdict =
    "Остаточный дисбаланс сверх допуска (ISO 21940-11, класс G %1).";
// Chosen for Undecided: the reading error is too large to say on which side of the limit the rotor
// lies.
inline constexpr std::string_view UndecidedVerdict =
    "В пределах погрешности показаний не ясно, в допуске ли остаточный дисбаланс "
    "(ISO 21940-11, класс G %1).";
// Unlike NoRotorVerdict, this one has rotor data and so can name the grade, but they yield no
// limit to compare with.
inline constexpr std::string_view NoToleranceVerdict =
    "Допуск не оценён: по данным ротора допустимый дисбаланс не определяется "
    "(ISO 21940-11, класс G %1).";
inline constexpr std::string_view NoRotorVerdict =
    "Допуск не оценён: в задании нет данных ротора (масса, частота вращения, класс G, радиус).";
inline constexpr std::string_view NoCheckRunVerdict =
    "Допуск не оценён: контрольного пуска в задании нет.";
inline constexpr std::string_view RefusedCheckRunVerdict =
    "Допуск не оценён: показания контрольного пуска не приняты (см. раздел «Контрольный пуск»).";
// %1 is the limit for the whole rotor and %2 the share of one plane, taken from the first.
inline constexpr std::string_view PermissibleSentence =
    "Допустимый остаточный дисбаланс U доп = %1 г·мм на ротор, по %2 г·мм на плоскость.";

// The vibration table: before (run 1) and after (the check run), per plane.
inline constexpr std::string_view VibrationPlaneColumn = "Плоскость (датчик)";
// %1 is the vibration unit; VibrationUnit gives InstrumentUnit when the job names none.
inline constexpr std::string_view VibrationBeforeColumn = "До: исходный пуск, %1";
inline constexpr std::string_view VibrationAfterColumn = "После: контрольный пуск, %1";
inline constexpr std::string_view ReductionColumn = "Снижение";
// %1 is a whole percentage without a sign in both texts: the choice between reduction and growth
// carries the sign.
inline constexpr std::string_view ReductionText = "на %1 %";
inline constexpr std::string_view GrowthText = "рост на %1 %";

// %1 is one of the step texts below, which is why they begin in lower case and end with their own
// full stop.
inline constexpr std::string_view NextStepCaption = "Дальше: %1";
inline constexpr std::string_view FinishedStep =
    "балансировка закончена; корректирующие грузы остаются на роторе, как установлены.";
// Says that nothing is to be taken off, so it holds just while no trim line starts with the word
// for removing; otherwise TrimReplaceStep takes over.
inline constexpr std::string_view TrimStep =
    "доводка: добавить грузы доводки (ниже) к установленным, прежние грузы не снимать, и "
    "сделать контрольный пуск.";
inline constexpr std::string_view TrimReplaceStep =
    "доводка: снять и добавить грузы, как указано ниже (остальные установленные грузы не "
    "трогать), и сделать контрольный пуск.";
inline constexpr std::string_view WeightsMissingStep =
    "контрольный пуск совпал с исходным: проверить, что корректирующие грузы стоят, как "
    "рассчитано, и повторить контрольный пуск.";
// %1 is the wording of the diagnosed cause, set in brackets, so it has to read as a phrase rather
// than a sentence.
inline constexpr std::string_view MistakeStep =
    "грузы установлены с ошибкой (%1): переставить их, как сказано в разделе «Контрольный "
    "пуск», и сделать новый контрольный пуск.";
// Shares its step with CheckReferenceStep, but is used when the diagnosis named no cause.
inline constexpr std::string_view UnexplainedStep =
    "контрольный пуск не объясняется ни правильной установкой грузов, ни одной из проверенных "
    "ошибок: проверить отметчик оборотов, датчики и частоту вращения и повторить исходный "
    "пуск (пуск 1).";
// %1 is the amplitude error in percent and %2 the phase error in degrees that the judgement
// carries; the units stand in the text, so the figures come without them.
inline constexpr std::string_view RepeatCheckStep =
    "повторить контрольный пуск с меньшей погрешностью показаний (сейчас ±%1 % и ±%2°), "
    "например усреднив несколько замеров: доводка при такой погрешности вибрацию заметно не "
    "уменьшит.";
inline constexpr std::string_view CheckReferenceStep =
    "проверить отметчик оборотов, датчики и частоту вращения и повторить исходный пуск "
    "(пуск 1); доводку не рассчитывать.";
inline constexpr std::string_view NoCheckRunStep =
    "установить корректирующие грузы (раздел «Корректирующие грузы») и сделать контрольный "
    "пуск.";
// A trim on a stored table: the weights fitted before stay on.
inline constexpr std::string_view StoredNoCheckRunStep =
    "доводка: добавить грузы доводки (раздел «Грузы доводки») к грузам, установленным ранее "
    "(их не снимать), и сделать контрольный пуск.";
inline constexpr std::string_view StoredResultsHeading =
    "Грузы доводки: добавить к установленным ранее";
inline constexpr std::string_view StoredLeftHeading =
    "Грузы доводки, добавленные к установленным ранее";
// Angles here count from the trial weight of the earlier calculation, since a stored table has no
// trial runs of its own.
inline constexpr std::string_view StoredLeftNote =
    "Грузы, установленные при прежней балансировке, остаются на роторе; здесь только "
    "добавленные. Угол F — от места пробного груза того расчёта (позиция 0).";
inline constexpr std::string_view RefusedCheckRunStep =
    "проверить и ввести показания контрольного пуска заново.";
// A trim weight: the plane, the mass with its unit, where it goes.
inline constexpr std::string_view TrimPieceLine = "Добавить в плоскости %1: %2, %3";
inline constexpr std::string_view TrimPieceNote =
    "Грузы доводки добавляют к корректирующим грузам, уже стоящим на роторе; массы округлены "
    "до шага груза, где он задан.";

// The rotor and its tolerance.
inline constexpr std::string_view RotorHeading = "Ротор и допуск";
// Also captions the single NoRotorText row when there are no rotor data.
inline constexpr std::string_view RotorMassCaption = "Масса ротора";
inline constexpr std::string_view RotorSpeedCaption = "Частота вращения";
inline constexpr std::string_view RotorGradeCaption = "Класс точности (ISO 21940-11)";
inline constexpr std::string_view RadiusCaption = "Радиус грузов";
inline constexpr std::string_view PermissibleCaption = "U доп на ротор";
inline constexpr std::string_view ShareCaption = "U доп на плоскость";
inline constexpr std::string_view MassValue = "%1 кг";
inline constexpr std::string_view SpeedValue = "%1 об/мин";
inline constexpr std::string_view GradeValue = "G %1";
// One entry a plane; RotorFacts joins the entries with semicolons into one cell.
inline constexpr std::string_view RadiusValue = "плоск. %1: %2 мм";
// The figures stand in the formula so that the reader can redo the sum: G 6.3, 500 kg and 1500 rpm
// give 9549 · 6.3 · 500 / 1500 ≈ 20053 g·mm. The factor is 60000/(2π) rounded, which turns rev/min
// into rad/s and kilograms into grams.
inline constexpr std::string_view PermissibleValue = "9549·G·m/n = 9549·%1·%2/%3 = %4 г·мм";
inline constexpr std::string_view ShareValue = "плоск. %1: %2 г·мм";
inline constexpr std::string_view NoRotorText = "Данных ротора в задании нет: допуск не вычислен.";
inline constexpr std::string_view UnitCaption = "Единица вибрации";
inline constexpr std::string_view PhaseSenseCaption = "Фаза прибора";
// The sense decides which way the fitter counts angle F and the positions, so swapping this text
// with LeadText would send weights to the mirrored side.
inline constexpr std::string_view LagText =
    "запаздывание фазы: угол F и позиции отсчитывают по вращению ротора";
inline constexpr std::string_view LeadText =
    "опережение фазы: угол F и позиции отсчитывают против вращения ротора";
inline constexpr std::string_view RotationCaptionText = "Вращение ротора";
// %1 is seenFrom, the place the rotor is viewed from; without it the direction would be ambiguous,
// since it reverses from the other end.
inline constexpr std::string_view ClockwiseSeen = "по часовой стрелке, если смотреть %1";
inline constexpr std::string_view CounterclockwiseSeen = "против часовой стрелки, если смотреть %1";
inline constexpr std::string_view RotationNotGiven = "не указано";
// Where no unit is named: the instrument's own.
inline constexpr std::string_view InstrumentUnit = "ед.";

// The trial weights as data.
inline constexpr std::string_view TrialHeading = "Пробные грузы";
inline constexpr std::string_view TrialPlaneColumn = "Плоскость";
inline constexpr std::string_view TrialMassColumn = "Масса";
inline constexpr std::string_view TrialPlaceColumn = "Место";
inline constexpr std::string_view TrialRadiusColumn = "Радиус, мм";
// This place is the zero of angle F, from which the corrective weights are then measured.
inline constexpr std::string_view TrialPlaceText = "позиция 0 (0°), снят после пуска";
// Without a trial mass in grams, the trial weight itself is the unit of mass: a corrective weight
// of 40 % is 0.4 of it.
inline constexpr std::string_view TrialPercentText = "100 % (масса не задана)";

// The weights left on the rotor.
inline constexpr std::string_view LeftHeading = "Грузы, оставленные на роторе";
inline constexpr std::string_view LeftAtCheckHeading = "Грузы на роторе при контрольном пуске";
inline constexpr std::string_view LeftPositionColumn = "Позиция (угол F)";
inline constexpr std::string_view LeftMassColumn = "Масса";
inline constexpr std::string_view PositionValue = "поз. %1 (%2)";
inline constexpr std::string_view NoRadiusText = "не указан";
inline constexpr std::string_view LeftNote =
    "Угол F — от места пробного груза (позиция 0), как на разметке ротора.";
inline constexpr std::string_view NoPiecesText = "грузов нет";

// Signatures.
inline constexpr std::string_view SignHeading = "Подписи";
// The array size is part of the type, so a role added here needs the number raised as well.
inline constexpr std::array<std::string_view, 2> SignRoles{"Балансировку выполнил",
                                                           "Работу принял"};
inline constexpr std::array<std::string_view, 3> SignFields{"Ф. И. О.", "подпись", "дата"};

// The appendix: the engineer's figures in words.
inline constexpr std::string_view AppendixHeading = "Приложение: оценка расчёта";
// %3 is the number of draws, that is, of copies of the job recalculated with shifted readings.
inline constexpr std::string_view AppendixIntro =
    "Для инженера. Оценка исходит из погрешности показаний ±%1 % по амплитуде и ±%2° по "
    "фазе: расчёт повторён на %3 копиях задания с показаниями, сдвинутыми в этих пределах.";
// %4 to %5 is the mass range and %6 to %7 the angle range. Spread passes the seven figures in this
// order, so renumbering here must be matched there.
inline constexpr std::string_view SpreadSentence =
    "Плоскость %1: груз %2 при угле F %3. При такой погрешности в 90 % копий масса лежит между "
    "%4 и %5, угол F — между %6 и %7. Ставить груз ровно по расчёту; этот разброс говорит, "
    "насколько может отличиться результат, а не куда ставить.";
inline constexpr std::string_view NoSpreadSentence =
    "Плоскость %1: разброс не определён (ни одна копия не дала этой плоскости угла).";
inline constexpr std::string_view NoSolutionShare =
    "В %1 % копий таблица влияния не имела решения: показания близки к границе, за которой "
    "расчёт невозможен.";
inline constexpr std::string_view ConditionSentence =
    "Число обусловленности таблицы влияния %1: %2";
// The 10 in this text and the next repeats PoorCondition in appendix_content.cpp; change them
// together.
inline constexpr std::string_view WellSeparated =
    "плоскости разделяются хорошо (меньше 10), грузы мало мешают друг другу.";
inline constexpr std::string_view PoorlySeparated =
    "плоскости разделяются плохо (10 и больше): грузы сильно влияют на чужие датчики, и "
    "погрешность показаний сильнее сказывается на грузах.";
inline constexpr std::string_view TrialRunsSentence = "Пробные пуски: %1.";
// %2 is how many times the change in the readings exceeds the reading error; it may be the no-data
// text instead of a figure.
inline constexpr std::string_view TrialRunStrong =
    "пуск %1 — изменение в %2 раза больше погрешности";
inline constexpr std::string_view TrialRunWeak =
    "пуск %1 — слабый (изменение в %2 раза больше погрешности): повторить с более тяжёлым "
    "пробным грузом";
inline constexpr std::string_view StoredTableSentence =
    "Таблица влияния сохранённая: пробных пусков нет, их сила не оценивается.";
inline constexpr std::string_view ResidualSentence =
    "Расчётный остаток после установки грузов (не замер): %1.";
// %2 is the amplitude, %3 its unit and %4 the share of the run 1 vibration.
inline constexpr std::string_view ResidualPlane = "плоск. %1 — %2 %3 (%4 % исходного пуска)";
// Replaces the whole plane list when no plane's residual has a phase.
inline constexpr std::string_view ZeroResidualSentence =
    "Расчётный остаток после установки точных грузов равен нулю с точностью до округления: "
    "расчёт по трём пускам погашает вибрацию полностью, на деле остаток даёт погрешность "
    "показаний.";
inline constexpr std::string_view JobFileSentence =
    "Все числа оценки (границы коррекции, проценты и погрешности) выдаёт rotekar-calc "
    "--advice по файлу задания.";

} // namespace rotekar::report
