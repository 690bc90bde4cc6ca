#include <gtest/gtest.h>

#include "platform/ui/Contrast.h"

namespace qorvan::platform::ui {
namespace {

// The ink chosen for a label reads on every background the menus use and on the extremes.
TEST(Contrast, ReadableInkStandsOutFromAnyBackground) {
  const Color backgrounds[] = {{0, 0, 0, 1},
                               {1, 1, 1, 1},
                               {0.95f, 0.7f, 0.15f, 1},
                               {0.2f, 0.45f, 0.75f, 1},
                               {0.5f, 0.5f, 0.5f, 1},
                               {0.6f, 0.9f, 0.8f, 1},
                               {0.15f, 0.55f, 0.9f, 1}};
  for (const Color& b : backgrounds)
    EXPECT_GE(ContrastRatio(ReadableInk(b), b), 4.5f) << b.r << " " << b.g << " " << b.b;
  EXPECT_NEAR(ContrastRatio({1, 1, 1, 1}, {0, 0, 0, 1}), 21, 0.01f);
}

}  // namespace
}  // namespace qorvan::platform::ui
