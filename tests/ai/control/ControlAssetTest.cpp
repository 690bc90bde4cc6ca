/*
 * Registers the control nodes and passes them to the shared check that saves, loads and saves them
 * again.
 */
#include <gtest/gtest.h>

#include "ai/control/ControlNodes.h"
#include "ai/nodes/NodeRegistry.h"
#include "tests/ai/control/AssetRoundTrip.h"

namespace qorvan::ai::test {
namespace {

TEST(AiControlNodes, SaveLoadSaveIsByteStable) {
  NodeRegistry registry;
  RegisterControlNodes(registry);
  ExpectSaveLoadSaveIsByteStable(registry);
}

}  // namespace
}  // namespace qorvan::ai::test
