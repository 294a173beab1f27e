/*
 * Writes a price comparison as a semicolon-separated file, one line per article of the supplier
 * "DXL" with a block of cells for each chosen supplier. compareSuppliers opens the tables, walks
 * the "DXL" articles and writes each line as vuzeCells followed by supplierPart. supplierPart
 * looks up the references of a number through forEachSupplierArticle, which moves the shared
 * article table to each linked article and calls back so its block can be built. Heading, filled
 * blocks and empty blocks must agree on the number and order of columns, as nothing but the count
 * of semicolons aligns them. The tables live in the context and have to be open, with their
 * orders, before any lookup.
 */
#include "common/article/supplier_comparison.h"

#include <algorithm>
#include <cmath>

#include "common/article/price_comparison.h"
#include "common/calc/raw_material_surcharge.h"
#include "common/catalog/index_build.h"
#include "common/domain/units.h"
#include "common/files/record_io.h"
#include "common/import/run/paced_step.h"
#include "common/programs/outside_programs.h"
#include "common/project/output_position.h"
#include "common/project/output_sink.h"
#include "common/strings/date.h"
#include "common/strings/number_helpers.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "common/tables/kept_place.h"
#include "common/tables/scoped_reads.h"
#include "common/tables/supplier_list.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "platform/codepage.h"
#include "platform/file_lookup.h"

namespace common::article {
namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kVuze = "DXL";

// Both price fields hold hundredths, so callers divide by 100: "12345" stands for 123.45. The
// amount applies to the quantity given by PEH, not to one unit.
std::string priceField(const SupplierComparisonOptions& o, const ComparedArticle& a) {
  return o.listPrices ? a.lprs : a.prs;
}

// The cast drops decimals, and a text that starts with no number is expected to count as 0.
long wholeNumber(const std::string& text) { return static_cast<long>(val(text)); }

std::string description(const ComparedArticle& a) {
  return alltrim(a.bz1) + " " + alltrim(a.bz2) + " " + alltrim(a.typ);
}

// Element 3 of ROHSTOFF_BERECH (the weight per single unit) / divisor × 100, with the kind before it.
std::string weightCell(const RawResult& raw, long divisor) {
  return raw.kind + " " + numberText(val(raw.weight) / divisor * 100, 1) + "g";
}

}  // namespace

// The heading, the cells and the empty block all ask this one function, so the two raw-material
// columns appear everywhere or nowhere.
bool withRawColumns(const SupplierComparisonOptions& options) { return options.vuzeRaw || options.originalRaw; }

std::vector<ComparisonSupplier> comparisonSuppliers(Context& context) {
  StartSupplier start{context.settings.StartGH};
  std::vector<ComparisonSupplier> rows;
  for (const SupplierDetail& d : HOL_GHKZ_DETAIL(context, start)) {
    if (d.code != kVuze && d.code != "RIRE") rows.push_back({d.code, d.name, val(d.place)});
  }
  // The place is compared as a number, so 10 follows 9, and the stable sort keeps suppliers with
  // equal places in the order they were read.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const ComparisonSupplier& a, const ComparisonSupplier& b) { return a.place < b.place; });
  return rows;
}

std::string comparisonHeader(const SupplierComparisonOptions& o, const RawMaterials& rawMaterials, const std::tm& now) {
  std::string h = ";;;Artikel-Preisvergleich vom " + project::stampText(now) + " Uhr;Legende * = abweichende Daten" + kCrLf;
  h += std::string(";;;") + (o.listPrices ? "Listenpreis" : "Nettopreis") + "-Vergleich;im Header /1 = je 1 Mengeneinheit" +
       kCrLf;
  h += std::string(";;;") + (o.onlyMatching ? "nur korrespondierende" : "alle") + " Daten" + kCrLf;
  h += std::string(";;;") + (o.detailed ? "ausführliches" : "geringes") + " Format (Menge der Daten)" + kCrLf;
  h += std::string(";;;") + (o.vuzeRaw ? "mit" : "ohne") + " Rohstoffberechnung der VUZE-Daten" + kCrLf;
  h += std::string(";;;") + (o.originalRaw ? "mit" : "keine") + " Rohstoffberechnung der Original-Großhändler-Daten" +
       kCrLf;
  h += std::string(";;;") + "keine" + " Analyse der prozentualen Abweichungen" + kCrLf;
  if (withRawColumns(o)) {
    h += ";;;Rohstoff-Tagesnotiz eingerechnet ";
    for (const RawMaterialQuotation& q : rawMaterials.quotations) {
      if (!q.kind.empty()) h += q.kind + " " + trimmedNumberText(q.quotation) + ", ";
    }
    h += kCrLf;
  }
  h += kCrLf;
  const std::string price = o.listPrices ? "Listenpreis/1" : "Nettopreis/1";
  // The titles from here on follow the order in which the cells are written: vuzeCells, then the
  // key and reference number from supplierPart, then one block per supplier, then blockWideCells.
  // A column added in one place must be added in the others, including the count in emptyBlock.
  h += "VUZE-Kz;VUZE-NR;GTIN;Bezeichnung;Hersteller";
  if (o.detailed) h += ";Preis-Preiseinheit";
  h += ";Preiseinh.;VpMg;" + price;
  if (withRawColumns(o)) h += ";Zuschlag/1;Rohstoff-Gew./1";
  if (o.detailed) h += ";EAN/VUZE;Referenz";
  for (const std::string& code : o.suppliers) {
    h += ";| |;GH-Kz;GH-Artikelnr.;GTIN/EAN";
    if (o.detailed) h += ";Bezeichnung;Hersteller;Preis-Preiseinheit";
    h += ";Prseinh.;VpMg;" + code + (o.listPrices ? "-Listenpreis/1" : "-Nettopreis/1");
    if (withRawColumns(o)) h += ";Zuschlag/1;Rohstoff-Gew./1";
    h += ";Pflege";
    if (o.detailed) h += ";Diff zu VUZE;Proz.Diff zu VUZE v.u.;Proz.Diff zu VUZE v.o.";
  }
  // The doubled semicolon leaves one untitled column, matching the extra semicolon with which
  // blockWideCells begins.
  if (o.suppliers.size() > 1) h += ";;abs.max.Diff.;abs.% Diff.v.u.;abs.% Diff.v.o.";
  return h + kCrLf;
}

std::string vuzeCells(const SupplierComparisonOptions& o, const ComparedArticle& a, const std::optional<RawResult>& raw,
                      int decimals) {
  const long divisor = PREISEINHEIT(a.peh);
  const double surcharge = raw ? raw->surcharge : 0;
  // The mark belonging to the chosen price decides whether there is a price at all: LPKZ for the
  // list price, PKZ for the net price. A blank mark makes the unit price 0, and the surcharge is
  // then left out as well.
  const bool priced = o.listPrices ? !alltrim(a.lpkz).empty() : !alltrim(a.pkz).empty();
  const double price = priced ? val(priceField(o, a)) / 100 + surcharge : 0;
  const std::string gtin = alltrim(a.ean).empty() ? "" : "." + alltrim(a.ean);
  std::string cells = alltrim(a.ghKz) + ";" + alltrim(a.ghn) + ";" + gtin + ";" + description(a) + ";" + alltrim(a.hname);
  if (o.detailed) cells += ";" + numberText(val(priceField(o, a)) / 100 + surcharge, decimals) + " €";
  cells += ";" + std::to_string(divisor) + ";" + std::to_string(wholeNumber(a.vmg));
  // Price and surcharge are both for the PEH quantity and are divided together: PRS "12345" with
  // surcharge 6.55 and divisor 100 gives (123.45 + 6.55) / 100 = 1.30.
  cells += ";" + (price != 0 ? numberText(price / divisor, decimals) + " €" : std::string("0,00"));
  if (withRawColumns(o)) {
    // Each of the three branches adds exactly two semicolons, so the columns behind them keep
    // their place.
    if (price == 0) {
      cells += ";0,00;";
    } else if (raw) {
      cells += ";" + numberText(raw->surcharge / divisor, 2) + "€;" + weightCell(*raw, divisor);
    } else {
      cells += ";;";
    }
  }
  return cells;
}

VuzeValues vuzeValues(const SupplierComparisonOptions& o, const ComparedArticle& a, const std::optional<RawResult>& raw,
                      int decimals) {
  VuzeValues v;
  v.divisor = PREISEINHEIT(a.peh);
  v.packing = wholeNumber(a.vmg);
  v.weight = raw ? val(raw->weight) : 0;
  // This works from the price field alone and does not look at PKZ or LPKZ as vuzeCells does. It
  // is rounded to the same decimals as the suppliers' unit prices, so the two can be compared
  // directly.
  v.unitPrice = round((val(priceField(o, a)) / 100 + (raw ? raw->surcharge : 0)) / v.divisor, decimals);
  return v;
}

// Used both for the block and for the lowest and highest price, so the two agree. A price that
// rounds to 0 is treated by the callers as no price: 0.004 with two decimals takes no part in the
// comparison.
double supplierUnitPrice(const SupplierComparisonOptions& o, const ComparedArticle& a,
                         const std::optional<RawResult>& raw, int decimals) {
  return round((val(priceField(o, a)) / 100 + (raw ? raw->surcharge : 0)) / PREISEINHEIT(a.peh), decimals);
}

bool supplierRawApplies(const SupplierComparisonOptions& o, const ComparedArticle& a) {
  const std::size_t length = len(alltrim(a.ghKz));
  // The length of the trimmed code picks the option: up to three characters, such as "DXL", follow
  // vuzeRaw, four or more follow originalRaw. RKZ must be "1" in either case.
  return a.rkz == "1" && ((o.vuzeRaw && length < 4) || (o.originalRaw && length > 3));
}

std::string supplierBlock(const SupplierComparisonOptions& o, const ComparedArticle& a,
                          const std::optional<RawResult>& raw, const VuzeValues& vuze, int decimals) {
  const long divisor = PREISEINHEIT(a.peh);
  const long packing = wholeNumber(a.vmg);
  const double surcharge = raw ? raw->surcharge : 0;
  const double unitPrice = supplierUnitPrice(o, a, raw, decimals);
  std::string b = ";| |;" + a.ghKz + ";." + alltrim(a.ghn) + ";." + alltrim(a.ean);
  if (o.detailed) {
    b += ";" + description(a) + ";" + alltrim(a.hname) + ";" +
         numberText(val(priceField(o, a)) / 100 + surcharge, decimals) + " €";
  }
  // A leading "* " marks a value that differs from the VUZE article, as the legend in the title
  // block says; packing and weight below follow the same rule.
  b += ";" + std::string(divisor != vuze.divisor ? "* " : "") + std::to_string(divisor);
  b += ";" + std::string(packing != vuze.packing ? "* " : "") + std::to_string(packing);
  // Only the display is cut to two decimals; the differences further down use the price rounded to
  // the configured decimals.
  b += ";" + numberText(unitPrice, 2) + " €";
  if (withRawColumns(o)) {
    if (raw) {
      b += ";" + numberText(raw->surcharge / divisor, 2) + "€;" + (val(raw->weight) != vuze.weight ? "* " : "") +
           weightCell(*raw, divisor);
    } else {
      b += ";;";
    }
  }
  b += ";" + Date::fromCompact(a.pflegeep).text();
  if (o.detailed) {
    // Without a price on either side there is nothing to compare, so the three difference cells
    // stay empty but keep their semicolons.
    if (vuze.unitPrice == 0 || unitPrice == 0) {
      b += ";;;";
    } else {
      const DiffProzent d = DIFF_PROZENT(unitPrice, vuze.unitPrice, 3, 3, true);
      const auto cell = [](double value, const char* unit) {
        return ";" + (value == 0 ? std::string() : numberText(value, 2) + unit);
      };
      // The results are taken in the order 0, 2, 1, because the heading puts the "v.u." percentage
      // before the "v.o." one. A zero difference leaves its cell empty.
      b += cell(d.numbers[0], " €") + cell(d.numbers[2], " %") + cell(d.numbers[1], " %");
    }
  }
  return b;
}

std::string emptyBlock(const SupplierComparisonOptions& o) {
  // Must equal the semicolons supplierBlock writes: four up to the GTIN, three for divisor,
  // packing and price, one for the date, so 8. The detailed form adds three texts and three
  // differences, making 14, and the raw-material columns add 2 more to either.
  const std::size_t cells = (o.detailed ? 14 : 8) + (withRawColumns(o) ? 2 : 0);
  return std::string(cells, ';');
}

std::string blockWideCells(double lowest, double highest) {
  const auto cell = [](bool shown, double value, const char* unit) {
    return ";" + (shown ? numberText(value, 2) + unit : std::string());
  };
  const bool both = highest != 0 && lowest != 0;
  // The same gap is measured from both ends: lowest 80 and highest 100 give 100 / 80 - 1 = 25 %
  // and, the other way, 80 / 100 - 1 = 20 % without its sign. Requiring both to be non-zero
  // prevents a division by zero.
  const double fromLowest = both ? std::fabs(highest / lowest - 1) * 100 : 0;
  const double fromHighest = both ? std::fabs(lowest / highest - 1) * 100 : 0;
  return ";" + cell(highest - lowest != 0, highest - lowest, " €") + cell(fromLowest != 0, fromLowest, " %") +
         cell(fromHighest != 0, fromHighest, " %");
}

std::string comparisonClosing(const SupplierComparisonOptions& o, const std::vector<long>& counters, bool cancelled) {
  std::string s = std::string(kCrLf) + ";;;";
  for (std::size_t i = 0; i < counters.size(); ++i) {
    // Counter 0 belongs to the VUZE articles and counter i to supplier i - 1, so counters may hold
    // at most one entry more than o.suppliers.
    const std::string name = i == 0 ? kVuze : o.suppliers[i - 1];
    s += name + "-Block " + std::to_string(i + 1) + " = " + std::to_string(counters[i]) + ",";
  }
  s += " Artikel ausgegeben";
  if (cancelled) s += std::string(kCrLf) + ";;Druck wurde durch Benutzer abgebrochen !";
  return s;
}

ComparedArticle comparedArticle(const dbf::Table& t) {
  // The values are matched to the members by position. All members are strings, so a swapped pair
  // would still compile and put wrong data into the cells.
  return {fieldText(t, "GH_KZ"), fieldText(t, "GHN"), fieldText(t, "EAN"),  fieldText(t, "BZ1"),
          fieldText(t, "BZ2"),   fieldText(t, "TYP"), fieldText(t, "HNAME"), fieldText(t, "PEH"),
          fieldText(t, "VMG"),   fieldText(t, "RKZ"), fieldText(t, "PKZ"),   fieldText(t, "LPKZ"),
          fieldText(t, "PRS"),   fieldText(t, "LPRS"), fieldText(t, "PFLEGEEP")};
}

namespace {

std::optional<RawResult> rawResult(Context& context, const dbf::Table& article, long divisor) {
  const calc::RawMaterialSurcharge r = calc::ROHSTOFF_BERECH(context.prompter(), context, article, divisor);
  return RawResult{r.total, r.slotSurcharges[0].kind, r.slotSurcharges[0].weight};
}

}  // namespace

std::optional<RawResult> supplierRaw(Context& context, const SupplierComparisonOptions& o,
                                    const ComparedArticle& supplier) {
  // No result means no surcharge and empty raw-material cells. Otherwise the surcharge is worked
  // out from the table, not from the copy, so A_Server must still stand on the record that
  // supplier was read from.
  if (!supplierRawApplies(o, supplier)) return std::nullopt;
  return rawResult(context, *context.tables.A_Server, PREISEINHEIT(supplier.peh));
}

namespace {

// HOLDATEN: the cells after the VUZE cells for the VUZE article on which A_Server stands; "" when it has
// none to show. The article table gets its order and record back.
std::string supplierPart(Context& context, const SupplierComparisonOptions& o, const std::string& key,
                         std::vector<long>& counters) {
  if (key.empty()) return {};
  dbf::Table& articles = *context.tables.A_Server;
  const int decimals = context.settings.Nachkomma;
  std::string result = o.detailed ? ";_" + key : "";
  // Copied, together with its surcharge, before the lookup moves the article table to other
  // suppliers' records.
  const ComparedArticle vuzeArticle = comparedArticle(articles);
  const long vuzeDivisor = PREISEINHEIT(vuzeArticle.peh);
  const std::optional<RawResult> vuzeRaw =
      vuzeArticle.rkz == "1" ? rawResult(context, articles, vuzeDivisor) : std::nullopt;
  const VuzeValues vuze = vuzeValues(o, vuzeArticle, vuzeRaw, decimals);
  // Puts the table back on every return below; without it the caller's skip would go on from the
  // last supplier article found instead of the VUZE article.
  const KeptPlace kept(articles);

  // Every supplier starts with an empty block, so one without a hit still fills its columns. If a
  // supplier has several linked articles, each is counted but the last one found fills the block.
  std::vector<std::string> blocks(o.suppliers.size(), emptyBlock(o));
  double lowest = vuze.unitPrice;
  double highest = vuze.unitPrice;
  const std::optional<std::string> number =
      forEachSupplierArticle(context, key, o.suppliers, [&](std::size_t block) {
        ++counters[block + 1];
        const ComparedArticle supplier = comparedArticle(articles);
        const std::optional<RawResult> raw = supplierRaw(context, o, supplier);
        blocks[block] = supplierBlock(o, supplier, raw, vuze, decimals);
        const double unitPrice = supplierUnitPrice(o, supplier, raw, decimals);
        // Articles without a price are kept out, as a 0 would otherwise become the lowest price.
        if (unitPrice != 0) {
          lowest = std::min(lowest, unitPrice);
          highest = std::max(highest, unitPrice);
        }
      });
  if (!number) return {};
  if (o.detailed) result += ";." + alltrim(*number);
  std::string columns;
  for (const std::string& b : blocks) columns += b;
  // A filled block always contains "| |", so columns made of semicolons alone mean that no
  // supplier article was found.
  if (o.onlyMatching && columns.find_first_not_of(';') == std::string::npos) return {};
  result += columns;
  if (o.suppliers.size() > 1) result += blockWideCells(lowest, highest);
  return result;
}

}  // namespace

std::optional<std::string> forEachSupplierArticle(Context& context, const std::string& key,
                                                  const std::vector<std::string>& suppliers,
                                                  const std::function<void(std::size_t)>& found) {
  dbf::Table& articles = *context.tables.A_Server;
  dbf::Table& references = *context.tables.C_Server;
  references.setOrder("INREFNUM");
  if (!seekWholeNumber(references, key)) return std::nullopt;
  // The number has to be read before the order changes, because the second seek leaves this record
  // to reach the first reference with the same NUMMER.
  const std::string number = fieldText(references, "NUMMER");
  references.setOrder("INNUM");
  if (!seekKey(&references, number)) return number;
  // References with one NUMMER lie together in INNUM, so the first different number ends the walk.
  // The callback must leave C_Server where it is, since the loop skips on from there.
  for (bool more = true; more && !references.eof() && fieldText(references, "NUMMER") == number;
       more = references.skip(1).isOk()) {
    const std::string code = fieldText(references, "GH_KZ");
    const auto chosen = std::find(suppliers.begin(), suppliers.end(), alltrim(code));
    if (chosen == suppliers.end()) continue;
    if (const char* tag = articleOrderOf(fieldText(references, "SCHALTER"))) articles.setOrder(tag);
    bool hit = false;
    // The supplier code is padded to four characters before the article number is added: "ABC" and
    // "4711" are sought as "ABC 4711". The seek must both succeed and report a hit.
    if (articles.seek(padr(code, 4) + alltrim(fieldText(references, "ART_NUM")), dbf::SeekMode::Exact, hit) && hit) {
      found(static_cast<std::size_t>(chosen - suppliers.begin()));
    }
  }
  return number;
}

bool compareSuppliers(Context& context, OpenFileProbe& probe, SupplierComparisonHost& host,
                      const SupplierComparisonOptions& o, const std::tm& now, std::vector<long>& counters) {
  Prompter& owner = context.prompter();
  GlobalTables& t = context.tables;
  // Common way out while the run is being prepared: closes whatever tables are open, gives the
  // controls back and answers false.
  const auto stop = [&] {
    DATABASECLOSE(t);
    host.setControlsEnabled(true);
    return false;
  };
  host.setControlsEnabled(false);
  t.A_Server = OPEN_SERVER(owner, context, context.folders.data / "ELDANORM.DBF");
  if (!SERVER_OK(t.A_Server) || !openOrders(owner, *t.A_Server, {"INEAN", "INHSN", "INGHN"})) return stop();
  dbf::Table& articles = *t.A_Server;
  if (articles.recordCount() == 0) {
    owner.information("Daten", "Artikelstammdaten wurden noch nicht eingelesen !\r\n"
                               "Das Material der Stückliste kann nicht ausgegeben werden.");
    return stop();
  }
  t.Z_Server = OPEN_SERVER(owner, context, context.folders.data / "Z_DATEN.DBF");
  if (!SERVER_OK(t.Z_Server) || !openOrders(owner, *t.Z_Server, {"INROH"})) return stop();
  t.C_Server = OPEN_SERVER(owner, context, context.folders.data / "REFERENZ.DBF");
  if (!SERVER_OK(t.C_Server)) return stop();
  if (t.C_Server->recordCount() == 0) {
    owner.information("Daten", "Referenzverweise wurden noch nicht eingelesen !\r\n"
                               "Das Material der Stückliste kann nicht angezeigt werden.");
    return stop();
  }
  // forEachSupplierArticle needs both orders: INREFNUM to find a reference by its number and INNUM
  // to walk the references that belong together.
  if (!openReferenceOrder(context, *t.C_Server, "INNUM", "NUMMER") ||
      !openReferenceOrder(context, *t.C_Server, "INREFNUM", "ART_NUM")) {
    return stop();
  }

  const std::string header = comparisonHeader(o, context.settings.rawMaterials, now);
  const std::filesystem::path file = context.folders.temp / "Preisvergleich.CSV";
  if (DATEI_OFFEN(owner, probe, file)) {
    stop();
    return false;
  }
  FileHandle out = BIN_CREATE(owner, file);
  if (!out) {
    // The tables are closed before the message, so they are not held open while the box waits for
    // the user.
    DATABASECLOSE(t);
    owner.error("Fehler", "Druckausgabe-Datei konnte nicht erzeugt werden !");
    host.setControlsEnabled(true);
    return false;
  }
  project::CodePageFileSink sink(owner, context, *out, platform::CodePage::Windows1252);
  bool written = sink.write(header);

  const long records = static_cast<long>(articles.recordCount());
  long count = 0;
  counters.assign(o.suppliers.size() + 1, 0);
  // A cancel left over from an earlier run would end the loop at the first article.
  context.cancel = false;
  host.setRunning(true);
  {
    // The read scopes end with this block, before DATABASECLOSE closes the tables they refer to.
    ScopedReads reads({t.A_Server.get(), t.Z_Server.get(), t.C_Server.get()});
    // Window events at most every few milliseconds: giving up the read scopes for them costs system calls.
    import::PacedStep events{std::chrono::milliseconds(5)};
    const auto pump = [&] {
      // The scopes are given up while events are handled and taken again afterwards. An event may
      // set context.cancel, which is why the loop tests it right after pumping.
      if (events.due()) reads.pause([&] { host.pumpEvents(); });
    };
    const int decimals = context.settings.Nachkomma;
    for (bool more = seekKey(&articles, kVuze); written && more && !articles.eof(); more = articles.skip(1).isOk()) {
      const ComparedArticle vuze = comparedArticle(articles);
      // The walk starts at the first "DXL" article and relies on the others following it directly
      // in the current order.
      if (alltrim(vuze.ghKz) != kVuze) break;
      pump();
      if (context.cancel) break;
      host.showCount(++count);
      if (count % 10 == 0 || count == records) {
        // The percentage refers to the whole article table, so with 500 "DXL" articles among 2000
        // records it ends at 25. records cannot be 0, as an empty table has already stopped the
        // run.
        host.showProgress(static_cast<int>(count * 100 / records));
        pump();
      }
      // With all data wanted, the counter follows the articles read; with onlyMatching it is
      // raised further down, once per line.
      if (!o.onlyMatching) counters[0] = count;
      const long divisor = PREISEINHEIT(vuze.peh);
      const std::optional<RawResult> raw =
          withRawColumns(o) && vuze.rkz == "1" ? rawResult(context, articles, divisor) : std::nullopt;
      const std::string cells = vuzeCells(o, vuze, raw, decimals);
      std::string part = supplierPart(context, o, alltrim(vuze.ghn), counters);
      // The EAN is tried only when the article number gave nothing to show. If both fail the
      // article gets no line, even when all data is wanted.
      if (part.empty()) part = supplierPart(context, o, alltrim(vuze.ean), counters);
      if (part.empty()) continue;
      written = sink.write(cells + part + kCrLf);
      if (o.onlyMatching) ++counters[0];
    }
  }
  host.setRunning(false);
  // After a failed write neither the closing lines nor finish are attempted. A cancelled run still
  // gets its closing lines and is opened like a complete one.
  written = written && sink.write(comparisonClosing(o, counters, context.cancel)) && sink.finish();
  DATABASECLOSE(t);
  // Releases the file before it is handed to another program; sink writes through this handle and
  // must not be used any more.
  out.reset();
  host.setControlsEnabled(true);
  if (!written) return false;  // the write error has been told; a partial list is not handed on
  CALLEXPLORER(owner, context, file.string());
  return true;
}

}  // namespace common::article
