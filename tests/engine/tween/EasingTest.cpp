/*
 * Runs each easing function in a table through the same four checks: exact ends, two sample
 * values, a steady rise and lookup by name. Each row becomes its own instance of the parameterised
 * fixture, and its name serves both as the test's label and as the lookup key. A separate test
 * covers names the lookup must refuse.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <string>

namespace maros {
namespace {

struct Curve {
    std::string name;
    EasingFunction function;
    double atHalf;
    double atQuarter;

    friend void PrintTo(const Curve& c, std::ostream* os) { *os << c.name; }
};

// The exponential rows follow (2^(10t) - 1) / 1023, which is exact at both ends: t = 0.5 gives (32
// - 1) / 1023. outExpo is one minus that value at 1 - t, hence 2^7.5 for t = 0.25.
const Curve kCurves[] = {
    {"linear", easing::linear, 0.5, 0.25},
    {"inOutQuint", easing::inOutQuint, 0.5, 16.0 * std::pow(0.25, 5)},
    {"inOutQuad", easing::inOutQuad, 0.5, 0.125},
    {"inOutCubic", easing::inOutCubic, 0.5, 0.0625},
    {"outCubic", easing::outCubic, 0.875, 1.0 - std::pow(0.75, 3)},
    {"inQuart", easing::inQuart, 0.0625, std::pow(0.25, 4)},
    {"inExpo", easing::inExpo, 31.0 / 1023.0, (std::exp2(2.5) - 1.0) / 1023.0},
    {"outExpo", easing::outExpo, 1.0 - 31.0 / 1023.0, 1.0 - (std::exp2(7.5) - 1.0) / 1023.0},
};

class EasingCurve : public testing::TestWithParam<Curve> {};

TEST_P(EasingCurve, LandsExactlyOnBothEnds) {
    const EasingFunction f = GetParam().function;
    EXPECT_EQ(f(0.0), 0.0);
    EXPECT_EQ(f(1.0), 1.0);
    // Out-of-range and NaN progress clamp to the ends rather than overshooting.
    EXPECT_EQ(f(-0.5), 0.0);
    EXPECT_EQ(f(1.5), 1.0);
    EXPECT_EQ(f(std::nan("")), 0.0);
}

TEST_P(EasingCurve, MatchesItsFormulaInside) {
    const Curve& c = GetParam();
    EXPECT_NEAR(c.function(0.5), c.atHalf, 1e-12);
    EXPECT_NEAR(c.function(0.25), c.atQuarter, 1e-12);
}

TEST_P(EasingCurve, RisesWithoutJumps) {
    const EasingFunction f = GetParam().function;
    double previous = f(0.0);
    for (int i = 1; i <= 1000; ++i) {
        const double value = f(i / 1000.0);
        EXPECT_GE(value, previous) << "at " << i / 1000.0;
        // The steepest curves climb about 0.007 in a step of 0.001, so 0.02 leaves them room yet
        // catches a jump.
        EXPECT_LT(value - previous, 0.02) << "at " << i / 1000.0;
        previous = value;
    }
}

TEST_P(EasingCurve, IsFoundByName) {
    const auto found = easing::byName(GetParam().name);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, GetParam().function);
}

INSTANTIATE_TEST_SUITE_P(AllCurves, EasingCurve, testing::ValuesIn(kCurves),
                         [](const auto& info) { return info.param.name; });

TEST(Easing, UnknownNameFindsNothing) {
    EXPECT_FALSE(easing::byName("").has_value());
    EXPECT_FALSE(easing::byName("outQuint").has_value());
    EXPECT_FALSE(easing::byName("Linear").has_value());
}

}  // namespace
}  // namespace maros
