/*
 * Runs one wholesaler file from opening the tables to the final report. GH_IMPORT prepares tables
 * and indexes, then readLoop takes line after line, lets detectKind settle the format and passes
 * the line to the format's branch. The branches fill one pending article in the shared
 * WholesalerRun; startArticle writes it when the next article begins, and GH_IMPORT writes the
 * last one. Lookups and duplicate test share the index order selected on the article table, so
 * they must run as a pair. At the end the article tables close before the references, so that
 * links of unstored articles can still be taken back.
 */
#include "common/import/wholesaler/wholesaler_import.h"

#include <chrono>
#include <cstdio>
#include <optional>

#include "common/import/catalogue/article_references.h"
#include "common/import/run/local_date.h"
#include "common/import/run/run_tables.h"
#include "common/import/wholesaler/wholesaler_run.h"
#include "common/norm/datanorm_format.h"
#include "common/strings/number_helpers.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"
#include "platform/codepage.h"

namespace common::import {

namespace {

constexpr uint64_t kMinimumSize = 100;
constexpr std::size_t kMaxLineLength = 300;

// Whole seconds split into hours, minutes and seconds: 3725 gives "01:02:05". The hours are not
// wrapped at 24.
std::string elapsedText(std::chrono::steady_clock::duration elapsed) {
  const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

// Table preparation: Z_DATEN.DBF (INROH), REFERENZ.DBF (INREF, the new INART and INALTER, order INART),
// ELDANORM.DBF (_CGHKZ from its first record, INEAN/INHSN/INGHN, order INEAN), HIT reset in both.
bool openTables(WholesalerRun& w) {
  // Stops at the first step that fails and leaves what is open as it is; GH_IMPORT then closes
  // everything.
  ImportRun& run = w.run;
  GlobalTables& tables = run.context().tables;
  if (!openRunTable(run, tables.Z_Server, "Z_DATEN.DBF") ||
      !openRunIndex(run, *tables.Z_Server, "INROH", "GH_KZ+KP_Z+KP_NR") ||
      !openRunTable(run, tables.C_Server, "REFERENZ.DBF")) {
    return false;
  }
  dbf::Table& references = *tables.C_Server;
  if (!openRunIndex(run, references, "INREF", "GH_KZ1+NUMMER+KATALOG") ||
      !buildRunIndex(run, references, "INART", "GH_KZ + ART_NUM", true, false) ||
      !buildRunIndex(run, references, "INALTER", "GH_KZ + ALTERNATE", true, false) ||
      !run.written(references.setOrder("INART")) || !resetHits(run, references) ||
      !openRunTable(run, tables.A_Server, "ELDANORM.DBF")) {
    return false;
  }
  dbf::Table& articles = *tables.A_Server;
  std::string base;
  // An empty article table is not an error: base stays empty and the supplier becomes four blanks,
  // which keeps the width that the lookup keys need.
  if (!run.written(articles.goTop()) || (!articles.eof() && !run.written(articles.getString("GH_KZ", base)))) {
    return false;
  }
  w.link.baseSupplier = padr(base, 4);
  if (!openArticleIndexes(run, articles) || !run.written(articles.setOrder("INEAN"))) return false;
  // The field counts give the size of the arrays that startArticle creates for every article.
  w.articleFields = articles.structure().size();
  w.rawFields = tables.Z_Server->structure().size();
  return resetHits(run, articles);
}

// Kind detection on every line.
void detectKind(WholesalerRun& w) {
  // kind starts as the first four letters of the file name, and the V record completes it.
  // "V;2000A" sets the separator ";" and gives "ELDA2000"; another V record in such a file gives
  // "ELDA0196". Until then dispatch finds no branch and the lines are passed over.
  if (w.recordKind() == 'V' && startsWith(w.kind, "ELDA")) {
    if (substr(w.text, 3, 5) == "2000A") {
      w.separator = substr(w.text, 2, 1);
      w.kind += "2000";
    } else {
      w.kind += "0196";
    }
  }
  // Must follow the test above, which may just have set the separator with which this same V
  // record is split. The 01/96 format is read by columns and needs no fields.
  if (w.kind != "ELDA0196") w.fields = STRING2ARRAY(w.text, w.separator);
  if (w.recordKind() == 'V' && startsWith(w.kind, "DATA")) {
    const StringList split = STRING2ARRAY(w.text, norm::datanorm::kSeparator);
    w.kind += field(split, norm::datanorm::v5::header::kVersion) == norm::datanorm::v5::header::kVersionText ? "5" : "4";
  }
}

void dispatch(WholesalerRun& w) {
  if (w.kind == "ELDA2000") {
    w.eldanorm2000();
  } else if (w.kind == "ELDA0196") {
    w.eldanorm0196();
  } else if (w.kind == "DATA4") {
    w.datanorm4();
  } else if (w.kind == "DATA5") {
    w.datanorm5();
  }
}

void readLoop(WholesalerRun& w) {
  ImportRun& run = w.run;
  GlobalTables& tables = run.context().tables;
  // The records the lookups find are read through views of the (exclusively opened) files: read scopes over
  // runs of kScopeLines passes, ended before the abort question.
  constexpr long kScopeLines = 1024;
  std::optional<dbf::Table::ReadScope> articleScope, referenceScope;
  for (long pass = 0; !run.ended() && !run.atEnd(); ++pass) {
    // Pass 0 opens the first scopes. A cancel request ends them at once instead of waiting for the
    // next multiple of 1024.
    if (pass % kScopeLines == 0 || run.context().cancel) {
      articleScope.reset();
      referenceScope.reset();
      if (run.context().cancel && run.abortQuestion()) break;
      articleScope.emplace(*tables.A_Server);
      referenceScope.emplace(*tables.C_Server);
    }
    // reread is false when article4 has left an unprocessed line in bytes and text; that line is
    // used once, and the flag is set back so that the next pass reads again.
    if (w.reread) {
      std::optional<std::string> line = run.readDataLine(kMaxLineLength);
      if (!line) break;
      w.bytes = std::move(*line);
      w.text = platform::toUtf8(w.bytes, platform::CodePage::Windows1252);
    } else {
      w.reread = true;
    }
    run.counted(w.text);
    detectKind(w);
    dispatch(w);
  }
}

// ELDANORM.DBF and Z_DATEN.DBF are closed before REFERENZ.DBF: when the articles could not all be written,
// the links of those that did not reach the file are taken back before REFERENZ.DBF writes them.
void closeArticlesFirst(WholesalerRun& w) {
  ImportRun& run = w.run;
  GlobalTables& tables = run.context().tables;
  bool closed = true;
  for (TableObject* table : {&tables.A_Server, &tables.Z_Server}) {
    // The second table is closed even when the first one failed; one failure is enough to start
    // the check of the links.
    if (*table && (*table)->isOpen() && !(*table)->close()) closed = false;
    table->reset();
  }
  if (closed) return;
  run.closeFailed();
  const uint32_t stored = run.recordsOnDisk("ELDANORM.DBF");
  // A link that cannot be taken back stays; the run ends with the file error all the same.
  for (const WholesalerRun::Link& link : w.links) {
    // Record numbers grow as articles are appended: with 120 records on disk the link of article
    // 121 is taken back and that of 120 stays. REFERENZ.DBF must still be open here.
    if (link.article > stored) dropLink(*tables.C_Server, link.reference);
  }
}

std::string summary(const WholesalerRun& w) {
  return "Es wurden " + std::to_string(w.articlesRead) + " GH-Artikelstammdaten gelesen.\r\nDavon hatten " +
         std::to_string(w.matched) + " eine korrespondierende GTIN-Nummer mit den Stücklisten-Grunddaten.\r\n" +
         "Es wurden " + std::to_string(w.written) + " Übereinstimmungen erkannt und verknüpft.\r\n" +
         "Es wurden aus Z-Sätzen " + std::to_string(w.rawFromZ) + " und aus B-Sätzen " + std::to_string(w.rawFromB) +
         " Rohstoffzuschlagssätze generiert.";
}

}  // namespace

// Supplier and VUZE code are brought to exactly four characters, because the lookup keys hold the
// number from position 5 on. The base supplier in link is filled later by openTables.
WholesalerRun::WholesalerRun(ImportRun& run, Date today)
    : run(run),
      host(run.host()),
      today(today),
      supplier(padr(left(run.host().supplierText(), 4), 4)),
      vuzeCode(padr(alltrim(run.host().vuzeCode()), 4)),
      byVuzeCode(run.host().linkByVuzeCode()),
      kind(upper(left(run.file().filename().string(), 4))) {
  link.byVuzeCode = byVuzeCode;
  link.vuzeCode = vuzeCode;
}

bool WholesalerRun::writePending() {
  GlobalTables& tables = run.context().tables;
  const bool stored = SCHREIBNEUENACZSATZ(article, *tables.A_Server, *tables.Z_Server, *tables.C_Server, link);
  // The link is noted even when the write failed, since its copy may already exist. The comparison
  // with the last entry keeps a retry of the same article from noting it twice.
  if (article.linkRecord != 0 && (links.empty() || links.back().reference != article.linkRecord)) {
    links.push_back({article.linkRecord, article.articleRecord});
  }
  // After success the article still counts as pending; the callers must start a new one or clear
  // it, or it would be counted again.
  if (!stored) return false;
  host.setWritten(++written);
  return true;
}

bool WholesalerRun::startArticle(bool events) {
  // The write must come before start, which discards the arrays. After a failure they are kept, so
  // GH_IMPORT can try once more to store the rest.
  if (article.pending() && !writePending()) {
    run.end(EndReason::FileError);
    return false;
  }
  if (events) host.processEvents();
  article.start(articleFields, rawFields);
  ++articlesRead;
  return true;
}

void WholesalerRun::checkGtin(const std::string& gtin, const std::string& label) {
  const std::size_t length = len(gtin);
  if (length == 0) {
    gtinValid = false;
  } else if (length == 13 || length == 8) {
    // PRUEFZIFFER gets the number without its last digit, and its result must equal the whole: for
    // 13 characters the first 12 go in. A missing GTIN is invalid without a log line.
    gtinValid = PRUEFZIFFER(left(gtin, static_cast<long>(length) - 1)) == gtin;
    if (!gtinValid) host.SCHREIBPROT("Die GTIN(EAN) " + gtin + " im Artikel " + label + " Prüfziffer ist ungültig.");
  } else {
    gtinValid = false;
    host.SCHREIBPROT("Die GTIN(EAN) " + gtin + " im Artikel " + label + " hat falsche Länge (" +
                     std::to_string(length) + ").");
  }
}

bool WholesalerRun::lookup(std::string_view order, const std::string& key) {
  // Without this test the partial seek would run on the supplier code and blanks and could hit an
  // article that has no number.
  if (alltrim(substr(key, 5)).empty()) return false;  // a blank number finds nothing
  dbf::Table& articles = *run.context().tables.A_Server;
  bool found = false;
  if (!run.written(articles.setOrder(order)) || !run.written(articles.seek(key, dbf::SeekMode::Partial, found))) {
    return false;
  }
  if (found) ++matched;
  return found;
}

bool WholesalerRun::notDuplicate(const std::string& key, std::string_view found) {
  dbf::Table& articles = *run.context().tables.A_Server;
  // Puts the own supplier code in place of the first four characters and keeps the number. When
  // both codes are equal, the seek finds the base article itself, and the article is refused as a
  // duplicate.
  const std::string duplicate = supplier + substr(key, 5);
  bool hit = false;
  if (!run.written(articles.seek(duplicate, dbf::SeekMode::Partial, hit))) return false;
  if (!hit) return true;
  host.SCHREIBPROT("Index " + key + " gefunden" + std::string(found) + ", aber nicht als " + duplicate +
                       " gespeichert (Doppelt ?).",
                   static_cast<int>(run.endReason()));
  return false;
}

namespace {

// V_NULL_EX of a field: blanks and up to 15 digits not followed by decimals directly, anything else through the
// number; both give the digits without leading zeros.
std::string fieldNumberText(const std::string& value, bool keepZero) {
  std::size_t i = 0;
  while (i < value.size() && (value[i] == ' ' || value[i] == '\0')) ++i;
  const std::size_t first = i;
  while (i < value.size() && value[i] >= '0' && value[i] <= '9') ++i;
  // The limit counts leading zeros too. "0012" and "12 " give "12" directly, while "12,5" and "-5"
  // go through the number; a text without digits, such as "AB", counts as zero.
  if (i - first > 15 || (i < value.size() && std::string_view(".,+-").find(value[i]) != std::string_view::npos)) {
    return V_NULL_EX(value, keepZero);
  }
  std::size_t digits = first;
  while (digits < i && value[digits] == '0') ++digits;
  if (digits == i) return keepZero ? "0" : "";
  return value.substr(digits, i - digits);
}

}  // namespace

std::string numberText(const std::string& value) { return fieldNumberText(value, false); }
std::string numberTextKeepZero(const std::string& value) { return fieldNumberText(value, true); }

bool GH_IMPORT(Context& context, ImportHost& host, const std::filesystem::path& file, std::optional<Date> today) {
  ImportRun run(context, host, file);
  WholesalerRun w(run, today ? *today : localToday());
  host.setWritten(0);
  if (!run.begin(kMinimumSize)) return false;
  if (!openTables(w)) {
    run.closeAll();
    return false;
  }
  const auto start = std::chrono::steady_clock::now();
  readLoop(w);
  // No further article follows to trigger this write. It also serves as the retry when
  // startArticle has ended the run because of a failed write.
  if (w.article.pending() && !w.writePending()) run.end(EndReason::FileError);
  if (run.atEnd()) run.end(EndReason::EndOfFile);  // the file's end right after a complete line
  w.article.clear();
  host.setElapsed(elapsedText(std::chrono::steady_clock::now() - start));
  run.stopReading();
  // Must come before closeTables, because the links are taken back in the reference table while it
  // is open.
  closeArticlesFirst(w);
  run.closeTables();
  // Replaces the running count by what the run reports as stored after closing, so the host and
  // the summary show the same final figure.
  w.written = run.stored(w.written, {"ELDANORM.DBF"});
  host.setWritten(w.written);
  const int kind = static_cast<int>(run.endReason());
  // An aborted run returns here, without the summary.
  if (run.reportAbort(kind)) return false;
  const std::string text = summary(w);
  host.SCHREIBPROT(text, kind);
  run.prompter().information("Mitteilung", text);
  return run.reportEnd();
}

}  // namespace common::import
