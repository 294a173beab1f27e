/*
 * Sums the material of the project's positions per article and writes it as one semicolon list.
 * PSHSTCKL writes the heading first, then walks the project records, seeks each usable position in
 * the catalogue, breaks it down through billRows and hands every row to add(), which collects the
 * articles in a map. The article lines follow in one piece after the walk, because the width of
 * the number column is known only then. The walk moves the shared H_Server, so its record is noted
 * before and restored after.
 */
#include "common/project/cumulated_bill.h"

#include <algorithm>
#include <map>

#include "common/calc/bill_of_material.h"
#include "common/files/record_io.h"
#include "common/programs/outside_programs.h"
#include "common/project/output_position.h"
#include "common/project/output_tables.h"
#include "common/project/project_files.h"
#include "common/strings/date_conversion.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "platform/codepage.h"
#include "platform/file_lookup.h"

namespace common::project {
namespace {

using platform::CodePage;

constexpr const char* kCrLf = "\r\n";
constexpr long kNumberWidth = 18, kGtinWidth = 14, kNameWidth = 54;

// One line of the list, with the places of its columns: quantity, price sum and minutes 2, unit price 3.
struct Article {
  std::string number;  // 18 characters
  std::string gtin;
  std::string name;  // 54 characters
  double quantity = 0;
  double unitPrice = 0;
  double price = 0;
  double minutes = 0;
};

// The leading ";;" puts these texts into the third column, above the article names.
std::string heading(const OutputRun& run) {
  return std::string(";;Stücklisten-Druck vom ") + stampText(run.now) + " Uhr" + kCrLf + ";;Projekt : " + run.projectName + kCrLf +
         "Datenlieferant-Artikelnr.;GTIN/EAN;Artikel-Bezeichnung;EPreis/PEH;kum.Menge;Preis*Menge;kum.Bauzeit(Min);"
         "kum.Stunden" +
         kCrLf;
}

void add(std::map<std::string, Article>& articles, const calc::BillListRow& row, double quantity) {
  // Padding gives "AB" and "AB  " the same key, so both rows meet in one article.
  const std::string number = padr(row.article, kNumberWidth);
  const double amount = row.quantity * quantity;
  // row.price already covers row.quantity, so only the project quantity multiplies it: with
  // row.quantity 2.5, row.price 12.35 and quantity 4 the amount is 10 and the price 49.40.
  const double price = round(row.price * quantity, 2);
  const double minutes = round(row.unitMinutes * row.quantity * quantity, 2);
  // try_emplace leaves an existing entry as it is; added tells whether this is the article's first
  // row.
  auto [at, added] = articles.try_emplace(platform::fromUtf8(number, CodePage::Windows1252));
  Article& a = at->second;
  if (added) {
    // The type stands behind the description, so a description of 53 characters or more leaves no
    // room for it.
    a = {number, left(alltrim(row.gtin), kGtinWidth), padr(alltrim(row.description) + " " + alltrim(row.type), kNameWidth),
         round(amount, 2), round(row.unitPrice, 3), price, minutes};
    return;
  }
  // The last unit price other than 0 wins; a row without one does not wipe out an earlier price.
  if (row.unitPrice != 0) a.unitPrice = round(row.unitPrice, 3);
  // Rounding after each addition stops binary remainders from piling up and lets quantities that
  // cancel out become exactly 0, which the list tests for.
  a.quantity = round(a.quantity + amount, 2);
  a.price = round(a.price + price, 2);
  a.minutes = round(a.minutes + minutes, 2);
}

}  // namespace

bool PSHSTCKL(Prompter& owner, Context& context, dbf::Table& project, const OutputOptions& options,
              const OutputRun& run, OpenFileProbe& probe) {
  if (!OPENDATABASES(owner, context)) return false;
  const std::filesystem::path file = projectFolder(context) / ("StckListe_" + run.projectName + ".CSV");
  // Nothing is written in this case, yet the result is true, because false would keep the caller's
  // controls locked.
  if (DATEI_OFFEN(owner, probe, file)) return true;
  const auto oem = [](const std::string& text) { return platform::fromUtf8(text, CodePage::Cp850); };
  if (!WRITE_STREAM(owner, oem(heading(run)), file, false, true)) {
    owner.error("Fehler", "Ausgabe-Datei konnte nicht erzeugt werden !");
    return false;
  }

  // A flag left set by an earlier run would end the walk at its first record.
  context.cancel = false;
  calc::STUECKLISTE engine(context);
  std::map<std::string, Article> articles;
  long longest = 0;
  dbf::Table* catalogue = context.tables.H_Server.get();
  const std::uint32_t catalogueRecord = catalogue ? catalogue->recno() : 0;
  const std::uint32_t last = project.recordCount();
  for (std::uint32_t recno = 1; recno <= last; ++recno) {
    if (context.cancel) break;
    // A cancel set while events are pumped takes effect at the next record; the current one is
    // still worked through.
    if (run.pumpEvents) run.pumpEvents();
    if (!project.goTo(recno) || project.deleted()) continue;
    const double quantity = fieldNumber(project, "MENGE");
    if (quantity <= 0 || !seekKey(catalogue, alltrim(fieldText(project, "LPOSNR")))) continue;
    for (const calc::BillListRow& row : billRows(owner, engine, fieldText(*catalogue, "LPOSNR"), options)) {
      // Measured on the uncut number; the column is later cut to this width, so it is no wider
      // than the longest number needs.
      longest = std::max(longest, static_cast<long>(len(row.article)));
      add(articles, row, quantity);
    }
  }

  int count = 0;
  double prices = 0, minutes = 0;
  // Tested again because a cancel during the last record does not pass the test in the loop.
  if (!context.cancel) {
    std::string lines;
    for (const auto& [key, a] : articles) {
      if (a.quantity == 0) continue;
      ++count;
      lines += left(a.number, longest) + ";" + (a.gtin.empty() ? "" : "." + a.gtin) + ";" + a.name + ";" +
               numberText(a.unitPrice, 3) + ";" + numberText(a.quantity, 2) + ";" + numberText(a.price, 2) + ";" +
               numberText(a.minutes, 2) + ";" + (a.minutes != 0 ? MINSEC2STD(a.minutes) : "") + kCrLf;
      // The sums are made of the rounded values, so they agree with the lines listed.
      prices += a.price;
      minutes += a.minutes;
    }
    if (!lines.empty()) WRITE_STREAM(owner, oem(lines), file, false);
  }
  project.goTo(1);
  if (catalogue && catalogueRecord > 0) catalogue->goTo(catalogueRecord);

  // Written after a cancel too, then with sums and count of 0.
  WRITE_STREAM(owner,
               oem(std::string(kCrLf) + ";;Stücklistensummen: " + kCrLf + ";;Preissumme(Netto): " +
                   numberText(prices, 2) + " " + context.settings.Waehrung + kCrLf + ";;Bauzeitsumme: " +
                   numberText(minutes, 2) + " Minuten = " + MINSEC2STD(minutes) + " Std.:Min.:Sek." + kCrLf +
                   ";;Anzahl der kumulierten Materialpositionen: " + std::to_string(count)),
               file, false);
  if (!context.cancel && platform::fileExists(file)) CALLEXPLORER(owner, context, file.string());
  return true;
}

}  // namespace common::project
