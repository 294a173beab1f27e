// The numbers of the fields a reader writes in one table, looked up by name once when the table opens
// instead of at every write. A field the table lacks gets a number no field has, so its write fails as a
// write by name would. Internal to common/import.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dbf/table.h"

namespace common::import {

template <std::size_t N>
class FieldNumbers {
 public:
  explicit constexpr FieldNumbers(const std::array<std::string_view, N>& names) : m_names(names) {
    m_numbers.fill(SIZE_MAX);
  }

  void lookUp(const dbf::Table& table) {
    for (std::size_t i = 0; i < N; ++i) {
      const int number = table.fieldIndex(m_names[i]);
      m_numbers[i] = number < 0 ? SIZE_MAX : static_cast<std::size_t>(number);
    }
  }
  std::size_t operator[](std::size_t i) const { return m_numbers[i]; }
  bool has(std::size_t i) const { return m_numbers[i] != SIZE_MAX; }
  static constexpr std::size_t size() { return N; }
  std::string_view name(std::size_t i) const { return m_names[i]; }

 private:
  std::array<std::string_view, N> m_names;
  std::array<std::size_t, N> m_numbers{};
};

// The fields of MATERIAL.DBF that a bill line of a catalogue writes, in this order.
inline constexpr std::array<std::string_view, 7> kBillFields = {"LPOSNR", "ILN",    "LFDNR", "KATALOG",
                                                                "SCHALTER", "NUMMER", "MENGE"};

}  // namespace common::import
