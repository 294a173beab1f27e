// Benchmark sizes that an environment variable can override, and the smoke run.
#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace bench {

// A smoke run (QOR_BENCH_SMOKE set, as ctest runs every benchmark) only checks that a benchmark runs and that
// its result agrees with its peer: every size is a hundredth of the full one (at least 10, or the full size
// when that is smaller), and every benchmark runs one iteration.
inline bool smokeRun() {
  const char* value = std::getenv("QOR_BENCH_SMOKE");
  return value && *value && std::string(value) != "0";
}

// full, or its smoke size in a smoke run.
inline std::uint32_t scaled(std::uint32_t full) {
  return smokeRun() ? std::max(full / 100, std::min<std::uint32_t>(full, 10)) : full;
}

// The iteration count of a benchmark: iterations, one in a smoke run.
inline benchmark::IterationCount iterations(benchmark::IterationCount count) { return smokeRun() ? 1 : count; }

// The number in the variable name, else fallback (scaled in a smoke run).
inline std::uint32_t sizeFromEnvironment(const char* name, std::uint32_t fallback) {
  const char* value = std::getenv(name);
  return value && *value ? static_cast<std::uint32_t>(std::stoul(value)) : scaled(fallback);
}

}  // namespace bench
