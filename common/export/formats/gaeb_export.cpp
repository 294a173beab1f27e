/*
 * Supplies what the GAEB writers share: the page's choices, the split of position numbers into
 * levels, the catalogue lookup, the price values and the gathering of output bytes. SORT2GAEB must
 * run before the first position, as it replaces D_Server by a sorted copy with equal numbers
 * merged. For each row, currentProjectLine reads the fields, and positionOutline joins them with
 * the catalogue texts and compares the number with CPOSNR to find where areas end and begin;
 * gaebItem adds the values as text. The functions read CPOSNR but leave it to the writers to
 * advance it.
 */
#include "common/export/formats/gaeb_export.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/domain/pre_text_table.h"
#include "common/domain/units.h"
#include "common/domain/text_markup.h"
#include "common/norm/gaeb_text.h"
#include "common/norm/gaebxml_format.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_sort.h"
#include "platform/file_lookup.h"

namespace common::exports::gaeb {

namespace {

using norm::gaeb::KOMMA2PUNKT;

// Indexed by a button's offset in its group, so the order here must match the order of the
// buttons.
constexpr int kPhases[] = {81, 83, 84, 86};

struct ButtonGroup {
  int firstButton;
  GaebFormat format;
};
constexpr ButtonGroup kButtonGroups[] = {{6, GaebFormat::Gaeb90}, {11, GaebFormat::Gaeb2000}, {21, GaebFormat::Xml}};

// Reads of one row are chained through ok: after the first failure the later ones are skipped, and
// the caller tests ok once at the end.
std::string field(const dbf::Table& table, std::string_view name, bool& ok) {
  std::string value;
  ok = ok && table.getString(name, value).isOk();
  return value;
}

double number(const dbf::Table& table, std::string_view name, bool& ok) {
  double value = 0;
  ok = ok && table.getNumber(name, value).isOk();
  return value;
}

// Yields 0 for a position past the end or a character that is no digit, so a short pattern gives
// levels of length 0.
std::size_t digit(std::string_view pattern, std::size_t at) {
  return at < pattern.size() && pattern[at] >= '0' && pattern[at] <= '9' ? static_cast<std::size_t>(pattern[at] - '0')
                                                                       : 0;
}

// start counts from 0, while substr counts from 1.
std::string part(std::string_view text, std::size_t start, std::size_t count) {
  return substr(text, static_cast<long>(start) + 1, static_cast<long>(count));
}

constexpr std::string_view kSortNotice =
    "für die korrekte Reihenfolge der Ordnungszahlen und zur Vermeidung von Dubletten in GAEB-Dateien wird die "
    "Projekt-Datei nach Positionsnummern sortiert und die Mengen werden kumuliert.";

// Adds the quantity of every row to the first row of its run of equal numbers and marks the added rows
// deleted; packs when a row is marked deleted. False when a row cannot be read or a sum does not fit MENGE.
bool cumulate(dbf::Table& copy) {
  // One entry for the first row of each run; added tells whether its sum differs from what the
  // table holds and must be written.
  struct Row {
    std::uint32_t recno;
    double quantity;
    bool added;
  };
  std::vector<Row> references;
  std::vector<std::uint32_t> added;
  std::string reference;
  bool haveReference = false;
  std::uint32_t visible = 0;
  if (!copy.goTop().isOk()) return false;
  for (; !copy.eof(); copy.skip(), ++visible) {
    bool ok = true;
    const std::string lineNumber = field(copy, "LPOSNR", ok);
    const double quantity = number(copy, "MENGE", ok);
    if (!ok) return false;
    // Skipped before the comparison, so head-text rows neither take part in a sum nor become the
    // reference of a run.
    if (startsWith(alltrim(lineNumber), "*T")) continue;
    // Only neighbouring rows are compared, which is why the table has to be sorted on LPOSNR
    // beforehand.
    if (haveReference && lineNumber == reference) {
      references.back().quantity += quantity;
      references.back().added = true;
      added.push_back(copy.recno());
    } else {
      reference = lineNumber;
      haveReference = true;
      references.push_back({copy.recno(), quantity, false});
    }
  }
  for (const Row& row : references) {
    if (row.added && (!copy.goTo(row.recno).isOk() || !copy.putNumber("MENGE", row.quantity).isOk())) return false;
  }
  for (std::uint32_t recno : added) {
    if (!copy.goTo(recno).isOk() || !copy.deleteRecord().isOk()) return false;
  }
  // A walk that met fewer rows than recordCount shows that hidden deleted rows exist, so the pack
  // runs for them too. It comes last because packing renumbers the records and would make the
  // gathered record numbers useless.
  const bool anyDeleted = !added.empty() || visible != copy.recordCount();
  return (!anyDeleted || copy.pack().isOk()) && copy.goTop().isOk();
}

// StLNo holds digits only, at most 17 of them: the ordinal number when it fits, else nothing.
std::string xmlStandardNumber(const std::string& ordinal) {
  const bool digits = !ordinal.empty() && std::all_of(ordinal.begin(), ordinal.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
  return digits && ordinal.size() <= norm::gaebxml::kStandardNumberDigits ? ordinal : std::string();
}

}  // namespace

GaebChoice gaebChoice(const ConverterState& state) {
  for (const ButtonGroup& group : kButtonGroups) {
    for (int i = 0; i < 4; ++i) {
      // Example: button 13 is offset 2 in the group that starts at 11, which gives GAEB 2000 and
      // phase 84.
      if (state.button(group.firstButton + i)) return {group.format, kPhases[i]};
    }
  }
  return {};
}

GaebOptions gaebOptions(const ConverterState& state) {
  GaebOptions options;
  options.positions = state.checkBox(2);
  options.noHeadings = state.checkBox(10);
  options.quantityOne = state.checkBox(11);
  options.standardNumber = state.checkBox(12);
  options.numberInTexts = state.checkBox(13);
  options.shortFromInfo = state.checkBox(15);
  options.hints = state.checkBox(21);
  options.suppressBlanks = state.suppressBlanks;
  return options;
}

OutlineLevels outlineLevels(std::string_view pattern) { return {digit(pattern, 0), digit(pattern, 1), digit(pattern, 2)}; }

std::string ordinalNumber(std::string_view dottedNumber) { return strtran(alltrim(dottedNumber), ".", ""); }

// Chapter and group are counted from the left, the item from the right. With levels 2, 2, 4
// "01020003" splits into "01", "02" and "0003"; in a longer number the characters between group
// and item belong to no part.
OrdinalParts ordinalParts(std::string_view ordinal, const OutlineLevels& levels) {
  return {part(ordinal, 0, levels.chapter), part(ordinal, levels.chapter, levels.group),
          right(ordinal, static_cast<long>(levels.item))};
}

namespace {

// A new chapter forces a new group even when the group parts are equal: going from "0102…" to
// "0202…" begins both. Without a previous position both begin whatever the parts are.
OutlineChange changeBetween(const OrdinalParts& before, const OrdinalParts& now, bool previous) {
  OutlineChange change;
  change.previous = previous;
  change.chapter = !change.previous || before.chapter != now.chapter;
  change.group = change.chapter || before.group != now.group;
  return change;
}

}  // namespace

// Makes the same decision as positionOutline, for callers that hold only the two numbers and not
// their parts.
OutlineChange outlineChange(std::string_view previousOrdinal, std::string_view ordinal, const OutlineLevels& levels) {
  return changeBetween(ordinalParts(previousOrdinal, levels), ordinalParts(ordinal, levels), val(previousOrdinal) > 0);
}

std::string headingName(dbf::Table* groups, std::string_view key, HeadingKind kind, bool emptyAsUnknown) {
  std::string name = kind == HeadingKind::Chapter ? "Neues Kapitel" : "Neue Gruppe";
  bool found = false;
  // The seek moves the record pointer of the shared group table. When it finds nothing, the
  // default name set above remains.
  if (groups != nullptr && groups->isOpen() && groups->seek(key, dbf::SeekMode::Partial, found).isOk() && found) {
    bool ok = true;
    name = alltrim(field(*groups, "BEZ", ok));
    if (name.empty() && emptyAsUnknown) name = "k.A.";
  }
  return name;
}

// The blanks keep the partial seek from stopping at a group row: "01" with three blanks does not
// match a key such as "01.02". With a group length of 2 both variants give the same key; with 3
// GAEB 2000 uses four blanks.
std::string chapterKey(GaebFormat format, std::string_view ordinal, const OutlineLevels& levels) {
  const std::size_t blanks = format == GaebFormat::Gaeb2000 ? levels.group + 1 : 3;
  return part(ordinal, 0, levels.chapter) + std::string(blanks, ' ');
}

// For levels 2, 2 and number "01.02.0003" both ways give "01.02". They differ when the catalogue
// number has its dots elsewhere, because only the second way keeps them as they stand.
std::string groupKey(GaebFormat format, std::string_view ordinal, std::string_view dottedNumber,
                     const OutlineLevels& levels) {
  if (format == GaebFormat::Gaeb90) {
    return part(ordinal, 0, levels.chapter) + "." + part(ordinal, levels.chapter, levels.group);
  }
  return part(alltrim(dottedNumber), 0, levels.chapter + levels.group + 1);
}

HeadingNames headingNames(const Context& context, GaebFormat format, std::string_view ordinal,
                          std::string_view dottedNumber, const OutlineLevels& levels, const OutlineChange& change) {
  dbf::Table* groups = context.tables.G_Server.get();
  const bool emptyAsUnknown = format != GaebFormat::Gaeb90;
  HeadingNames names;
  if (change.chapter) {
    names.chapter = headingName(groups, chapterKey(format, ordinal, levels), HeadingKind::Chapter, emptyAsUnknown);
  }
  if (change.group) {
    names.group =
        headingName(groups, groupKey(format, ordinal, dottedNumber, levels), HeadingKind::Group, emptyAsUnknown);
  }
  return names;
}

std::optional<GaebPosition> findPosition(Context& context, std::string_view projectNumber, const GaebOptions& options) {
  dbf::Table* catalogue = context.tables.H_Server.get();
  bool found = false;
  if (catalogue == nullptr || !catalogue->isOpen() ||
      !catalogue->seek(alltrim(projectNumber), dbf::SeekMode::Partial, found).isOk() || !found) {
    return std::nullopt;
  }
  bool ok = true;
  GaebPosition position;
  // From here on the number is the catalogue's own, which can be longer than the project number,
  // since the partial seek accepts any key that begins with it.
  position.number = alltrim(field(*catalogue, "LPOSNR", ok));
  position.unitCode = alltrim(field(*catalogue, "MEH", ok));
  if (position.unitCode.empty()) position.unitCode = "01";
  position.shortText = alltrim(field(*catalogue, options.shortFromInfo ? "INFO" : "KNOTIZ", ok));
  const std::string longText = DELTAGS(alltrim(field(*catalogue, "PNOTIZ", ok)), options.hints, HintPrefix::EveryBlock);
  // The catalogue fields are tested together here, before the pre-text search, so no position with
  // a missing field is returned.
  if (!ok) return std::nullopt;
  const std::string preText = VORTEXTSUCHE(*catalogue, context.tables.VT_Server.get(), context.switches.preText,
                                           options.hints, false, HintPrefix::EveryBlock);
  // The line break is added even when there is no pre-text; the long text then begins with CR LF.
  position.longText = preText + "\r\n" + longText;
  if (options.numberInTexts) {
    const std::string mark = "[" + position.number + "] ";
    position.shortText = mark + position.shortText;
    position.longText = mark + position.longText;
  }
  return position;
}

bool readProjectLine(const dbf::Table& project, ProjectLine& line) {
  bool ok = true;
  line.number = field(project, "LPOSNR", ok);
  line.quantity = number(project, "MENGE", ok);
  line.minutes = number(project, "AE60", ok);
  line.material = number(project, "MAT", ok);
  line.surchargePercent = number(project, "MATPROZ", ok);
  line.wagePerHour = number(project, "LOHNSTD", ok);
  return ok;
}

bool currentProjectLine(const Context& context, ProjectLine& line) {
  return SERVER_OK(context.tables.D_Server) && readProjectLine(*context.tables.D_Server, line);
}

// Each amount is rounded before the next one uses it, so the parts add up to the unit price.
// Example: MAT 3.33 with 10 % gives 3.33 + 0.33 = 3.66; 7 minutes at LOHNSTD 48 give 0.80 × 7 =
// 5.60; the unit price is 9.26 and, for quantity 3, the total 27.78. The quantity itself is not
// rounded.
PositionValues positionValues(const ProjectLine& line, bool quantityOne, double firstWageRate) {
  PositionValues values;
  values.quantity = quantityOne ? 1 : line.quantity;
  values.time = round(line.minutes, 2);
  const double material = round(line.material, 2);
  values.materialPart = material + round(material * line.surchargePercent / 100, 2);
  const double perMinute = (line.wagePerHour != 0 ? line.wagePerHour : firstWageRate) / 60;
  values.wagePart = round(perMinute * values.time, 2);
  values.unitPrice = values.materialPart + values.wagePart;
  values.total = round(values.unitPrice * values.quantity, 2);
  return values;
}

double firstWageRate(const GlobalSettings& settings) { return val(settings.LOHN1); }

bool positionOutline(Context& context, const ConverterState& state, const ProjectLine& line, GaebFormat format,
                     norm::gaeb::GaebOutline& outline) {
  GaebOptions options = gaebOptions(state);
  // Cleared before findPosition, which would otherwise put the number in front of both GAEB 90
  // texts.
  options.numberInTexts = options.numberInTexts && format != GaebFormat::Gaeb90;
  std::optional<GaebPosition> position = findPosition(context, line.number, options);
  if (!position) return false;

  const OutlineLevels levels = outlineLevels(context.edition.POSNR_SCHEMA);
  const std::string ordinal = ordinalNumber(position->number);
  OrdinalParts parts = ordinalParts(ordinal, levels);
  OrdinalParts previous = ordinalParts(state.CPOSNR, levels);
  // Needs both sets of parts complete, so it must stay ahead of the moves below that empty them.
  const OutlineChange change = changeBetween(previous, parts, val(state.CPOSNR) > 0);
  outline.phase = gaebChoice(state).phase;
  outline.ordinal = ordinal;
  outline.chapterPart = std::move(parts.chapter);
  outline.groupPart = std::move(parts.group);
  outline.itemPart = std::move(parts.item);
  outline.previousChapterPart = std::move(previous.chapter);
  outline.previousGroupPart = std::move(previous.group);
  outline.previous = change.previous;
  outline.newChapter = change.chapter;
  outline.newGroup = change.group;
  // Still reads position->number for the group key and so has to run before that string is moved
  // into the outline.
  HeadingNames names = headingNames(context, format, ordinal, position->number, levels, change);
  outline.chapterName = std::move(names.chapter);
  outline.groupName = std::move(names.group);
  outline.unit = EXMENGENEINHEIT(position->unitCode, false, UnitCodes::Converter);
  outline.number = std::move(position->number);
  outline.shortText = std::move(position->shortText);
  outline.longText = std::move(position->longText);
  return true;
}

std::optional<norm::gaeb::GaebItem> gaebItem(Context& context, const ConverterState& state, const ProjectLine& line,
                                             GaebFormat format) {
  norm::gaeb::GaebItem item;
  // Fills the outline half of the item first; the standard number below is taken from its ordinal
  // and number.
  if (!positionOutline(context, state, line, format, item)) return std::nullopt;
  const GaebOptions options = gaebOptions(state);
  if (options.standardNumber) {
    item.standardNumber = format == GaebFormat::Xml ? xmlStandardNumber(item.ordinal) : item.number;
  }
  const PositionValues values = positionValues(line, options.quantityOne, firstWageRate(context.settings));
  item.quantity = KOMMA2PUNKT(values.quantity, 3);
  item.unitPrice = KOMMA2PUNKT(values.unitPrice);
  item.materialPart = KOMMA2PUNKT(values.materialPart);
  item.wagePart = KOMMA2PUNKT(values.wagePart);
  item.total = KOMMA2PUNKT(values.total);
  item.time = KOMMA2PUNKT(values.time);
  // The total is kept as a number beside its text form, so it can be used without parsing the text
  // again.
  item.totalValue = values.total;
  return item;
}

bool SORT2GAEB(Prompter& owner, Context& context) {
  owner.information("Hinweis", std::string(kSortNotice));
  // A reference to the context's own table object: assigning to it below switches every reader of
  // D_Server to the copy.
  TableObject& project = context.tables.D_Server;
  if (!SERVER_OK(project)) return false;
  const std::filesystem::path copy = context.folders.temp / "TEMP.DBF";
  std::error_code ignored;
  if (platform::fileExists(copy)) platform::eraseFile(copy, ignored);
  // A failed sort returns with the original project table still open as D_Server; after the close
  // below, a failure no longer leaves it there.
  if (!sortIntoFile(*project, "LPOSNR", false, copy)) return false;
  CLOSE_SERVER(owner, project);
  project = OPEN_SERVER(owner, context, copy, false);
  return SERVER_OK(project) && cumulate(*project);
}

// Holds bytes for one file at a time, told apart by address. When another file is put, the bytes
// of the previous one are flushed first, because emplace discards the old buffer; if that flush
// fails, the new bytes are not taken.
bool GaebWriter::put(platform::RecordFile& file, std::string_view bytes) {
  if (!m_pending || &m_pending->file() != &file) {
    if (!flush()) return false;
    m_pending.emplace(m_run.owner, m_run.context, file, PendingBytes::kBlockBytes);
  }
  return m_pending->add(bytes);
}

// Succeeds when nothing was ever put, so a run without output can still be closed.
bool GaebWriter::flush() { return !m_pending || m_pending->flush(); }

}  // namespace common::exports::gaeb
