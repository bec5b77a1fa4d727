#include "astro/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "error_code.h"

namespace {

using astro::ArcSinAndDirection;
using astro::DegToRad;
using astro::RadToDeg;
using astro::Reduce360;
using astro_test::FailureOf;
constexpr double kTruePi = std::numbers::pi;

TEST(AngleConversion, UsesThePiLiteralNotTheTruePi) {
  EXPECT_EQ(DegToRad(180), 3.1415927);
  EXPECT_EQ(RadToDeg(3.1415927), 180);
  EXPECT_EQ(RadToDeg(6.2831854), 360);
  // 3.1415927 exceeds pi by about 4.6e-8, so a true half turn is a little short
  // of 180 degrees, and one degree a little more than pi/180 radians.
  EXPECT_NEAR(180 - RadToDeg(kTruePi), 2.65e-6, 0.05e-6);
  EXPECT_GT(DegToRad(1), kTruePi / 180);
}

TEST(AngleConversion, MultipliesBeforeDividing) {
  // The two orders of evaluation give different bits for some angles; the
  // conversions must take the product first throughout.
  int orderMatters = 0;
  for (int k = -3600; k <= 3600; ++k) {
    const double angle = k * 0.37;
    EXPECT_EQ(DegToRad(angle), angle * 3.1415927 / 180) << angle;
    EXPECT_EQ(RadToDeg(angle), angle * 180 / 3.1415927) << angle;
    if (angle * 3.1415927 / 180 != angle * (3.1415927 / 180)) ++orderMatters;
  }
  EXPECT_GT(orderMatters, 0);
}

TEST(AngleConversion, RoundTripReturnsTheInputToTheLastBits) {
  for (double angle : {0.0, 1.0, -45.5, 123.456, 359.999, 1e6, -1e-9}) {
    EXPECT_NEAR(RadToDeg(DegToRad(angle)), angle, 4 * std::abs(angle) * 1e-16) << angle;
    EXPECT_NEAR(DegToRad(RadToDeg(angle)), angle, 4 * std::abs(angle) * 1e-16) << angle;
  }
}

TEST(AngleConversion, OverflowFails) {
  EXPECT_EQ(FailureOf([] { DegToRad(1e308); }).code, astro::kOverflow);
  EXPECT_EQ(FailureOf([] { RadToDeg(1e307); }).code, astro::kOverflow);
}

struct DirectionCase {
  double x, y, z;
  double arcSine;    // radians
  double direction;  // radians
};

TEST(ArcSinAndDirection, LatitudeAndDirectionOfUnitVectors) {
  const double s = std::sqrt(0.5);
  const DirectionCase cases[] = {
      {1, 0, 0, 0, 0},
      {0, 1, 0.5, kTruePi / 6, kTruePi / 2},
      {-1, 0, -0.5, -kTruePi / 6, 3.1415927},
      {s, s, 0, 0, kTruePi / 4},
      {-s, s, 0, 0, 3.1415927 - kTruePi / 4},
      {-s, -s, 0, 0, 3.1415927 + kTruePi / 4},
      {s, -s, 0, 0, 6.2831854 - kTruePi / 4},
      {0, -1, 0, 0, 6.2831854 - kTruePi / 2},
      {0, 0, 0, 0, 0},
      {0.6, 0, 0.8, std::asin(0.8), 0},
      {0, -0.6, -0.8, -std::asin(0.8), 6.2831854 - kTruePi / 2},
  };
  for (const DirectionCase& c : cases) {
    const astro::ArcSine result = ArcSinAndDirection(c.x, c.y, c.z);
    EXPECT_NEAR(result.arcSine, c.arcSine, 1e-15) << c.x << " " << c.y << " " << c.z;
    EXPECT_NEAR(result.direction, c.direction, 1e-15) << c.x << " " << c.y << " " << c.z;
  }
}

TEST(ArcSinAndDirection, QuadrantLiteralsShowInDegrees) {
  // The negative x axis is exactly the literal half turn, the positive y axis
  // the true quarter turn.
  EXPECT_EQ(ArcSinAndDirection(-1, 0, 0).direction, 3.1415927);
  EXPECT_EQ(RadToDeg(ArcSinAndDirection(-1, 0, 0).direction), 180);
  EXPECT_LT(RadToDeg(ArcSinAndDirection(0, 1, 0).direction), 90);
  EXPECT_GT(RadToDeg(ArcSinAndDirection(0, -1, 0).direction), 270);
  const double s = std::sqrt(0.5);
  const double diagonals[][3] = {{s, s, 45}, {-s, s, 135}, {-s, -s, 225}, {s, -s, 315}};
  for (const auto& d : diagonals) {
    EXPECT_NEAR(RadToDeg(ArcSinAndDirection(d[0], d[1], 0).direction), d[2], 1e-5) << d[2];
  }
}

TEST(ArcSinAndDirection, DirectionStaysWithinOneTurn) {
  for (int k = 0; k < 7200; ++k) {
    const double angle = k * 0.05 * kTruePi / 180;
    const double direction = ArcSinAndDirection(std::cos(angle), std::sin(angle), 0).direction;
    EXPECT_GE(direction, 0) << k;
    EXPECT_LE(direction, 6.2831854) << k;
    EXPECT_NEAR(direction, angle, 1e-7) << k;  // the literal shifts the lower half plane
  }
}

TEST(ArcSinAndDirection, TinyNegativeYRoundsToAFullTurn) {
  // h + 6.2831854 for h of about -1e-17 is 6.2831854 itself; the position chain
  // takes care of that turn in its right ascension.
  EXPECT_EQ(ArcSinAndDirection(1, -1e-17, 0).direction, 6.2831854);
}

TEST(ArcSinAndDirection, PolesGiveTheTrueQuarterTurn) {
  const double justAbove = std::nextafter(1.0, 2.0);
  const double zs[] = {1.0, justAbove, 1.5};
  for (double z : zs) {
    EXPECT_EQ(ArcSinAndDirection(0, 0, z).arcSine, kTruePi / 2) << z;
    EXPECT_EQ(ArcSinAndDirection(0, 0, -z).arcSine, -kTruePi / 2) << z;
  }
  // Near the pole the arc tangent form runs smoothly into that value.
  EXPECT_NEAR(ArcSinAndDirection(1e-9, 0, std::nextafter(1.0, 0.0)).arcSine, kTruePi / 2, 2e-8);
  const astro::ArcSine pole = ArcSinAndDirection(1e-17, -1e-17, 1);
  EXPECT_EQ(pole.arcSine, kTruePi / 2);
  EXPECT_NEAR(pole.direction, 6.2831854 - kTruePi / 4, 1e-15);
}

TEST(Reduce360, RemovesWholeTurnsAndKeepsTheSign) {
  const double cases[][2] = {{370, 10},   {360, 0},  {-30, -30},     {-360, 0},
                             {-370, -10}, {0, 0},    {359.5, 359.5}, {725, 5},
                             {-725, -5},  {1080, 0}, {-0.1, -0.1},   {370.25, 10.25}};
  for (const auto& c : cases) EXPECT_EQ(Reduce360(c[0]), c[1]) << c[0];
}

}  // namespace
