#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sheet_builder.h"

namespace rotekar {
namespace {

using testing::FieldTexts;
using testing::RunPass;

std::vector<std::string> AllUnreadableMessages() {
    std::vector<std::string> messages;
    for (const ReadingField& field : ReadingFields)
        messages.emplace_back(field.unreadableText);
    return messages;
}

TEST(ReadingPassTest, DefaultTextsAreAllAcceptedUnderComma) {
    const auto pass = RunPass(FieldTexts::Defaults(), ",");
    EXPECT_TRUE(pass.go);
    EXPECT_TRUE(pass.messages.empty());
    EXPECT_EQ(pass.sheet.Amplitude[0][0], 7.2);
    EXPECT_EQ(pass.sheet.Amplitude[2][1], 12.0);
    EXPECT_EQ(pass.sheet.Amplitude[3][2], 9.5);
    // 396 degrees is kept as it is, not wrapped to 36.
    EXPECT_EQ(pass.sheet.Phase[2][2], static_cast<double>(396.0L * 0.017453292519943295769L));
    EXPECT_GT(pass.sheet.Phase[2][2], 6.9);
}

TEST(ReadingPassTest, ClearedFieldsGiveAll24MessagesInPassOrder) {
    const auto pass = RunPass(FieldTexts::AllSame("н.д."), ",");
    EXPECT_FALSE(pass.go);
    EXPECT_EQ(pass.messages, AllUnreadableMessages());
    EXPECT_EQ(pass.messages.front(), "Неверно задан Vo1, пуск 1");
    EXPECT_EQ(pass.messages.back(), "Неверно задан Fo3, пуск 4");
}

TEST(ReadingPassTest, PointSymbolRefusesTheTwelveDefaultAmplitudes) {
    const auto pass = RunPass(FieldTexts::Defaults(), ".");
    EXPECT_FALSE(pass.go);
    const std::vector<std::string> expected = {
        "Неверно задан Vo1, пуск 1", "Неверно задан Vo1, пуск 2", "Неверно задан Vo1, пуск 3",
        "Неверно задан Vo1, пуск 4", "Неверно задан Vo2, пуск 1", "Неверно задан Vo2, пуск 2",
        "Неверно задан Vo2, пуск 3", "Неверно задан Vo2, пуск 4", "Неверно задан Vo3, пуск 1",
        "Неверно задан Vo3, пуск 2", "Неверно задан Vo3, пуск 3", "Неверно задан Vo3, пуск 4",
    };
    EXPECT_EQ(pass.messages, expected);
}

TEST(ReadingPassTest, PassOrderIsPlaneByPlaneRunByRunAmplitudeFirst) {
    const char* expectedOrder[] = {
        "EditV10", "EditF10", "EditV11", "EditF11", "EditV12", "EditF12", "EditV13", "EditF13",
        "EditV20", "EditF20", "EditV21", "EditF21", "EditV22", "EditF22", "EditV23", "EditF23",
        "EditV30", "EditF30", "EditV31", "EditF31", "EditV32", "EditF32", "EditV33", "EditF33"};
    std::vector<std::string> asked;
    ReadingSheet sheet;
    ParseReadings(
        sheet,
        [&](std::string_view name) {
            asked.emplace_back(name);
            return std::string("1");
        },
        [](const std::string&) {}, ",");
    EXPECT_EQ(asked, std::vector<std::string>(std::begin(expectedOrder), std::end(expectedOrder)));
}

struct SingleFieldCase {
    const char* name;
    const char* field;
    std::string text;
    std::vector<std::string> messages;
};

void PrintTo(const SingleFieldCase& c, std::ostream* os) {
    *os << c.name;
}

class SingleFieldTest : public ::testing::TestWithParam<SingleFieldCase> {};

TEST_P(SingleFieldTest, GivesItsMessages) {
    const SingleFieldCase& c = GetParam();
    const auto pass = RunPass(FieldTexts::Defaults().Set(c.field, c.text), ",");
    EXPECT_EQ(pass.messages, c.messages);
    EXPECT_EQ(pass.go, c.messages.empty());
}

const SingleFieldCase kSingleFieldCases[] = {
    {"NegativePhase", "EditF21", "-5", {"Неверно задан Fo2, пуск 2 !!!"}},
    {"NegativeAmplitude", "EditV30", "-0,1", {"Неверно задан Vo3, пуск 1 !!!"}},
    {"LettersInAmplitude", "EditV31", "abc", {"Неверно задан Vo3, пуск 2"}},
    {"EmptyField", "EditF13", "", {"Неверно задан Fo1, пуск 4"}},
    {"NegativeZeroPasses", "EditV10", "-0", {}},
    {"NegativeUnderflowToZeroPasses", "EditV10", "-1E-400", {}},
    {"NegativeSubnormalIsNegative", "EditV10", "-1E-320", {"Неверно задан Vo1, пуск 1 !!!"}},
    {"AmplitudeBeyondDouble", "EditV22", "1E309", {"Неверно задан Vo2, пуск 3"}},
    {"NegativeAmplitudeBeyondDoubleIsUnreadable",
     "EditV22",
     "-1E309",
     {"Неверно задан Vo2, пуск 3"}},
    {"PhaseBeyondDoubleFitsAfterRadians", "EditF22", "1E309", {}},
    {"PhaseBeyondDoubleEvenInRadians", "EditF22", "1E311", {"Неверно задан Fo2, пуск 3"}},
    {"PhaseAbove360", "EditF33", "400", {}},
    {"HugeAmplitudeWithinDouble", "EditV33", "1,7E308", {}},
    {"BeyondExtendedInPhase", "EditF30", "1E5000", {"Неверно задан Fo3, пуск 1"}},
};

INSTANTIATE_TEST_SUITE_P(Fields, SingleFieldTest, ::testing::ValuesIn(kSingleFieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadingPassTest, NegativeBeforeUnreadableInPassOrderAndNoStop) {
    const auto pass =
        RunPass(FieldTexts::Defaults().Set("EditV10", "-7").Set("EditF33", "7.2"), ",");
    EXPECT_FALSE(pass.go);
    const std::vector<std::string> expected = {"Неверно задан Vo1, пуск 1 !!!",
                                               "Неверно задан Fo3, пуск 4"};
    EXPECT_EQ(pass.messages, expected);
}

TEST(ReadingPassTest, NegativeZeroIsStoredWithItsSign) {
    const auto pass = RunPass(FieldTexts::Defaults().Set("EditV10", "-0"), ",");
    EXPECT_TRUE(pass.go);
    EXPECT_EQ(pass.sheet.Amplitude[0][0], 0.0);
    EXPECT_TRUE(std::signbit(pass.sheet.Amplitude[0][0]));
}

TEST(ReadingPassTest, PhaseIsTheExtendedProductRoundedOnce) {
    // 1E309 degrees: the extended product with π/180 fits a double.
    const auto pass = RunPass(FieldTexts::Defaults().Set("EditF22", "1E309"), ",");
    ASSERT_TRUE(pass.go);
    EXPECT_EQ(pass.sheet.Phase[2][1], static_cast<double>(1e309L * 0.017453292519943295769L));
    EXPECT_NEAR(pass.sheet.Phase[2][1] / 1.7453292519943295e307, 1.0, 1e-15);
}

TEST(ReadingPassTest, MessageForEveryFieldFollowsOneRule) {
    for (const ReadingField& field : ReadingFields) {
        const std::string expected =
            std::string("Неверно задан ") + (field.kind == ReadingKind::Amplitude ? "Vo" : "Fo") +
            std::to_string(field.plane) + ", пуск " + std::to_string(field.run);
        EXPECT_EQ(field.unreadableText, expected) << field.name;
        EXPECT_EQ(NegativeReadingMessage(field), expected + " !!!") << field.name;
        const std::string name = std::string("Edit") +
                                 (field.kind == ReadingKind::Amplitude ? "V" : "F") +
                                 std::to_string(field.plane) + std::to_string(field.run - 1);
        EXPECT_EQ(field.name, name);
    }
}

} // namespace
} // namespace rotekar
