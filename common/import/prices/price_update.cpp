/*
 * Reads a price file line by line and passes each record to the handler of its format. PREIS()
 * builds the run and a PriceRecords, whose overrides runLines() drives. split() settles the format
 * when it meets a header line and cuts the line into fields; header() then takes the file date,
 * and record() chooses the handler by m_kind. m_kind, m_separator and m_current last from line to
 * line, while m_bytes holds the line split last, so header() and record() must follow the split()
 * of the same line.
 */
#include "common/import/prices/price_update.h"

#include "common/import/run/import_run.h"
#include "common/import/run/local_date.h"
#include "common/import/prices/price_records.h"
#include "common/norm/datanorm_format.h"
#include "common/norm/eldanorm2000_format.h"
#include "common/norm/norm0196_format.h"
#include "common/strings/text.h"
#include "platform/codepage.h"

namespace common::import {

namespace {

// None lasts until a header is recognised, and header() and record() do nothing under it.
enum class Kind { None, Eldanorm2000, Eldanorm0196, Datanorm4, Datanorm5 };

constexpr std::size_t kMaxLineLength = 300;

class PriceRecords final : public LineRecords {
 public:
  PriceRecords(ImportRun& run, Date today)
      : m_articles(run, today), m_name(upper(left(run.file().filename().string(), 4))) {}

  bool start(ImportRun&) override { return m_articles.open(); }
  NormRecord split(ImportRun& run, const std::string& bytes) override;
  void header(ImportRun& run, const NormRecord& record) override;
  bool record(ImportRun& run, const NormRecord& record) override;
  std::string summary() const override { return {}; }

 private:
  void detect(const std::string& bytes);

  PriceArticles m_articles;
  std::string m_name;  // the first four characters of the file name, upper case
  Kind m_kind = Kind::None;
  std::string m_separator = ";";
  std::string m_bytes;  // the line as read
  CurrentArticle m_current;
};

NormRecord PriceRecords::split(ImportRun&, const std::string& bytes) {
  m_articles.events();
  // Done before the line is cut, because a 2000 header names the separator that it is cut with
  // itself.
  if (!bytes.empty() && bytes[0] == norm::eldanorm2000::kHeader) detect(bytes);
  // Block0196 is built from these bytes, where a character takes one byte; in the UTF-8 text an
  // umlaut takes two and would shift the bytes behind it.
  m_bytes = bytes;
  NormRecord record{platform::toUtf8(bytes, platform::CodePage::Windows1252), {}};
  if (m_kind != Kind::Eldanorm0196) record.fields = STRING2ARRAY(record.text, m_separator);
  return record;
}

// The kind by the file's name and its header line.
void PriceRecords::detect(const std::string& bytes) {
  // A file name that matches no branch below leaves None, so its records update nothing.
  m_kind = Kind::None;
  if (m_name == "ELDA") {
    if (bytes.size() > 2 && bytes.substr(2, 5) == norm::eldanorm2000::kVersion2000) {
      m_kind = Kind::Eldanorm2000;
      // The character after the header mark is the separator, converted in the same way as the
      // text it will cut.
      m_separator = platform::toUtf8(bytes.substr(1, 1), platform::CodePage::Windows1252);
    } else {
      m_kind = Kind::Eldanorm0196;
    }
  } else if (m_name == "DATA" || m_name == "DATP") {
    // A fixed DATANORM 4 header holds its date in columns 3-8, which may begin with "050" too.
    const StringList fields = STRING2ARRAY(platform::toUtf8(bytes, platform::CodePage::Windows1252),
                                           norm::datanorm::kSeparator);
    m_kind = field(fields, norm::datanorm::v5::header::kVersion) == norm::datanorm::v5::header::kVersionText
                 ? Kind::Datanorm5
                 : Kind::Datanorm4;
  }
}

void PriceRecords::header(ImportRun&, const NormRecord& record) {
  switch (m_kind) {
    case Kind::Eldanorm2000:
      return m_articles.setFileDate(Date::fromCompact(field(record.fields, norm::eldanorm2000::header::kDate)));
    case Kind::Eldanorm0196:
      return m_articles.setFileDate(
          dayMonthYear(norm::Block0196(m_bytes).text(norm::norm0196::header::kDate)));
    case Kind::Datanorm4:
      // Columns 3 to 8 are read as DDMMYY: 150324 is 15 March 2024.
      return m_articles.setFileDate(dayMonthYear(substr(record.text, 3, 6)));
    case Kind::Datanorm5:
      return m_articles.setFileDate(Date::fromCompact(field(record.fields, norm::datanorm::v5::header::kDate)));
    case Kind::None:
      return;
  }
}

// A failed write does not show in the result; it reaches the run through its written(). Only the
// ELDANORM handlers get m_current, as DATANORM records carry their own number.
bool PriceRecords::record(ImportRun&, const NormRecord& record) {
  switch (m_kind) {
    case Kind::Eldanorm2000:
      eldanorm2000Record(m_articles, m_current, record.fields);
      break;
    case Kind::Eldanorm0196:
      eldanorm0196Record(m_articles, m_current, norm::Block0196(m_bytes));
      break;
    case Kind::Datanorm4:
      datanorm4Record(m_articles, record.fields);
      break;
    case Kind::Datanorm5:
      datanorm5Record(m_articles, record.fields);
      break;
    case Kind::None:
      break;
  }
  return true;  // no kind is unknown here: what the branch does not name is passed over
}

}  // namespace

bool PREIS(Context& context, ImportHost& host, const std::filesystem::path& file, std::optional<Date> today) {
  ImportRun run(context, host, file);
  // Declared after run because it keeps a reference to it and so must be destroyed first.
  PriceRecords records(run, today ? *today : localToday());
  return run.runLines({"", 0, kMaxLineLength, true}, records);
}

}  // namespace common::import
