// The rows of a project table (data folder + "Projekt/" + name + ".DBF", the eleven fields of
// common::catalog::projectStructure(), no index, record order = line order): position rows and head rows.
// A head row's LPOSNR is "*T" + the element number; element k of the head array is row "*T" + k as two
// digits (three from 100 on), its text in INFO and its flag in PPROZ.
// Pure functions and readers of the caller's open table; GUI thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/table.h"

namespace common::project {

// The marker every head row's LPOSNR begins with.
inline constexpr std::string_view kHeadRowMark = "*T";

// True when the position number marks a head row (its first two characters are "*T").
bool isHeadRow(std::string_view lposnr);

// "*T01" for element 1, "*T99", "*T100".
std::string headRowNumber(std::size_t element);

// True when the table has the two line markers PLOHN and PPROZ (older project tables lack them).
bool hasLineMarkers(const dbf::Table& table);

// The numbers of the records (not marked deleted) in record order, split by kind.
struct RowNumbers {
  std::vector<std::uint32_t> head;       // head rows wherever they stand
  std::vector<std::uint32_t> positions;  // all other rows
};
RowNumbers projectRowNumbers(const dbf::Table& table);

}  // namespace common::project
