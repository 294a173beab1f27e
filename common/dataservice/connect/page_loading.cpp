/*
 * Takes one downloaded page file from the chosen list row to the page reader. DATEISELECT has to
 * set row and supplier first; LOADDATA then finds the file, reads its start into state.stream,
 * lets STATUSPRUEFDOWNLOAD judge it and calls desk.readPage only for a true status with objects.
 * PageLoadState carries the values between these steps, and the reader reports an early end
 * through it.
 */
#include "common/dataservice/connect/page_loading.h"

#include "common/catalog/index_build.h"
#include "common/dataservice/import/import_tables.h"
#include "common/files/record_io.h"
#include "common/files/run_log.h"
#include "common/strings/date_conversion.h"
#include "common/strings/number_text.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "common/tables/table_orders.h"
#include "common/window/wait.h"
#include "platform/file_lookup.h"

namespace common::dataservice {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kStreamLength = 5000;
constexpr std::size_t kShortestHead = 100;

bool isSupplierRow(const FileListEntry& entry) { return startsWith(entry.steuerKz, "GV"); }

std::string pageHead(const std::string& stream) {
  // The cut keeps the brace and drops the comma. A head not closed within the characters LOADDATA
  // reads gives an empty text, which STATUSPRUEFDOWNLOAD treats as too short and so as no status.
  const std::size_t end = stream.find("},");
  if (end == std::string::npos) return {};
  return alltrim(upper(strtran(stream.substr(0, end + 1), "\r\n", "")));
}

void call(const std::function<void()>& f) {
  if (f) f();
}

// The bill-of-material lines ordered by article number, for the article and construction-time pages.
void orderMaterialByNumber(Prompter& owner, Context& context, const PageLoadDesk& desk) {
  TableObject& material = context.tables.M_Server;
  // Without an open material table there is nothing to order, and the page load goes on.
  if (!material || !material->isOpen()) return;
  if (!catalog::INDEX(owner, context, *material, context.folders.data / "INMANUM", "NUMMER", false)) return;
  if (openIndex(owner, *material, "INMANUM", true)) call(desk.beep);
}

}  // namespace

void DATEISELECT(Context& context, PageLoadState& state, const PageLoadDesk& desk, std::size_t row,
                 std::size_t supplier) {
  state.status = false;
  context.cancel = false;
  state.countDate = false;
  state.row = row;
  state.supplier = supplier;
  // Called last, so that a handler reading the state already sees the new row.
  if (desk.selectRow) desk.selectRow(row);
}

fs::path pageFileName(const fs::path& downloadFolder, const FileListEntry& entry, const SupplierListEntry* supplier) {
  std::string name = entry.datei;
  if (isSupplierRow(entry) && supplier) name += "_" + GHFILTER(supplier->name);
  return downloadFolder / (name + "_JSON.TXT");
}

void STATUSPRUEFDOWNLOAD(Prompter& owner, PageLoadState& state) {
  const std::string head = pageHead(state.stream);
  if (len(head) < kShortestHead || head.find("STATUS") == std::string::npos) {
    state.status = false;
    return;
  }
  // The text is matched anywhere in the head, with exactly one blank between colon and TRUE.
  state.status = head.find(": TRUE") != std::string::npos;
  // Reset so that a head without a total counts as 0 objects and not as the previous page's
  // number.
  state.total = 0;
  const std::string totalKey = "\"TOTAL\":";
  const std::size_t at = head.find(totalKey);
  if (at != std::string::npos) {
    const std::size_t start = at + totalKey.size();
    // From "TOTAL":"120"} the text between the key and the brace is "120" in quotes, which becomes
    // 120 once they are removed. The brace is always found, because pageHead ends its text with
    // one.
    const std::size_t end = head.find('}', start);
    state.total = static_cast<long long>(val(strtran(alltrim(head.substr(start, end - start)), "\"", "")));
  }
  if (state.status && state.total == 0) {
    owner.information("Fehler",
                      "Die Ausgabe des Servers ist 0 Datensätze !\r\n"
                      "Möglicherweise haben Sie keine Berechtigung mit Ihrem Key auf die Daten zuzugreifen,\r\n"
                      "oder Sie sind im Updatemodus mit einem Datum nach dem keine Änderung durchgeführt wurde.");
  }
}

bool LOADDATA(Prompter& owner, Context& context, const ConverterLists& lists, PageLoadState& state,
              const PageLoadDesk& desk, const fs::path& logFile) {
  // Row 0 must be caught here, since row - 1 would wrap round to a huge index.
  if (state.row == 0 || state.row > lists.files.size()) return true;
  const FileListEntry& entry = lists.files[state.row - 1];
  // A supplier number outside the list counts as no supplier.
  const SupplierListEntry* supplier =
      state.supplier > 0 && state.supplier <= lists.suppliers.size() ? &lists.suppliers[state.supplier - 1] : nullptr;
  // Without this test pageFileName would leave out the supplier part and look for a different
  // file.
  if (isSupplierRow(entry) && !supplier) return true;
  const fs::path file = pageFileName(context.folders.download, entry, supplier);
  if (!platform::fileExists(file)) {
    owner.information("", "Die Download-Datei \r\n" + file.string() +
                              "\r\n konnte im Download-Ordner nicht gefunden werden.\r\n"
                              "Starten Sie QOR_Autoload erneut.");
    context.cancel = true;
    return false;
  }
  const fs::path found = platform::findPath(file);
  if (desk.setButtons) desk.setButtons(false);
  if (desk.showStatus) {
    desk.showStatus(entry.datei + (supplier && isSupplierRow(entry) ? "(" + GHFILTER(supplier->name) + ")" : ""));
  }
  state.turn = true;
  call(desk.pumpEvents);
  std::string line = "Lese Datei " + file.string();
  state.stream = READ_STREAM(owner, found, kStreamLength);
  STATUSPRUEFDOWNLOAD(owner, state);
  if (state.status && state.total > 0) {
    line += ", konvertiere " + std::to_string(state.total) + " Objekte";
    // Cleared for each page, because the reader sets it only for one that ends early; an old value
    // would mark this page as incomplete.
    state.cutShort = false;
    if (desk.readPage) desk.readPage(found);
    // Taken after the reading, so the log line carries the time the page was finished.
    const auto now = desk.now ? desk.now() : std::chrono::system_clock::now();
    line += state.cutShort ? ", unvollständig, die Datei endet nach " + std::to_string(state.objects) + " Objekten"
                           : ", abgeschlossen " + localStamp(now, "%d.%m.%Y %H:%M:%S");
  } else {
    line += ", keine Konvertierung möglich";
  }
  SCHREIBPROTOKOLL(context, logFile, "", line + "\r\n", false,
                   [&owner](const fs::path& log, const std::string& text) { return appendToLog(owner, log, text); });
  // Depends on the file's name alone, so the order is built even when the page was not converted.
  if (found.string().find("service_item_material_list") != std::string::npos) {
    orderMaterialByNumber(owner, context, desk);
  }
  state.turn = false;
  ZEITSCHLEIFE(context.waiter(), 1);
  // Reached whatever the head said, so an unusable page does not leave the buttons disabled.
  if (desk.setButtons) desk.setButtons(true);
  return true;
}

}  // namespace common::dataservice
