// The first page's conclusion and the facts a customer checks the job by, from the example
// job with and without its check run, rotor and fitted pieces.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "appendix_content.h"
#include "conclusion_content.h"
#include "report_content.h"
#include "report_request.h"

namespace rotekar::report {
namespace {

// Members of the request's JSON object without the braces, which Compute adds. The decimal commas
// in the readings agree with decimal_symbol. The F32 reading of 396 is past a full turn and stands
// for the same direction as 36°.
const std::string Fields =
    R"("fields": {"EditV10": "7,2", "EditF10": "238", "EditV11": "4,9", "EditF11": "114",
    "EditV12": "4,0", "EditF12": "79", "EditV13": "8,2", "EditF13": "123", "EditV20": "13,5",
    "EditF20": "296", "EditV21": "9,2", "EditF21": "347", "EditV22": "12,0", "EditF22": "292",
    "EditV23": "9,7", "EditF23": "231", "EditV30": "3,5", "EditF30": "128", "EditV31": "2,7",
    "EditF31": "251", "EditV32": "6,3", "EditF32": "396", "EditV33": "9,5", "EditF33": "43"},
    "decimal_symbol": ",", "trial_mass": 20, "positions": 8, "weight_step": 0.5)";
// Starts with its own comma, as the other optional fragments do, so it can follow Fields directly
// or be left out without breaking the JSON. Against run 1 it gives the reductions expected below:
// 1 − 1,1/7,2 is 85 %, 1 − 0,9/13,5 is 93 % and 1 − 0,5/3,5 is 86 %.
const std::string CheckRun =
    R"(,"check_run": {"Vo1": "1,1", "Fo1": "40", "Vo2": "0,9", "Fo2": "200", "Vo3": "0,5",
    "Fo3": "300"})";
// With G 6,3 the permissible unbalance is 9549·6,3·500/1500 = 20052,90 g·mm, and a third of it,
// 6684,30, falls to each of the three planes.
const std::string Rotor =
    R"(,"rotor": {"mass_kg": 500, "speed_rpm": 1500, "grade_mm_s": 6.3, "radius_mm": [450, 450, 450]})";
// The advised pieces at 85 % of their mass on a rotor of grade G 1: over, and a trim helps.
const std::string ShortCheckRun =
    R"(,"check_run": {"Vo1": "1,15", "Fo1": "236", "Vo2": "1,93", "Fo2": "298", "Vo3": "0,46",
    "Fo3": "134"})";
// Differs from Rotor in the grade alone: 9549·1·500/1500 = 3183,00 g·mm, or 1061,00 a plane. The
// lower limit is what puts the short check run over tolerance.
const std::string StrictRotor =
    R"(,"rotor": {"mass_kg": 500, "speed_rpm": 1500, "grade_mm_s": 1, "radius_mm": [450, 450, 450]})";

// A refused request is reported with the reader's message, which is evaluated only when the
// expectation fails. EXPECT_TRUE does not stop there, so the std::get in the return statement then
// throws and ends the test.
ReportContent Compute(const std::string& members) {
    const auto read = ReadReportRequest("{" + Fields + members + "}");
    EXPECT_TRUE(std::holds_alternative<job::JobRequest>(read)) << std::get<std::string>(read);
    return ComputeReport(std::get<job::JobRequest>(read), ",");
}

// The last two members have defaults, so most cases leave them out. Initialization goes by
// position, so a case that sets unit must spell out trim as well.
struct ConclusionCase {
    const char* name;
    std::string members;
    std::string verdict;                 // the verdict's start
    std::string permissible;             // empty: none
    std::vector<std::string> reductions; // per plane; empty: no table
    std::string step;                    // the next step's start
    bool trim = false;                   // trim lines
    std::string unit = "ед.";
};

// GoogleTest prints the parameter through this operator when a case fails, so the message shows
// the case's name instead of the object's raw bytes.
std::ostream& operator<<(std::ostream& out, const ConclusionCase& c) {
    return out << c.name;
}

class ConclusionTest : public ::testing::TestWithParam<ConclusionCase> {};

// Runs one request from its JSON text to the built conclusion, then compares the parts a reader
// sees: verdict, permissible unbalance, table, next step and trim lines.
TEST_P(ConclusionTest, SaysWhatTheJobCameTo) {
    const ConclusionCase& c = GetParam();
    const Conclusion conclusion = BuildConclusion(Compute(c.members));
    // rfind with position 0 can match only at the very start, so this is a prefix test. The table
    // may give just the opening words where the rest of the sentence doesn't matter to the case.
    EXPECT_EQ(conclusion.verdict.rfind(c.verdict, 0), 0u) << conclusion.verdict;
    EXPECT_EQ(conclusion.permissible, c.permissible);
    // Fatal on purpose, because the loop indexes rows by the expected count. With no reductions
    // expected it also demands that the conclusion has no rows.
    ASSERT_EQ(conclusion.rows.size(), c.reductions.size());
    for (std::size_t p = 0; p < c.reductions.size(); ++p)
        EXPECT_EQ(conclusion.rows[p].back(), c.reductions[p]) << "plane " << p + 1;
    // Cases without a table have no first row to index. Where there is one, the "before" cell is
    // run 1's plane 1 reading, entered as 7,2 and shown with two decimals.
    if (!c.reductions.empty()) {
        EXPECT_EQ(conclusion.header[1], "До: исходный пуск, " + c.unit);
        EXPECT_EQ(conclusion.rows[0][1], "7,20");
    }
    EXPECT_EQ(conclusion.nextStep.rfind("Дальше: " + c.step, 0), 0u) << conclusion.nextStep;
    // Checked in both directions: trim lines must be present where the case expects them and
    // absent elsewhere. The loop below then has nothing to do for the cases without them.
    EXPECT_EQ(!conclusion.trimLines.empty(), c.trim);
    for (const std::string& line : conclusion.trimLines)
        EXPECT_TRUE(line.starts_with("Добавить в плоскости ") || line.starts_with("Снять в "))
            << line;
    EXPECT_EQ(conclusion.verdict.find("Причина"), std::string::npos);
}

// Cases combine the fragments above. Rotor.substr(0, 0) is an empty string, so no_check_run runs
// on Fields alone. The names become part of the test names, so they must stay unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Jobs, ConclusionTest,
    ::testing::Values(
        ConclusionCase{"within",
                       CheckRun + Rotor,
                       "Остаточный дисбаланс в допуске (ISO 21940-11, класс G 6,3).",
                       "Допустимый остаточный дисбаланс U доп = 20052,90 г·мм на ротор, по "
                       "6684,30 г·мм на плоскость.",
                       {"на 85 %", "на 93 %", "на 86 %"},
                       "балансировка закончена"},
        ConclusionCase{"unit_named",
                       CheckRun + Rotor + R"(,"job":{"vibration_unit":"мм/с СКЗ"})",
                       "Остаточный дисбаланс в допуске",
                       "Допустимый остаточный дисбаланс U доп = 20052,90 г·мм на ротор, по "
                       "6684,30 г·мм на плоскость.",
                       {"на 85 %", "на 93 %", "на 86 %"},
                       "балансировка закончена",
                       false,
                       "мм/с СКЗ"},
        // Without a tolerance a trim that helps is the next step.
        ConclusionCase{"no_rotor",
                       CheckRun,
                       "Допуск не оценён: в задании нет данных ротора",
                       "",
                       {"на 85 %", "на 93 %", "на 86 %"},
                       "доводка",
                       true},
        ConclusionCase{"no_check_run",
                       Rotor.substr(0, 0),
                       "Допуск не оценён: контрольного пуска в задании нет.",
                       "",
                       {},
                       "установить корректирующие грузы"},
        ConclusionCase{"refused_check_run",
                       R"(,"check_run": {"Vo1": "x", "Fo1": "40", "Vo2": "0,9", "Fo2": "200",)"
                       R"("Vo3": "0,5", "Fo3": "300"})",
                       "Допуск не оценён: показания контрольного пуска не приняты",
                       "",
                       {},
                       "проверить и ввести показания контрольного пуска"},
        ConclusionCase{"trim",
                       ShortCheckRun + StrictRotor,
                       "Остаточный дисбаланс сверх допуска (ISO 21940-11, класс G 1).",
                       "Допустимый остаточный дисбаланс U доп = 3183,00 г·мм на ротор, по "
                       "1061,00 г·мм на плоскость.",
                       {"на 84 %", "на 86 %", "на 87 %"},
                       "доводка",
                       true}),
    [](const auto& info) { return std::string(info.param.name); });

// The rotor's figures, so that U_per = 9549·G·m/n can be checked by hand.
TEST(RotorFactsTest, PrintsTheFiguresOfThePermissibleUnbalance) {
    const FactRows rows = RotorFacts(Compute(CheckRun + Rotor +
                                             R"(,"phase_sense":"lead","rotation":"ccw")"
                                             R"(,"job":{"vibration_unit":"мкм размах"})"));
    // The whole list is compared, so an added, missing or reordered row fails too. The last three
    // rows answer to the members added to the request here: vibration unit, phase sense and
    // rotation.
    const FactRows expected{
        {"Масса ротора", "500 кг"},
        {"Частота вращения", "1500 об/мин"},
        {"Класс точности (ISO 21940-11)", "G 6,3"},
        {"Радиус грузов", "плоск. 1: 450 мм; плоск. 2: 450 мм; плоск. 3: 450 мм"},
        {"U доп на ротор", "9549·G·m/n = 9549·6,3·500/1500 = 20052,90 г·мм"},
        {"U доп на плоскость",
         "плоск. 1: 6684,30 г·мм; плоск. 2: 6684,30 г·мм; плоск. 3: 6684,30 г·мм"},
        {"Единица вибрации", "мкм размах"},
        {"Фаза прибора", "опережение фазы: угол F и позиции отсчитывают против вращения ротора"},
        {"Вращение ротора", "против часовой стрелки, если смотреть со стороны привода"},
    };
    EXPECT_EQ(rows, expected);
}

// The trial weights as data, and the pieces left on the rotor: the advised ones, or those the
// request names, each with its position and the plane's radius.
TEST(WeightFactsTest, ListsTheTrialWeightsAndThePiecesLeft) {
    const ReportContent advised = Compute(CheckRun + Rotor);
    const FactRows trial = TrialWeightRows(advised);
    ASSERT_EQ(trial.size(), 3u);
    // Index 1 is plane 2's row. Its mass comes from trial_mass in Fields, its radius from Rotor.
    EXPECT_EQ(trial[1], (std::vector<std::string>{"2", "20,00 г",
                                                  "позиция 0 (0°), снят после пуска", "450"}));
    const FactRows left = WeightsLeftRows(advised);
    ASSERT_EQ(left.size(), 6u);
    // Eight positions are 45° apart, so position 1 is 45,00°. Plane 1's exact weight is 9,29 g at
    // 53,39°; split between 45° and 90° it needs about 7,8 g at 45°, and the nearest 0,5 g step is
    // 8,00 g.
    EXPECT_EQ(left[0], (std::vector<std::string>{"1", "поз. 1 (45,00°)", "8,00 г", "450"}));
    EXPECT_EQ(left[5], (std::vector<std::string>{"3", "поз. 1 (45,00°)", "15,00 г", "450"}));
    EXPECT_TRUE(WeightsFinal(advised));

    // The named piece replaces the advised ones, leaving a single row. 180° divided by 45° is
    // position 4, and with no rotor in this request the radius reads as not given.
    const FactRows named = WeightsLeftRows(
        Compute(CheckRun + R"(,"fitted":[{"plane":2,"grams":25,"angle_degrees":180}])"));
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0],
              (std::vector<std::string>{"2", "поз. 4 (180,00°)", "25,00 г", "не указан"}));
    // Without a check run nothing has confirmed the weights, so they don't count as final.
    EXPECT_FALSE(WeightsFinal(Compute("")));
}

// The appendix says the engineer's figures in words: no command-line lines, the calculated
// residual called calculated, the spread per plane.
TEST(AppendixTest, SaysTheFiguresInWords) {
    const std::vector<std::string> paragraphs = AppendixParagraphs(Compute(CheckRun + Rotor));
    // Stops the test before paragraphs[1] is read if the text came out too short.
    ASSERT_GE(paragraphs.size(), 5u);
    EXPECT_TRUE(paragraphs[1].starts_with("Плоскость 1: груз 9,29 г при угле F 53,39°."))
        << paragraphs[1];
    // Joined with line feeds, so the tab search below can't be set off by the separator and no
    // phrase is found across two paragraphs.
    std::string all;
    for (const std::string& paragraph : paragraphs)
        all += paragraph + "\n";
    EXPECT_EQ(all.find('\t'), std::string::npos);
    EXPECT_EQ(all.find("без решения"), std::string::npos);
    EXPECT_EQ(all.find("Граница коррекции"), std::string::npos);
    EXPECT_NE(all.find("Расчётный остаток"), std::string::npos);
}

} // namespace
} // namespace rotekar::report
