// Benchmark sizes that an environment variable can override.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

namespace bench {

// The number in the variable name, else fallback.
inline std::uint32_t sizeFromEnvironment(const char* name, std::uint32_t fallback) {
  const char* value = std::getenv(name);
  return value && *value ? static_cast<std::uint32_t>(std::stoul(value)) : fallback;
}

}  // namespace bench
