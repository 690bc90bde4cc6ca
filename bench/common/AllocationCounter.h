#pragma once

// Every allocation of a benchmark program that links AllocationCounter.cpp is counted, so a
// benchmark can tell whether its steady state allocates.
namespace qorvan::bench {

long AllocationCount();

}  // namespace qorvan::bench
