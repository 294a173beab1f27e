// The block handling of the ZVEHNORM 01/96 import (K_RIRE0196): the header with its control record, the
// quotations, position heads and texts, and the bill, time and reference blocks. Internal to common/import.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/import/catalogue/bill_lines.h"
#include "common/import/catalogue/catalogue_positions.h"
#include "common/import/catalogue/field_numbers.h"
#include "common/import/run/import_run.h"

namespace common::import {

class Zvehnorm0196Records final : public BlockRecords {
 public:
  explicit Zvehnorm0196Records(ImportRun& run) : m_positions(run) {}

  void block(ImportRun& run, const norm::Block0196& block) override;
  void finish(ImportRun& run) override;
  void closed(ImportRun& run) override {
    m_written = run.stored(m_written, {"QOR.DBF", "MATERIAL.DBF", "BAUZEIT.DBF", "REFERENZ.DBF"});
    run.host().setWritten(m_written);
  }
  std::string summary() const override { return "Es wurden " + std::to_string(m_written) + " Daten-Sätze eingelesen"; }

 private:
  // A bill line gathered from the slots of one "M" block.
  struct BillLine {
    std::string kind;
    std::string article;
    double quantity = 0;
    std::size_t slot = 0;      // the slot it was read from
    std::string quantityText;  // after merging: the sum as six quantity characters; else empty (the slot's)
  };

  void unknown(ImportRun& run, const norm::Block0196& block);
  void header(ImportRun& run, const norm::Block0196& block);
  bool sameFile(ImportRun& run, const norm::Block0196& block);
  bool openTables(ImportRun& run);
  void book(ImportRun& run, const norm::Block0196& block, const norm::Block0196& control);
  void quotations(ImportRun& run, const norm::Block0196& block);
  void head(ImportRun& run, const norm::Block0196& block);
  void texts(ImportRun& run, const norm::Block0196& block);
  bool lineInSequence(ImportRun& run, const norm::Block0196& block, const norm::norm0196::Column& number,
                      const char* caption);
  // Adds a text line of the block (text, cut from it) to the memo its kind names.
  void storeLine(const norm::Block0196& block, const norm::norm0196::Column& kind, const std::string& text,
                 const norm::norm0196::Column& breakMark, bool firstLine);
  void bill(ImportRun& run, const norm::Block0196& block);
  void times(ImportRun& run, const norm::Block0196& block);
  void references(ImportRun& run, const norm::Block0196& block);
  void countWritten(ImportRun& run);
  // The catalogue identifier as the keys hold it: 2 characters.
  static std::string catalogue(const ImportRun& run);

  CataloguePositions m_positions;
  // Field numbers of MATERIAL.DBF, BAUZEIT.DBF, REFERENZ.DBF and QOR.DBF, looked up when the tables open.
  FieldNumbers<kBillFields.size()> m_billFields{kBillFields};
  BillLines m_billLines;
  FieldNumbers<5> m_timeFields{{"SCHALTER", "NUMMER", "AE100", "AE60", "KATALOG"}};
  FieldNumbers<6> m_referenceFields{{"GH_KZ1", "NUMMER", "KATALOG", "GH_KZ", "SCHALTER", "ART_NUM"}};
  FieldNumbers<9> m_headFields{{"NEU_ALT", "LPOSNR", "ILN", "LFDNR", "KATALOG", "JAHR", "INFO", "AE", "MAT"}};
  // Per raw-material slot of a position head: kind, weight, basis.
  FieldNumbers<12> m_rawFields{{"ROHART1", "ROHGEW1", "ROHBASIS1", "ROHART2", "ROHGEW2", "ROHBASIS2", "ROHART3",
                                "ROHGEW3", "ROHBASIS3", "ROHART4", "ROHGEW4", "ROHBASIS4"}};
  std::string m_flags;  // the header's six record-kind flags
  std::string m_year;   // the catalogue year of the control record
  std::string m_supplier;
  bool m_tablesOpen = false;
  bool m_textsPending = false;
  bool m_skipTexts = false;  // the last position could not be appended: its texts are passed over
  long m_lastLine = 0;
  long m_written = 0;
};

}  // namespace common::import
