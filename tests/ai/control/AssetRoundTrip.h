#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ai/graph/Brain.h"
#include "ai/graph/BrainAsset.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/BaseExtension.h"
#include "ai/nodes/NodeRegistry.h"

namespace qorvan::ai::test {

// A brain holding one node of every class the registry knows (the extensions listed on the first
// action), as a designer's file would: writing it, reading it back and writing again must give
// the same bytes, and nothing may be lost or warned about on the way.
inline void ExpectSaveLoadSaveIsByteStable(const NodeRegistry& registry) {
  Brain brain;
  const int32_t layer = brain.AddLayer("Main");
  int32_t first = 0;
  float x = 0;
  for (const NodeClass* type : registry.Classes()) {
    std::unique_ptr<NodeBehaviour> made = registry.Create(type->Name);
    ASSERT_NE(made, nullptr) << type->Name;
    x += 10;
    if (auto* action = dynamic_cast<BaseAction*>(made.get())) {
      made.release();
      const int32_t id = brain.AddAction(layer, 0, std::unique_ptr<BaseAction>(action), {x, 0});
      if (!first) first = id;
    } else if (auto* extension = dynamic_cast<BaseExtension*>(made.get())) {
      made.release();
      const int32_t id = brain.AddExtension(layer, 0, std::unique_ptr<BaseExtension>(extension));
      ASSERT_NE(first, 0) << "register an action before " << type->Name;
      brain.GetAction(first)->AddExtension(id);
    }
  }
  const std::string text = BrainAsset::Write(brain);
  std::string error;
  BrainAsset::LoadNotes notes;
  const auto loaded = BrainAsset::ParseUnchecked(text, "nodes.json", registry, error, &notes);
  ASSERT_NE(loaded, nullptr) << error;
  EXPECT_TRUE(notes.Warnings.empty()) << notes.Warnings.front();
  EXPECT_TRUE(notes.Errors.empty());
  EXPECT_EQ(BrainAsset::Write(*loaded), text);
}

}  // namespace qorvan::ai::test
