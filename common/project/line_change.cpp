/*
 * Carries out the save of the line change window and supplies the rules the window uses while
 * typing. saveLineChange opens the catalogue, gathers the question from confirmationText and
 * unitPriceChange, locks the project table, and then runs either passLines over the table or
 * writeCurrentLine on one record. Both share a SaveRun and write through a LineWriter, which
 * recomputes EP only after the other fields are stored and only if a price part changed. The price
 * parts from before the first write must therefore be kept. Catalogue lookups move the record
 * pointer of H_Server, so its fields are read right after a seek.
 */
#include "common/project/line_change.h"

#include "common/domain/wage_parameter_table.h"
#include "common/calc/line_price.h"
#include "common/files/record_locks.h"
#include "common/project/project_rows.h"
#include "common/project/surcharge_correction.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"

namespace common::project {
namespace {

constexpr std::string_view kDataCaption = "Daten";

// The catalogue in H_Server, opened from the data folder when it is closed; closed again at the end when
// it was opened here.
class CatalogueServer {
 public:
  CatalogueServer(Prompter& owner, Context& context) : m_owner(owner), m_context(context) {}
  ~CatalogueServer() {
    if (m_opened) CLOSE_SERVER(m_owner, m_context.tables.H_Server);
  }

  bool open() {
    TableObject& table = m_context.tables.H_Server;
    // A catalogue that is already open is used as it stands; m_opened stays false, so the
    // destructor leaves it open.
    if (SERVER_OK(table)) return true;
    table = OPEN_SERVER(m_owner, m_context, m_context.folders.data / "QOR.DBF");
    if (!SERVER_OK(table)) {
      m_owner.information(std::string(kDataCaption), "QOR-Datei kann nicht gelesen werden !\r\nAbbruch");
      return false;
    }
    // Set before the check for an empty table, so that the destructor also closes a catalogue that
    // opened but has no records.
    m_opened = true;
    openIndex(m_owner, *table, "INPOS", true);
    if (table->recordCount() == 0) {
      m_owner.information(std::string(kDataCaption), "Es sind keine Leistungspositionen vorhanden !\r\nAbbruch");
      return false;
    }
    return true;
  }

  // Valid after open() returned true, and no longer than this object when the catalogue was opened
  // here.
  dbf::Table* table() const { return m_context.tables.H_Server.get(); }

 private:
  Prompter& m_owner;
  Context& m_context;
  bool m_opened = false;
};

// The parts of a line's unit price, as stored or as a save will store them.
struct PriceParts {
  double material = 0, surcharge = 0, minutes = 0, wage = 0;
  // Exact comparison of doubles works here because both sides are read from the fields or were
  // rounded to the field's decimals by asStored.
  bool operator==(const PriceParts&) const = default;
};

PriceParts storedParts(const dbf::Table& table) {
  // The order must follow the members of PriceParts; as they are all doubles, a swap would compile
  // unnoticed.
  return {fieldNumber(table, "MAT"), fieldNumber(table, "MATPROZ"), fieldNumber(table, "AE60"),
          fieldNumber(table, "LOHNSTD")};
}

double priceOf(double base, const PriceParts& parts) {
  return unitPrice(base, parts.material, parts.surcharge, parts.minutes, parts.wage);
}

// Field writes of one save; the first refused write is remembered.
class LineWriter {
 public:
  LineWriter(dbf::Table& table) : m_table(table), m_markers(hasLineMarkers(table)) {}

  // The write stands before "&& m_ok" so that it is still carried out after an earlier one was
  // refused; a failure is kept, but stops nothing.
  void number(std::string_view field, double value) { m_ok = m_table.putNumber(field, value).isOk() && m_ok; }
  void marker(std::string_view field, std::string_view text) {
    // A table without the marker fields skips the write and does not count as failed.
    if (m_markers) m_ok = m_table.putString(field, text).isOk() && m_ok;
  }
  // EP from the values as stored now and the position's base amount, when they are not those of before:
  // a line whose price parts stay keeps its EP (a line of an older file or an import may carry an EP its
  // stored parts do not give).
  void repriceWhenChanged(double base, const PriceParts& before) {
    // Reads the record back, so it has to be called after the line's other writes. The parts then
    // have the field's own rounding, like those in before.
    const PriceParts now = storedParts(m_table);
    if (now != before) number("EP", priceOf(base, now));
  }
  bool ok() const { return m_ok; }

 private:
  dbf::Table& m_table;
  bool m_markers;
  bool m_ok = true;
};

void tellNotFound(Prompter& owner, const std::string& number) {
  owner.information(std::string(kDataCaption), "Die Leistungsposition " + number + " wurde nicht gefunden.");
}

// The save's line steps with what they share.
struct SaveRun {
  Prompter& owner;
  Context& context;
  LineChangeForm& form;
  dbf::Table& project;
  dbf::Table* catalogue;
  std::vector<WageParameterRow> wageRows;
  std::uint32_t current;    // the window's line
  PriceParts currentParts;  // its price parts before the save wrote any
};

double passWage(const SaveRun& run, const std::string& number, bool found) {
  // The typed rate applies unless raisedWage is set. With it, each line gets the rate of its own
  // wage row, found by position number and by the LOHNGR of the catalogue record; a position
  // missing there searches with an empty group, and a line without a row falls back to the typed
  // rate.
  if (!run.form.raisedWage) return val(run.form.wage);
  // Relies on the caller having just placed the catalogue on this position.
  const std::string group = found ? alltrim(fieldText(*run.catalogue, "LOHNGR")) : std::string();
  const std::optional<WageParameterRow> row = HOLELOHNMONTGRP(run.wageRows, number, group);
  if (!row) return val(run.form.wage);
  return val(run.form.wageMarker == "1" ? row->rates.lohn1 : row->rates.lohn2);
}

bool passLines(SaveRun& run) {
  const LineChangeForm& form = run.form;
  dbf::Table& table = run.project;
  Progress& progress = run.context.progress();
  // Built at the first line that needs it and then reused for the rest of the pass.
  std::optional<SurchargeCorrection> correction;
  LineWriter writer(table);
  run.context.cancel = false;
  progress.setCancelAllowed(false);
  progress.start(0, "ändere Projektdaten\r\nbitte warten.");
  for (std::uint32_t n = 1; n <= table.recordCount(); ++n) {
    if (!table.goTo(n)) break;
    progress.setPosition(n);
    if (run.context.cancel) break;
    const std::string lposnr = fieldText(table, "LPOSNR");
    if (table.deleted() || isHeadRow(lposnr)) continue;
    // saveLineChange has already written the typed minutes into the current line. If it had 10 and
    // 12 was typed, reading it now would give 12 before and after, and EP would stay at the old
    // price; currentParts still holds the 10.
    const PriceParts before = n == run.current ? run.currentParts : storedParts(table);
    const std::string number = alltrim(lposnr);
    const bool found = seekKey(run.catalogue, number);
    // A position missing from the catalogue is priced with a base of 0. The found record stays
    // current for the minutes, material and wage group read below.
    const double base = found ? fieldNumber(*run.catalogue, "GRUND") : 0;
    // A line whose position is missing keeps its stored value; the user is told and the pass goes
    // on.
    if (form.catalogueMinutes) {
      if (found) writer.number("AE60", fieldNumber(*run.catalogue, "AE"));
      else tellNotFound(run.owner, number);
    }
    if (form.catalogueMaterial) {
      if (found) writer.number("MAT", fieldNumber(*run.catalogue, "MAT"));
      else tellNotFound(run.owner, number);
    }
    if (form.wageAll || (form.wageRange && inRange(lposnr, form.wageFrom, form.wageTo))) {
      writer.number("LOHNSTD", passWage(run, number, found));
      writer.marker("PLOHN", form.wageMarker);
    }
    if (form.surchargeAll || (form.surchargeRange && inRange(lposnr, form.surchargeFrom, form.surchargeTo))) {
      // Without material there is nothing to put a surcharge on, so the typed rate is replaced by
      // 0.
      writer.number("MATPROZ", form.noMaterial ? 0 : val(form.surcharge));
      writer.marker("PPROZ", form.surchargeMarker);
    }
    // Read after the catalogue price may have been written, so the raw material correction works
    // on the new price.
    const double material = fieldNumber(table, "MAT");
    if (form.noMaterial) {
      writer.number("MAT", 0);
    } else if (form.rawMaterial && material != 0) {
      if (!correction) correction.emplace(run.owner, run.context);
      writer.number("MAT", correction->ZUSCHLAGKORREKTURWERT(material));
    }
    // Has to be last, since it compares what the record holds now with what it held before.
    writer.repriceWhenChanged(base, before);
  }
  progress.finish();
  return writer.ok();
}

// A value as the field of table stores it (rounded to its decimals).
double asStored(const dbf::Table& table, std::string_view field, double value) {
  const int index = table.fieldIndex(field);
  // An unknown field leaves the value as it is. With two decimals 1.236 becomes 1.24; without this
  // rounding a typed 1.236 would look like a change against a stored 1.24.
  return index < 0 ? value : round(value, table.structure()[static_cast<std::size_t>(index)].decimals);
}

// The price parts the single-line write stores, with the catalogue record of the line's position when
// found.
PriceParts singleLineParts(const LineChangeForm& form, const dbf::Table& project, const dbf::Table* catalogue,
                           bool found) {
  const bool catalogueMinutes = form.catalogueMinutes && found;
  const bool catalogueMaterial = form.catalogueMaterial && found;
  const double material = catalogueMaterial ? fieldNumber(*catalogue, "MAT") : val(form.material);
  return {asStored(project, "MAT", form.noMaterial ? 0 : material),
          asStored(project, "MATPROZ", form.noMaterial ? 0 : val(form.surcharge)),
          asStored(project, "AE60", catalogueMinutes ? fieldNumber(*catalogue, "AE") : val(form.minutes)),
          asStored(project, "LOHNSTD", val(form.wage))};
}

// Expects the project table on the line to be changed, with quantity and typed minutes already
// stored by saveLineChange. That is why AE60 is written again only when the catalogue supplies the
// minutes.
bool writeCurrentLine(SaveRun& run) {
  LineChangeForm& form = run.form;
  dbf::Table& table = run.project;
  LineWriter writer(table);
  const std::string number = alltrim(fieldText(table, "LPOSNR"));
  const bool found = seekKey(run.catalogue, number);
  const PriceParts parts = singleLineParts(form, table, run.catalogue, found);
  if (form.catalogueMinutes) {
    if (found) {
      form.minutes = trimmedNumberText(fieldNumber(*run.catalogue, "AE"));
      writer.number("AE60", parts.minutes);
    } else {
      tellNotFound(run.owner, number);
    }
  }
  if (form.catalogueMaterial) {
    // Only the form is updated here; the price itself is in parts and is written below, whether it
    // came from the catalogue or was typed.
    if (found) form.material = trimmedNumberText(fieldNumber(*run.catalogue, "MAT"));
    else tellNotFound(run.owner, number);
  }
  writer.number("LOHNSTD", parts.wage);
  writer.marker("PLOHN", form.wageMarker);
  writer.number("MATPROZ", parts.surcharge);
  writer.marker("PPROZ", form.surchargeMarker);
  writer.number("MAT", parts.material);
  // Compared with the parts from before the save, as the minutes in the record may already be the
  // new ones.
  writer.repriceWhenChanged(found ? fieldNumber(*run.catalogue, "GRUND") : 0, run.currentParts);
  return writer.ok();
}

std::string priceText(double value, bool cents) { return numberText(value, cents ? 2 : 4); }

// The question's line for the single-line write when it changes the line's EP; empty otherwise.
std::string unitPriceChange(const LineChangeForm& form, const dbf::Table& project, dbf::Table* catalogue) {
  const bool found = seekKey(catalogue, alltrim(fieldText(project, "LPOSNR")));
  const PriceParts before = storedParts(project);
  const PriceParts parts = singleLineParts(form, project, catalogue, found);
  // Unchanged parts end it here even if the stored EP does not match them, just as the write would
  // leave that EP alone.
  if (parts == before) return {};
  const double stored = fieldNumber(project, "EP");
  const double price = asStored(project, "EP", priceOf(found ? fieldNumber(*catalogue, "GRUND") : 0, parts));
  if (price == stored) return {};
  // Both prices are shown alike: with two decimals if neither needs more, otherwise with four, so
  // 12.5 against 13.255 shows both with four.
  const bool cents = round(stored, 2) == stored && round(price, 2) == price;
  // New text.
  return "Der Einheitspreis " + priceText(stored, cents) + " wird durch " + priceText(price, cents) + " ersetzt.\r\n";
}

bool changedToZero(std::string_view text, std::string_view original) {
  // A value that was 0 from the start is not reported. The comparison is by number, so a different
  // spelling of the same value is no change.
  return val(text) != val(original) && val(text) == 0;
}

// A rate other than the line's own and not 0 (that has its own line).
bool changedFromLine(std::string_view text, std::string_view original) {
  return val(text) != val(original) && val(text) != 0;
}

}  // namespace

ChangeRates changeRates(const std::optional<WageParameterRow>& row, const GlobalSettings& settings) {
  if (row) return {row->rates.lohn1, row->rates.lohn2, row->rates.matzu1, row->rates.matzu2};
  return {alltrim(TOKEN(settings.LohnParam, 2, ";")), alltrim(TOKEN(settings.LohnParam, 4, ";")),
          alltrim(TOKEN(settings.MatZuParam, 1, ";")), alltrim(TOKEN(settings.MatZuParam, 2, ";"))};
}

std::string markerAfterEdit(std::string_view text, std::string_view rate1, std::string_view rate2,
                            const std::string& marker) {
  return val(text) != val(rate1) || val(text) != val(rate2) ? std::string("0 ") : marker;
}

int rangeLimit(std::size_t positionLength) { return positionLength == 8 ? 6 : 9; }

bool rangeComplete(std::string_view entry, std::size_t positionLength) {
  // The lengths are unsigned, so a length below 2 has to be excluded before 2 is subtracted. A
  // position like "12.34.56" has 8 characters and is complete at 6.
  return positionLength >= 2 && len(entry) == positionLength - 2;
}

bool inRange(std::string_view positionNumber, std::string_view from, std::string_view to) {
  // Only the position loses its dots; from and to are compared as given. A longer text sorts after
  // its own beginning, so "010203" lies above an upper limit of "0102" but within a range starting
  // there.
  const std::string key = CHARREM(".", alltrim(positionNumber));
  return std::string_view(key) >= from && std::string_view(key) <= to;
}

double unitPrice(double base, double material, double surcharge, double minutes, double wage) {
  // The base is added to the material so that the surcharge covers both. Base 10, material 20,
  // surcharge 10, 30 minutes and wage 60 give 33 + 30 = 63. Note that lineUnitPrice takes minutes
  // and wage first.
  return calc::lineUnitPrice(minutes, wage, base + material, surcharge);
}

double positionBase(Context& context, std::string_view positionNumber) {
  dbf::Table* catalogue = context.tables.H_Server.get();
  return seekKey(catalogue, alltrim(positionNumber)) ? fieldNumber(*catalogue, "GRUND") : 0;
}

std::string TEXTTAGESNOTIZEN(const RawMaterials& raw) {
  std::string text;
  for (std::size_t i = 0; i < raw.quotations.size(); ++i) {
    const RawMaterialQuotation& entry = raw.quotations[i];
    if (entry.kind.empty()) continue;
    text += (i > 0 ? "," : "") + entry.kind + " " + trimmedNumberText(entry.quotation);
  }
  return text;
}

std::string confirmationText(const LineChangeForm& form, const RawMaterials& raw, bool billSwitch) {
  const LineValues& v = form.values;
  std::string text;
  // The condition only decides whether the line is added; its content is built in either case,
  // including the quotation text further down.
  auto line = [&text](bool condition, const std::string& content) {
    if (condition) text += content + "\r\n";
  };
  line(form.catalogueMinutes, "Der originale QOR-Arbeitswert wird übernommen.");
  line(form.catalogueMinutesAll, "Der QOR-Arbeitswert wird in alle Projektzeilen übernommen.");
  // This and the changedFromLine test below exclude each other. From an original rate of 45,
  // typing 0 gives this line, typing 50 gives the other one in a single-line write, and leaving 45
  // gives neither.
  line(changedToZero(form.wage, v[1]), "Der eingegebene Stundenverrechnungssatz ist 0");
  // The single-line write takes the typed rates; the pass only those it carries into the lines.
  const bool single = !passOverAllLines(form);
  line(single && changedFromLine(form.wage, v[1]),
       "Der Stundenverrechnungssatz " + alltrim(form.wage) + " wird übernommen.");
  line(form.wageAll, "Der Stundenverrechnungssatz " + form.wage + " wird in alle Projektzeilen übernommen.");
  line(form.wageRange, "Der Stundenverrechnungssatz " + form.wage + " wird in den Bereich von " + form.wageFrom +
                           " bis " + form.wageTo + " übernommen.");
  line(form.catalogueMaterial, "Der originale QOR-Materialpreis wird übernommen.");
  line(form.catalogueMaterialAll, "Der QOR-Materialpreis wird in alle Projektzeilen übernommen.");
  line(changedToZero(form.surcharge, v[2]), "Der eingegebene Materialaufschlag ist 0");
  line(single && changedFromLine(form.surcharge, v[2]),
       "Der Materialaufschlag " + alltrim(form.surcharge) + " wird übernommen.");
  line(form.surchargeAll, "Der Materialaufschlag " + form.surcharge + " wird in alle Projektzeilen übernommen.");
  line(form.surchargeRange, "Der Materialaufschlag " + form.surcharge + " wird in den Bereich von " +
                                form.surchargeFrom + " bis " + form.surchargeTo + " übernommen.");
  line(form.noMaterial, "Der Materialpreis 0,00 wird übernommen.");
  line(form.noMaterialAll, "Der Materialpreis 0,00 wird in alle Projektzeilen übernommen.");
  line(form.rawMaterial, "Die aktuell in den Systemeinstellungen hinterlegte Rohstoff-Tagesnotiz " +
                             TEXTTAGESNOTIZEN(raw) + " wird aus " +
                             (billSwitch ? "der Stückliste" : "dem Korrekturwert") + " übernommen.");
  line(changedToZero(form.quantity, v[3]), "Der eingegebene Mengeneintrag bei Einzelübernahme ist 0");
  line(changedToZero(form.minutes, v[4]), "Der eingegebene Arbeitswert bei Einzelübernahme ist 0");
  line(changedToZero(form.material, v[5]), "Der eingegebene Materialpreis bei Einzelübernahme ist 0");
  return text;
}

bool passOverAllLines(const LineChangeForm& form) {
  // Depends on option flags alone, which the save does not change, so the repeated calls in
  // saveLineChange agree even after the form's minutes and material were replaced.
  return form.catalogueMinutesAll || form.wageAll || form.wageRange || form.catalogueMaterialAll ||
         form.surchargeAll || form.surchargeRange || form.noMaterialAll || form.rawMaterial;
}

std::optional<std::pair<std::string, std::string>> catalogueMinutesAndMaterial(Prompter& owner, Context& context,
                                                                               std::string_view positionNumber) {
  CatalogueServer catalogue(owner, context);
  if (!catalogue.open()) return std::nullopt;
  if (!seekKey(catalogue.table(), alltrim(positionNumber))) {
    owner.information(std::string(kDataCaption), "Die Leistungspositionen wurde nicht gefunden.");
    return std::nullopt;
  }
  // Both texts are made before the destructor of catalogue may close the table they are read from.
  return std::make_pair(trimmedNumberText(fieldNumber(*catalogue.table(), "AE")),
                        trimmedNumberText(fieldNumber(*catalogue.table(), "MAT")));
}

SaveResult saveLineChange(Prompter& owner, Context& context, LineChangeForm& form) {
  if (!SERVER_OK(context.tables.D_Server)) return SaveResult::KeptOpen;
  dbf::Table& project = *context.tables.D_Server;
  std::vector<WageParameterRow> wageRows = HOLELOHNMONT(owner, context);
  // Lives until the function returns, so that a catalogue opened here is closed on every way out,
  // including a No to the question.
  CatalogueServer catalogue(owner, context);
  if (!catalogue.open()) return SaveResult::KeptOpen;
  std::string question = confirmationText(form, context.settings.rawMaterials, context.switches.billOfMaterial);
  // A pass reprices many lines, so a price change is announced only for the single-line write.
  if (!passOverAllLines(form)) question += unitPriceChange(form, project, catalogue.table());
  // Asked before the lock is taken, so the file is not locked while the box waits for an answer.
  // With nothing to confirm, the save goes on unasked.
  if (!question.empty() &&
      !owner.question("Null-Wert-Einträge", question + "\r\n" + "ist diese Einstellung so gewünscht ?")) {
    return SaveResult::KeptOpen;
  }
  SaveResult result = SaveResult::LockRefused;
  if (LOCK(owner, context.waiter(), &project, "F")) {
    const std::uint32_t current = project.recno();
    // Must be read before the first write below; both ways of saving compare with it to decide
    // whether EP has to be recomputed.
    const PriceParts before = storedParts(project);
    // Quantity and typed minutes go into the current line in both modes, even if the pass later
    // skips that line or replaces its minutes.
    bool ok = project.putNumber("MENGE", val(form.quantity)).isOk();
    ok = project.putNumber("AE60", val(form.minutes)).isOk() && ok;
    SaveRun run{owner, context, form, project, catalogue.table(), std::move(wageRows), current, before};
    // The call stands before "&& ok", here and for the unlock, so that a refused field neither
    // skips the remaining writes nor leaves the file locked. What was written before a refusal
    // stays.
    ok = (passOverAllLines(form) ? passLines(run) : writeCurrentLine(run)) && ok;
    ok = project.unlock().isOk() && ok;
    if (!passOverAllLines(form)) project.goTo(current);
    if (!ok) owner.error("Projektdaten", "Daten konnten nicht gespeichert werden !");
    result = ok ? SaveResult::Saved : SaveResult::WriteFailed;
  }
  context.cancel = false;
  return result;
}

}  // namespace common::project
