/*
 * Reads a page file of the data service and passes its objects one by one to the table writers.
 * JSON2ARRAYS_3 runs the whole pass: readHeader yields the announced total and consumes the line
 * that opens "results", then each readObject text is parsed by JSON_HEADER, decoded by rowPass and
 * given to the writers that writersOf chose. PageLines carries the file position, the end state
 * and the cancel test through all these steps, so they must run in file order. Afterwards the
 * tables are committed and the counts stored, unless metaStamm is set.
 */
#include "common/dataservice/pages/page_reader.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "common/dataservice/connect/conversion_counters.h"
#include "common/dataservice/connect/service_tables.h"
#include "common/domain/text_markup.h"
#include "common/files/record_io.h"
#include "common/import/csv/code_page_conversion.h"
#include "common/import/run/local_date.h"
#include "common/strings/date_conversion.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"
#include "platform/file_lookup.h"

namespace common::dataservice {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kHeaderLineLength = 300;
constexpr std::size_t kObjectLineLength = 7000;
const char* const kCrLf = "\r\n";

bool containsText(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The cast matters where char is signed: bytes from 0x80 up would be negative and pass the
// comparison.
bool ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// "NULL," in any case of its letters.
bool holdsNullComma(std::string_view text) {
  auto upperAscii = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  // Tests the four bytes before each comma. In "x,null," the comma at index 1 has too little in
  // front of it, and the one at index 6 finds "null" at 2 to 5.
  for (std::size_t at = text.find(','); at != std::string_view::npos; at = text.find(',', at + 1)) {
    if (at < 4) continue;
    const std::string_view word = text.substr(at - 4, 4);
    if (std::equal(word.begin(), word.end(), "NULL", [&](char a, char b) { return upperAscii(a) == b; })) return true;
  }
  return false;
}

// The reader's loop state: the open file, the cancel test and the throttled event pump.
class PageLines {
 public:
  // Keeps references only, so the file handle and the other arguments must outlive the object. The
  // file size is taken once, here.
  PageLines(Prompter& owner, Context& context, ConverterLists& lists, platform::RecordFile& file,
            std::chrono::milliseconds pumpInterval)
      : m_owner(owner), m_context(context), m_lists(lists), m_file(file), m_size(file.size()),
        m_interval(pumpInterval) {}

  // The flag is needed besides the position, because an end mark can stop the reading before the
  // last byte.
  bool ended() const { return m_ended || m_file.position() >= m_size; }
  bool cancelled() const { return m_context.cancel || m_context.progress().cancelled(); }

  // The next line of at most maxLength bytes; nothing at the end of the file (or its end mark).
  std::optional<std::string> next(std::size_t maxLength) {
    std::optional<std::string> line = STRING_LES(m_owner, m_context, m_file, maxLength, false);
    if (!line) m_ended = true;
    return line;
  }

  // The first call always pumps, later ones only when the interval has passed since the last pump
  // began. That makes it cheap enough to call for every line and every row.
  void pump() {
    if (!m_lists.pumpEvents) return;
    const auto now = std::chrono::steady_clock::now();
    if (m_pumped && now - m_lastPump < m_interval) return;
    m_pumped = true;
    m_lastPump = now;
    m_lists.pumpEvents();
  }

 private:
  Prompter& m_owner;
  Context& m_context;
  ConverterLists& m_lists;
  platform::RecordFile& m_file;
  uint64_t m_size;
  std::chrono::milliseconds m_interval;
  std::chrono::steady_clock::time_point m_lastPump;
  bool m_pumped = false;
  bool m_ended = false;
};

// The header text: every line, leading blanks removed, up to the line that opens "results" (consumed).
std::string readHeader(PageLines& lines) {
  std::string header;
  while (!lines.ended()) {
    const std::optional<std::string> line = lines.next(kHeaderLineLength);
    if (!line) break;
    lines.pump();
    // The "results" line is left out of the header but already read, so the next line read belongs
    // to the first object.
    if (lines.cancelled() || containsText(*line, "\"results\":")) break;
    header += ltrim(*line);
    header += kCrLf;
  }
  return header;
}

// One object's text: lines up to the "}," after its status line, or to the end of the file. statusSeen tells
// whether it held a status line.
std::string readObject(PageLines& lines, bool& statusSeen) {
  std::string text;
  statusSeen = false;
  while (!lines.ended()) {
    std::optional<std::string> line = lines.next(kObjectLineLength);
    if (!line) break;
    if (!ascii(*line)) *line = import::UTF82ANSI(*line);
    lines.pump();
    text += ltrim(*line);
    text += kCrLf;
    statusSeen = statusSeen || containsText(*line, "\"status\":");
    if (lines.cancelled() || (statusSeen && containsText(*line, "},"))) break;
  }
  return text;
}

struct StatusCounts {
  long long active = 0;
  long long changed = 0;
  long long deleted = 0;
};

// The row pass: the values of the members written "key": decoded, the status taken from "status".
ObjectStatus rowPass(PageLines& lines, ObjectArray& object, std::string_view text, StatusCounts& counts) {
  ObjectStatus status;
  for (ObjectRow& row : object) {
    if (lines.cancelled()) break;
    lines.pump();
    // A member written with a blank before its colon is skipped, unless the text also holds its
    // key directly followed by a colon.
    if (!row.colonAfterKey && !containsText(text, row.key + ":")) continue;
    if (!row.nested) {
      row.value = TEXTDECODE(alltrimView(row.value));
      if (holdsNullComma(row.value)) row.value.clear();
    }
    // Each row that gets this far clears the flags, so the returned status is set only if "status"
    // is the last such row. The counts are not affected.
    status = {};
    if (row.key != "\"status\"") continue;
    if (containsText(row.value, "active")) {
      ++counts.active;
      status.active = true;
    } else if (containsText(row.value, "changed")) {
      ++counts.changed;
      status.changed = true;
    } else if (containsText(row.value, "deleted")) {
      ++counts.deleted;
      status.deleted = true;
    }
  }
  return status;
}

// The tables of the page's TP_DATEI committed where a global table object holds them open. False after the
// box of the first that fails.
bool commitPageTables(Prompter& owner, Context& context, const ConverterLists& lists, std::size_t row) {
  if (row == 0 || row > lists.files.size()) return true;
  for (const std::string& name : STRING2ARRAY(lists.files[row - 1].tpDatei, ";", false, true)) {
    dbf::Table* table = openGlobalTable(context.tables, context.folders.data / (alltrim(name) + ".DBF"));
    if (table && !table->commit()) return tellWriteFailure(owner, *table);
  }
  return true;
}

void readLastRecord(Prompter& owner, const Context& context, std::size_t row, PageReadResult& result) {
  for (const TotalUpdate& update : READLASTREC(owner, context, row)) result.totals.push_back(update);
}

void storeCounts(Prompter& owner, Context& context, const ConverterLists& lists, const PageReadOptions& options,
                 const PageCounts& counts, PageReadResult& result) {
  // An empty answer leaves the rows of an earlier call in place.
  std::vector<ViewRow> rows = SCHREIBTOTAL(owner, context, lists, options.row, options.supplier, counts);
  if (!rows.empty()) result.rows = std::move(rows);
}

}  // namespace

// The pointers refer into writers, which must outlive the list. An unknown kind gives an empty
// list: the page is then read and counted, but nothing is written.
std::vector<const ObjectWriter*> writersOf(const PageWriters& writers, std::size_t kind, bool metaStamm) {
  std::vector<const ObjectWriter*> chosen;
  switch (kind) {
    case 1: chosen = {&writers.DBSCHREIBVORTEXT}; break;
    case 2: chosen = {&writers.DBSCHREIBQOR}; break;
    case 3: chosen = {&writers.DBSCHREIBQORZDATEN}; break;
    case 4: chosen = {&writers.DBSCHREIBGRUPPEN}; break;
    case 5: chosen = {&writers.DBSCHREIBMATERIAL}; break;
    case 6:
      chosen = {&writers.DBSCHREIBELDANORM, &writers.DBSCHREIBBAUZEIT};
      if (!metaStamm) chosen.push_back(&writers.DBSCHREIBREFERENZ);
      break;
    case 7: chosen = {&writers.DBSCHREIBZDATEN, &writers.DBSCHREIBELDANORM_PLUS}; break;
    case 8: chosen = {&writers.DBSCHREIBARTGRUP}; break;
    case 9: chosen = {&writers.DBSCHREIBREFERENZ}; break;
    default: break;
  }
  // Unset writers are dropped here, so the caller can call each entry without testing it.
  std::erase_if(chosen, [](const ObjectWriter* writer) { return !*writer; });
  return chosen;
}

// Returns an empty string when the file time cannot be read. The time is split in UTC: 90061
// seconds are day 1 and 01:01:01.
std::string pageFileDate(Prompter& owner, const fs::path& file, const Date& today) {
  std::error_code error;
  const fs::file_time_type written = fs::last_write_time(platform::findPath(file), error);
  if (error) return {};
  const long long seconds =
      std::chrono::floor<std::chrono::seconds>(fs::file_time_type::clock::to_sys(written)).time_since_epoch().count();
  long long days = seconds / 86400;
  long long timeOfDay = seconds % 86400;
  // Division truncates toward zero, so times before 1970 need a correction: -1 second gives day 0
  // and -1, which becomes day -1 and 86399, or 23:59:59.
  if (timeOfDay < 0) {
    timeOfDay += 86400;
    --days;
  }
  const Date date = Date::fromDaysSince1970(days);
  char time[16];
  std::snprintf(time, sizeof time, "%02lld:%02lld:%02lld", timeOfDay / 3600, timeOfDay / 60 % 60, timeOfDay % 60);
  // True when exactly one of the two dates, today and the file's, lies in summer time.
  const bool summerTime = SOMMERZEIT(today) != SOMMERZEIT(date);
  return UNIX2REALTIME(UNIXTIMESTAMP(owner, date.compact() + time, 0, summerTime), 1, false);
}

PageReadResult JSON2ARRAYS_3(Prompter& owner, Context& context, ConverterLists& lists, const fs::path& file,
                             const PageReadOptions& options, const PageWriters& writers) {
  PageReadResult result;
  // Cleared first, or a cancel left over from an earlier run would stop this one at its first
  // line.
  context.cancel = false;
  if (!platform::fileExists(file)) return result;
  const std::string fileDate = pageFileDate(owner, file, options.today.empty() ? import::localToday() : options.today);
  const FileHandle handle = BIN_OPEN(owner, file, false, true);
  if (!handle) return result;
  PageLines lines(owner, context, lists, *handle, options.pumpInterval);

  result.total = paginationTotal(owner, readHeader(lines));
  // Also keeps the division below from running with 0. The progress display has not started yet,
  // so there is nothing to finish.
  if (result.total == 0) return result;
  const long long total = result.total;
  // Percent per object: with 250 objects a step is 0.4, so object 10 sets the position to 4.
  const double step = 100.0 / static_cast<double>(total);
  Progress& progress = context.progress();
  progress.start(100, {});

  const VersionCheck check{&owner, context.folders.download / "version_json.txt", options.clipboard};
  const std::vector<const ObjectWriter*> chosen = writersOf(writers, options.row, options.metaStamm);
  StatusCounts counts;
  long long count = 0;
  bool cancelled = false;
  bool lastHadStatus = true;
  while (count <= total && !lines.ended()) {
    std::string text = readObject(lines, lastHadStatus);
    cancelled = lines.cancelled();
    // Leaves before the count goes up, so an object broken off by a cancel is neither counted nor
    // written.
    if (cancelled) break;
    if (text.ends_with(kCrLf)) text.resize(text.size() - 2);
    ++count;
    if (count % 10 == 0 || count == total) {
      progress.setPosition(static_cast<long>(static_cast<double>(count) * step));
      lines.pump();
    }
    progress.setText(std::to_string(count));
    lines.pump();

    const bool first = count == 1;
    // Only the first object passes the file name; the empty path for the others makes JSON_HEADER
    // skip the header check.
    ObjectArray object = JSON_HEADER(text, options.compareHeader ? &check : nullptr, first ? file : fs::path());
    if (first) {
      StringList keys = keysOf(object);
      // A header-only run ends after the first object, before rowPass, so result.data holds values
      // that are cleaned but not decoded.
      if (options.headerOnly && !keys.empty()) {
        if (options.enableControls) options.enableControls();
        progress.finish();
        result.header = std::move(keys);
        result.data = std::move(object);
        result.read = true;
        return result;
      }
      if (options.freshTables) {
        // Stores empty counts before any writer has run; the real ones follow at the end of the
        // pass.
        if (!options.metaStamm) storeCounts(owner, context, lists, options, {}, result);
        readLastRecord(owner, context, options.row, result);
      }
    }
    const ObjectStatus status = rowPass(lines, object, text, counts);
    for (const ObjectWriter* writer : chosen) (*writer)(object, status);
    // Asked again because a cancel may arrive during the row pass or a writer. After the last
    // object no further read would notice it, and the test for a cut-short file depends on it.
    cancelled = lines.cancelled();
  }
  progress.finish();
  lines.pump();
  result.objects = count;
  // Cut short: fewer objects than announced, or the last announced one broken off before its status line.
  result.cutShort = !cancelled && (count < total || (count == total && !lastHadStatus));
  if (result.cutShort) {
    owner.information("Fehler", "Die Datei " + file.string() + "\r\nendet nach " + std::to_string(count) + " von " +
                                    std::to_string(total) + " Objekten.\r\nDie Konvertierung ist unvollständig.");
  }

  result.read = true;
  // Reached after a cancel or a cut-short file as well, so the objects written up to then are
  // still committed and counted.
  if (!options.metaStamm) {
    result.read = commitPageTables(owner, context, lists, options.row);
    // The first figure is the total announced in the header, not the number of objects read.
    const PageCounts pageCounts{std::to_string(total), std::to_string(counts.active),
                                std::to_string(counts.changed), std::to_string(counts.deleted), fileDate};
    storeCounts(owner, context, lists, options, pageCounts, result);
    readLastRecord(owner, context, options.row, result);
  }
  return result;
}

}  // namespace common::dataservice
