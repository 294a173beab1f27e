/*
 * Derives an edition's start-up values from the data folder's name and its tables. ZEITRAUM stores
 * the period in the context and PRUEFLOHNZEITRAUM takes it from there to find or append the wage
 * record, so ZEITRAUM has to run first. KAPITELSTRING needs neither; it reads the catalogue
 * through the shared H_Server and fills the position-number values. Once one of the two table
 * steps has its table open, it closes it before returning.
 */
#include "common/edition/edition_period.h"

#include <ctime>
#include <set>

#include "common/catalog/dat_create.h"
#include "common/strings/number_text.h"
#include "common/files/path_names.h"
#include "common/files/record_locks.h"
#include "common/strings/string_utils.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "common/strings/text.h"
#include "platform/file_lookup.h"

namespace common {
namespace {

namespace fs = std::filesystem;

std::string twoDigits(int number) {
  // The added 100 lifts a negative remainder into 0 to 99; years wrap at the century, so 2026
  // gives "26" and 2100 gives "00".
  const int n = ((number % 100) + 100) % 100;
  return std::string(1, char('0' + n / 10)) + char('0' + n % 10);
}

int localYear(std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  return local.tm_year + 1900;
}

// The value of every field of the current record, as stored.
std::vector<std::string> recordValues(const dbf::Table& table) {
  // Sized by the structure, so entry i belongs to field i; copying into a new record relies on
  // this.
  std::vector<std::string> values(table.structure().size());
  for (std::size_t i = 0; i < values.size(); ++i) table.getString(i, values[i]);
  return values;
}

// Writes a value read with recordValues into a field of the same type.
bool putStoredValue(dbf::Table& table, std::size_t field, const std::string& value) {
  switch (table.structure()[field].type) {
    case 'N':
    case 'F':
      // A blank number counts as success without a write; passing it through val would store a 0
      // that the source record did not have.
      return alltrim(value).empty() || table.putNumber(field, val(value));
    case 'D':
      return table.putDate(field, alltrim(value)).isOk();
    case 'L':
      return table.putLogical(field, value == "T" || value == "t" || value == "Y" || value == "y").isOk();
    default:
      return table.putString(field, value).isOk();
  }
}

// The chapters by reading every record, for a catalogue without its index file.
std::string chaptersByScan(dbf::Table& table) {
  // The set drops repeats and sorts, so records in any order still give an ascending list.
  std::set<std::string> chapters;
  std::string number;
  for (dbf::Status s = table.goTop(); s && !table.eof(); s = table.skip(1)) {
    if (!table.getString("LPOSNR", number)) continue;
    const std::string chapter = left(number, 2);
    // Numbers that do not start with two digits are left out, matching the index seeks, which try
    // only 00 to 99.
    if (chapter.size() == 2 && isdigit(static_cast<unsigned char>(chapter[0])) &&
        isdigit(static_cast<unsigned char>(chapter[1]))) {
      chapters.insert(chapter);
    }
  }
  std::string list;
  for (const std::string& chapter : chapters) list += chapter + ",";
  return list;
}

}  // namespace

AcceptedPeriods acceptedPeriods(int year) {
  return {twoDigits(year - 1) + twoDigits(year), twoDigits(year) + twoDigits(year + 1)};
}

std::string datenPeriod(std::string_view text) {
  const std::size_t at = upper(text).rfind("DATEN_");
  // "DATEN_" is ASCII, so its byte position is the same in the upper-case copy.
  return at == std::string::npos ? std::string() : substr(text.substr(at + 6), 1, 4);
}

std::string folderPeriod(const fs::path& dataFolder) {
  return datenPeriod(FILENAME(DELPFADLASTSLASH(dataFolder.string())));
}

bool ZEITRAUM(Prompter& owner, Context& context, std::chrono::system_clock::time_point now, PeriodCheck check) {
  const bool converter = check == PeriodCheck::Converter;
  const std::string folderText = BACKSLASH2PFAD(context.folders.data.string());
  const std::string path = DELPFADLASTSLASH(context.folders.data.string());
  std::string& period = context.edition.DATEN_ZEITRAUM;
  if (path.find('/') == std::string::npos) {
    period.clear();
    return false;
  }
  const std::string folderName = FILENAME(path);
  const AcceptedPeriods accepted = acceptedPeriods(localYear(now));
  std::size_t at = upper(folderName).rfind("DATEN_");
  if (at == std::string::npos && converter) {
    owner.information("Problem", "Der aktuelle Serverpfad enthält keinen Eintrag 'DATEN_' \r\n" + folderText);
    return false;
  }
  if (at == std::string::npos) {
    owner.information("Hinweis",
                      "Der aktuell gewählte Serverpfad enthält keinen Eintrag 'DATEN_Zeitraum' "
                      "Beispiel: DATEN_" +
                          accepted.to + "\r\n" + folderText);
    return false;
  }
  // Moves at to the exactly written "Daten_". For the viewer the condition stops at converter, and
  // at keeps the match found in any case.
  if (converter && (at = folderName.rfind("Daten_")) == std::string::npos) {
    period.clear();
    return false;
  }
  // "DATEN_" is ASCII, so its byte position is the same in the upper-case copy.
  period = substr(folderName.substr(at + 6), 1, 4);
  // The period is already in the context here, so an outdated "1920" stays in DATEN_ZEITRAUM
  // although the result is false. A name that ends right after the underscore gives an empty
  // period with value 0 and is refused the same way.
  const double value = val(period);
  if (value >= val(accepted.from) && value <= val(accepted.to)) return true;
  if (converter) {
    owner.information("Problem", "Der aktuelle Serverpfad des QOR-Viewers enthält keinen gültigen Download-Zeitraum.\r\n" +
                                     folderText + "\r\n" + period);
    return false;
  }
  owner.information("Hinweis", "Die Daten im gewählten Serverpfad des QOR-Viewers\r\n" + folderText +
                                   "\r\nsind veraltet und können nicht mehr upgedatet werden.");
  return false;
}

std::vector<std::string> PRUEFLOHNZEITRAUM(Prompter& owner, Context& context, const catalog::CreationSettings& settings,
                                           ShellRequests& shell, bool addMissingPeriod) {
  const std::string period = context.edition.DATEN_ZEITRAUM;
  const auto tellNotFound = [&owner, &period] {
    owner.information("Zeitraum", "erhöhte Lohnwerte für Zeitraum " + period + " nicht gefunden");
  };
  const fs::path file = context.folders.data / "LOHNSTD.DBF";
  // The look-up form's caller has nothing to go on without the values: it is told why.
  if (val(period) < 1920 || (!addMissingPeriod && !platform::fileExists(file))) {
    if (!addMissingPeriod) tellNotFound();
    return {};
  }
  if (!platform::fileExists(file)) {
    catalog::DAT_CREATE(owner, context, settings, context.folders.data / "LOHNSTD", false);
  }
  TableObject table = OPEN_SERVER(owner, context, file);
  if (!table) return {};

  std::string zeit;
  for (dbf::Status s = table->goTop(); s && !table->eof(); s = table->skip(1)) {
    if (table->getString("ZEIT", zeit) && zeit == period) {
      std::vector<std::string> values = recordValues(*table);
      CLOSE_SERVER(owner, table);
      return values;
    }
  }

  std::vector<std::string> values;
  table->goBottom();
  // 0 means there is no record to copy from: the table is empty or only a look-up was asked for.
  // The && below then keeps ADD_REC from running.
  const uint32_t last = table->eof() || !addMissingPeriod ? 0 : table->recno();
  if (last != 0 && ADD_REC(owner, context.waiter(), table.get())) {
    const uint32_t added = table->recno();
    const bool locked = LOCK(owner, context.waiter(), table.get(), "F");
    // The table has a single record pointer, so it goes to the old last record to read and back to
    // the added one to write. Without the way back, the old record would be relabelled with the
    // new period.
    table->goTo(last);
    values = recordValues(*table);
    table->goTo(added);
    for (std::size_t i = 0; i < values.size(); ++i) putStoredValue(*table, i, values[i]);
    // The loop has just copied the old ZEIT into field 0. Unless it is replaced, the next start
    // would not find the period and would append another record; values[0] follows so that the
    // caller gets the same period.
    table->putString(0, period);
    values[0] = period;
    owner.information("Zeitraum",
                      "erhöhte Lohnwerte für Zeitraum " + period +
                          " mit gleichen Werten in neuen Datensatz geschrieben.\r\nBitte manuell korrigieren.");
    if (locked) table->unlock();
    CLOSE_SERVER(owner, table);
    return values;
  }
  // Closed before the shell is asked to open the same file, so the table is not held open here
  // meanwhile.
  CLOSE_SERVER(owner, table);
  tellNotFound();
  if (addMissingPeriod) shell.DOOPENFILE(platform::findPath(file));
  return {};
}

std::string KAPITELSTRING(Prompter& owner, Context& context) {
  TableObject& table = context.tables.H_Server;
  table = OPEN_SERVER(owner, context, context.folders.data / "QOR.DBF");
  if (!SERVER_OK(table)) return {};

  std::string number;
  // Done before openIndex, so scheme and length do not come from the first record in INPOS order.
  table->goTop();
  table->getString("LPOSNR", number);
  number = alltrim(number);
  context.edition.POSNR_SCHEMA = ORDNUNGSZAHL(number);
  context.edition.POSNR_LAENGE = static_cast<int>(len(number));

  std::string list;
  if (openIndex(owner, *table, "INPOS", true)) {
    bool found = false;
    for (int i = 0; i <= 99 && !table->eof(); ++i) {
      // A soft seek that misses stops at the next higher key with found false. With chapters 01
      // and 05, the seeks for 02 to 04 land on 05 and add nothing, 05 is added, and 06 runs off
      // the end, which stops the loop before 07.
      const std::string chapter = twoDigits(i);
      if (table->seek(chapter, dbf::SeekMode::Soft, found) && found) list += chapter + ",";
    }
  } else {
    list = chaptersByScan(*table);
  }
  CLOSE_SERVER(owner, table);
  return list;
}

}  // namespace common
