#pragma once

#include <span>
#include <string_view>

namespace qorvan::fuzz {

// One loader under fuzzing: its name (QORVAN_FUZZ_HARNESS=<name> for qorvan_fuzz; its regression
// inputs live in tests/fuzz/regressions/<name>/) and the call that feeds it one input.
struct Harness {
  std::string_view name;
  void (*run)(std::string_view input);
};

std::span<const Harness> Harnesses();
const Harness* FindHarness(std::string_view name);

}  // namespace qorvan::fuzz
