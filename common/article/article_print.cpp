/*
 * Writes one supplier's articles as a delimited text file and hands it to an outside program. The
 * text functions turn options and plain values into strings; printArticles opens the tables, seeks
 * the supplier and sends header, article lines and summary through one sink. printHeader and
 * articleLine test the column options separately, so a column added or moved in one has to change
 * in the other in the same way. The run relies on the INGHN order, in which a supplier's articles
 * stand together, and closes the global tables after the loop.
 */
#include "common/article/article_print.h"

#include "common/article/article_lookup.h"
#include "common/article/price_comparison.h"
#include "common/calc/raw_material_surcharge.h"
#include "common/domain/units.h"
#include "common/files/record_io.h"
#include "common/import/run/paced_step.h"
#include "common/programs/outside_programs.h"
#include "common/project/output_position.h"
#include "common/project/output_sink.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "common/tables/scoped_reads.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "platform/codepage.h"
#include "platform/file_lookup.h"

namespace common::article {
namespace {

constexpr const char* kCrLf = "\r\n";

std::string separatorOf(const ArticlePrintOptions& options) {
  return options.target == PrintTarget::SheetCsv ? ";" : "\t";
}

// What header and summary lines begin with, so that their text stands in the article-text column.
std::string textColumn(const ArticlePrintOptions& options) {
  const std::string sep = separatorOf(options);
  // GH-KZ and GH-NR stand before the article text, which makes two separators, or three with the
  // VUZE-Nr column: ";;" or ";;;" in the CSV file.
  return (options.vuzeReference ? sep : "") + sep + sep;
}

std::string quoteOf(const ArticlePrintOptions& options) {
  return options.target == PrintTarget::SheetCsv && options.quoted ? "\"" : "";
}

// A price column: "0,00" without a price flag; else the base (EPRS when not 0, for the net price) rounded
// to the decimals, with the raw-material amount when it is computed in, divided by the price unit.
std::string priceText(const ArticlePrintOptions& options, const std::string& flag, double base, double rawAmount,
                      long divisor, const std::string& currency, int decimals) {
  if (alltrim(flag).empty()) return "0,00 " + currency;
  // The base is rounded before the surcharge is added and the sum divided, so decimals governs the
  // price per price unit, not the shown one. With base 123.456, decimals 2, a raw amount of 10
  // computed in and divisor 100, 123.46 + 10 = 133.46 becomes 1.3346 and is shown as "1,33".
  double amount = round(base, decimals);
  if (options.rawCalculation) amount += rawAmount;
  return numberText(amount / divisor, 2) + " " + currency;
}

}  // namespace

// bothPrices overrides the choice made by listPrice. Between this function and showsListPrice at
// least one is true for each combination of the two flags, so a print has at least one price
// column.
bool showsNetPrice(const ArticlePrintOptions& options) { return !options.listPrice || options.bothPrices; }
bool showsListPrice(const ArticlePrintOptions& options) { return options.listPrice || options.bothPrices; }

std::string printFileName(const ArticlePrintOptions& options) {
  return options.target == PrintTarget::SheetCsv ? "Artikel.CSV" : "Artikel.TXT";
}

std::string printHeader(const ArticlePrintOptions& options, const std::string& currencyField,
                        const RawMaterials& rawMaterials, const std::tm& now) {
  const std::string sep = separatorOf(options);
  const std::string p = textColumn(options);
  std::string h = p + "Artikel-Druck vom " + project::stampText(now) + " Uhr" + kCrLf;
  // With both prices the line reads "Netto- Listen-Preis in", followed by the currency; the blank
  // before "Listen-" separates the two words.
  h += p + (showsNetPrice(options) ? "Netto-" : "") + (showsListPrice(options) ? " Listen-" : "") + "Preis in " +
       currencyField + " " + (options.rawAmount ? "inklusive" : "ohne") + " Rohstoffzuschlag" + " " +
       (options.constructionTime ? ",inklusive" : ",ohne") + " Bauzeit" + kCrLf;
  h += p + "Artikel-Menge = 1  ";
  if (options.rawAmount) {
    for (const RawMaterialBasis& row : rawMaterials.basis) {
      // Rows without a kind and kinds without a quotation are left out, so the line names only
      // materials for which a quotation can be shown.
      if (row.kind.empty()) continue;
      if (const RawMaterialQuotation* quotation = calc::findQuotation(rawMaterials, row.kind)) {
        h += "  " + row.kind + " " + trimmedNumberText(quotation->quotation) + "  ";
      }
    }
    h += " Rohstoffpreis für Menge = 1 ";
  }
  h += kCrLf;
  h += p + std::string(80, '-') + kCrLf;
  h += kCrLf;
  // The headings follow the order in which articleLine appends its fields; the optional ones hang
  // on the same flags there.
  h += (options.vuzeReference ? "VUZE-Nr" + sep : "") + "GH-KZ" + sep + "GH-NR" + sep + "ARTIKELTEXT" + sep +
       "HERSTELLER";
  if (showsNetPrice(options)) h += sep + "NETTO";
  if (showsListPrice(options)) h += sep + "LISTE";
  if (options.rawAmount) h += sep + "ROHSTOFF";
  if (options.constructionTime) h += sep + "Bauzeit/min";
  if (options.gtin) h += sep + "GTIN(EAN)";
  return h + kCrLf;
}

std::string articleLine(const ArticlePrintOptions& options, const PrintedArticle& a, double rawAmount,
                        const PrintedTime& time, const std::string& currency, int decimals) {
  const std::string sep = separatorOf(options);
  const std::string q = quoteOf(options);
  const auto field = [&](const std::string& text) { return q + text + q; };
  // Prices and the raw-material amount are all divided by this, which makes the columns agree with
  // the "Artikel-Menge = 1" of the header.
  const long divisor = PREISEINHEIT(a.peh);
  std::string line;
  if (options.vuzeReference) line += field(alltrim(a.metarefnr)) + sep;
  line += field(alltrim(a.ghKz)) + sep + field(alltrim(a.ghn)) + sep + field(alltrim(a.bz1) + " " + alltrim(a.typ)) +
          sep + field(alltrim(a.hname));
  if (showsNetPrice(options)) {
    // Prices are stored in hundredths: an EPRS of "1250" gives 12.5 and replaces PRS, while an
    // EPRS of zero falls back to PRS.
    const double own = val(a.eprs) / 100;
    const double base = own != 0 ? own : val(a.prs) / 100;
    line += sep + field(priceText(options, a.pkz, base, rawAmount, divisor, currency, decimals));
  }
  if (showsListPrice(options)) {
    line += sep + field(priceText(options, a.lpkz, val(a.lprs) / 100, rawAmount, divisor, currency, decimals));
  }
  if (options.rawAmount) {
    // The separator is written even when the amount is zero; the cell stays empty and the columns
    // after it keep their place.
    line += sep;
    if (rawAmount != 0) line += field(numberText(rawAmount / divisor, 4) + " " + currency);
  }
  if (options.constructionTime) {
    // There are three outcomes: "--" without a reference, "0,00" for a reference that has no time
    // record, and otherwise the minutes, 12.5 as "12,50".
    const std::string minutes = !time.referenceFound ? "--" : numberText(time.minutes.value_or(0), 2);
    line += sep + field(minutes);
  }
  const std::string gtin = rtrim(a.ean);
  // GTIN is the last column, so an article without one can drop the separator too without shifting
  // another field.
  if (options.gtin && !gtin.empty()) line += sep + field("." + gtin);
  return line;
}

std::string printSummary(const ArticlePrintOptions& options, long articles, long withGtin, bool cancelled) {
  const std::string p = textColumn(options);
  // The article lines already end in CR LF, so the leading one here leaves an empty line before
  // the summary.
  std::string s = kCrLf + p + std::to_string(articles) + " Artikel gedruckt.";
  if (options.gtin) {
    // The test for zero guards the division when the loop ended before its first article. With 2
    // GTINs in 3 articles, 66.666... is rounded to 66.7 and shown as "66,7".
    const std::string share = articles == 0 ? "0" : numberText(round(withGtin * 100.0 / articles, 1), 1);
    s += kCrLf + p + "Es sind " + std::to_string(withGtin) + " GTIN (EAN)-Nummern vorhanden = " + share + " %";
  }
  if (cancelled) s += kCrLf + p + "Druck wurde durch Benutzer abgebrochen !";
  return s;
}

namespace {

PrintedArticle articleOf(const dbf::Table& t) {
  // The values fill PrintedArticle by position and must follow the order of its members. All of
  // them are strings, so a swapped pair would still compile.
  return {fieldText(t, "METAREFNR"), fieldText(t, "GH_KZ"), fieldText(t, "GHN"),  fieldText(t, "EAN"),
          fieldText(t, "BZ1"),       fieldText(t, "TYP"),   fieldText(t, "HNAME"), fieldText(t, "PEH"),
          fieldText(t, "RKZ"),       fieldText(t, "PKZ"),   fieldText(t, "EPRS"), fieldText(t, "PRS"),
          fieldText(t, "LPKZ"),      fieldText(t, "LPRS")};
}

// The construction time of the article through its reference, found by the whole GHN or else the GTIN.
PrintedTime constructionTimeOf(Context& context, const PrintedArticle& article) {
  // Needs C_Server open with INREFNUM controlling and E_Server with INBAU; printArticles sees to
  // both before the loop when the construction time is wanted, and calls this only then.
  dbf::Table& references = *context.tables.C_Server;
  PrintedTime time;
  // The second seek runs only when the first fails, so the reference table stays on the matching
  // record, from which NUMMER is read next.
  time.referenceFound = seekWholeNumber(references, article.ghn) || seekWholeNumber(references, article.ean);
  if (time.referenceFound && seekKey(context.tables.E_Server.get(), fieldText(references, "NUMMER"))) {
    time.minutes = fieldNumber(*context.tables.E_Server, "AE60");
  }
  return time;
}

// Opens a table of the data folder into slot with its controlling order; false after the message.
bool openTable(Context& context, TableObject& slot, const char* file, const char* tag) {
  Prompter& owner = context.prompter();
  slot = OPEN_SERVER(owner, context, context.folders.data / file);
  return SERVER_OK(slot) && openOrders(owner, *slot, {tag});
}

// REFERENZ.DBF in the order INREFNUM (ART_NUM), built when its index file is missing.
bool openReferenceNumbers(Context& context) {
  // prepareReferenceOrders leaves INREF controlling, so INREFNUM has to be set after it and not
  // before.
  return prepareReferenceOrders(context.prompter(), context) && context.tables.C_Server->setOrder("INREFNUM").isOk();
}

}  // namespace

bool printArticles(Context& context, OpenFileProbe& probe, ArticlePrintHost& host, const ArticlePrintOptions& options,
                   const std::tm& now) {
  Prompter& owner = context.prompter();
  GlobalTables& tables = context.tables;
  // Returns false so that a failing step can close the tables and leave the run in one statement.
  const auto closeAll = [&] {
    DATABASECLOSE(tables);
    return false;
  };
  host.setOptionsEnabled(false);
  if (!openTable(context, tables.A_Server, "ELDANORM.DBF", "INGHN")) return closeAll();
  dbf::Table& articles = *tables.A_Server;
  if (articles.recordCount() == 0) {
    owner.information("Daten", "Artikelstammdaten wurden noch nicht eingelesen !\r\n"
                               "Das Material der Stückliste kann nicht ausgegeben werden.");
  }
  // The loop compares this with GH_KZ as stored, padding blanks included. A short code therefore
  // has to arrive with its blanks: without them the seek could still hit, but the loop would stop
  // at the first article.
  const std::string supplier = left(options.supplier, 4);
  if (!seekKey(&articles, supplier)) {
    closeAll();
    owner.information("Hinweis", "konnte keine Artikel unter dem ausgewählten Artikel-Lieferant finden !");
    host.setOptionsEnabled(true);
    return false;
  }
  // Has to be read while the table still stands on the supplier's first article, which the seek
  // has just found.
  const std::string currencyField = alltrim(fieldText(articles, "WAEHRUNG"));
  // The loop starts from this record number, so the steps in between need not keep the article
  // pointer in place.
  const uint32_t first = articles.recno();
  if (!openTable(context, tables.Z_Server, "Z_DATEN.DBF", "INROH")) return closeAll();
  if (options.constructionTime) {
    tables.C_Server = OPEN_SERVER(owner, context, context.folders.data / "REFERENZ.DBF");
    if (!SERVER_OK(tables.C_Server) || !openReferenceNumbers(context)) return closeAll();
    if (!openTable(context, tables.E_Server, "BAUZEIT.DBF", "INBAU")) return closeAll();
  }

  const std::string header = printHeader(options, currencyField, context.settings.rawMaterials, now);
  const std::filesystem::path file = context.folders.temp / printFileName(options);
  // The file name is the same for each print to the same target, so an earlier print may still be
  // open in the program it was handed to. This is asked before BIN_CREATE touches the file.
  if (DATEI_OFFEN(owner, probe, file)) {
    host.setOptionsEnabled(true);
    return false;
  }
  FileHandle out = BIN_CREATE(owner, file);
  if (!out) {
    owner.error("Fehler", "Druckausgabe-Datei konnte nicht erzeugt werden !");
    return false;
  }
  project::CodePageFileSink sink(owner, context, *out, platform::CodePage::Windows1252);
  // Carries the outcome of the writing: once it is false, the loop ends and the summary, finish()
  // and the hand-over are skipped.
  bool written = sink.write(header);

  long count = 0;
  long withGtin = 0;
  // A cancelled run leaves the flag set, so it is cleared here; otherwise the next print would
  // stop before its first article.
  context.cancel = false;
  host.setRunning(true);
  {
    // The enclosing block ends these reads before DATABASECLOSE, because they were given plain
    // pointers to tables that are closed there.
    ScopedReads reads({tables.A_Server.get(), tables.Z_Server.get(), tables.C_Server.get(), tables.E_Server.get()});
    // Window events at most every few milliseconds: giving up the read scopes for them costs system calls.
    import::PacedStep events{std::chrono::milliseconds(5)};
    const auto pump = [&] {
      if (events.due()) reads.pause([&] { host.pumpEvents(); });
    };
    // The supplier's articles stand together in GH_KZ + GHN order, from the one found on.
    for (dbf::Status s = articles.goTo(first); written && s && !articles.eof(); s = articles.skip(1)) {
      pump();
      // Tested right after the pump, since a window event handled there can set the flag. The
      // article at this point is neither counted nor written, so the summary's count stays right.
      if (context.cancel) break;
      const PrintedArticle article = articleOf(articles);
      // The seek gives only the first article; the first record with another supplier code marks
      // the end of the group.
      if (article.ghKz != supplier) break;
      host.showCount(++count);
      const long divisor = PREISEINHEIT(article.peh);
      double rawAmount = 0;
      // Only articles with RKZ "1" get a surcharge, and only with the rawAmount option; in the
      // other cases priceText adds 0.
      if (options.rawAmount && article.rkz == "1") {
        rawAmount = calc::ROHSTOFF_BERECH(owner, context, articles, divisor).total;
      }
      const PrintedTime time = options.constructionTime ? constructionTimeOf(context, article) : PrintedTime{};
      if (options.gtin && !rtrim(article.ean).empty()) ++withGtin;
      const GlobalSettings& settings = context.settings;
      written = sink.write(articleLine(options, article, rawAmount, time, settings.Waehrung, settings.Nachkomma) + kCrLf);
    }
  }
  host.setRunning(false);
  // A cancelled print still gets its summary, with the line about the cancellation, and is handed
  // on like a full one; only a failed write holds the file back.
  written = written && sink.write(printSummary(options, count, withGtin, context.cancel)) && sink.finish();
  DATABASECLOSE(tables);
  // The file handle is released before CALLEXPLORER, so that the outside program does not meet the
  // file still held open here.
  out.reset();
  host.pumpEvents();
  if (!written) return false;  // the write error has been told; a partial file is not handed on
  if (platform::fileExists(file)) CALLEXPLORER(owner, context, file.string());
  host.setOptionsEnabled(true);
  return true;
}

}  // namespace common::article
