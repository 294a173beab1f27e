// The supplier list behind every supplier selection box (HOL_GHKZ), read from GHKZ.DBF in the data folder
// (KZ C4 supplier code, GH C50 name, POS C2 its place in the lists).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/context.h"

namespace common {

// The setting StartGH (the 1-based place of the start supplier, a number as text) as the lists use it.
// A table that still begins with the old "RIRE" record, which the lists leave out, lowers it by one, in
// memory only and once per program run.
struct StartSupplier {
  std::string value;
  bool lowered = false;
};

// A row of a selection box: shown text KZ + " <> " + GH (as stored, with their trailing blanks), the
// number in POS and the record number.
struct SupplierRow {
  std::string text;
  double place = 0;
  std::uint32_t recno = 0;
};

// A row of the wholesaler editor: KZ and GH trimmed, POS as stored, the record number.
struct SupplierDetail {
  std::string code;
  std::string name;
  std::string place;
  std::uint32_t recno = 0;
};

// How a program reads the list. The default is the viewer's: a shared read, deleted records left out, the
// rows ordered by place and StartGH lowered for a leading "RIRE" record.
struct SupplierListOptions {
  bool exclusive = false;       // open GHKZ.DBF so that no one else has it open
  bool withDeleted = false;     // list records marked deleted too
  bool orderedByPlace = true;   // false: record order
  bool lowerStart = true;       // false: StartGH stays as it is
};

// The converter's list: the table opened exclusively, every record in record order, StartGH left alone.
inline constexpr SupplierListOptions kConverterSupplierList{true, true, false, false};

// The plain list, ordered as options say. Empty when the data folder has no GHKZ.DBF or it cannot be opened
// (an error box says so). The file name is matched without regard to case.
std::vector<SupplierRow> HOL_GHKZ(Context& context, StartSupplier& start, const SupplierListOptions& options = {});

// The settings program's and the basic edition's form: a shared read, the rows in record order, records
// marked deleted too, StartGH left as it is.
std::vector<SupplierRow> HOL_GHKZ_RECORDS(Context& context);

// The detail list ordered by supplier name.
std::vector<SupplierDetail> HOL_GHKZ_DETAIL(Context& context, StartSupplier& start);

// The place of the start supplier in a list of count entries (0-based): StartGH - 1, the first entry when
// StartGH lies outside the list.
std::size_t startSupplierIndex(const StartSupplier& start, std::size_t count);

}  // namespace common
