// Sorting lists by an order the caller gives, strings compared whole (std::string compares exactly, so
// "01" and "0102" never count as equal). Pure; any thread.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace common {

// Sorts count elements of list from the 1-based position start (all elements to the end when count is
// 0) in place. less must be a strict ordering: true only when a belongs before b, false for equal keys;
// an order written as "a <= b" is not one and must be turned into "a < b". Elements that compare equal
// keep their order. A start past the end sorts nothing.
template <typename T, typename Less>
void ASORTEXACT(std::vector<T>& list, Less less, std::size_t start = 1, std::size_t count = 0) {
  const std::size_t first = start < 1 ? 0 : start - 1;
  if (first >= list.size()) return;
  const std::size_t available = list.size() - first;
  const std::size_t n = count == 0 || count > available ? available : count;
  std::stable_sort(list.begin() + static_cast<std::ptrdiff_t>(first),
                   list.begin() + static_cast<std::ptrdiff_t>(first + n), less);
}

}  // namespace common
