// Every line the job's step pages show, in one place: captions, accessible names, the
// messages beside a refused field, the trial runs' judgements and the correction in words.
// UTF-8; "%1" … are filled in by QString::arg or by Fill (step_words.h).
#pragma once

#include <string_view>

namespace rotekar::jobsteps::texts {

// The pages.
inline constexpr std::string_view RunsPageTitle = "Пуски";
inline constexpr std::string_view CorrectionPageTitle = "Коррекция";

// The runs' table.
inline constexpr std::string_view ReferenceRunCaption = "Пуск %1 — исходный";
// Runs are numbered from 1 with the reference as the first, so the first trial run is "Пуск 2",
// the number ReadRequest also puts in its messages.
inline constexpr std::string_view TrialRunCaption = "Пуск %1 — пробный";
inline constexpr std::string_view SensorColumn = "Датчик";
// ReadingCaption fills this only when the setup has two speeds or more: %1 is the sensor's name
// already in « », %2 the speed without decimals.
inline constexpr std::string_view SensorAtSpeed = "%1, %2 об/мин";
inline constexpr std::string_view AmplitudeColumn = "Амплитуда";
inline constexpr std::string_view PhaseColumn = "Фаза, °";
inline constexpr std::string_view WeightsCaption = "Пробные грузы:";
inline constexpr std::string_view PlaneColumn = "Плоскость";
inline constexpr std::string_view GramsColumn = "Масса, г";
inline constexpr std::string_view PositionColumn = "Позиция";
inline constexpr std::string_view AngleColumn = "Угол, °";
inline constexpr std::string_view AddTrialRunButton = "Добавить пробный пуск (Ctrl+N)";
inline constexpr std::string_view RemoveTrialRunButton =
    "Удалить последний пробный пуск (Ctrl+Del)";
inline constexpr std::string_view AddWeightButton = "Ещё груз (Ctrl+G)";
inline constexpr std::string_view RemoveWeightButton = "Убрать последний груз (Ctrl+Shift+G)";
inline constexpr std::string_view WeightsLeftOnBox = "Пробные грузы остаются на роторе";
inline constexpr std::string_view DecimalHint =
    "Числа вводятся с запятой или точкой. Enter — следующее поле: пуск за пуском, датчик за "
    "датчиком, амплитуда, затем фаза.";

// Accessible names: what a screen reader says and a scripted test finds.
inline constexpr std::string_view AmplitudeName = "Пуск %1, датчик %2: амплитуда";
inline constexpr std::string_view PhaseName = "Пуск %1, датчик %2: фаза";
inline constexpr std::string_view WeightPlaneName = "Пуск %1, груз %2: плоскость";
inline constexpr std::string_view WeightGramsName = "Пуск %1, груз %2: масса, г";
inline constexpr std::string_view WeightPositionName = "Пуск %1, груз %2: позиция";
inline constexpr std::string_view WeightAngleName = "Пуск %1, груз %2: угол";
inline constexpr std::string_view FieldMessageName = "Пуск %1: замечание к полю";
inline constexpr std::string_view JudgementName = "Пуск %1: оценка пробного груза";
inline constexpr std::string_view PolarPlotName = "Полярная диаграмма пусков";
inline constexpr std::string_view RunsTableName = "Таблица пусков";

// The messages beside a field: what is wrong and what to type; the text stays as typed.
inline constexpr std::string_view NotANumber = "не число: введите, например, %1";
// Zero passes: ReadField refuses only an amplitude below 0.
inline constexpr std::string_view AmplitudeNegative = "амплитуда не может быть меньше 0";
// The limit is on the size of the angle, so 3600 and -3600 still pass and 3600,5 does not.
// ReadField holds the same figure for the phase and for the angle; words and tests have to change
// together.
inline constexpr std::string_view PhaseTooLarge = "фаза больше десяти оборотов (3600°)";
inline constexpr std::string_view AngleTooLarge = "угол больше десяти оборотов (3600°)";
// %1 is the number of planes in the setup: with two planes, a typed 3 is answered with "от 1 до
// 2".
inline constexpr std::string_view PlaneOutside = "нет такой плоскости: введите номер от 1 до %1";
inline constexpr std::string_view GramsNotPositive = "масса груза должна быть больше 0";
// %1 is the number of positions less one, as they count from 0: a plane with 12 positions gives
// "от 0 до 11".
inline constexpr std::string_view PositionOutside = "нет такой позиции: введите номер от 0 до %1";
// Tested before wholeness and range, so any number typed as a position for a plane without
// positions gets this answer.
inline constexpr std::string_view PositionWithoutPositions =
    "у этой плоскости нет позиций: укажите угол";
// For planes and positions: 3,5 gets this answer, while 3,0 counts as whole and goes on to the
// range test.
inline constexpr std::string_view WholeNumberNeeded = "нужен целый номер, например 1";

// What keeps the request from being whole (the correction page lists them).
inline constexpr std::string_view RunLabel = "пуск %1";
// RunWord takes this label for run number 0, by which ReadRequest marks the check run.
inline constexpr std::string_view CheckRunLabel = "контрольный пуск";
// %1 is a finished label, "пуск 3" or "контрольный пуск", so one pattern serves both kinds of run.
// "Введена" agrees with AmplitudeWord and PhaseWord, both feminine; a word of another gender in %3
// would break the sentence.
inline constexpr std::string_view ReadingMissing = "%1, датчик %2: не введена %3";
// %4 is the refusal worded by ReadField. It lands in the middle of a line, which is why those
// messages start in lower case and have no full stop.
inline constexpr std::string_view ReadingRefused = "%1, датчик %2: %3 — %4";
inline constexpr std::string_view AmplitudeWord = "амплитуда";
inline constexpr std::string_view PhaseWord = "фаза";
// Here %1 is the bare run number, since the check run has no weights to report. The field's name
// is quoted after "поле", so it needs no agreement in gender.
inline constexpr std::string_view WeightFieldMissing = "пуск %1, груз %2: не указано поле «%3»";
inline constexpr std::string_view WeightFieldRefused = "пуск %1, груз %2: %3 — %4";
inline constexpr std::string_view PlaneWord = "плоскость";
inline constexpr std::string_view GramsWord = "масса";
// One word for two fields: ReadRun reports a refused position and a refused angle alike under it,
// since either one gives the weight its place.
inline constexpr std::string_view AngleWord = "угол или позиция";
// Raised for a run after the first that has no weights; the first is the reference and may have
// none.
inline constexpr std::string_view NoWeights = "пуск %1 — пробный, но на нём нет ни одного груза";
// %1 leaves out the reference run and is held at 0 or above: three typed runs for three planes
// read as 2 against 3.
inline constexpr std::string_view TooFewTrialRuns =
    "пробных пусков %1, а плоскостей %2: нужен хотя бы один пробный пуск на плоскость";
inline constexpr std::string_view TooFewReadings =
    "замеров в пуске %1, а плоскостей %2: плоскости нельзя различить — добавьте датчики";

// The trial run judged as soon as it is complete.
inline constexpr std::string_view TrialStrong =
    "Пуск %1: пробный груз достаточен — изменение %2 % от вибрации до него, в %3 раза больше "
    "погрешности прибора.";
// %2 is the mass after TrialJudgement has rounded it up to a step, not the exact product of mass
// and factor.
inline constexpr std::string_view TrialWeakOne = "Пуск %1: пробный груз слаб: увеличьте до %2 г.";
// %2 is a list of TrialWeakPiece joined by commas, such as "плоскость 1 до 12 г, плоскость 2 до 8
// г".
inline constexpr std::string_view TrialWeakMany =
    "Пуск %1: пробный груз слаб: увеличьте грузы — %2.";
inline constexpr std::string_view TrialWeakPiece = "плоскость %1 до %2 г";
// The answer when advice::TrialEnlargement gives no factor, so unlike the two texts above it names
// no mass.
inline constexpr std::string_view TrialWeakHopeless =
    "Пуск %1: пробный груз слаб, и даже в 100 раз больший груз не сдвинет показания больше "
    "погрешности прибора: проверьте датчики и отметчик оборотов, затем повторите пуск.";
inline constexpr std::string_view TrialWaiting =
    "Пуск %1: оценка появится, когда пуск введён полностью.";
// Takes the place of the share or the ratio in TrialStrong when that figure is not finite and
// cannot be printed as a number.
inline constexpr std::string_view InfiniteWord = "бесконечно много";

// The polar plot's convention.
inline constexpr std::string_view PolarConventionLag =
    "0° вверху, фаза растёт против часовой стрелки; прибор показывает запаздывание фазы.";
// The diagram's direction is the same for lag and lead; only the statement about the instrument
// differs.
inline constexpr std::string_view PolarConventionLead =
    "0° вверху, фаза растёт против часовой стрелки; прибор показывает опережение фазы.";
inline constexpr std::string_view PolarLegendRuns = "Цифры у точек — номера пусков.";
inline constexpr std::string_view PolarEmpty = "Введите показания — диаграмма строится по ним.";

// The correction.
inline constexpr std::string_view CalculateButton = "Рассчитать (F9)";
// F9 is written out in CalculateButton, here, in CorrectionStale, KeptNote, JudgeButton and
// CheckWaiting. Moving the action to another key means editing each of them.
inline constexpr std::string_view CorrectionWaiting =
    "Введите пуски и нажмите F9: здесь появятся корректирующие грузы.";
inline constexpr std::string_view CorrectionRefused = "Расчёт невозможен:";
inline constexpr std::string_view CorrectionStale =
    "Введённое изменилось после расчёта: грузы ниже считались по прежним данным. Нажмите F9.";
// The 8 is fixed in the words, while ReadRequest compares with advice::MostGeneralPlanes; the two
// have to stay equal.
inline constexpr std::string_view PlanesOutside =
    "в данных машины %1 плоскостей коррекции: их должно быть от 1 до 8";
inline constexpr std::string_view KeptNote = "Всё введённое сохранено; исправьте и нажмите F9.";
// This refusal lies in where the trial weights sat, so it asks for another trial run;
// TableDeficient lies in the readings and sends the reader to the sensors instead.
inline constexpr std::string_view WeightsDoNotSpan =
    "пробные грузы не охватывают все плоскости: какая-то плоскость (или их сочетание) ни в одном "
    "пуске не получила груза. Добавьте пробный пуск с грузом в эту плоскость.";
inline constexpr std::string_view TableDeficient =
    "показания не различают плоскости: датчики одинаково чувствуют грузы в разных плоскостях. "
    "Поставьте датчики ближе к плоскостям или добавьте датчики.";
// RefusalWords also falls back on this text for statuses that have no words of their own.
inline constexpr std::string_view Overflow =
    "числа вышли за пределы вычислений: проверьте показания.";
inline constexpr std::string_view PlaneHeading = "Плоскость %1";
inline constexpr std::string_view CorrectionWeight = "Корректирующий груз: %1 г под углом %2°";
inline constexpr std::string_view NoWeightNeeded = "Груз не нужен.";
inline constexpr std::string_view PieceOnPosition = "%1 г на позицию %2 (%3°)";
inline constexpr std::string_view PieceAtAngle = "%1 г под углом %2°";
inline constexpr std::string_view PiecesCaption = "Установить: %1";
// %1 and %2 bound the mass, %3 and %4 the angle. Fill keeps a "%" that no digit from 1 to 9
// follows, so "90 %" needs no escaping.
inline constexpr std::string_view SpreadWords =
    "Разброс от погрешности прибора (90 % копий): масса от %1 до %2 г, угол от %3° до %4°.";
inline constexpr std::string_view SpreadNoAngle =
    "Разброс от погрешности прибора (90 % копий): масса от %1 до %2 г.";
inline constexpr std::string_view SpreadNone =
    "Разброс не оценён: в копиях с погрешностью решение не найдено.";
inline constexpr std::string_view AngleConventionLag =
    "Угол отсчитывается от места пробного груза (позиция 0) по вращению ротора: прибор "
    "показывает запаздывание фазы.";
// Unlike the polar pair, these two texts reverse the direction of counting. The one shown has to
// match the instrument's phase sense: taken the wrong way round, a weight meant for 30° would be
// set at -30°.
inline constexpr std::string_view AngleConventionLead =
    "Угол отсчитывается от места пробного груза (позиция 0) против вращения ротора: прибор "
    "показывает опережение фазы.";
inline constexpr std::string_view RotorDrawingName = "Шкала ротора, плоскость %1";
inline constexpr std::string_view PlaneSummaryName = "Коррекция, плоскость %1";
inline constexpr std::string_view ConditioningGood = "Плоскости разделяются хорошо.";
inline constexpr std::string_view ConditioningFair =
    "Плоскости разделяются удовлетворительно: погрешность прибора может сдвинуть грузы до половины "
    "их величины.";
inline constexpr std::string_view ConditioningPoor =
    "Плоскости разделяются плохо: погрешность прибора может изменить грузы на их собственную "
    "величину.";

// The check run.
inline constexpr std::string_view CheckPageTitle = "Контрольный пуск";
inline constexpr std::string_view CheckRunCaption = "Контрольный пуск (с корректирующими грузами)";
// The check run has no number, so the sensor is %1 here, whereas it is %2 in AmplitudeName and
// PhaseName.
inline constexpr std::string_view CheckAmplitudeName = "Контрольный пуск, датчик %1: амплитуда";
inline constexpr std::string_view CheckPhaseName = "Контрольный пуск, датчик %1: фаза";
inline constexpr std::string_view CheckMessageName = "Контрольный пуск: замечание к полю";
inline constexpr std::string_view JudgeButton = "Оценить (F9)";
inline constexpr std::string_view CheckWaiting =
    "Введите показания контрольного пуска и нажмите F9: здесь появится заключение.";
inline constexpr std::string_view CheckRunMissing = "контрольный пуск не введён";
inline constexpr std::string_view ConclusionName = "Заключение";
// Each conclusion ends in an instruction: leave the weights, add to them, see that they are in
// place, repeat the check run, or repeat the reference run.
inline constexpr std::string_view ConclusionFinished =
    "Заключение: ротор сбалансирован — остаточный дисбаланс в допуске во всех плоскостях. "
    "Работа закончена: оставьте грузы как есть.";
inline constexpr std::string_view ConclusionTrim =
    "Заключение: нужна доводка. Оставьте установленные грузы, добавьте грузы, указанные ниже, "
    "и сделайте ещё контрольный пуск.";
inline constexpr std::string_view ConclusionWeightsMissing =
    "Заключение: контрольный пуск показывает то же, что исходный, — корректирующие грузы, "
    "похоже, не установлены. Проверьте, что грузы стоят на своих местах, и повторите "
    "контрольный пуск.";
inline constexpr std::string_view ConclusionRepeat =
    "Заключение: в пределах погрешности прибора не ясно, в допуске ли ротор, и доводка этого не "
    "изменит. Повторите контрольный пуск, точнее выдерживая скорость и место датчиков.";
inline constexpr std::string_view ConclusionReference =
    "Заключение: контрольный пуск не объясняется расчётом. Проверьте отметчик оборотов, "
    "датчики и скорость, затем повторите исходный пуск; доводка не даётся.";
// Names the three values without which ReadRequest leaves the rotor out of the request: mass,
// speed and grade.
inline constexpr std::string_view NoToleranceNote =
    "Допуск не оценён: в данных машины нет массы ротора, скорости или класса G.";
// %1 is the residual, %2 and %3 its range, %4 the percentage and %5 the verdict. The verdict words
// below are in lower case without a full stop so that they can close this sentence.
inline constexpr std::string_view PlaneResidual =
    "Остаточный дисбаланс %1 г·мм (90 % копий: %2–%3 г·мм), %4 % доли допуска плоскости — %5.";
inline constexpr std::string_view VerdictWithin = "в допуске";
inline constexpr std::string_view VerdictOver = "сверх допуска";
inline constexpr std::string_view VerdictUndecided = "не ясно в пределах погрешности";
inline constexpr std::string_view KeepPieces = "Оставить: %1";
inline constexpr std::string_view AddPieces = "Добавить: %1";
inline constexpr std::string_view NothingToAdd = "Добавлять ничего не нужно.";
inline constexpr std::string_view CheckPlaneName = "Контрольный пуск, плоскость %1";

} // namespace rotekar::jobsteps::texts
