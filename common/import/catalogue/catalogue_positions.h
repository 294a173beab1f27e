// The current position of a catalogue import in QOR.DBF (the context's H_Server): the record appended last,
// its memo texts gathered in memory and written when the position changes or the run ends, and seeks by
// position key on the work index INPOS, built on the open table so that it holds this run's positions.
// After every seek the current position becomes current again. GUI thread only; one per run.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/import/catalogue/field_numbers.h"
#include "common/import/run/import_run.h"

namespace common::import {

class CataloguePositions {
 public:
  enum Memo { KNOTIZ, NOTIZ, PNOTIZ, VNOTIZ };

  explicit CataloguePositions(ImportRun& run) : m_run(run) {}

  // Writes the texts of the current position and appends a new one, which becomes current. False when the
  // append failed; the run is then ended by a file error when failureEnds (a failed write of the texts
  // always ends it).
  bool append(bool failureEnds = true);
  // Whether a position was appended in this run.
  bool any() const { return m_current != 0; }
  uint32_t current() const { return m_current; }

  // A memo text of the current position (a new position starts with empty texts); changed in place.
  std::string& memo(Memo which);
  // Writes the changed texts of the current position; false after a failed write (the run ended).
  bool flush();
  // Removes the trailing blanks of the texts of the current position gathered so far.
  void trimTexts(std::initializer_list<Memo> which);

  // Whether INPOS lies in the data folder (or was built by this run).
  bool indexExists() const;
  // The record of the first position whose INPOS key begins with key, 0 when none does. False when the
  // index could not be built or a move failed (the run ended).
  bool find(std::string_view key, uint32_t& record);
  // The long text (NOTIZ) of a record; the current position stays current.
  bool longText(uint32_t record, std::string& text);
  // The long text of the record before the current one in record order (deleted ones passed over); empty
  // when there is none.
  bool previousLongText(std::string& text);
  // Marks a record deleted; the current position stays current.
  bool remove(uint32_t record);

 private:
  dbf::Table& table() const;
  bool backToCurrent();

  ImportRun& m_run;
  uint32_t m_current = 0;
  std::array<std::string, 4> m_memos;
  std::array<bool, 4> m_changed{};
  // The numbers of the memo fields, in the order of Memo, and the table they were looked up in.
  FieldNumbers<4> m_memoFields{{"KNOTIZ", "NOTIZ", "PNOTIZ", "VNOTIZ"}};
  const dbf::Table* m_memoFieldsOf = nullptr;
  bool m_indexBuilt = false;
};

}  // namespace common::import
