/*
 * Computes GTIN check digits for single numbers, for ranges and for the whole position catalogue,
 * with PRUEFZIFFER doing the arithmetic in each case. The input rule is asked first and decides
 * whether the calculator may run, because RECHNE itself tests no lengths. The export is
 * independent of both: it opens the catalogue into H_Server, walks it in position order and writes
 * one line per record. Until the first line is written, a failing step closes H_Server again and
 * returns nothing.
 */
#include "common/article/check_digits.h"

#include "common/files/record_io.h"
#include "common/strings/number_helpers.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "platform/codepage.h"

namespace common::article {
namespace {

bool validLength(const std::string& number) { return number.size() == 7 || number.size() == 12; }

std::string counted(int count) {
  return std::to_string(count) + " Prüfziffern generiert !\r\n" + kCheckDigitPrompt;
}

}  // namespace

// Only the edit just changed must have 7 or 12 digits. A 12-digit start beside a 7-digit end gives
// Nothing, so the result shown stays while the second edit is still being typed. An emptied end
// edit has length 0 and gives Clear.
CheckDigitInput checkDigitInput(bool startChanged, const std::string& start, const std::string& end) {
  const std::string& changed = startChanged ? start : end;
  if (!validLength(changed)) return CheckDigitInput::Clear;
  if (startChanged ? end.empty() || end.size() == start.size() : start.size() == end.size()) {
    return CheckDigitInput::Compute;
  }
  return CheckDigitInput::Nothing;
}

CheckDigits RECHNE(const std::string& start, const std::string& end) {
  CheckDigits result;
  if (end.empty()) {
    result.digit = right(PRUEFZIFFER(start), 1);
    result.computed = true;
    result.info = counted(1);
    return result;
  }
  // The leading "0" lets an empty start be read as 0, where std::stoll would throw on an empty
  // string.
  const long long first = std::stoll("0" + start);
  const long long difference = std::stoll("0" + end) - first;
  if (difference <= 0) {
    result.info = "der Nummernkreis ist null oder negativ !";
    return result;
  }
  // The range includes both ends, so a difference of 200 still passes and gives 201 lines.
  if (difference > 200) {
    result.info = "mehr als 200 EAN, verringern Sie den Nummernkreis !";
    return result;
  }
  const long width = static_cast<long>(start.size());
  for (long long i = 0; i <= difference; ++i) {
    // The arithmetic drops leading zeros, and padding to the start's length restores them:
    // "0000009" is followed by 10, written as "0000010".
    const std::string number = padl(std::to_string(first + i), width, "0");
    result.lines.push_back(number + " " + right(PRUEFZIFFER(number), 1));
  }
  result.computed = true;
  result.info = counted(static_cast<int>(difference + 1));
  return result;
}

std::string positionGtinLine(const std::string& positionNumber) {
  const std::string number = alltrim(positionNumber);
  // A position "12.34.56" becomes the seven-character body "9123456".
  return " " + number + ";" + PRUEFZIFFER("9" + strtran(number, ".", ""));
}

std::optional<std::filesystem::path> PSHLPOS(Prompter& owner, Context& context, OpenFileProbe& probe,
                                             Progress& progress) {
  TableObject& catalogue = context.tables.H_Server;
  catalogue = OPEN_SERVER(owner, context, context.folders.data / "QOR.DBF");
  if (!SERVER_OK(catalogue)) return std::nullopt;
  dbf::Table& table = *catalogue;
  auto stop = [&] {
    CLOSE_SERVER(owner, catalogue);
    return std::nullopt;
  };
  if (table.recordCount() == 0) {
    CLOSE_SERVER(owner, catalogue);
    owner.information("Daten", "Es sind noch keine Leistungspositionen eingelesen !");
    return std::nullopt;
  }
  if (!openOrders(owner, table, {"INPOS"})) return stop();
  const std::filesystem::path file = context.folders.temp / "LPosGTIN.CSV";
  if (DATEI_OFFEN(owner, probe, file)) return stop();
  FileHandle out = BIN_CREATE(owner, file);
  if (!out) {
    owner.error("Fehler", "Druckausgabe-Datei konnte nicht erzeugt werden !");
    return stop();
  }
  auto write = [&](const std::string& line) {
    return BIN_W(owner, context, *out, platform::fromUtf8(line + "\r\n", platform::CodePage::Windows1252));
  };
  write("LPos-Nr;GTIN");
  progress.start(0, "Erzeuge GTIN-CSV-Datei");
  table.goTop();
  // Cleared before the loop, since a flag left from an earlier cancel would stop the export at the
  // first record.
  context.cancel = false;
  long done = 0;
  while (!table.eof()) {
    progress.setPosition(++done);
    if (context.cancel || progress.cancelled()) break;
    write(positionGtinLine(fieldText(table, "LPOSNR")));
    table.skip(1);
  }
  if (context.cancel || progress.cancelled()) write("\r\nAusgabe wurde durch den Benutzer abgebrochen !");
  // H_Server is closed here with the other global tables, so table must not be used from this
  // point on.
  DATABASECLOSE(context.tables);
  out.reset();
  progress.finish();
  if (!std::filesystem::exists(file)) return std::nullopt;
  return file;
}

}  // namespace common::article
