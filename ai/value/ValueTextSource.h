#pragma once

#include <cstdint>
#include <string>

namespace qorvan::ai {

// Whatever can name the graph ids a value refers to (the brain does): variables, expressions and
// built-in values.
class ValueTextSource {
 public:
  virtual std::string GetText(int32_t id) const = 0;

 protected:
  ~ValueTextSource() = default;
};

}  // namespace qorvan::ai
