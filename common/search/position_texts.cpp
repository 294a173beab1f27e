/*
 * Turns the current catalogue record into stored field bytes and its pre-text into the forms that
 * are tested and shown. tested and shown both go through of, which asks find for the text of the
 * table or of NOTIZ and keeps the answer for that read. The forms are filled once per text found
 * and kept with it. The references returned point into the run's own members, and a later position
 * may overwrite them, so they are used before the next read.
 */
#include "common/search/position_texts.h"

#include <optional>
#include <utility>

#include "common/domain/pre_text_table.h"
#include "common/search/stored_text.h"
#include "common/strings/text.h"

namespace common::search {
namespace {

// Without "<" there is no tag, so the rules only trim blanks and line ends, which are the same bytes in
// every code page.
bool asStored(const PositionPreText& preText) {
  return preText.stored && preText.source.find('<') == std::string::npos;
}

}  // namespace

StoredPosition::StoredPosition(const dbf::Table& catalogue)
    : m_fields{catalogue.fieldIndex("LPOSNR"), catalogue.fieldIndex("INFO"),     catalogue.fieldIndex("KNOTIZ"),
               catalogue.fieldIndex("PNOTIZ"), catalogue.fieldIndex("METAVTNR"), catalogue.fieldIndex("NOTIZ")} {}

void StoredPosition::read(const dbf::Table& catalogue) {
  ++m_reads;
  for (std::size_t i = 0; i < m_fields.size(); ++i) m_bytes[i] = storedBytes(catalogue, m_fields[i], m_scratch[i]);
}

std::vector<PreTextRecord> RunPreTexts::withPrefix(std::string_view key) {
  if (!m_known || key != m_key) {
    // m_table must be set here; find checks that before it hands this object to tablePreText.
    m_found = TablePreTextIndex(*m_table).withPrefix(key);
    m_key = key;
    m_known = true;
  }
  return m_found;
}

const PositionPreText& RunPreTexts::tested(const StoredPosition& position) {
  PositionPreText& preText = of(position);
  if (!preText.testedKnown) {
    if (asStored(preText)) {
      // DELTAGS would only trim blanks.
      preText.testedStored.assign(trimPreTextEnd(alltrimView(preText.source)));
      // tested is left alone and may still hold an earlier text; PositionTest reads it only when
      // testedEncoded is false.
      preText.testedEncoded = true;
    } else {
      preText.tested = preTextRules(decoded(preText), m_testedWithHints);
      // appendEncoded appends, and the string may still hold the form of an earlier NOTIZ.
      preText.testedStored.clear();
      preText.testedEncoded = m_encoder->appendEncoded(preText.testedStored, preText.tested);
    }
    preText.testedKnown = true;
  }
  return preText;
}

const PositionPreText& RunPreTexts::shown(const StoredPosition& position) {
  PositionPreText& preText = of(position);
  if (!preText.shownKnown) {
    // This branch works in a run built without an encoder, because tested does not touch the
    // encoder for such a text.
    if (asStored(preText)) {
      // Without tags the shown form is the tested one.
      const std::string& text = tested(position).testedStored;
      for (auto [count, shown] : {std::pair{50, &preText.shown50}, std::pair{100, &preText.shown100}}) {
        shown->clear();
        platform::appendRecoded(*shown, trimmedBytes(std::string_view(text).substr(0, count), true), m_catalogue,
                                m_result);
      }
    } else {
      // Worked out afresh without hints, as the tested form may contain them.
      const std::string text = preTextRules(decoded(preText), false);
      preText.shown50 = platform::fromUtf8(alltrim(left(text, 50)), m_result);
      preText.shown100 = platform::fromUtf8(alltrim(left(text, 100)), m_result);
    }
    preText.shownKnown = true;
  }
  return preText;
}

PositionPreText& RunPreTexts::of(const StoredPosition& position) {
  // The runs reuse one StoredPosition for all records, so its address alone does not tell two
  // records apart; the read count does.
  if (m_last && m_lastPosition == &position && m_lastRead == position.reads()) return *m_last;
  m_lastPosition = &position;
  m_lastRead = position.reads();
  m_last = &find(position);
  return *m_last;
}

PositionPreText& RunPreTexts::find(const StoredPosition& position) {
  const std::string_view metavtnr = position.metavtnr();
  if (m_fromTableKnown && metavtnr == m_metavtnr) return m_fromTable;
  const bool inTable =
      m_preTextOn && m_table && metavtnr.find('.') != std::string_view::npos && isPreTextNumber(metavtnr);
  if (inTable && (!m_notInTableKnown || metavtnr != m_notInTable)) {
    if (std::optional<std::string> text =
            tablePreText(platform::toUtf8(metavtnr, m_catalogue), m_preTextOn, this)) {
      m_metavtnr = metavtnr;
      m_fromTableKnown = true;
      // The reset clears both known flags and sets stored to false, which marks the source as
      // UTF-8.
      m_fromTable = PositionPreText{};
      m_fromTable.source = std::move(*text);
      return m_fromTable;
    }
    m_notInTable = metavtnr;
    m_notInTableKnown = true;
  }
  const std::string_view notiz = position.notiz();
  // Blanks only: no pre-text, the same for every position without one of its own.
  if (trimmedBytes(notiz, false).empty()) return m_blankNotiz;
  if (!m_fromNotizKnown || notiz != m_fromNotiz.source) {
    m_fromNotizKnown = true;
    // Assigned field by field, so that the strings keep their room.
    m_fromNotiz.source.assign(notiz);
    // The forms belong to the previous NOTIZ; with the flags cleared they are worked out again
    // when asked for.
    m_fromNotiz.testedKnown = false;
    m_fromNotiz.shownKnown = false;
  }
  return m_fromNotiz;
}

std::string RunPreTexts::decoded(const PositionPreText& preText) const {
  return preText.stored ? platform::toUtf8(preText.source, m_catalogue) : preText.source;
}

}  // namespace common::search
