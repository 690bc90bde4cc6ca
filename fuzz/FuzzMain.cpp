// The libFuzzer entry of qorvan_fuzz; QORVAN_FUZZ_HARNESS names the loader it drives (one
// program for every harness keeps the fuzz build to a single link).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/Harnesses.h"
#include "platform/engine/Log.h"

namespace {
const qorvan::fuzz::Harness* harness = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qorvan::platform::engine::Log::SetConsole(false);
  const char* name = std::getenv("QORVAN_FUZZ_HARNESS");
  harness = name ? qorvan::fuzz::FindHarness(name) : nullptr;
  if (!harness) {
    std::fprintf(stderr, "qorvan_fuzz: set QORVAN_FUZZ_HARNESS to one of:");
    for (const auto& h : qorvan::fuzz::Harnesses())
      std::fprintf(stderr, " %.*s", static_cast<int>(h.name.size()), h.name.data());
    std::fprintf(stderr, "\n");
    std::exit(2);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  harness->run({reinterpret_cast<const char*>(data), size});
  return 0;
}
