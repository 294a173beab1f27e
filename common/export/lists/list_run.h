// The frame of the converter's list outputs over their source table: the record total shown, the cancel
// flag cleared, every record from the top handed to the body, the record number shown and the progress
// moved every tenth record and at the last, the cancel flag (or the progress's cancel) read before each
// record. GUI thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "common/context.h"
#include "common/export/run/converter_state.h"
#include "common/prompter.h"
#include "dbf/table.h"

namespace common::exports {

class ListRun {
 public:
  // Shows the source's record count in the state's displays and clears the position written last.
  ListRun(Context& context, ConverterState& state, dbf::Table& source);

  // body for every record, from the top or from the current record on; false when it returned false (a
  // failed write), true at the end and on cancel.
  bool each(const std::function<bool()>& body, bool fromTop = true);

  // The records handed to the body.
  long done() const { return m_done; }

 private:
  Context& m_context;
  ConverterState& m_state;
  dbf::Table& m_source;
  long m_total;
  long m_done = 0;
};

// Seeks the supplier's first article in the article table (order INGHN). An empty table is told first
// ("Daten"); no article of the supplier: "Hinweis" and false.
bool seekSupplierArticles(Prompter& owner, dbf::Table& articles, const std::string& supplier);

// The file of that name in the state's target folder.
std::filesystem::path targetFile(const ConverterState& state, const std::string& name);

}  // namespace common::exports
