/*
 * Creates, changes and deletes the links of a service position, which are lines in M_Server tied
 * to the current record of H_Server by a key of four fields. The caller must therefore leave
 * H_Server on the shown position. Deleting only marks a line as freed, and saveNewLink looks for
 * such a record before it appends one. Working times are kept apart in E_Server, by number and
 * catalogue. Each write is made under a record lock that is released right after it.
 */
#include "common/texts/link_edit.h"

#include "common/files/record_locks.h"
#include "common/strings/number_helpers.h"
#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"

namespace common::texts {
namespace {

constexpr long kNumberWidth = 14;  // NUMMER of BAUZEIT.DBF
// Stands in LPOSNR of a deleted line: deleteLink writes it and takeRecordForNewLine seeks it. That
// seek relies on M_Server's controlling order beginning with LPOSNR.
constexpr const char* kFreed = "@";

// The fields a save leaves alone; a reused record gets them as an appended one has them.
constexpr const char* kClearedTexts[] = {"LIST_ID", "LPOSNR_A", "LPOSNR_REK", "LPOS_REK_A", "KNOTIZ", "MBEZ1", "MBEZ2"};
constexpr const char* kClearedNumbers[] = {"MENGE_REK", "FOLGE", "HIT"};

dbf::Table* openTable(const TableObject& table) { return SERVER_OK(table) ? table.get() : nullptr; }

// The position key of the lines as stored: LPOSNR + ILN + LFDNR + KATALOG.
std::string lineKey(const dbf::Table& table) {
  // Read the same way from H_Server and M_Server, so a position and its lines give equal keys.
  return fieldText(table, "LPOSNR") + fieldText(table, "ILN") + fieldText(table, "LFDNR") + fieldText(table, "KATALOG");
}

// STCKL := TRUE on the shown position, when its lock is granted.
void markPositionChanged(Prompter& owner, Context& context) {
  dbf::Table* position = openTable(context.tables.H_Server);
  if (!LOCK(owner, context.waiter(), position, "R")) return;
  position->putLogical("STCKL", true);
  position->unlock();
}

// Calls write on the first line of the position whose trimmed NUMMER equals number and whose record lock
// is granted (the lock is released afterwards); a refused lock moves on to the next line.
template <typename Write>
bool changeFirstLine(Prompter& owner, Context& context, std::string_view number, Write&& write) {
  dbf::Table* lines = openTable(context.tables.M_Server);
  const dbf::Table* position = openTable(context.tables.H_Server);
  if (!lines || !position) return false;
  const std::string key = lineKey(*position);
  const std::string wanted = alltrim(number);
  if (!seekKey(lines, key)) return false;
  // The lines of a position lie next to each other in the controlling order, so the first line
  // with another key ends the search.
  while (!lines->eof() && lineKey(*lines) == key) {
    // The lock is asked for only after the number has matched, so other lines of the position are
    // not locked on the way.
    if (alltrim(fieldText(*lines, "NUMMER")) == wanted && LOCK(owner, context.waiter(), lines, "R")) {
      // write may change the key itself, as deleteLink does with LPOSNR. Returning right after it
      // keeps the walk from going on from a record that has moved in the order.
      write(*lines);
      lines->unlock();
      return true;
    }
    if (!lines->skip(1)) break;
  }
  return false;
}

// The record of a new line, current and locked: a freed record that is still free under its lock, else an
// appended one. False when the append failed or a lock was refused.
bool takeRecordForNewLine(Prompter& owner, Context& context, dbf::Table& lines, bool& reused) {
  while (seekKey(&lines, kFreed)) {
    owner.information("Hinweis", "leeren Satz gefunden\r\n" + std::to_string(lines.recno()));
    // A refused lock gives up the whole save; no record is appended instead.
    if (!LOCK(owner, context.waiter(), &lines, "R")) return false;
    // Between the seek and the lock another workstation can fill the record, so it is tested again
    // now that nobody else can change it. When it is taken, the loop seeks the next freed one.
    if (startsWith(fieldText(lines, "LPOSNR"), kFreed)) {
      reused = true;
      return true;
    }
    lines.unlock();  // taken by another workstation meanwhile
  }
  owner.information("Hinweis", "neuen Satz anhängen");
  if (!ADD_REC(owner, context.waiter(), &lines)) {
    owner.information("Hinweis", "Satz konnte nicht angehangen werden");
    return false;
  }
  reused = false;
  // Both ways out with true leave the record locked; saveNewLink unlocks it after writing.
  return LOCK(owner, context.waiter(), &lines, "R");
}

std::optional<std::string> convertedMinutes(std::string_view text, double factor) {
  const double value = val(text);
  // A text with the value 0 gives no result instead of a converted zero.
  if (value == 0) return std::nullopt;
  return numberText(value * factor, 2);
}

}  // namespace

std::pair<double, double> storedTimes(const LinkFields& fields) {
  const double real = val(fields.realMinutes);
  const double industrial = val(fields.industrialMinutes);
  // The typed value is kept and its counterpart computed afresh: 45 real minutes give {45, 75}.
  // Working from the typed number avoids storing the rounded text of the other field: 20 real
  // minutes are stored with 33.333... and not 33.33. When the typed value is 0, both fields are
  // taken as they stand.
  if (fields.typed == TypedTime::Real && real != 0) return {real, real / 0.6};
  if (fields.typed == TypedTime::Industrial && industrial != 0) return {industrial * 0.6, industrial};
  return {real, industrial};
}

std::optional<std::string> industrialFromReal(std::string_view realMinutes) {
  // An hour has 60 real or 100 industrial minutes, so 30 real minutes become 50 industrial ones,
  // and realFromIndustrial turns 50 back into 30.
  return convertedMinutes(realMinutes, 1 / 0.6);
}

std::optional<std::string> realFromIndustrial(std::string_view industrialMinutes) {
  return convertedMinutes(industrialMinutes, 0.6);
}

bool confirmNewLink(Prompter& owner) {
  return owner.question("wichtiger Hinweis",
                        "Sie sollten genau wissen, was Sie jetzt tun !\r\n"
                        "Sie müssen alle Nummern und Werte bereithalten.\r\n\r\n"
                        "Möchten Sie eine neue Verknüpfung anlegen ?");
}

void saveNewLink(Prompter& owner, Context& context, const LinkFields& fields, bool directGtin) {
  dbf::Table* lines = openTable(context.tables.M_Server);
  const dbf::Table* position = openTable(context.tables.H_Server);
  bool reused = false;
  // The tables are tested first, because takeRecordForNewLine gets the lines by reference and may
  // already append a record.
  if (!lines || !position || !takeRecordForNewLine(owner, context, *lines, reused)) return;
  // deleteLink changes only LPOSNR and MENGE, so a freed record still carries the other values of
  // its old line. What the assignments below do not overwrite is cleared here.
  if (reused) {
    for (const char* field : kClearedTexts) lines->putString(field, "");
    for (const char* field : kClearedNumbers) lines->putNumber(field, 0);
  }
  lines->putString("LPOSNR", alltrim(fieldText(*position, "LPOSNR")));
  lines->putString("ILN", fieldText(*position, "ILN"));
  lines->putString("LFDNR", fieldText(*position, "LFDNR"));
  lines->putString("KATALOG", alltrim(fieldText(*position, "KATALOG")));
  lines->putString("SCHALTER", directGtin ? "1" : "2");
  lines->putString("NUMMER", alltrim(fields.number));
  lines->putNumber("MENGE", val(fields.quantity));
  lines->unlock();
  // Comes after the unlock, so the line and the position are not locked together. If the
  // position's lock is refused, the new line stays and only STCKL is not set.
  markPositionChanged(owner, context);
}

bool saveChangedLink(Prompter& owner, Context& context, const LinkFields& fields, bool quantityChanged,
                     bool timesChanged) {
  std::string text;
  if (timesChanged) {
    text += "Die Arbeitswerte wirken sich global auf den Preis aller Leistungspositionen aus,\r\n"
            "in denen die geänderte Materialposition enthalten ist.\r\n";
  }
  if (quantityChanged) text += "Die Änderung der Menge ist nur für die aktuelle Materialposition maßgebend.\r\n";
  text += "\r\n\r\nMöchten Sie die Speicherung ausführen ?";
  if (!owner.question("wichtiger Hinweis", text)) return false;

  if (quantityChanged) {
    const double quantity = val(fields.quantity);
    // False when no line of the position has this number or no lock was granted; the position is
    // not marked as changed then.
    const bool changed =
        changeFirstLine(owner, context, fields.number, [&](dbf::Table& line) { line.putNumber("MENGE", quantity); });
    if (changed) markPositionChanged(owner, context);
  }
  dbf::Table* times = openTable(context.tables.E_Server);
  const dbf::Table* position = openTable(context.tables.H_Server);
  if (timesChanged && times && position) {
    // The position's catalogue: every line of the position carries it.
    if (seekKey(times, padr(alltrim(fields.number), kNumberWidth) + fieldText(*position, "KATALOG"))) {
      if (LOCK(owner, context.waiter(), times, "R")) {
        // This record is found without the position's number, so the new times count for each
        // position that uses the article in this catalogue, as the question above warns.
        const auto [real, industrial] = storedTimes(fields);
        times->putNumber("AE60", real);
        times->putNumber("AE100", industrial);
        times->putLogical("STCKL", true);
        times->unlock();
      }
    } else {
      owner.information("Hinweis", "E-Satz nicht gefunden\r\n" + std::to_string(times->recno()));
    }
  }
  // True says that the user agreed, not that a record was written: a refused lock or a record not
  // found does not change it.
  return true;
}

bool deleteLink(Prompter& owner, Context& context, std::string_view number) {
  if (!owner.question("wichtiger Hinweis",
                      "Die Löschung kann in dieser Version nicht mehr rückgängig gemacht werden !\r\n\r\n"
                      "Die Löschung der aktuell gewählten Verknüpfung ist nur für\r\n"
                      "die aktuelle Leistungsposition maßgebend.\r\n\r\n"
                      "Möchten Sie die aktuell gewählte Verknüpfung wirklich löschen ?")) {
    return false;
  }
  // Overwriting LPOSNR takes the line out of the position's key and offers its record to the next
  // new link. Only the first matching line is freed, so a second one with the same number stays.
  changeFirstLine(owner, context, number, [](dbf::Table& line) {
    line.putString("LPOSNR", kFreed);
    line.putNumber("MENGE", 0);
  });
  return true;
}

TakenOverArticle takeOverArticle(const std::vector<std::string>& article) {
  // A short article gives empty texts for the elements it lacks instead of reading past its end.
  auto element = [&](std::size_t n) { return n < article.size() ? alltrim(article[n]) : std::string(); };
  TakenOverArticle shown;
  const std::string gtin = element(0);
  const std::string wholesalerNumber = element(2);
  shown.byGtin = !gtin.empty();
  // The GTIN goes first; without one the wholesaler's number takes its place.
  shown.materialNumber = shown.byGtin ? gtin : wholesalerNumber;
  shown.text = element(3);
  shown.type = element(4);
  // Built from the wholesaler's number even when materialNumber shows the GTIN, so the two can
  // come from different elements.
  shown.number = PRUEFZIFFER("8" + wholesalerNumber);
  return shown;
}

}  // namespace common::texts
