#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "polar.h"

namespace rotekar {
namespace {

struct AngleCase {
    const char* name;
    double x, y, limit;
    std::optional<double> expected;
};

void PrintTo(const AngleCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr double h = SnapLimit / 2;

class AngleFromComponentsTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleFromComponentsTest, FollowsTheRules) {
    const AngleCase& c = GetParam();
    const std::optional<double> angle = AngleFromComponents(c.x, c.y, c.limit);
    ASSERT_EQ(angle.has_value(), c.expected.has_value());
    if (angle) {
        EXPECT_EQ(*angle, *c.expected);
    }
}

const AngleCase kAngleCases[] = {
    {"OriginHasNoAngle", 0, 0, SnapLimit, std::nullopt},
    {"OriginHasNoAngleUnsnapped", 0, 0, 0, std::nullopt},
    {"BothUnderLimit", 0.3 * SnapLimit, -0.8 * SnapLimit, SnapLimit, std::nullopt},
    {"SnappedXUpwards", h, 2, SnapLimit, 1.5707963267948966},
    {"SnappedXDownwards", -h, -2, SnapLimit, 4.71238898038469},
    {"ComponentEqualToLimitIsKept", SnapLimit, 1, SnapLimit, std::atan(1 / SnapLimit)},
    {"LeftAxis", -1, 0, 0, 3.141592653589793},
    {"FourthQuadrantIsNegative", 1, -1, 0, -0.7853981633974483},
    {"NoSnappingWithZeroLimit", 0, 1e-300, 0, 1.5707963267948966},
    {"SmallYStillTurnsTheAngle", 1, h, SnapLimit, std::atan(h)},
    {"SmallNegativeYGivesNegativeAngle", 1, -h, SnapLimit, std::atan(-h)},
    {"SmallYOnTheLeft", -2, -h, SnapLimit, std::atan(h / 2) + 3.141592653589793},
    {"NegativeZeroXCountsAsZero", -0.0, 3, 0, 1.5707963267948966},
    {"TinyXHugeYDoesNotOverflow", 5e-324, 1e300, 0, 1.5707963267948966},
    // A quotient beyond the double range is infinite: its arctangent is ±π/2.
    {"QuotientBeyondDoubleDownwards", 1e-300, -1e300, 0, -1.5707963267948966},
    {"QuotientBeyondDoubleOnTheLeft", -1e-300, 1e300, 0, 1.5707963267948966},
    // The quotient is rounded to double before the arctangent: these angles (checked at
    // 200 bits) differ in the last bit from the arctangent of the exact quotient.
    {"DoubleQuotientFirstQuadrant", 15.643764599550067, 15.64186050518316, 0, 0.785337301760253},
    {"DoubleQuotientFourthQuadrant", 5.804269720401791, -3.4327588661065533, 0,
     -0.5340864922544462},
    {"DoubleQuotientSteep", 4.784574118666924, -8.097090678868994, 0, -1.0370945770457929},
};

INSTANTIATE_TEST_SUITE_P(Rules, AngleFromComponentsTest, ::testing::ValuesIn(kAngleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PolarTest, TrigonometryIsZeroFrom2To63) {
    const double limit = 9223372036854775808.0;
    EXPECT_EQ(Cosine(limit), 0.0);
    EXPECT_EQ(Sine(-limit), 0.0);
    EXPECT_EQ(Cosine(1e19), 0.0);
    const double below = std::nextafter(limit, 0.0);
    EXPECT_EQ(Cosine(below), std::cos(below));
    EXPECT_EQ(Sine(below), std::sin(below));
    const Components c = ToComponents({5, 1e19});
    EXPECT_EQ(c.x, 0.0);
    EXPECT_EQ(c.y, 0.0);
}

TEST(PolarTest, ModulusNeitherUnderflowsNorOverflows) {
    EXPECT_EQ(Modulus(3, 4), 5.0);
    EXPECT_EQ(Modulus(1e-200, 0), 1e-200);
    EXPECT_EQ(Modulus(0, -1e-200), 1e-200);
    EXPECT_EQ(Modulus(5e-324, 5e-324), 5e-324 * 1.0); // √2 × 2^-1074 rounds to 2^-1074
    EXPECT_EQ(Modulus(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(Modulus(3e200, 4e200), 5e200);
    EXPECT_EQ(Modulus(1e308, 0), 1e308);
    EXPECT_TRUE(std::isinf(Modulus(1.5e308, 1.5e308)));
}

TEST(PolarTest, ProductKeepsFirstTwoMagnitudesWide) {
    const PolarValue tiny{1e-200, 0.5}, huge{1e200, 1.0}, big{1e300, 2.0};
    const PolarValue p = PolarProduct(tiny, tiny, huge);
    EXPECT_DOUBLE_EQ(p.magnitude, 1e-200);
    EXPECT_EQ(p.angle, 0.5 + 0.5 + 1.0);
    EXPECT_DOUBLE_EQ(PolarProduct(huge, huge, tiny).magnitude, 1e200);
    EXPECT_DOUBLE_EQ(PolarProduct(big, big, {1e-300, 0}).magnitude, 1e300);
    EXPECT_TRUE(std::isinf(PolarProduct(big, big, {1, 0}).magnitude));
    const PolarValue angles = PolarProduct({1, 4.0}, {1, 4.5}, {1, 5.0});
    EXPECT_EQ(angles.angle, (4.0 + 4.5) + 5.0); // not reduced
}

TEST(PolarTest, NegateAddsPiWithoutReducing) {
    const PolarValue v = Negate({2, 4.71238898038469});
    EXPECT_EQ(v.magnitude, 2.0);
    EXPECT_EQ(v.angle, 4.71238898038469 + 3.141592653589793);
}

TEST(PolarTest, WrapAngleTakesOneStepEachWay) {
    EXPECT_EQ(WrapAngle(-0.5), 6.283185307179586 - 0.5);
    EXPECT_EQ(WrapAngle(0), 0.0);
    EXPECT_EQ(WrapAngle(6.283185307179586), 6.283185307179586);
    EXPECT_EQ(WrapAngle(7.0), 7.0 - 6.283185307179586);
    EXPECT_EQ(WrapAngle(-7.0), -7.0 + 6.283185307179586); // one step only
    EXPECT_EQ(WrapAngle(13.0), 13.0 - 6.283185307179586);
}

TEST(PolarTest, SignedSumTakesTermsInOrder) {
    // 1e16 + 1 - 1e16 is 0 in this order, 1 in another: the order is part of the result.
    const Components c = SignedSum({{+1, {1e16, 0}}, {+1, {1, 0}}, {-1, {1e16, 0}}});
    EXPECT_EQ(c.x, 0.0);
    const Components d = SignedSum({{+1, {1e16, 0}}, {-1, {1e16, 0}}, {+1, {1, 0}}});
    EXPECT_EQ(d.x, 1.0);
    const Components e = SignedSum({{-1, {2, 1.5707963267948966}}});
    EXPECT_EQ(e.y, -2.0);
}

TEST(PolarTest, ReadingDifferenceIsLaterMinusEarlier) {
    const Components c = ReadingDifference({3, 0}, {1, 0});
    EXPECT_EQ(c.x, 2.0);
    EXPECT_EQ(c.y, 0.0);
    const Components same = ReadingDifference({4.9, 2}, {4.9, 2});
    EXPECT_EQ(same.x, 0.0);
    EXPECT_EQ(same.y, 0.0);
}

} // namespace
} // namespace rotekar
