#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "run_pass.h"
#include "texts.h"

namespace rotekar {
namespace {

using test::Fo;
using test::RunPass;
using test::Sheet;
using test::Vo;

std::vector<std::string> AllUnreadableMessages() {
    std::vector<std::string> messages;
    for (int position = 0; position < ReadingCount; ++position)
        messages.push_back(UnreadableReadingMessage(position));
    return messages;
}

TEST(ReadingPassTest, DefaultTextsAreAllAcceptedUnderComma) {
    const auto pass = RunPass(Sheet::Defaults(), ",");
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
    const auto pass = RunPass(Sheet::AllSame("н.д."), ",");
    EXPECT_FALSE(pass.go);
    EXPECT_EQ(pass.messages, AllUnreadableMessages());
    EXPECT_EQ(pass.messages.front(), "Неверно задан Vo1, пуск 1");
    EXPECT_EQ(pass.messages.back(), "Неверно задан Fo3, пуск 4");
}

TEST(ReadingPassTest, PointSymbolRefusesTheTwelveDefaultAmplitudes) {
    const auto pass = RunPass(Sheet::Defaults(), ".");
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
    // Every text unreadable: the messages name the readings in the order they were read.
    const std::vector<std::string> expected = {
        "Неверно задан Vo1, пуск 1", "Неверно задан Fo1, пуск 1", "Неверно задан Vo1, пуск 2",
        "Неверно задан Fo1, пуск 2", "Неверно задан Vo1, пуск 3", "Неверно задан Fo1, пуск 3",
        "Неверно задан Vo1, пуск 4", "Неверно задан Fo1, пуск 4", "Неверно задан Vo2, пуск 1",
        "Неверно задан Fo2, пуск 1", "Неверно задан Vo2, пуск 2", "Неверно задан Fo2, пуск 2",
        "Неверно задан Vo2, пуск 3", "Неверно задан Fo2, пуск 3", "Неверно задан Vo2, пуск 4",
        "Неверно задан Fo2, пуск 4", "Неверно задан Vo3, пуск 1", "Неверно задан Fo3, пуск 1",
        "Неверно задан Vo3, пуск 2", "Неверно задан Fo3, пуск 2", "Неверно задан Vo3, пуск 3",
        "Неверно задан Fo3, пуск 3", "Неверно задан Vo3, пуск 4", "Неверно задан Fo3, пуск 4"};
    EXPECT_EQ(RunPass(Sheet::AllSame("x"), ",").messages, expected);
}

TEST(ReadingPassTest, PositionsFollowThePassOrder) {
    EXPECT_EQ(Vo(1, 1), 0);
    EXPECT_EQ(Fo(1, 1), 1);
    EXPECT_EQ(Vo(1, 2), 2);
    EXPECT_EQ(Fo(1, 4), 7);
    EXPECT_EQ(Vo(2, 1), 8);
    EXPECT_EQ(Fo(2, 2), 11);
    EXPECT_EQ(Vo(3, 4), 22);
    EXPECT_EQ(Fo(3, 4), 23);
    for (int position = 0; position < ReadingCount; ++position) {
        const ReadingPosition reading = ReadingAt(position);
        EXPECT_EQ(ReadingIndex(reading.kind, reading.plane, reading.run), position);
    }
}

TEST(ReadingPassTest, DefaultTextsInPassOrder) {
    const std::vector<std::string_view> expected = {
        "7,2",  "238", "4,9", "114", "4,0", "79",  "8,2", "123", "13,5", "296", "9,2", "347",
        "12,0", "292", "9,7", "231", "3,5", "128", "2,7", "251", "6,3",  "396", "9,5", "43"};
    EXPECT_EQ(std::vector<std::string_view>(DefaultReadingTexts.begin(), DefaultReadingTexts.end()),
              expected);
}

struct SingleFieldCase {
    const char* name;
    int field;
    std::string text;
    std::vector<std::string> messages;
};

void PrintTo(const SingleFieldCase& c, std::ostream* os) {
    *os << c.name;
}

class SingleFieldTest : public ::testing::TestWithParam<SingleFieldCase> {};

TEST_P(SingleFieldTest, GivesItsMessages) {
    const SingleFieldCase& c = GetParam();
    const auto pass = RunPass(Sheet::Defaults().Set(c.field, c.text), ",");
    EXPECT_EQ(pass.messages, c.messages);
    EXPECT_EQ(pass.go, c.messages.empty());
}

const SingleFieldCase kSingleFieldCases[] = {
    {"NegativePhase", Fo(2, 2), "-5", {"Неверно задан Fo2, пуск 2 !!!"}},
    {"NegativeAmplitude", Vo(3, 1), "-0,1", {"Неверно задан Vo3, пуск 1 !!!"}},
    {"LettersInAmplitude", Vo(3, 2), "abc", {"Неверно задан Vo3, пуск 2"}},
    {"EmptyField", Fo(1, 4), "", {"Неверно задан Fo1, пуск 4"}},
    {"NegativeZeroPasses", Vo(1, 1), "-0", {}},
    {"NegativeUnderflowToZeroPasses", Vo(1, 1), "-1E-400", {}},
    {"NegativeSubnormalIsNegative", Vo(1, 1), "-1E-320", {"Неверно задан Vo1, пуск 1 !!!"}},
    {"AmplitudeBeyondDouble", Vo(2, 3), "1E309", {"Неверно задан Vo2, пуск 3"}},
    {"NegativeAmplitudeBeyondDoubleIsUnreadable",
     Vo(2, 3),
     "-1E309",
     {"Неверно задан Vo2, пуск 3"}},
    {"PhaseBeyondDoubleFitsAfterRadians", Fo(2, 3), "1E309", {}},
    {"PhaseBeyondDoubleEvenInRadians", Fo(2, 3), "1E311", {"Неверно задан Fo2, пуск 3"}},
    {"PhaseAbove360", Fo(3, 4), "400", {}},
    {"HugeAmplitudeWithinDouble", Vo(3, 4), "1,7E308", {}},
    {"BeyondExtendedInPhase", Fo(3, 1), "1E5000", {"Неверно задан Fo3, пуск 1"}},
};

INSTANTIATE_TEST_SUITE_P(Fields, SingleFieldTest, ::testing::ValuesIn(kSingleFieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadingPassTest, NegativeBeforeUnreadableInPassOrderAndNoStop) {
    const auto pass = RunPass(Sheet::Defaults().Set(Vo(1, 1), "-7").Set(Fo(3, 4), "7.2"), ",");
    EXPECT_FALSE(pass.go);
    const std::vector<std::string> expected = {"Неверно задан Vo1, пуск 1 !!!",
                                               "Неверно задан Fo3, пуск 4"};
    EXPECT_EQ(pass.messages, expected);
}

TEST(ReadingPassTest, NegativeZeroIsStoredWithItsSign) {
    const auto pass = RunPass(Sheet::Defaults().Set(Vo(1, 1), "-0"), ",");
    EXPECT_TRUE(pass.go);
    EXPECT_EQ(pass.sheet.Amplitude[0][0], 0.0);
    EXPECT_TRUE(std::signbit(pass.sheet.Amplitude[0][0]));
}

TEST(ReadingPassTest, PhaseIsTheExtendedProductRoundedOnce) {
    // 1E309 degrees: the extended product with π/180 fits a double.
    const auto pass = RunPass(Sheet::Defaults().Set(Fo(2, 3), "1E309"), ",");
    ASSERT_TRUE(pass.go);
    EXPECT_EQ(pass.sheet.Phase[2][1], static_cast<double>(1e309L * 0.017453292519943295769L));
    EXPECT_NEAR(pass.sheet.Phase[2][1] / 1.7453292519943295e307, 1.0, 1e-15);
}

TEST(ReadingPassTest, NegativeMessageIsTheUnreadableOneWithExclamations) {
    EXPECT_EQ(UnreadableReadingMessage(Fo(2, 3)), "Неверно задан Fo2, пуск 3");
    EXPECT_EQ(NegativeReadingMessage(Fo(2, 3)), "Неверно задан Fo2, пуск 3 !!!");
    EXPECT_EQ(NegativeReadingMessage(Vo(1, 1)), "Неверно задан Vo1, пуск 1 !!!");
}

} // namespace
} // namespace rotekar
