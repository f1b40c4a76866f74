// Every text of the report (UTF-8), once. The figures' own captions come from the
// calculator's and the advice's texts.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace rotekar::report {

inline constexpr std::string_view ReportTitle = "Отчёт о балансировке ротора в трёх плоскостях";
// The product's name, as the about window and the manual give it; "%1" the version.
inline constexpr std::string_view ProductName = "Тримон";
inline constexpr std::string_view ProgramLine =
    "Тримон: расчёт методом коэффициентов влияния, версия %1";
inline constexpr std::array<std::string_view, 11> JobCaptions{"Машина",
                                                              "Место",
                                                              "Заказчик",
                                                              "Исполнитель",
                                                              "Дата",
                                                              "Единица вибрации",
                                                              "Прибор",
                                                              "Заводской номер прибора",
                                                              "Дата поверки прибора",
                                                              "Крепление грузов",
                                                              "Примечания"};

// Under notes longer than the report prints: how much of them it shows.
inline constexpr std::string_view NotesCutText =
    "Примечания сокращены: напечатаны первые %1 байт из %2 (больше отчёт не печатает).";

inline constexpr std::string_view ReadingsHeading = "Показания прибора";
inline constexpr std::string_view RunColumn = "Пуск";
inline constexpr std::string_view TrialColumn = "Пробный груз";
inline constexpr std::string_view NoTrialText = "нет";
inline constexpr std::string_view ReadingsNote =
    "Показания как введены: амплитуда в единицах прибора, фаза в градусах.";
// A reading's column: its short name and its unit ("Vo1, ед.", "Fo1, °").
inline constexpr std::string_view ReadingColumn = "%1, %2";
inline constexpr std::string_view AmplitudeUnit = "ед.";
inline constexpr std::string_view CheckRunRow = "контр.";
inline constexpr std::string_view CheckRunWeights = "корр. грузы";
inline constexpr std::string_view CheckRunNote =
    "Контр. — контрольный пуск с установленными корректирующими грузами.";
inline constexpr std::string_view StoredReadingsNote =
    "Заявка на доводку: пробных пусков нет, поправка рассчитана по пуску 1 и таблице влияния, "
    "сохранённой от прежнего расчёта этого ротора. Угол F отсчитывают от места пробного груза "
    "того расчёта.";
inline constexpr std::string_view StoredTableHeading =
    "Таблица влияния (сохранённая, без пробных пусков)";
inline constexpr std::string_view SensorColumn = "Датчик";
inline constexpr std::string_view WeightInPlaneColumn = "Груз в плоск. %1";
inline constexpr std::string_view StoredTrialRow = "Пробный груз";
inline constexpr std::string_view InfluenceValue = "%1 ед./%2, %3°";
inline constexpr std::string_view PercentOfTrialUnit = "% пробного";
inline constexpr std::string_view StoredTableNote =
    "Действие единицы массы (1 г или 1 % пробного груза) на радиусе пробного груза на датчик "
    "плоскости: амплитуда в единицах прибора, фаза как у показаний прибора.";

inline constexpr std::string_view ResultsHeading = "Корректирующие грузы";
inline constexpr std::string_view PlaneColumn = "Плоскость";
inline constexpr std::string_view GramsColumn = "М, г";
inline constexpr std::string_view FittedColumn = "Установить";
inline constexpr std::string_view AngleRule =
    "Угол F отсчитывают от места пробного груза в плоскости (0°) в сторону, противоположную "
    "той, в которую растёт фаза прибора при перестановке груза; у прибора, показывающего "
    "запаздывание, это направление вращения ротора. Позиция j лежит на угле j·360/N в том же "
    "направлении, позиция 0 — место пробного груза.";

inline constexpr std::string_view AdviceHeading = "Оценка расчёта (кратко)";
inline constexpr std::string_view StoredAdviceNote =
    "Пуски 2–4 здесь не замерены: это пуск 1 плюс действие пробного груза по сохранённой "
    "таблице, так что оценка судит о таблице, прочитанной вместе с этим пуском 1.";

inline constexpr std::string_view CheckHeading = "Контрольный пуск: допуск и причина";
inline constexpr std::string_view WeightsOnRotorCaption = "Грузы на роторе";
inline constexpr std::string_view AdvisedOnRotorText = "как в графе «Установить»";
inline constexpr std::string_view ExactOnRotorText = "точная поправка М, F";
inline constexpr std::string_view CheckNote =
    "Фаза расчёта и замера — как у показаний прибора; угол груза «как F» и угол "
    "установленного груза отсчитывают как угол F, от места пробного груза.";

inline constexpr std::string_view PlaneHeading = "Плоскость";
inline constexpr std::string_view PolarTitle = "Векторы вибрации в точке замера плоскости";
inline constexpr std::string_view PolarConvention =
    "Фаза прибора: 0° вверху, растёт против часовой стрелки. Длина — амплитуда.";
// With "plot_scale": "common".
inline constexpr std::string_view CommonScaleText = "Масштаб амплитуды один для всех плоскостей.";
inline constexpr std::string_view AmplitudeAxisCaption = "амплитуда, %1";
// Over the check run's own small plot: its full scale and the unit.
inline constexpr std::string_view InsetCaption = "Контрольный пуск крупно: край круга — %1 %2";
inline constexpr std::string_view RunOneLegend = "Пуск 1, без пробного груза";
inline constexpr std::string_view TrialRunLegend = "Пуск %1, пробный груз в плоск. %2";
inline constexpr std::string_view ChangeLegend = "Влияние груза плоск. %1 (пуск %2 − пуск 1)";
inline constexpr std::string_view CorrectionEffectLegend =
    "Действие груза М, F плоск. %1 по сохранённой таблице";
inline constexpr std::string_view ResidualLegend = "Остаток после установки грузов (расчёт)";
inline constexpr std::string_view PredictedCheckLegend =
    "Контрольный пуск, расчёт для грузов на роторе";
inline constexpr std::string_view MeasuredCheckLegend = "Контрольный пуск, замер";
// The residual and the check run predicted for the advised pieces, when they are the same.
// The residual of the exact correction when it is 0 up to rounding: a calculated figure.
inline constexpr std::string_view ZeroResidualText = "расчётный: 0 с точностью до округления";
inline constexpr std::string_view ResidualIsPredictedLegend =
    "Остаток после установки грузов (расчёт) = контрольный пуск, расчёт";
// A vector in a legend: the amplitude, the unit, the phase.
inline constexpr std::string_view LegendVector = "%1 %2, %3";
// After a phase typed beyond a turn, as typed.
inline constexpr std::string_view TypedPhaseText = "(введено %1°)";
inline constexpr std::string_view PositionsLegendPattern = "Позиции для грузов, %1 шт. через %2°";
inline constexpr std::string_view SpreadLegendPattern =
    "Разброс угла F, %1 % проб при погрешности отсчёта";
inline constexpr std::string_view VectorValue = "%1 ед., %2°";
// The same with the phase as DegreesText writes it ("н.д." for a vibration without direction).
inline constexpr std::string_view VectorPhaseText = "%1 ед., %2";

inline constexpr std::string_view RotorTitle = "Разметка ротора, плоскость";
// How the rotor is drawn: where it is seen from, how it turns, how F grows and why.
inline constexpr std::string_view RotorSeenFrom = "Вид %1: ротор вращается %2. ";
inline constexpr std::string_view RotorSeenClockwise =
    "Вид с той стороны, с которой ротор вращается по часовой стрелке (направление вращения в "
    "задании не указано). ";
inline constexpr std::string_view RotorConvention =
    "Угол F и номера позиций отсчитывают от места пробного груза (0°) против направления роста "
    "фазы прибора: %1, то есть %2 (прибор показывает %3 фазы).";
inline constexpr std::string_view GeneralRotorConvention =
    "Угол F, углы пробных грузов и номера позиций отсчитывают от метки плоскости (0°) против "
    "направления роста фазы прибора: %1, то есть %2 (прибор показывает %3 фазы).";
inline constexpr std::string_view ClockwiseWords = "по часовой стрелке";
inline constexpr std::string_view CounterclockwiseWords = "против часовой стрелки";
inline constexpr std::string_view WithRotationWords = "по вращению ротора";
inline constexpr std::string_view AgainstRotationWords = "против вращения ротора";
inline constexpr std::string_view LagWord = "запаздывание";
inline constexpr std::string_view LeadWord = "опережение";
// Under the polar plot's convention: whether the rotor's scale below counts the same way.
inline constexpr std::string_view ScalesDifferText =
    "Внимание: на разметке ротора ниже угол F растёт %1 — углы на двух рисунках отсчитывают в "
    "разные стороны.";
inline constexpr std::string_view ScalesAgreeText =
    "На разметке ротора ниже угол F растёт так же, против часовой стрелки.";
inline constexpr std::string_view TrialMarkCaption = "0° пробный груз";
inline constexpr std::string_view PlaneMarkCaption = "0° метка плоскости";
inline constexpr std::string_view RotationCaption = "вращение";
inline constexpr std::string_view CorrectionLegend = "Корректирующий груз";
inline constexpr std::string_view GeneralCorrectionValue = "М %1, F %2";
inline constexpr std::string_view PositionsLegend = "Позиции для грузов, %1 шт. через %2°";
inline constexpr std::string_view PiecesLegend = "Установить";
inline constexpr std::string_view FittedLegend = "Установлено (грузы по заявке)";
inline constexpr std::string_view FittedSumLegend = "Сумма установленных грузов";
inline constexpr std::string_view FittedNoneText = "в этой плоскости нет";
inline constexpr std::string_view FittedCancelText = "грузы уравновешивают друг друга";
inline constexpr std::string_view SpreadLegend =
    "Разброс угла F, %1 % проб при погрешности отсчёта";
inline constexpr std::string_view TrialMarkLegend = "Место пробного груза";
inline constexpr std::string_view NoWeightText = "груз не нужен";
inline constexpr std::string_view DegreeSign = "°";

// rotekar-calc's check-run lines keep their words byte for byte; the report says them in the
// one vocabulary of the window, the manual and the report (доводка, отметчик оборотов).
struct WordChange {
    std::string_view from;
    std::string_view to;
};
inline constexpr std::array<WordChange, 5> ReportVocabulary{{
    {"Остаток после подгонки", "Остаток после доводки"},
    {"Подгонка\t", "Доводка\t"},
    {"подгонка", "доводка"},
    {"подгонку", "доводку"},
    {"отметку фазы", "отметчик оборотов"},
}};

// `line` with every ReportVocabulary change made.
std::string InReportWords(std::string line);

std::string PageNumberText(int page, int total);

} // namespace rotekar::report
