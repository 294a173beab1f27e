/*
 * Multiplies the construction times of BAUZEIT.DBF by a factor and keeps a log of the records it
 * had to pass over. The dialog side turns a typed percentage into a factor, words the question and
 * counts the records; the run takes the finished factor. The run opens its log before the table
 * and the table before the lock, so a failure at an early step leaves the records untouched.
 * E_Server is shared by the count and the run, and each opens and closes it itself.
 */
#include "common/article/construction_time_recalculation.h"

#include <cstdio>

#include "common/files/record_io.h"
#include "common/files/record_locks.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "platform/codepage.h"

namespace common::article {
namespace {

constexpr double kLargestPercent = 14.999;

std::string headTime(const std::tm& now) {
  char text[40];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d Zeit:%02d:%02d:%02d", now.tm_mday, now.tm_mon + 1,
                now.tm_year + 1900, now.tm_hour, now.tm_min, now.tm_sec);
  return text;
}

}  // namespace

// With surcharge, "20" is cut to 14.999; the factor 1.14999 is then shown as "1,150". The text is
// for display only, as the run takes its factor from recalculationFactor.
PercentInput percentInput(const std::string& text, bool surcharge) {
  PercentInput input;
  input.percent = val(text);
  if (input.percent > kLargestPercent) {
    input.percent = kLargestPercent;
    input.clipped = true;
  }
  const double factor = surcharge ? 1 + input.percent / 100 : 1 - input.percent / 100;
  input.factorShown = numberText(round(factor, 3), 3);
  return input;
}

double recalculationFactor(double percent, bool surcharge) {
  return round(surcharge ? 1 + percent / 100 : 1 - percent / 100, 4);
}

std::string recalculationQuestion(double factor) {
  return "Die Bauzeit wird mit dem Faktor " + numberText(factor, 4) +
         " multipliziert.\r\nEine Bauzeitenänderung kann durch Rundungsdifferenzen nicht genau rückgängig "
         "gemacht werden.\r\n\r\nSollen alle Bauzeiten wirklich neu gerechnet werden ?";
}

// An empty table gives 0, which the caller can tell from a table that did not open.
std::optional<long> constructionTimeCount(Prompter& owner, Context& context) {
  TableObject& times = context.tables.E_Server;
  times = OPEN_SERVER(owner, context, context.folders.data / "BAUZEIT.DBF");
  if (!SERVER_OK(times)) return std::nullopt;
  const long count = static_cast<long>(times->recordCount());
  CLOSE_SERVER(owner, times);
  return count;
}

Recalculation recalculateConstructionTimes(Prompter& owner, Context& context, double factor, Progress& progress,
                                           const std::tm& now) {
  Recalculation result;
  const std::filesystem::path logFile = context.folders.temp / "Prot_BerechBau.txt";
  FileHandle log = BIN_CREATE(owner, logFile);
  if (!log) {
    owner.information("Fehler", "Kann Protokolldatei nicht erzeugen !");
    return result;
  }
  auto write = [&](const std::string& text) {
    return BIN_W(owner, context, *log, platform::fromUtf8(text, platform::CodePage::Windows1252));
  };
  // The head doubles as a test of the log: if it cannot be written, the run ends before
  // BAUZEIT.DBF is opened.
  if (!write("Protokoll über Neuberechnung der Arbeitswerte\r\n" + headTime(now) +
             "\r\nBerechnung der AE100 Werte mit Faktor " + numberText(factor, 4) + "\r\n\r\n")) {
    log.reset();
    owner.information("Fehler", "Kann Protokolldatei nicht schreiben !");
    return result;
  }
  TableObject& times = context.tables.E_Server;
  times = OPEN_SERVER(owner, context, context.folders.data / "BAUZEIT.DBF");
  // The result still holds its initial NotStarted here.
  if (!SERVER_OK(times)) return result;
  dbf::Table& table = *times;
  const long n = static_cast<long>(table.recordCount());
  progress.start(100, "");
  context.cancel = false;
  table.goTop();
  // Set in advance and replaced as soon as the lock is held, so a refused lock needs no branch of
  // its own.
  result.end = RecalculationEnd::LockRefused;
  // One file lock over the loop; the changed records are written together, in batches, and committed once.
  if (lockBatch(owner, context.waiter(), &table)) {
    result.end = RecalculationEnd::Completed;
    for (long i = 1; !table.eof(); ++i) {
      // With 25 records the bar is set at 10, 20 and 25, to 40, 80 and 100 percent. An empty table
      // is at its end at once, so the division by n is never reached with 0.
      if (i % 10 == 0 || i == n) progress.setPosition(i * 100 / n);
      if (context.cancel || progress.cancelled()) {
        result.end = RecalculationEnd::Cancelled;
        break;
      }
      // An AE100 of 10 with factor 1.15 gives 11.5, and AE60 is later taken from this rounded
      // value as 6.9.
      const double computed = round(fieldNumber(table, "AE100") * factor, 3);
      auto reference = [&] { return "REF-Nr. " + alltrim(fieldText(table, "NUMMER")); };
      auto tooLarge = [&] {
        ++result.errors;
        write(reference() + " die berechnete Bauzeit " + numberText(computed, 3) +
              " ist größer als das Datenfeld speichern kann.\r\n");
      };
      // The size test comes before the mark, so a marked record whose product is too large is
      // logged as too large. Either way it counts as one error and keeps its values.
      if (computed > kLargestConstructionTime) {
        tooLarge();
      } else if (fieldLogical(table, "STCKL")) {
        ++result.errors;
        write(reference() + " die Bauzeit wurde nicht neu berechnet, da Berechnung bereits einmal erfolgt ist.\r\n");
      } else if (!table.putNumber("AE100", computed)) {
        // STCKL is set together with the times; without it a second run would multiply the same
        // record again. A failure here ends the loop instead of being counted as an error.
        tooLarge();  // below the field's width (a negative time): the record stays as it was
      } else if (!table.putNumber("AE60", round(computed * 0.6, 3)) || !table.putLogical("STCKL", true)) {
        result.end = RecalculationEnd::WriteFailed;
        break;
      }
      if (!table.skip(1)) {
        result.end = RecalculationEnd::WriteFailed;
        break;
      }
    }
    // Reached after a break as well, so the records finished before a cancel are committed too.
    // The unlock is tried even when the commit failed, and a failure of either replaces Completed
    // or Cancelled.
    const bool committed = table.commit().isOk();
    if (!table.unlock() || !committed) result.end = RecalculationEnd::WriteFailed;
  }
  CLOSE_SERVER(owner, times);
  write("\r\n" + std::to_string(result.errors) + " Fehler bei den Berechnungen.\r\n");
  log.reset();
  progress.finish();
  result.log = logFile;
  return result;
}

}  // namespace common::article
