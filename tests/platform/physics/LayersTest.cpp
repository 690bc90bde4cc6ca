/*
 * Checks the table that maps physics layer numbers to names and back, and the bit masks built from
 * those names.
 */
#include <gtest/gtest.h>

#include "platform/physics/Layers.h"

namespace qorvan::platform::physics {
namespace {

class LayersTest : public ::testing::Test {
 protected:
  // The names are shared by the whole process, so a name set in one test would leak into the next
  // without this reset.
  void TearDown() override { Layers::ResetNames(); }
};

TEST_F(LayersTest, BuiltInNamesReadBothWays) {
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(Layers::NameToLayer("UI"), 5);
  EXPECT_EQ(Layers::LayerToName(5), "UI");
  EXPECT_EQ(Layers::LayerToName(7), "");
}

TEST_F(LayersTest, NamedLayersMakeMasks) {
  ASSERT_TRUE(Layers::SetName(9, "Enemies"));
  EXPECT_EQ(Layers::NameToLayer("Enemies"), 9);
  // Layer 9 gives 512 and Default gives 1, so the mask is 513; the unknown name adds no bit.
  EXPECT_EQ(Layers::GetMask({"Enemies", "Default", "NoSuchLayer"}), (1u << 9) | 1u);
  EXPECT_EQ(kDefaultRaycastLayers & (1u << 2), 0u);
}

TEST_F(LayersTest, BadIndicesAndNamesAreRefused) {
  EXPECT_FALSE(Layers::SetName(32, "Far"));
  EXPECT_FALSE(Layers::SetName(-1, "Neg"));
  EXPECT_EQ(Layers::LayerToName(-1), "");
  EXPECT_EQ(Layers::LayerToName(99), "");
  EXPECT_EQ(Layers::NameToLayer(""), -1);  // unnamed layers are not found by an empty name
  EXPECT_EQ(Layers::NameToLayer("Far"), -1);
}

}  // namespace
}  // namespace qorvan::platform::physics
