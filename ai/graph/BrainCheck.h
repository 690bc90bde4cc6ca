#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ai/graph/Brain.h"

namespace qorvan::ai {

// One thing wrong with a brain, or suspicious in it, tied to the record it is about.
struct BrainProblem {
  enum class Severity : int32_t { Error, Warning };
  // What the record is: a layer (Record is its index) or a record of an id table (Record is its
  // id); None for the brain as a whole.
  enum class Table : int32_t { None, Layer, Record };

  Severity Level = Severity::Error;
  Table Of = Table::None;
  int32_t Record = 0;
  // JSON pointer from the record to the value at fault ("/Triggers/0"); may be empty.
  std::string Field;
  std::string Message;
};

// The checks a brain must pass before a character may run it, beyond what the file format
// itself says: every id names a record of the kind it should; every transition stays in its
// layer and nesting level; every action node sits in exactly one layer and every transition
// belongs to exactly one node; result triggers exist where the node class declares them;
// extensions are ones the action allows; each parameter's kind (a constant's, or what its
// reference resolves to) is one its field takes. Errors first make the brain run other than
// drawn; warnings are legal but likely slips (an unreachable node, a variable nobody reads).
// Run on the brain as read, before its result triggers and save lists are brought up to date.
// Ordered by table and id, so the same brain always gives the same list.
std::vector<BrainProblem> CheckBrain(const Brain& brain);

// "action node 7 \"Patrol\"", "layer 0 \"Behaviour\"": the record as a designer finds it.
std::string DescribeRecord(const Brain& brain, const BrainProblem& problem);

}  // namespace qorvan::ai
