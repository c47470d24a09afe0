// The presenters' bookkeeping of what a window shows: when a present must draw the whole window.
#include <gtest/gtest.h>

#include "toolkit/window/Presentation.h"

namespace {

// Checks the decision between redrawing everything and redrawing only the part asked for. Record
// stores the placement and window size of a present, ScopeOf compares them with those of the next
// one, and Forget drops them. The sizes are small but consistent: at scale 2 the frame covers 72
// by 56, which centred in 100 by 80 puts its corner at 14, 12.
constexpr TSize kFrame{36, 28};
constexpr TSize kWindow{100, 80};
const TPlacement kPlaced{2, 14, 12};
// Smaller than the frame on every side, so a scope of this part cannot be mistaken for one of the
// whole frame.
const TRect kPart = Rect(5, 3, 20, 17);

TShownPicture ShownAt(const TPlacement& placement, TSize window) {
  TShownPicture shown;
  shown.Record(placement, window);
  return shown;
}

TEST(ShownPictureTest, TheFirstPresentDrawsTheWholeWindow) {
  const auto scope = TShownPicture{}.ScopeOf(kPart, kFrame, kPlaced, kWindow);
  EXPECT_TRUE(scope.Anew);
  EXPECT_EQ(scope.Area, Rect(0, 0, kFrame.Width, kFrame.Height));
}

TEST(ShownPictureTest, ThePlaceAndSizeShownBeforeDrawOnlyThePartAsked) {
  const auto scope = ShownAt(kPlaced, kWindow).ScopeOf(kPart, kFrame, kPlaced, kWindow);
  EXPECT_FALSE(scope.Anew);
  EXPECT_EQ(scope.Area, kPart);
  EXPECT_EQ(ShownAt(kPlaced, kWindow).Window(), kWindow);
}

TEST(ShownPictureTest, AnythingChangedOrForgottenDrawsTheWholeWindowAgain) {
  struct Case {
    const char* what;
    TPlacement placement;
    TSize window;
  };
  // Each case changes a single value, so a comparison that skipped that value would fail here and
  // name the case.
  for (const Case& c : {Case{"another scale", TPlacement{3, 14, 12}, kWindow},
                        Case{"another place", TPlacement{2, 15, 12}, kWindow},
                        Case{"a wider window", kPlaced, TSize{101, 80}},
                        Case{"a taller window", kPlaced, TSize{100, 81}}}) {
    const auto scope = ShownAt(kPlaced, kWindow).ScopeOf(kPart, kFrame, c.placement, c.window);
    EXPECT_TRUE(scope.Anew) << c.what;
    EXPECT_EQ(scope.Area, Rect(0, 0, kFrame.Width, kFrame.Height)) << c.what;
  }
  // Placement and window are the same as recorded, so only Forget can be the reason for drawing
  // anew.
  TShownPicture forgotten = ShownAt(kPlaced, kWindow);
  forgotten.Forget();
  EXPECT_TRUE(forgotten.ScopeOf(kPart, kFrame, kPlaced, kWindow).Anew);
}

}  // namespace
