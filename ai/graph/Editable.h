#pragma once

namespace qorvan::ai {

// Layout widths the graph editor keeps with every node and transition; no run-time meaning.
class Editable {
 public:
  float LabelWidth = 100;
  float CurrentLabelWidth = 0;
  float PropertyWidth = 200;
  float CurrentPropertyWidth = 0;
};

}  // namespace qorvan::ai
