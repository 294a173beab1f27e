/*
 * Turns the records of LOHNMONT.DBF into sorted wage-parameter rows and picks the two catalogue
 * fields that later select one of them. Opening, reading and closing happen in one call, so
 * callers work on a plain list and hold no table.
 */
#include "common/domain/wage_parameter_table.h"

#include "common/tables/table_objects.h"
#include "platform/file_lookup.h"

namespace common {

dbf::Status readWageParameterRows(dbf::Table& lohnmont, std::vector<WageParameterRow>& rows) {
  rows.clear();
  // Reading in record order matters for the sort afterwards, which keeps rows with equal ranges as
  // they were read.
  dbf::Status status = lohnmont.setOrder(std::size_t{0});
  if (status) status = lohnmont.goTop();
  std::vector<std::string> fields(kWageTableFields.size());
  while (status && !lohnmont.eof()) {
    for (std::size_t i = 0; i < kWageTableFields.size() && status; ++i)
      status = lohnmont.getString(kWageTableFields[i], fields[i]);
    if (!status) break;
    rows.push_back(makeWageParameterRow(fields));
    status = lohnmont.skip(1);
  }
  if (!status) {
    // A list cut short could select the wrong rates, so the rows read before the failure are
    // dropped.
    rows.clear();
    return status;
  }
  sortWageParameterRows(rows);
  return status;
}

WagePosition wagePosition(const dbf::Table& catalogue) {
  WagePosition position;
  if (!catalogue.getString("LPOSNR", position.lposnr)) position.lposnr.clear();
  if (!catalogue.getString("LOHNGR", position.lohngr)) position.lohngr.clear();
  return position;
}

std::vector<WageParameterRow> HOLELOHNMONT(Prompter& owner, const Context& context) {
  std::vector<WageParameterRow> rows;
  const std::filesystem::path file = context.folders.data / "LOHNMONT.DBF";
  if (!platform::fileExists(file)) return rows;
  TableObject table = OPEN_SERVER(owner, context, file, true, true);
  // The returned status is not needed, as a failed read has already emptied rows.
  if (SERVER_OK(table)) readWageParameterRows(*table, rows);
  CLOSE_SERVER(owner, table);
  return rows;
}

}  // namespace common
