#include "common/import/catalogue/zvehnorm2000_texts.h"

#include "common/norm/zvehnorm2000_format.h"
#include "common/strings/text.h"

namespace common::import {

namespace text = norm::zvehnorm2000::text;

namespace {

// alltrim in place: without the blanks before and after.
void trimBlanks(std::string& target) {
  const std::size_t last = target.find_last_not_of(' ');
  // An all-blank text is settled first, so the search for the first other character below always
  // finds one. Line breaks are not blanks: a trailing CRLF stays, and so do blanks before it.
  if (last == std::string::npos) return target.clear();
  target.erase(last + 1);
  target.erase(0, target.find_first_not_of(' '));
}

}  // namespace

// If recordError() returns true, the caller drops the position and the text stays marked open.
// Otherwise the mark is cleared, so the same missing end is not reported again.
bool Zvehnorm2000Texts::closedBefore(const NormRecord& position) {
  if (!m_open) return true;
  if (m_run.recordError(field(position.fields, norm::zvehnorm2000::position::kNumber) +
                        " \r\nDer Textbaustein des vorherigen Satzes wurde nicht mit 0 abgeschlossen.\r\n"
                        "Kennung fehlerhaft")) {
    return false;
  }
  m_open = false;
  return true;
}

void Zvehnorm2000Texts::breakSwitchError(const std::string& breakSwitch) {
  m_run.recordError("Fehler in Schalter Umbruch der Satzart T !\r\nes wurde das Zeichen >" + breakSwitch +
                    "< übergeben.");
}

// With an unknown switch the piece is reported and not added, unlike in longPiece(), which adds it
// before looking at the switch.
void Zvehnorm2000Texts::piece(std::string& target, const std::string& piece, const std::string& breakSwitch) {
  if (breakSwitch.size() != 1) return breakSwitchError(breakSwitch);
  switch (breakSwitch[0]) {
    case text::kEnd:
      target += piece;
      trimBlanks(target);
      m_open = false;
      break;
    case text::kJoin:
      target += piece;
      break;
    case text::kLineBreak:
      target.append(piece).append("\r\n");
      break;
    case text::kParagraph:
      target.append(piece).append("\r\n\r\n");
      break;
    default:
      breakSwitchError(breakSwitch);
  }
}

void Zvehnorm2000Texts::longPiece(const std::string& piece, const std::string& breakSwitch) {
  std::string& notiz = m_positions.memo(CataloguePositions::NOTIZ);
  notiz += piece;
  if (breakSwitch == "0") {
    trimBlanks(notiz);
    m_open = false;
    // Kept after trimming, as the text kPreviousLong falls back on.
    m_lastLong = notiz;
  } else if (breakSwitch == "2") {
    notiz += "\r\n";
  } else if (breakSwitch == "3") {
    notiz += "\r\n\r\n";
  } else if (breakSwitch != "1") {
    breakSwitchError(breakSwitch);
  }
}

void Zvehnorm2000Texts::text(const NormRecord& record) {
  const StringList& fields = record.fields;
  const std::string& kind = field(fields, text::kKind);
  if (!m_open) {
    m_open = true;
    // Cleared just when a new text begins; later pieces of the same text find m_open set and leave
    // it alone.
    if (kind == "1") m_lastLong.clear();
  }
  if (!m_run.enoughFields(fields, text::kFieldCount, false, "Die 4 Felder in Satzart T sind Muss-Felder !")) {
    m_run.prompter().information("Bytes " + std::to_string(len(record.text)), record.text);
    return;
  }
  const std::string& piece = field(fields, text::kPiece);
  const std::string& breakSwitch = field(fields, text::kBreak);
  if (kind.size() != 1) return;  // other kinds are passed over
  switch (kind[0]) {
    case text::kShort:
      return this->piece(m_positions.memo(CataloguePositions::KNOTIZ), piece, breakSwitch);
    case text::kPositionNote:
      return this->piece(m_positions.memo(CataloguePositions::PNOTIZ), piece, breakSwitch);
    case text::kPreNote:
      return this->piece(m_positions.memo(CataloguePositions::VNOTIZ), piece, breakSwitch);
    case text::kLong:
      return longPiece(piece, breakSwitch);
    case text::kPreviousLong: {
      std::string taken;
      if (!m_positions.previousLongText(taken)) return;
      // Replaces the memo instead of adding to it. The stored text goes first; m_lastLong steps in
      // if that is empty.
      m_positions.memo(CataloguePositions::NOTIZ) = taken.empty() ? m_lastLong : taken;
      m_open = false;
      return;
    }
    case text::kLongOfPosition: {
      uint32_t found = 0;
      std::string taken;
      // The piece is itself the search key and is not padded here, so the blanks between its parts
      // must already be in it. If nothing is found, the memo and the open mark stay as they are.
      if (!m_positions.find(alltrim(piece), found) || found == 0 || !m_positions.longText(found, taken)) return;
      m_positions.memo(CataloguePositions::NOTIZ) = taken;
      m_open = false;
      return;
    }
    default:
      return;
  }
}

}  // namespace common::import
