#include "calc/money.h"

#include <gtest/gtest.h>

namespace tallowmere {
namespace {

TEST(TrusteeShare, TrusteeShareRoundsHalfACentUp) {
  EXPECT_EQ(trustee_share(5), 1);
  EXPECT_EQ(trustee_share(4), 0);
  EXPECT_EQ(trustee_share(10000), 1000);
  EXPECT_EQ(trustee_share(12345), 1235);
}

TEST(NearHalf, IsHalfLessThreeTimesTwoToTheMinus28) { EXPECT_EQ(near_half, 0.4999999888241291); }

TEST(LevelPayment, WholeCentsWithAnExactHalfCentGoingDown) {
  struct Case {
    double amount, percent, n, cents;
  };
  const Case cases[] = {
      {1001, 0, 8, 12512},    // 125.125: the half cent goes down
      {1200, 0, 12, 10000},   //
      {1000, 12, 12, 8885},   // 88.8487...
      {5000, 10, 36, 16134},  //
      {6000, 10, 36, 19360},  // the worked example's secured creditor
      {3600, 0, 36, 10000},   //
      {0, 10, 36, 0},         // a valuation word reads as 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(level_payment(c.amount, c.percent, c.n), c.cents) << c.amount << " at " << c.percent << " over " << c.n;
  }
}

TEST(LevelPayment, RateIsHeldIn32Bits) {
  // 10 / 1200 in 32 bits is 0.00833333284...; with the exact rate these
  // payments would come out a cent lower (17.97, 169.43, 211.11).
  EXPECT_EQ(level_payment(846, 10, 60), 1798);
  EXPECT_EQ(level_payment(5251, 10, 36), 16944);
  EXPECT_EQ(level_payment(7044, 5, 36), 21112);
}

TEST(LevelPayment, NoMonthsGiveNoPayment) {
  EXPECT_EQ(level_payment(1000, 0, 0), 0);
  EXPECT_EQ(level_payment(1000, 12, 0), 0);
  EXPECT_EQ(level_payment(1000, 12, -3), 0);
}

}  // namespace
}  // namespace tallowmere
