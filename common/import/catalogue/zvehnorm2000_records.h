// The record handling of the ZVEHNORM 2000 import (K_RIRE2000) inside the import run frame: the header
// steps and one function per record kind. Internal to common/import.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/import/catalogue/bill_lines.h"
#include "common/import/catalogue/catalogue_positions.h"
#include "common/import/catalogue/field_numbers.h"
#include "common/import/run/import_run.h"
#include "common/import/catalogue/zvehnorm2000_texts.h"
#include "common/norm/zvehnorm2000_reader.h"

namespace common::import {

class Zvehnorm2000Records final : public LineRecords {
 public:
  explicit Zvehnorm2000Records(ImportRun& run) : m_positions(run), m_texts(run, m_positions) {}

  NormRecord split(ImportRun& run, const std::string& bytes) override;
  void header(ImportRun& run, const NormRecord& record) override;
  bool record(ImportRun& run, const NormRecord& record) override;
  void finish(ImportRun& run) override;
  void closed(ImportRun& run) override;
  std::string summary() const override;

 private:
  bool sameFile(ImportRun& run, const StringList& fields);
  bool openTables(ImportRun& run);
  void book(ImportRun& run, const StringList& fields);
  void position(ImportRun& run, const NormRecord& record);
  void removePosition(ImportRun& run, const StringList& fields);
  void reference(ImportRun& run, const StringList& fields);
  void billLine(ImportRun& run, const StringList& fields);
  void quotation(ImportRun& run, const StringList& fields);
  void bookValues(ImportRun& run, const StringList& fields);
  void name(ImportRun& run, const StringList& fields);
  void keyCheck(ImportRun& run, const StringList& fields);
  void rawSlot(ImportRun& run, const StringList& fields);
  // Writes a number; a value too large for the field is reported as a record error and left out.
  template <std::size_t N>
  void putNumber(ImportRun& run, dbf::Table& table, const FieldNumbers<N>& numbers, std::size_t i, double value) {
    numberWritten(run, table.putNumber(numbers[i], value), numbers.name(i), value);
  }
  void numberWritten(ImportRun& run, const dbf::Status& status, std::string_view name, double value);

  norm::Zvehnorm2000Parser m_parser;
  CataloguePositions m_positions;
  Zvehnorm2000Texts m_texts;
  bool m_tablesOpen = false;
  std::string m_catalogue;  // the catalogue identifier of the header
  std::string m_year;       // the issue year, 2 characters
  std::string m_supplier;   // the supplier code of the dialog
  std::string m_positionNumber, m_positionIln, m_positionRunning;  // of the current position
  // Field numbers of MATERIAL.DBF, REFERENZ.DBF, BAUZEIT.DBF and QOR.DBF, looked up once when the tables open.
  FieldNumbers<kBillFields.size()> m_billFields{kBillFields};
  BillLines m_billLines;
  FieldNumbers<6> m_referenceFields{{"GH_KZ1", "NUMMER", "KATALOG", "GH_KZ", "SCHALTER", "ART_NUM"}};
  FieldNumbers<5> m_timeFields{{"SCHALTER", "NUMMER", "KATALOG", "AE60", "AE100"}};
  FieldNumbers<10> m_headFields{{"LPOSNR", "ILN", "LFDNR", "MEH", "KATALOG", "JAHR", "AE", "MAT", "GRUND", "INFO"}};
  // Per raw-material slot of a position: kind, weight, basis, correction.
  FieldNumbers<16> m_rawFields{{"ROHART1", "ROHGEW1", "ROHBASIS1", "ROHKORR1", "ROHART2", "ROHGEW2", "ROHBASIS2",
                                "ROHKORR2", "ROHART3", "ROHGEW3", "ROHBASIS3", "ROHKORR3", "ROHART4", "ROHGEW4",
                                "ROHBASIS4", "ROHKORR4"}};
  long m_billMandatory = 0;
  long m_positionCount = 0, m_billCount = 0, m_referenceCount = 0, m_timeCount = 0;
};

}  // namespace common::import
