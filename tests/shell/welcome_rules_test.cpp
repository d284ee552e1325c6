/*
 * Checks the welcome rules as plain functions: when the window is due at first entry, how closing
 * writes the box into the options, and how the F7 key picture steps between its resting size and a
 * grown one. Each case table lists inputs and the expected result, and a failure prints the
 * inputs.
 */
#include "shell/welcome_rules.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

TEST(WelcomeRulesTest, OpensAtFirstEntryOnlyWhenNothingSpeaksAgainstIt) {
  struct Case {
    bool option, suppressed;
    StartRequest request;
    bool due;
  };
  const Case cases[] = {
      {true, false, StartRequest::kNone, true},
      {true, false, StartRequest::kAddFavorite, true},
      {false, false, StartRequest::kNone, false},
      // The run after a Restart.
      {true, true, StartRequest::kNone, false},
      // "/showwelcome" showed it at the settle step already.
      {true, false, StartRequest::kShowWelcome, false},
      {false, false, StartRequest::kShowWelcome, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WelcomeDueAtFirstEntry(c.option, c.suppressed, c.request), c.due)
        << c.option << c.suppressed << static_cast<int>(c.request);
  }
}

// All four pairs of old value and box are tried; changed is expected true even when the option
// already held the new value, as with before false and the box ticked.
TEST(WelcomeRulesTest, ClosingRecordsTheBoxAndAlwaysCountsAsAChange) {
  for (const bool before : {false, true}) {
    for (const bool dontShowAgain : {false, true}) {
      Options options;
      options.ShowWelcomeWindow = before;
      bool changed = false;
      RecordWelcomeClosing(dontShowAgain, options, changed);
      EXPECT_EQ(options.ShowWelcomeWindow, !dontShowAgain);
      EXPECT_TRUE(changed) << "before " << before << ", box " << dontShowAgain;
    }
  }
}

TEST(WelcomeRulesTest, KeyPulsesAboutItsPlaceAndOtherSizesStay) {
  const PictureBox grown{263, 169, 60, 58};
  EXPECT_EQ(NextKeyPulse(kF7KeyAtRest), grown);
  EXPECT_EQ(NextKeyPulse(grown), kF7KeyAtRest);
  PictureBox key = kF7KeyAtRest;
  for (int beat = 0; beat < 10; ++beat) key = NextKeyPulse(key);
  EXPECT_EQ(key, kF7KeyAtRest);
  // Only the height decides: a 56-high key of another width still grows.
  EXPECT_EQ(NextKeyPulse(PictureBox{10, 20, 30, 56}), (PictureBox{8, 18, 60, 58}));
  // Heights other than the resting and grown ones, including zero and negative, leave the box as
  // it is.
  for (const int height : {0, 55, 57, 59, 60, -56}) {
    const PictureBox odd{265, 171, 58, height};
    EXPECT_EQ(NextKeyPulse(odd), odd) << height;
  }
}

}  // namespace
}  // namespace dv
