/*
 * Writes and reads the semicolon text of a project. Writing joins the column line, the head and
 * ready-made position lines into UTF-8, which prjBytes then encodes. Reading cuts the bytes into
 * lines, decodes each and sorts it by its first field and field count into head or positions.
 * Since nothing is quoted, field counts are all that tells a sound line from a broken one, which
 * is why prjValue must clean the head texts.
 */
#include "common/project/prj_file.h"

#include <algorithm>

#include "common/strings/text.h"
#include "platform/codepage.h"

namespace common::project {
namespace {

constexpr std::size_t kFixedElements = 6;
constexpr std::size_t kHeadLineFields = 7;
constexpr std::size_t kTextLineFields = 3;

// The next line of bytes from pos on, at most limit bytes of it; pos moves past its line end.
std::string_view nextLine(std::string_view bytes, std::size_t& pos, std::size_t limit) {
  const std::size_t start = pos;
  std::size_t end = bytes.find('\n', start);
  if (end == std::string_view::npos) {
    end = bytes.size();
    pos = bytes.size();
  } else {
    pos = end + 1;
  }
  // A CR goes only when an LF follows it; one at the very end of the data stays. For "ab\r\ncd"
  // the LF is at 3, pos becomes 4 and the line is "ab".
  if (end > start && bytes[end - 1] == '\r' && end < bytes.size()) --end;
  // pos already lies past the line end, so what the limit cuts off is skipped and not read as
  // another line.
  return bytes.substr(start, std::min(end - start, limit));
}

}  // namespace

std::string prjValue(std::string_view text) {
  std::string value(text);
  // Replaces one for one, so the length stays and CR LF becomes two blanks. A ";" left in would
  // add a field and upset the counts parsePrj tests.
  std::replace_if(value.begin(), value.end(), [](char c) { return c == ';' || c == '\r' || c == '\n'; }, ' ');
  return value;
}

ProjectHead defaultPrjHead(const Date& today, std::size_t positions) {
  return {{today.text(), "0"}, {"QOR-Viewer", "0"}, {"ANSI", "0"},
          {"", "0"},           {"Projekt-Name", "0"}, {std::to_string(positions), "0"}};
}

std::string prjText(std::string_view fieldNames, const ProjectHead& head, std::string_view positionLines,
                    const Date& today, std::size_t positions) {
  // A short head is replaced as a whole, its given elements included; this also makes the indexes
  // up to 5 below valid.
  const ProjectHead written = head.size() < kFixedElements ? defaultPrjHead(today, positions) : head;
  std::string text;
  text.reserve(fieldNames.size() + positionLines.size() + 256);
  text.append(fieldNames).append("\r\n");
  text.append("V;")
      .append(prjValue(written[0].text))
      .append(";")
      .append(prjValue(written[1].text))
      .append(";ANSI;")
      .append(prjValue(written[3].text))
      .append(";")
      .append(prjValue(written[4].text))
      .append(";")
      .append(prjValue(written[5].text))
      .append("\r\n");
  for (std::size_t k = kFixedElements; k < written.size(); ++k) {
    text.append("T;").append(prjValue(written[k].text)).append(";").append(written[k].flag).append("\r\n");
  }
  text.append(positionLines);
  return text;
}

std::string prjBytes(std::string_view utf8Text) { return platform::fromUtf8(utf8Text, platform::CodePage::Windows1252); }

PrjContent parsePrj(std::string_view bytes, const bool& cancel, const PrjReadRules& rules) {
  PrjContent content;
  std::size_t pos = 0;
  bool first = true;
  while (pos < bytes.size()) {
    if (cancel) {
      content.stop = PrjContent::Stop::Cancelled;
      break;
    }
    // The limit counts undecoded bytes. With wholeLongLines it is the size of the data, which no
    // line can exceed, so nothing is cut.
    const std::size_t limit = rules.wholeLongLines ? bytes.size() : first ? kPrjHeaderLimit : kPrjLineLimit;
    const std::string line = platform::toUtf8(nextLine(bytes, pos, limit), platform::CodePage::Windows1252);
    if (first) {
      first = false;
      content.columns = STRING2ARRAY(strtran(upper(line), "\"", ""));
      // Without LPOSNR reading stops here, before any head or position is taken.
      if (std::find(content.columns.begin(), content.columns.end(), "LPOSNR") == content.columns.end()) {
        content.stop = PrjContent::Stop::NoPositionColumn;
        break;
      }
      continue;
    }
    StringList fields = STRING2ARRAY(line);
    // The head tests come before the column count, so a "V" line of seven fields is head even in a
    // file of seven columns. With another count it is judged like a position line.
    if (fields[0] == "V" && fields.size() == kHeadLineFields) {
      // Field k becomes head element k, counted from 1, as prjText writes them; field 3 is passed
      // over for the character set of the rules.
      for (const std::size_t k : {1, 2}) content.head.push_back({fields[k], "0"});
      content.head.push_back({std::string(rules.characterSet), "0"});
      for (const std::size_t k : {4, 5, 6}) content.head.push_back({fields[k], "0"});
      content.headLine = true;
    } else if (fields[0] == "T" && fields.size() == kTextLineFields) {
      content.head.push_back({fields[1], fields[2]});
    } else if (fields.size() != content.columns.size()) {
      // What was read before this line stays in content, so the caller must look at stop before
      // using it as a whole file.
      content.stop = PrjContent::Stop::ColumnCount;
      content.refusedFields = fields.size();
      break;
    } else {
      content.positions.push_back(std::move(fields));
    }
  }
  return content;
}

}  // namespace common::project
