/*
 * Loads and stores the four kinds of text of a catalogue position, for the current record or for a
 * run of positions. The kind picks the field, the time stamp field and the typing limit. The
 * functions work on the current record of H_Server, so those that move it note the record number
 * and return to it. Saving goes through one helper that takes the file lock, writes, commits and
 * unlocks; a changed pre-text can also reach its own record in VT_Server.
 */
#include "common/texts/text_save.h"

#include <algorithm>
#include <cstdio>

#include "common/domain/pre_text_table.h"
#include "common/files/record_locks.h"
#include "common/position/position_entry.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"

namespace common::texts {
namespace {

std::string number(const dbf::Table& table) { return rtrim(fieldText(table, "LPOSNR")); }

std::string rawPreText(Context& context) {
  return VORTEXTSUCHE(*context.tables.H_Server, context.tables.VT_Server.get(), context.switches.preText, false, true);
}

// The pre-text record the position's Vortext comes from, current in VT_Server; false when the text comes
// from the position's NOTIZ.
bool findPreTextRecord(Context& context) {
  dbf::Table* preTexts = context.tables.VT_Server.get();
  if (!context.switches.preText || !preTexts || !preTexts->isOpen()) return false;
  const std::string key = alltrim(fieldText(*context.tables.H_Server, "METAVTNR"));
  // Only a number with exactly two dots is looked up; an empty one or one with a single dot counts
  // as not found. A successful seek moves VT_Server, and saveCurrent then writes to that record.
  if (std::count(key.begin(), key.end(), '.') != 2) return false;
  return seekKey(preTexts, key);
}

std::string today(const std::tm& time) { return timeStamp(time).substr(0, 8); }

// Writes while the table is file-locked; the lock is released afterwards.
template <class Write>
bool underFileLock(Prompter& owner, Context& context, dbf::Table* table, Write write) {
  // A refused lock returns false before write is called. The commit comes before the unlock, so
  // the changes are written out before another program can get the lock.
  if (!LOCK(owner, context.waiter(), table, "F")) return false;
  write(*table);
  table->commit();
  table->unlock();
  return true;
}

}  // namespace

TextKind textKindOf(char letter) {
  switch (letter) {
    case 'I': return TextKind::Info;
    case 'K': return TextKind::Short;
    case 'V': return TextKind::PreText;
    // Every other letter, a small one too, means the position text.
    default: return TextKind::Position;
  }
}

const char* captionPart(TextKind kind) {
  switch (kind) {
    case TextKind::Info: return " Infotext";
    case TextKind::Short: return " Kurztext";
    case TextKind::PreText: return " Vortext";
    case TextKind::Position: return " Positionstext";
  }
  return "";
}

int typingLimit(TextKind kind) {
  // The limits 20 and 240 are repeated in saveCurrent, which cuts longer texts; change both places
  // together.
  if (kind == TextKind::Info) return 20;
  if (kind == TextKind::Short) return 240;
  return 8000;
}

const char* textField(TextKind kind) {
  switch (kind) {
    case TextKind::Info: return "INFO";
    case TextKind::Short: return "KNOTIZ";
    case TextKind::PreText: return "NOTIZ";
    case TextKind::Position: return "PNOTIZ";
  }
  return "PNOTIZ";
}

void putText(dbf::Table& table, TextKind kind, const std::string& text) {
  if (kind == TextKind::Info) {
    // The Infotext is written as a character field, the other three kinds as memo fields.
    table.putString(textField(kind), text);
  } else {
    table.putMemo(textField(kind), text);
  }
}

const char* stampField(TextKind kind) {
  switch (kind) {
    case TextKind::Info: return "INFO_DAT";
    case TextKind::Short: return "KNOTIZ_DAT";
    case TextKind::PreText: return "NOTIZ_DAT";
    case TextKind::Position: return "PNOTIZ_DAT";
  }
  return "";
}

std::string loadText(Context& context, TextKind kind) {
  // The pre-text is searched through VORTEXTSUCHE and not simply read from NOTIZ; it comes back as
  // found, without the rtrim of the other kinds.
  if (kind == TextKind::PreText) return rawPreText(context);
  return rtrim(fieldText(*context.tables.H_Server, textField(kind)));
}

std::string rangeEndPreset(Context& context, TextKind kind) {
  dbf::Table& positions = *context.tables.H_Server;
  if (kind == TextKind::Position) return strtran(number(positions), ".", "");
  if (kind != TextKind::PreText) return "";
  const std::uint32_t current = positions.recno();
  const std::string preText = rawPreText(context);
  while (!positions.eof() && rawPreText(context) == preText) positions.skip(1);
  // The loop stops one record behind the last position with the same pre-text, hence the step
  // back. If 01.02.03 and 01.02.04 share it and 01.02.05 does not, the result is "010204".
  positions.skip(-1);
  const std::string last = strtran(number(positions), ".", "");
  positions.goTo(current);
  return last;
}

std::string composeRangeEnd(const std::string& digits, const std::string& scheme) {
  // Puts back the dots that rangeEndPreset takes out; an edition without a scheme uses "222".
  return insertPositionDots(digits, scheme.empty() ? "222" : scheme);
}

std::string timeStamp(const std::tm& time) {
  char stamp[16];
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 give "202401". The 14 digits and the
  // closing null fit into the 16 bytes, and today() relies on the first eight being the date.
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", time.tm_year + 1900, time.tm_mon + 1, time.tm_mday,
                time.tm_hour, time.tm_min, time.tm_sec);
  return stamp;
}

std::tm localNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

bool saveCurrent(Prompter& owner, Context& context, TextKind kind, const std::string& text, const std::string& vuze,
                 const std::tm& now) {
  dbf::Table* positions = context.tables.H_Server.get();
  return underFileLock(owner, context, positions, [&](dbf::Table& table) {
    std::string t = text;
    // Cuts before anything is written: 21 characters are stored as the first 20, and the user is
    // told.
    if (kind == TextKind::Info && len(t) > 20) {
      t = left(t, 20);
      owner.information("Hinweis zum Infotext", "Die Textlänge wurde auf 20 Zeichen gekürzt !");
    }
    if (kind == TextKind::Short && len(t) > 240) {
      t = left(t, 240);
      owner.information("Hinweis zum Kurztext", "Die Textlänge wurde auf 240 Zeichen gekürzt !");
    }
    // The record is looked up by the METAVTNR still stored in the position, because a new vuze is
    // written only further down. If the lock on VT_Server is refused, that record stays as it was
    // and the position is still saved.
    if (kind == TextKind::PreText && findPreTextRecord(context)) {
      underFileLock(owner, context, context.tables.VT_Server.get(), [&](dbf::Table& preTexts) {
        preTexts.putMemo("VT_BEZ", t);
        preTexts.putDate("DATUM", today(now));
      });
    }
    putText(table, kind, t);
    table.putString(stampField(kind), timeStamp(now));
    // The stored number is trimmed before the comparison, vuze is not, so blanks around vuze count
    // as a change.
    if (kind == TextKind::PreText && vuze != alltrim(fieldText(table, "METAVTNR"))) {
      owner.information("Hinweis",
                        "Die VUZE-Vortextnummer wird nur für diese eine Leistungsposition geändert.\r\n"
                        "Trotzt gleicher Vortexte in Folge kann die Vortextnummer von Position zu Position variieren.\r\n"
                        "Sie müssen jede Leistung mit zu ändernder Vortextnummer einzeln aufrufen.");
      table.putString("METAVTNR", vuze);
    }
  });
}

RangeStep saveRange(Prompter& owner, Context& context, TextKind kind, const std::string& text, std::string vuze,
               const std::string& rangeDigits, const TextFormOptions& options, const std::tm& now) {
  dbf::Table& positions = *context.tables.H_Server;
  const std::string r = number(positions);
  const std::string v = composeRangeEnd(rangeDigits, context.edition.POSNR_SCHEMA);
  // The numbers are compared as text, which follows their order only while their parts have equal
  // width. An end equal to the start is no range, and nothing is written.
  if (v == r) return RangeStep::None;
  if (r > v) {
    owner.information("Nummernkreis", "Start-Nummer ist größer als die End-Nummer !");
    return RangeStep::Stopped;
  }
  const std::uint32_t current = positions.recno();
  const bool found = seekKey(&positions, v);
  // The seek has moved the table, so it must return to the start record before the walk below, and
  // also before the early return.
  positions.goTo(current);
  if (!found) {
    owner.information("Textübernahme", "Kann die eingegebene End-Positionsnummer nicht finden !");
    return RangeStep::Stopped;
  }
  const bool maintainer = context.settings.maintainerMode;
  underFileLock(owner, context, &positions, [&](dbf::Table& table) {
    // Starts with the current record itself and ends at the first number outside the range, so the
    // table has to be in the order of the numbers.
    for (; !table.eof(); table.skip(1)) {
      const std::string at = number(table);
      if (at < r || at > v) break;
      if (kind == TextKind::PreText) {
        table.putMemo("NOTIZ", text);
        table.putString("NOTIZ_DAT", timeStamp(now));
        const std::string own = alltrim(fieldText(table, "METAVTNR"));
        // With vuze "012.03.04", a position whose own number is shorter than 9 characters receives
        // it. One with "012.03.05" keeps its number, the user is told, and later positions without
        // a number get "012.03.05". An equal number is left alone.
        if (maintainer && len(vuze) >= 9) {
          if (len(own) >= 9 && own != vuze) {
            owner.information("Hinweis", "Die VUZE-Vortextnummer hat sich trotzt gleichem Vortext ab Leistungsposition " +
                                             at + " geändert.\r\nAus " + vuze + " wurde " + own);
            vuze = own;
          } else if (len(own) < 9) {
            table.putString("METAVTNR", vuze);
          }
        }
      } else {
        // Here text is not used: each position keeps its own PNOTIZ, passed through TEXTFORM with
        // the given options.
        table.putMemo("PNOTIZ", TEXTFORM(rtrim(fieldText(table, "PNOTIZ")), options));
        table.putString("PNOTIZ_DAT", timeStamp(now));
      }
    }
  });
  positions.goTo(current);
  return RangeStep::Done;
}

}  // namespace common::texts
