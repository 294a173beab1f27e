#include "common/search/search_runs.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "common/catalog/index_build.h"
#include "common/domain/pre_text_table.h"
#include "common/search/position_texts.h"
#include "common/search/stored_text.h"
#include "common/strings/text.h"
#include "common/tables/kept_place.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/scoped_reads.h"
#include "common/tables/table_orders.h"
#include "dbf/field_codec.h"
#include "platform/codepage.h"
#include "platform/file_lookup.h"

namespace common::search {
namespace {

constexpr long kStep = 10;
constexpr std::string_view kGtinLine = "1";  // SCHALTER of a bill line that names an article by its GTIN
constexpr auto kEventPause = std::chrono::milliseconds(150);

// Moves the progress every kStep records (and at the last), at most once per pause, and answers whether
// the run is to stop before the current record. Between the moves the tables read in read scopes (one index
// lock for many records, reads through views of the files); while window events run they hold none.
class RunProgress {
 public:
  RunProgress(const SearchRun& run, long total, std::initializer_list<dbf::Table*> scoped)
      : m_run(run), m_total(total), m_reads(scoped) {
    m_run.progress.start(total, "Suche läuft ...");
  }
  ~RunProgress() {
    m_reads.end();
    m_run.progress.finish();
  }
  RunProgress(const RunProgress&) = delete;
  RunProgress& operator=(const RunProgress&) = delete;

  bool stopBeforeNext() {
    ++m_visited;
    if (m_visited % kStep != 0 && m_visited != m_total) return false;
    const auto now = std::chrono::steady_clock::now();
    if (now - m_shown >= kEventPause || m_visited == m_total) {
      m_shown = now;
      m_reads.pause([&] { m_run.progress.setPosition(m_visited); });
    }
    m_cancelled = m_run.context.cancel || m_run.progress.cancelled();
    return m_cancelled;
  }
  bool cancelled() const { return m_cancelled; }

 private:
  const SearchRun& m_run;
  long m_total;
  long m_visited = 0;
  bool m_cancelled = false;
  std::chrono::steady_clock::time_point m_shown{};
  ScopedReads m_reads;
};

// The run's own view of one data-folder table, closed when the run ends.
struct RunTable {
  TableObject table;
  explicit operator bool() const { return SERVER_OK(table); }
  dbf::Table* operator->() const { return table.get(); }
  dbf::Table& operator*() const { return *table; }
};

RunTable openRunTable(const SearchRun& run, std::string_view file, std::initializer_list<std::string_view> tags) {
  RunTable opened{OPEN_SERVER(run.owner, run.context, run.context.folders.data / std::string(file))};
  if (opened && !openOrders(run.owner, *opened, tags)) opened.table.reset();
  return opened;
}

// The result table's file lock for the run, so that hits are appended in batches. None when the caller
// holds a lock of it or another opener has it (each append then locks for itself).
class HitBatch {
 public:
  explicit HitBatch(dbf::Table& result)
      : m_result(result),
        m_locked(!result.exclusive() && !result.hasFileLock() && result.lockedRecord() == 0 &&
                 result.lockFile().isOk()) {}
  ~HitBatch() {
    if (m_locked) m_result.unlock();
  }
  HitBatch(const HitBatch&) = delete;
  HitBatch& operator=(const HitBatch&) = delete;

 private:
  dbf::Table& m_result;
  bool m_locked;
};

// The position's text the terms are tested on: number, info text, short text, pre-text with its hints and
// position text, as the stored bytes, so that only hits are decoded.
class PositionTest {
 public:
  PositionTest(const SearchOptions& options, const dbf::Table& catalogue)
      : m_matcher(options), m_stored(options, catalogue.codePage()), m_codePage(catalogue.codePage()) {}

  const StoredTextMatcher& encoder() const { return m_stored; }

  bool matches(const StoredPosition& position, const PositionPreText& preText) {
    if (!preText.testedEncoded) {
      // A pre-text character the code page lacks: test the decoded text.
      const auto decoded = [&](std::string_view bytes, bool both) {
        return platform::toUtf8(trimmedBytes(bytes, both), m_codePage);
      };
      return m_matcher.matches(decoded(position.number(), false) + " " + decoded(position.info(), true) + " " +
                               decoded(position.shortText(), true) + " " + preText.tested + " " +
                               decoded(position.positionText(), true));
    }
    const std::array<std::string_view, 5> parts{
        trimmedBytes(position.number(), false), trimmedBytes(position.info(), true),
        trimmedBytes(position.shortText(), true), preText.testedStored, trimmedBytes(position.positionText(), true)};
    std::size_t size = parts.size() - 1;
    for (const std::string_view part : parts) size += part.size();
    m_text.resize(size);
    char* at = std::copy(parts[0].begin(), parts[0].end(), m_text.data());
    for (std::size_t i = 1; i < parts.size(); ++i) {
      *at++ = ' ';
      at = std::copy(parts[i].begin(), parts[i].end(), at);
    }
    return m_stored.matches(m_text);
  }

 private:
  SearchMatcher m_matcher;
  StoredTextMatcher m_stored;
  platform::CodePage m_codePage;
  std::string m_text;
};

// The article's text the terms are tested on (GTIN, wholesaler number, both descriptions, type) and the
// supplier test, as the stored bytes.
class ArticleTest {
 public:
  ArticleTest(const SearchOptions& options, const dbf::Table& articles, const std::string& supplier)
      : m_stored(options, articles.codePage()),
        m_supplierField(articles.fieldIndex("GH_KZ")),
        m_fields{articles.fieldIndex("EAN"), articles.fieldIndex("GHN"), articles.fieldIndex("BZ1"),
                 articles.fieldIndex("BZ2"), articles.fieldIndex("TYP")} {
    m_supplierKnown = m_stored.appendEncoded(m_supplier, supplier);
  }

  // Whether the current record is one of the supplier's articles (GH_KZ without blanks around it).
  bool ofSupplier(const dbf::Table& article) {
    m_text.clear();
    appendStored(m_text, article, m_supplierField, true, m_field);
    return m_supplierKnown && m_text == m_supplier;
  }

  bool matches(const dbf::Table& article) {
    m_text.clear();
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
      if (i > 0) m_text += ' ';
      appendStored(m_text, article, m_fields[i], true, m_field);
    }
    return m_stored.matches(m_text);
  }

 private:
  StoredTextMatcher m_stored;
  std::string m_supplier;  // in the code page
  bool m_supplierKnown = false;  // false: the code page lacks a character of the supplier code
  int m_supplierField;
  std::array<int, 5> m_fields;  // EAN, GHN, BZ1, BZ2, TYP
  std::string m_text;
  std::string m_field;
};

// The short text of a position hit: the first 100 characters of KNOTIZ with CR LF as one blank, trimmed, else
// INFO trimmed (stored bytes; scratch holds them when they had to be changed).
std::string_view shortTextBytes(const StoredPosition& position, std::string& scratch) {
  std::string_view text = position.shortText().substr(0, 100);
  if (text.find("\r\n") != std::string_view::npos) {
    scratch.assign(strtran(text, "\r\n", " "));
    text = scratch;
  }
  if (text = trimmedBytes(text, true); text.empty()) text = trimmedBytes(position.info(), true);
  return text;
}

// Where a run's hits go.
class Hits {
 public:
  virtual ~Hits() = default;
  // The code page of the shown pre-text forms the hits take.
  virtual platform::CodePage codePage() const = 0;
  // A hit of the position run.
  virtual void position(const dbf::Table& catalogue, const StoredPosition& position,
                        const PositionPreText& preText) = 0;
  // A hit article of the article run, before the positions it leads to.
  virtual void article(const dbf::Table& article) = 0;
  // A position reached from the last hit article.
  virtual void articlePosition(const dbf::Table& catalogue, const StoredPosition& position,
                               const PositionPreText& preText) = 0;
  // After the loop.
  virtual void finish() = 0;

  std::uint32_t count = 0;
};

// The viewer's hits: rows of the result table (LPOS, SUCH, VPTEXT, RECNO), the catalogue's bytes in the
// result's code page.
class TableHits final : public Hits {
 public:
  TableHits(const SearchRun& run, platform::CodePage catalogue)
      : m_run(run),
        m_result(*run.result),
        m_catalogue(catalogue),
        m_fields{m_result.fieldIndex("LPOS"), m_result.fieldIndex("SUCH"), m_result.fieldIndex("VPTEXT"),
                 m_result.fieldIndex("RECNO")} {
    // The result table's own layout (three C fields and an N field) lets each row be built as one image.
    const dbf::Structure& structure = m_result.structure();
    m_imaged = std::all_of(m_fields.begin(), m_fields.end(), [&](int field) { return field >= 0; });
    for (std::size_t i = 0; m_imaged && i < m_fields.size(); ++i) {
      const dbf::FieldDescriptor& f = structure[static_cast<std::size_t>(m_fields[i])];
      m_imaged = f.type == (i < 3 ? 'C' : 'N') && f.length <= 255;
    }
    m_batch.emplace(m_result);
  }

  platform::CodePage codePage() const override { return m_result.codePage(); }

  void position(const dbf::Table& catalogue, const StoredPosition& position,
                const PositionPreText& preText) override {
    shortText(m_such, position, preText);
    vpText(m_vpText, position, preText);
    append(catalogue, position, m_such, m_vpText);
  }

  void article(const dbf::Table& article) override {
    m_such = platform::fromUtf8(
        left(alltrim(fieldText(article, "BZ1")) + " " + alltrim(fieldText(article, "TYP")), 100), codePage());
  }

  void articlePosition(const dbf::Table& catalogue, const StoredPosition& position,
                       const PositionPreText& preText) override {
    vpText(m_vpText, position, preText);
    append(catalogue, position, m_such, m_vpText);
  }

  void finish() override {
    m_batch.reset();
    m_result.commit();
  }

 private:
  // Appends the catalogue's bytes, re-encoded for the result.
  void recode(std::string& out, std::string_view bytes) const {
    platform::appendRecoded(out, bytes, m_catalogue, codePage());
  }

  // VPTEXT: the shown pre-text's first 100 characters, "/", the position text's first 100, each trimmed.
  void vpText(std::string& out, const StoredPosition& position, const PositionPreText& preText) const {
    out = preText.shown100;
    out += '/';
    recode(out, trimmedBytes(position.positionText().substr(0, 100), true));
  }

  // SUCH of the position run: the short text, else the info text, else pre-text and position text.
  void shortText(std::string& out, const StoredPosition& position, const PositionPreText& preText) const {
    out.clear();
    if (const std::string_view text = shortTextBytes(position, m_crlf); !text.empty()) {
      recode(out, text);
      return;
    }
    out = preText.shown50;
    out += '/';
    recode(out, trimmedBytes(position.positionText().substr(0, 50), true));
  }

  // such and vpText in the result's code page.
  void append(const dbf::Table& catalogue, const StoredPosition& position, std::string_view such,
              std::string_view vpText) {
    m_number.clear();
    recode(m_number, position.number().substr(0, 10));
    such = such.substr(0, 100);
    vpText = vpText.substr(0, 200);
    const bool appended =
        m_imaged ? appendImage(catalogue.recno(), {m_number, such, vpText}) : appendByFields(catalogue, such, vpText);
    if (!appended) return;
    ++count;
    if (m_run.hitsSoFar) m_run.hitsSoFar(count);
  }

  // The row as one image: the texts cut and padded as putBytes does, the record number as putNumber writes it.
  bool appendImage(std::uint32_t recno, std::array<std::string_view, 3> texts) {
    dbf::Table& result = m_result;
    const dbf::Structure& structure = result.structure();
    m_image.assign(result.recordLength(), ' ');
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
      const auto field = static_cast<std::size_t>(m_fields[i]);
      const auto width = static_cast<std::size_t>(structure[field].length);
      char* at = m_image.data() + result.fieldOffset(field);
      if (i < texts.size()) {
        const std::string_view text = texts[i].substr(0, width);
        std::copy(text.begin(), text.end(), at);
        continue;
      }
      // Without decimals the number's text is its digits.
      char digits[256];
      std::size_t length = 0;
      if (structure[field].decimals == 0) {
        const auto [end, error] = std::to_chars(digits, digits + width, recno);
        length = error == std::errc() ? static_cast<std::size_t>(end - digits) : 0;
      } else {
        length = dbf::numberText(recno, structure[field].decimals, digits, width);
      }
      if (length == 0) return false;
      std::copy(digits, digits + length, at + width - length);
    }
    return result.appendRecord(m_image).isOk();
  }

  bool appendByFields(const dbf::Table& catalogue, std::string_view such, std::string_view vpText) {
    dbf::Table& result = m_result;
    if (!result.appendBlank().isOk()) return false;
    const auto [lpos, suchField, vpField, recno] = m_fields;
    const bool written = lpos >= 0 && suchField >= 0 && vpField >= 0 && recno >= 0 &&
                         result.putBytes(static_cast<std::size_t>(lpos), m_number).isOk() &&
                         result.putBytes(static_cast<std::size_t>(suchField), such).isOk() &&
                         result.putBytes(static_cast<std::size_t>(vpField), vpText).isOk() &&
                         result.putNumber(static_cast<std::size_t>(recno), catalogue.recno()).isOk();
    if (!written) result.deleteRecord();
    return written;
  }

  const SearchRun& m_run;
  dbf::Table& m_result;
  platform::CodePage m_catalogue;
  std::array<int, 4> m_fields;  // LPOS, SUCH, VPTEXT, RECNO
  bool m_imaged = false;
  std::optional<HitBatch> m_batch;
  std::string m_number;
  std::string m_image;
  std::string m_such;
  std::string m_vpText;
  mutable std::string m_crlf;
};


// The basic edition's hits: list rows handed to listHit. The shown pre-text forms are in the catalogue's
// code page; a row is decoded once it is complete.
class ListHits final : public Hits {
 public:
  ListHits(const SearchRun& run, platform::CodePage catalogue) : m_run(run), m_catalogue(catalogue) {}

  platform::CodePage codePage() const override { return m_catalogue; }

  void position(const dbf::Table& catalogue, const StoredPosition& position,
                const PositionPreText& preText) override {
    m_hit.shortText = platform::toUtf8(shortTextBytes(position, m_crlf), m_catalogue);
    list(catalogue, position, preText);
  }

  void article(const dbf::Table& article) override {
    m_hit.shortText = alltrim(fieldText(article, "BZ1")) + " " + alltrim(fieldText(article, "TYP"));
  }

  void articlePosition(const dbf::Table& catalogue, const StoredPosition& position,
                       const PositionPreText& preText) override {
    list(catalogue, position, preText);
  }

  void finish() override {}

 private:
  // The number, the text (the pre-text's first 100 characters, " / " when there is one, the trimmed
  // position text's first 50, every CR LF as one blank) and the record number.
  void list(const dbf::Table& catalogue, const StoredPosition& position, const PositionPreText& preText) {
    m_hit.number = platform::toUtf8(trimmedBytes(position.number(), false), m_catalogue);
    std::string text = preText.shown100;
    if (!text.empty()) text += " / ";
    text += trimmedBytes(position.positionText(), true).substr(0, 50);
    m_hit.text = platform::toUtf8(strtran(text, "\r\n", " "), m_catalogue);
    m_hit.recno = catalogue.recno();
    ++count;
    if (m_run.listHit) m_run.listHit(m_hit);
    if (m_run.hitsSoFar) m_run.hitsSoFar(count);
  }

  const SearchRun& m_run;
  platform::CodePage m_catalogue;
  ListedHit m_hit;
  std::string m_crlf;
};

std::unique_ptr<Hits> hitsOf(const SearchRun& run, platform::CodePage catalogue) {
  if (run.edition == SearchEdition::Basic) return std::make_unique<ListHits>(run, catalogue);
  return std::make_unique<TableHits>(run, catalogue);
}

// Builds a missing on-demand index file of table (tag, key); false when the build failed. The basic edition's
// INDEX shows no progress.
bool ensureIndex(const SearchRun& run, dbf::Table& table, std::string_view tag, std::string_view key) {
  if (platform::fileExists(indexFilePath(table, tag))) return true;
  const std::filesystem::path file = table.path().parent_path() / std::string(tag);
  return catalog::INDEX(run.owner, run.context, table, file, key, run.edition == SearchEdition::Viewer);
}

RunTable openPreTexts(const SearchRun& run) {
  // Without pre-texts the positions are searched all the same.
  RunTable preTexts{platform::fileExists(run.context.folders.data / "VORTEXT.DBF")
                        ? OPEN_SERVER(run.owner, run.context, run.context.folders.data / "VORTEXT.DBF")
                        : TableObject{}};
  if (preTexts && !openIndex(run.owner, *preTexts, "INVOR", true)) preTexts.table.reset();
  return preTexts;
}

}  // namespace

SearchOutcome SUCHPOS(const SearchRun& run, const SearchOptions& options) {
  SearchOutcome outcome;
  // The basic edition's list shows the hits on the process-wide catalogue; it comes back to its record.
  std::optional<KeptPlace> shownRecord;
  if (run.edition == SearchEdition::Basic && SERVER_OK(run.context.tables.H_Server)) {
    shownRecord.emplace(*run.context.tables.H_Server);
  }
  RunTable catalogue = openRunTable(run, "QOR.DBF", {"INPOS"});
  if (!catalogue) return {.opened = false};
  RunTable preTexts = openPreTexts(run);
  dbf::Table* preTextTable = preTexts ? preTexts.table.get() : nullptr;

  PositionTest test(options, *catalogue);
  const std::unique_ptr<Hits> hits = hitsOf(run, catalogue->codePage());
  RunPreTexts runPreTexts(preTextTable, run.context.switches.preText, catalogue->codePage(), hits->codePage(),
                          &test.encoder(), run.edition == SearchEdition::Viewer);
  StoredPosition stored(*catalogue);
  {
    const bool searching = SearchMatcher(options).searchesAnything();
    RunProgress progress(run, static_cast<long>(catalogue->recordCount()), {catalogue.table.get(), preTextTable});
    for (catalogue->goTop(); searching && !catalogue->eof(); catalogue->skip(1)) {
      if (progress.stopBeforeNext()) break;
      stored.read(*catalogue);
      if (!test.matches(stored, runPreTexts.tested(stored))) continue;
      hits->position(*catalogue, stored, runPreTexts.shown(stored));
    }
    outcome.cancelled = progress.cancelled();
  }
  hits->finish();
  outcome.hits = hits->count;
  CLOSE_SERVER(run.owner, catalogue.table);
  if (preTexts) CLOSE_SERVER(run.owner, preTexts.table);
  return outcome;
}

SearchOutcome SUCHMAT(const SearchRun& run, const SearchOptions& options, std::string_view supplier) {
  SearchOutcome outcome;
  RunTable references = openRunTable(run, "REFERENZ.DBF", {});
  RunTable lines = openRunTable(run, "MATERIAL.DBF", {});
  if (!references || !lines || !ensureIndex(run, *references, "INREFNUM", "ART_NUM") ||
      !ensureIndex(run, *lines, "INMATNUM", "NUMMER") || !openOrders(run.owner, *references, {"INREFNUM"}) ||
      !openOrders(run.owner, *lines, {"INMATNUM"})) {
    return {.opened = false};
  }
  RunTable articles = openRunTable(run, "ELDANORM.DBF", {"INGHN"});
  RunTable catalogue = openRunTable(run, "QOR.DBF", {"INPOS"});
  if (!articles || !catalogue) return {.opened = false};
  RunTable preTexts = openPreTexts(run);
  dbf::Table* preTextTable = preTexts ? preTexts.table.get() : nullptr;

  const std::string code = upper(alltrim(left(supplier, 4)));
  ArticleTest test(options, *articles, code);
  const std::unique_ptr<Hits> hits = hitsOf(run, catalogue->codePage());
  RunPreTexts runPreTexts(preTextTable, run.context.switches.preText, catalogue->codePage(), hits->codePage());
  StoredPosition stored(*catalogue);
  // The viewer's run also lists the bill lines that name the article itself by its GTIN.
  const bool gtinLines = run.edition == SearchEdition::Viewer;
  {
    RunProgress progress(run, static_cast<long>(articles->recordCount()),
                         {articles.table.get(), references.table.get(), lines.table.get(), catalogue.table.get(),
                          preTextTable});
    // Every article order begins with the supplier code: the supplier's articles follow each other.
    const bool found = !code.empty() && seekKey(articles.table.get(), code);
    for (bool more = found; more && !articles->eof() && test.ofSupplier(*articles); more = articles->skip(1).isOk()) {
      if (progress.stopBeforeNext()) break;
      const dbf::Table& article = *articles;
      if (!test.matches(article)) continue;
      hits->article(article);
      // Lists the positions of the bill lines numbered so (of the kind given, or of any kind).
      const auto appendLines = [&](const std::string& lineNumber, std::string_view kind) {
        if (!seekKey(lines.table.get(), lineNumber)) return;
        for (; !lines->eof() && alltrim(fieldText(*lines, "NUMMER")) == alltrim(lineNumber); lines->skip(1)) {
          if (!kind.empty() && alltrim(fieldText(*lines, "SCHALTER")) != kind) continue;
          if (!seekKey(catalogue.table.get(), fieldText(*lines, "LPOSNR"))) continue;
          stored.read(*catalogue);
          hits->articlePosition(*catalogue, stored, runPreTexts.shown(stored));
        }
      };
      const std::string gtin = fieldText(article, "EAN");
      if (gtinLines && !alltrim(gtin).empty()) appendLines(gtin, kGtinLine);
      // The catalogue reference names the article by its GTIN, or else by the wholesaler's number.
      const std::string number = fieldText(article, "GHN");
      const bool referenced = (!alltrim(gtin).empty() && seekKey(references.table.get(), gtin)) ||
                              (!alltrim(number).empty() && seekKey(references.table.get(), number));
      if (referenced) appendLines(fieldText(*references, "NUMMER"), {});
    }
    outcome.cancelled = progress.cancelled();
  }
  hits->finish();
  outcome.hits = hits->count;
  for (RunTable* table : {&articles, &catalogue, &references, &lines, &preTexts}) {
    if (*table) CLOSE_SERVER(run.owner, table->table);
  }
  return outcome;
}

}  // namespace common::search
