// The texts of a catalogue position (QOR.DBF) the search runs test and show, read as stored bytes so that
// only hits are decoded, and the position's pre-text (VORTEXTSUCHE) in the forms the runs use. Not
// thread-safe; the tables belong to the caller.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/domain/pre_text.h"
#include "common/search/search_matcher.h"
#include "dbf/table.h"
#include "platform/codepage.h"

namespace common::search {

// The fields of the current catalogue record that the runs read, as stored bytes (valid while the record
// stays current and the read scope lasts).
class StoredPosition {
 public:
  explicit StoredPosition(const dbf::Table& catalogue);

  void read(const dbf::Table& catalogue);
  std::string_view number() const { return m_bytes[0]; }
  std::string_view info() const { return m_bytes[1]; }
  std::string_view shortText() const { return m_bytes[2]; }
  std::string_view positionText() const { return m_bytes[3]; }
  std::string_view metavtnr() const { return m_bytes[4]; }
  std::string_view notiz() const { return m_bytes[5]; }
  // Counts the reads, so that what was worked out for one read can be told apart from the next.
  std::uint64_t reads() const { return m_reads; }

 private:
  std::uint64_t m_reads = 0;
  std::array<int, 6> m_fields;  // LPOSNR, INFO, KNOTIZ, PNOTIZ, METAVTNR, NOTIZ
  std::array<std::string_view, 6> m_bytes;
  std::array<std::string, 6> m_scratch;
};

// A position's pre-text (VORTEXTSUCHE) in the forms the runs use, each filled when first asked for.
struct PositionPreText {
  bool stored = false;  // source holds the stored NOTIZ bytes, else the pre-text table's text (UTF-8)
  std::string source;
  bool testedKnown = false;
  std::string tested;         // the form the terms are tested on (with the hints of bold blocks where asked)
  std::string testedStored;   // the same in the catalogue's code page
  bool testedEncoded = true;  // false: the catalogue's code page lacks one of its characters
  bool shownKnown = false;
  std::string shown50;   // without bold blocks, its first 50 characters trimmed, in the result's code page
  std::string shown100;  // its first 100 characters trimmed, in the result's code page
};

// The pre-text lookups of one run over the pre-text table (VORTEXT.DBF ordered by INVOR; null for none). The
// last pre-text taken from the table is remembered by METAVTNR, the last taken from NOTIZ by NOTIZ, and the
// last METAVTNR that takes NOTIZ (all as stored), as neighbouring positions mostly share them; so is the last
// lookup in the pre-text table. A NOTIZ without tags is worked on as stored, without decoding.
class RunPreTexts final : public PreTextIndex {
 public:
  // encoder: the catalogue's code page, for the tested form. testedWithHints: the tested form keeps a bold
  // block as a hint (VORTEXTSUCHE with its hint flag), else it is the pre-text with its defaults.
  RunPreTexts(dbf::Table* preTexts, bool preTextOn, platform::CodePage catalogue, platform::CodePage result,
              const StoredTextMatcher* encoder = nullptr, bool testedWithHints = true)
      : m_table(preTexts),
        m_preTextOn(preTextOn),
        m_testedWithHints(testedWithHints),
        m_catalogue(catalogue),
        m_result(result),
        m_encoder(encoder) {
    m_fromNotiz.stored = m_blankNotiz.stored = true;
  }

  std::vector<PreTextRecord> withPrefix(std::string_view key) override;

  // The tested form; needs the encoder.
  const PositionPreText& tested(const StoredPosition& position);
  // The shown forms.
  const PositionPreText& shown(const StoredPosition& position);

 private:
  // The pre-text of the position as last read; find works it out.
  PositionPreText& of(const StoredPosition& position);
  PositionPreText& find(const StoredPosition& position);
  std::string decoded(const PositionPreText& preText) const;

  dbf::Table* m_table;
  bool m_preTextOn;
  bool m_testedWithHints;
  platform::CodePage m_catalogue;
  platform::CodePage m_result;
  const StoredTextMatcher* m_encoder;
  bool m_known = false;
  std::string m_key;
  std::vector<PreTextRecord> m_found;
  bool m_fromTableKnown = false;
  std::string m_metavtnr;  // as stored
  PositionPreText m_fromTable;
  bool m_notInTableKnown = false;
  std::string m_notInTable;  // the last METAVTNR that takes NOTIZ, as stored
  const StoredPosition* m_lastPosition = nullptr;  // the position of m_last and its read
  std::uint64_t m_lastRead = 0;
  PositionPreText* m_last = nullptr;
  bool m_fromNotizKnown = false;
  PositionPreText m_fromNotiz;
  PositionPreText m_blankNotiz;
};

}  // namespace common::search
