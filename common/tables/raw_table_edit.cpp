/*
 * Moves a single field between its stored form and the text a user types, and appends or deletes
 * records. putFieldText parses the text first, then positions the table, locks, writes and
 * unlocks; each parser answers nothing for a text that does not fit, and the optional that was
 * filled chooses the put call. The functions keep no state of their own. What they share is the
 * record pointer of the table passed in, which they move and do not put back.
 */
#include "common/tables/raw_table_edit.h"

#include <cctype>
#include <optional>

#include "common/strings/date.h"
#include "common/files/dos_error_box.h"
#include "common/strings/number_text.h"
#include "common/files/record_locks.h"
#include "common/strings/text.h"
#include "platform/dos_error.h"

namespace common {
namespace {

constexpr const char* kErrorCaption = "Fehler";

// A number with an optional sign and one decimal comma or point; nothing for anything else.
std::optional<double> parseNumber(std::string_view text) {
  const std::string trimmed = alltrim(text);
  if (trimmed.empty()) return 0.0;
  std::size_t i = (trimmed[0] == '-' || trimmed[0] == '+') ? 1 : 0;
  bool digits = false;
  bool separator = false;
  for (; i < trimmed.size(); ++i) {
    const char c = trimmed[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits = true;
    } else if ((c == ',' || c == '.') && !separator) {
      separator = true;
    } else {
      return std::nullopt;
    }
  }
  // A sign or separator alone, such as "-" or ",", has no digit and is refused. "-12,5" passes,
  // while "1.234,5" has already failed at its second separator.
  if (!digits) return std::nullopt;
  return val(trimmed);
}

// The optional tells whether the text fits; the string inside is the date in compact form. An
// empty string is thus a valid answer, the empty date, and not a refusal.
std::optional<std::string> parseDate(std::string_view text) {
  const std::string trimmed = alltrim(text);
  // A blank mask "  .  .    " trims to ".  .", so it counts as the empty date instead of a wrong
  // one.
  if (trimmed.empty() || trimmed == ".  ." || trimmed == "..") return std::string();
  const Date date = Date::fromText(trimmed);
  if (date.empty()) return std::nullopt;
  return date.compact();
}

std::optional<bool> parseLogical(std::string_view text) {
  const std::string trimmed = upper(alltrim(text));
  if (trimmed.empty() || trimmed == "F" || trimmed == "N") return false;
  if (trimmed == "T" || trimmed == "J" || trimmed == "Y") return true;
  return std::nullopt;
}

void tellDoesNotFit(Prompter& owner, const dbf::FieldDescriptor& field, std::string_view text) {
  owner.information("Eingabe", "Der Inhalt\r\n" + std::string(text) + "\r\npasst nicht in das Feld " + field.name +
                                   " (Typ " + std::string(1, field.type) + ").");
}

void tellFailure(Prompter& owner, const dbf::Table& table, const dbf::Status& status) {
  const std::string title = "Der Datensatz konnte nicht geschrieben werden !";
  if (status.osError() != 0) {
    DOS_ERRORBOX(owner, platform::dosErrorCode(status.osError()), table.path().string(), title);
  } else {
    owner.error(kErrorCaption, title + "\r\n" + table.path().string());
  }
}

}  // namespace

std::string editableText(dbf::Table& table, std::uint32_t recno, std::size_t field) {
  if (field >= table.structure().size() || !table.goTo(recno) || table.eof()) return {};
  std::string text;
  switch (table.structure()[field].type) {
    case 'D': {
      if (!table.getDate(field, text)) return {};
      return text.empty() ? std::string() : Date::fromCompact(text).text();
    }
    case 'L': {
      bool value = false;
      // The raw text is looked at first because a blank logical field is shown as "", and the bool
      // of getLogical could not tell it from false.
      if (!table.getString(field, text)) return {};
      if (alltrim(text).empty()) return {};
      if (!table.getLogical(field, value)) return {};
      return value ? "T" : "F";
    }
    case 'M':
      return table.getMemo(field, text) ? text : std::string();
    case 'C':
      return table.getString(field, text) ? rtrim(text) : std::string();
    default:
      return table.getString(field, text) ? alltrim(text) : std::string();
  }
}

bool putFieldText(Prompter& owner, Context& context, dbf::Table& table, std::uint32_t recno, std::size_t field,
                  std::string_view text) {
  if (field >= table.structure().size()) return false;
  const dbf::FieldDescriptor& descriptor = table.structure()[field];
  const char type = descriptor.type;
  std::optional<double> number;
  std::optional<std::string> date;
  std::optional<bool> logical;
  bool fits = true;
  if (type == 'N' || type == 'F') fits = (number = parseNumber(text)).has_value();
  if (type == 'D') fits = (date = parseDate(text)).has_value();
  if (type == 'L') fits = (logical = parseLogical(text)).has_value();
  if (!fits) {
    tellDoesNotFit(owner, descriptor, text);
    return false;
  }

  if (!table.goTo(recno) || table.eof()) return false;
  if (!LOCK(owner, context.waiter(), &table, "R")) return false;
  dbf::Status status;
  // Being filled decides here, not the content: "N" in an L field gives a filled false and still
  // reaches putLogical. C and M fields fill none of the three and fall through to putString.
  if (number) status = table.putNumber(field, *number);
  else if (date) status = table.putDate(field, *date);
  else if (logical) status = table.putLogical(field, *logical);
  else status = table.putString(field, text);
  if (!status) {
    table.unlock();
    // The table can still refuse a value that parsed. Invalid is therefore told as a text that
    // does not fit, every other kind as a failed write.
    if (status.kind() == dbf::StatusKind::Invalid) tellDoesNotFit(owner, descriptor, text);
    else tellFailure(owner, table, status);
    return false;
  }
  // The result of unlock counts as well: success is reported only when both the write and the
  // release went through.
  status = table.unlock();
  if (!status) tellFailure(owner, table, status);
  return bool(status);
}

std::uint32_t appendRecord(Prompter& owner, Context& context, dbf::Table& table) {
  if (!ADD_REC(owner, context.waiter(), &table)) return 0;
  const std::uint32_t recno = table.recno();
  if (const dbf::Status status = table.commit(); !status) {
    tellFailure(owner, table, status);
    return 0;
  }
  return recno;
}

bool deleteRecord(Prompter& owner, Context& context, dbf::Table& table, std::uint32_t recno) {
  if (!table.goTo(recno) || table.eof()) return false;
  if (!LOCK(owner, context.waiter(), &table, "R")) return false;
  dbf::Status status = table.deleteRecord();
  // After a failed deletion the lock is still released, but the result of that release is dropped
  // so that the box tells the first error.
  if (status) status = table.unlock();
  else table.unlock();
  if (!status) tellFailure(owner, table, status);
  return bool(status);
}

}  // namespace common
