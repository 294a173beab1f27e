/*
 * Turns the data lines of a ZVEHNORM 2000 file into rows of the catalogue tables. record() picks
 * the function by the first character of the line. Some kinds carry their own key; the others
 * belong to the current position, whose number, ILN and running number position() leaves in
 * members. Book values, names and raw-material slots are written to QOR.DBF without a search, so
 * that table has to stand on the current position's row. Tables and field numbers must be ready
 * from the header before the first line arrives.
 */
#include "common/import/catalogue/zvehnorm2000_records.h"

#include "common/domain/units.h"
#include "common/import/catalogue/raw_quotations.h"
#include "common/import/run/run_tables.h"
#include "common/norm/zvehnorm2000_format.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"

namespace common::import {

namespace format = norm::zvehnorm2000;

namespace {

// The key of a position in INPOS: number and GLN padded to their widths, so that a shorter number is found.
std::string positionKey(const StringList& fields, std::size_t first) {
  // The three key fields have to follow one another in the record, starting at first. Number "123"
  // and GLN "456" give "123" with 11 blanks and "456" with 4, so the last part starts after 21
  // characters whatever the lengths.
  return padr(field(fields, first), 14) + padr(field(fields, first + 1), 7) + field(fields, first + 2);
}

}  // namespace

// Only the status Invalid is taken as a value that does not fit and becomes a record error; all
// others go through run.written() as for texts. It takes a finished status so that billLine() can
// pass on the one BillLines::put() hands back for the quantity.
void Zvehnorm2000Records::numberWritten(ImportRun& run, const dbf::Status& status, std::string_view name,
                                        double value) {
  if (status.kind() == dbf::StatusKind::Invalid) {
    run.recordError("Der Wert " + trimmedNumberText(value) + " passt nicht in das Feld " + std::string(name) + ".");
  } else {
    run.written(status);
  }
}

// True means that the kind was taken on, not that a row was written: a line its own function turns
// down still counts as handled. The text of an empty line yields the null character here, so it
// needs no test of its own.
bool Zvehnorm2000Records::record(ImportRun& run, const NormRecord& record) {
  if (!m_tablesOpen) return false;  // before the header nothing can be written
  const StringList& fields = record.fields;
  switch (record.text[0]) {
    case format::kPosition:
      position(run, record);
      return true;
    case format::kReference:
      reference(run, fields);
      return true;
    case format::kRawMaterialQuotation:
      quotation(run, fields);
      return true;
    case format::kKeyCheck:
      keyCheck(run, fields);
      return true;
    default:
      break;
  }
  if (!m_positions.any()) return false;  // the remaining kinds belong to a position
  switch (record.text[0]) {
    case format::kText:
      m_texts.text(record);
      return true;
    case format::kBillLine:
      billLine(run, fields);
      return true;
    case format::kBookValues:
      bookValues(run, fields);
      return true;
    case format::kName:
      name(run, fields);
      return true;
    case format::kRawMaterialSlot:
      rawSlot(run, fields);
      return true;
    default:
      return false;
  }
}

void Zvehnorm2000Records::position(ImportRun& run, const NormRecord& record) {
  namespace f = format::position;
  const StringList& fields = record.fields;
  // The previous position's text is checked before this line's fields, so a missing end is
  // reported even if this line is itself too short.
  if (!m_texts.closedBefore(record)) return;
  if (!run.enoughFields(fields, f::kFieldCount, true, "Die 7 Felder in Satzart I sind Muss-Felder !")) return;
  const std::string& action = field(fields, f::kAction);
  if (action == f::kDelete) return removePosition(run, fields);
  // append() has to stand last: the tests before it keep a row from being added for an action or
  // kind that is passed over.
  if (action != f::kStore || field(fields, f::kKind) != f::kWorkItem || !m_positions.append()) return;
  run.host().setWritten(++m_positionCount);
  // These three stay valid until the next stored position. billLine() copies them into its rows,
  // name() cuts the group codes from the number, and split() puts it into its messages.
  m_positionNumber = field(fields, f::kNumber);
  m_positionIln = field(fields, f::kIln);
  m_positionRunning = field(fields, f::kRunning);
  dbf::Table& qor = *run.context().tables.H_Server;
  const auto& h = m_headFields;
  // JAHR is optional in QOR.DBF: has(5) skips the year without an error if the table lacks the
  // field. The indexes follow the order of names in m_headFields.
  run.written(qor.putStrings({{h[0], m_positionNumber},
                              {h[1], m_positionIln},
                              {h[2], m_positionRunning},
                              {h[3], field(fields, f::kUnit)},
                              {h[4], m_catalogue}})) &&
      (!h.has(5) || run.written(qor.putString(h[5], m_year)));
}

// Two results are told apart: find() returning false means the search itself failed and ends the
// function quietly, while a found of 0 means that the key is not there, and this is what gets
// reported.
void Zvehnorm2000Records::removePosition(ImportRun& run, const StringList& fields) {
  if (!m_positions.indexExists()) return;
  uint32_t found = 0;
  if (!m_positions.find(positionKey(fields, format::position::kNumber), found)) return;
  if (found != 0) {
    m_positions.remove(found);
  } else {
    run.recordError(
        "Satzart I, der zu löschende Satz wurde nicht gefunden !\r\n"
        "Entweder wurde er garnicht eingelesen oder der Index stimmt nicht.");
  }
}

// Looks the position up and changes nothing; an X record whose position exists has no effect.
void Zvehnorm2000Records::keyCheck(ImportRun& run, const StringList& fields) {
  if (!run.enoughFields(fields, format::keycheck::kMandatory, false, "Die 4 Felder in Satzart X sind Muss-Felder !") ||
      !m_positions.indexExists()) {
    return;
  }
  uint32_t found = 0;
  if (m_positions.find(positionKey(fields, format::keycheck::kNumber), found) && found == 0) {
    run.recordError(
        "Satzart X, der zu ändernde Satz wurde nicht gefunden !\r\n"
        "Entweder wurde er garnicht eingelesen oder der Index stimmt nicht.");
  }
}

// Adds a cross reference to REFERENZ.DBF together with a time row in BAUZEIT.DBF. A reference
// already present ends the function before either row, so a repeated C record does not add its
// time a second time.
void Zvehnorm2000Records::reference(ImportRun& run, const StringList& fields) {
  namespace f = format::reference;
  if (!run.enoughFields(fields, f::kFieldCount, true, "Die 7 Felder in Satzart C sind Muss-Felder !")) return;
  const std::string& number = field(fields, f::kNumber);
  const std::string& article = field(fields, f::kArticle);
  // For supplier data, a reference is dropped if its trimmed article is the beginning of six
  // characters cut from the number itself. The article may be shorter than those six and still
  // match.
  if (run.host().mode() == ImportMode::SupplierData && startsWith(substr(number, 2, 6), alltrim(article))) return;
  GlobalTables& tables = run.context().tables;
  dbf::Table& references = *tables.C_Server;
  // Part by part the order of kReferenceWorkKey. The padding puts the catalogue identifier after 4
  // + 14 = 18 characters; without it a short number would shift all later parts and the search
  // would miss.
  const std::string key = padr(kDefaultSupplierCode, 4) + padr(number, 14) + m_catalogue + m_supplier +
                          field(fields, f::kSwitch) + article;
  bool found = false;
  // A failed search and a hit both end here; a row is appended only after the search ran and found
  // nothing.
  if (!run.written(references.seek(key, dbf::SeekMode::Partial, found)) || found) return;
  if (!run.written(references.appendBlank())) return;
  ++m_referenceCount;
  const auto& r = m_referenceFields;
  if (!run.written(references.putStrings({{r[0], kDefaultSupplierCode},
                                          {r[1], number},
                                          {r[2], m_catalogue},
                                          {r[3], m_supplier},
                                          {r[4], field(fields, f::kSwitch)},
                                          {r[5], article}}))) {
    return;
  }
  dbf::Table& times = *tables.E_Server;
  if (!run.written(times.appendBlank())) return;
  ++m_timeCount;
  const double time = val(field(fields, f::kTime));
  // One time is given and both forms are stored. A value of 30 in minutes of 60 gives AE60 = 30
  // and AE100 = 30 / 0.6 = 50; a value of 50 in the other unit gives AE60 = 50 * 0.6 = 30 and
  // AE100 = 50.
  const bool of60 = field(fields, f::kTimeUnit) == f::kMinutesOf60;
  const auto& t = m_timeFields;
  if (run.written(times.putStrings({{t[0], "2"}, {t[1], number}, {t[2], m_catalogue}}))) {
    // Index 3 is AE60 and index 4 is AE100, as listed in m_timeFields. Each number reports its own
    // overflow, so one that does not fit does not hold back the other.
    putNumber(run, times, t, 3, of60 ? time : round(time * 0.6, 3));
    putNumber(run, times, t, 4, of60 ? round(time / 0.6, 3) : time);
  }
}

// The number of mandatory fields lives in a member: an M record whose kind is not 1, 2 or 3 uses
// the count of the M record before it. Ahead of the first known kind it is 0, so such a line
// passes without a field check and gets no quantity.
void Zvehnorm2000Records::billLine(ImportRun& run, const StringList& fields) {
  namespace f = format::bill;
  const std::string& kind = field(fields, f::kKind);
  const bool digit = kind.size() == 1 && kind[0] >= '0' && kind[0] <= '9';
  // Read as a number and cut to a whole one; beyond the kinds it is none of them.
  const double number = digit ? kind[0] - '0' : val(kind);
  // The range test comes before the cast, so a huge number is never converted to int. A kind read
  // as 2.7 counts as 2, while 12 falls to 0 and so to the default.
  switch (number >= 1 && number < 4 ? static_cast<int>(number) : 0) {
    case 1:
      m_billMandatory = 6;
      break;
    case 2:
      m_billMandatory = 5;
      break;
    case 3:
      m_billMandatory = 3;
      break;
    default:
      break;
  }
  const auto mandatory = static_cast<std::size_t>(m_billMandatory);
  // The size is compared first so that the message text is put together only for a line that is
  // too short.
  if (fields.size() < mandatory &&
      !run.enoughFields(fields, mandatory, false,
                        "Die ersten " + std::to_string(m_billMandatory) + " Felder in Satzart M sind Muss-Felder !")) {
    return;
  }
  // With 3 mandatory fields there is no quantity: 0 is stored without a note. For the longer forms
  // a quantity of 0 is noted through the host, and the line is stored all the same.
  const bool withQuantity = m_billMandatory > 3;
  const double quantity = withQuantity ? val(field(fields, f::kQuantity)) : 0;
  if (withQuantity && quantity == 0) {
    run.host().SCHREIBPROT(alltrim(field(fields, f::kNumber)) + ", Satzart M, Verknüpfung mit Menge " +
                           alltrim(field(fields, f::kQuantity)) + "\r\n");
  }
  dbf::Table& lines = *run.context().tables.M_Server;
  const BillLines::Shared shared{m_positionNumber, m_positionIln, m_positionRunning, m_catalogue};
  const BillLines::Line line{kind, field(fields, f::kNumber), quantity};
  if (!run.written(m_billLines.append(lines, shared, line))) return;
  ++m_billCount;
  dbf::Status quantityWritten;
  // put() returns the result for the row and hands back the quantity's own status apart from it. A
  // quantity too large for its field thus costs that number and not the whole bill line. The 6 has
  // to stay the place of the quantity in kBillFields.
  if (run.written(m_billLines.put(lines, m_billFields, shared, line, quantityWritten))) {
    numberWritten(run, quantityWritten, m_billFields.name(6), quantity);
  }
}

void Zvehnorm2000Records::quotation(ImportRun& run, const StringList& fields) {
  namespace f = format::quotation;
  if (!run.enoughFields(fields, f::kFieldCount, true, "3 Felder in Satzart N sind Muss-Felder !", "es wurden ")) return;
  bookQuotation(run, ROH_TXT(field(fields, f::kKind)), MLE_NULL(field(fields, f::kBasis)), false);
  // The reload has to come after the booking, or it would miss the quotation just booked.
  reloadQuotations(run);
}

void Zvehnorm2000Records::bookValues(ImportRun& run, const StringList& fields) {
  namespace f = format::book;
  if (!run.enoughFields(fields, f::kMandatory, false, "Die ersten 3 Felder in Satzart P sind Muss-Felder !")) return;
  dbf::Table& qor = *run.context().tables.H_Server;
  const auto& h = m_headFields;
  const double time = val(field(fields, f::kTime));
  // AE is kept in hundredths of an hour. Unit "1" is stored as given; any other unit is converted,
  // so 45 becomes 45 * 100 / 60 = 75 and 20 becomes 33.33.
  putNumber(run, qor, h, 6, field(fields, f::kTimeUnit) == "1" ? time : round(time * 100 / 60, 2));
  // A filled material field goes before the alternative one, which is used if the first is blank.
  // If the record ends before both, MAT is not written.
  if (fields.size() >= f::kMaterial && !alltrimView(field(fields, f::kMaterial)).empty()) {
    putNumber(run, qor, h, 7, val(field(fields, f::kMaterial)));
  } else if (fields.size() >= f::kMaterialAlternative) {
    putNumber(run, qor, h, 7, val(field(fields, f::kMaterialAlternative)));
  }
  if (fields.size() == f::kBase) putNumber(run, qor, h, 8, val(field(fields, f::kBase)));
}

void Zvehnorm2000Records::name(ImportRun& run, const StringList& fields) {
  namespace f = format::name;
  if (!run.enoughFields(fields, f::kMandatory, false, "Die ersten 2 Felder in Satzart S sind Muss-Felder !")) return;
  const std::string& text = field(fields, f::kText);
  // The field count decides the meaning: three fields name a chapter or group, any other count
  // puts the text into INFO of the current position. For number "0102030", level 1 gives group
  // "01" and level 2 gives "01020"; other levels are passed over.
  if (fields.size() != 3) {
    run.written(run.context().tables.H_Server->putString(m_headFields[9], text));
    return;
  }
  const std::string& level = field(fields, f::kLevel);
  std::string group;
  if (level == "1") {
    group = left(m_positionNumber, 2);
  } else if (level == "2") {
    group = left(m_positionNumber, 5);
  } else {
    return;
  }
  dbf::Table& groups = *run.context().tables.G_Server;
  bool found = false;
  // The padding to 5 keeps levels apart in the partial search: "01" is sought with three blanks
  // and so does not hit "01020". A group already present keeps its first name.
  if (!run.written(groups.seek(padr(group, 5), dbf::SeekMode::Partial, found)) || found) return;
  run.written(groups.appendBlank()) && run.written(groups.putString("GR", group)) &&
      run.written(groups.putString("BEZ", text));
}

void Zvehnorm2000Records::rawSlot(ImportRun& run, const StringList& fields) {
  namespace f = format::slot;
  if (!run.enoughFields(fields, f::kMandatory, false, "Die ersten 2 Felder in Satzart Z sind Muss-Felder !")) return;
  dbf::Table& qor = *run.context().tables.H_Server;
  const auto& r = m_rawFields;
  // The first slot with a blank kind takes the record; if all four are filled, it is passed over
  // without a message. Each slot spans four entries of m_rawFields, so slot 1 starts at index 4
  // with ROHART2 and ends at 7 with ROHKORR2.
  for (std::size_t slot = 0; slot < 4; ++slot) {
    std::string_view kind;
    std::string scratch;
    if (!run.written(qor.getBytes(r[4 * slot], kind, scratch))) return;
    if (kind.find_first_not_of(' ') != std::string_view::npos) continue;
    // The kind is written first because it alone marks a slot as taken. Basis and correction are
    // written only if the record is long enough to have them, and a failed write stops the rest.
    run.written(qor.putString(r[4 * slot], ROH_TXT(field(fields, f::kKind)))) &&
        run.written(qor.putString(r[4 * slot + 1], MLE_NULL(field(fields, f::kWeight)))) &&
        (fields.size() <= 3 || run.written(qor.putString(r[4 * slot + 2], MLE_NULL(field(fields, f::kBasis))))) &&
        (fields.size() <= 4 || run.written(qor.putString(r[4 * slot + 3], MLE_NULL(field(fields, f::kCorrection)))));
    return;
  }
}

}  // namespace common::import
