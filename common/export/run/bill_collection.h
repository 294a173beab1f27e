// The converter's bill-of-material collection (MAT_FIND) and article pricing (ELDA_FIND) for the record
// writers of a generation run. MAT_FIND resolves the lines of one catalogue position to the articles of the
// chosen supplier into the run's work tables: MATFIND.DBF (the lines of this position only) and VERGLEICH.DBF
// (the article pool of the whole run, one row per supplier and number, in order INVER). ELDA_FIND is the
// calculation core's pricing in the converter's rule (calc::ConverterPricing). Incomplete data go to the
// report (the run's SCHREIBPROTOKOLL), those of one MAT_FIND together after its lookups; so do a work-table
// row that cannot be appended or filled and a MATFIND.DBF that cannot be emptied (MAT_FIND then gives no
// bill). Neither function stops or tests the cancel flag.
//
// Tables: the global table objects of OPENDATABASES (M_Server INMAT, E_Server INBAU, C_Server INREF,
// A_Server with INEAN, INHSN, INGHN, Z_Server INROH) and the work tables of the state. The pointers of the
// tables stay where the last step left them: A_Server on the article just found, M_Server after the lines.
// Options read from the state: the supplier (the first four characters of CCMB2TEXT), box 8 (list prices),
// box 12 (link by wholesaler number) and the construction-time factor CBAUFAKTOR. GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/calc/bill_of_material.h"
#include "common/context.h"
#include "common/export/run/converter_state.h"
#include "common/export/run/generation_log.h"
#include "common/prompter.h"
#include "common/tables/table_objects.h"
#include "dbf/table.h"

namespace common::exports {

// Takes the findings of one MAT_FIND, or of one ELDA_FIND outside it, in the order they were found.
using Report = std::function<void(std::span<const Finding> findings)>;

// The position key of the catalogue's current record: LPOSNR + ILN + LFDNR + KATALOG at field width.
std::string positionKey(const dbf::Table& catalogue);

class BillCollection {
 public:
  BillCollection(Prompter& owner, Context& context, ConverterState& state, Report report)
      : m_owner(owner), m_context(context), m_state(state), m_report(std::move(report)), m_engine(context) {}

  // Empties MATFIND.DBF and fills it with one row per resolved line of the position (key from positionKey);
  // adds each supplier and number not yet in the pool to VERGLEICH.DBF. False when the position has no
  // bill-of-material line.
  bool MAT_FIND(const std::string& key);

  // Finds the article of kind "1" (GTIN), "2" (manufacturer number) or "3" (wholesaler number) by key
  // (supplier code + number) and prices it for the bill line on which M_Server stands (its MENGE). Another
  // kind: price 0, nothing reported, A_Server not moved.
  calc::ArticleResult ELDA_FIND(const std::string& kind, const std::string& key);

 private:
  struct Line;
  void collectLine(const std::string& key, const std::string& supplier, const Line& line);
  void note(const std::string& title, const std::string& text) { m_findings.push_back({title, text}); }
  // Appends a row to the work table and fills it; a failed append or field write is noted.
  template <typename Fill>
  void appendRow(const TableObject& table, const std::string& key, const std::string& number, Fill&& fill);
  void workTableError(const std::string& table, const std::string& what, const dbf::Status& status);
  void handOver();

  Prompter& m_owner;
  Context& m_context;
  ConverterState& m_state;
  Report m_report;
  calc::STUECKLISTE m_engine;
  std::vector<Finding> m_findings;  // not yet handed to the report
  bool m_collecting = false;        // inside MAT_FIND
};

}  // namespace common::exports
