/*
 * Checks the mapping from elapsed progress to travelled progress against known values, at and past
 * the end of the time, with a multiplier and with a caller's table. Easing::Of picks a curve by
 * number, the constructor takes a curve and an optional table, and At evaluates either.
 */
#include "foundation/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Kv::Easing;

TEST(EasingTest, CurvesPassThroughTheirKnownPoints) {
    const struct {
        TimeTransform curve;
        double progress, value;
    } points[] = {
        {0, 0.5, 0.5},      {1, 0, 0.002182},    {1, 0.5, 0.150515},   {1, 0.9, 0.5},       {1, 0.999, 1},
        {2, 0, 0},          {2, 0.5, 0.849485},  {8, 0, 0.004365},     {8, 0.5, 0.30103},   {8, 0.8, 0.69897},
        {3, 0.1, 0.048455}, {3, 0.5, 0.509447},  {3, 0.505, 0.517659}, {3, 0.7, 0.811625},  {3, 0.98, 0.993613},
        {4, 0.75, 0.5},     {4, 0.82, 0.89794},  {4, 0.83, 1.1},       {5, 0.95, 1.03},     {6, 0.45, 0.5},
        {6, 0.52, 1.05},    {6, 0.93, 0.955},    {6, 0.99, 1.01},      {7, 0.01, 0.1},      {7, 0.08, 0.5},
        {7, 0.1, 0.573064}, {7, 0.82, 1.099329}, {7, 0.93, 1.028452},  {7, 0.99, 1.004300}, {3, 1.5, 1.5},
        {1, 1, 1},          {3, 0.3, 0.19897},   {3, 0.9, 0.956907},   {4, 0.5, 0.19897},   {5, 0.5, 0.19897},
        {6, 0.54, 1.1},     {6, 0.58, 1.0},      {7, 0.53, 1.0},       {7, 0.97, 1.012653},
    };
    for (const auto& [curve, progress, value] : points)
        EXPECT_NEAR(Easing::Of(curve).At(progress), value, 1e-6) << "curve " << curve << " at " << progress;
}

TEST(EasingTest, TheEndOfTheTimeIsTheEndOfTheWayOnEveryCurve) {
    for (const TimeTransform curve : {0, 1, 2, 3, 4, 5, 6, 7, 8, 1000}) {
        // The comparison is exact and the multiplier 3 must not show here. Past the end the
        // progress itself comes back, so 1.5 gives 1.5.
        EXPECT_EQ(Easing::Of(curve, 3).At(1.0), 1.0) << "curve " << curve;
        EXPECT_EQ(Easing::Of(curve, 3).At(1.5), 1.5) << "curve " << curve;
    }
}

TEST(EasingTest, TheMultiplierActsFromTheKneeOn) {
    // The multiplier scales the distance from 1: an overshoot of 0.03 becomes 0.06 with 2 and
    // vanishes with 0.
    EXPECT_NEAR(Easing::Of(Kv::Curve::Wobble, 2).At(0.95), 1.06, 1e-9);
    EXPECT_NEAR(Easing::Of(Kv::Curve::Wobble, 0).At(0.95), 1.0, 1e-9);
    EXPECT_NEAR(Easing::Of(Kv::Curve::Wobble, 2).At(0.87), 0.96, 1e-9);
    EXPECT_NEAR(Easing::Of(Kv::Curve::WholeWobble, 2).At(0.87), 0.92, 1e-9);
}

TEST(EasingTest, WithoutATableABuiltInCurveFindsItsOwnAndOthersAreLinear) {
    EXPECT_NEAR(Easing{Kv::Curve::Smooth}.At(0.3), 0.19897, 1e-6);
    for (const TimeTransform curve : {-1, 9, Kv::Curve::Table}) EXPECT_EQ(Easing::Of(curve).At(0.3), 0.3);
}

TEST(EasingTest, ACallersTableIsReadUpToItsLastEntry) {
    std::vector<double> table(Easing::kLastEntry + 1, 0.25);
    table.back() = 0.75;
    const Easing easing{Kv::Curve::Table, table.data()};
    // Halfway between 0.25 and 0.75, so neighbouring entries are interpolated. The largest double
    // below 1 then reads the last entry itself.
    EXPECT_NEAR(easing.At(0.995), 0.5, 1e-9);
    EXPECT_NEAR(easing.At(std::nextafter(1.0, 0.0)), 0.75, 1e-9);
}

}  // namespace
